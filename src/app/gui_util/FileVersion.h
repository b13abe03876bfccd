#pragma once

#include <QString>

// Version texts of modules. Shared libraries carry no version resources here:
// a module's fields ("FileVersion", "ProductName", ...) come from its exported
// vorta_get_version_field, and the running executable's from its build-time
// table.

struct TDllVersionInfo {
    unsigned size = 20;
    unsigned major = 0;
    unsigned minor = 0;
    unsigned build = 0;
    unsigned platform = 0;
};

// Loads the module (it stays loaded) and asks its DllGetVersion entry:
// "major.minor.build", or "" when the module, the entry or the call fails.
QString GetDllVersion(const QString& module, TDllVersionInfo& version);

// The field named key of a module already loaded in the process, or of the
// running executable (named by its path or file name); "" when not found.
QString GetFileVersionString(const QString& module, const QString& key);

// The engine's version text: which 0 the short one (also the settings
// group), 1 the long one, which begins with the short one.
QString GetEngineVersionText(int which);
