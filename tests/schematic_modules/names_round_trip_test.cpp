// Names the synthesis tool makes up ("$auto$alumacc.cc:485:replace_alu$12")
// reach the widget as single words and come back from it as the same
// design objects.

#include "SchematicTextsFixture.h"
#include "design/content/ObjectIds.h"
#include "design/content/TDalContentPin.h"
#include "schematic/TNLViewLoader.h"
#include "widgets/schematic/SchematicWidget.h"

namespace {

// Adds the way back to the texts fixture: an id goes into the widget's selection, and what the
// widget answers is turned into design contents again.
class NamesRoundTripTest : public SchematicTextsTest {
protected:
    // The contents the widget's selection names, read back as the module would.
    TDalOwnedContents SelectAndReadBack(const QString& id) {
        // The braces keep an id of several words, such as "pin u1 a[0]", one item of the list.
        // Failures here are only expected, not asserted, because an assertion cannot leave a
        // function that returns a value.
        EXPECT_TRUE(widget.Run("selection -itemized {" + id + "}").ok);
        TDalOwnedContents contents;
        for (const QString& answered : schematic::SchematicWidget::SplitList(widget.Run("selection").answer))
            EXPECT_TRUE(CreateContentsFromObjectId(top, contents, answered)) << answered.toStdString();
        return contents;
    }
};

// The cell exists only after the extraction has run, so the view is looked up again afterwards and
// the read-back searches that view.
TEST_F(NamesRoundTripTest, AnAluCellOfTheToolIsPickedBackAsItself) {
    int code = 0;
    const QString answer = Eval("pre_optimize -extract", &code);
    ASSERT_EQ(code, 0) << answer.toStdString();
    SendDesignChanged();
    top = View("texts");
    ASSERT_NE(top, nullptr);
    TDalContentArray<TDalContentInstance> instances;
    ASSERT_TRUE(top->GetInstances(instances, nullptr, true));
    const TDalContentInstance* alu = nullptr;
    // The tool's $, dot and colon characters have become underscores in the design's name. The
    // number at the end is left open by matching only the start.
    for (const TDalContentInstance* instance : instances)
        if (instance->GetName().startsWith("_auto_alumacc_cc_485_replace_alu_"))
            alu = instance;
    // Gathered only for the failure message, to show which names were there instead.
    QStringList names;
    for (const TDalContentInstance* instance : instances)
        names << instance->GetName();
    ASSERT_NE(alu, nullptr) << names.join(' ').toStdString();

    ASSERT_TRUE(symbols.LoadInstance(alu));
    EXPECT_EQ(sent.last(), "load inst " + alu->GetName() + " " + alu->NewCellContent()->GetName() + " prim");
    const TDalOwnedContents picked = SelectAndReadBack("inst " + alu->GetName());
    ASSERT_EQ(picked.size(), 1u);
    // The contents read back are objects of their own, so identity is judged by Compare giving 0
    // and not by the pointers.
    EXPECT_EQ(picked[0]->Compare(alu, false), 0);
}

// Eight instances, bits_0__f to bits_7__f, are drawn as one, and selecting that one gives a single
// content.
TEST_F(NamesRoundTripTest, AGroupInstanceIsPickedBackAsItsFirstMember) {
    TDalContentArray<TDalContentInstance> group;
    for (int i = 0; i < 8; ++i)
        group.Add(Instance(QStringLiteral("bits_%1__f").arg(i)));
    bool ok = false;
    QString id;
    // The symbol is loaded while the arguments are evaluated, so the widget has it before the
    // instance that uses it is sent. The call fills in the id used for the selection.
    const QString text = texts.BuildBusedInstanceText(group, symbols.LoadBusedSymbol(ok, group), id);
    ASSERT_TRUE(Send("load " + text, nullptr));
    const TDalOwnedContents picked = SelectAndReadBack("inst " + id);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0]->Compare(group.GetAt(0), false), 0);
}

// The whole view is loaded here, so u1 and its pins are in the widget before the pin is selected.
// The answer must be the single pin a[0] and not its bus.
TEST_F(NamesRoundTripTest, APinBusMemberIsPickedBackAsThePin) {
    TNLViewLoader loader(context, texts, symbols,
                         [this](const QString& command, QString* answer) { return Send(command, answer); });
    ASSERT_TRUE(loader.LoadContents(top));
    const TDalOwnedContents picked = SelectAndReadBack("pin u1 a[0]");
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_TRUE(picked[0]->IsPin());
    EXPECT_EQ(picked[0]->Compare(Instance("u1")->FindPin("a[0]"), false), 0);
}

} // namespace
