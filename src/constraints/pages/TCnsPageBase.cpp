/*
 * Gives the constraint pages their common life cycle and their pad-type list. The constructor
 * enters a page in a shared list and attaches it to the constraint tool, and the destructor undoes
 * both. Applying runs the page's StorePage, then the API, then a notice to the tool; RefreshPage
 * puts work off for a page that is hidden in the flow bar, and OnSetActive takes it up again. The
 * pad-type helpers turn library cells into names and look a name up again whenever the cell is
 * needed.
 */
#include "constraints/pages/TCnsPageBase.h"

#include "app/docview/TCmdTarget.h"
#include "app/gui_util/TextMeasure.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "constraints/api/TConsApi.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentView.h"
#include "engine/api/hier.h"
#include "options/TDeviceSettingsCtrl.h"
#include "options/TOptions.h"

#include <QComboBox>
#include <memory>

namespace {

// Both the text shown in the list and the mark for no choice: FindPadCell and TPadChoice compare
// against it.
const QString kNone = QStringLiteral("None");

// The library of that name in the engine's library set, or NULL.
void* FindLibrary(const QString& name) {
    void* libset = hier_get_global_libset();
    return libset != nullptr && !name.isEmpty()
               ? hier_libset_find_library_by_name(libset, name.toUtf8().constData())
               : nullptr;
}

// The item's place in a list sorted without regard to case.
int SortedPosition(const QComboBox& combo, const QString& text) {
    int position = 0;
    // Expects the list to be sorted already. With "IBUF" and "OBUF" in it, "None" passes "IBUF",
    // stops at "OBUF" and gets position 1; a text equal but for case goes after its equal.
    while (position < combo.count() && combo.itemText(position).compare(text, Qt::CaseInsensitive) <= 0)
        ++position;
    return position;
}

void AddSorted(QComboBox& combo, const QString& text) {
    combo.insertItem(SortedPosition(combo, text), text, text);
}

QList<TCnsPageBase*>& LivePages() {
    // Made on first use, so a page built during static initialization still finds a constructed
    // list.
    static QList<TCnsPageBase*> pages;
    return pages;
}

struct ArrayDeleter {
    void operator()(array_t* array) const { array_free(array); }
};

} // namespace

TCnsPageBase::TCnsPageBase(int templateId, const QString& title, QWidget* parent)
    : TGuiPropPageBase(templateId, title, parent) {
    LivePages().append(this);
    SendToolMessage(DalMsgAttachWindow, true);
}

// Forced, so that a page that goes while the engine holds the registry
// locked still leaves the tool's list.
TCnsPageBase::~TCnsPageBase() {
    // Leaves the list before the notice goes out, so code that walks the live pages while handling
    // it does not meet a page under destruction.
    LivePages().removeAll(this);
    SendToolMessage(DalMsgDetachWindow, true);
}

QList<TCnsPageBase*> TCnsPageBase::GetLivePages() {
    return LivePages();
}

TConsApi* TCnsPageBase::GetConsApi() const {
    return TConsApi::Find();
}

// Attach and detach are both forced: a page attached while the registry is
// locked would otherwise never hear of a design change.
int TCnsPageBase::SendToolMessage(int kind, bool forced) {
    TDalContentBase* root = GetRootContent();
    if (root == nullptr)
        return 1;
    TDalMessage message(root->GetPath(), kind);
    // The receiver gets the bare address of the page, which is why a detach has to follow before
    // the object is gone.
    message.SetPayload(0, reinterpret_cast<std::intptr_t>(this));
    message.SetForced(forced);
    return message.SendTo(root->GetToolPath(TConsApi::kToolName));
}

TDalContentBase* TCnsPageBase::GetDesign() const {
    TConsApi* api = GetConsApi();
    return api != nullptr ? api->GetDesign() : nullptr;
}

bool TCnsPageBase::ApplyPage() {
    // A failed store stops here, before the engine is changed or the other pages are told.
    if (!StorePage())
        return false;
    if (TConsApi* api = GetConsApi()) {
        api->Apply(false);
        api->SetSaveNeeded(true);
    }
    SendToolMessage(DalMsgConstraintsApplied, false);
    return true;
}

// The saved file holds what the pages show: edits on this tab's pages that
// were not applied yet are applied first, as their Apply buttons would.
void TCnsPageBase::CommitConstraints(bool save) {
    TConsApi* api = GetConsApi();
    if (!save || api == nullptr)
        return;
    // A copy of the list, so the loop stays valid if applying a page creates or destroys another
    // one.
    const QList<TCnsPageBase*> pages = LivePages();
    for (TCnsPageBase* page : pages)
        if (page->parentWidget() == parentWidget() && page->IsPageModified())
            page->OnApplyButton();
    api->Apply(true);
}

bool TCnsPageBase::RefreshPage() {
    // A page outside a flow bar refreshes even while hidden; one inside it has to be shown. A
    // hidden flow-bar page therefore sets the flag and returns false, and OnSetActive tries again
    // later.
    if (IsWindowCreated() && (!isHidden() || !IsInFlowBar())) {
        m_bRefreshPending = false;
        return true;
    }
    m_bRefreshPending = true;
    return false;
}

bool TCnsPageBase::OnSetActive() {
    if (m_bRefreshPending)
        RefreshPage();
    return TGuiPropPageBase::OnSetActive();
}

