/*
 * Binds the delay report controls to the report options as the page is built, and later turns
 * those options into report commands. Activating the page reloads it: a blank path count gets a
 * default, the controls are refreshed and the two point lists are rebuilt from the present view.
 * The selections in the lists and two space-separated path options mirror each other, options to
 * lists on loading and lists to options when the user selects. Commands are built from the
 * options, not the widgets, so edits must have reached the options first.
 */
#include "flow/pages/TDlgBAReport.h"

#include "app/gui_util/StringLists.h"
#include "app/gui_util/TFileChooser.h"
#include "app/toolframe/DalContentNames.h"
#include "app/toolframe/TDalContentArray.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentPort.h"
#include "design/content/TDalContentView.h"
#include "flow/base/FlowIds.h"
#include "flow/commands/ReportCommands.h"
#include "flow/pages/ReportPageChecks.h"
#include "options/TEnumOption.h"
#include "options/TOptions.h"
#include "options/TReportOptions.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr int kNumberPaths = 29150;
constexpr int kThrough = 1010;
constexpr int kNotThrough = 29151;
constexpr int kMaxSlack = 29152;
constexpr int kMinArrival = 29153;
constexpr int kReportFile = 29154;
constexpr int kBrowseReportFile = 29172;
constexpr int kShowSchematic = 1349;
constexpr int kFull = 29148;
constexpr int kShort = 29149;
// Port directions for GetPortsByDirection, not control ids like the constants above.
constexpr int kInput = 0;
constexpr int kOutput = 1;

QStringList Points(const QString& text) {
    QStringList points;
    SplitString(text, points, QLatin1Char(' '), true, false, true);
    return points;
}

// The view's ports of that direction (inouts too), then its registers.
void FillList(QListWidget* list, const TDalContentView& view, int direction, const QStringList& registers) {
    // Clearing first keeps a repeated activation from doubling the entries. Both lists receive the
    // same registers, since a register can start a path as well as end one.
    list->clear();
    TDalContentArray<TDalContentPort> ports;
    view.GetPortsByDirection(ports, direction, true, true);
    for (int i = 0; i < ports.GetSize(); ++i)
        list->addItem(ports.GetAt(i)->GetName());
    list->addItems(registers);
}

} // namespace

TDlgBAReport::TDlgBAReport(TOptions* options, QWidget* parent)
    : TFlowPage(QStringLiteral("Report Delay"), parent), m_options(options),
      m_fromList(new QListWidget(Body())), m_toList(new QListWidget(Body())) {
    // Without options the controls are still created, but with null in place of the option they
    // would edit.
    TReportOptions* report = options ? &options->GetReportOptions() : nullptr;
    auto* layout = new QVBoxLayout(Body());
    AddRadios(layout, QStringLiteral("Path detail:"),
              {{kFull, QStringLiteral("&Full")}, {kShort, QStringLiteral("&Short")}},
              report ? report->m_pathDetail.get() : nullptr, true);
    auto* form = new QFormLayout;
    AddEdit(form, kNumberPaths, QStringLiteral("Number Paths:"), report ? &report->m_pathNumbers : nullptr);
    AddEdit(form, kThrough, QStringLiteral("Critical paths thru:"),
            report ? &report->m_throughPaths : nullptr);
    AddEdit(form, kNotThrough, QStringLiteral("NOT thru:"), report ? &report->m_notThroughPaths : nullptr);
    AddEdit(form, kMaxSlack, QStringLiteral("Max slack:"), report ? &report->m_maxSlack : nullptr);
    AddEdit(form, kMinArrival, QStringLiteral("Min arrival:"), report ? &report->m_maxArrival : nullptr);
    layout->addLayout(form);
    auto* points = new QGridLayout;
    points->addWidget(new QLabel(QStringLiteral("Critical paths from:"), Body()), 0, 0);
    points->addWidget(new QLabel(QStringLiteral("To:"), Body()), 0, 1);
    points->addWidget(m_fromList, 1, 0);
    points->addWidget(m_toList, 1, 1);
    layout->addLayout(points);
    for (QListWidget* list : {m_fromList, m_toList}) {
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->setMinimumHeight(80);
        // Selection changes made by code raise this signal too, which is why FillPointLists blocks
        // it while it works.
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { OnPointSelection(); });
    }
    const struct {
        int id;
        const char* text;
        TBOOLOption* option;
    } checks[] = {{1327, "Sort By Delay", report ? &report->m_sortByDelay : nullptr},
                  {1328, "No I/O Terminals", report ? &report->m_noIoTerminal : nullptr},
                  {1329, "No Internal Terminals", report ? &report->m_noInternTerminal : nullptr},
                  {1330, "Report Net Names", report ? &report->m_reportNet : nullptr},
                  {1331, "Report Clock Frequency", report ? &report->m_showClock : nullptr},
                  {1332, "Report Input Pins", report ? &report->m_reportInput : nullptr},
                  {1350, "Propagate Clock Delay", report ? &report->m_clockDelayInInputDelay : nullptr},
                  {kShowSchematic, "Bring up Schematic Viewer", report ? &report->m_showSchematic : nullptr}};
    for (const auto& check : checks)
        AddCheck(layout, check.id, QLatin1String(check.text), check.option);
    auto* file = new QHBoxLayout;
    auto* fileForm = new QFormLayout;
    AddEdit(fileForm, kReportFile, QStringLiteral("Report File Name:"),
            report ? &report->m_reportFile : nullptr);
    file->addLayout(fileForm);
    AddButton(file, kBrowseReportFile, QStringLiteral("..."));
    layout->addLayout(file);
    layout->addStretch();
}

