#include "constraints/pages/CnsPortKey.h"

#include "app/gui_util/PathUtil.h"
#include "app/toolframe/TDalContentBase.h"
#include "constraints/tree/TCnsTreeNodes.h"

namespace {

QString Dotted(const QString& path) {
    return ConvertPathSeparators(path, u'/', u'.');
}

// A content path names the library set first: the key starts at the library.
QString WithoutLibrarySet(QString text) {
    const qsizetype first = text.indexOf(QLatin1Char('.'));
    if (first < 0)
        return QString();
    text.remove(0, first + 1);
    if (const qsizetype next = text.indexOf(QLatin1Char('.')); next >= 1)
        text.remove(0, next);
    return text;
}

// The node's parent, past a bus: a bus member belongs to the bus's owner.
const TGuiBrowserNode* OwnerNode(const TGuiBrowserNode* node) {
    const TGuiBrowserNode* parent = node->GetParent();
    if (const TDalContentBase* content = CnsNodeContent(parent); content != nullptr && content->IsBus())
        return parent->GetParent();
    return parent;
}

} // namespace

// A pin or a net below an instance is filed under its object in the view the
// instance instantiates.
QString CnsPortKey(const TGuiBrowserNode* node, const TDalContentBase* design) {
    if (node == nullptr || design == nullptr)
        return QString();
    if (const TDalContentBase* owner = CnsNodeContent(OwnerNode(node));
        owner != nullptr && owner->IsInstance()) {
        const TDalContentBase* view = owner->GetDefiningView();
        if (view == nullptr)
            return QString();
        return WithoutLibrarySet(Dotted(view->GetPath()) + QLatin1Char('.') + node->GetName());
    }
    return WithoutLibrarySet(Dotted(GetDirectoryPart(design->GetPath(), u'/')) +
                             node->GetPath(QStringLiteral(".")));
}

QString CnsModuleKey(const TDalContentBase* content) {
    const TDalContentBase* view = content != nullptr ? content->GetDefiningView() : nullptr;
    return view != nullptr ? WithoutLibrarySet(Dotted(view->GetPath())) : QString();
}

// A bus node stands for its owner in the browser; here it is the bus.
TDalContentBase* CnsNodeContent(const TGuiBrowserNode* node) {
    if (const auto* bus = dynamic_cast<const TGuiHierTreeBusNode*>(node))
        return bus->GetOwnContent();
    const auto* hier = dynamic_cast<const TGuiHierTreeNode*>(node);
    return hier != nullptr ? hier->GetContent() : nullptr;
}

const QList<TGuiBrowserNode*>& CnsBusMembers(TGuiBrowserNode* bus) {
    if (!bus->HasChildren())
        if (auto* hier = dynamic_cast<TGuiHierTreeNode*>(bus))
            hier->Populate();
    return bus->GetChildren();
}

QList<TGuiBrowserNode*> CnsObjectNodes(const QList<TGuiBrowserNode*>& nodes,
                                       bool (TDalContentBase::*isKind)() const) {
    QList<TGuiBrowserNode*> objects;
    for (TGuiBrowserNode* node : nodes) {
        const TDalContentBase* content = CnsNodeContent(node);
        if (content == nullptr || !(content->*isKind)())
            continue;
        if (content->IsBus())
            objects.append(CnsBusMembers(node));
        else
            objects.append(node);
    }
    return objects;
}