bool TCnsPageBase::OnCommand(int id) {
    // A command the target handles goes no further; the page's own handling sees only what the
    // target declines.
    if (TCmdTarget* target = GetCommandTarget(); target != nullptr && target->OnCmdMsg(id, nullptr))
        return true;
    return TGuiPropPageBase::OnCommand(id);
}

bool TCnsPageBase::RebuildTables() {
    TDalContentBase* present = GetPresentDesignContent();
    TConsApi* api = GetConsApi();
    return present != nullptr && api != nullptr && api->RebuildTables(present);
}

bool TCnsPageBase::OnToolNotify(int kind) {
    // ApplyPage sends this kind itself, so ignoring it keeps an apply from making the pages
    // refresh.
    if (kind == DalMsgConstraintsApplied)
        return false;
    return RefreshPage();
}

bool TCnsPageBase::FinishPadTypeCombo(QComboBox* combo) {
    if (combo->count() == 0)
        combo->setEnabled(false);
    else
        AddSorted(*combo, kNone);
    // "None" was sorted in among the cells, so callers must find it by text and not expect it at
    // index 0.
    return true;
}

QString TCnsPageBase::GetTargetLibraryName() {
    THVRMainWin* frame = GetMainWin();
    const TOptions* options = frame != nullptr ? frame->GetOptions() : nullptr;
    return options != nullptr
               ? TDeviceSettingsCtrl::GetLibraryName(options->GetManufacturer(), options->GetFamily())
               : QString();
}

bool TCnsPageBase::GetLibraryBuffers(int kind, void* library, array_t* cells) {
    switch (kind) {
    case kInputPads:
        library_get_input_buffers(library, cells, 0);
        return true;
    case kOutputPads:
        library_get_output_buffers(library, cells);
        return true;
    case kClockPads:
        library_get_clk_buffers(library, cells);
        return true;
    case kBidirPads:
        library_get_bidir_buffers(library, cells);
        return true;
    default:
        // An unknown kind leaves the array as it was, which FillPadTypeCombo then treats as a
        // library without matching cells.
        return false;
    }
}

// The list keeps the cells' names, never engine pointers: the library may be
// reloaded before the page applies.
bool TCnsPageBase::FillPadTypeCombo(int kind) {
    auto* combo = qobject_cast<QComboBox*>(GetControl(kPadTypeCombo));
    if (combo == nullptr)
        return true;
    // FinishPadTypeCombo may have disabled the list on an earlier, empty fill.
    combo->setEnabled(true);
    const QString libraryName = GetTargetLibraryName();
    // Returns before the clear, so without a target library the earlier items stay.
    if (libraryName.isEmpty())
        return true;
    combo->clear();
    void* library = FindLibrary(libraryName);
    if (library == nullptr)
        return true;
    const std::unique_ptr<array_t, ArrayDeleter> cells(array_do_alloc(ARRAY_PTR_ELEMENT_SIZE, 100));
    GetLibraryBuffers(kind, library, cells.get());
    // Starting from the width of "None" makes room for that entry too, although it is added only
    // after the loop.
    int widest = GetTextWidthInFont(kNone, &combo->font());
    for (int i = 0; i < array_n(cells.get()); ++i) {
        void* cell = array_fetch_ptr(cells.get(), i);
        if (cell == nullptr)
            continue;
        const QString name = QString::fromUtf8(hier_cell_get_name(cell));
        // findText matches exactly and by case here, so a repeated name is listed once while names
        // differing only in case are both kept.
        if (combo->findText(name) >= 0)
            continue;
        AddSorted(*combo, name);
        widest = std::max(widest, GetTextWidthInFont(name, &combo->font()));
    }
    combo->setFixedWidth(widest + 25);
    FinishPadTypeCombo(combo);
    return true;
}

void* TCnsPageBase::FindPadCell(const QString& cellName) {
    if (cellName.isEmpty() || cellName == kNone)
        return nullptr;
    void* library = FindLibrary(GetTargetLibraryName());
    return library != nullptr ? hier_library_find_cell_by_name(library, cellName.toUtf8().constData())
                              : nullptr;
}

bool TCnsPageBase::IsBufferSignalCell(const QString& cellName) {
    void* cell = FindPadCell(cellName);
    // Only the low byte of the result counts: 0x01 means yes, 0x100 means no.
    return cell != nullptr && (is_cell_buf_sig(cell) & 0xFF) != 0;
}

const QString& TCnsPageBase::NoPadType() {
    return kNone;
}

QString TCnsPageBase::PadTypeText(const QString& pad, const QString& bufferSig) {
    // A pad "P1" with a buffer signal "B1" shows "P1"; with an empty pad it shows "B1"; with both
    // empty it shows "None".
    return !pad.isEmpty() ? pad : !bufferSig.isEmpty() ? bufferSig : kNone;
}

TCnsPageBase::TPadChoice::TPadChoice(const QString& padType)
    : m_padType(padType), m_bGiven(!padType.isEmpty() && padType != kNone),
      m_bBufferSignal(IsBufferSignalCell(padType)) {}

void TCnsPageBase::TPadChoice::ApplyTo(QString& pad, QString& bufferSig) const {
    if (!m_bGiven) {
        pad.clear();
        bufferSig.clear();
    } else {
        (m_bBufferSignal ? bufferSig : pad) = m_padType;
    }
}
