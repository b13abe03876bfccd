// The questions contents ask of the engine: directions, view kinds,
// libraries' buffers and symbols, places of reference, registers and the
// hierarchy relations between contents.

#include "ContentLists.h"
#include "DesignFixture.h"
#include "app/toolframe/TDalContentFile.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentFolder.h"
#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentPin.h"
#include "design/content/TDalContentPort.h"
#include "engine/api/hier.h"
#include "engine/db/attributes.h"

namespace {

using QueriesTest = HierarchyTest;

TEST_F(QueriesTest, DirectionsOfPortsAndPins) {
    const TDalContentPort* in = top->FindPort("go", false);
    const TDalContentPort* out = top->FindPort("p", false);
    EXPECT_EQ(in->GetDirectionName(), "input");
    EXPECT_EQ(out->GetDirectionName(), "output");
    EXPECT_TRUE(in->IsInput());
    EXPECT_TRUE(out->IsOutput());
    // Loose: any port for a requested 2; only 2 is a wildcard for MatchesDirection.
    EXPECT_TRUE(in->HasDirection(2, true));
    EXPECT_FALSE(in->HasDirection(2, false));
    EXPECT_FALSE(in->HasDirection(1, true));
    EXPECT_TRUE(in->MatchesDirection(2));
    // The port go is an input, so a requested 0 fits it and 1 does not. The same pair of codes, 0
    // for input and 1 for output, is tried with HasDirection above.
    EXPECT_TRUE(in->MatchesDirection(0));
    EXPECT_FALSE(in->MatchesDirection(1));

    // A net's pins: 0 its drivers, 1 its loads, 2 all, anything else none.
    const TDalContentNet* loop = top->FindNet("loop_out", nullptr);
    // One array serves all four cases. Case 3 expects it empty right after case 2 left two pins in
    // it, so GetPins has to replace the old contents and not append to them.
    TDalContentArray<TDalContentPin> pins;
    struct Case {
        int direction;
        QStringList pins;
    };
    for (const Case& c : {Case{0, {"out"}}, Case{1, {"A"}}, Case{2, {"A", "out"}}, Case{3, {}}}) {
        // The return value tells that the query was carried out, not that a pin was found:
        // direction 3 also has to return true, with no pins.
        ASSERT_TRUE(loop->GetPins(pins, c.direction));
        QStringList names = Names(pins);
        // Sorting keeps the comparison independent of the order in which the net lists its pins.
        names.sort();
        EXPECT_EQ(names, c.pins) << c.direction;
    }
    TDalContentArray<TDalContentPort> ports;
    ASSERT_TRUE(loop->GetPorts(ports, 2));
    EXPECT_EQ(Names(ports), QStringList{"loop_out"});
    // The port loop_out is listed for 2 but not for 0. As with GetPins, the call still returns
    // true and clears the port that the previous call left in the array.
    ASSERT_TRUE(loop->GetPorts(ports, 0));
    EXPECT_TRUE(ports.IsEmpty());
    EXPECT_EQ(loop->GetDrivingInstance()->GetDefiningView()->GetFunction(), 11);
    const TDalContentPin* d = Instance("u2.u1")->FindPin("d[0]");
    // The second argument turns the reading of the direction round: the same pin d[0] fits 0 when
    // it is false and 1 when it is true.
    EXPECT_TRUE(d->MatchesDirection(0, false));
    EXPECT_TRUE(d->MatchesDirection(1, true));
    EXPECT_FALSE(d->MatchesDirection(0, true));
    EXPECT_TRUE(d->HasDirection(2, true));
    // Starting at -1 means that a call which reports success without writing an index fails the
    // comparison with 0.
    int index = -1;
    ASSERT_TRUE(d->GetBusIndex(index));
    EXPECT_EQ(index, 0);
    QString bus;
    ASSERT_TRUE(d->IsInBus(&bus));
    EXPECT_EQ(bus, "d");
}

TEST_F(QueriesTest, KindsOfViewsAndInstances) {
    const TDalContentInstance* u1 = top->FindInstance("u1", nullptr, false);
    const TDalContentInstance* vcc = top->FindInstance("VCC", nullptr, false);
    EXPECT_TRUE(u1->IsOpenable());
    EXPECT_TRUE(u1->IsUserView());
    EXPECT_TRUE(u1->HasImplementationView());
    EXPECT_FALSE(u1->IsInterfaceOnly());
    EXPECT_FALSE(u1->IsPrimitive());
    EXPECT_FALSE(vcc->IsOpenable());
    EXPECT_TRUE(vcc->IsPrimitive());
    EXPECT_TRUE(vcc->IsPowerSource());
    EXPECT_TRUE(vcc->IsFunction1());
    EXPECT_TRUE(vcc->HasFunctionCover());
    EXPECT_FALSE(vcc->IsFlipFlop());
    TDalContentArray<TDalContentInstance> visible;
    // VCC was found by name above with the same false argument, yet the listing has to leave out
    // both VCC and GND. Hidden instances stay reachable by name.
    ASSERT_TRUE(top->GetInstances(visible, nullptr, false));
    EXPECT_FALSE(Names(visible).contains("VCC"));
    EXPECT_FALSE(Names(visible).contains("GND"));
    EXPECT_EQ(top->GetFunction(), 21);
    EXPECT_EQ(top->GetOperatorType(), 34);
    EXPECT_FALSE(top->IsOperator());
    EXPECT_FALSE(top->IsBufferShell());
    EXPECT_TRUE(View("l3")->GetOwner()->IsModule());
    EXPECT_EQ(View("l3")->GetOwner()->GetViewCount(), 1);
    EXPECT_EQ(View("l3")->GetOwner()->GetFirstView(), View("l3"));
    EXPECT_EQ(View("l3")->GetOwner()->FindView("rtl"), View("l3"));
    EXPECT_EQ(View("l3")->GetRtlVersion(), View("l3"));

    // u3 sits in l2, which u2 uses inside l1, which u1 uses in the top.
    TDalContentArray<TDalContentInstance> enclosing;
    // The path reads from the inside out, so u3.u2.u1 is u3 inside u2 inside u1. The answer runs
    // the other way, outermost first, and leaves out u3 itself: u1, then u2.
    ASSERT_TRUE(TDalContentInstance::FindOrCreate(Instance("u3.u2.u1")->GetEngineObject(), nullptr)
                    ->GetEnclosingInstances(top, enclosing));
    EXPECT_EQ(Names(enclosing), (QStringList{"u1", "u2"}));
    // Nothing lies between u1 and the top, so the call returns false. Only the return value is
    // checked here, not what the array holds afterwards.
    EXPECT_FALSE(u1->GetEnclosingInstances(top, enclosing));

    QHash<QString, TDalContentInstance*> registers;
    // The hash is keyed by instance name and reaches below the top: it holds a register of the top
    // level itself, the one inside u3.u2.u1 and the one in u5.
    top->CollectRegisterInstances(registers, nullptr);
    QStringList keys = registers.keys();
    // A QHash has no fixed key order, so the keys are sorted before they are addressed by
    // position.
    keys.sort();
    // The count has to be asserted, not just expected, because the next lines index the list up to
    // keys[2].
    ASSERT_EQ(keys.size(), 3);
    EXPECT_TRUE(keys[0].startsWith("_procdff_")) << keys[0].toStdString();
    EXPECT_TRUE(keys[1].endsWith(".u3.u2.u1")) << keys[1].toStdString();
    EXPECT_TRUE(keys[2].endsWith(".u5")) << keys[2].toStdString();
}

TEST_F(QueriesTest, GlobalBuffersAndSymbolLibrariesOfALibrary) {
    TDalContentLibrary* work = GetRootContent()->FindLibrary("work");
    TDalContentArray<TDalContentCell> buffers;
    EXPECT_FALSE(work->GetGlobalBufferCells(buffers));
    // The attribute holds a list of names separated by spaces. No cell comes back for BUFGP, so of
    // the two names only l3 is in the answer.
    ASSERT_TRUE(zorovure::db::SetAttribute(work->GetEngineObject(), "global_buffer_names", "l3 BUFGP"));
    ASSERT_TRUE(work->GetGlobalBufferCells(buffers));
    EXPECT_EQ(Names(buffers), QStringList{"l3"});
    EXPECT_TRUE(View("l3")->GetOwner()->IsGlobalBufferCell());
    EXPECT_FALSE(View("l2")->GetOwner()->IsGlobalBufferCell());
    EXPECT_TRUE(View("l3")->IsIoBufferCell(1));
    EXPECT_FALSE(View("l3")->IsIoBufferCell(0));

    EXPECT_EQ(top->GetSymbolLibraryFile(nullptr), "");
    ASSERT_TRUE(zorovure::db::SetAttribute(work->GetEngineObject(), "symbol_lib_file", "work.sym"));
    EXPECT_EQ(work->GetSymbolLibraryFile(nullptr), "work.sym");
    // The attribute is set on the library alone. The view top and the instance u2.u1 have to give
    // the same file, where the view gave an empty string before.
    EXPECT_EQ(top->GetSymbolLibraryFile(nullptr), "work.sym");
    EXPECT_EQ(Instance("u2.u1")->GetSymbolLibraryFile(nullptr), "work.sym");
}

TEST_F(QueriesTest, PlacesOfReferenceAndTheirTables) {
    TDalContentInstance* u1 = top->FindInstance("u1", nullptr, false);
    // The caller creates and frees the table; the query fills it and returns 0 on success. Keys
    // are compared as pointers, so one object is entered once.
    st_table* files = st_init_table(st_ptrcmp, st_ptrhash);
    ASSERT_EQ(u1->GetPoRFiles(files), 0);
    const QList<TGuiHdlTextInfo> infos = HdlInfosFromTable(files);
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].GetFileName().endsWith("hierarchy.v"));
    EXPECT_EQ(infos[0].GetFirstLine(), 23);
    EXPECT_EQ(infos[0].GetLastLine(), 23);
    st_free_table(files);

    // The inverter and the xor come from one source line.
    st_table* objects = st_init_table(st_ptrcmp, st_ptrhash);
    ASSERT_EQ(Named("_not")->GetPoRObjectsInView(top, objects), 0);
    TDalContentArray<> related;
    ContentsFromTable(objects, related);
    EXPECT_TRUE(Names(related).contains(Named("_xor")->GetName())) << Names(related).join(" ").toStdString();
    st_free_table(objects);
    // Unlike the query over a whole view, this one picks only from the candidates offered. u1 is
    // offered too but does not share the source place of the inverter, so the xor alone comes
    // back.
    TDalContentArray<> candidates;
    candidates.Add(Named("_xor"));
    candidates.Add(u1);
    objects = st_init_table(st_ptrcmp, st_ptrhash);
    ASSERT_EQ(Named("_not")->GetPoRObjects(candidates, objects), 0);
    // The assignment empties the array and yields a reference to it, so the function fills the
    // same array without the names from the previous query.
    ContentsFromTable(objects, related = TDalContentArray<>());
    EXPECT_EQ(Names(related), QStringList{Named("_xor")->GetName()});
    st_free_table(objects);
}

