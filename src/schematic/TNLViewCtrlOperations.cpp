/*
 * Turns the schematic control's page, zoom, selection, view mode, highlight and trace operations
 * into calls on the module manager or on its current module. Page questions are put to the widget
 * anew each time, so no page number is stored here and 0 stands for "no page". The view modes live
 * in the manager, while the query and selection filter switches live in the settings object.
 * ActiveModule gives several operations their common rule: while the control is grey there is no
 * module, and they do nothing or return an empty result.
 */
#include "app/gui_util/ValueText.h"
#include "app/toolframe/TDalManager.h"
#include "options/TSchViewOpts.h"
#include "schematic/TNLViewCtrl.h"
#include "schematic/TNLViewCtrlModule.h"
#include "schematic/TNLViewCtrlOwner.h"
#include "schematic/TNLViewModuleManager.h"

namespace {

const QString kUnsplit = QStringLiteral("unsplit");

} // namespace

TNLViewCtrlModule* TNLViewCtrl::CurrentModule() const {
    return m_manager->GetCurrentModule();
}

// The current module for operations that do nothing while grey.
TNLViewCtrlModule* TNLViewCtrl::ActiveModule() const {
    // Callers must test for null, which means either grey or no current module.
    return IsGreyMode() ? nullptr : CurrentModule();
}

void TNLViewCtrl::RefreshFrameTitle() {
    if (m_owner)
        m_owner->RefreshFrameTitle();
}

// The answer lists page numbers and may end with the word "unsplit". Items 1, 2, 3 and unsplit
// give the numbers 1, 2, 3, set the flag and return 3. The flag is not written when the command
// fails or the answer is empty, so callers start it at false.
int TNLViewCtrl::GetPageList(QList<int>& numbers, bool* unsplit) {
    numbers.clear();
    QString answer;
    if (!m_manager->SendCommand(QStringLiteral("pages"), &answer) || answer.isEmpty())
        return 0;
    QStringList items = SplitList(answer);
    if (items.isEmpty())
        return 0;
    // The word must come off the list before the loop, which accepts nothing but numbers.
    const bool whole = items.last() == kUnsplit;
    if (whole)
        items.removeLast();
    if (unsplit)
        *unsplit = whole;
    for (const QString& item : items) {
        int number = 0;
        // One unreadable item voids the whole list, so callers get either every page or none.
        if (!TextToIntHex(item, number)) {
            numbers.clear();
            return 0;
        }
        numbers << number;
    }
    return static_cast<int>(numbers.size());
}

int TNLViewCtrl::GetPageCount() {
    QList<int> numbers;
    bool unsplit = false;
    const int count = GetPageList(numbers, &unsplit);
    // The unsplit remainder counts as one more page: three numbers with the flag give 4. An answer
    // without numbers stays at 0 even when the flag is set.
    return count + (count > 0 && unsplit ? 1 : 0);
}

// A failed command and an unreadable answer both give 0.
int TNLViewCtrl::GetCurrentPage() {
    QString answer;
    int page = 0;
    if (!m_manager->SendCommand(QStringLiteral("page"), &answer) || !TextToIntHex(answer.trimmed(), page))
        return 0;
    return page;
}

// Takes the last number in the widget's order, not the largest, and hands the unsplit flag on to
// the caller.
int TNLViewCtrl::GetLastPage(bool* unsplit) {
    QList<int> numbers;
    return GetPageList(numbers, unsplit) > 0 ? numbers.last() : 0;
}

QString TNLViewCtrl::GetPageText() {
    bool unsplit = false;
    const int current = GetCurrentPage();
    const int last = GetLastPage(&unsplit);
    // Without both numbers there is no text at all. Otherwise page 2 with last page 5 reads "Page
    // 2 of 5", or "Page 2 of 5++" when an unsplit remainder follows.
    if (current == 0 || last == 0)
        return QString();
    return QStringLiteral("Page %1 of %2%3")
        .arg(current)
        .arg(last)
        .arg(unsplit ? QStringLiteral("++") : QString());
}

int TNLViewCtrl::GetNextPage() {
    QList<int> numbers;
    bool unsplit = false;
    if (GetPageList(numbers, &unsplit) == 0)
        return 0;
    const int current = GetCurrentPage();
    // A current page the list does not hold has no next page; this also covers the 0 of a failed
    // query when pages count from 1.
    if (!numbers.contains(current))
        return 0;
    // With pages 1 to 3 and page 3 shown, the result is 0, or 4 when an unsplit remainder can
    // still supply a page. Adding 1 relies on page numbers that run without gaps.
    return current == numbers.last() && !unsplit ? 0 : current + 1;
}

