#include "app/docview/TDocManager.h"
#include "app/docview/TFrameHost.h"
#include "app/toolframe/TDalFileFilters.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalManagerImpl.h"

#include <QFileDialog>
#include <QMdiArea>
#include <QStringList>

void TDalManager::FileOpen() {
    QString name;
    if (DoPromptFileName(name, QStringLiteral("Open"), true, nullptr) && m_impl->docManager != nullptr) {
        m_impl->docManager->OpenDocumentFile(name);
    }
}

bool TDalManager::DoPromptFileName(QString& name, const QString& title, bool open,
                                   THVRMultiDocTemplate* docTemplate) {
    TDocManager* manager = m_impl->docManager;
    TFrameHost* host = TFrameHost::Current();
    QMdiArea* area = host != nullptr ? host->GetMdiArea() : nullptr;
    const bool withTemplate = open && docTemplate != nullptr;
    if (!withTemplate && (manager == nullptr || area == nullptr)) {
        return false;
    }
    const TDalFileFilterList list = BuildFileFilters(
        manager != nullptr ? manager->GetTemplates() : QList<THVRMultiDocTemplate*>(), open, docTemplate);
    QStringList filters;
    for (const TDalFileFilter& filter : list.filters) {
        filters.append(filter.ToDialogFilter());
    }
    QFileDialog dialog(area != nullptr ? area->window() : nullptr, title, QString(),
                       filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.selectNameFilter(filters.value(list.selected));
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    name = dialog.selectedFiles().first();
    if (!open) {
        const int chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
        name = AppendFilterExtension(name, list.filters.value(chosen < 0 ? list.selected : chosen).pattern);
    }
    return true;
}
