#pragma once

// Report tables: columns as wide as their widest cell, numbers aligned right,
// texts left, two blanks between columns, a rule under the heading.

#include <string>
#include <vector>

namespace zorovure::timing {

class TextTable {
public:
    enum Align { kLeft, kRight };
    // `indent` blanks start every line.
    TextTable(std::vector<std::string> heading, std::vector<Align> align, size_t indent = 2);
    void Add(std::vector<std::string> row);
    bool Empty() const { return rows_.empty(); }
    std::string Text() const;

private:
    std::vector<std::string> heading_;
    std::vector<Align> align_;
    size_t indent_;
    std::vector<std::vector<std::string>> rows_;
};

} // namespace zorovure::timing
