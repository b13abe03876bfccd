// The find window as a designer meets it: opened from the Tools menu over
// the demonstration design, searching by name from a starting point picked
// in the hierarchy, and handing hits to the other tools.

#include "app/docview/TCommandRouter.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/gui_util/TListCtrl.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/registry/registry.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "app/toolframe/TDalToolBase.h"
#include "design/browser/BrowserCommandIds.h"
#include "design/browser/TDBHierCtrl.h"
#include "design/browser/TGuiHierTreeNode.h"
#include "design/crossprobe/HdlTextFixture.h"
#include "design/crossprobe/TGuiHdlView.h"
#include "design/find/FindWindow.h"
#include "design/find/TFindView.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {

// Records the file addresses handed to the desktop while it lives.
class FindOpenedUrls : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler's method by its name, so Open has to be a slot of a class with
    // meta-object code; the include at the end of the file brings that in.
    FindOpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    // The handler must be removed before the object is gone, or Qt would go on sending file
    // addresses to it.
    ~FindOpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

class FindViewTest : public HdlTextTest {
protected:
    // The base setup comes first, since the find window is added to the document manager of a
    // prepared application.
    void SetUp() override {
        HdlTextTest::SetUp();
        UseFindWindow(*THVRAppl::GetDocManager());
    }

    // Tools > Find Window.
    TFindView* OpenFind() {
        frame->GetCommandRouter().RouteCommand(31526);
        // The command returns no view, so the new window is looked for among the child frames. The
        // first find view wins, and null means that none was opened.
        for (QMdiSubWindow* window : frame->GetMdiArea()->subWindowList())
            if (auto* child = dynamic_cast<TMdiChildFrame*>(window))
                for (TView* view : child->GetViews())
                    if (auto* find = dynamic_cast<TFindView*>(view))
                        return find;
        return nullptr;
    }
    // Picks the tree item below the library set ("work/demo_top/rtl") as the starting point.
    static void Start(TFindView* find, const QString& path) {
        QTreeWidgetItem* item = Item(find->GetTree(), path);
        // A failed ASSERT leaves this helper but not the calling test, which would go on with the
        // former starting point.
        ASSERT_NE(item, nullptr) << path.toStdString();
        find->GetTree()->SelectNode(TGuiBrowserCtrl::GetNode(item));
        Deliver();
    }
    // Calls the search directly instead of clicking the button, so it runs even while the button
    // is disabled.
    static void Search(TFindView* find, const QString& text) {
        find->GetSearchText()->setText(text);
        find->OnFind();
    }
    // The texts come in the order the list shows, so a row number found in one column is valid for
    // another.
    static QStringList Column(TFindView* find, int column) {
        QStringList texts;
        for (int row = 0; row < find->GetList()->topLevelItemCount(); ++row)
            texts << find->GetList()->topLevelItem(row)->text(column);
        return texts;
    }
};

} // namespace

TEST_F(FindViewTest, FindAllObjectsSendsSevenTrueFlags) {
    TFindView* find = OpenFind();
    ASSERT_NE(find, nullptr);
    find->GetBox("Find Nets")->setChecked(false);
    find->GetBox("Find Pins")->setChecked(false);
    // While "Find all objects" is on, the single boxes do not count: nets and pins were switched
    // off above and yet all seven flags are true.
    EXPECT_EQ(find->ReadForm().KindFlags(), QList<bool>(7, true));
    EXPECT_FALSE(find->GetBox("Find Nets")->isEnabled());
    find->GetBox("Find all objects")->setChecked(false);
    // Now the single boxes decide, and the two unchecked ones show up as the fifth and seventh
    // flags. The settings made while they were overridden have been kept.
    EXPECT_EQ(find->ReadForm().KindFlags(), QList<bool>({true, true, true, true, false, true, false}));
    EXPECT_TRUE(find->GetBox("Find Nets")->isEnabled());
    // A regular expression takes over from the word and case options, so both boxes are turned off
    // for input.
    find->GetBox("Regular Expression")->setChecked(true);
    EXPECT_FALSE(find->GetBox("Match whole word only")->isEnabled());
    EXPECT_FALSE(find->GetBox("Case Sensitive")->isEnabled());
    // The scope of an object is of interest when the search goes below the starting view, so this
    // box depends on the hierarchy box.
    find->GetBox("Search through hierarchy")->setChecked(false);
    EXPECT_FALSE(find->GetBox("Show scope on hierarchical objects")->isEnabled());
}

