// The "load symbol" commands of the fixture design's instances, as golden
// texts, each taken by the widget; one symbol per cell and module; the
// retries; the symbols of groups drawn as one instance.

#include "SchematicTextsFixture.h"

namespace {

// Lists the bits from high down to 0, each with a leading blank, as a portBus clause does: name A
// and high 3 give " A[3] A[2] A[1] A[0]".
QString Bits(const QString& name, int high) {
    QString text;
    for (int i = high; i >= 0; --i)
        text += QStringLiteral(" %1[%2]").arg(name).arg(i);
    return text;
}

TEST_F(SchematicTextsTest, EveryKindOfCellLoadsItsSymbolOnce) {
    // This shape and the latch below share outline, pins and labels. They differ at the clock pin,
    // where the flip-flop draws a small path and the latch writes the text "G".
    const QString flipFlop =
        "DEF path 52 -30 0 -30 0 30 52 30 52 -30 path 0 12 4 15 0 18 attrdsp @name -ll 30 -36 12 boxcolor 1"
        " place latch port out out -loc 56 -15 52 -15 text \"Q\" -cl 46 -15 10 port in in -loc -5 -15 0 -15"
        " text \"D\" -cl 1 -15 10 port clk in -loc -5 15 0 15 port set in -loc 26 -35 26 -30 text \"S\" -cc "
        "26 -26 10"
        " port reset in -loc 26 35 26 30 text \"R\" -cc 26 27 10";
    const QString latch =
        "DEF path 52 -30 0 -30 0 30 52 30 52 -30 text \"G\" -cl 1 15 10 attrdsp @name -ll 30 -36 12 boxcolor "
        "1"
        " place latch port out out -loc 56 -15 52 -15 text \"Q\" -cl 46 -15 10 port in in -loc -5 -15 0 -15"
        " text \"D\" -cl 1 -15 10 port clk in -loc -5 15 0 15 port set in -loc 26 -35 26 -30 text \"S\" -cc "
        "26 -26 10"
        " port reset in -loc 26 35 26 30 text \"R\" -cc 26 27 10";
    struct Case {
        QString instance;
        QString name;
        QString command;
    };
    // Operator names carry their pin widths, so operators of different widths do not share a
    // symbol. The first shift has A of 4 bits, B of 2 and Y of 1, which gives SHIFTX_4_2_1; the
    // second has 4, 32 and 2. The mux of single bits is plain MUX, while the one on 4-bit data is
    // MUX_4_4_1_4.
    const Case cases[] = {
        {"_procdff_31", "DFF prim", "load symbol DFF prim " + flipFlop + "  boxcolor 1 place latch"},
        {"_auto_proc_dlatch_cc_427_proc_dlatch_30", "DLATCH prim",
         "load symbol DLATCH prim " + latch + "  boxcolor 1 place latch"},
        {"GND", "GND prim",
         "load symbol GND prim DEF path 0 0 0 15 path -15 15 15 15 path -10 17 10 17 path -5  19  5 19"
         " path -2  21  2 21 port out out.top -loc 0 0 0 -5 "},
        {"_add_texts_v_17_4", "ADD_4_4_4 prim",
         "load symbol ADD_4_4_4 prim RTL(+)  portBus A[3:0] input 4" + Bits("A", 3) +
             " portBus B[3:0] input 4" + Bits("B", 3) + " portBus Y[3:0] output 4" + Bits("Y", 3)},
        {"_lt_texts_v_18_5", "LT_4_4_1 prim",
         "load symbol LT_4_4_1 prim RTL(<)  port Y output portBus A[3:0] input 4" + Bits("A", 3) +
             " portBus B[3:0] input 4" + Bits("B", 3)},
        // A mux lists select, data and output; its buses once.
        {"_procmux_18", "MUX prim",
         "load symbol MUX prim MUX  port S input port A input port B input port Y output"},
        {"_ternary_texts_v_21_8", "MUX_4_4_1_4 prim",
         "load symbol MUX_4_4_1_4 prim MUX  port S input portBus A[3:0] input 4" + Bits("A", 3) +
             " portBus B[3:0] input 4" + Bits("B", 3) + " portBus Y[3:0] output 4" + Bits("Y", 3)},
        {"_shiftx_texts_v_0_9", "SHIFTX_4_2_1 prim",
         "load symbol SHIFTX_4_2_1 prim DEF path 26 -5 0 -15 0 15 26 5 26 -5 attrdsp @name -cc 15 -20 12"
         " portBus A[3:0] input 4" +
             Bits("A", 3) + " -loc -5 0 0 0 portBus B[1:0] input 2" + Bits("B", 1) +
             " -loc 13 15 13 10 port Y output -loc 30 0 26 0 "},
        // No single port to place: the operator is drawn as a box.
        {"_shiftx_texts_v_0_11", "SHIFTX_4_32_2 prim",
         "load symbol SHIFTX_4_32_2 prim BOX  portBus A[3:0] input 4" + Bits("A", 3) +
             " portBus B[31:0] input 32" + Bits("B", 31) + " portBus Y[1:0] output 2" + Bits("Y", 1)},
        {"u1", "gate2 rtl",
         "load symbol gate2 rtl BOX  port b input port y output portBus a[1:0] input 2" + Bits("a", 1) +
             " boxcolor 2"},
        {"bits_0__f", "dff rtl",
         "load symbol dff rtl BOX  port D input port CLK input port Q output boxcolor 2"},
    };
    for (const Case& c : cases) {
        const TDalContentInstance* instance = Instance(c.instance);
        ASSERT_NE(instance, nullptr) << c.instance.toStdString();
        // Emptied for each case, so that the comparison below covers just this call and would also
        // catch an extra command.
        sent.clear();
        bool ok = false;
        EXPECT_EQ(symbols.GetSymbolForInstance(ok, instance, false), c.name);
        EXPECT_TRUE(ok) << c.instance.toStdString();
        EXPECT_EQ(sent, QStringList{c.command});
        // Loaded once: a second instance of the cell sends nothing.
        sent.clear();
        // The name has to come back even when nothing is sent, because callers put it into their
        // "load inst" command.
        EXPECT_EQ(symbols.GetSymbolForInstance(ok, instance, false), c.name);
        EXPECT_TRUE(sent.isEmpty());
    }
    // Another instance of a loaded cell sends nothing either.
    sent.clear();
    bool ok = false;
    EXPECT_EQ(symbols.GetSymbolForInstance(ok, Instance("_procdff_32"), false), "DFF prim");
    EXPECT_TRUE(sent.isEmpty());
    // A cleared widget module has none: the next instance sends its symbol again.
    symbols.ForgetLoadedSymbols();
    // Run directly on the widget, so "clear" does not show up in sent. The symbols object keeps
    // its own record of what it has loaded, and that record has to be dropped together with the
    // widget's contents, or later instances would name a symbol that is gone.
    ASSERT_TRUE(widget.Run("clear").ok);
    EXPECT_EQ(symbols.GetSymbolForInstance(ok, Instance("_procdff_32"), false), "DFF prim");
    // The list was last emptied before the lookup that sent nothing, so the one match is the
    // reload after the clear.
    EXPECT_EQ(SentStartingWith("load symbol DFF prim").size(), 1);
}

// The last argument of GetSymbolForInstance asks for the open form. It gets the suffix _show_hier
// and a HIERBOX in place of BOX, so the closed and the open symbol of one cell can be loaded side
// by side.
TEST_F(SchematicTextsTest, AnOpenInstanceHasASymbolOfItsOwn) {
    const TDalContentInstance* u1 = Instance("u1");
    bool ok = false;
    EXPECT_EQ(symbols.GetSymbolForInstance(ok, u1, false), "gate2 rtl");
    EXPECT_EQ(symbols.GetSymbolForInstance(ok, u1, true), "gate2 rtl_show_hier");
    EXPECT_TRUE(ok);
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last(),
              "load symbol gate2 rtl_show_hier HIERBOX  port b input port y output portBus a[1:0] input "
              "2 a[1] a[0] boxcolor 2");

