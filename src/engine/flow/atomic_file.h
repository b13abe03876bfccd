#pragma once

// A file written whole or not at all: the text goes to a temporary file in
// the same folder (so the last step is a rename on one file system), which
// replaces the file only on Commit, once its bytes are known to be complete
// and on the disk. Dropped uncommitted, it leaves no trace.

#include <functional>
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
    // What Write wrote must be on the disk whole. What a tool wrote is taken
    // to be cut short when the disk filled up or the file-size limit was
    // reached (tools do not always notice), or when `whole` says so.
    // "Error: Cannot write <path>: <the disk's reason>"; the old file stays.
    bool Commit(std::string& error, const std::function<bool(const std::string&)>& whole = {});

private:
    bool Complete(const std::function<bool(const std::string&)>& whole, std::string& error) const;

    std::string path_, temporary_;
    long long written_ = -1;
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
