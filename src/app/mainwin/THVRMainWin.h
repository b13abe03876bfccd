#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>
#include <memory>
#include <tcl.h>

class QLabel;
class QMdiArea;
class THVRMainWinImpl;
class THVRReportDoc;
class TTCLView;
class TOptions;
class TMDIReportWin;

// What the frame asks of the option aggregate. The aggregate lives in a higher
// layer, which installs its bridge when it creates the options.
class TFrameOptionsBridge {
public:
    virtual ~TFrameOptionsBridge() = default;
    virtual TOptions* GetOptions() = 0;
    virtual void SetTechnologyFromLibrary(const QString& library) = 0;
    virtual void AddInputFile(const QString& files, const QString& library, bool quiet) = 0;
    virtual void ReadFromEngine() = 0;
};

// The one main window. Thin: the implementation object holds the interpreter,
// the busy counter and the cached transcript document and console view.
class THVRMainWin : public QMainWindow {
    Q_OBJECT
public:
    THVRMainWin();
    ~THVRMainWin() override;

    Tcl_Interp* GetInterp() const;
    TOptions* GetOptions() const;
    void SetOptionsBridge(TFrameOptionsBridge* bridge);
    TFrameOptionsBridge* GetOptionsBridge() const;

    int GetBusyCount() const;
    void IncrementBusy();
    void DecrementBusy();

    // The transcript document; with noCreate FALSE it is opened when none is.
    THVRReportDoc* GetReportDoc(bool noCreate);
    TTCLView* GetConsoleView();
    TMDIReportWin* GetHistoryFrame();
    void ShowReportWindow();
    bool FocusTclView();

    void SetStatusText(int pane, const QString& text);
    QString GetStatusText(int pane) const;
    void UpdateTextViews();

    void AddInputFile(const QString& files, const QString& library, bool quiet);
    void SetTechnologyFromLibrary(const QString& library);
    // The messages that transcript lines recorded for a source file.
    struct TFileMessage {
        int line;
        QString message;
    };
    void AddFileMessage(const QString& file, int line, const QString& message);
    void RemoveFileMessages(const QString& file);
    QList<TFileMessage> GetFileMessages(const QString& file) const;

    // Closing; a forced close skips the questions. Called by "exit" from inside
    // a running command: the window goes away only after the command returned.
    void CloseFrame(bool force);
    bool IsClosing() const;
    bool RunProductSetup();

    QMdiArea* GetMdiArea() const;
    THVRMainWinImpl* GetImpl() const { return m_impl.get(); }

    // Command states may have changed (busy periods, notices): every window
    // below the frame gets the idle-update message and refreshes what it enables.
    void SendIdleUpdateCmdUi();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void OpenReportDocument();

    std::unique_ptr<THVRMainWinImpl> m_impl;
    QMdiArea* m_mdiArea = nullptr;
    QLabel* m_statusPane = nullptr;
    bool m_closing = false;
};

// The running main frame, NULL when there is none (or it is closing).
THVRMainWin* GetMainWin();
