/*
 * Edits the area report settings and turns them into one report command. The controls work on the
 * options in TReportAreaOptions, and GetCommands builds its line from those options, not from the
 * controls. The browse button arrives through OnCommand and changes the file name option, which is
 * then shown again. Running depends on the present design being a view.
 */
#include "flow/pages/TRepArea.h"

#include "app/gui_util/TFileChooser.h"
#include "flow/base/FlowIds.h"
#include "flow/commands/ReportCommands.h"
#include "flow/pages/ReportPageChecks.h"
#include "options/TOptions.h"
#include "options/TReportAreaOptions.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kFilename = 11109;
constexpr int kBrowse = 11037;
constexpr int kCellUsage = 11038;
constexpr int kHierarchy = 11039;
constexpr int kLeafs = 11040;

} // namespace

TRepArea::TRepArea(TOptions* options, QWidget* parent)
    : TFlowPage(QStringLiteral("Report Area"), parent), m_options(options) {
    // The controls receive addresses inside the caller's options, so these have to outlive the
    // page. With null options the controls are built without any.
    TReportAreaOptions* area = options ? &options->GetReportAreaOptions() : nullptr;
    auto* layout = new QVBoxLayout(Body());
    auto* file = new QHBoxLayout;
    auto* form = new QFormLayout;
    AddEdit(form, kFilename, QStringLiteral("Report Filename:"), area ? &area->m_filename : nullptr);
    file->addLayout(form);
    AddButton(file, kBrowse, QStringLiteral("..."));
    layout->addLayout(file);
    AddCheck(layout, kCellUsage, QStringLiteral("Report Cell Usage"), area ? &area->m_cellUsage : nullptr);
    AddCheck(layout, kHierarchy, QStringLiteral("Report all levels of hierarchy"),
             area ? &area->m_hierarchy : nullptr);
    AddCheck(layout, kLeafs, QStringLiteral("Report All Leafs"), area ? &area->m_leafs : nullptr);
    layout->addStretch();
}

QString TRepArea::GetHelpText() const {
    return QStringLiteral("Report the area and the cell usage of the present design, "
                          "to the transcript or to a report file.");
}

bool TRepArea::CanRunPage() {
    // Asked anew at each call and not stored, so the answer follows a change of the present
    // design.
    return IsPresentDesignAView();
}

bool TRepArea::GetRunButton(int, QString& caption, int& commandId) {
    return PageRunButton(QStringLiteral("Report Area"), caption, commandId);
}

bool TRepArea::GetCommands(QStringList& out) {
    out.clear();
    if (!m_options)
        return false;
    const TReportAreaOptions& area = m_options->GetReportAreaOptions();
    const QString file = area.m_filename.GetValue();
    // Comes before the command is added: when the overwrite is not confirmed, the caller gets
    // false and an empty list, so nothing runs and the file is not replaced.
    if (!ConfirmReportOverwrite(file))
        return false;
    out.append(BuildReportAreaCommand(area));
    return true;
}

bool TRepArea::OnCommand(int id) {
    // Only the browse button is handled here; other ids must still reach the base class, or its
    // own commands would stop working.
    if (id != kBrowse)
        return TFlowPage::OnCommand(id);
    OnBrowse();
    return true;
}

void TRepArea::OnBrowse() {
    if (!m_options)
        return;
    TFileRequest request;
    // Save mode lets the user name a report that does not exist yet.
    request.mode = TFileRequest::Mode::Save;
    request.title = QStringLiteral("Set Report File:");
    request.filters = {QStringLiteral("All Files (*)")};
    const QStringList chosen = TFileChooser::Ask(request, this);
    // Cancelling leaves the option, the edit and the modified state untouched.
    if (chosen.isEmpty())
        return;
    // The option is set first and then copied to the edit. In the reverse direction,
    // UpdateData(true) would overwrite the chosen path with the old text.
    m_options->GetReportAreaOptions().m_filename.SetValue(chosen.first());
    UpdateData(false);
    SetPageModified(true);
}
