/*
 * Lays out a report as lines of text: Text first measures the columns over heading and rows, then
 * draws heading, rule and rows with one shared routine, and the heading's length fixes the number
 * of columns.
 */
#include "engine/timing/text_table.h"

#include <algorithm>

namespace zorovure::timing {

TextTable::TextTable(std::vector<std::string> heading, std::vector<Align> align, size_t indent)
    : heading_(std::move(heading)), align_(std::move(align)), indent_(indent) {
    align_.resize(heading_.size(), kLeft);
}

void TextTable::Add(std::vector<std::string> row) {
    // A short row gets empty cells and a long one is cut, so Text can index a cell for each
    // column.
    row.resize(heading_.size());
    rows_.push_back(std::move(row));
}

std::string TextTable::Text() const {
    std::vector<size_t> width(heading_.size(), 0);
    for (size_t c = 0; c < heading_.size(); ++c) {
        width[c] = heading_[c].size();
        for (const auto& row : rows_)
            width[c] = std::max(width[c], row[c].size());
    }
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string text(indent_, ' ');
        for (size_t c = 0; c < cells.size(); ++c) {
            // No cell is wider than its column, so the subtraction cannot wrap.
            const std::string pad(width[c] - cells[c].size(), ' ');
            const bool last = c + 1 == cells.size();
            text += align_[c] == kRight ? pad + cells[c] : cells[c] + (last ? "" : pad);
            if (!last)
                text += "  ";
        }
        // Empty cells at the end of a row would otherwise leave blanks.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text + "\n";
    };
    std::string text = line(heading_);
    std::vector<std::string> rule;
    for (size_t w : width)
        rule.emplace_back(w, '-');
    text += line(rule);
    for (const auto& row : rows_)
        text += line(row);
    return text;
}

} // namespace zorovure::timing
