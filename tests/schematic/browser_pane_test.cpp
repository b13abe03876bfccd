// The design browser split for schematics: the tree on the left, a schematic
// view of the browser's own document on the right, selections going both ways.

#include "app/docview/TCommandRouter.h"
#include "app/mainwin/THVRMainWin.h"
#include "browser/BrowserFixture.h"
#include "design/browser/TGuiBrowserChildFrame.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiBrowserDoc.h"
#include "design/browser/TGuiBrowserNode.h"
#include "design/browser/TGuiBrowserView.h"
#include "design/content/TDalContentView.h"
#include "options/TFrameOptions.h"
#include "schematic/SchematicEngineCallbacks.h"
#include "schematic/TNLViewCtrl.h"
#include "schematic/TNLViewFactory.h"
#include "schematic/TNLViewView.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QSplitter>
#include <QTreeWidgetItem>

namespace {

constexpr int kSchematicInBrowser = 31536;
constexpr int kPageChanged = 32769;
constexpr int kSelectionChanged = 32770;

// The browser of the small design of sub inside top, opened split.
class BrowserPaneTest : public BrowserTest {
protected:
    static void SetUpTestSuite() {
        TFrameOptions::InstallFactory();
        InstallSchematicViewer();
        BrowserTest::SetUpTestSuite();
    }
    void SetUp() override {
        BrowserTest::SetUp();
        ReadFixture(QStringLiteral("viewer.v"), QStringLiteral("top"));
        top = View(QStringLiteral("top"));
        sub = View(QStringLiteral("sub"));
        ASSERT_NE(top, nullptr);
        ASSERT_NE(sub, nullptr);
        SetSchematicInBrowser(true);
        tree = OpenBrowser();
        ASSERT_NE(tree, nullptr);
        split = dynamic_cast<TGuiBrowserChildFrame*>(tree->GetParentFrame());
        ASSERT_NE(split, nullptr);
        pane = dynamic_cast<TNLViewView*>(split->GetSchematicView());
        ASSERT_NE(pane, nullptr);
        document = DocumentOf(tree);
        ASSERT_NE(document, nullptr);
    }
    void TearDown() override {
        BrowserTest::TearDown();
        SetSchematicInBrowser(false);
    }
    void SetSchematicInBrowser(bool on) {
        QAction probe;
        TCommandRouter::SetCommandId(&probe, kSchematicInBrowser);
        frame->GetCommandRouter().UpdateAction(&probe);
        if (probe.isChecked() != on)
            frame->GetCommandRouter().RouteCommand(kSchematicInBrowser);
    }
    // Clicks the node of a path of labels ("work/top/rtl"); the tree's
    // notice is posted.
    void Click(const QString& path) {
        QTreeWidgetItem* item = Item(tree->GetControl(), path);
        ASSERT_NE(item, nullptr) << path.toStdString();
        ASSERT_TRUE(tree->GetControl()->SelectNode(TGuiBrowserCtrl::GetNode(item)));
        Deliver();
    }
    TNLViewCtrl* Schematic() const { return pane->GetControl(); }
    QString ShownRoot() const {
        const TDalContentBase* root = Schematic()->GetCurrentRoot();
        return root ? root->GetPath(true) : QString();
    }
    QStringList SelectedInSchematic() const {
        TDalContentArray<> selected;
        Schematic()->GetSelectedObjects(selected);
        QStringList names;
        for (const TDalContentBase* object : selected)
            names << object->GetName();
        return names;
    }
    QStringList SelectedInTree() const {
        QStringList labels;
        for (const QTreeWidgetItem* item : tree->GetControl()->selectedItems())
            labels << item->text(0);
        return labels;
    }
    QStringList BrowserSelection() const {
        TDalContentArray<> selection;
        document->GetSelection(selection);
        QStringList names;
        for (const TDalContentBase* object : selection)
            names << object->GetName();
        return names;
    }

