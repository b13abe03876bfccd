#pragma once

#include "app/mainwin/TWorkDirPane.h"

#include <QList>
#include <QStatusBar>

class QLabel;

// The frame's status bar, four panes in this order: messages (the engine's
// status text, "Starting command.", "Ready"), the run time, the working
// directory, and the line and column of the active editor. The last three
// are as wide as their indicator texts.
class TFrameStatusBar : public QStatusBar {
public:
    enum Pane { Messages = 0, RunTime = 1, WorkingDirectory = 2, LineColumn = 3, PaneCount = 4 };
    static QString IndicatorText(int pane);

    explicit TFrameStatusBar(QWidget* parent);

    // Sets the pane's text for the next paint, which the next turn of the
    // event loop or the engine's next pump makes: a stream of commands paints
    // once, not twice a command. Safe while a view paints (an editor reports
    // its caret from inside its paint event).
    void SetPaneText(int pane, const QString& text);
    QString GetPaneText(int pane) const;
    // Pane 2 shows the process's working directory when it changed.
    void UpdateWorkDirPane();

private:
    QList<QLabel*> m_panes;
    TWorkDirPane m_workDir;
};
