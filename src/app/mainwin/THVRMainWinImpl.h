#pragma once

#include "app/docview/TCmdTarget.h"
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/THVRMainWin.h"

#include <QHash>
#include <QPointer>
#include <memory>
#include <tcl.h>

// The state behind the main frame: the Tcl interpreter, the busy counter, the
// cached transcript document and console view, the recorded file messages, and
// the handlers of the frame's private messages and menu commands.
class THVRMainWinImpl : public TCmdTarget {
public:
    explicit THVRMainWinImpl(THVRMainWin* owner);
    ~THVRMainWinImpl() override;
    THVRMainWinImpl(const THVRMainWinImpl&) = delete;
    THVRMainWinImpl& operator=(const THVRMainWinImpl&) = delete;

    Tcl_Interp* GetInterp() const { return m_interp; }

    // Message 0x2EEC: wParam 1 opens a busy period, 0 closes one.
    int OnBusy(WPARAM on, LPARAM sender);
    // TRUE when the message is one of the frame's private messages.
    bool OnWndMsg(unsigned message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    THVRMainWin* m_owner;
    // The bridge in use: a test's, else the frame's own.
    TFrameOptionsBridge* Options() const {
        return m_optionsOverride ? m_optionsOverride : m_ownOptions.get();
    }

    TFrameOptionsBridge* m_optionsOverride = nullptr;
    std::unique_ptr<TFrameOptionsBridge> m_ownOptions;
    QPointer<THVRReportDoc> m_reportDoc;
    QPointer<TTCLView> m_consoleView;
    int m_busyCount = 0;
    QHash<QString, QList<THVRMainWin::TFileMessage>> m_fileMessages;

private:
    void OnNotice(WPARAM notice);

    Tcl_Interp* m_interp = nullptr;
};
