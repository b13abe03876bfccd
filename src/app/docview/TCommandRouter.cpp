/*
 * Carries menu commands from actions to the objects that can handle them. An action holds its
 * command id as a dynamic property; triggering or updating it builds a fresh target list and
 * offers the id to one target after another until one accepts. Running and updating share that
 * path and differ in whether a state object is passed along. For an update, the collected state is
 * then copied onto the action. Lists start either from the active child window or from a given
 * view.
 */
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
    // A missing property converts to 0, which the update methods take to mean that the action has
    // no command.
    return action != nullptr ? action->property(CommandIdProperty).toInt() : 0;
}

void TCommandRouter::SetCommandId(QAction* action, int id) {
    action->setProperty(CommandIdProperty, id);
}

void TCommandRouter::SetTips(QAction* action, const QString& tip, const QString& needs) {
    // Both texts are kept as properties because UpdateAction overwrites the visible tool tip and
    // needs the originals to restore it.
    action->setProperty(TipProperty, tip);
    action->setProperty(NeedsProperty, needs);
    action->setToolTip(tip);
    action->setStatusTip(tip);
}

namespace {

void AppendViewTargets(QList<TCmdTarget*>& targets, TView* view, TMdiChildFrame* frame) {
    if (view != nullptr) {
        targets.append(view);
        // A view loses its document pointer when the document closes, so a view without one is
        // still offered the command by itself.
        if (TDocument* document = view->GetDocument()) {
            targets.append(document);
        }
    }
    if (frame != nullptr && !frame->IsDying()) {
        targets.append(frame);
    }
}

void AppendHostTargets(QList<TCmdTarget*>& targets, TFrameHost* host) {
    if (host == nullptr) {
        return;
    }
    for (TCmdTarget* target : {host->GetMainFrameTarget(), host->GetApplicationTarget()}) {
        if (target != nullptr) {
            targets.append(target);
        }
    }
}

void ApplyState(QAction* action, const TCmdUI& ui) {
    action->setEnabled(ui.IsEnabled());
    // The check is touched only when a handler set one; otherwise a plain command would turn into
    // a checkable item.
    if (ui.IsCheckSet()) {
        action->setCheckable(true);
        action->setChecked(ui.IsChecked());
        // A menu shows a checked item's icon sunken, which hides the check:
        // its menu item shows the check mark instead.
        action->setIconVisibleInMenu(false);
    }
    if (ui.IsVisibleSet())
        action->setVisible(ui.IsVisible());
    if (!ui.GetText().isEmpty())
        action->setText(ui.GetText());
}

bool Route(const QList<TCmdTarget*>& targets, int id, TCmdUI* ui) {
    for (TCmdTarget* target : targets) {
        if (target->OnCmdMsg(id, ui)) {
            return true;
        }
    }
    return false;
}

} // namespace

QList<TCmdTarget*> TCommandRouter::GetTargets() const {
    QList<TCmdTarget*> targets;
    QMdiArea* area = m_host.GetMdiArea();
    // The cast gives null for no active window and for a subwindow of another class; the command
    // then goes straight to the host's targets.
    auto* frame = area != nullptr ? dynamic_cast<TMdiChildFrame*>(area->activeSubWindow()) : nullptr;
    if (frame != nullptr && !frame->IsDying()) {
        AppendViewTargets(targets, frame->GetActiveView(), frame);
    }
    AppendHostTargets(targets, &m_host);
    return targets;
}

QList<TCmdTarget*> TCommandRouter::GetTargetsFrom(TView* view) {
    QList<TCmdTarget*> targets;
    AppendViewTargets(targets, view, view != nullptr ? view->GetParentFrame() : nullptr);
    AppendHostTargets(targets, TFrameHost::Current());
    return targets;
}

bool TCommandRouter::RouteCommandFrom(TView* view, int id) {
    return Route(GetTargetsFrom(view), id, nullptr);
}

void TCommandRouter::UpdateActionFrom(TView* view, QAction* action) {
    const int id = GetCommandId(action);
    if (id == 0) {
        return;
    }
    // The state starts out enabled, and the routing result is ignored, so an unhandled command
    // remains enabled.
    TCmdUI ui(id);
    Route(GetTargetsFrom(view), id, &ui);
    ApplyState(action, ui);
}

bool TCommandRouter::RouteCommand(int id) {
    return Route(GetTargets(), id, nullptr);
}

bool TCommandRouter::RouteUpdate(int id, TCmdUI& ui) {
    return Route(GetTargets(), id, &ui);
}

void TCommandRouter::Connect(QAction* action) {
    // The id is read when the action fires, so a later SetCommandId takes effect. The action is
    // also the connection's context, which ends the connection with it, but the router must
    // outlive any triggering.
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
        // With automatic disabling on, an unhandled command gets Enable(false); with it off, the
        // command stays enabled.
        ui.Enable(!m_autoMenuEnable);
    }
    ApplyState(action, ui);
    const QString needs = action->property(NeedsProperty).toString();
    // The handler's own tip comes first, then the needs text if nobody handled the command, then
    // the stored tip. The last case also clears a tip left by an earlier update.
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
