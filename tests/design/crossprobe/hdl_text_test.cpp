// The HDL text tool as a designer meets it: objects of the demonstration
// design traced from the browser to their Verilog and VHDL lines, lines of a
// source traced back to the objects they made.

#include "HdlTextFixture.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "app/toolframe/TDalToolBase.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiBrowserDoc.h"
#include "design/browser/TGuiBrowserView.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentView.h"
#include "design/crossprobe/TGuiHdlDoc.h"
#include "design/crossprobe/TGuiHdlFactory.h"
#include "design/crossprobe/TGuiHdlTool.h"
#include "design/crossprobe/TGuiHdlView.h"
#include "design/crossprobe/THDLController.h"

#include <QFile>
#include <QTreeWidgetItem>

namespace {

// The line (from 1) of the demonstration file that holds the text.
int LineOf(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(text))
            return static_cast<int>(i + 1);
    return -1;
}

// Asks the "HDL Text" factory to trace the contents, as the browser does.
int TraceToSource(const QList<TDalContentBase*>& contents) {
    // Goes to the factory directly, without a browser. The tests here expect 0 when a source was
    // shown and 2 when the contents led to no source.
    TDalMessage message(QStringLiteral("Test::trace"), DalMsgShowHdlSource);
    for (TDalContentBase* content : contents)
        message.AddObject(content);
    message.SetToFactories(true);
    return GetDalManager()->FindFactory(TGuiHdlFactory::kName)->ReceiveMessage(message);
}

} // namespace

TEST_F(HdlTextTest, ANetOfTheVerilogTopTracesToItsLine) {
    ReadDemo();
    TraceFromBrowser(QStringLiteral("Nets/pop"));
    TGuiHdlView* editor = HdlViewOf(QStringLiteral("demo_top.v"));
    ASSERT_NE(editor, nullptr);
    // The text includes the semicolon so that it finds the declaration and not another wire whose
    // name starts with "pop".
    const int line = LineOf(DemoPath("demo_top.v"), QStringLiteral("wire pop;"));
    EXPECT_EQ(SelectedLines(editor), QList<int>{line});
    EXPECT_EQ(StatusText(),
              QStringLiteral("File is %1, line %2 to %2").arg(DemoPath("demo_top.v")).arg(line));
    EXPECT_TRUE(beeps->sounds.isEmpty());
}