TEST_F(FindViewTest, HitsSortedByNameWithoutCaseAndInstancesDescribed) {
    ReadDemo();
    TFindView* find = OpenFind();
    ASSERT_NE(find, nullptr);
    Start(find, "work/demo_top/rtl");
    // A starting point alone is not enough to enable the button.
    EXPECT_FALSE(find->GetFindButton()->isEnabled()) << "no text yet";
    Search(find, "u_");
    const QStringList names = Column(find, 0);
    ASSERT_FALSE(names.isEmpty());
    // A copy is sorted the way the list should be and compared with it. Without regard to case
    // "u_a" comes before "U_b"; a plain comparison would put "U_b" first.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);
    const qsizetype blink = names.indexOf("u_blink");
    ASSERT_GE(blink, 0) << names.join(' ').toStdString();
    // The description names the instantiated view from the inside out: view, cell, library. The
    // tree has it the other way round, as in "work/demo_top/rtl".
    EXPECT_EQ(Column(find, 3)[blink], "rtl.blink_counter.work");

    Search(find, "");
    find->GetBox("Regular Expression")->setChecked(true);
    // The anchors make the expression cover the whole name, so u_blink and longer names that
    // contain "u_fifo" drop out. The two hits come back sorted.
    Search(find, "^u_(fifo|traffic)$");
    EXPECT_EQ(Column(find, 0), QStringList({"u_fifo", "u_traffic"}));
}

TEST_F(FindViewTest, ANetAsStartDisablesFind) {
    ReadDemo();
    TFindView* find = OpenFind();
    ASSERT_NE(find, nullptr);
    // The text is filled in first, so from here on the starting point is what decides whether the
    // button is enabled.
    find->GetSearchText()->setText("count");
    Start(find, "work/demo_top/rtl");
    const TDalContentBase* start = find->GetStartingPoint();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(find->GetFindButton()->isEnabled());
    // A net has nothing below it to search, so it cannot serve as a starting point even though it
    // can be selected in the tree.
    Start(find, "work/demo_top/rtl/Nets/pop");
    EXPECT_FALSE(find->GetFindButton()->isEnabled());
}

// clean_all empties the hierarchy: there is no starting point left, so
// Find is off and searches nothing.
TEST_F(FindViewTest, AfterCleanAllFindHasNoStartingPoint) {
    ReadDemo();
    TFindView* find = OpenFind();
    ASSERT_NE(find, nullptr);
    find->GetSearchText()->setText("u_");
    Start(find, "work/demo_top/rtl");
    // Shows that the button was enabled before, so that its later state comes from clean_all and
    // not from a missing text.
    ASSERT_TRUE(find->GetFindButton()->isEnabled());
    Eval("clean_all");
    // The command ran in the engine; the tools are told of the change and the messages delivered
    // before the window is looked at.
    SendDesignChanged();
    Deliver();
    EXPECT_EQ(find->GetStartingPoint(), nullptr);
    EXPECT_FALSE(find->GetFindButton()->isEnabled());
    // Called past the disabled button on purpose: the search itself must also cope with a missing
    // starting point.
    find->OnFind();
    EXPECT_TRUE(find->GetHits().isEmpty());
}

