#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace schematic {

// The words of one command line. Blanks separate words and runs of blanks
// count as one; "{...}" is one word (nested braces counted, the inner text
// trimmed, "{}" the empty word); "\"...\"" is one word up to the next quote.
// Nothing else is special: "$", "[", "(", "|" and the like are plain
// characters. Fails with a message on an unbalanced brace or quote.
struct CommandWords {
    QStringList words;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
CommandWords SplitCommandWords(const QString& text);

// Tcl list rules, as answers are read by the owner: elements separated by
// white space, braced elements (nested), quoted elements and backslash
// escapes. Returns nothing when the text is not a well-formed list.
std::optional<QStringList> SplitList(const QString& text);

// One list element that SplitList gives back unchanged: braced when it holds
// white space, braces, quotes or backslashes, escaped when braces do not
// balance.
QString ListElement(const QString& text);

// Elements joined with single blanks, each quoted as ListElement does.
QString JoinList(const QStringList& elements);

} // namespace schematic
