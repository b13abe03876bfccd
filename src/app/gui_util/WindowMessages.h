#pragma once

// The private window messages that components send each other, and the event
// that carries one. The numbers are part of the contract: keep them.

#include <QEvent>
#include <cstdint>

class QObject;

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

namespace hvr_msg {
constexpr unsigned kOptimizeStart = 106;
constexpr unsigned kOptimizeEnd = 108;
constexpr unsigned kVhdlRead = 110;
constexpr unsigned kVerilogRead = 112;
constexpr unsigned kEdifRead = 114;
constexpr unsigned kBrowserUpdate = 116;
constexpr unsigned kReportDelayStart = 118;
constexpr unsigned kReportDelayEnd = 121;
constexpr unsigned kIdleUpdateCmdUi = 0x0363;
// A wizard page's choice of buttons for its sheet (lParam: the buttons).
constexpr unsigned kSetWizardButtons = 1136;
constexpr unsigned kFlowPageModified = 0x0521;
constexpr unsigned kCwdChanged = 0x0523;
constexpr unsigned kBusy = 0x2EEC;
constexpr unsigned kRefreshSchematics = 0x2EEE;
constexpr unsigned kOptionsFromTcl = 0x73E8;
constexpr unsigned kOpenListFile = 0x9C89;
constexpr unsigned kSettingsApplied = 0x9CDE;
} // namespace hvr_msg

// One window message: number, wParam, lParam, and the handler's answer.
class THVRMessageEvent : public QEvent {
public:
    THVRMessageEvent(unsigned message, WPARAM wParam, LPARAM lParam);

    static QEvent::Type EventType();

    unsigned Message() const { return m_message; }
    WPARAM WParam() const { return m_wParam; }
    LPARAM LParam() const { return m_lParam; }
    LRESULT Result() const { return m_result; }
    void SetResult(LRESULT result) { m_result = result; }

private:
    unsigned m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
    LRESULT m_result = 0;
};

// Delivered at once; the handler's answer, 0 without a target.
LRESULT SendHvrMessage(QObject* target, unsigned message, WPARAM wParam, LPARAM lParam);
// Queued for the event loop.
void PostHvrMessage(QObject* target, unsigned message, WPARAM wParam, LPARAM lParam);
