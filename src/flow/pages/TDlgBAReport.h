#pragma once

#include "flow/base/TFlowPage.h"

class QListWidget;
class TOptions;

// "Report Delay" of the Report tab: the engine's report_delay with the
// variables it reads; the present view's inputs, outputs and registers are
// offered as start and end points of the critical paths.
class TDlgBAReport : public TFlowPage {
    Q_OBJECT
public:
    explicit TDlgBAReport(TOptions* options, QWidget* parent = nullptr);

    // Fills the point lists from the present view; FALSE while the design is busy.
    bool LoadFromOptions() override;
    bool ApplyPage() override { return true; }
    bool ApplyToEngine(bool) override { return true; }
    bool CanRunPage() override;
    bool GetRunButton(int style, QString& caption, int& commandId) override;
    // Refused for a threshold that is no number and when the user keeps an
    // existing report file.
    bool GetCommands(QStringList& out) override;
    bool OnSetActive() override;
    bool OnCommand(int id) override;
    QString GetHelpText() const override;

    QListWidget* GetFromList() const { return m_fromList; }
    QListWidget* GetToList() const { return m_toList; }

private:
    void FillPointLists();
    void OnPointSelection();
    // "...": the report file from a save dialog.
    void OnBrowseReportFile();
    // Selects the listed points and drops the points no item names.
    static QStringList SelectPoints(QListWidget* list, const QStringList& points);

    TOptions* m_options;
    QListWidget* m_fromList;
    QListWidget* m_toList;
};
