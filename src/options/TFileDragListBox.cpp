/*
 * Shows the input files as a list, sends menu commands for the selected entries to the file lists,
 * and displays an information tip beside an entry. List positions serve directly as input file
 * indexes, so both must keep the same order. Tips start from pointer moves or the changed signal
 * and pass through ShowTip, while HideTip ends them on leaving, clicking or a change of the list.
 */
#include "options/TFileDragListBox.h"

#include "app/gui_util/TextMeasure.h"
#include "options/TChangeWorkLib.h"
#include "options/TFileLists.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

namespace {

bool AskWorkLibrary(QWidget* parent, QString& library) {
    TChangeWorkLib dialog(parent);
    dialog.SetLibraryName(library);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    library = dialog.GetLibraryName();
    return true;
}

// Moves a tip that would leave the screen back onto it.
QRect KeptOnScreen(QRect rect, const QRect& screen) {
    // On a screen from 0 to 1920, a tip 100 wide at 1900 moves to 1820. Only the horizontal
    // position is corrected.
    if (rect.left() + rect.width() > screen.left() + screen.width())
        rect.moveLeft(screen.left() + screen.width() - rect.width());
    // Comes second so that the left edge wins for a tip wider than the screen, keeping the start
    // of its lines visible.
    if (rect.left() < screen.left())
        rect.moveLeft(screen.left());
    return rect;
}

} // namespace

TFileDragListBox::TFileDragListBox(QWidget* parent) : TDragListBox(parent), m_libraryPrompt(AskWorkLibrary) {
    m_tip.Create(this);
    m_tip.SetDelay(kTipDelay);
    // Tracking the pointer stands in for capturing the mouse while a tip shows.
    viewport()->setMouseTracking(true);
    // Also brings up the tip when the change did not come from the pointer, using the caret's
    // entry.
    connect(this, &TDragListBox::changed, this, [this] { ShowTip(Model().GetCaret()); });
}

TFileDragListBox::~TFileDragListBox() {
    m_tip.Hide();
}

// Works in one direction only, from the file lists to the box; a call to save does nothing, as the
// commands write to the file lists directly.
void TFileDragListBox::UpdateData(bool saveAndValidate) {
    if (saveAndValidate || !m_fileLists)
        return;
    ResetContent();
    for (const TInputFile& file : m_fileLists->GetInputFiles())
        AddString(file.GetFileName());
}

// Ids outside the handled ranges, and all ids while there are no file lists, go to the base class.
bool TFileDragListBox::OnCommand(int id) {
    if (!m_fileLists)
        return TDragListBox::OnCommand(id);
    const auto forSelected = [this](const std::function<void(int)>& act) {
        for (int index : GetSelectedIndexes())
            act(index);
    };
    if (id >= kFirstTechnology && id <= kLastTechnology)
        forSelected([this, id](int index) { m_fileLists->SetInputTechnology(index, id); });
    else if (id >= kFirstFileType && id <= kLastFileType)
        forSelected([this, id](int index) { m_fileLists->SetInputFormatByCommand(index, id); });
    else if (id == kOpenFile)
        forSelected([this](int index) { m_fileLists->OpenInputFile(index); });
    else if (id == kSetWorkLibrary)
        SetWorkLibrary();
    else
        return TDragListBox::OnCommand(id);
    return true;
}

void TFileDragListBox::SetWorkLibrary() {
    const QList<int> selected = GetSelectedIndexes();
    // The prompt starts with the present library only for a single selection, as several files may
    // differ; it then starts empty.
    QString library = selected.size() == 1 ? m_fileLists->GetInputLibrary(selected.first()) : QString();
    if (!m_libraryPrompt(this, library))
        return;
    for (int index : selected)
        m_fileLists->SetInputLibrary(index, library);
}

// Widened to the full text plus 4 pixels, so that the tip, which starts at the right edge, does
// not cover a long name. The result is in viewport coordinates.
QRect TFileDragListBox::GetTipItemRect(int index) const {
    if (index < 0 || index >= count())
        return {};
    QRect rect = visualItemRect(item(index));
    const QFont listFont = font();
    rect.setWidth(std::max(rect.width(), GetTextWidthInFont(GetText(index), &listFont, this) + 4));
    return rect;
}

// Any index without information hides the current tip, so callers can pass the caret or a row
// unchecked.
void TFileDragListBox::ShowTip(int index) {
    QStringList lines;
    if (!m_fileLists || index < 0 || index >= GetCount() || !m_fileLists->GetInputFileInfo({index}, lines)) {
        HideTip();
        return;
    }
    const QRect entry = GetTipItemRect(index);
    const QFont listFont = font();
    QRect rect;
    CalcTipRect(lines, QPoint(entry.left() + entry.width(), entry.top()), rect, &listFont, this);
    // The tip is placed in viewport coordinates up to here, but the screen's geometry is global,
    // so the mapping has to come before the correction.
    rect.moveTopLeft(viewport()->mapToGlobal(rect.topLeft()));
    if (const QScreen* display = screen())
        rect = KeptOnScreen(rect, display->geometry());
    m_tipIndex = index;
    m_tipLines = lines;
    m_tipRect = rect;
    m_tip.ShowLines(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(), lines,
                    false);
}

void TFileDragListBox::HideTip() {
    m_tipIndex = -1;
    m_tipLines.clear();
    m_tipRect = QRect();
    m_tip.Hide();
}

// A shown tip belongs to an index, which may stand for another file after the change.
void TFileDragListBox::OnListChanging() {
    HideTip();
}

void TFileDragListBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // A move with a button down is left to the base class, and a repeated event at the same point
    // does not rebuild the tip.
    if (event->buttons() == Qt::NoButton && point != m_lastMouse) {
        m_lastMouse = point;
        if (isActiveWindow()) {
            const int index = indexAt(point).row();
            if (index >= 0 && GetTipItemRect(index).contains(point))
                ShowTip(index);
            else
                HideTip();
        }
    }
    TDragListBox::mouseMoveEvent(event);
}

void TFileDragListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        HideTip();
    TDragListBox::mousePressEvent(event);
}

void TFileDragListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        HideTip();
    TDragListBox::mouseReleaseEvent(event);
}

// A left double click on an entry runs the open command, which covers all selected files and not
// just the one under the pointer. The base class then does not see the event.
void TFileDragListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    HideTip();
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).row() >= 0)
        OnCommand(kOpenFile);
    else
        TDragListBox::mouseDoubleClickEvent(event);
}

void TFileDragListBox::leaveEvent(QEvent* event) {
    HideTip();
    TDragListBox::leaveEvent(event);
}

void TFileDragListBox::focusOutEvent(QFocusEvent* event) {
    // Focus that moves to the tip itself must not close it.
    if (QApplication::focusWidget() != &m_tip)
        HideTip();
    TDragListBox::focusOutEvent(event);
}

void TFileDragListBox::hideEvent(QHideEvent* event) {
    HideTip();
    TDragListBox::hideEvent(event);
}
