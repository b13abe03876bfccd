// The design browser as a designer meets it: opened from the Tools menu,
// walked down the demonstration design, following reads, selections and
// design edits, filtered, sorted and split for schematics.

#include "BrowserFixture.h"
#include "app/docview/TCommandRouter.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "app/toolframe/TDalToolBase.h"
#include "design/browser/TDBApi.h"
#include "design/browser/TDlgBrowserFilter.h"
#include "design/browser/TDlgBrowserSort.h"
#include "design/browser/TGuiBrowserChildFrame.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiBrowserDoc.h"
#include "design/browser/TGuiBrowserView.h"
#include "design/browser/TGuiHierTreeNode.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentView.h"
#include "engine/api/hier.h"
#include "options/TFrameOptions.h"

#include <QDialog>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QRegularExpression>
#include <QSplitter>
#include <QTreeWidgetItem>

namespace {

// Item paths are made of the labels shown in the tree, joined by slashes. An instance's label
// holds its own name and its defining cell in parentheses, so kFifo matches only while both names
// stay as they are.
const QString kTop = QStringLiteral("work/demo_top/rtl");
const QString kFifo = QStringLiteral("u_fifo (fifo_DEPTH_LOG2_4_WIDTH_8)");

// Each test that looks at the tree sets view from OpenBrowser() first, because Tree() and the path
// helpers read through it. Edits and messages are followed by Deliver() where their effect is
// looked at afterwards.
class BrowserToolTest : public BrowserTest {
protected:
    TGuiBrowserCtrl* Tree() const { return view->GetControl(); }
    QTreeWidgetItem* At(const QString& path) const { return Item(Tree(), path); }
    // The cast is unchecked: it relies on the tree of this browser holding hierarchy nodes. Look a
    // node up again after an edit rather than keep the pointer.
    TGuiHierTreeNode* NodeAt(const QString& path) const {
        return static_cast<TGuiHierTreeNode*>(TGuiBrowserCtrl::GetNode(At(path)));
    }
    // The labels come in display order, so comparing the list checks the order of the libraries
    // too.
    QStringList TopItems() const {
        QStringList labels;
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
            labels << Tree()->topLevelItem(i)->text(0);
        return labels;
    }
    // The commands of the first selected node's menu, the chosen one carried out.
    void RunFromMenu(int id) {
        // The runner takes the place of the user's click. A disabled entry gives nullptr just like
        // a missing one, so the calling test notices either by the effect that does not come.
        Tree()->SetMenuRunner([id](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* action : menu.actions())
                if (action->data().toInt() == id)
                    return action->isEnabled() ? action : nullptr;
            return nullptr;
        });
        // The menu belongs to the node at the front of the selection, so the order in which a test
        // selects its nodes decides who shows it.
        QList<TGuiBrowserNode*> nodes;
        ASSERT_TRUE(Tree()->GetSelectedNodes(nodes));
        nodes.front()->ShowContextMenu(QPoint(), Tree());
    }
    // With a TCmdUI the routed command only reports whether it is enabled and checked. The tests
    // pass nullptr instead to have it carried out.
    TCmdUI Update(int id) {
        TCmdUI ui(id);
        Tree()->RouteCommand(id, &ui);
        return ui;
    }
    // Keeps the commands echoed with "->", in the order they ran, and drops results and error
    // lines.
    QStringList Echoes() const {
        QStringList lines;
        for (const QString& line : Transcript())
            if (line.startsWith("->"))
                lines << line;
        return lines;
    }

    // Null until the test has opened its browser.
    TGuiBrowserView* view = nullptr;
};

