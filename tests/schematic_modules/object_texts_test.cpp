// Module names, port and port-bus clauses and instance texts of the fixture
// design as the engine reads it.

#include "SchematicTextsFixture.h"
#include "design/content/TDalContentPortBus.h"

namespace {

TEST_F(SchematicTextsTest, ModuleNamesCarryTheViewModesAndTheKind) {
    struct Case {
        const TDalContentBase* content;
        bool multipage, showHierarchy, trace;
        QString name;
    };
    const Case cases[] = {
        {nullptr, true, true, false, "!No Root Info!.multipage.showhier"},
        {nullptr, false, false, false, "!No Root Info!"},
        {top, true, false, false, ".work.texts.rtl.multipage"},
        {top, false, true, false, ".work.texts.rtl.showhier"},
        // A trace schematic is one page whatever the mode says.
        {top, true, true, true, ".work.texts.rtl.showhier.trace"},
        {top, false, false, true, ".work.texts.rtl.trace"},
    };
    for (const Case& c : cases) {
        context.multipage = c.multipage;
        context.showHierarchy = c.showHierarchy;
        context.traceModule = c.trace;
        EXPECT_EQ(texts.BuildModuleName(c.content), c.name);
    }
}

TEST_F(SchematicTextsTest, PortClausesAndTheirFailures) {
    struct Case {
        const TDalContentBase* port;
        QString suffix;
        bool ok;
        QString text;
    };
    const Case cases[] = {
        {Port("clk"), "", true, "port clk input"}, {Port("z"), "u1", true, "port z.u1 output"},
        {nullptr, "u1", false, "invalid pointer"}, {top, "", false, "invalid pointer"},
        {PortBus("a"), "", false, "port is bus"},
    };
    for (const Case& c : cases) {
        bool ok = !c.ok;
        QString name;
        QString direction;
        EXPECT_EQ(BuildPortText(c.port, c.suffix, ok, name, direction), c.text);
        EXPECT_EQ(ok, c.ok) << c.text.toStdString();
    }
    bool ok = false;
    QString name;
    QString direction;
    BuildPortText(Port("z"), "u1", ok, name, direction);
    EXPECT_EQ(name, "z.u1");
    EXPECT_EQ(direction, "output");
}

// Members come in bus order: from the left of the declared range.
TEST_F(SchematicTextsTest, PortBusClausesListTheirMembersOrExpandIntoPorts) {
    bool ok = false;
    QString name;
    QString direction;
    EXPECT_EQ(texts.BuildPortBusText(PortBus("a"), "u1", ok, name, direction),
              "portBus a[1:0].u1 input 2 a[1].u1 a[0].u1");
    EXPECT_TRUE(ok);
    EXPECT_EQ(name, "a[1:0].u1");
    EXPECT_EQ(direction, "input");
    EXPECT_EQ(texts.GetPortBusText(ok, PortBus("sum"), ""),
              "portBus sum[3:0] output 4 sum[3] sum[2] sum[1] sum[0]");

    EXPECT_EQ(texts.GetPortBusText(ok, Port("clk"), ""), "port should be bus");
    EXPECT_FALSE(ok);
    EXPECT_EQ(texts.GetPortBusText(ok, nullptr, ""), "invalid pointer");
    EXPECT_FALSE(ok);

    context.expandBuses = true;
    EXPECT_EQ(texts.GetPortBusText(ok, PortBus("a"), "u1"), " port a[1].u1 input port a[0].u1 input");
    EXPECT_TRUE(ok);
}

TEST_F(SchematicTextsTest, InstanceTextsAreNamedRelativeToTheOpenScope) {
    TDalContentInstance* u1 = Instance("u1");
    ASSERT_NE(u1, nullptr);
    TDalContentArray<TDalContentInstance> inside;
    ASSERT_TRUE(u1->GetDefiningView()->GetInstances(inside, u1, false));
    ASSERT_FALSE(inside.IsEmpty());
    const TDalContentInstance* inner = inside.GetAt(0);
    const QString innerName = inner->GetName();

    // A view module without scope or recorded delay: no label.
    EXPECT_EQ(texts.BuildInstanceText(u1, "gate2 rtl"), "inst u1 gate2 rtl");
    // A symbol that failed to load still gives a text.
    EXPECT_EQ(texts.BuildInstanceText(u1, ""), "inst u1 ");
    context.infoHeader = [u1](const TDalContentBase* object) {
        return object == u1 ? QStringLiteral("2.310") : QString();
    };
    EXPECT_EQ(texts.BuildInstanceText(u1, "gate2 rtl"), "inst u1 gate2 rtl -attr @name \"u1 (2.310)\"");
    context.infoHeader = nullptr;

    // Drawn inside the open u1: the id carries the scope, the label the plain name.
    context.topScope = u1;
    EXPECT_EQ(texts.BuildInstanceText(inner, "X prim"),
              "inst " + innerName + ".u1 X prim -hier u1 -attr @name \"" + innerName + "\"");
    // An instance module of u1: names relative to u1, no open box to place into.
    context.topScope = nullptr;
    context.rootInstance = u1;
    EXPECT_EQ(texts.BuildInstanceText(inner, "X prim"),
              "inst " + innerName + " X prim -attr @name \"" + innerName + "\"");
}

TEST_F(SchematicTextsTest, BusedInstancesAreOneInstanceLabelledWithTheirBaseAndSize) {
    TDalContentArray<TDalContentInstance> group;
    for (int i = 0; i < 8; ++i)
        group.Add(Instance(QStringLiteral("bits_%1__f").arg(i)));
    QString id;
    EXPECT_EQ(texts.BuildBusedInstanceText(group, "dff_8 VIEW", id),
              "inst BI-bits_0__f-rtl_8 dff_8 VIEW -attr @name \"bits_0__f size 8\"");
    EXPECT_EQ(id, "BI-bits_0__f-rtl_8");
    // No symbol, no group.
    EXPECT_EQ(texts.BuildBusedInstanceText(group, "", id), "");
    EXPECT_EQ(texts.BuildBusedInstanceText(TDalContentArray<TDalContentInstance>(), "dff_8 VIEW", id), "");
}

} // namespace
