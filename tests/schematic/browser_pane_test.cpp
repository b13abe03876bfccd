// The design browser split for schematics: the tree on the left, a schematic
// view of the browser's own document on the right, selections going both ways.

#include "SchematicTestSupport.h"
#include "app/docview/TCommandRouter.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalManager.h"
#include "design/browser/BrowserTools.h"
#include "design/browser/TGuiBrowserChildFrame.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiBrowserDoc.h"
#include "design/browser/TGuiBrowserNode.h"
#include "design/browser/TGuiBrowserTool.h"
#include "design/browser/TGuiBrowserView.h"
#include "schematic/SchematicEngineCallbacks.h"
#include "schematic/TNLViewView.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>
#include <QSplitter>
#include <QTreeWidgetItem>

namespace {

constexpr int kDesignBrowser = 40157;
constexpr int kSchematicInBrowser = 31536;
constexpr int kPageChanged = 32769;
constexpr int kSelectionChanged = 32770;

class BrowserPaneTest : public SchematicTest {
protected:
    void SetUp() override {
        SchematicTest::SetUp();
        TDalManager* manager = GetDalManager();
        ASSERT_NE(manager, nullptr);
        if (manager->FindFactory(TGuiBrowserTool::kName) == nullptr) {
            RegisterBrowserTools(*manager);
            manager->AddDocTemplates(*THVRAppl::GetDocManager());
        }
        SetSchematicInBrowser(true);
        frame->GetCommandRouter().RouteCommand(kDesignBrowser);
        for (QMdiSubWindow* window : frame->GetMdiArea()->subWindowList())
            if (auto* found = dynamic_cast<TGuiBrowserChildFrame*>(window))
                split = found;
        ASSERT_NE(split, nullptr);
        tree = dynamic_cast<TGuiBrowserView*>(split->GetViews().value(0));
        pane = dynamic_cast<TNLViewView*>(split->GetSchematicView());
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(pane, nullptr);
        document = tree->GetBrowserDocument();
        ASSERT_NE(document, nullptr);
    }
    void TearDown() override {
        frame->GetMdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        SetSchematicInBrowser(false);
        SchematicTest::TearDown();
    }
    void SetSchematicInBrowser(bool on) {
        QAction probe;
        TCommandRouter::SetCommandId(&probe, kSchematicInBrowser);
        frame->GetCommandRouter().UpdateAction(&probe);
        if (probe.isChecked() != on)
            frame->GetCommandRouter().RouteCommand(kSchematicInBrowser);
    }
    // The item of a path of labels from the top items ("work/top/rtl"),
    // opened on the way.
    QTreeWidgetItem* Item(const QString& path) const {
        QTreeWidgetItem* at = tree->GetControl()->invisibleRootItem();
        for (const QString& label : path.split(QLatin1Char('/'))) {
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < at->childCount() && next == nullptr; ++i)
                if (at->child(i)->text(0) == label)
                    next = at->child(i);
            if (next == nullptr)
                return nullptr;
            next->setExpanded(true);
            at = next;
        }
        return at;
    }
    // Clicks the node of the path in the tree; the tree's notice is posted.
    void Click(const QString& path) {
        QTreeWidgetItem* item = Item(path);
        ASSERT_NE(item, nullptr) << path.toStdString() << " among "
                                 << Children(path).join(", ").toStdString();
        ASSERT_TRUE(tree->GetControl()->SelectNode(TGuiBrowserCtrl::GetNode(item)));
        QCoreApplication::processEvents();
    }
    // The labels below the parent of a path.
    QStringList Children(const QString& path) const {
        const QTreeWidgetItem* parent = Item(path.section(QLatin1Char('/'), 0, -2));
        QStringList labels;
        for (int i = 0; parent && i < parent->childCount(); ++i)
            labels << parent->child(i)->text(0);
        return labels;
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