// A page the widget cannot tell is no page: there is no previous one.
int TNLViewCtrl::GetPreviousPage() {
    const int current = GetCurrentPage();
    return current > 1 ? current - 1 : 0;
}

void TNLViewCtrl::ShowPage(int n) {
    // The 0 that GetNextPage and GetPreviousPage return for "no page" is dropped here, so their
    // results can be passed on directly.
    if (n < 1 || IsGreyMode())
        return;
    m_manager->SendCommand(QStringLiteral("show %1").arg(n));
    // The fit follows the show so that it applies to the new page.
    m_manager->SendCommand(QStringLiteral("fullfit"));
    RefreshFrameTitle();
}

void TNLViewCtrl::ZoomIn() {
    m_manager->SendCommand(QStringLiteral("zoom +1"));
}

void TNLViewCtrl::ZoomOut() {
    m_manager->SendCommand(QStringLiteral("zoom -1"));
}

void TNLViewCtrl::ZoomFit() {
    m_manager->SendCommand(QStringLiteral("fullfit"));
}

void TNLViewCtrl::ViewAllFrame() {
    m_manager->SendCommand(QStringLiteral("fullscreen"));
}

void TNLViewCtrl::Redraw() {
    if (!IsGreyMode())
        m_manager->SendCommand(QStringLiteral("redraw"));
}

void TNLViewCtrl::ToggleMultiPage() {
    if (IsGreyMode())
        return;
    // The mode must change before Rebuild, because the widget module's name is built from the view
    // modes.
    m_manager->SetMultiPage(!m_manager->IsMultiPage());
    if (TNLViewCtrlModule* module = CurrentModule())
        module->Rebuild();
    RefreshFrameTitle();
}

void TNLViewCtrl::ToggleShowHierarchy() {
    if (IsGreyMode())
        return;
    m_manager->SetShowHierarchy(!m_manager->IsShowHierarchy());
    // The flag changes in any case; the module decides whether its drawing depends on it and has
    // to be built again.
    if (TNLViewCtrlModule* module = CurrentModule())
        module->RebuildIfHierarchical();
    RefreshFrameTitle();
}

bool TNLViewCtrl::CanShowHierarchy() {
    TNLViewCtrlModule* module = ActiveModule();
    return module && module->HasOpenableInstances();
}

bool TNLViewCtrl::IsMultiPage() const {
    return m_manager->IsMultiPage();
}

bool TNLViewCtrl::IsShowHierarchy() const {
    return m_manager->IsShowHierarchy();
}

// Without a settings object every key reads as 0, so all switches count as off. The key must be a
// TSchViewOpts::Key value, since it is cast as it comes.
int TNLViewCtrl::Setting(int key) const {
    const TSchViewOpts* settings = m_manager->GetSettingsSource();
    return settings ? settings->GetInt(static_cast<TSchViewOpts::Key>(key)) : 0;
}

// Without a settings object the value is dropped silently.
void TNLViewCtrl::SetSetting(int key, int value) {
    if (TSchViewOpts* settings = m_manager->GetSettingsSource())
        settings->SetInt(static_cast<TSchViewOpts::Key>(key), value);
}

void TNLViewCtrl::ToggleQueryMode() {
    SetSetting(TSchViewOpts::kQueryMode, !Setting(TSchViewOpts::kQueryMode));
    // The mode is read after the switch: turning it on passes false, turning it off passes true.
    UpdateTooltip(!IsQueryMode());
}

void TNLViewCtrl::ToggleQueryAttributes() {
    SetSetting(TSchViewOpts::kShowattribute, !Setting(TSchViewOpts::kShowattribute));
    UpdateTooltip(true);
}

// Changes the stored switch only; the present selection is not filtered again here.
void TNLViewCtrl::ToggleSelectFilter(int key) {
    SetSetting(key, !Setting(key));
}

bool TNLViewCtrl::IsQueryMode() const {
    return Setting(TSchViewOpts::kQueryMode) != 0;
}

bool TNLViewCtrl::IsQueryAttributes() const {
    return Setting(TSchViewOpts::kShowattribute) != 0;
}

bool TNLViewCtrl::IsSelectPorts() const {
    return Setting(TSchViewOpts::kSelectPorts) != 0;
}

