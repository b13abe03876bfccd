/*
 * Keeps three things in step: the drag list on screen, the TFileLists group behind it, and the
 * commands of the context menu. Moves and removals made in the list arrive as signals and are
 * repeated on the group by index, so both must hold the same files in the same order. Menu actions
 * carry their command id into OnCmdMsg, which handles moves and reloading itself and passes the
 * other list commands to the drag list. The group is not owned and may be null, so each use of it
 * is guarded. A newly set group is shown only after DoDataExchange(false).
 */
#include "options/TFileListBox.h"

#include "app/gui_util/TextMeasure.h"
#include "options/TFileDragListBox.h"
#include "options/TFileLists.h"
#include "options/TTechnologyMenuBuilder.h"

#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

constexpr int kListId = 23422;
// Accepted by OnCmdMsg as one of this window's own commands, but nothing is done for it.
constexpr int kListChanged = 1;
// This value and kSeparator mark rows of the menu table that are not commands, so no real command
// may use -1 or 0.
constexpr int kFileTypePopup = -1;
constexpr int kSeparator = 0;

struct TMenuItem {
    int id;
    const char* text;
};

// The "File Properties" menu.
constexpr TMenuItem kFileProperties[] = {
    {TFileListBox::kMakeTopOfDesign, "Make Top of &Design"},
    {TFileListBox::kMoveToTop, "Move to Top"},
    {TFileListBox::kMoveToBottom, "Move to Bottom"},
    {kSeparator, nullptr},
    {TFileDragListBox::kOpenFile, "&Open file"},
    {kSeparator, nullptr},
    {TFileDragListBox::kSetWorkLibrary, "Set Work &Library"},
    {TFileListBox::kSetTechnology, "Set T&echnology "},
    {kFileTypePopup, "Set File &Type"},
    {TDragListBox::kRemoveSelected, "&Remove                          DEL"},
    {kSeparator, nullptr},
    {TDragListBox::kRemoveAll, "Remove &All             Ctrl + DEL"},
    {kSeparator, nullptr}};

// The rows stand in menu order, not id order: DLY (9034) comes before EDIF (9031). The ids select
// the format later, so rows may be moved but ids may not be renumbered.
constexpr TMenuItem kFileTypes[] = {{9028, "&VHDL"}, {9029, "V&erilog"}, {9030, "&SDF"}, {9034, "&DLY"},
                                    {9031, "&EDIF"}, {9032, "&XNF"},     {9033, "X&DB"}, {9035, "&CTR"}};

QString MenuText(const char* text) {
    return QString::fromLatin1(text);
}

// A file name shown in a menu label: in quotes, its "&" not a mnemonic.
QString QuotedName(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('&'), QLatin1String("&&")) + QLatin1Char('"');
}

// Looks at the menu's direct entries only, not inside submenus, and returns null when the id is
// absent.
QAction* FindAction(QMenu* menu, int id) {
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().toInt() == id)
            return action;
    return nullptr;
}

bool IsListCommand(int id) {
    return (id >= TFileDragListBox::kFirstTechnology && id <= TFileDragListBox::kLastTechnology) ||
           (id >= TFileDragListBox::kFirstFileType && id <= TFileDragListBox::kLastFileType) ||
           id == TFileDragListBox::kOpenFile || id == TFileDragListBox::kSetWorkLibrary ||
           id == TDragListBox::kRemoveSelected || id == TDragListBox::kRemoveAll ||
           id == TDragListBox::kToggleSelection || id == TDragListBox::kSelectAll ||
           id == TDragListBox::kReverseOrder;
}

} // namespace

TFileListBox::TFileListBox(QWidget* parent) : QWidget(parent), m_list(new TFileDragListBox(this)) {
    m_list->setObjectName(QString::number(kListId));
    m_list->setFont(GetGuiFont());
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    connect(m_list, &TDragListBox::itemMoved, this, &TFileListBox::OnItemMoved);
    connect(m_list, &TDragListBox::itemRemoved, this, &TFileListBox::OnItemRemoved);
}

