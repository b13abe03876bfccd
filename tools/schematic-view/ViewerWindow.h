#pragma once

#include "widgets/schematic/SchematicWidget.h"

#include <QLabel>
#include <QMainWindow>

// A window around the schematic widget: tool bar for zoom and pages, the
// page and the selection in the status bar, strokes and double-clicks acted
// on as the schematic viewer does.
class ViewerWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ViewerWindow(QWidget* parent = nullptr);
    schematic::SchematicWidget& Widget() { return *widget_; }
    // Runs commands; stops at the first failure and returns its answer.
    bool RunCommands(const QStringList& commands, QString& error);

private:
    QString Run(const QString& command);
    void OnNotification(int code, const schematic::NotifyInfo& info);
    void ShowPage(int page);
    void RefreshStatus();

    schematic::SchematicWidget* widget_;
    QLabel* page_;
    QLabel* selection_;
};
