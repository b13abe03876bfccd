/*
 * Turns a design picked in a hierarchy tree and six switches into a pair of pre-optimize commands.
 * A selection notice updates the path and the runnable flag together; CanRunPage uses the flag and
 * BuildCommand the path. GetCommands produces the pair for the picked design, while other callers
 * can ask BuildCommands for the whole design. After the commands have run, all pages are
 * refreshed.
 */
#include "flow/pages/TPreOptimize.h"

#include "design/browser/TDBHierCtrl.h"
#include "flow/base/FlowIds.h"
#include "flow/base/TFlowBar.h"
#include "flow/commands/OptimizeCommands.h"
#include "flow/pages/HierSelection.h"
#include "options/TPreOptOptions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kHierarchy = 11023;
constexpr int kCurrentPath = 11110;
constexpr int kSelectionChanged = 207;

} // namespace

TPreOptimize::TPreOptimize(TPreOptOptions* options, QWidget* parent)
    : TFlowPage(QStringLiteral("Pre-Optimize"), parent), m_options(options) {
    auto* layout = new QVBoxLayout(Body());
    m_picker = AddHierPicker(layout, Body(), QStringLiteral("Select design to pre-optimize:"));
    m_hierarchy = m_picker.tree;
    RegisterControl(kHierarchy, m_hierarchy);
    RegisterControl(kCurrentPath, m_picker.path);
    const auto check = [&](int id, const QString& text, TIntOption* option) {
        AddCheck(layout, id, text, option);
    };
    // With no options each switch is created with a null option, and BuildCommand later refuses to
    // build a line.
    TPreOptOptions* o = options;
    check(11155, QStringLiteral("Share common logic"), o ? &o->m_shareCommon : nullptr);
    check(11156, QStringLiteral("Remove unused (dangling) logic"), o ? &o->m_removeUnused : nullptr);
    check(11157, QStringLiteral("Extract counters, decoders and rams"), o ? &o->m_extract : nullptr);
    check(11158, QStringLiteral("Optimize wide xors and comparators by\ndetermining common sub-expressions"),
          o ? &o->m_wideOpt : nullptr);
    check(11159, QStringLiteral("Perform optimization only at the top \nlevel of hierarchy"),
          o ? &o->m_singleLevel : nullptr);
    check(11160, QStringLiteral("Do boundary optimization"), o ? &o->m_boundary : nullptr);
    connect(m_hierarchy, &TGuiBrowserCtrl::TreeNotice, this, [this](int code, TGuiBrowserNotifyInfo*) {
        // Notices with other codes leave the path and the runnable flag as they are.
        if (code == kSelectionChanged)
            OnSelectionChanged();
    });
}

QString TPreOptimize::GetHelpText() const {
    return QStringLiteral("Select a design in the hierarchy and pre-optimize it with the chosen switches.");
}

bool TPreOptimize::OnInitDialog() {
    TFlowPage::OnInitDialog();
    // The tree is filled here and not in the constructor, so a page that is never opened does not
    // build it.
    m_hierarchy->Rebuild();
    // The switches show the options: reading the unset controls would clear them.
    UpdateData(false);
    SetPageModified(true);
    return true;
}

// One selected view is runnable; a library, an instance or several nodes are not.
void TPreOptimize::OnSelectionChanged() {
    HierSelection selection;
    // When no selection can be taken, the previous path and flag both stay, so they still describe
    // the same node.
    if (!TakeHierSelection(m_picker, selection))
        return;
    m_runnable = selection.runnable;
    m_path = selection.path;
    // The switches are read into the options before the page is marked modified, so commands built
    // from now on use what is shown.
    UpdateData(true);
    SetPageModified(true);
}

bool TPreOptimize::GetRunButton(int, QString& caption, int& commandId) {
    return PageRunButton(QStringLiteral("Pre-Optimize"), caption, commandId);
}

bool TPreOptimize::ApplyToEngine(bool force) {
    // Having no options counts as success here, since there is nothing to push; building commands
    // without them fails instead.
    return !m_options || m_options->ApplyToEngine(force);
}

bool TPreOptimize::GetCommands(QStringList& out) {
    // BuildCommands only appends, so the clearing has to happen here.
    out.clear();
    return BuildCommands(out, false);
}

// Lines already in out are kept: a list holding one read command ends with three lines, the read
// followed by the first and the second pre-optimize line. The order matters, as the loop passes
// first as true and then as false.
bool TPreOptimize::BuildCommands(QStringList& out, bool wholeDesign) const {
    QStringList line;
    for (bool first : {true, false}) {
        // The only failure is missing options, which already shows in the first pass, so out is
        // never left with half of the pair.
        if (!BuildCommand(line, wholeDesign, first))
            return false;
        out.append(line);
    }
    return true;
}

bool TPreOptimize::BuildCommand(QStringList& out, bool wholeDesign, bool first) const {
    out.clear();
    if (!m_options)
        return false;
    // The picked path is passed in either case; wholeDesign tells the builder whether to leave it
    // out.
    out.append(BuildPreOptimizeCommand(*m_options, m_path, wholeDesign, first));
    return true;
}

// Pre-optimization changes the design every page may show.
void TPreOptimize::OnAfterCommands() {
    // Without a flow bar there are no other pages to refresh, and the call does nothing.
    if (TFlowBar* bar = GetFlowBar())
        bar->RefreshAllPages();
}
