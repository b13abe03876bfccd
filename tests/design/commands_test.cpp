// Context menus per kind, the commands contents run through the executor,
// and a locked registry that keeps every content away from the engine.

#include "DesignFixture.h"
#include "app/toolframe/TDalManager.h"
#include "design/browser/ContentCommands.h"
#include "design/browser/ContentMenus.h"
#include "design/content/ContentLookup.h"
#include "design/content/ObjectIds.h"
#include "design/content/TDalContentFolder.h"
#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPinBus.h"
#include "design/content/TDalContentPortBus.h"
#include "design/content/Trace.h"

#include <QMenu>
#include <functional>

namespace {

// "text|id" per entry, "text|-" for a disabled one, "-" for a separator,
// "title>" for a submenu.
QStringList Entries(const TDalContentBase* content, bool flag, bool* answer = nullptr) {
    QMenu menu;
    // The answer tells whether entries were built; the flag asks for the variant with the sort
    // entry.
    const bool built = content_menu::BuildContentMenu(*content, menu, flag);
    if (answer != nullptr)
        *answer = built;
    QStringList entries;
    // The order of the tests matters: separators and submenus are sorted out first, so that only
    // plain entries reach the branch that reads the command id from the action's data.
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            entries << "-";
        else if (action->menu() != nullptr)
            entries << action->text() + ">";
        else if (!action->isEnabled())
            entries << action->text() + "|-";
        else
            entries << action->text() + "|" + QString::number(action->data().toInt());
    }
    return entries;
}

const QStringList kBothTraces{"Trace Forward>", "Trace Backward>", "-"};
// Starts with a separator because it always follows other entries; views and instances share this
// block.
const QStringList kEdits{"-", "&Group|40278", "&Ungroup|40279", "Ungroup &All Levels|40286",
                         "-", "Unmap|40280",  "&Noopt|40282",   "&Don't Touch|40274"};

// Adds a Tcl command named record that does nothing but note its arguments. Tests hand its name to
// the functions that run commands and then read back exactly which words arrived.
class CommandsTest : public HierarchyTest {
protected:
    void SetUp() override {
        HierarchyTest::SetUp();
        Eval("set ::calls {}; proc record args { lappend ::calls $args }");
    }
    // Undone here and not in the tests, so it also happens after a failed ASSERT. One test names
    // an outside tool, and the menus of later tests would show its entry otherwise. The base class
    // goes last, after the interpreter has been used.
    void TearDown() override {
        Eval("rename record {}; set cross_probe_tool_name {}");
        HierarchyTest::TearDown();
    }
    // A Tcl list with one element per call, each being the list of that call's arguments: "{u1
    // u5}" is one call with two words, "u1 u5" would be two calls with one word each.
    QString Calls() { return Eval("set ::calls"); }
};