    TDalContentView* top = nullptr;
    TDalContentView* sub = nullptr;
    TGuiBrowserChildFrame* split = nullptr;
    TGuiBrowserView* tree = nullptr;
    TNLViewView* pane = nullptr;
    TGuiBrowserDoc* document = nullptr;
};

// The pane is a schematic view of the browser's document, opened on the
// present design; the browser keeps its name and the title ends with the
// page the pane shows.
TEST_F(BrowserPaneTest, ThePaneShowsThePresentDesignBesideTheTree) {
    EXPECT_EQ(split->GetSplitter()->count(), 2);
    EXPECT_EQ(split->GetSplitter()->widget(1), pane);
    EXPECT_EQ(pane->GetDocument(), document);
    EXPECT_TRUE(document->GetViews().contains(pane));
    EXPECT_EQ(ShownRoot(), top->GetPath(true));
    EXPECT_EQ(document->GetTitle(), TGuiBrowserDoc::kAllLibrariesTitle);
    const QString page = pane->GetPageText();
    ASSERT_FALSE(page.isEmpty());
    emit Schematic()->Notification(kPageChanged, {});
    EXPECT_EQ(split->windowTitle(), TGuiBrowserDoc::kAllLibrariesTitle + QLatin1Char(' ') + page);
}

// What is clicked in the tree opens its schematic in the pane, when that is
// not the one shown, and is selected there.
TEST_F(BrowserPaneTest, TreeSelectionsOpenAndSelectInThePane) {
    struct Case {
        const char* path;
        QString root;
        QStringList selected;
    };
    const Case cases[] = {
        {"work/sub/rtl", sub->GetPath(true), {}},
        {"work/top/rtl/u1 (sub)", top->GetPath(true), {"u1"}},
        {"work/top/rtl/Ports/Inputs/b", top->GetPath(true), {"b"}},
        {"work/top/rtl/Nets/z", top->GetPath(true), {"z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Click(QString::fromLatin1(c.path));
        EXPECT_EQ(ShownRoot(), c.root);
        EXPECT_EQ(SelectedInSchematic(), c.selected);
        EXPECT_EQ(document->GetTitle(), TGuiBrowserDoc::kAllLibrariesTitle) << "the browser keeps its name";
    }
}

// An object picked in the pane becomes the browser's selection, and the tree
// shows it selected.
TEST_F(BrowserPaneTest, SchematicSelectionsComeBackToTheTree) {
    TDalContentInstance* u1 = top->FindInstance(QStringLiteral("u1"), nullptr, false);
    ASSERT_NE(u1, nullptr);
    Schematic()->SelectObject(u1, false);
    emit Schematic()->Notification(kSelectionChanged, {});
    EXPECT_EQ(BrowserSelection(), QStringList{"u1"});
    EXPECT_EQ(SelectedInTree(), QStringList{"u1 (sub)"});
}

// The tree's own notice of a changed selection selects the browser's
// selection in the pane too; other notices leave it; the answer is -1.
TEST_F(BrowserPaneTest, TheTreesSelectionNoticeSelectsInThePane) {
    TDalContentArray<> selection;
    selection.Add(top->FindInstance(QStringLiteral("u1"), nullptr, false));
    ASSERT_TRUE(document->SetObjects(selection, false));
    Schematic()->UnselectAll();
    TGuiBrowserNotifyInfo expanded(kNotifyNodeExpand);
    EXPECT_EQ(pane->OnBrowserNotice(kNotifySelectionChanged, &expanded), -1);
    EXPECT_TRUE(SelectedInSchematic().isEmpty());
    EXPECT_EQ(pane->OnBrowserNotice(kNotifyNodeExpand, nullptr), -1);
    EXPECT_TRUE(SelectedInSchematic().isEmpty());
    TGuiBrowserNotifyInfo changed(kNotifySelectionChanged);
    EXPECT_EQ(pane->OnBrowserNotice(kNotifyNodeExpand, &changed), -1);
    EXPECT_EQ(SelectedInSchematic(), QStringList{"u1"});
}

// A design change clears the pane and the browser shows the present design
// there again; a browser whose pane marked it invalid closes without asking.
TEST_F(BrowserPaneTest, ADesignChangeRedrawsThePaneAndClosingAsksNothing) {
    Click(QStringLiteral("work/sub/rtl"));
    ASSERT_EQ(ShownRoot(), sub->GetPath(true));
    NotifyDesignViewsChanging();
    EXPECT_EQ(ShownRoot(), top->GetPath(true));
    int status = 0;
    EXPECT_FALSE(Schematic()->commandline(&status, QStringLiteral("module list")).isEmpty());

    pane->SetDocumentInvalid(true);
    EXPECT_TRUE(document->IsModified());
    const QPointer<QObject> browser(document);
    split->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reporter->Texts().isEmpty()) << reporter->Texts().join(' ').toStdString();
    EXPECT_TRUE(browser.isNull());
}

} // namespace
