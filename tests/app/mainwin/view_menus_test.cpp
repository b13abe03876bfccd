// A document window's own menus in the main window's menu bar: there while
// it is active, gone when another one activates or it closes; the File tool
// bar without Save while a view that asks for it is active.

#include "app/docview/TCommandRouter.h"
#include "app/docview/TDocument.h"
#include "app/docview/THVRMDIChildWin.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/TView.h"
#include "app/mainwin/TFrameToolBars.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/running_app.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <memory>

namespace {

constexpr int kZoomIn = 31003;
constexpr int kPageCommand = 31201;
constexpr int kIndent = 45500;
constexpr int kFileToolBar = 59397;
constexpr int kSave = 57603;

// A view like the schematic viewer's: a menu of its own, and no Save on the
// File tool bar while it is active. It counts the commands that reach it.
class SchematicLikeView : public TWidgetView<QWidget> {
public:
    // The submenu goes in first and Zoom In last; the command test finds both items by these
    // positions. The handlers are registered under the same command numbers that the actions
    // carry, which is what ties an item to its counter.
    SchematicLikeView() {
        QMenu* menu = m_menu->addMenu(QStringLiteral("&Goto Page"));
        menu->addAction(TCommandRouter::CreateAction(kPageCommand, QStringLiteral("Page 1"), menu));
        m_menu->addAction(TCommandRouter::CreateAction(kZoomIn, QStringLiteral("Zoom In"), m_menu.get()));
        OnCommandId(kZoomIn, [this] { ++zoomed; });
        OnCommandId(kPageCommand, [this] { ++paged; });
        // The answer is to disable the item whenever asked, so a disabled Zoom In shows that the
        // menu asked this view for the state.
        OnUpdateCommandId(kZoomIn, [](TCmdUI& ui) { ui.Enable(false); });
    }
    // The view keeps ownership and hands out a bare pointer, so the menu lives no longer than the
    // view.
    QList<QMenu*> GetFrameMenus(QWidget*) override { return {m_menu.get()}; }
    bool HidesFileSave() const override { return true; }

    int zoomed = 0;
    int paged = 0;

private:
    std::unique_ptr<QMenu> m_menu = std::make_unique<QMenu>(QStringLiteral("&Schematic Viewer"));
};

// A text view: its template brings the menus, shared by all its windows.
class EditorLikeView : public TWidgetView<QWidget> {
public:
    EditorLikeView() {
        OnCommandId(kIndent, [this] { ++indented; });
    }
    int indented = 0;
};

class ViewMenusTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        // Each template gets three factories, for the document, the child window and the view. The
        // two templates differ in where the menus come from: here the view brings its own, below
        // the template makes them through its menu factory.
        schematics = std::make_unique<THVRMultiDocTemplate>(
            9001, QStringLiteral("\nSchematic\n\n\n\n"), [] { return new TDocument; },
            [] { return new THVRMDIChildWin; }, [] { return new SchematicLikeView; });
        editors = std::make_unique<THVRMultiDocTemplate>(
            9002, QStringLiteral("\nText\n\n\n\n"), [] { return new TDocument; },
            [] { return new THVRMDIChildWin; }, [] { return new EditorLikeView; });
        // The calls are counted so that a test can tell one shared set of menus from a set for
        // each window. The menus are children of the given parent, which deletes them.
        editors->SetMenuFactory([this](QWidget* parent) {
            ++editorMenusMade;
            auto* edit = new QMenu(QStringLiteral("&Edit"), parent);
            edit->addAction(TCommandRouter::CreateAction(kIndent, QStringLiteral("Indent"), edit));
            return QList<QMenu*>{edit, new QMenu(QStringLiteral("&Search"), parent)};
        });
        // Taken before a test opens a document, so these are the titles of the frame alone, to
        // which With adds the expected ones.
        frameTitles = Titles();
    }
    void TearDown() override {
        // Closes just the windows of the type that the templates above make and leaves other child
        // windows of the frame open. The list is a copy, so closing a window does not disturb the
        // loop.
        for (QMdiSubWindow* window : Frame()->GetMdiArea()->subWindowList())
            if (dynamic_cast<THVRMDIChildWin*>(window))
                window->close();
        // Deferred deletes wait for an event loop, and none runs here. They are delivered by hand
        // so that closed windows are gone before the templates that made them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        schematics.reset();
        editors.reset();
        RunningAppTest::TearDown();
    }

    QStringList Titles() {
        QStringList titles;
        for (QAction* action : Frame()->menuBar()->actions())
            titles << action->text();
        return titles;
    }
    // The frame's menus with the given ones before "&Window".
    QStringList With(const QStringList& menus) const {
        QStringList titles = frameTitles;
        // Each title goes in at the present place of "&Window", which moves one to the right every
        // time, so the given order is kept: "&Edit", "&Search", "&Window". The frame's own titles
        // must contain "&Window" for this to work.
        for (const QString& menu : menus)
            titles.insert(titles.indexOf(QStringLiteral("&Window")), menu);
        return titles;
    }
    // The way to the window leads through the document's first view, so the document must still
    // have one.
    QMdiSubWindow* WindowOf(TDocument* document) const { return document->GetFirstView()->GetParentFrame(); }
    void Activate(TDocument* document) { Frame()->GetMdiArea()->setActiveSubWindow(WindowOf(document)); }
    // The check compares action pointers: the tool bar has to hold the very Save action that the
    // frame keeps under this command number.
    bool SaveOnFileToolBar() {
        QToolBar* file = Frame()->GetToolBars().Bar(kFileToolBar);
        return file->actions().contains(Frame()->GetAction(kSave));
    }

    std::unique_ptr<THVRMultiDocTemplate> schematics;
    std::unique_ptr<THVRMultiDocTemplate> editors;
    int editorMenusMade = 0;
    QStringList frameTitles;
};

} // namespace