TEST_F(CommandsTest, MenusPerKind) {
    const TDalContentInstance* u1 = top->FindInstance("u1", nullptr, false);
    const QStringList viewMenu = kBothTraces +
                                 QStringList{"&Trace to HDL Source|40271", "&Trace to &Corbel|12010",
                                             "&Set As Present Design|40283", "-", "Un&fold|40281"} +
                                 kEdits + QStringList{"-", "View: rtl|-"};
    EXPECT_EQ(Entries(top, false), viewMenu);
    // The sorted menu has no traces, hence the cut of the three leading entries. Separator and
    // sort entry go in before the last two; the second line computes its place anew because the
    // list has grown by one, so the end reads separator, sort, separator, label.
    QStringList sorted = viewMenu.mid(3);
    sorted.insert(sorted.size() - 2, "-");
    sorted.insert(sorted.size() - 2, "&Sort ...|40272");
    EXPECT_EQ(Entries(top, true), sorted);

    const QStringList instanceMenu = kBothTraces +
                                     QStringList{"&Trace to HDL Source|40271", "Trace to &Corbel|12010", "-",
                                                 "&Set As Present Design|40283"} +
                                     kEdits + QStringList{"-", "Instance: u1|-"};
    EXPECT_EQ(Entries(u1, false), instanceMenu);
    // An instance follows the same pattern as a view: no traces with the flag set, and the sort
    // entry between separators just before the label.
    const QStringList instanceSorted = Entries(u1, true);
    EXPECT_FALSE(instanceSorted.contains("Trace Forward>"));
    EXPECT_EQ(instanceSorted.mid(instanceSorted.size() - 4),
              (QStringList{"-", "&Sort ...|40272", "-", "Instance: u1|-"}));

    EXPECT_EQ(Entries(top->FindNet("go", nullptr), false),
              (kBothTraces + QStringList{"&Trace to HDL Source|40271", "Trace to &Corbel|12010",
                                         "&Connect To Port|40287", "-", "Net: go|-"}));
    const QStringList probe{"&Trace to HDL Source|40271", "Trace to &Corbel|12010"};
    // Ports and pins offer a single direction: port go and pin q[0] lead forward, port p and pin
    // d[0] backward. Nets, views and instances have both.
    EXPECT_EQ(Entries(top->FindPort("go", false), false),
              (QStringList{"Trace Forward>", "-"} + probe + QStringList{"-", "Port: go|-"}));
    EXPECT_EQ(Entries(top->FindPort("p", false), false),
              (QStringList{"Trace Backward>", "-"} + probe + QStringList{"-", "Port: p|-"}));
    const TDalContentInstance* u2 = Instance("u2.u1");
    EXPECT_EQ(Entries(u2->FindPin("d[0]"), false),
              (QStringList{"Trace Backward>", "-"} + probe + QStringList{"-", "PortInst: d[0]|-"}));
    EXPECT_EQ(Entries(u2->FindPin("q[0]"), false),
              (QStringList{"Trace Forward>", "-"} + probe + QStringList{"-", "PortInst: q[0]|-"}));
    // With the flag a pin loses its trace submenu but gains no sort entry, unlike a view or an
    // instance.
    EXPECT_EQ(Entries(u2->FindPin("q[0]"), true), (probe + QStringList{"-", "PortInst: q[0]|-"}));

    // Buses, the library set, libraries and cells have nothing but the sort entry.
    const std::unique_ptr<TDalContentPinBus> pinBus =
        u1->GetPinBus(u1->GetDefiningView()->FindPortBus("D", false));
    const std::unique_ptr<TDalContentNetBus> netBus = top->CreateBitBus("data", nullptr);
    for (const TDalContentBase* content : std::initializer_list<const TDalContentBase*>{
             top->FindPortBus("data", false), pinBus.get(), netBus.get()}) {
        // For port, pin and net buses the menu stays empty even with the flag set, so they don't
        // get the sort entry either.
        EXPECT_TRUE(Entries(content, true).isEmpty()) << content->GetLabel().toStdString();
    }
    for (const TDalContentBase* content : std::initializer_list<const TDalContentBase*>{
             GetRootContent(), GetRootContent()->FindLibrary("work"), top->GetOwner()}) {
        EXPECT_TRUE(Entries(content, false).isEmpty());
        EXPECT_EQ(Entries(content, true), (QStringList{"&Sort ...|40272"}));
    }
    // So has a folder, after a separator when the menu holds entries already.
    const TDalContentFolder folder("Nets");
    EXPECT_TRUE(Entries(&folder, false).isEmpty());
    // An empty menu gets no leading separator. This one holds an entry already, so the result is
    // "first", a separator and the sort entry.
    QMenu filled;
    filled.addAction("first");
    EXPECT_TRUE(content_menu::BuildContentMenu(folder, filled, true));
    ASSERT_EQ(filled.actions().size(), 3);
    EXPECT_TRUE(filled.actions()[1]->isSeparator());
    EXPECT_EQ(filled.actions()[2]->text(), "&Sort ...");
    EXPECT_EQ(filled.actions()[2]->data().toInt(), 40272);

    // The outside cross-probe tool adds its own entry.
    Eval("set cross_probe_tool_name Quillet");
    EXPECT_EQ(Entries(top->FindPort("go", false), true),
              (probe + QStringList{"Trace to Quillet|11009", "-", "Port: go|-"}));
}

