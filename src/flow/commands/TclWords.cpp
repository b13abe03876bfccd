/*
 * Joins names into one braced Tcl word, leaving the quoting to Tcl_Merge.
 */
#include "flow/commands/TclWords.h"

#include <tcl.h>
#include <vector>

QString TclBracedList(const QStringList& names) {
    // Owns the UTF-8 text that elements points into, so it must live until the merge is done.
    std::vector<QByteArray> bytes;
    bytes.reserve(names.size());
    std::vector<const char*> elements;
    for (const QString& name : names) {
        bytes.push_back(name.toUtf8());
        elements.push_back(bytes.back().constData());
    }
    // Tcl's list form escapes what could unbalance the braces around it.
    char* merged = Tcl_Merge(static_cast<int>(elements.size()), elements.data());
    const QString text = QLatin1Char('{') + QString::fromUtf8(merged) + QLatin1Char('}');
    // Tcl allocated the string, so Tcl frees it, after the copy into text.
    Tcl_Free(merged);
    return text;
}
