// The main frame's commands of the design browser: open it, switch the
// schematic pane of new browser windows, sort the focused tree; and the
// find window.

#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/THVRTemplateStrings.h"
#include "app/gui_util/TChildSorter.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/THVRMainWinImpl.h"
#include "app/toolframe/TDalContentBase.h"
#include "app/toolframe/TDalContentProvider.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalToolBase.h"

#include <QApplication>
#include <QMessageBox>

namespace {
const QString kBrowser = QStringLiteral("Browser");
}

void THVRMainWinImpl::AddToolCommands() {
    OnCommandId(frame_cmd::kDesignBrowser, [this] { OnDesignBrowser(); });
    // The browser is there once its factory is registered; until then the
    // command says what it waits for.
    OnUpdateCommandId(frame_cmd::kDesignBrowser, [this](TCmdUI& ui) {
        TDalManager* manager = GetDalManager();
        const bool registered = manager != nullptr && manager->FindFactory(kBrowser) != nullptr;
        ui.Enable(m_busy.GetCount() == 0 && registered);
        if (!registered)
            ui.SetToolTip(QStringLiteral("Needs the design browser"));
    });
    OnCommandId(frame_cmd::kSchematicInBrowser, [this] {
        if (TFrameOptionsBridge* options = m_settings.GetBridge())
            options->ToggleLibraryBrowser();
    });
    OnUpdateCommandId(frame_cmd::kSchematicInBrowser, [this](TCmdUI& ui) {
        TFrameOptionsBridge* options = m_settings.GetBridge();
        ui.SetCheck(options != nullptr && options->GetLibraryBrowser() ? 1 : 0);
    });
    OnCommandId(frame_cmd::kBrowserSort, [this] { OnBrowserSort(); });
    OnCommandId(frame_cmd::kFindWindow, [] {
        if (TDocManager* documents = THVRAppl::GetDocManager())
            if (THVRMultiDocTemplate* find = documents->FindTemplate(THVRTemplateStrings::Find))
                find->OpenDocumentFile(QString());
    });
    OnUpdateCommandId(frame_cmd::kFindWindow, [this](TCmdUI& ui) {
        ui.Enable(m_busy.GetCount() == 0 && GetDalManager() != nullptr);
    });
}

void THVRMainWinImpl::OnDesignBrowser() {
    TDalManager* manager = GetDalManager();
    if (manager == nullptr)
        return;
    TDalContentProvider* provider = TDalContentProvider::Current();
    TDalContentBase* root = provider != nullptr ? provider->GetRootContent() : nullptr;
    if (root == nullptr) {
        TMessageReporter::Ask(TMessageReporter::Kind::Error,
                              QStringLiteral("Unable to get library set. Operation aborted"), QMessageBox::Ok,
                              QMessageBox::Ok, m_owner);
        return;
    }
    if (TDalToolBase* tool = manager->FindTool(root->GetToolPath(kBrowser)))
        tool->Show(true, 0, 0);
    else
        manager->CreateTool(root, kBrowser, false, true, 0, 0);
}

void THVRMainWinImpl::OnBrowserSort() {
    if (auto* tree = dynamic_cast<TChildSorter*>(QApplication::focusWidget()))
        tree->SortSelectedChildren();
}