TEST_F(CommandsTest, CommandsRunThroughTheExecutorWithDesignNamesAsOneWord) {
    // A bit name reaches the command unchanged.
    ASSERT_TRUE(RunContentCommand(*top->FindNet("data[0]", nullptr), "record"));
    ASSERT_TRUE(RunContentCommand(*top->FindInstance("u1", nullptr, false), "record"));
    ASSERT_TRUE(RunContentCommand(*top, "record"));
    // Three calls with one word each. The bit name shows two pairs of braces, one for the word
    // itself and one for the argument list around it; the plain names need none.
    EXPECT_EQ(Calls(), "{{.work.hierarchy.rtl.data[0]}} .work.hierarchy.rtl.u1 .work.hierarchy.rtl");
    const QStringList transcript = Transcript();
    EXPECT_TRUE(transcript.contains("->record {.work.hierarchy.rtl.data[0]}"))
        << transcript.join("\n").toStdString();
    // An instance is passed through list_design, whereas the net above is a braced name. The space
    // before the closing bracket is part of the line.
    EXPECT_TRUE(transcript.contains("->record [list_design .work.hierarchy.rtl.u1 ]"));

    Eval("set ::calls {}");
    TDalContentArray<TDalContentNet> nets;
    nets.Add(top->FindNet("data[1]", nullptr));
    nets.Add(top->FindNet("go", nullptr));
    // Runs the command once per content, so two nets leave two entries in the record.
    EXPECT_TRUE(RunCommandForEach(nets, "record"));
    EXPECT_EQ(Calls(), "{{.work.hierarchy.rtl.data[1]}} .work.hierarchy.rtl.go");
}

TEST_F(CommandsTest, OneCommandForTheInstancesOfOneView) {
    TDalContentArray<TDalContentInstance> instances;
    instances.Add(top->FindInstance("u1", nullptr, false));
    instances.Add(top->FindInstance("u5", nullptr, false));
    // The present design is the top: no push_design.
    ASSERT_TRUE(RunCommandInView(instances, "record"));
    EXPECT_EQ(Calls(), "{u1 u5}");
    EXPECT_TRUE(Transcript().contains("->record u1 u5 "));

    // In another view than the present design the command runs inside it.
    Eval("set ::calls {}");
    TDalContentArray<TDalContentInstance> inner;
    // u2 lies inside u1, whose view is l1. The command therefore needs l1 as present design and
    // the short name u2.
    inner.Add(Instance("u2.u1"));
    ASSERT_TRUE(RunCommandInView(inner, "record"));
    EXPECT_EQ(Calls(), "u2");
    const QStringList transcript = Transcript();
    const qsizetype push = transcript.indexOf("->push_design .work.l1.rtl");
    // A missing line gives -1, and mid would then compare the wrong part of the transcript, so the
    // test stops here.
    ASSERT_GE(push, 0) << transcript.join("\n").toStdString();
    // The three lines must follow each other directly. Without the pop the present design would
    // remain l1, and later commands with short names would look for them there.
    EXPECT_EQ(transcript.mid(push + 1, 2), (QStringList{"->record u2 ", "->pop_design"}));
    // The same view (with "API Database" registered the store makes a fresh
    // content after the push and pop).
    ASSERT_NE(GetPresentDesignContent(), nullptr);
    EXPECT_TRUE(GetPresentDesignContent()->IsSameContent(top));

    // Instances of two views: an error line, nothing run.
    Eval("set ::calls {}");
    TDalContentArray<TDalContentInstance> mixed;
    mixed.Add(top->FindInstance("u1", nullptr, false));
    // u1 lies in the top view and u2 in l1, so no single present design could serve both names.
    mixed.Add(Instance("u2.u1"));
    EXPECT_FALSE(RunCommandInView(mixed, "group"));
    EXPECT_EQ(Calls(), "");
    EXPECT_TRUE(Transcript().contains("Error, 'group' can not work across multiple views"));
    // An empty list and a list without instances both answer false, and the record stays empty:
    // there is no view to run in.
    EXPECT_FALSE(RunCommandInView(TDalContentArray<TDalContentInstance>(), "record"));
    TDalContentArray<> noInstances;
    noInstances.Add(top->FindNet("go", nullptr));
    EXPECT_FALSE(RunCommandInView(noInstances, "record"));
    EXPECT_EQ(Calls(), "");
}

