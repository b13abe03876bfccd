#include "app/docview/TCommandRouter.h"

#include "app/docview/TDocument.h"
#include "app/docview/TFrameHost.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/docview/TView.h"

#include <QAction>
#include <QMdiArea>

namespace {
const char* const CommandIdProperty = "halvaroCommandId";
const char* const TipProperty = "halvaroTip";
const char* const NeedsProperty = "halvaroNeeds";
} // namespace

QAction* TCommandRouter::CreateAction(int id, const QString& text, QObject* parent) {
    auto* action = new QAction(text, parent);
    SetCommandId(action, id);
    return action;
}

int TCommandRouter::GetCommandId(const QAction* action) {
    return action != nullptr ? action->property(CommandIdProperty).toInt() : 0;
}

void TCommandRouter::SetCommandId(QAction* action, int id) {
    action->setProperty(CommandIdProperty, id);
}

void TCommandRouter::SetTips(QAction* action, const QString& tip, const QString& needs) {
    action->setProperty(TipProperty, tip);
    action->setProperty(NeedsProperty, needs);
    action->setToolTip(tip);
    action->setStatusTip(tip);
}

QList<TCmdTarget*> TCommandRouter::GetTargets() const {
    QList<TCmdTarget*> targets;
    QMdiArea* area = m_host.GetMdiArea();
    auto* frame = area != nullptr ? dynamic_cast<TMdiChildFrame*>(area->activeSubWindow()) : nullptr;
    if (frame != nullptr && !frame->IsDying()) {
        if (TView* view = frame->GetActiveView()) {
            targets.append(view);
            if (TDocument* document = view->GetDocument()) {
                targets.append(document);
            }
        }
        targets.append(frame);
    }
    for (TCmdTarget* target : {m_host.GetMainFrameTarget(), m_host.GetApplicationTarget()}) {
        if (target != nullptr) {
            targets.append(target);
        }
    }
    return targets;
}

bool TCommandRouter::RouteCommand(int id) {
    for (TCmdTarget* target : GetTargets()) {
        if (target->OnCmdMsg(id, nullptr)) {
            return true;
        }
    }
    return false;
}

bool TCommandRouter::RouteUpdate(int id, TCmdUI& ui) {
    for (TCmdTarget* target : GetTargets()) {
        if (target->OnCmdMsg(id, &ui)) {
            return true;
        }
    }
    return false;
}

void TCommandRouter::Connect(QAction* action) {
    QObject::connect(action, &QAction::triggered, action,
                     [this, action] { RouteCommand(GetCommandId(action)); });
}

bool TCommandRouter::UpdateAction(QAction* action) {
    const int id = GetCommandId(action);
    if (id == 0) {
        return false;
    }
    TCmdUI ui(id);
    const bool handled = RouteUpdate(id, ui);
    if (!handled) {
        ui.Enable(!m_autoMenuEnable);
    }
    action->setEnabled(ui.IsEnabled());
    if (ui.IsCheckSet()) {
        action->setCheckable(true);
        action->setChecked(ui.IsChecked());
    }
    const QString needs = action->property(NeedsProperty).toString();
    if (!ui.GetToolTip().isEmpty()) {
        action->setToolTip(ui.GetToolTip());
    } else if (!handled && !needs.isEmpty()) {
        action->setToolTip(needs);
    } else {
        action->setToolTip(action->property(TipProperty).toString());
    }
    return handled;
}

void TCommandRouter::UpdateActions(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        UpdateAction(action);
    }
}