TEST_F(BrowserToolTest, AllLibrariesWithThePresentDesignBoldAndSelected) {
    ReadDemo();
    view = OpenBrowser();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(DocumentOf(view)->GetTitle(), "Design Browser : All Libraries");
    EXPECT_EQ(TopItems(), (QStringList{"work", "PRIMITIVES"}));
    QTreeWidgetItem* rtl = At(kTop);
    ASSERT_NE(rtl, nullptr);
    EXPECT_TRUE(rtl->font(0).bold());
    // The cell that holds the present design's view is bold as well, not the view alone.
    EXPECT_TRUE(rtl->parent()->font(0).bold());
    EXPECT_TRUE(rtl->isSelected());
    EXPECT_EQ(Tree()->currentItem(), rtl);
    // Compares node pointers, so the document must hold the very node behind the selected item,
    // not one with an equal label.
    EXPECT_EQ(DocumentOf(view)->GetCurrentNode(), TGuiBrowserCtrl::GetNode(rtl));
    EXPECT_FALSE(At("work/demo_top")->font(0).bold() && At("work")->font(0).bold());
    // The same tool is shown again, not made twice.
    EXPECT_EQ(OpenBrowser(), view);
    // A browser made a second time would bring the count to 3.
    EXPECT_EQ(frame->GetMdiArea()->subWindowList().size(), 2);
}

TEST_F(BrowserToolTest, OpenedBeforeAReadShowsTheDesignOnceItEnds) {
    view = OpenBrowser();
    ASSERT_NE(view, nullptr);
    // With no design read there are no libraries to list, so the later checks can only pass if the
    // open browser takes up the reads by itself.
    EXPECT_TRUE(TopItems().isEmpty());
    // The reads as the command line runs them: the engine's notices come
    // when each command has ended.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("read -format VHDL -dont_elaborate { %1 %2 }")
                                   .arg(DemoPath("traffic.vhd"), DemoPath("blink.vhd")),
                               false));
    // The VHDL went in with -dont_elaborate. This read names demo_top as the design, and u_traffic
    // (traffic) below the top then shows that the Verilog top found its VHDL part.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("read -format Verilog -design demo_top { %1 %2 }")
                                   .arg(DemoPath("fifo.v"), DemoPath("demo_top.v")),
                               false));
    Deliver();
    ASSERT_NE(At(kTop), nullptr);
    EXPECT_TRUE(At(kTop)->font(0).bold());
    EXPECT_TRUE(Children(At(kTop)).contains("u_traffic (traffic)"));
}

TEST_F(BrowserToolTest, SelectionsGoToEveryToolAndComeFromThem) {
    ReadDemo();
    view = OpenBrowser();
    auto* listener = new TSelectionListener();
    ASSERT_TRUE(GetDalManager()->RegisterTool(listener, false));
    Deliver();
    // Drops whatever arrived while the browser opened and the listener registered, so that the
    // list holds this test's selection only.
    listener->selected.clear();
    QTreeWidgetItem* traffic = At(kTop + "/u_traffic (traffic)");
    Tree()->SelectNode(TGuiBrowserCtrl::GetNode(traffic));
    Deliver();
    // Tools receive the design object, so the name is "u_traffic" and not the tree label
    // "u_traffic (traffic)".
    EXPECT_EQ(listener->selected, QStringList{"u_traffic"});
    EXPECT_EQ(DocumentOf(view)->GetSelectionArray().GetSize(), 1);

    // Another tool selects a net deep below: the browser opens down to it.
    TDalContentInstance* fifo = View("demo_top")->FindInstance("u_fifo", nullptr, false);
    // The net belongs to the fifo's definition. Passing the instance as its scope makes it the net
    // inside u_fifo, which is the one the browser must open down to.
    TDalContentNet* full = fifo->GetDefiningView()->FindNet("full", fifo);
    ASSERT_NE(full, nullptr);
    // Sent under another tool's name and addressed to "*", so it reaches the browser as a foreign
    // selection.
    TDalMessage select(QStringLiteral("Other::tool"), DalMsgSelect);
    select.AddObject(full);
    select.SendTo(QStringLiteral("*"));
    QTreeWidgetItem* net =
        Tree()->GetItem(static_cast<TGuiHierTreeNode*>(NodeAt(kTop + "/" + kFifo + "/Nets/full")));
    ASSERT_NE(net, nullptr);
    EXPECT_TRUE(net->isSelected());
    // A selection from outside replaces the browser's own instead of adding to it.
    EXPECT_FALSE(traffic->isSelected());
    GetDalManager()->UnregisterTool(listener);
}