    // Drawn open, the instance's inside goes into its box.
    context.showHierarchy = true;
    // With showHierarchy set, LoadInstance picks the open symbol by itself; the caller does not
    // pass a flag.
    ASSERT_TRUE(symbols.LoadInstance(u1));
    EXPECT_EQ(sent.last(), "load inst u1 gate2 rtl_show_hier");
    TDalContentArray<TDalContentInstance> inside;
    ASSERT_TRUE(u1->GetDefiningView()->GetInstances(inside, u1, false));
    // Set only after u1 has been loaded, since u1 itself belongs to the top. Instances loaded from
    // here on are placed inside it, which the -hier u1 in their command shows.
    context.topScope = u1;
    for (const TDalContentInstance* inner : inside)
        EXPECT_TRUE(symbols.LoadInstance(inner)) << sent.last().toStdString();
    EXPECT_TRUE(sent.last().contains(" -hier u1 -attr @name "));
}

// Covers three answers to a load: a refusal that a second try cures, a duplicate, and a refused
// symbol. The record of loaded symbols must follow what the widget accepted, not what was sent.
TEST_F(SchematicTextsTest, ARefusedInstanceIsSentAgainAfterItsSymbol) {
    const TDalContentInstance* u1 = Instance("u1");
    refuseOnce = "load inst u1";
    // The call still succeeds, because refuseOnce turns down just the first "load inst u1" and the
    // second one reaches the widget.
    ASSERT_TRUE(symbols.LoadInstance(u1));
    const QString symbol =
        "load symbol gate2 rtl BOX  port b input port y output portBus a[1:0] input 2 a[1] a[0] "
        "boxcolor 2";
    // The retry repeats the symbol as well, although it was accepted before, so a widget that
    // lacks the symbol can take the instance the second time. That makes four commands: symbol,
    // instance, symbol, instance.
    EXPECT_EQ(sent, (QStringList{symbol, "load inst u1 gate2 rtl", symbol, "load inst u1 gate2 rtl"}));

    // Already there: the widget's duplicate answer counts as loaded.
    sent.clear();
    EXPECT_TRUE(symbols.LoadInstance(u1));
    // One command and no more: a duplicate must not start the retry that a real refusal does.
    EXPECT_EQ(sent, QStringList{"load inst u1 gate2 rtl"});

    // A refused symbol is not taken as loaded: the next instance sends it.
    refuseOnce = "load symbol DFF";
    // Starts as true to show that a failed load really sets it to false.
    bool ok = true;
    // A failed load returns an empty name, so callers have to look at ok before using it in a
    // command.
    EXPECT_EQ(symbols.GetSymbolForInstance(ok, Instance("_procdff_31"), false), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(symbols.GetSymbolForInstance(ok, Instance("_procdff_32"), false), "DFF prim");
    EXPECT_TRUE(ok);
    // One is the refused command for _procdff_31, the other the accepted one for _procdff_32,
    // which uses the same cell.
    EXPECT_EQ(SentStartingWith("load symbol DFF").size(), 2);
}

TEST_F(SchematicTextsTest, ASymbolLibraryTakesPrimitivesButNotModules) {
    context.hasSymbolLibrary = true;
    // Starts with a value so that the check below can tell that the call empties it: the symbol
    // keeps its plain pin names and no label templates are needed.
    QString suffix = "u1";
    QStringList templates;
    bool ok = false;
    const TDalContentInstance* flipFlop = Instance("_procdff_31");
    // Must stay alive through the call below, which gets a plain pointer borrowed from it.
    const auto cell = flipFlop->NewCellContent();
    symbols.LoadInstanceSymbol(ok, dynamic_cast<const TDalContentCell*>(cell.get()),
                               flipFlop->GetDefiningView(), false, suffix, templates);
    EXPECT_TRUE(suffix.isEmpty());
    EXPECT_TRUE(templates.isEmpty());
    // EXT takes the place of the drawn DEF shape, and the pins come without coordinates. The color
    // and the latch placement are still sent.
    EXPECT_EQ(
        sent.last(),
        "load symbol DFF prim EXT  port clk input port in input port out output boxcolor 1 place latch");
    // A module still gets a BOX with its own pins, even with the library switched on.
    EXPECT_EQ(symbols.GetSymbolForInstance(ok, Instance("u1"), false), "gate2 rtl");
    EXPECT_TRUE(sent.last().startsWith("load symbol gate2 rtl BOX "));
}

TEST_F(SchematicTextsTest, PinsWithASuffixGetLabelTemplates) {
    // Appended to each pin name after a dot, so b becomes b.rtl.gate2. Bus members get it too, not
    // just the bus.
    QString suffix = "rtl.gate2";
    QStringList templates;
    const QString clauses = symbols.BuildPinList(Instance("u1")->GetDefiningView(), suffix, templates);
    EXPECT_EQ(clauses, " port b.rtl.gate2 input port y.rtl.gate2 output portBus a[1:0].rtl.gate2 input 2 "
                       "a[1].rtl.gate2 a[0].rtl.gate2");
    // The templates restore the plain names as labels. Their %s places stay open for the caller:
    // filled with "pin" and "rtl.gate2", the first becomes "attribute {pin rtl.gate2 b.rtl.gate2}
    // -attr @name b". For a bus, %sBus turns into pinBus in the same way.
    EXPECT_EQ(templates, (QStringList{"attribute {%s %s b.rtl.gate2} -attr @name b",
                                      "attribute {%s %s y.rtl.gate2} -attr @name y",
                                      "attribute {%sBus %s a[1:0].rtl.gate2} -attr @name a[1:0]"}));
}

TEST_F(SchematicTextsTest, ExpandedBusesListEveryMemberAndBoxTheOperators) {
    context.expandBuses = true;
    bool ok = false;
    // The symbol keeps the name it has with buses, though its pins differ. The two forms would
    // therefore collide if expandBuses changed while symbols were loaded.
    EXPECT_EQ(symbols.GetSymbolForInstance(ok, Instance("_shiftx_texts_v_0_9"), false), "SHIFTX_4_2_1 prim");
    // A gives four ports and B two, counted up from bit 0, while a portBus clause counts down. The
    // operator shape has one place per pin and none for single members, so a BOX is used.
    EXPECT_EQ(sent.last(),
              "load symbol SHIFTX_4_2_1 prim BOX  port A[0] input port A[1] input port A[2] input port A[3] "
              "input port B[0] input port B[1] input port Y output");
}

// Calls the shape builder directly, without the symbol loader, to check where the pins go in its
// two modes: into the pin map, or into the returned text.
TEST_F(SchematicTextsTest, TheOperatorBoxPlacesBusPinsWithTheirSide) {
    const TDalContentInstance* shift = Instance("_shiftx_texts_v_0_9");
    const auto cell = shift->NewCellContent();
    QStringList templates;
    TSymbolPinMap pinMap;
    // Holds the list and the map for the builder to fill, so both have to outlive it.
    TSymbolPins pins{QString(), templates, false, pinMap};
    // The text is the bare shape. The pins land in pinMap instead, each with its direction and its
    // place on the outline, for a caller that still has to widen them.
    EXPECT_EQ(BuildOperatorBoxSymbol(texts, *dynamic_cast<const TDalContentCell*>(cell.get()), pins),
              "DEF path 26 -5 0 -15 0 15 26 5 26 -5 attrdsp @name -cc 15 -20 12");
    const std::vector<std::pair<QString, QString>> expected = {{"A[3:0]", "input -loc -5 0 0 0"},
                                                               {"B[1:0]", "input -loc 13 15 13 10"},
                                                               {"Y", "output -loc 30 0 26 0"}};
    EXPECT_EQ(pinMap.Entries(), expected);

    // With a suffix the pins are renamed and labelled with their own names.
    TSymbolPins named{QStringLiteral("u1"), templates, true, pinMap};
    // Here the port clauses follow the shape in the returned text, with the suffix in each name.
    const QString shape =
        BuildOperatorBoxSymbol(texts, *dynamic_cast<const TDalContentCell*>(cell.get()), named);
    EXPECT_TRUE(shape.endsWith(" port Y.u1 output -loc 30 0 26 0"));
    // Both calls share this list, yet it ends up with one template per pin, because the unsuffixed
    // pins need no label.
    EXPECT_EQ(templates, (QStringList{"attribute {%sBus %s A[3:0].u1} -attr @name A[3:0]",
                                      "attribute {%sBus %s B[1:0].u1} -attr @name B[1:0]",
                                      "attribute {%s %s Y.u1} -attr @name Y"}));
}

TEST_F(SchematicTextsTest, EightFlipFlopsAlongBusesAreOneSymbolOfBusPins) {
    TDalContentArray<TDalContentInstance> group;
    // Adds the flip-flops from bit 0 upward, while the bus pins of the symbol are listed from 7
    // down.
    for (int i = 0; i < 8; ++i)
        group.Add(Instance(QStringLiteral("bits_%1__f").arg(i)));
    bool ok = false;
    const QString name = symbols.LoadBusedSymbol(ok, group);
    ASSERT_TRUE(ok) << sent.join('\n').toStdString();
    // The name is built from the cell, the number of instances and each pin with its width in a
    // single instance: dff, 8, then CLK, D and Q with 1 each.
    EXPECT_EQ(name, "dff_8_CLK_1_D_1_Q_1 VIEW");
    QString bits;
    // Only D and Q are widened to 8 members, one per flip-flop. CLK stays a single port, so it is
    // written out in the expected command below.
    for (const char* pin : {"D", "Q"}) {
        bits += QStringLiteral(" portBus %1 %2 8 ").arg(pin, pin[0] == 'D' ? "input" : "output");
        for (int i = 7; i >= 0; --i)
            bits += QStringLiteral(" %1(%2)").arg(pin).arg(i);
        bits += ' ';
    }
    EXPECT_EQ(sent, QStringList{"load symbol dff_8_CLK_1_D_1_Q_1 VIEW BOX  port CLK input" + bits});
    QString id;
    // The text names the bused symbol and comes without the leading "load ", which is added when
    // it is sent.
    const QString text = texts.BuildBusedInstanceText(group, name, id);
    // The widget's verdict shows that the instance text fits the symbol loaded above.
    EXPECT_TRUE(Send("load " + text, nullptr)) << text.toStdString();
    // Loaded once per module.
    symbols.LoadBusedSymbol(ok, group);
    EXPECT_EQ(SentStartingWith("load symbol").size(), 1);
}

TEST_F(SchematicTextsTest, BusedSymbolNamesTellThePinStructure) {
    // The suffix lists each pin with its width, so groups with different pins get different symbol
    // names. Bus a[1:0] counts 2, b and y count 1 each.
    EXPECT_EQ(BuildBusedSymbolPinSuffix(*Instance("u1")), "_a[1:0]_2_b_1_y_1");
    EXPECT_EQ(BuildBusedSymbolPinSuffix(*Instance("_shiftx_texts_v_0_9")), "_A[3:0]_4_B[1:0]_2_Y_1");
    // A pin missing from the map leaves the symbol without pins.
    TDalContentArray<TDalContentInstance> group;
    group.Add(Instance("u1"));
    TSymbolPinMap pinMap;
    pinMap.Set("a[1:0]", "input");
    // So far b and y are missing. The result is empty rather than a partial list, which would
    // leave some pins unconnected without notice.
    EXPECT_EQ(BuildBusedPinList(group, pinMap), "");
    pinMap.Set("b", "input");
    pinMap.Set("y", "output");
    // In this group of one, the two-bit bus gives 1 x 2 = 2 members, numbered in parentheses after
    // the full pin name. The single-bit pins stay ordinary ports.
    EXPECT_EQ(BuildBusedPinList(group, pinMap),
              " portBus a[1:0] input 2  a[1:0](1) a[1:0](0)  port b input port y output");
}

} // namespace