TEST_F(FindViewTest, ANewUserFindsTheCounterAndTracesItToItsVhdl) {
    ReadDemo();
    TFindView* find = OpenFind();
    ASSERT_NE(find, nullptr);
    auto* listener = new TSelectionListener;
    // Registered before the search, so that it hears the selection made in the hit list further
    // down.
    ASSERT_TRUE(GetDalManager()->RegisterTool(listener, false));
    Start(find, "work/demo_top/rtl");
    Search(find, "count");
    const qsizetype row = Column(find, 0).indexOf("count[0]");
    ASSERT_GE(row, 0) << Column(find, 0).join(' ').toStdString();
    // Selecting a row in the list must pass the object on to the other tools, which the listener
    // confirms after delivery.
    find->GetList()->topLevelItem(static_cast<int>(row))->setSelected(true);
    Deliver();
    EXPECT_FALSE(listener->selected.isEmpty());

    // Stands in for the user at the context menu: instead of waiting for a click, the runner
    // returns the action with this text as the one picked. Null means that the menu was closed
    // without a choice, and then no editor would open below.
    find->GetTree()->SetMenuRunner([](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* action : menu.actions())
            if (action->text() == "&Trace to HDL Source")
                return action;
        return nullptr;
    });
    find->OnListContextMenu(QPoint());
    Deliver();
    // The hit lies in an instance further down, so the trace has to open the file of that entity
    // and not the one of the top view.
    TGuiHdlView* editor = HdlViewOf("blink.vhd");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(StatusText().contains("blink.vhd")) << StatusText().toStdString();
    GetDalManager()->UnregisterTool(listener);
}

TEST_F(FindViewTest, ShrinkingNeverShrinksTheListOrTheTree) {
    TFindView* find = OpenFind();
    ASSERT_NE(find, nullptr);
    // The sizes on opening are the lower bounds for the rest of the test.
    const QSize list = find->GetList()->size();
    const QSize tree = find->GetTree()->size();
    ASSERT_TRUE(list.isValid() && tree.isValid());
    // Far smaller than the two controls need, so the layout is put under pressure in both
    // directions.
    find->window()->resize(120, 90);
    Deliver();
    // Greater is accepted as well, since the rule is that the controls do not get smaller, not
    // that they keep their exact size.
    EXPECT_GE(find->GetList()->width(), list.width());
    EXPECT_GE(find->GetList()->height(), list.height());
    EXPECT_GE(find->GetTree()->width(), tree.width());
    EXPECT_GE(find->GetTree()->height(), tree.height());
}

// Help opens the install root's guide at the find window's topic.
TEST_F(FindViewTest, HelpOpensTheGuideAtTheFindWindow) {
    const QString savedRoot = GetQuasmirRootVariable();
    // The root is set before the window is used, so that Help builds its address from a known
    // place.
    SetQuasmirRootVariable(QStringLiteral(HALVARO_INSTALL_ROOT));
    TFindView* find = OpenFind();
    ASSERT_NE(find, nullptr);
    QPushButton* help = nullptr;
    for (QPushButton* button : find->findChildren<QPushButton*>())
        if (button->text() == "&Help")
            help = button;
    ASSERT_NE(help, nullptr);
    // Must exist before the click; otherwise the address would go to the real desktop and open a
    // browser.
    FindOpenedUrls desktop;
    help->click();
    // Put back before the checks that follow, because a failed ASSERT ends the test at once and
    // would skip it.
    SetQuasmirRootVariable(savedRoot);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.first().toLocalFile(), QStringLiteral(HALVARO_INSTALL_ROOT "/doc/halvaro.html"));
    // The local file path does not include the part after "#", so the topic is checked separately.
    EXPECT_EQ(desktop.opened.first().fragment(), "find");
    QFile guide(QStringLiteral(HALVARO_INSTALL_ROOT "/doc/halvaro.html"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    // The guide must contain the anchor as well, or the address would open it at the top instead
    // of at the topic.
    EXPECT_TRUE(guide.readAll().contains("id=\"find\""));
}

#include "find_view_test.moc"
