/*
 * Runs the file prompt and opens what the user picks. FileOpen asks for a name, offers it to the
 * frame host, and turns to the document manager only when there is no host or it opens nothing.
 * The prompt builds its filters from the registered templates and changes the caller's name only
 * on confirmation.
 */
#include "app/docview/TDocManager.h"
#include "app/docview/TFrameHost.h"
#include "app/gui_util/TFileChooser.h"
#include "app/toolframe/TDalFileFilters.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalManagerImpl.h"

#include <QMdiArea>
#include <QStringList>

// The chosen file opens the way the application opens any file.
void TDalManager::FileOpen() {
    QString name;
    if (!DoPromptFileName(name, QStringLiteral("Open"), true, nullptr)) {
        return;
    }
    if (TFrameHost* host = TFrameHost::Current();
        host != nullptr && host->OpenDocumentFile(name) != nullptr) {
        return;
    }
    if (m_impl->docManager != nullptr) {
        m_impl->docManager->OpenDocumentFile(name);
    }
}

bool TDalManager::DoPromptFileName(QString& name, const QString& title, bool open,
                                   THVRMultiDocTemplate* docTemplate) {
    TDocManager* manager = m_impl->docManager;
    TFrameHost* host = TFrameHost::Current();
    QMdiArea* area = host != nullptr ? host->GetMdiArea() : nullptr;
    const bool withTemplate = open && docTemplate != nullptr;
    // Opening with a given template needs neither the manager nor a main window: the template list
    // is then empty and the dialog may have no parent. Any other prompt, saving included, needs
    // both.
    if (!withTemplate && (manager == nullptr || area == nullptr)) {
        return false;
    }
    const TDalFileFilterList list =
        BuildFileFilters(manager != nullptr ? manager->GetTemplates() : QList<THVRMultiDocTemplate*>(), open,
                         docTemplate, name);
    QStringList filters;
    // The order is kept, because the chooser's answer is used below to look up the same list.
    for (const TDalFileFilter& filter : list.filters) {
        filters.append(filter.ToDialogFilter());
    }
    TFileRequest request;
    request.mode = open ? TFileRequest::Mode::OpenOne : TFileRequest::Mode::Save;
    request.title = title;
    request.fileName = name;
    request.filters = filters;
    request.selectedFilter = list.selected;
    const TFileAnswer answer =
        TFileChooser::AskWithFilter(request, area != nullptr ? area->window() : nullptr);
    // No path means the user cancelled; the name is left as it was.
    if (answer.paths.isEmpty()) {
        return false;
    }
    name = answer.paths.first();
    if (!open) {
        name = AppendFilterExtension(name, list.filters.value(answer.filter).pattern);
    }
    return true;
}
