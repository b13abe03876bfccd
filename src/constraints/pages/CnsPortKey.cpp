#include "constraints/pages/CnsPortKey.h"

#include "app/gui_util/PathUtil.h"
#include "app/toolframe/TDalContentBase.h"
#include "constraints/tree/TCnsTreeControl.h"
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

// The instance node above an object node, a bus node between them passed over.
const TCnsInstNode* OwningInstance(const TGuiBrowserNode* node) {
    const TGuiBrowserNode* parent = node->GetParent();
    if (const TDalContentBase* content = CnsNodeContent(parent); content != nullptr && content->IsBus())
        parent = parent->GetParent();
    return dynamic_cast<const TCnsInstNode*>(parent);
}

} // namespace

QString CnsPortKey(const TGuiBrowserNode* node, const TDalContentBase* design) {
    if (node == nullptr || design == nullptr)
        return QString();
    if (const TCnsInstNode* instance = OwningInstance(node)) {
        const TDalContentBase* content = instance->GetContent();
        const TDalContentBase* view = content != nullptr ? content->GetDefiningView() : nullptr;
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