TEST_F(BrowserToolTest, FiltersReachEveryOpenBrowser) {
    ReadDemo();
    view = OpenBrowser();
    TGuiBrowserView* first = view;
    // A second browser, on the top view.
    GetDalManager()->CreateTool(View("demo_top"), QStringLiteral("Browser"), false, true, 0, 0);
    TGuiBrowserView* second = nullptr;
    // The second browser is found by elimination: of the views in all MDI child frames, it is the
    // browser view that is not the first.
    for (QMdiSubWindow* window : frame->GetMdiArea()->subWindowList())
        if (auto* child = dynamic_cast<TMdiChildFrame*>(window))
            for (TView* each : child->GetViews())
                if (auto* browser = dynamic_cast<TGuiBrowserView*>(each);
                    browser != nullptr && browser != first)
                    second = browser;
    ASSERT_NE(second, nullptr);
    // A browser opened on one view is titled with the path of that view, and its item paths start
    // at "rtl" instead of at a library.
    EXPECT_EQ(DocumentOf(second)->GetTitle(), "Design Browser : /sx0/work/demo_top/rtl");
    QTreeWidgetItem* secondNets = Item(second->GetControl(), "rtl/Nets");
    ASSERT_NE(secondNets, nullptr);
    // Remembered so that the end of the test can tell that every net came back, not just some.
    const int nets = secondNets->childCount();
    ASSERT_GT(nets, 0);
    ASSERT_GT(At(kTop + "/Nets")->childCount(), 0);

    // Prepares the answer to the next filter dialog. It toggles the row whose text is exactly the
    // key, so a second call with the same key ticks it again; the info text is read after the
    // toggle.
    const auto untick = [](const QString& key, const QString& info) {
        TGuiBrowserView::SetModalRunner([key, info](QDialog& dialog) {
            auto* page = dialog.findChild<TDlgBrowserFilter*>();
            const QList<QListWidgetItem*> items = page->GetList()->findItems(key, Qt::MatchExactly);
            page->Toggle(page->GetList()->row(items.front()));
            EXPECT_EQ(page->GetInfoText(), info);
            // Accepting the dialog is what lets the changed ticks take effect.
            return int(QDialog::Accepted);
        });
    };
    untick("Net", "Hide Net items in Design Browser");
    // The command goes to the first browser only, yet both trees are checked below: the filter is
    // shared by all open browsers.
    Tree()->RouteCommand(40273, nullptr);
    Deliver();
    for (QTreeWidgetItem* folder : {At(kTop + "/Nets"), Item(second->GetControl(), "rtl/Nets")}) {
        // Only the bus nodes, which are folders, stay.
        for (int i = 0; i < folder->childCount(); ++i)
            EXPECT_TRUE(folder->child(i)->text(0).contains('[')) << folder->child(i)->text(0).toStdString();
    }
    // The same row toggled a second time, so the nets are shown again.
    untick("Net", "Show Net items in Design Browser");
    Tree()->RouteCommand(40273, nullptr);
    Deliver();
    EXPECT_EQ(Item(second->GetControl(), "rtl/Nets")->childCount(), nets);
}

