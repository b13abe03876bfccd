/*
 * Collects the start and end points of a path constraint and turns its cycle count and design into
 * text. The constructor fills both lists through the same Add methods that callers use later, so
 * empty names are dropped either way; order and duplicates are kept.
 */
#include "constraints/api/TCnsPathInfo.h"

#include "app/gui_util/PathUtil.h"
#include "app/toolframe/TDalContentBase.h"

namespace {

void AppendNonEmpty(QStringList& list, const QStringList& names) {
    for (const QString& name : names)
        if (!name.isEmpty())
            list.append(name);
}

} // namespace

TCnsPathInfo::TCnsPathInfo(TDalContentBase* owner, const QString& name, const QStringList& from,
                           const QStringList& to)
    : TCnsInfoBase(owner, name, kPath) {
    AddFromNames(from);
    AddToNames(to);
}

void TCnsPathInfo::AddFromNames(const QStringList& names) {
    AppendNonEmpty(m_from, names);
}

void TCnsPathInfo::AddToNames(const QStringList& names) {
    AppendNonEmpty(m_to, names);
}

QString TCnsPathInfo::GetCyclesText() const {
    return m_bMulticycle ? QString::number(m_nCycles) : QStringLiteral("FALSE");
}

// A content path starts with the library set: the prefix starts at the library.
QString TCnsPathInfo::DesignPrefix(const TDalContentBase* design) {
    if (design == nullptr)
        return QString();
    QString text = ConvertPathSeparators(design->GetPath(), u'/', u'.');
    // Taking "/set/work/top/rtl" as an example, the text is now ".set.work.top.rtl" and this step
    // leaves "set.work.top.rtl". The next one removes "set" but keeps the dot after it, giving
    // ".work.top.rtl".
    if (const qsizetype first = text.indexOf(QLatin1Char('.')); first >= 0)
        text.remove(0, first + 1);
    if (const qsizetype next = text.indexOf(QLatin1Char('.')); next >= 1)
        text.remove(0, next);
    return text;
}
