/*
 * Lists the vendor's report files found for the current output file and manufacturer, and opens
 * one in the main window on a double click. Each activation searches again, so the list follows
 * changes of options and files. The rows themselves hold the data: sorting, GetListedPaths and
 * OpenReport work on their texts, and no separate list of reports is kept.
 */
#include "flow/pages/TPnrReport.h"

#include "app/gui_util/TListCtrl.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/base/FlowIds.h"
#include "flow/base/THtmlButton.h"
#include "flow/commands/PnrReportFiles.h"
#include "flow/pages/VendorLink.h"
#include "options/TOptions.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace {

constexpr int kReportList = 1578;
// The order must match both the texts given to TReportItem and the header labels, because paths
// are read back by kFullPath.
enum Column { kFileName, kDescription, kFullPath };

// A row that sorts by its texts without case.
class TReportItem : public QTreeWidgetItem {
public:
    explicit TReportItem(const TPnrReportFile& report)
        : QTreeWidgetItem(QStringList{report.fileName, report.description, report.path}) {}

    // Compares the column being sorted, or the first one while the item is in no tree. Ignoring
    // case puts "map.mrp" before "Top.rpt"; a plain comparison would reverse them, as capitals
    // have lower codes.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

TPnrReport::TPnrReport(TOptions* options, QWidget* parent)
    : TFlowPage(QStringLiteral("Reports"), parent), m_options(options), m_list(new TListCtrl(Body())) {
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(m_list);
    RegisterControl(kReportList, m_list);
    m_vendorLink = AddVendorLink(Body());
    RegisterControl(flow_id::kVendorLink, m_vendorLink);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        {QStringLiteral("File Name"), QStringLiteral("File Description"), QStringLiteral("Full Path")});
    // Widths come from sample texts in the list's own font plus 15 pixels, so the first two
    // columns scale with the font while the path column stays at 600.
    const QFontMetrics metrics(m_list->font());
    m_list->setColumnWidth(kFileName, metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnop.abc")) + 15);
    m_list->setColumnWidth(kDescription,
                           metrics.horizontalAdvance(QStringLiteral("Area and Delay Summary Report")) + 15);
    m_list->setColumnWidth(kFullPath, 600);
    // A header sends sectionClicked only while its sections are clickable.
    m_list->header()->setSectionsClickable(true);
    connect(m_list->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortByColumn(column); });
    // The item is turned into a row number so that a double click and other callers share
    // OpenReport.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OpenReport(m_list->indexOfTopLevelItem(item)); });
}

QString TPnrReport::GetHelpText() const {
    return QStringLiteral("The reports of the vendor's place and route beside the written netlist. "
                          "Double-click a report to open it.");
}

bool TPnrReport::OnSetActive() {
    ShowVendorLink(m_vendorLink, m_options);
    LoadFromOptions();
    return TFlowPage::OnSetActive();
}

bool TPnrReport::LoadFromOptions() {
    // Clearing comes before the options test, so a page without options shows an empty list. The
    // tree owns its items: clear() deletes the old ones, and addTopLevelItem takes over each new
    // one.
    m_list->clear();
    if (!m_options)
        return true;
    for (const TPnrReportFile& report :
         FindPnrReports(m_options->GetOutputFile(), m_options->GetManufacturer()))
        m_list->addTopLevelItem(new TReportItem(report));
    return true;
}

QStringList TPnrReport::GetListedPaths() const {
    QStringList paths;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        paths << m_list->topLevelItem(row)->text(kFullPath);
    return paths;
}

void TPnrReport::SortByColumn(int column) {
    m_list->header()->setSortIndicatorShown(true);
    // The order is fixed, so a second click on the same header sorts ascending again instead of
    // reversing.
    m_list->sortItems(column, Qt::AscendingOrder);
}

void TPnrReport::OpenReport(int row) {
    // A row outside the list, such as -1, gives a null item, and nothing is opened.
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    THVRMainWin* frame = GetMainWin();
    if (item && frame)
        frame->OpenDocumentFile(item->text(kFullPath));
}
