#pragma once

#include <QMdiSubWindow>

class QSplitter;
class THVRReportDoc;
class THVRReportView;
class TTCLView;

// The History window: the transcript above, the Tcl command line below. The
// user cannot close it; the split keeps its proportion when the window is sized.
class TMDIReportWin : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit TMDIReportWin(THVRReportDoc* doc, QWidget* parent = nullptr);

    THVRReportView* GetReportView() const { return m_reportView; }
    TTCLView* GetConsoleView() const { return m_consoleView; }
    QSplitter* GetSplitter() const { return m_splitter; }

    // Transcript pane height as a whole percentage of the client height.
    double GetSplitPercentage() const;
    void SetSplitPercentage(float pct);
    void ActivateConsolePane();
    // 0 the transcript, 1 the command line.
    int GetActivePane() const { return m_activeRow; }
    void SetActivePane(int row);
    void OnUpdateFrameTitle();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int ClientHeight() const;
    void RememberSplit();

    QSplitter* m_splitter = nullptr;
    THVRReportView* m_reportView = nullptr;
    TTCLView* m_consoleView = nullptr;
    bool m_creating = false;
    int m_activeRow = 0;
    // The transcript's share, 80 % at first ((h / 10) * 8 of the creation height).
    float m_splitPercentage = 80.0f;
};