bool TNLViewCtrl::IsSelectNets() const {
    return Setting(TSchViewOpts::kSelectNets) != 0;
}

bool TNLViewCtrl::IsSelectPins() const {
    return Setting(TSchViewOpts::kSelectPins) != 0;
}

bool TNLViewCtrl::IsSelectInstances() const {
    return Setting(TSchViewOpts::kSelectInstances) != 0;
}

// While grey, out is left as the caller passed it.
void TNLViewCtrl::GetSelectedObjects(TDalContentArray<>& out) {
    if (TNLViewCtrlModule* module = ActiveModule())
        module->GetSelectedObjects(out);
}

// Reads the whole selection from the module on each call, and gives 0 while grey.
int TNLViewCtrl::GetSelectionCount() {
    TDalContentArray<> selected;
    GetSelectedObjects(selected);
    return selected.GetSize();
}

TDalContentBase* TNLViewCtrl::GetSelectedObject() {
    TNLViewCtrlModule* module = ActiveModule();
    return module ? module->GetSelectedObject() : nullptr;
}

void TNLViewCtrl::GetFilteredSelection(TDalContentArray<>& out) {
    if (TNLViewCtrlModule* module = CurrentModule())
        module->GetFilteredSelection(out);
}

void TNLViewCtrl::SelectObjects(const TDalContentArray<>& objects, bool centre) {
    if (TNLViewCtrlModule* module = ActiveModule())
        module->CenterObjects(objects, centre);
}

void TNLViewCtrl::SelectObject(TDalContentBase* content, bool centre) {
    if (TNLViewCtrlModule* module = ActiveModule())
        module->SelectObject(content, centre);
}

void TNLViewCtrl::UnselectAll() {
    // Clearing is a selection of no objects, so it follows the same path and also does nothing
    // while grey.
    SelectObjects(TDalContentArray<>(), true);
}

void TNLViewCtrl::SelectArea(const QPoint& corner1, const QPoint& corner2) {
    if (TNLViewCtrlModule* module = ActiveModule())
        module->SelectArea(corner1, corner2);
}

TDalContentBase* TNLViewCtrl::PickAt(const QPoint& point) {
    TNLViewCtrlModule* module = ActiveModule();
    return module ? module->PickAt(point) : nullptr;
}

bool TNLViewCtrl::CanOpenUp() {
    TNLViewCtrlModule* module = ActiveModule();
    return module && module->CanOpenUp();
}

// False while grey or without a selected object, as GetSelectedObject then gives null.
bool TNLViewCtrl::CanOpenDown() {
    const TDalContentBase* selected = GetSelectedObject();
    return selected && selected->IsOpenable();
}

void TNLViewCtrl::HighlightObjects(const TDalContentArray<>& objects) {
    m_manager->HighlightInPlace(objects, QStringList());
}

void TNLViewCtrl::UnhighlightAll() {
    // Highlighting an empty array replaces the recorded highlight with none.
    m_manager->Highlight(TDalContentArray<>());
}

int TNLViewCtrl::GetHighlightCount() const {
    // Counts the objects the manager has recorded, without asking the widget.
    return m_manager->GetHighlightedObjects().GetSize();
}

void TNLViewCtrl::Trace(bool forward, int steps) {
    m_manager->Trace(forward, steps);
}

void TNLViewCtrl::ViewTrace() {
    m_manager->ViewTrace();
}

void TNLViewCtrl::OpenUp() {
    m_manager->OpenUp();
}

void TNLViewCtrl::OpenDown() {
    m_manager->OpenDown();
}

void TNLViewCtrl::CloneSchematic() {
    // Taking no root while grey makes the check below end the call, so no second viewer is
    // created.
    TDalContentBase* root = IsGreyMode() ? nullptr : GetCurrentRoot();
    TDalManager* registry = GetDalManager();
    if (root && registry)
        registry->CreateTool(root, QStringLiteral("Schematic Viewer"), true, true, 0, 0);
}

bool TNLViewCtrl::IsTraceModule() const {
    const TNLViewCtrlModule* module = CurrentModule();
    return module && module->HasMode();
}

// Not the opposite of IsTraceModule: with no module, or with a plain one that has no content, both
// are false.
bool TNLViewCtrl::IsPlainModuleShown() const {
    const TNLViewCtrlModule* module = CurrentModule();
    return module && module->GetContent() && !module->HasMode();
}
