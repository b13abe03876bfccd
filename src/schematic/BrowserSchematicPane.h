#pragma once

// The design browser's split windows show a schematic view of the browser's
// document beside the tree: the tree's selection opens and selects there,
// the schematic's selection comes back to the tree.
void InstallBrowserSchematicPane();
