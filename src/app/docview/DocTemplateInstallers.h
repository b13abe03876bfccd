#pragma once

class TDocManager;

// The higher layers adapt the program's own document templates (their
// document and view classes) through installers they add before start-up (a
// repeat is ignored); start-up runs them right after registering those
// templates.
using TDocTemplateInstaller = void (*)(TDocManager& manager);
void AddDocTemplateInstaller(TDocTemplateInstaller installer);
void InstallDocTemplates(TDocManager& manager);
