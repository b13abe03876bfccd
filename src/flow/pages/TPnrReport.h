#pragma once

#include "flow/base/TFlowPage.h"

class QTreeWidgetItem;
class THtmlButton;
class TListCtrl;
class TOptions;

// "Reports" of the Physical tab: the report files the vendor's place and
// route left beside the netlist, each opened by a double click.
class TPnrReport : public TFlowPage {
    Q_OBJECT
public:
    explicit TPnrReport(TOptions* options, QWidget* parent = nullptr);

    // Lists the reports found now.
    bool LoadFromOptions() override;
    bool ApplyPage() override { return true; }
    bool ApplyToEngine(bool) override { return true; }
    bool HasApplyButton(int) override { return false; }
    bool OnSetActive() override;
    QString GetHelpText() const override;

    TListCtrl* GetReportList() const { return m_list; }
    // The full paths in the order shown.
    QStringList GetListedPaths() const;
    // Opens the report of a row as a document.
    void OpenReport(int row);

private:
    void SortByColumn(int column);

    TOptions* m_options;
    TListCtrl* m_list;
    THtmlButton* m_vendorLink = nullptr;
};
