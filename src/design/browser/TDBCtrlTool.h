#pragma once

#include "app/toolframe/TDalGuiTool.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class TDBHierCtrl;

// The "Browser Control" tool: the design-hierarchy controls that are open,
// each rebuilt when the engine reports a design change.
class TDBCtrlTool : public TDalGuiTool {
public:
    static const QString kName;

    explicit TDBCtrlTool(TDalContentBase* content);

    // 12, 15, 161 to 163 and 165 rebuild every control with the present
    // design; 160 when there is one; 101 attaches the window of the first
    // payload word, 104 detaches it; 13 changes nothing.
    int HandleMessage(TDalMessage& message) override;
    // No window of its own.
    bool Show(bool show, int a, int b) override;
    virtual void BroadcastToControls(int kind, TDalContentBase* content);
    int GetAttachedCount() const { return static_cast<int>(m_windows.size()); }

private:
    QList<QPointer<QWidget>> m_windows;
};
