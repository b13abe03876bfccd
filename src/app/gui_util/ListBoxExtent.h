#pragma once

class QListWidget;

// A list keeps its horizontal scroll range in step with its widest entry.
// Empties the list and updates its extent.
void ResetListBox(QListWidget* list);
// The widest entry text in the list's own font plus 6 pixels (0 for an
// empty list), which the list scrolls across; the extent set.
int UpdateListBoxExtent(QListWidget* list);