TEST_F(HdlTextTest, ASignalOfAVhdlEntityTracesToItsLine) {
    ReadDemo();
    TDalContentInstance* traffic = View("demo_top")->FindInstance("u_traffic", nullptr, false);
    ASSERT_NE(traffic, nullptr);
    // The net is one bit of the signal, yet it must lead to the declaration of the whole signal.
    TDalContentNet* state = traffic->GetDefiningView()->FindNet("state[0]", nullptr);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(TraceToSource({state}), 0);
    TGuiHdlView* editor = HdlViewOf(QStringLiteral("traffic.vhd"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(SelectedLines(editor), QList<int>{LineOf(DemoPath("traffic.vhd"), "signal state")});
}

TEST_F(HdlTextTest, TwoLocationsInTwoFilesOpenBothAndTheStatusNamesTheSecond) {
    ReadDemo();
    TDalContentView* top = View("demo_top");
    TDalContentInstance* fifo = top->FindInstance("u_fifo", nullptr, false);
    TDalContentNet* pop = top->FindNet("pop", nullptr);
    TDalContentNet* wrPtr = fifo->GetDefiningView()->FindNet("wr_ptr[0]", nullptr);
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(wrPtr, nullptr);
    // The order of the contents matters: the status line is overwritten per location, so the file
    // of the last one, fifo.v, remains in it.
    EXPECT_EQ(TraceToSource({pop, wrPtr}), 0);
    ASSERT_NE(HdlViewOf("demo_top.v"), nullptr);
    ASSERT_NE(HdlViewOf("fifo.v"), nullptr);
    // Both pointers are declared on one line, and this text picks that declaration rather than a
    // later use of wr_ptr.
    const int line = LineOf(DemoPath("fifo.v"), "wr_ptr, rd_ptr;");
    EXPECT_EQ(SelectedLines(HdlViewOf("fifo.v")), QList<int>{line});
    EXPECT_EQ(StatusText(), QStringLiteral("File is %1, line %2 to %2").arg(DemoPath("fifo.v")).arg(line));

    // A second trace reuses the open editors; a location of another file
    // leaves an editor's selection alone.
    EXPECT_EQ(TraceToSource({pop}), 0);
    // Still two editors: demo_top.v was found open and not opened a second time.
    EXPECT_EQ(HdlViews().size(), 2);
    EXPECT_EQ(SelectedLines(HdlViewOf("fifo.v")), QList<int>{line});
}

TEST_F(HdlTextTest, ObjectsWithoutSourceRecordsOpenNothing) {
    ReadDemo();
    // An empty request and an object with no source get the same answer, 2, and neither may leave
    // an empty editor behind.
    EXPECT_EQ(TraceToSource({}), 2);
    EXPECT_EQ(TraceToSource({GetRootContent()->FindLibrary("work")}), 2);
    EXPECT_TRUE(HdlViews().isEmpty());
}

TEST_F(HdlTextTest, SelectedLinesTraceToTheObjectsTheyMade) {
    ReadDemo();
    TDalContentView* top = View("demo_top");
    TDalContentInstance* fifo = top->FindInstance("u_fifo", nullptr, false);
    // This trace just serves to open fifo.v, so that there is an editor in which to select lines.
    EXPECT_EQ(TraceToSource({fifo->GetDefiningView()->FindNet("wr_ptr[0]", nullptr)}), 0);
    TGuiHdlView* editor = HdlViewOf("fifo.v");
    ASSERT_NE(editor, nullptr);
    browser = OpenBrowser();
    auto* listener = new TSelectionListener;
    ASSERT_TRUE(GetDalManager()->RegisterTool(listener, false));
    // Opening the browser and the trace may have left messages waiting. They are delivered before
    // the counters are cleared, so that what is counted below comes from the trace back to the
    // hierarchy.
    Deliver();
    listener->selections = 0;
    listener->selected.clear();

    const int assignEmpty = LineOf(DemoPath("fifo.v"), "assign empty");
    // SelectLines counts from 1, as LineOf does, so the number is passed on unchanged.
    editor->SelectLines(assignEmpty, assignEmpty);
    auto* controller = dynamic_cast<THDLController*>(editor->GetController());
    ASSERT_NE(controller, nullptr);
    controller->OnTraceToHierarchy();
    Deliver();
    // However many objects the line made, they arrive as one selection and not as one message per
    // object.
    EXPECT_EQ(listener->selections, 1);
    // The comparison of that line is a cell named after its source line.
    EXPECT_FALSE(listener->selected.filter(QStringLiteral("_fifo_v_%1_").arg(assignEmpty)).isEmpty())
        << listener->selected.join(' ').toStdString();
    // The browser must take over the selection too, not just the listener.
    EXPECT_FALSE(DocumentOf(browser)->GetSelectionArray().IsEmpty());

    // A comment made nothing: nothing is posted.
    listener->selections = 0;
    editor->SelectLines(1, 1);
    controller->OnTraceToHierarchy();
    Deliver();
    EXPECT_EQ(listener->selections, 0);
    // The listener is taken out again so that it does not stay in the manager after this test.
    GetDalManager()->UnregisterTool(listener);
}

// The answers are 0 for a file the factory claims, 1 for one it leaves to others and 2 for a
// message without a file name.
TEST(GuiHdlFactory, ClaimsHdlExtensionsWithCase) {
    TGuiHdlFactory factory;
    // Case matters: "VHD" is claimed but the mixed "Vhd" is not. Quotes around a path are ignored
    // when the extension is read, and "/src/VER" has no dot and so no extension.
    const struct {
        int kind;
        const char* text;
        int answer;
    } cases[] = {
        {DalMsgOpenFile, "/src/top.VHD", 0},      {DalMsgOpenFile, "/src/top.Vhd", 1},
        {DalMsgOpenFile, "\"/my src/a.vhd\"", 0}, {DalMsgOpenFile, "", 2},
        {DalMsgOpenFile, "/src/top.v", 0},        {DalMsgOpenFile, "/src/top.sv", 1},
        {DalMsgOpenFile, "/src/VER", 1},          {DalMsgOpenHdlFile, "/src/top.vhdl", 0},
        {DalMsgOpenHdlFile, "/src/top.tcl", 1},
    };
    for (const auto& c : cases) {
        // A new message for each case keeps the payload of a claimed file from showing up in the
        // next one.
        TDalMessage query(QStringLiteral("root"), c.kind);
        query.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(factory.HandleMessage(query), c.answer) << c.text;
        // The payload is set exactly when the file is claimed, so a caller can tell from it that a
        // factory answered.
        EXPECT_EQ(query.GetPayload(0) != 0, c.answer == 0) << c.text;
    }
}
