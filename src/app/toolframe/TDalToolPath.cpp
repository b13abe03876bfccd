/*
 * Splits a tool name once, so later separators stay in the name: "A::b::c" gives "A" and "b::c".
 */
#include "app/toolframe/TDalToolPath.h"

TDalToolPath::TDalToolPath(const QString& path) {
    const int separator = path.indexOf(QStringLiteral("::"));
    if (separator > 0) {
        m_kind = path.left(separator);
        m_name = path.mid(separator + 2);
    } else {
        m_name = path;
    }
}
