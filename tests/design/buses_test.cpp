// Buses of ports, nets and pins; what the view lists with and without bus
// bits; where a view is used; instances grouped into arrays.

#include "ContentLists.h"
#include "DesignFixture.h"
#include "design/content/BitNetIndex.h"
#include "design/content/BusNames.h"
#include "design/content/ObjectIds.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPinBus.h"
#include "design/content/TDalContentPortBus.h"
#include "design/content/UniqueInstances.h"

namespace {

TEST(BitBusNames, RangeAndStepFollowTheIndexesMet) {
    struct Case {
        QList<int> indexes;
        const char* name;
    };
    // The name takes the first and last index as they come, then the step without its sign: 4, 2,
    // 0 gives "a[4:0:2]". A step of 1 is left out, while a single index has step 0 and does show
    // it, as in "a[3:3:0]".
    for (const Case& c : {Case{{0, 1, 2}, "a[0:2]"}, Case{{0, 2, 4}, "a[0:4:2]"}, Case{{3}, "a[3:3:0]"},
                          Case{{7, 6, 5, 4, 3, 2, 1, 0}, "a[7:0]"}, Case{{4, 2, 0}, "a[4:0:2]"}}) {
        EXPECT_EQ(FormatBitBusName("a", c.indexes), c.name);
    }
}

TEST_F(DesignTest, BitBusesNetListingsAndPortBuses) {
    ReadFixture("hierarchy.v", "hierarchy");
    const TDalContentView* top = View("hierarchy");
    ASSERT_NE(top, nullptr);

    // Bits are taken by their base without regard to case, in engine order.
    const std::unique_ptr<TDalContentNetBus> q5 = top->CreateBitBus("Q5", nullptr);
    ASSERT_NE(q5, nullptr);
    // The bus is spelled as it was asked for, "Q5", while its members keep their own "q5[0]". The
    // range 0:3 is the engine's order of the bits, not the 3:0 of the port bus with the same base.
    EXPECT_EQ(q5->GetName(), "Q5[0:3]");
    TDalContentArray<TDalContentNet> members;
    ASSERT_TRUE(q5->GetMemberNets(members));
    EXPECT_EQ(Names(members), (QStringList{"q5[0]", "q5[1]", "q5[2]", "q5[3]"}));
    EXPECT_EQ(q5->GetBusBaseName(), "Q5");
    // A base without any bits gives null, not an empty bus.
    EXPECT_EQ(top->CreateBitBus("nothing", nullptr), nullptr);
    // A listing's index of bits serves its own view only.
    const auto name = [](const std::unique_ptr<TDalContentNetBus>& bus) {
        return bus != nullptr ? bus->GetName() : QString();
    };
    // With an index built for this view the bus is found through it and the name comes out as
    // "q5[0:3]".
    BitNetIndex own(top->GetEngineObject());
    EXPECT_EQ(name(top->CreateBitBus("q5", nullptr, &own)), "q5[0:3]");
    // An index built for l1 must not be used for the top view. The result is then the same as
    // without an index, "Q5[0:3]" in the caller's spelling, rather than null or a bus of l1.
    BitNetIndex other(View("l1")->GetEngineObject());
    EXPECT_EQ(name(top->CreateBitBus("Q5", nullptr, &other)), "Q5[0:3]");

    // Without all the bits of buses stay out of the listings.
    TDalContentArray<TDalContentNet> nets;
    ASSERT_TRUE(top->GetNets(nets, nullptr, false));
    EXPECT_FALSE(Names(nets).contains("data[0]"));
    EXPECT_TRUE(Names(nets).contains("go"));
    ASSERT_TRUE(top->GetNets(nets, nullptr, true));
    EXPECT_TRUE(Names(nets).contains("data[0]"));
    TDalContentArray<TDalContentPort> ports;
    ASSERT_TRUE(top->GetPorts(ports, false));
    EXPECT_EQ(Names(ports), (QStringList{"clk", "go", "p", "loop_out", "one"}));
    // The ten are the eight bits of data and two of the single ports. The array still held five
    // ports from the call before, so the listing replaces its contents instead of appending.
    ASSERT_TRUE(top->GetPortsByDirection(ports, 0, false, true));
    EXPECT_EQ(ports.GetSize(), 10);
    TDalContentArray<TDalContentPortBus> portBuses;
    ASSERT_TRUE(top->GetPortBuses(portBuses));
    EXPECT_EQ(Names(portBuses), (QStringList{"data[7:0]", "q[3:0]", "o[7:0]", "wide[35:0]", "q5[3:0]"}));
    ASSERT_TRUE(top->GetPortBusesByDirection(portBuses, 0, false));
    EXPECT_EQ(Names(portBuses), (QStringList{"data[7:0]"}));
    // The port bus is found by its base, whatever range is asked for.
    EXPECT_EQ(top->FindPortBus("data[3:0]", false)->GetName(), "data[7:0]");
    // The second argument of FindPortBus turns letter case off: "DATA" finds the bus with true and
    // nothing with false.
    EXPECT_EQ(top->FindPortBus("DATA", true)->GetName(), "data[7:0]");
    EXPECT_EQ(top->FindPortBus("DATA", false), nullptr);

    // A port bus's net bus names the port bus and holds each net once.
    const TDalContentPortBus* data = top->FindPortBus("data", false);
    const std::unique_ptr<TDalContentNetBus> dataNets = data->GetNetBus(nullptr);
    ASSERT_NE(dataNets, nullptr);
    EXPECT_EQ(dataNets->GetName(), "data[7:0]");
    // The array held the four bits of q5 until now; a size of 8 shows that it was refilled. The
    // order is that of the port bus, starting at data[7].
    ASSERT_TRUE(dataNets->GetMemberNets(members));
    EXPECT_EQ(members.GetSize(), 8);
    EXPECT_EQ(members[0]->GetName(), "data[7]");
    // Two calls give two contents, equal by path.
    const std::unique_ptr<TDalContentNetBus> again = data->GetNetBus(nullptr);
    // Each call hands the caller a bus of its own to free, so two buses have to be matched with
    // Compare, where 0 means equal, and never by pointer.
    EXPECT_NE(again.get(), dataNets.get());
    EXPECT_EQ(again->Compare(dataNets.get(), false), 0);
    // The constant buses of uk: all bits on the one VCC net.
    const TDalContentPortBus* k = View("consts")->FindPortBus("k", false);
    // The name comes from the port bus and keeps its full range, even though all eight bits share
    // a single net.
    EXPECT_EQ(k->GetNetBus(nullptr)->GetName(), "k[7:0]");
    // Seen from the instance, the pins of k meet no bus outside, so the connected bus is null and
    // callers have to check for it.
    EXPECT_EQ(TDalContentInstance::FindByPath("/sx0/work/hierarchy/rtl/uk")->GetPinBus(k)->GetConnectedBus(),
              nullptr);

    // A bit net knows its bus: the port bus's, else the bits of its base.
    EXPECT_EQ(top->FindNet("data[2]", nullptr)->FindNetBus()->GetName(), "data[7:0]");
    // A net without a bit index belongs to no bus and answers null.
    EXPECT_EQ(top->FindNet("go", nullptr)->FindNetBus(), nullptr);
}

TEST_F(DesignTest, NetBusesOfDifferentViewsStayApart) {
    ReadFixture("hierarchy.v", "hierarchy");
    // Two buses of one name: q[3:0] of l2 and q[3:0] of l3.
    const std::unique_ptr<TDalContentNetBus> inL2 = View("l2")->FindPortBus("q", false)->GetNetBus(nullptr);
    const std::unique_ptr<TDalContentNetBus> inL3 = View("l3")->FindPortBus("q", false)->GetNetBus(nullptr);
    ASSERT_NE(inL2, nullptr);
    ASSERT_NE(inL3, nullptr);
    EXPECT_EQ(inL2->GetName(), inL3->GetName());
    // The names are equal, so only the views tell the two buses apart. A comparison by name would
    // merge them in listings that add uniquely.
    EXPECT_NE(inL2->Compare(inL3.get(), false), 0);
    TDalContentArray<TDalContentNetBus> both;
    both.AddUnique(inL2.get());
    // The answer is a position: 1 means that the bus was added as the second entry and not taken
    // for the one at 0.
    EXPECT_EQ(both.AddUnique(inL3.get()), 1);
    // Under two parents one bus is two contents.
    const std::unique_ptr<TDalContentNetBus> scoped =
        View("l2")->FindPortBus("q", false)->GetNetBus(Instance("u2.u1"));
    // The path leaves out the parent instance, so both have the same path, and Compare must look
    // at the scope as well. Code that uses the path alone as a key would mix up the two
    // placements.
    EXPECT_EQ(scoped->GetPath(), inL2->GetPath());
    EXPECT_NE(scoped->Compare(inL2.get(), false), 0);
}

TEST_F(DesignTest, PortBusMembersWhereUsedAndPinBusIds) {
    ReadDemo();
    const TDalContentView* top = View("demo_top");
    const TDalContentPortBus* request = top->FindPortBus("request", false);
    ASSERT_NE(request, nullptr);
    TDalContentArray<TDalContentPort> members;
    ASSERT_TRUE(request->GetMemberPorts(members));
    EXPECT_EQ(Names(members), (QStringList{"request[7]", "request[6]", "request[5]", "request[4]",
                                           "request[3]", "request[2]", "request[1]", "request[0]"}));
    int index = -1;
    QString base;
    // Splits a bit's name into base and index through the two output arguments: members[2] is
    // request[5], giving "request" and 5. A port such as clk, which is no bit, answers false.
    ASSERT_TRUE(members[2]->GetBusBitParts(base, index));
    EXPECT_EQ(base, "request");
    EXPECT_EQ(index, 5);
    EXPECT_FALSE(top->FindPort("clk", false)->GetBusBitParts(base, index));

    TDalContentInstance* fifo = top->FindInstance("u_fifo", nullptr, false);
    TDalContentArray<TDalContentInstance> users;
    // Asks a view where it is used, not what it contains. The view of u_fifo has one user, the
    // very content that FindInstance returned.
    ASSERT_TRUE(fifo->GetDefiningView()->GetInstanceList(users, nullptr));
    ASSERT_EQ(users.GetSize(), 1);
    EXPECT_EQ(users[0], fifo);
    // Nothing instantiates the top view. That is a success with an empty list, so the return value
    // alone doesn't tell whether there are users, and the entry from the call before is gone.
    ASSERT_TRUE(top->GetInstanceList(users, nullptr));
    EXPECT_TRUE(users.IsEmpty());

    TDalContentArray<TDalContentPinBus> pinBuses;
    ASSERT_TRUE(fifo->GetPinBuses(pinBuses));
    EXPECT_EQ(Names(pinBuses), (QStringList{"din[7:0]", "dout[7:0]"}));
    // Direction 1 leaves dout alone; the call replaces the earlier two entries, which makes
    // pinBuses[0] below the dout bus.
    ASSERT_TRUE(fifo->GetPinBusesByDirection(pinBuses, 1));
    EXPECT_EQ(Names(pinBuses), (QStringList{"dout[7:0]"}));
    // The connected bus is the net bus of the surrounding view, whose name need not match the pin
    // bus: dout[7:0] is wired to current[7:0].
    EXPECT_EQ(pinBuses[0]->GetConnectedBus()->GetName(), "current[7:0]");
    TDalContentArray<TDalContentPin> pins;
    ASSERT_TRUE(fifo->GetPins(pins, false));
    EXPECT_EQ(Names(pins), (QStringList{"clk", "empty", "full", "pop", "push", "rst"}));
    ASSERT_TRUE(fifo->GetPins(pins, true));
    // The 22 pins are the six single ones above plus eight bits each of din and dout.
    EXPECT_EQ(pins.GetSize(), 22);
    EXPECT_TRUE(pins.GetSize() > 0 && pins[2]->IsInBus());
}

TEST_F(DesignTest, ThreeWordPinBusIdsResolveThroughTheEnginesBitNames) {
    ReadFixture("hierarchy.v", "hierarchy");
    const TDalContentView* top = View("hierarchy");
    TDalOwnedContents results;
    // The three words are the kind, the instance and the bus with its range. The instance is
    // looked up in the view given as first argument, so an id has meaning only together with its
    // view.
    ASSERT_TRUE(CreateContentsFromObjectId(top, results, "pinBus u1 D[7:0]"));
    ASSERT_EQ(results.size(), 1u);
    const auto* bus = dynamic_cast<const TDalContentPinBus*>(results[0].get());
    ASSERT_NE(bus, nullptr);
    // The path ends in the bus and then its first bit. That bit also lends the bus its engine
    // object, the one of pin D[7], as the checks below show.
    EXPECT_TRUE(bus->GetPath().endsWith("/u1/D[7:0]/D(7)")) << bus->GetPath().toStdString();
    EXPECT_EQ(bus->GetName(), "D[7:0]");
    ASSERT_NE(bus->GetEngineObject(), nullptr);
    EXPECT_EQ(bus->GetEngineObject(),
              top->FindInstance("u1", nullptr, false)->FindPin("D[7]")->GetEngineObject());
    EXPECT_EQ(bus->GetOwner(), top->FindInstance("u1", nullptr, false));
    // The id made for the same view is the text that the bus was found by, so ids can be stored
    // and read back.
    EXPECT_EQ(bus->GetObjectId(top), "pinBus u1 D[7:0]");
    // The results own their contents; bus dangles from here on and must not be used again.
    results.clear();
    // An unknown bus on a known instance fails without leaving a partial result, and an id without
    // a view fails too.
    EXPECT_FALSE(CreateContentsFromObjectId(top, results, "pinBus u1 X[7:0]"));
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(CreateContentsFromObjectId(nullptr, results, "pinBus u1 D[7:0]"));
}

TEST_F(DesignTest, NetBusesOfAViewGrowThroughItsInstances) {
    ReadFixture("hierarchy.v", "hierarchy");
    TDalContentArray<TDalContentNetBus> buses;
    ASSERT_TRUE(View("hierarchy")->GetNetBuses(buses, nullptr));
    EXPECT_EQ(Names(buses), (QStringList{"data[7:0]", "q[3:0]", "o[7:0]", "wide[35:0]", "q5[3:0]"}));
    TDalContentArray<TDalContentNetBus> inner;
    ASSERT_TRUE(View("l1")->GetNetBuses(inner, nullptr));
    EXPECT_EQ(Names(inner), (QStringList{"D[7:0]", "q[3:0]"}));
    QSet<QString> seen;
    // The instance answers with D[3:0], narrower than the D[7:0] that l1 lists. The set passed in
    // collects the base names without their ranges.
    ASSERT_TRUE(Instance("u2.u1")->GetNetBuses(inner, seen));
    EXPECT_EQ(Names(inner), (QStringList{"D[3:0]", "q[3:0]"}));
    EXPECT_EQ(seen, (QSet<QString>{"D", "q"}));
}

// Each instance once, by engine object and scope: a copy of one already there
// is refused, the same engine instance placed under another scope is not.
TEST_F(DesignTest, InstancesAlongABusAreGatheredOncePerPlacement) {
    ReadFixture("arrays.v", "arrays");
    UniqueInstances along;
    // The net bus is a temporary and ends with this statement, while the gathered instances are
    // used after it.
    ASSERT_TRUE(View("arrays")->FindPortBus("bus", false)->GetNetBus(nullptr)->GetConnectedInstances(along));
    // Four pins each on the bus, each instance once, in the engine's order.
    EXPECT_EQ(Names(along.Get()), (QStringList{"s0", "s1", "t0", "t1"}));
    // The clone has another address but the same engine object and scope, so it counts as already
    // there. The cast holds because a copy of an instance is an instance itself.
    const std::unique_ptr<TDalContentBase> copy = along[0]->Clone();
    EXPECT_FALSE(along.Add(static_cast<TDalContentInstance*>(copy.get())));
    // Null is refused like a duplicate and adds no entry, so the size stays 4.
    EXPECT_FALSE(along.Add(nullptr));
    EXPECT_EQ(along.GetSize(), 4);

    ReadFixture("hierarchy.v", "hierarchy");
    TDalContentInstance* inside = Instance("u3.u2.u1");
    ASSERT_NE(inside, nullptr);
    UniqueInstances placements;
    EXPECT_TRUE(placements.Add(inside));
    // The same engine object without a scope is a second placement. Looking up the first one again
    // is refused below, which leaves two entries.
    EXPECT_TRUE(placements.Add(TDalContentInstance::FindOrCreate(inside->GetEngineObject(), nullptr)));
    EXPECT_FALSE(placements.Add(Instance("u3.u2.u1")));
    EXPECT_EQ(placements.GetSize(), 2);
}

TEST_F(DesignTest, InstanceArraysComeInTheOrderOfTheirKeys) {
    ReadFixture("arrays.v", "arrays");
    TDalContentArray<TDalContentInstance> instances;
    TDalInstanceGroups groups;
    // Instances that belong to an array go to the groups, the others to the plain list, which
    // stays empty here. The group of t0 and t1 comes before that of s0 and s1.
    ASSERT_TRUE(View("arrays")->GetInstanceArrays(instances, groups, nullptr));
    EXPECT_TRUE(instances.IsEmpty());
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(Names(groups[0]), (QStringList{"t0", "t1"}));
    EXPECT_EQ(Names(groups[1]), (QStringList{"s0", "s1"}));

    ReadFixture("arrays.v", "one_array");
    ASSERT_TRUE(View("one_array")->GetInstanceArrays(instances, groups, nullptr));
    // With only one array nothing is grouped: s0, s1 and s2 come back as plain instances. Callers
    // must therefore read both results. The two groups of the call before are cleared.
    EXPECT_TRUE(groups.empty());
    EXPECT_EQ(Names(instances), (QStringList{"s0", "s1", "s2"}));

    // Without buses the instances are the view's own.
    ReadFixture("names.v", "names");
    ASSERT_TRUE(View("names")->GetInstanceArrays(instances, groups, nullptr));
    EXPECT_EQ(Names(instances), (QStringList{"BIST_ctrl", "_core"}));
}

} // namespace
