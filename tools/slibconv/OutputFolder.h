#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace slibconv {

// One output file of a conversion. Its text is built in memory and becomes
// the file only when committed, whole: a conversion that fails part-way
// leaves an earlier file of the same name as it was.
class OutputFile {
public:
    virtual ~OutputFile() = default;

    std::string& text() { return text_; }
    // False, with the reason, when the text could not become the file.
    virtual bool Commit(std::string& error) = 0;

protected:
    std::string text_;
};

// Where the files of a conversion go.
class OutputFolder {
public:
    virtual ~OutputFolder() = default;
    // nullptr, with the reason, when the file cannot be made.
    virtual std::unique_ptr<OutputFile> Create(const std::string& name, std::string& error) = 0;
};

// A folder on disk. A file is made under a temporary name beside its target
// and renamed over it when committed; one that is never committed is removed.
class DiskFolder final : public OutputFolder {
public:
    explicit DiskFolder(std::filesystem::path folder);
    std::unique_ptr<OutputFile> Create(const std::string& name, std::string& error) override;

private:
    std::filesystem::path folder_;
};

// Files kept in memory, by name, once committed.
class MemoryFolder final : public OutputFolder {
public:
    std::unique_ptr<OutputFile> Create(const std::string& name, std::string& error) override;
    const std::map<std::string, std::string>& files() const { return files_; }

private:
    std::map<std::string, std::string> files_;
};

} // namespace slibconv