TEST_F(BrowserToolTest, EditsFromTheMenuRunInTheirView) {
    ReadDemo();
    int code = 0;
    // Makes the fifo the present design, so that a group in demo_top has to change the design
    // first and put it back afterwards.
    Eval("present_design .work.fifo_DEPTH_LOG2_4_WIDTH_8.rtl", &code);
    ASSERT_EQ(code, 0);
    view = OpenBrowser();
    TGuiBrowserNode* fifo = NodeAt(kTop + "/" + kFifo);
    TGuiBrowserNode* blink = NodeAt(kTop + "/u_blink (blink_counter)");
    Tree()->SetSelection({fifo, blink});
    Tree()->SelectNode(fifo);
    Tree()->SetSelection({fifo, blink});
    // 40278 groups the selected instances, as the echoed command shows.
    RunFromMenu(40278);
    Deliver();
    const QStringList echoes = Echoes();
    // Guards the slice below, which would start at a negative index with fewer than three echoes.
    ASSERT_GE(echoes.size(), 3);
    // Only the last three echoes count, whatever was run before. push_design and pop_design must
    // enclose the edit, so that the fifo is the present design again at the end.
    EXPECT_EQ(echoes.mid(echoes.size() - 3),
              (QStringList{"->push_design .work.demo_top.rtl", "->group u_fifo u_blink ", "->pop_design"}));
    EXPECT_TRUE(Children(At(kTop)).contains("grp_1 (grp_1)")) << Children(At(kTop)).join(", ").toStdString();
    // The fifo now lives inside the new group, so it must be gone from the top level.
    EXPECT_FALSE(Children(At(kTop)).contains(kFifo));
    EXPECT_TRUE(beeps->sounds.isEmpty());
}

TEST_F(BrowserToolTest, NooptFollowsTheEngineAndLockedEditsBeep) {
    ReadDemo();
    view = OpenBrowser();
    TGuiBrowserNode* traffic = NodeAt(kTop + "/u_traffic (traffic)");
    Tree()->SelectNode(traffic);
    // The state before the edit is kept, so that the check mark found later is known to come from
    // the command.
    const TCmdUI before = Update(40282);
    EXPECT_TRUE(before.IsEnabled());
    EXPECT_FALSE(before.IsChecked());
    Tree()->RouteCommand(40282, nullptr);
    Deliver();
    // Asks the engine itself, so a check mark that only the browser believes in would not pass.
    TDalContentInstance* instance = View("demo_top")->FindInstance("u_traffic", nullptr, false);
    EXPECT_EQ(hier_inst_is_noopt(instance->GetEngineObject()), 1);
    // The edit may have made the tree again, so the node is looked up and selected anew before its
    // state is asked.
    traffic = NodeAt(kTop + "/u_traffic (traffic)");
    Tree()->SelectNode(traffic);
    EXPECT_TRUE(Update(40282).IsChecked());
    // Enabled by kind.
    EXPECT_TRUE(Update(40278).IsEnabled());
    EXPECT_FALSE(Update(40287).IsEnabled());
    EXPECT_FALSE(Update(40281).IsEnabled());

    // While the engine holds the design an edit beeps; the hook still hears.
    QList<bool> done;
    // The hook fills a local list by reference; everything it hears from here on is counted below.
    Tree()->SetCommandDoneHook([&](bool changed) { done << changed; });
    // The lock covers just the one command and is released before anything is checked.
    GetDalManager()->Lock();
    Tree()->RouteCommand(40278, nullptr);
    GetDalManager()->Unlock();
    EXPECT_EQ(beeps->sounds, QList<int>{16});
    // The hook hears of the command once, with true, although the edit was turned down with a
    // beep.
    EXPECT_EQ(done, QList<bool>{true});
    // With nothing selected nothing happens, not even a sound.
    Tree()->SetSelection({});
    // The selection is empty now, so neither a second sound nor a second call of the hook may be
    // added to the counts above.
    Tree()->RouteCommand(40279, nullptr);
    EXPECT_EQ(beeps->sounds.size(), 1);
    EXPECT_EQ(done.size(), 1);
}