bool TDlgBAReport::OnCommand(int id) {
    if (id != kBrowseReportFile)
        return TFlowPage::OnCommand(id);
    OnBrowseReportFile();
    return true;
}

void TDlgBAReport::OnBrowseReportFile() {
    if (!m_options)
        return;
    // Typed text goes into the options first; the refresh from the options further down would
    // otherwise overwrite edits that were not yet saved.
    UpdateData(true);
    TFileRequest request;
    request.mode = TFileRequest::Mode::Save;
    request.title = QStringLiteral("Save Report File");
    request.filters = {QStringLiteral("All Files (*)")};
    TStringOption& reportFile = m_options->GetReportOptions().m_reportFile;
    request.fileName = reportFile.GetValue();
    const QStringList chosen = TFileChooser::Ask(request, this);
    // No choice, or the file already set, leaves both the option and the page's modified state
    // alone.
    if (chosen.isEmpty() || chosen.first() == reportFile.GetValue())
        return;
    reportFile.SetValue(chosen.first());
    UpdateData(false);
    SetPageModified(true);
}

QString TDlgBAReport::GetHelpText() const {
    return QStringLiteral("Please select different settings for reporting timing delay.  "
                          "Use space to separate items in the list, such as (a b c)");
}

bool TDlgBAReport::CanRunPage() {
    return IsPresentDesignAView();
}

bool TDlgBAReport::GetRunButton(int, QString& caption, int& commandId) {
    return PageRunButton(QStringLiteral("Report Delay"), caption, commandId);
}

bool TDlgBAReport::OnSetActive() {
    // The present view may have changed since the last activation. The result is ignored, so a
    // busy design does not stop the page from becoming active; its lists just stay as they were.
    LoadFromOptions();
    return TFlowPage::OnSetActive();
}

bool TDlgBAReport::LoadFromOptions() {
    if (!m_options || !isVisible())
        return true;
    TReportOptions& report = m_options->GetReportOptions();
    // The default is written to the option before the controls are refreshed, so the edit shows 1
    // rather than a blank.
    if (report.m_pathNumbers.IsEmpty())
        report.m_pathNumbers.SetValue(QStringLiteral("1"));
    UpdateData(false);
    // Checked after the refresh, so the plain controls are current even when the design is busy,
    // while the view is not read in that state.
    if (IsDesignBusy())
        return false;
    FillPointLists();
    return true;
}

// Needs m_options, which LoadFromOptions has checked. With no present view the lists keep their
// items, and the stored points are matched against those.
void TDlgBAReport::FillPointLists() {
    TReportOptions& report = m_options->GetReportOptions();
    if (TDalContentView* view = GetPresentDesignContent()) {
        QHash<QString, TDalContentInstance*> registers;
        view->CollectRegisterInstances(registers, nullptr);
        QStringList names = registers.keys();
        // A QHash gives its keys in no fixed order, so sorting keeps the registers in a stable
        // place between activations.
        names.sort();
        const QSignalBlocker quietFrom(m_fromList);
        const QSignalBlocker quietTo(m_toList);
        FillList(m_fromList, *view, kInput, names);
        FillList(m_toList, *view, kOutput, names);
    }
    // Without these blockers, selecting the first stored start point would run OnPointSelection,
    // which writes both options. The end list has nothing selected yet after a refill, so the
    // stored end points would be erased before they are read below.
    const QSignalBlocker quietFrom(m_fromList);
    const QSignalBlocker quietTo(m_toList);
    report.m_fromPaths.SetValue(
        SelectPoints(m_fromList, Points(report.m_fromPaths.GetValue())).join(QLatin1Char(' ')));
    report.m_toPaths.SetValue(
        SelectPoints(m_toList, Points(report.m_toPaths.GetValue())).join(QLatin1Char(' ')));
}

// Walks the items rather than the points, so the result follows list order and a point stored
// twice is kept once. With items clk, rst, q and stored points "q x clk", it selects clk and q and
// returns them in that order; x is dropped. An empty list returns no points.
QStringList TDlgBAReport::SelectPoints(QListWidget* list, const QStringList& points) {
    QStringList kept;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const bool selected = points.contains(item->text());
        // Set for unselected items as well, so that a selection left from before is cleared.
        item->setSelected(selected);
        if (selected)
            kept.append(item->text());
    }
    return kept;
}

// Rewrites both path options from both lists, whichever list changed. Names are joined in list
// order, not in the order the user clicked them.
void TDlgBAReport::OnPointSelection() {
    if (!m_options)
        return;
    auto selected = [](const QListWidget* list) {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected() && !list->item(i)->text().isEmpty())
                names.append(list->item(i)->text());
        return names.join(QLatin1Char(' '));
    };
    TReportOptions& report = m_options->GetReportOptions();
    report.m_fromPaths.SetValue(selected(m_fromList));
    report.m_toPaths.SetValue(selected(m_toList));
    SetPageModified(true);
}

bool TDlgBAReport::GetCommands(QStringList& out) {
    // Cleared before the checks, so a refusal leaves no commands from an earlier call in the list.
    out.clear();
    if (!m_options)
        return false;
    TReportOptions& report = m_options->GetReportOptions();
    // Numbers are checked before the overwrite question, so the user is not asked about a file for
    // a report that would be refused anyway.
    if (!report.ValidateNumbers())
        return false;
    const QString file = report.m_reportFile.GetValue();
    if (!ConfirmReportOverwrite(file))
        return false;
    BuildReportDelayCommands(report, out);
    return true;
}