namespace {

// Without a symbol library a technology flip-flop keeps its own pins: the
// generated flip-flop shape has other pin names and would leave it unwired.
TEST_F(SchematicTextsTest, TechnologyFlipFlopsWithoutALibraryAreBoxesOfTheirPins) {
    ReadDemo();
    int code = 0;
    const QString answer = Eval("optimize -target ice40 -chip -hierarchy flatten", &code);
    ASSERT_EQ(code, 0) << answer.toStdString();
    // Announces the changed design before any view is looked up, so the pointers used below all
    // date from after the optimization.
    SendDesignChanged();
    TDalContentArray<TDalContentView> views;
    // Takes all views of the owner of demo_top, because the mapped flip-flops need not be in the
    // view that was looked up by name.
    ASSERT_TRUE(View("demo_top")->GetOwner()->GetViews(views, true));
    const TDalContentInstance* flipFlop = nullptr;
    // The last SB_DFF found wins; which one it is does not matter, since they share a cell.
    for (const TDalContentView* view : views) {
        TDalContentArray<TDalContentInstance> instances;
        view->GetInstances(instances, nullptr, true);
        for (const TDalContentInstance* instance : instances)
            if (instance->NewCellContent()->GetName() == "SB_DFF")
                flipFlop = instance;
    }
    ASSERT_NE(flipFlop, nullptr);
    bool ok = false;
    symbols.GetSymbolForInstance(ok, flipFlop, false);
    EXPECT_TRUE(ok);
    // Stops the test here if nothing was sent, because last() on an empty list is not allowed.
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_TRUE(sent.last().startsWith("load symbol SB_DFF dff BOX  port ")) << sent.last().toStdString();
    // C is the cell's own clock pin, where the generated shape would have clk. Nets refer to pins
    // by name, so the symbol has to keep C.
    EXPECT_TRUE(sent.last().contains(" port C input"));
    // The color and the latch placement are the same as for a generated flip-flop; only the shape
    // and the pins differ.
    EXPECT_TRUE(sent.last().endsWith(" boxcolor 1 place latch"));
}

} // namespace
