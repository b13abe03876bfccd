#pragma once

// A file written whole or not at all: the text goes to a temporary file in
// the same folder (so the last step is a rename on one file system), which
// replaces the file only on Commit. Dropped uncommitted, it leaves no trace.

#include <string>

namespace zorovure::flow {

class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file; "Error: Cannot write <path>: <reason>".
    bool Open(std::string& error);
    // Where a tool may write the contents.
    const std::string& TemporaryPath() const { return temporary_; }
    bool Write(const std::string& text, std::string& error);
    bool Commit(std::string& error);

private:
    std::string path_, temporary_;
    bool committed_ = false;
};

// A folder filled beside its place and put there in one step: Open makes a
// temporary folder in the same parent; Commit exchanges it with the folder in
// place (or renames it there when there is none); Revert puts the old folder
// back. The replaced folder is removed with the object, and so is a
// temporary folder that was never committed.
class AtomicFolder {
public:
    explicit AtomicFolder(std::string path);
    ~AtomicFolder();
    AtomicFolder(const AtomicFolder&) = delete;
    AtomicFolder& operator=(const AtomicFolder&) = delete;

    // "Error: Cannot write <path>: <reason>".
    bool Open(std::string& error);
    const std::string& TemporaryPath() const { return temporary_; }
    bool Commit(std::string& error);
    void Revert();

private:
    std::string path_, temporary_;
    bool committed_ = false;
};

// Writes a text as a whole file (a temporary, then a rename); false with
// "Error: Cannot write ..." when it could not be written.
bool WriteWholeFile(const std::string& path, const std::string& text, std::string& error);

} // namespace zorovure::flow
