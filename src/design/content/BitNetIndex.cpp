/*
 * Groups a view's nets by bus base name in one walk at the first lookup and answers later lookups
 * from that map, so nets added or renamed afterwards are not seen.
 */
#include "design/content/BitNetIndex.h"

#include "design/content/BusNames.h"
#include "design/content/EngineWalk.h"

namespace {

// Equal for names that compare equal without regard to case.
QString FoldedKey(QString name) {
    for (QChar& c : name) {
        c = c.toCaseFolded();
    }
    return name;
}

} // namespace

const QList<BitNetIndex::Bit>& BitNetIndex::Find(const QString& base) {
    if (!m_built) {
        m_built = true;
        ForEachChild(m_view, HIER_VIEW, HIER_NET, [this](void* net) {
            QString bitBase;
            int index = 0;
            if (ParseBusBitName(QString::fromUtf8(hier_net_get_name(net)), bitBase, index)) {
                m_byBase[FoldedKey(bitBase)].append({net, index});
            }
        });
    }
    // Static because the function returns a reference, which must outlive the call.
    static const QList<Bit> kNone;
    const auto found = m_byBase.constFind(FoldedKey(base));
    return found != m_byBase.constEnd() ? *found : kNone;
}
