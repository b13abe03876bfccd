// The main frame's commands of the flow bar: Quick Setup and the advanced
// flow tabs show, switch or hide the bar; the Help menu's switch of the
// pages' help texts.

#include "app/gui_util/TExtendedHelpSetting.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/THVRMainWinImpl.h"

#include <QDockWidget>

namespace {
const QString kNeedsFlowBar = QStringLiteral("Needs the flow bar");
}

void THVRMainWinImpl::AddFlowBarCommands() {
    const struct {
        int id;
        bool advanced;
    } modes[] = {{frame_cmd::kQuickSetupButton, false},
                 {frame_cmd::kQuickSetup, false},
                 {frame_cmd::kAdvancedFlowTabs, true}};
    for (const auto& mode : modes) {
        const bool advanced = mode.advanced;
        OnCommandId(mode.id, [this, advanced] { OnFlowTabs(advanced); });
        // Checked while the bar shows that mode; never while a command runs.
        OnUpdateCommandId(mode.id, [this, advanced](TCmdUI& ui) {
            TFlowBarBridge* bar = m_owner->GetFlowBar();
            ui.EnableOrNeed(bar != nullptr && m_busy.GetCount() == 0,
                            bar ? QStringLiteral("Needs an idle flow") : kNeedsFlowBar);
            ui.SetCheck(bar && bar->GetDockWidget()->isVisible() && bar->ShowsAdvancedTabs() == advanced ? 1
                                                                                                         : 0);
        });
    }
    OnCommandId(frame_cmd::kExtendedHelp, [this] { OnExtendedHelp(); });
    OnUpdateCommandId(frame_cmd::kExtendedHelp, [](TCmdUI& ui) {
        const TExtendedHelpSetting* setting = TExtendedHelpSetting::Current();
        ui.SetCheck(setting && setting->GetExtendedHelpText() ? 1 : 0);
    });
}

void THVRMainWinImpl::OnFlowTabs(bool advanced) {
    if (TFlowBarBridge* bar = m_owner->GetFlowBar())
        bar->ShowMode(advanced);
}

void THVRMainWinImpl::OnExtendedHelp() {
    if (TExtendedHelpSetting* setting = TExtendedHelpSetting::Current())
        setting->SetExtendedHelpText(!setting->GetExtendedHelpText());
    m_owner->ApplyExtendedHelp();
}
