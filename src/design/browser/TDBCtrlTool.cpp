/*
 * Keeps the list of open hierarchy controls and passes design changes on to them. Controls enter
 * and leave the list through attach and detach messages that carry their widget pointer, and a
 * change message is then broadcast to each that still exists.
 */
#include "design/browser/TDBCtrlTool.h"

#include "app/gui_util/TWaitCursor.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/browser/TDBHierCtrl.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentView.h"

const QString TDBCtrlTool::kName = QStringLiteral("Browser Control");

TDBCtrlTool::TDBCtrlTool(TDalContentBase* content) : TDalGuiTool(content, kName) {}

int TDBCtrlTool::HandleMessage(TDalMessage& message) {
    // The sender must have stored a QWidget pointer, not one of a derived class, or this cast back
    // would be wrong.
    auto* window = reinterpret_cast<QWidget*>(message.GetPayload(0));
    switch (message.GetKind()) {
    case DalMsgDesignChanged:
    case DalMsgPresentDesignChanged:
    case DalMsgGrouped:
    case DalMsgUngrouped:
    case DalMsgStructureEdited:
    case DalMsgRenamed: {
        // All six kinds go out as DalMsgDesignChanged, since the controls ignore some of them,
        // such as DalMsgRenamed.
        TDalContentBase* present = GetPresentDesignContent();
        BroadcastToControls(DalMsgDesignChanged, present != nullptr ? present : GetRootContent());
        return 0;
    }
    case DalMsgDesignChanging:
        return message.GetObjects().IsEmpty() ? 2 : 1;
    case DalMsgAttachWindow:
        if (window == nullptr)
            return 1;
        // A window listed twice would rebuild twice for one change.
        if (!m_windows.contains(window))
            m_windows.append(window);
        return 0;
    case DalMsgDetachWindow:
        if (window == nullptr)
            return 1;
        m_windows.removeAll(window);
        return 0;
    case DalMsgObjectChanged:
        if (TDalContentBase* present = GetPresentDesignContent())
            BroadcastToControls(DalMsgObjectChanged, present);
        return 0;
    default:
        return TDalGuiTool::HandleMessage(message);
    }
}

bool TDBCtrlTool::Show(bool, int, int) {
    return true;
}

// The controls rebuild their trees while the user waits.
void TDBCtrlTool::BroadcastToControls(int kind, TDalContentBase* content) {
    const TWaitCursor wait;
    // Works on a copy, so a window that attaches or detaches during a rebuild does not disturb the
    // loop. A destroyed widget reads as null and is skipped.
    const QList<QPointer<QWidget>> windows = m_windows;
    for (const QPointer<QWidget>& window : windows)
        if (auto* control = dynamic_cast<TDBHierCtrl*>(window.data()))
            control->OnDesignMessage(kind, content);
}