void TFileListBox::SetFileLists(TFileLists* fileLists) {
    m_fileLists = fileLists;
    m_list->SetFileLists(fileLists);
}

QString TFileListBox::GetInputFileListText() const {
    return m_fileLists ? m_fileLists->GetDesignFileListText() : QString();
}

TInputFile TFileListBox::GetInputFile(int index) const {
    return m_fileLists ? m_fileLists->GetInputFile(index) : TInputFile();
}

int TFileListBox::GetCount() const {
    return m_list->GetCount();
}

void TFileListBox::SelectOnly(int index) {
    m_list->ClearSelection();
    m_list->SelectItem(index);
}

bool TFileListBox::IsItemSelected(int index) const {
    return m_list->IsItemSelected(index);
}

// The row is looked up at the middle of the last entry's width with y clamped to the list, so a
// point beside or below the entries still finds one. If the last entry ends at y = 59, a point at
// y = 200 becomes 59: the last entry is selected, yet -1 is returned because the point itself hit
// nothing.
int TFileListBox::SelectItemAtPoint(int x, int y) {
    const int count = m_list->GetCount();
    if (count == 0)
        return -1;
    const QPoint point = m_list->viewport()->mapFromGlobal(QPoint(x, y));
    const bool outside = m_list->indexAt(point).row() < 0;
    const QRect last = m_list->visualItemRect(m_list->item(count - 1));
    const int y0 = std::clamp(point.y(), 0, last.bottom());
    int nearest = m_list->indexAt(QPoint(last.center().x(), y0)).row();
    if (nearest < 0)
        nearest = count - 1;
    // An entry that is already selected leaves a multiple selection alone, so a menu opened on it
    // can act on all the selected files.
    if (!m_list->IsItemSelected(nearest))
        SelectOnly(nearest);
    return outside ? -1 : nearest;
}

bool TFileListBox::ShowFilePropertiesMenu(QMenu* menu, int x, int y) {
    m_list->AddContextMenuItems(menu, x, y);
    const int index = SelectItemAtPoint(x, y);
    if (!m_fileLists || index < 0)
        return true;
    if (!menu->isEmpty())
        menu->addSeparator();
    // The id is stored twice: in the action's data, where FindAction looks for it, and in the
    // lambda, which passes a null update so that OnCmdMsg runs the command instead of reporting
    // its state.
    const auto add = [this](QMenu* target, int id, const QString& text) {
        QAction* action = target->addAction(text);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { OnCmdMsg(id, nullptr); });
        return action;
    };
    const TInputFile file = m_fileLists->GetInputFile(index);
    QString technology;
    file.GetSourceTechnology(technology, true);
    for (const TMenuItem& item : kFileProperties) {
        if (item.id == kSeparator) {
            menu->addSeparator();
        } else if (item.id == kFileTypePopup) {
            QMenu* types = menu->addMenu(MenuText(item.text));
            for (const TMenuItem& type : kFileTypes)
                add(types, type.id, MenuText(type.text));
        } else if (item.id == kSetTechnology) {
            AddTechnologyMenu(menu, technology);
        } else {
            add(menu, item.id, MenuText(item.text));
        }
    }
    const QString quoted = QuotedName(file.GetFileName());
    // The lookups from here on rely on the loop above having added these ids; their results are
    // used unchecked, so the rows must stay in kFileProperties.
    QAction* makeTop = FindAction(menu, kMakeTopOfDesign);
    if (m_fileLists->IsMixedLanguage())
        menu->removeAction(makeTop);
    else
        makeTop->setText(QStringLiteral("Make ") + quoted + QStringLiteral(" Top of &Design"));
    FindAction(menu, TFileDragListBox::kOpenFile)->setText(QStringLiteral("Open file: ") + quoted);
    FindAction(menu, TFileDragListBox::kSetWorkLibrary)->setEnabled(true);
    return true;
}

