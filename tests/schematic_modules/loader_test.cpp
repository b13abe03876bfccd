// Loading views, open instances, bused groups, symbol views, library boxes
// and traces into the widget: the order and texts of the commands and the
// widget's verdict on each.

#include "SchematicTextsFixture.h"
#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentNet.h"
#include "schematic/TNLViewLoader.h"

namespace {

// Gives the loader the same Send as the symbols object, so sent shows the commands of both in
// their true order. The base class members are built first, so context, texts and symbols exist
// when the loader takes them.
class LoaderTest : public SchematicTextsTest {
protected:
    // The kind of each load command in the order sent, repeats folded.
    QStringList LoadOrder() const {
        QStringList kinds;
        for (const QString& command : sent) {
            const QStringList words = command.split(' ');
            // Symbol loads are left out, since they come in between wherever an instance first
            // needs one.
            if (words.size() < 2 || words[0] != "load" || words[1] == "symbol")
                continue;
            // Compares with the last kind only: port, port, inst, net gives port, inst, net, but a
            // port after the net would be listed again and reveal a broken order.
            if (kinds.isEmpty() || kinds.last() != words[1])
                kinds << words[1];
        }
        return kinds;
    }

    TNLViewLoader loader{context, texts, symbols,
                         [this](const QString& command, QString* answer) { return Send(command, answer); }};
};

TEST_F(LoaderTest, AViewLoadsPortsBusesInstancesNetsAndBundlesInThisOrder) {
    ASSERT_TRUE(loader.LoadContents(top));
    // Nets name ports and instance pins, and bundles name nets, so each kind has to follow the
    // ones it refers to.
    EXPECT_EQ(LoadOrder(), (QStringList{"port", "portBus", "inst", "net", "netBundle"}));
    EXPECT_TRUE(Refused().isEmpty()) << Refused().join('\n').toStdString();
    // The constant source is not drawn; its net says what drives it.
    EXPECT_TRUE(SentStartingWith("load inst GND").isEmpty());
    const QStringList ground = SentStartingWith("load net GND ");
    ASSERT_EQ(ground.size(), 1);
    EXPECT_TRUE(ground[0].endsWith(" -ground"));
    EXPECT_TRUE(sent.contains("load net en -port en -pin _procmux_18 S -pin u1 b"));
    EXPECT_TRUE(sent.contains("load netBundle a[1:0] 2 a[1] a[0]"));
    // One symbol per cell, however many instances.
    EXPECT_EQ(SentStartingWith("load symbol DFF ").size(), 1);
    EXPECT_EQ(SentStartingWith("load inst _procdff_").size(), 2);
    EXPECT_TRUE(widget.Run("show").ok);
}

TEST_F(LoaderTest, ExpandedBusesLoadEveryMemberPortAndNoBundles) {
    context.expandBuses = true;
    ASSERT_TRUE(loader.LoadContents(top));
    EXPECT_TRUE(SentStartingWith("load portBus").isEmpty());
    EXPECT_TRUE(SentStartingWith("load netBundle").isEmpty());
    // Each member is now a port of its own, so there is no bus left for a bundle to join.
    EXPECT_TRUE(sent.contains("load port a[1] input"));
    EXPECT_TRUE(Refused().isEmpty()) << Refused().join('\n').toStdString();
}

TEST_F(LoaderTest, AnOpenInstanceBringsItsInsideNamedWithinIt) {
    context.showHierarchy = true;
    ASSERT_TRUE(loader.LoadContents(top));
    EXPECT_TRUE(Refused().isEmpty()) << Refused().join('\n').toStdString();
    EXPECT_TRUE(sent.contains("load inst u1 gate2 rtl_show_hier"));
    // Inner names end in the instance name, which keeps them apart from equal names in the top
    // view. The @name attribute still shows the plain name.
    EXPECT_TRUE(
        sent.contains("load inst _or_texts_v_9_3.u1 OR prim -hier u1 -attr @name \"_or_texts_v_9_3\""));
    // Inside u1 the net ends at the instance's own pin, given by -hierPin, where a net of the top
    // view would have -port.
    EXPECT_TRUE(sent.contains("load net b.u1 -hierPin u1 b -pin _or_texts_v_9_3.u1 B"));
    EXPECT_TRUE(sent.contains("attribute { net b.u1 } -attr @name b"));
    // The scope is set only while the inside is loaded. If it stayed on u1, whatever is loaded
    // next would be named and placed inside it.
    EXPECT_EQ(loader.GetTopScope(), nullptr);
    EXPECT_EQ(context.topScope, nullptr);
    EXPECT_TRUE(widget.Run("show").ok);
}

TEST_F(LoaderTest, AnInstanceModuleNamesEverythingRelativeToItsInstance) {
    const TDalContentInstance* u1 = Instance("u1");
    context.rootInstance = u1;
    ASSERT_TRUE(loader.LoadContents(u1->GetDefiningView()));
    EXPECT_TRUE(Refused().isEmpty()) << Refused().join('\n').toStdString();
    // Unlike the open instance above, the module shows the inside alone: there is no -hier and no
    // .u1 on the instance.
    EXPECT_TRUE(sent.contains("load inst _or_texts_v_9_3 OR prim -attr @name \"_or_texts_v_9_3\""));
    // The net keeps its .u1 name, but it ends at a port of the module because there is no box
    // around it.
    EXPECT_TRUE(sent.contains("load net b.u1 -port b -pin _or_texts_v_9_3 B"));
}

TEST_F(LoaderTest, BusedGroupsAndBlackBoxes) {
    ReadFixture("arrays.v", "arrays");
    const TDalContentView* arrays = View("arrays");
    ASSERT_NE(arrays, nullptr);
    ASSERT_TRUE(loader.LoadContents(arrays));
    EXPECT_TRUE(Refused().isEmpty()) << Refused().join('\n').toStdString();
    ASSERT_EQ(loader.Groups().size(), 1u);
    const QStringList group = SentStartingWith("load inst BI-");
    ASSERT_EQ(group.size(), 1);
    // The symbol name tells of two tap instances with a 4-bit pin d[3:0], and the label gives the
    // first member and the size.
    EXPECT_EQ(group[0], "load inst BI-t0-rtl_2 tap_2_d[3:0]_4 VIEW -attr @name \"t0 size 2\"");

    // A black-box view shows its symbol with wired ports.
    sent.clear();
    ASSERT_TRUE(widget.Run("module new bb").ok);
    // The new module has no symbols yet, so the record of the old one must not suppress them.
    symbols.ForgetLoadedSymbols();
    ASSERT_TRUE(loader.LoadContents(View("bb")));
    EXPECT_TRUE(sent.contains("load inst rtl.bb bb rtl -attr @name rtl"));
    EXPECT_TRUE(Refused().isEmpty()) << Refused().join('\n').toStdString();
}

TEST_F(LoaderTest, ARefusedGroupIsSentAgainWithItsSymbol) {
    ReadFixture("arrays.v", "arrays");
    refuseOnce = "load inst BI-";
    ASSERT_TRUE(loader.LoadContents(View("arrays")));
    // One is the first load and the other the repeat before the second try, as with single
    // instances.
    EXPECT_EQ(SentStartingWith("load symbol tap_2_").size(), 2);
    EXPECT_EQ(SentStartingWith("load inst BI-").size(), 2);
}

TEST_F(LoaderTest, ACellShowsEachViewAsASymbolWithWiredPorts) {
    const auto cell = Instance("u1")->NewCellContent();
    ASSERT_TRUE(loader.LoadCellViews(dynamic_cast<const TDalContentCell*>(cell.get())));
    // View and cell name together; as a suffix this keeps the pins, ports and nets of several
    // views apart in one module.
    const QString n = "rtl.gate2";
    // The order matters: the symbol comes before its instance, labels follow the object they name,
    // and each net comes after the pin and port it joins. The bus goes first with one net per bit,
    // here a[1] and a[0], then its bundle, then the single ports b and y.
    const QStringList expected = {
        "load symbol gate2 rtl BOX  port b." + n + " input port y." + n + " output portBus a[1:0]." + n +
            " input 2 a[1]." + n + " a[0]." + n + " boxcolor 2",
        "load inst " + n + " gate2 rtl -attr @name rtl",
        "attribute {pin " + n + " b." + n + "} -attr @name b",
        "attribute {pin " + n + " y." + n + "} -attr @name y",
        "attribute {pinBus " + n + " a[1:0]." + n + "} -attr @name a[1:0]",
        "load portBus a[1:0]." + n + " input 2 a[1]." + n + " a[0]." + n,
        "attribute {portBus a[1:0]." + n + "} -attr @name a[1:0]",
        "load net a[1]." + n + " -pin " + n + " a[1]." + n + " -port a[1]." + n,
        "load net a[0]." + n + " -pin " + n + " a[0]." + n + " -port a[0]." + n,
        "load netBundle a[1:0]." + n + " 2 a[1]." + n + " a[0]." + n + " ",
        "load port b." + n + " input",
        "attribute {port b." + n + "} -attr @name b",
        "load net b." + n + " -pin " + n + " b." + n + " -port b." + n,
        "load port y." + n + " output",
        "attribute {port y." + n + "} -attr @name y",
        "load net y." + n + " -pin " + n + " y." + n + " -port y." + n,
    };
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(Refused().isEmpty()) << Refused().join('\n').toStdString();
    EXPECT_TRUE(widget.Run("show").ok);
}

TEST_F(LoaderTest, ARefusedSymbolViewIsSentAgainWithItsSymbol) {
    const auto cell = Instance("u1")->NewCellContent();
    refuseOnce = "load inst rtl.gate2";
    ASSERT_TRUE(loader.LoadCellViews(dynamic_cast<const TDalContentCell*>(cell.get())));
    // The symbol is repeated although the widget had accepted it; only the instance was refused.
    EXPECT_EQ(SentStartingWith("load symbol gate2 rtl BOX").size(), 2);
    EXPECT_EQ(SentStartingWith("load inst rtl.gate2 gate2 rtl").size(), 2);
}

TEST_F(LoaderTest, TheLibraryBoxSymbolIsSentOncePerModule) {
    for (const char* name : {"/sx0/work", "/sx0/PRIMITIVES"}) {
        const TDalContentLibrary* library = TDalContentLibrary::FindByPath(name);
        ASSERT_NE(library, nullptr) << name;
        EXPECT_TRUE(loader.LoadLibraryBox(library));
    }
    // Both libraries share one symbol, so it precedes just the first box.
    EXPECT_EQ(sent, (QStringList{"load symbol LIBRARY ALL EXT", "load inst work LIBRARY ALL",
                                 "load inst PRIMITIVES LIBRARY ALL"}));
}

TEST_F(LoaderTest, ATraceOfASelectedNetShowsItsEndpoints) {
    context.traceModule = true;
    TDalContentArray<> traced;
    traced.Add(top->FindNet("en", nullptr));
    ASSERT_NE(traced.GetAt(0), nullptr);
    // Both filters accept only what is in the traced list; a negative index means not found. They
    // hold the list by reference, so it has to outlive the loading.
    loader.SetFilters(
        [&traced](const TDalContentBase* object) {
            return traced.FindInFirst(object, traced.GetSize()) >= 0;
        },
        [&traced](const TDalContentBase* object) {
            return traced.FindInFirst(object, traced.GetSize()) >= 0;
        });
    ASSERT_TRUE(loader.LoadTrace(traced, true));
    // Only single objects around the net are loaded, so there are no bus ports and no bundles.
    EXPECT_EQ(LoadOrder(), (QStringList{"port", "inst", "net"}));
    EXPECT_TRUE(sent.contains("load port en input"));
    EXPECT_TRUE(sent.contains("load inst _procmux_18 MUX prim"));
    // A trace draws instances open but shows inside them only what was traced.
    EXPECT_TRUE(sent.contains("load inst u1 gate2 rtl_show_hier"));
    // The gate inside u1 is not in the traced list, so the open box stays empty.
    EXPECT_TRUE(SentStartingWith("load inst _or_").isEmpty());
    EXPECT_TRUE(sent.contains("load net en -port en -pin _procmux_18 S -pin u1 b"));
    EXPECT_TRUE(Refused().isEmpty()) << Refused().join('\n').toStdString();
}

} // namespace
