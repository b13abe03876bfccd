/*
 * Checks the exact command texts the control sends when objects are highlighted, selected, centred
 * or picked, and how it recovers when the widget refuses one. Every test starts with the top view
 * shown and an empty command record; Take returns the texts sent since the last call and empties
 * the record, so it is also used to drop commands a check is not about. A text put into refused is
 * recorded but answered with status 0 without reaching the widget, and it must match the sent text
 * exactly.
 */
#include "SchematicTestSupport.h"
#include "design/content/TDalContentNet.h"
#include "engine/timing/hilight_path_records.h"

class HighlightSelectionTest : public ShownTopTest {
protected:
    void SetUp() override {
        ShownTopTest::SetUp();
        z = TDalContentNet::FindByPath(top->GetPath() + QStringLiteral("/z"));
        ASSERT_NE(z, nullptr);
    }
    // Keeps the order of the list, on which the expected texts depend: u1 before z gives "{inst
    // u1} {net z}".
    TDalContentArray<> Objects(std::initializer_list<TDalContentBase*> list) {
        TDalContentArray<> objects;
        for (TDalContentBase* object : list)
            objects.Add(object);
        return objects;
    }

    TDalContentNet* z = nullptr;
};

// An instance on a timing path shows its first delay line after its name;
// the lines stay for the tooltip, the path record goes.
TEST_F(HighlightSelectionTest, HighlightLabelsInstancesWithTheirDelay) {
    using namespace zorovure::timing;
    hilightPathRec* record = NewHilightPathRecord(u1->GetEngineObject(), HILIGHT_PIN);
    // The 1.84 comes back as the second half of the label "0.52:1.84", while 310000.0 appears in
    // none of the expected texts.
    SetHilightPathTimes(record, 520000.0, 310000.0, 1.84);
    AddHilightPathDelayInfo(record, 4, "in->out: 0.52");
    AddHilightPathDelayInfo(record, 4, "SB_LUT4");
    u1->SetPathRecord(record);
    control->HighlightObjects(Objects({u1, z}));
    // Only u1 has a path record, so only it gets an attribute command. The empty highlight clears
    // the earlier set before the two appends, and the single -update closes the batch.
    const QStringList expected = {
        QStringLiteral("attribute { inst u1 } -attr @name \"u1 (0.52:1.84)\""),
        QStringLiteral("highlight -noupdate -itemized {}"),
        QStringLiteral("highlight -itemized -noupdate -append  {inst u1}"),
        QStringLiteral("highlight -itemized -noupdate -append  {net z}"),
        QStringLiteral("highlight -update"),
    };
    // Read from sent rather than through Take, which would also clear the statuses checked next. A
    // status of 1 means the widget accepted the text.
    EXPECT_EQ(control->sent, expected);
    for (int status : control->statuses)
        EXPECT_EQ(status, 1);
    EXPECT_FALSE(u1->HasPathRecord());
    EXPECT_EQ(control->GetHighlightCount(), 2);

    QStringList lines;
    QString header;
    // The count covers the "----" line and the two delay texts but not the header. The record is
    // already gone from u1, so these lines come from what the module manager kept.
    ASSERT_EQ(control->GetModuleManager().GetInfoLines(u1, lines, header), 3);
    EXPECT_EQ(header, QStringLiteral("0.52:1.84"));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("----"), QStringLiteral("in->out: 0.52"),
                                  QStringLiteral("\tSB_LUT4")}));

    control->Take();
    control->UnhighlightAll();
    EXPECT_EQ(control->Take(), (QStringList{QStringLiteral("highlight -noupdate -itemized {}"),
                                            QStringLiteral("highlight -update")}));
    EXPECT_EQ(control->GetHighlightCount(), 0);
}

