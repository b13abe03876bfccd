// Shows the input-file list inside a flow-bar-like tab window, a tab column
// with icons and a narrow tab row whose labels are cut, then writes the
// window to review/widgets_host.png in the build folder. With --show it stays
// open for trying by hand (drag files, right-click for File Properties);
// --menu opens the File Properties menu of the third file as well.

#include "options/TFileDragListBox.h"
#include "options/TFileListBox.h"
#include "options/TFileLists.h"
#include "widgets/T3DTabWnd.h"
#include "widgets/TTabCtrl3d.h"
#include "widgets/TabLayout.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The input page as the flow bar will hold it: the file list and its menu.
class InputPage : public QWidget {
public:
    // The box is made as a child of this page, so Qt deletes it together with the page. It gets
    // the address of the caller's lists, and main declares them before the window, so they are
    // destroyed after it.
    explicit InputPage(TFileLists& lists) : m_box(new TFileListBox(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Input files (drag to reorder):")));
        layout->addWidget(m_box, 1);
        m_box->SetFileLists(&lists);
        // The lists are attached before this call. The page makes the exchange only here, so main
        // fills the lists before it builds the page, and HoldADrag later counts on entries 0 to 3
        // being in the box.
        m_box->DoDataExchange(false);
    }
    TFileListBox* Box() const { return m_box; }

    // The menu a right click at a screen point brings.
    void PopUpMenu(const QPoint& at) {
        // The same menu object serves each right click; without the clear, the entries of the last
        // click would stay and pile up.
        m_menu.clear();
        m_menu.addAction(QStringLiteral("&Add Input File"));
        // A negative index means there is no entry under the point. The menu then ends in a bare
        // separator where the file properties would be.
        if (m_box->SelectItemAtPoint(at.x(), at.y()) >= 0)
            m_box->ShowFilePropertiesMenu(&m_menu, at.x(), at.y());
        else
            m_menu.addSeparator();
        // popup returns at once while the menu is still open. That is why the menu is a member: a
        // local one would be destroyed as this method returns.
        m_menu.popup(at);
    }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override { PopUpMenu(event->globalPos()); }

private:
    TFileListBox* m_box;
    QMenu m_menu;
};

QLabel* Page(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Sends one left-button event straight to the widget, and it is handled before the call returns. A
// release reports no button as still held, while a press or a move reports the left one, as Qt
// does for real input.
void SendMouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::KeyboardModifiers keys) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, held, keys);
    QCoreApplication::sendEvent(target, &event);
}

