#include "constraints/pages/CnsPortKey.h"

#include "app/gui_util/PathUtil.h"
#include "app/toolframe/TDalContentBase.h"
#include "constraints/tree/TCnsTreeNodes.h"

namespace {

QString Dotted(const QString& path) {
    return ConvertPathSeparators(path, u'/', u'.');
}

} // namespace

// A content path names the library set first: the key starts at the library.
QString CnsPortKey(const TGuiBrowserNode* node, const TDalContentBase* design) {
    if (node == nullptr || design == nullptr)
        return QString();
    QString text;
    if (const auto* instance = dynamic_cast<const TCnsInstNode*>(node->GetParent())) {
        const TDalContentBase* content = instance->GetContent();
        const TDalContentBase* view = content != nullptr ? content->GetDefiningView() : nullptr;
        if (view == nullptr)
            return QString();
        text = Dotted(view->GetPath()) + QLatin1Char('.') + node->GetName();
    } else {
        text = Dotted(GetDirectoryPart(design->GetPath(), u'/')) + node->GetPath(QStringLiteral("."));
    }
    const qsizetype first = text.indexOf(QLatin1Char('.'));
    if (first < 0)
        return QString();
    text.remove(0, first + 1);
    if (const qsizetype next = text.indexOf(QLatin1Char('.')); next >= 1)
        text.remove(0, next);
    return text;
}
