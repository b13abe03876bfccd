/*
 * Walks a text from one piece end to the next, and joins or sorts lists directly in the caller's
 * objects. SplitString keeps the position, FindPieceEnd tells it where a piece stops and whether a
 * separator is to be skipped there, and AddPiece decides what reaches the list. Both sort orders
 * are stable, so entries that compare equal keep their input order.
 */
#include "app/gui_util/StringLists.h"

#include "app/gui_util/ValueText.h"

#include <algorithm>
#include <optional>

namespace {

// End of the next piece in text from start: the position of the separator,
// or, after a closing quote, the position right after it (quoteEnd set); -1
// when the rest is the last piece.
qsizetype FindPieceEnd(const QString& text, qsizetype start, QChar separator, bool quoteAware,
                       bool& quoteEnd) {
    quoteEnd = false;
    if (!quoteAware)
        return text.indexOf(separator, start);
    QChar open;
    // Only the character that opened a quote closes it, so an apostrophe inside double quotes is
    // plain text. Without a closing quote the scan reaches the end and the rest stays one piece.
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!open.isNull()) {
            if (c == open) {
                quoteEnd = true;
                return i + 1;
            }
        } else if (c == u'"' || c == u'\'') {
            open = c;
        } else if (c == separator) {
            return i;
        }
    }
    return -1;
}

void AddPiece(QString piece, QStringList& out, bool trim, bool dropEmpty) {
    // Trimming comes first, so with both flags a piece of blanks is dropped too.
    if (trim)
        piece = piece.trimmed();
    if (dropEmpty && piece.isEmpty())
        return;
    out.append(piece);
}

std::optional<int> NumberSuffix(const QString& text) {
    int value = 0;
    // Without "_" lastIndexOf gives -1 and the whole text is read: "net_12" and "12" both give 12.
    if (TextToInt(text.mid(text.lastIndexOf(u'_') + 1), value))
        return value;
    return std::nullopt;
}

bool NumberAwareLess(const QString& a, const QString& b) {
    const std::optional<int> na = NumberSuffix(a);
    const std::optional<int> nb = NumberSuffix(b);
    if (na && nb)
        return *na < *nb;
    if (na || nb)
        return nb.has_value();
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

void SplitString(const QString& text, QStringList& out, QChar separator, bool trim, bool quoteAware,
                 bool dropEmpty) {
    qsizetype start = 0;
    while (start < text.size()) {
        bool quoteEnd = false;
        const qsizetype end = FindPieceEnd(text, start, separator, quoteAware, quoteEnd);
        if (end < 0)
            break;
        AddPiece(text.mid(start, end - start), out, trim, dropEmpty);
        // No separator is skipped after a closing quote: "a",b split at the comma gives "a", an
        // empty piece and b, unless dropEmpty is set.
        start = quoteEnd ? end : end + 1;
    }
    if (start < text.size())
        AddPiece(text.mid(start), out, trim, dropEmpty);
}

int JoinStrings(const QStringList& list, QString& out, const QString& separator, bool skipEmpty, int first,
                int end, int wrapWidth, const QString* wrapText) {
    const int size = static_cast<int>(list.size());
    const int from = first < 0 ? 0 : first;
    const int to = end < 0 ? size : std::min(end, size);
    const bool wrap = wrapWidth > 0 && wrapText;
    bool firstAppended = true;
    qsizetype sum = 0;
    for (int i = from; i < to; ++i) {
        const QString& element = list[i];
        if (skipEmpty && element.isEmpty())
            continue;
        if (!firstAppended)
            out += separator;
        firstAppended = false;
        out += element;
        if (!wrap)
            continue;
        // Separators do not count. With width 5 and the elements abc, def, g the sum is 6 after
        // def, so the wrap text follows def, then the separator and g.
        sum += element.size();
        if (sum > wrapWidth) {
            out += *wrapText;
            sum = 0;
        }
    }
    return to;
}

int JoinStringsByChar(const QStringList& list, QString& out, QChar separator, bool skipEmpty, int first,
                      int end, int wrapWidth, const QString* wrapText) {
    return JoinStrings(list, out, QString(separator), skipEmpty, first, end, wrapWidth, wrapText);
}

bool SortStringArray(QStringList& list, bool numberAware, bool dropDuplicates) {
    if (numberAware)
        std::stable_sort(list.begin(), list.end(), NumberAwareLess);
    else
        std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    // std::unique compares neighbours exactly while the sort ignores case: "a", "A", "a" tie, keep
    // their order and all stay.
    if (dropDuplicates)
        list.erase(std::unique(list.begin(), list.end()), list.end());
    return true;
}