// The catalogue fills the popup; without one it stays empty and grey.
void TFileListBox::AddTechnologyMenu(QMenu* menu, const QString& fileTechnology) {
    const QString label = fileTechnology.isEmpty() ? MenuText("Set T&echnology ")
                                                   : QStringLiteral("Set T&echnology from: ") +
                                                         QString(fileTechnology).replace('&', "&&");
    QMenu* popup = menu->addMenu(label);
    popup->menuAction()->setData(kSetTechnology);
    TTechnologyMenuBuilder* builder = TTechnologyMenuBuilder::Current();
    if (!builder || !builder->BuildTechnologyMenu(popup) || popup->isEmpty()) {
        popup->menuAction()->setEnabled(false);
        return;
    }
    // QMenu::triggered also reports actions of nested submenus, so one connection serves the whole
    // catalogue. The range test drops actions that carry no technology id.
    connect(popup, &QMenu::triggered, this, [this](QAction* action) {
        const int id = action->data().toInt();
        if (id >= TFileDragListBox::kFirstTechnology && id <= TFileDragListBox::kLastTechnology)
            OnCmdMsg(id, nullptr);
    });
}

void TFileListBox::DoDataExchange(bool saveAndValidate) {
    m_list->UpdateData(saveAndValidate);
}

// With an update object the call only asks for the command's state and enables it; without one the
// command runs. Ids known neither here nor to the list go to the base class.
bool TFileListBox::OnCmdMsg(int id, TCmdUI* update) {
    const bool own = id == kMakeTopOfDesign || id == kMoveToTop || id == kMoveToBottom ||
                     id == kUpdateProperties || id == kListChanged;
    if (!own && !IsListCommand(id))
        return TCmdTarget::OnCmdMsg(id, update);
    if (update) {
        update->Enable(true);
        return true;
    }
    switch (id) {
    case kMakeTopOfDesign:
        // The top of a VHDL design belongs at the end of the list, that of other formats at the
        // start. TFileLists::DerivedBase picks the file that names the output by the same order.
        MoveSelectedTo(m_fileLists && m_fileLists->GetDesignFileFormat() == kFormatVhdl ? GetCount() : 0);
        break;
    case kMoveToTop:
        MoveSelectedTo(0);
        break;
    case kMoveToBottom:
        MoveSelectedTo(GetCount());
        break;
    case kUpdateProperties:
        DoDataExchange(false);
        break;
    case kListChanged:
        break;
    default:
        m_list->OnCommand(id);
    }
    return true;
}

void TFileListBox::MoveSelectedTo(int target) {
    if (m_list->Model().GetSelectedCount() != 1)
        return;
    m_list->MoveItem(m_list->GetSelectedIndexes().first(), target);
    m_list->ClearSelection();
}

// The requested position counts entries as they stood before the move, which is how MoveInputFile
// reads it; do not adjust it here.
void TFileListBox::OnItemMoved(int from, int requested) {
    if (m_fileLists)
        m_fileLists->MoveInputFile(from, requested);
    // The point is converted from the list to this window and then to the parent, because the
    // signal promises parent coordinates.
    emit leftButtonUp(mapToParent(m_list->mapTo(this, QPoint(10, 10))), Qt::NoModifier);
}

// Each removal is repeated on the group at once, so the next index fits the shortened list. The
// parent is told only after the last one of a batch.
void TFileListBox::OnItemRemoved(int index, bool moreToCome) {
    if (m_fileLists)
        m_fileLists->RemoveInputFile(index);
    if (!moreToCome)
        emit parentCommand(TDragListBox::kRemoveSelected);
}

void TFileListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit leftButtonUp(mapToParent(event->position().toPoint()), event->modifiers());
    QWidget::mouseReleaseEvent(event);
}