TEST_F(BrowserToolTest, ARefusedEditLeavesTheDesignBrowsable) {
    ReadDemo();
    view = OpenBrowser();
    QTreeWidgetItem* cells = At(kTop + "/Cells");
    ASSERT_NE(cells, nullptr);
    ASSERT_GT(cells->childCount(), 0);
    // The label is copied because the item itself may not outlive the command.
    const QString gate = cells->child(0)->text(0);
    Tree()->SelectNode(TGuiBrowserCtrl::GetNode(cells->child(0)));
    // 40279 ungroups. A leaf cell has no hierarchy to dissolve, so the engine refuses and reports
    // an error.
    Tree()->RouteCommand(40279, nullptr);
    Deliver();
    EXPECT_EQ(beeps->sounds, QList<int>{16});
    QStringList errors;
    for (const QString& line : Transcript())
        if (line.startsWith("Error: ungroup:"))
            errors << line;
    // Exactly one error: the refused command must not be tried again, and front() below needs an
    // entry.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().endsWith("is no hierarchical instance"));
    // The tree of before still opens.
    QTreeWidgetItem* inputs = At(kTop + "/Ports/Inputs");
    ASSERT_NE(inputs, nullptr);
    // The four are clk, rst, push and the bus request[7:0], which counts as one item.
    EXPECT_EQ(Children(inputs).size(), 4);
    EXPECT_NE(At(kTop + "/Cells/" + gate), nullptr);
}

TEST_F(BrowserToolTest, NamesReachTheEngineAsOneWord) {
    ReadDemo();
    TDalContentView* top = View("demo_top");
    // The engine objects of both instances are taken before either is renamed, while the old names
    // still find them.
    void* fifo = top->FindInstance("u_fifo", nullptr, false)->GetEngineObject();
    void* blink = top->FindInstance("u_blink", nullptr, false)->GetEngineObject();
    // Brackets, "$" and ";" all mean something to Tcl, so an unquoted name would be substituted or
    // cut in two.
    ASSERT_EQ(hier_inst_set_name(fifo, "gen[1].u"), 1);
    ASSERT_EQ(hier_inst_set_name(blink, "a$b;c[x]"), 1);
    SendDesignChanged();
    // Looked up again after the change notice, so that the instances are found under their new
    // names.
    top = View("demo_top");
    TDalContentArray<> instances;
    instances.Add(top->FindInstance("gen[1].u", nullptr, false));
    instances.Add(top->FindInstance("a$b;c[x]", nullptr, false));
    ASSERT_NE(instances.GetAt(0), nullptr);
    ASSERT_NE(instances.GetAt(1), nullptr);
    const TDalApiRef api(TDBApi::kName);
    ASSERT_TRUE(static_cast<TDBApi*>(api.Get())->Group(instances));
    // Braces keep each name one word: Tcl neither runs [x] as a command, nor replaces $b, nor ends
    // the command at ";".
    EXPECT_EQ(Echoes().back(), "->group {gen[1].u} {a$b;c[x]} ");
    SendDesignChanged();
    TDalContentView* group = View("grp_1");
    ASSERT_NE(group, nullptr);
    TDalContentArray<TDalContentInstance> grouped;
    group->GetInstances(grouped, nullptr, true);
    // Both instances must have arrived in the group; a name split into words would have left one
    // behind.
    EXPECT_EQ(grouped.GetSize(), 2);
}

TEST_F(BrowserToolTest, RenamesShowWithOrWithoutTheOldName) {
    ReadDemo();
    view = OpenBrowser();
    TDalContentInstance* traffic = View("demo_top")->FindInstance("u_traffic", nullptr, false);
    // This rename goes through the fixture's helper with the engine's setter for instances, and
    // the label must follow without a Deliver() in between.
    ASSERT_TRUE(RenameEngineObject(*traffic, "lights", &hier_inst_set_name));
    EXPECT_TRUE(Children(At(kTop)).contains("lights (traffic)"));
    // A cell renamed behind the browser's back, then told without the old name.
    TDalContentCell* cell =
        View("demo_top")->FindInstance("u_blink", nullptr, false)->GetDefiningView()->GetOwner();
    // Calls the engine directly, so the browser learns of the new name only from the message sent
    // below.
    ASSERT_EQ(hier_cell_set_name(cell->GetEngineObject(), "blinker"), 1);
    TDalMessage renamed(QStringLiteral("*"), DalMsgRenamed);
    renamed.AddObject(cell);
    renamed.SendTo(QStringLiteral("*"));
    // An instance's label includes the name of its defining cell, so renaming the cell must change
    // the label of u_blink too.
    EXPECT_TRUE(Children(At(kTop)).contains("u_blink (blinker)"))
        << Children(At(kTop)).join(", ").toStdString();
}

