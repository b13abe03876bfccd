#pragma once

#include <QString>

// What the symbol-library functions ask of the machine: the install root,
// which files exist, which folders may be written and where converted
// libraries of read-only folders are cached. Tests install their own, since
// a test running as root may write everywhere.
class SymbolLibraryEnvironment {
public:
    virtual ~SymbolLibraryEnvironment() = default;

    // The install root; empty while unset.
    virtual QString InstallRoot() const;
    // A regular file of that name exists.
    virtual bool FileExists(const QString& path) const;
    // New files may be made in the folder (an empty folder is the current one).
    virtual bool IsDirectoryWritable(const QString& folder) const;
    // The user's cache folder.
    virtual QString CacheFolder() const;

    static const SymbolLibraryEnvironment& Current();
    // Makes environment (not owned; nullptr for the machine's own) the current
    // one and answers the one it replaces.
    static const SymbolLibraryEnvironment* Install(const SymbolLibraryEnvironment* environment);
};