TEST_F(CommandsTest, ALockedRegistryKeepsEveryContentAwayFromTheEngine) {
    // All contents are fetched before the lock, since the look-ups themselves give nothing while
    // it is held.
    TDalContentInstance* u1 = top->FindInstance("u1", nullptr, false);
    TDalContentNet* go = top->FindNet("go", nullptr);
    TDalContentNet* loopOut = top->FindNet("loop_out", nullptr);
    TDalContentPort* clk = top->FindPort("clk", false);
    TDalContentPin* pin = u1->FindPin("clk");
    const TDalContentPortBus* data = top->FindPortBus("data", false);
    TDalContentArray<TDalContentInstance> both;
    both.Add(u1);
    both.Add(top->FindInstance("u5", nullptr, false));
    // Each answer as "empty" (locked) or not; the same calls answer while unlocked.
    using Probe = std::function<bool()>;
    // Each probe is true only if the engine gave an answer. Most listings also check that
    // something came back, because a call may succeed with an empty list. The arrays live inside
    // the lambdas, so the second run can't find entries left by the first.
    const std::vector<std::pair<const char*, Probe>> probes = {
        {"libraries",
         [] {
             TDalContentArray<TDalContentLibrary> l;
             return GetRootContent()->GetLibraries(l) && !l.IsEmpty();
         }},
        {"instances",
         [&] {
             TDalContentArray<TDalContentInstance> l;
             return top->GetInstances(l, nullptr, true) && !l.IsEmpty();
         }},
        {"nets",
         [&] {
             TDalContentArray<TDalContentNet> l;
             return top->GetNets(l, nullptr, true) && !l.IsEmpty();
         }},
        {"ports",
         [&] {
             TDalContentArray<TDalContentPort> l;
             return top->GetPorts(l, true) && !l.IsEmpty();
         }},
        {"find net", [&] { return top->FindNet("go", nullptr) != nullptr; }},
        {"owner", [&] { return u1->GetOwner() != nullptr; }},
        {"defining view", [&] { return u1->GetDefiningView() != nullptr; }},
        {"pins",
         [&] {
             TDalContentArray<TDalContentPin> l;
             return u1->GetPins(l, true) && !l.IsEmpty();
         }},
        {"pin net", [&] { return pin->GetNet() != nullptr; }},
        {"driver", [&] { return loopOut->GetDrivingInstance() != nullptr; }},
        {"direction", [&] { return !clk->GetDirectionName().isEmpty(); }},
        {"clock", [&] { return clk->HasClockAttribute(); }},
        {"port bus members",
         [&] {
             TDalContentArray<TDalContentPort> l;
             return data->GetMemberPorts(l);
         }},
        {"attributes",
         [&] {
             QStringList l;
             return clk->GetAttributes(l, true, true, true) && !l.isEmpty();
         }},
        {"instance info",
         [&] {
             QStringList l;
             return u1->AppendInfoText(l, false);
         }},
        {"pin info",
         [&] {
             QStringList l;
             return pin->AppendInfoText(l, false);
         }},
        {"openable", [&] { return u1->IsOpenable(); }},
        {"type of cell", [&] { return top->GetOwner() != nullptr; }},
        {"trace",
         [&] {
             TDalContentArray<> r;
             // The trace returns a number, and anything above 0 counts as an answer.
             return TraceConnectivity(go, 1, r, -1) > 0;
         }},
        {"resolve", [&] { return go->Resolve() != nullptr; }},
        {"pin menu",
         [&] {
             QMenu m;
             return content_menu::BuildContentMenu(*pin, m, false);
         }},
        {"run command", [&] { return RunContentCommand(*go, "record"); }},
        {"run in view", [&] { return RunCommandInView(both, "record"); }},
        {"ids",
         [&] {
             TDalOwnedContents r;
             return CreateContentsFromObjectId(top, r, "net go");
         }},
    };
    // The checks up to Unlock are EXPECTs: a failed ASSERT would leave the test with the registry
    // still locked.
    GetDalManager()->Lock();
    for (const auto& [name, probe] : probes)
        EXPECT_FALSE(probe()) << name;
    // Reading the record still works under the lock, as it goes straight to the interpreter. It
    // must be empty, so the two command probes were stopped before anything ran.
    EXPECT_EQ(Calls(), "");
    GetDalManager()->Unlock();
    // The same probes must all succeed now. Without this second pass, a probe that can never
    // answer would go unnoticed in the first.
    for (const auto& [name, probe] : probes)
        EXPECT_TRUE(probe()) << name;
    // The command probes have run by now, so the record can no longer be empty.
    EXPECT_NE(Calls(), "");
}

} // namespace