TEST_F(ViewMenusTest, TheActiveWindowsMenusStandBeforeWindowAndLeaveWithIt) {
    const QStringList editorMenus = {"&Edit", "&Search"};
    const QStringList schematicMenus = {"&Schematic Viewer"};
    // The frame may already have child windows at the start, so the count further down is taken
    // relative to this one.
    const qsizetype windowsBefore = Frame()->GetMdiArea()->subWindowList().size();
    TDocument* schematic = schematics->OpenDocumentFile(QString());
    ASSERT_NE(schematic, nullptr);
    EXPECT_EQ(Titles(), With(schematicMenus));
    EXPECT_FALSE(SaveOnFileToolBar());

    TDocument* text = editors->OpenDocumentFile(QString());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Titles(), With(editorMenus));
    EXPECT_TRUE(SaveOnFileToolBar()) << "Save comes back with another window";

    // Several rounds are run because menus that were added twice or left behind would show up only
    // after windows have alternated.
    for (int round = 0; round < 3; ++round) {
        Activate(schematic);
        EXPECT_EQ(Titles(), With(schematicMenus)) << round;
        EXPECT_FALSE(SaveOnFileToolBar());
        Activate(text);
        EXPECT_EQ(Titles(), With(editorMenus)) << round;
        EXPECT_TRUE(SaveOnFileToolBar());
    }
    // A dialog takes the focus from the frame: the area says no window is
    // active, but the current one keeps its menus.
    emit Frame()->GetMdiArea()->subWindowActivated(nullptr);
    EXPECT_EQ(Titles(), With(editorMenus)) << "while the frame is not the active window";

    TDocument* second = editors->OpenDocumentFile(QString());
    EXPECT_EQ(Titles(), With(editorMenus)) << "one set for the template's windows";
    EXPECT_EQ(editorMenusMade, 1);

    Activate(schematic);
    WindowOf(schematic)->close();
    // The closed window is deleted here, before the count is taken: three windows were opened and
    // one was closed, which leaves two more than at the start.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Frame()->GetMdiArea()->subWindowList().size(), windowsBefore + 2) << "the two texts are left";
    EXPECT_TRUE(SaveOnFileToolBar()) << "the closed schematic gives Save back";
    EXPECT_FALSE(Titles().contains("&Schematic Viewer"));

    // Both text windows share one set of menus, so the frame's own titles are expected only after
    // the second one has closed as well.
    for (TDocument* document : {text, second}) {
        Activate(document);
        WindowOf(document)->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Titles(), frameTitles);
    EXPECT_TRUE(Frame()->GetViewMenus().isEmpty());
}

TEST_F(ViewMenusTest, AViewMenusCommandsReachTheActiveViewAndAskItForTheirState) {
    TDocument* schematic = schematics->OpenDocumentFile(QString());
    auto* view = dynamic_cast<SchematicLikeView*>(schematic->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Frame()->GetViewMenus().size(), 1);
    QMenu* menu = Frame()->GetViewMenus().first();
    // Zoom In was added last to the menu, and Page 1 is the first item of the submenu that was
    // added first.
    QAction* zoom = menu->actions().last();
    QAction* page = menu->actions().first()->menu()->actions().first();

    // The signal is emitted by hand in place of opening the menu, which is the moment when the
    // items ask for their state.
    emit menu->aboutToShow();
    EXPECT_FALSE(zoom->isEnabled()) << "the view's update handler speaks for the item";
    page->trigger();
    EXPECT_EQ(view->paged, 1) << "a submenu's item reaches the view once";
    // A disabled action ignores trigger(), and the update handler has just disabled this one, so
    // it is enabled by hand to let the command through.
    zoom->setEnabled(true);
    zoom->trigger();
    EXPECT_EQ(view->zoomed, 1);

    TDocument* text = editors->OpenDocumentFile(QString());
    // Together with the opening of the text window this leaves the schematic and returns to it
    // twice. A connection added on each activation would make the next trigger count more than
    // once.
    Activate(schematic);
    Activate(text);
    Activate(schematic);
    page->trigger();
    EXPECT_EQ(view->paged, 2) << "switching windows adds no second route";
}