// Selects two files and holds them over the first entry, so the picture
// shows the insertion bar.
void HoldADrag(TFileDragListBox* list) {
    // An item view takes its mouse input on the viewport, and visualItemRect answers in viewport
    // coordinates, so the points need no conversion.
    QWidget* viewport = list->viewport();
    const auto centre = [list](int index) { return list->visualItemRect(list->item(index)).center(); };
    SendMouse(viewport, QEvent::MouseButtonPress, centre(1), Qt::NoModifier);
    SendMouse(viewport, QEvent::MouseButtonRelease, centre(1), Qt::NoModifier);
    SendMouse(viewport, QEvent::MouseButtonPress, centre(3), Qt::ShiftModifier);
    SendMouse(viewport, QEvent::MouseButtonRelease, centre(3), Qt::ShiftModifier);
    // This press gets no release here, so the drag is still held when the function returns. main
    // takes the picture in that state and sends the release afterwards.
    SendMouse(viewport, QEvent::MouseButtonPress, centre(3), Qt::NoModifier);
    SendMouse(viewport, QEvent::MouseMove, centre(2), Qt::NoModifier);
    SendMouse(viewport, QEvent::MouseMove, centre(0), Qt::NoModifier);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool stay = application.arguments().contains(QStringLiteral("--show"));

    TFileLists lists(nullptr);
    // Later steps use entries by number: HoldADrag goes up to 3 and the menu opens on 2, so at
    // least four files are needed.
    for (const char* name : {"top.v", "alu.vhd", "regs.v", "timing.sdf", "pins.ctr"})
        lists.m_inputFiles.GetArray().append(TInputFile(
            QStringLiteral("/home/designer/cpu/") + QLatin1String(name), -1, QStringLiteral("work")));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Halvaro widgets"));
    auto* row = new QHBoxLayout(&window);

    auto* flow = new T3DTabWnd;
    auto* input = new InputPage(lists);
    flow->AddTab(input, QStringLiteral("Input"));
    flow->AddTab(Page(QStringLiteral("Technology settings")), QStringLiteral("Technology"));
    flow->AddTab(Page(QStringLiteral("Synthesis and output")), QStringLiteral("Synthesis"));
    flow->setMinimumSize(330, 300);
    row->addWidget(flow, 1);

    auto* column = new QVBoxLayout;
    auto* left = new T3DTabWnd;
    left->SetTabStyle(tablayout::kTabsLeft);
    const QStyle* style = application.style();
    left->AddTab(Page(QStringLiteral("Read page")), QStringLiteral("Read"),
                 style->standardIcon(QStyle::SP_FileIcon));
    left->AddTab(Page(QStringLiteral("Optimize page")), QStringLiteral("Optimize"),
                 style->standardIcon(QStyle::SP_BrowserReload));
    left->AddTab(Page(QStringLiteral("Report page")), QStringLiteral("Report"),
                 style->standardIcon(QStyle::SP_FileDialogDetailedView));
    left->ActivateTab(1);
    left->setMinimumSize(300, 160);
    column->addWidget(left);

    auto* narrow = new T3DTabWnd;
    for (const char* label : {"Input Files", "Technology", "Constraints", "Output"})
        narrow->AddTab(Page(QString::fromLatin1(label)), QString::fromLatin1(label));
    narrow->ActivateTab(2);
    // The fixed width keeps the layout from giving this row more room, which would let the labels
    // fit uncut.
    narrow->setFixedSize(230, 130);
    column->addWidget(narrow);
    auto* disabled = new T3DTabWnd;
    disabled->AddTab(Page(QStringLiteral("busy")), QStringLiteral("Run"));
    disabled->AddTab(Page(QStringLiteral("busy")), QStringLiteral("Stop"));
    disabled->EnableTabs(false);
    disabled->setFixedSize(230, 90);
    column->addWidget(disabled);
    row->addLayout(column);

    window.resize(700, 420);
    window.show();
    // Layout and painting wait in the event queue after show. They must run before HoldADrag asks
    // for the entries' rectangles, and once more after it so that the insertion bar is drawn
    // before the grab.
    QCoreApplication::processEvents();
    HoldADrag(input->Box()->GetList());
    QCoreApplication::processEvents();

    // The macro is joined to other text at compile time, so the build must define it as a string
    // literal. An existing folder is no failure for mkpath.
    QDir().mkpath(QStringLiteral(HALVARO_REVIEW_DIR));
    const QString picture = QStringLiteral(HALVARO_REVIEW_DIR "/widgets_host.png");
    const bool saved = window.grab().save(picture);
    qInfo("%s %s", saved ? "wrote" : "could not write", qPrintable(picture));
    TFileDragListBox* list = input->Box()->GetList();
    // Ends the press HoldADrag left open, at the same point as its last move, so that a window
    // kept open starts without a held drag.
    SendMouse(list->viewport(), QEvent::MouseButtonRelease, list->visualItemRect(list->item(0)).center(),
              Qt::NoModifier);
    // The timer fires only in the event loop, so --menu has an effect only together with --show.
    // The entry's place is looked up when it fires, after the drop.
    if (application.arguments().contains(QStringLiteral("--menu")))
        QTimer::singleShot(500, input, [input, list] {
            input->PopUpMenu(list->viewport()->mapToGlobal(list->visualItemRect(list->item(2)).center()));
        });
    // With --show the status is that of the event loop, so a picture that could not be saved shows
    // only in the printed line.
    return stay ? application.exec() : (saved ? 0 : 1);
}
