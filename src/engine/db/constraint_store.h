#pragma once

// The design's constraints as the user set them, by object key
// (".lib.cell.view[.object]"): attributes of ports, modules (views) and nets,
// and per view its path exceptions and clock. Kept by name, so they survive
// every design step (cell and library renames follow); only clean_all empties
// the store. Records of objects the design lacks are kept too.

#include <map>
#include <string>
#include <vector>

namespace zorovure::db {

enum class ConstraintKind { kPort, kView, kNet };

// The key of a view, ".lib.cell.view"; empty for anything else.
std::string ConstraintViewKey(void* view);

struct ConstraintPath {
    std::vector<std::string> from, to;
    int cycles = 1; // 10000 or more: a false path
    bool operator==(const ConstraintPath&) const = default;
};

struct ConstraintClock {
    double mhz = 0; // 0: none
    bool customDelays = false;
    bool operator==(const ConstraintClock&) const = default;
};

class ConstraintStore {
public:
    using Attributes = std::map<std::string, std::string>; // attribute -> value
    using Objects = std::map<std::string, Attributes>;     // object key -> attributes

    static ConstraintStore& Get();

    Objects& Of(ConstraintKind kind) { return objects_[static_cast<int>(kind)]; }
    const Objects& Of(ConstraintKind kind) const { return objects_[static_cast<int>(kind)]; }
    // The stored name of an attribute of the object that matches `name`
    // without case; empty when it has none.
    std::string StoredName(ConstraintKind kind, const std::string& key, const std::string& name) const;
    void Set(ConstraintKind kind, const std::string& key, const std::string& name, const std::string& value);
    void Remove(ConstraintKind kind, const std::string& key, const std::string& name);
    const std::string* Find(ConstraintKind kind, const std::string& key, const std::string& name) const;

    std::map<std::string, std::vector<ConstraintPath>>& Paths() { return paths_; }
    std::map<std::string, ConstraintClock>& Clocks() { return clocks_; }

    // Keys under a renamed library or cell follow it.
    void RenameLibrary(const std::string& from, const std::string& to);
    void RenameCell(const std::string& library, const std::string& from, const std::string& to);
    void Clear();
    bool Empty() const;

private:
    ConstraintStore() = default;
    void RenameKeys(const std::string& from, const std::string& to);

    Objects objects_[3];
    std::map<std::string, std::vector<ConstraintPath>> paths_;
    std::map<std::string, ConstraintClock> clocks_;
};

} // namespace zorovure::db