// One object is centred with "center {id} ", several with center_objects;
// nothing selected is "selection {}".
TEST_F(HighlightSelectionTest, SelectionAndCentreTexts) {
    control->SelectObject(u1, true);
    EXPECT_EQ(control->Take(), (QStringList{QStringLiteral("selection -itemized {inst u1}"),
                                            QStringLiteral("center {inst u1} ")}));
    // The second selection replaces the first by naming both objects in one command; u1 is not
    // carried over by an append.
    control->SelectObjects(Objects({u1, z}), true);
    EXPECT_EQ(control->Take(), (QStringList{QStringLiteral("selection -itemized {inst u1} {net z}"),
                                            QStringLiteral("center_objects -itemized {inst u1} {net z}")}));
    TDalContentArray<> selected;
    control->GetSelectedObjects(selected);
    ASSERT_EQ(selected.GetSize(), 2);
    EXPECT_EQ(selected[0]->Compare(u1, false), 0);
    EXPECT_EQ(selected[1]->Compare(z, false), 0);
    // Drops whatever reading the selection sent, so that the next Take holds the text of
    // UnselectAll alone.
    control->Take();
    control->UnselectAll();
    EXPECT_EQ(control->Take(), QStringList{QStringLiteral("selection {}")});
    EXPECT_EQ(control->GetSelectedObject(), nullptr);
}

// A selection the widget refuses clears the widget's selection instead.
TEST_F(HighlightSelectionTest, ARefusedSelectionSelectsNothing) {
    control->refused << QStringLiteral("selection -itemized {inst u1}");
    control->SelectObject(u1, true);
    // Centring was asked for, yet no center command follows the refusal.
    EXPECT_EQ(control->Take(),
              (QStringList{QStringLiteral("selection -itemized {inst u1}"), QStringLiteral("selection {}")}));
}

// Area selection asks for ports, port buses and instances; when one of the
// three fails, nothing is selected.
TEST_F(HighlightSelectionTest, AFailingPickRectSelectsNothing) {
    const QPoint from(0, 0), to(2000, 2000);
    control->SelectArea(from, to);
    QStringList sent = control->Take();
    // Three pick commands and one selection; the size must hold before sent[3] is read.
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent.mid(0, 3), (QStringList{QStringLiteral("pickrect port 0 0 2000 2000"),
                                           QStringLiteral("pickrect portBus 0 0 2000 2000"),
                                           QStringLiteral("pickrect inst 0 0 2000 2000")}));
    // Only the prefix and u1 are checked, so the test does not depend on which other objects lie
    // in the area or on their order.
    EXPECT_TRUE(sent[3].startsWith(QStringLiteral("selection -itemized "))) << sent[3].toStdString();
    EXPECT_TRUE(sent[3].contains(QStringLiteral("{inst u1}")));

    // Refusing the second of the three picks shows that the rest is cut short: the instance pick
    // is never sent, and the ports already found are dropped in favour of "selection {}".
    control->refused << QStringLiteral("pickrect portBus 0 0 2000 2000");
    control->SelectArea(from, to);
    EXPECT_EQ(control->Take(), (QStringList{QStringLiteral("pickrect port 0 0 2000 2000"),
                                            QStringLiteral("pickrect portBus 0 0 2000 2000"),
                                            QStringLiteral("selection {}")}));
}

// A pick with a radius puts the widget's pick distance back, also when it fails.
TEST_F(HighlightSelectionTest, PickingWithARadiusRestoresThePickDistance) {
    // The distance of 9 differs from the radius of 2 used below, so a missing restore would show.
    control->SetCloseenough(9);
    TNLViewCtrlModule* module = control->GetModuleManager().GetCurrentModule();
    control->refused << QStringLiteral("pick * 5 5");
    EXPECT_EQ(module->PickAt(QPoint(5, 5), 2), nullptr);
    EXPECT_EQ(control->GetCloseenough(), 9);
    // Only the text for (5, 5) is refused, so this pick goes to the widget and finds no object
    // there. The two calls cover the failing and the accepted way through PickAt.
    EXPECT_EQ(module->PickAt(QPoint(6, 6), 2), nullptr);
    EXPECT_EQ(control->GetCloseenough(), 9);
}

// While grey, selection and highlight send nothing.
TEST_F(HighlightSelectionTest, GreySchematicsRefuseSelectionAndHighlight) {
    control->SetGreyMode(true);
    // Drops anything the switch to grey itself sent, so the empty record below speaks for the
    // three calls alone.
    control->Take();
    control->SelectObject(u1, true);
    control->HighlightObjects(Objects({u1}));
    control->UnselectAll();
    EXPECT_TRUE(control->Take().isEmpty());
    EXPECT_EQ(control->GetHighlightCount(), 0);
}