TEST_F(QueriesTest, WhoLiesInWhoseHierarchy) {
    const TDalContentInstance* u3 = Instance("u3.u2.u1");
    const TDalContentInstance* u1 = top->FindInstance("u1", nullptr, false);
    const TDalContentNet* inner = TDalContentNet::FindByPath("/sx0/work/hierarchy/rtl/clk.u2.u1");
    // The net clk.u2.u1 lies in the instance u2.u1, as u3 does, and the pair is accepted. The net
    // go and the instance u5 lie in the top, outside u2.u1, and are refused for the same u3.
    EXPECT_TRUE(IsInHierarchyOf(u3, inner));
    EXPECT_TRUE(IsInHierarchyOf(u1, u3));
    EXPECT_FALSE(IsInHierarchyOf(u3, top->FindNet("go", nullptr)));
    EXPECT_FALSE(IsInHierarchyOf(u3, top->FindInstance("u5", nullptr, false)));
    EXPECT_TRUE(IsInHierarchyOf(GetRootContent(), u3));
    EXPECT_FALSE(IsInHierarchyOf(nullptr, u3));
}

TEST_F(DesignTest, EntitiesAndArchitecturesOfInterfaceViews) {
    int code = TCL_OK;
    // The braces keep Tcl from splitting or substituting anything in the path.
    Eval(QStringLiteral("read -format VHDL -design shell {%1}").arg(FixturePath("interface.vhd")), &code);
    ASSERT_EQ(code, TCL_OK);
    SendDesignChanged();
    const TDalContentView* view = View("shell", "interface");
    ASSERT_NE(view, nullptr);
    // For a design read from VHDL the view is called an architecture and its cell an entity, and
    // IsModule is false for that cell, whereas it is true for l3 in the hierarchy design.
    EXPECT_EQ(view->GetTypeName(), "Architecture");
    EXPECT_EQ(view->GetOwner()->GetTypeName(), "Entity");
    EXPECT_FALSE(view->GetOwner()->IsModule());
}

TEST(FolderAndFile, TextsWithoutEngineObjects) {
    const TDalContentFile file("C:\\a\\b.v");
    // Backslashes become forward slashes, and all three calls return the same converted path.
    EXPECT_EQ(file.GetPath(), "C:/a/b.v");
    EXPECT_EQ(file.GetPath(true), "C:/a/b.v");
    EXPECT_EQ(file.GetFilePath(), "C:/a/b.v");
    EXPECT_TRUE(file.IsFile());
    EXPECT_TRUE(file.IsValid());
    QStringList parts;
    // A file is valid although its path names no place in the design, so the path cannot be split
    // into parts. The folder below is the opposite case: it has a name and a path but is not
    // valid.
    EXPECT_FALSE(file.SplitPath(parts));
    const TDalContentFolder folder("Ports");
    EXPECT_TRUE(folder.IsFolder());
    EXPECT_EQ(folder.GetName(), "Ports");
    EXPECT_EQ(folder.GetPath(), "Ports");
    EXPECT_FALSE(folder.IsValid());
    EXPECT_EQ(folder.GetKindCode(), 15);
}

} // namespace