TEST_F(BrowserToolTest, SortingByTypePutsKindsInOrder) {
    ReadDemo();
    view = OpenBrowser();
    Tree()->SelectNode(NodeAt(kTop));
    // The unchecked cast holds because 40272 is the only command run here, and it opens the sort
    // dialog. The runner must be set before the command is routed.
    TGuiBrowserView::SetModalRunner([](QDialog& dialog) {
        static_cast<TDlgBrowserSort&>(dialog).SetChoice(TGuiBrowserView::kByType);
        return int(QDialog::Accepted);
    });
    Tree()->RouteCommand(40272, nullptr);
    EXPECT_EQ(view->GetSortMode(), TGuiBrowserView::kByType);
    const QStringList sorted = Children(At(kTop));
    // Instances (kind 4) before the folders (15).
    EXPECT_TRUE(sorted.front().startsWith("u_")) << sorted.join(", ").toStdString();
    // Filtering keeps the order, so the last folder name found must also be the last child of all:
    // no instance may follow the folders.
    EXPECT_EQ(sorted.back(), sorted.filter(QRegularExpression("^(Ports|Nets|Cells)$")).back());
}

TEST_F(BrowserToolTest, TheMenuCommandAndTheSchematicPane) {
    ReadDemo();
    // A bare action bound to a command id takes the part of a menu entry. Its state is read after
    // UpdateAction has refreshed it.
    QAction probe;
    TCommandRouter::SetCommandId(&probe, 40157);
    frame->GetCommandRouter().UpdateAction(&probe);
    EXPECT_TRUE(probe.isEnabled());
    // While the frame is busy the browser cannot be opened; the decrement below must match this
    // call.
    frame->IncrementBusy();
    frame->GetCommandRouter().UpdateAction(&probe);
    EXPECT_FALSE(probe.isEnabled());
    frame->DecrementBusy();

    // The option lives in the frame's settings.
    TFrameOptions options(*frame);
    // The frame is handed a pointer to a local object, so it must be detached again before the
    // test ends.
    frame->SetOptionsBridge(&options);
    TCommandRouter::SetCommandId(&probe, 31536);
    frame->GetCommandRouter().UpdateAction(&probe);
    // The setting may already be on at the start. The command toggles it, so it is run only when
    // the option is off.
    const bool wasOn = probe.isChecked();
    if (!wasOn)
        frame->GetCommandRouter().RouteCommand(31536);
    frame->GetCommandRouter().UpdateAction(&probe);
    EXPECT_TRUE(probe.isChecked());
    // The option is on before the browser opens, so its frame comes up with the splitter.
    view = OpenBrowser();
    auto* split = dynamic_cast<TGuiBrowserChildFrame*>(view->GetParentFrame());
    ASSERT_NE(split, nullptr);
    ASSERT_NE(split->GetSplitter(), nullptr);
    EXPECT_EQ(split->GetSplitter()->count(), 2);
    // The tree is the first pane and the other pane comes after it.
    EXPECT_EQ(split->GetSplitter()->widget(0), view->GetWidget());
    // The second toggle turns the option off again and shows that the command works both ways.
    frame->GetCommandRouter().RouteCommand(31536);
    frame->GetCommandRouter().UpdateAction(&probe);
    EXPECT_FALSE(probe.isChecked());
    // The windows close while the options are still attached; only then is the bridge taken away.
    frame->GetMdiArea()->closeAllSubWindows();
    frame->SetOptionsBridge(nullptr);
}

} // namespace
