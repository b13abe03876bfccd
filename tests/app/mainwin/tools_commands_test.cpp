/*
 * Drives the commands of the running main window and the dialogs they open, and checks what
 * reaches the engine. Most tests follow one path: work a control or route a command, then compare
 * the lines echoed to the transcript, the engine's variable and the state of the buttons. Engine
 * variables, the install root and the options bridge outlive a single test, so whatever a test
 * changes there has to be put back. Modal dialogs and message boxes need their answers prepared
 * before the command that opens them runs.
 */
#include "app/docview/StandardCommandIds.h"
#include "app/docview/TCommandRouter.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/CriticalPathCommands.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/TQsmrTipOfDay.h"
#include "app/mainwin/TVariableEditor.h"
#include "app/mainwin/modal_runner.h"
#include "app/mainwin/running_app.h"
#include "app/mainwin/url_recorder.h"
#include "app/registry/registry.h"
#include "common/test_environment.h"
#include "engine/api/zorovure.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {

// A null from the engine stays a null string, which keeps a variable without a value apart from
// one that is set to empty text.
QString EngineValue(const QString& name) {
    const char* text = get_global_string(name.toUtf8().constData());
    return text ? QString::fromUtf8(text) : QString();
}

bool EngineModified(const QString& name) {
    return get_global_modified(name.toUtf8().constData()) != 0;
}

// The editor worked as a user works it.
void Choose(TVariableEditor& editor, const QString& name) {
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand. The assertion leaves just this helper when the name is missing; the calling
    // test runs on.
    QComboBox* names = editor.GetNameControl();
    const int index = names->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    names->setCurrentIndex(index);
    emit names->activated(index);
}

// QLineEdit::setText does not emit textEdited, which is reserved for typing, so the helper emits
// it to make the editor see a pending edit.
void Type(TVariableEditor& editor, const QString& value) {
    editor.GetValueControl()->setText(value);
    emit editor.GetValueControl()->textEdited(value);
}

void ClickAdvanced(TVariableEditor& editor) {
    editor.GetAdvancedControl()->click();
}

class ToolsCommandsTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        // Reset clears every variable, the front end's own (gui_mode,
        // interactive_gui) too: the next test of the program needs them back.
        for (const char* name :
             {"sdf_type", "edifout_ground_net_name", "auto_dissolve_limit", "gui_mode", "interactive_gui"})
            m_saved.append({name, EngineValue(name)});
    }
    // Writes the saved values back before the base class tears down, then clears each modified
    // flag, so that restoring a value does not leave the variable looking edited.
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            set_global_unknown(0, name.toUtf8().constData(), value.toUtf8().constData());
            set_global_modified(name.toUtf8().constData(), 0);
        }
        RunningAppTest::TearDown();
    }
    // Collects the commands echoed since the given line count, without their arrow: "->set
    // sdf_type minimum" comes back as "set sdf_type minimum". Take the count before the action
    // under test, or earlier commands are included.
    QStringList EchoedCommands(int from) {
        QStringList commands;
        for (const QString& line : Lines(from))
            if (line.startsWith("->"))
                commands << line.mid(2);
        return commands;
    }

    QList<std::pair<QString, QString>> m_saved;
};

TEST_F(ToolsCommandsTest, EditorShowsTheFirstVariableWithItsTypeHelpAndValue) {
    TVariableEditor editor;
    EXPECT_EQ(editor.windowTitle(), "System Variables");
    QComboBox* names = editor.GetNameControl();
    ASSERT_GT(names->count(), 0);
    EXPECT_EQ(names->currentIndex(), 0);
    const QString first = names->currentText();
    EXPECT_FALSE(QString::fromUtf8(get_global_var_help(first.toUtf8().constData())).isEmpty());
    EXPECT_EQ(names->findText("input_file_list"), -1) << "advanced variables only on request";
    Choose(editor, "auto_dissolve_limit");
    EXPECT_EQ(editor.GetTypeControl()->text(), "Integer");
    EXPECT_EQ(editor.GetHelpControl()->text(), "Cell count below which modules are flattened (FPGA)");
    EXPECT_EQ(editor.GetValueControl()->text(), EngineValue("auto_dissolve_limit"));
    // Choosing a variable fills the value field but is no edit, so there is nothing to apply until
    // something is typed.
    EXPECT_FALSE(editor.GetApplyButton()->isEnabled());
    Type(editor, "60");
    EXPECT_TRUE(editor.GetApplyButton()->isEnabled());
    EXPECT_EQ(TVariableEditor::TypeName(VORTA_GLOBAL_BOOLEAN), "Boolean");
    EXPECT_EQ(TVariableEditor::TypeName(VORTA_GLOBAL_REAL), "Floating Point");
    // A type number without a name gives a null string, not a placeholder text.
    EXPECT_TRUE(TVariableEditor::TypeName(7).isNull());
}

// Apply sends one "set" through the executor; the value reaches the engine as
// one word, and only a set that succeeded marks the variable modified.
TEST_F(ToolsCommandsTest, ApplyingValuesTable) {
    struct Case {
        QString variable;
        QString typed;
        QString command; // empty: no command
        QString value;   // the engine's value afterwards
        bool modified;
    };
    // The typed text has to stay one Tcl word. Blanks alone are handled with quotes and an empty
    // value becomes a pair of quotes, while brackets and a dollar sign, which Tcl would substitute
    // even inside quotes, get backslashes on every special character. Text that is no integer is
    // still sent for an integer variable; the set fails and the engine keeps 50. Typing the value
    // already there, GND, sends nothing.
    const QList<Case> cases = {
        {"auto_dissolve_limit", "60", "set auto_dissolve_limit 60", "60", true},
        {"sdf_type", "maximum", "set sdf_type maximum", "maximum", true},
        {"sdf_type", "", "set sdf_type \"\"", "", true},
        {"edifout_ground_net_name", "GND net", "set edifout_ground_net_name \"GND net\"", "GND net", true},
        {"edifout_ground_net_name", "a [b] $c", "set edifout_ground_net_name a\\ \\[b\\]\\ \\$c", "a [b] $c",
         true},
        {"auto_dissolve_limit", "many", "set auto_dissolve_limit many", "50", false},
        {"auto_dissolve_limit", "6 0", "set auto_dissolve_limit \"6 0\"", "50", false},
        {"edifout_ground_net_name", "GND", "", "GND", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable.toStdString() + " <- " + c.typed.toStdString());
        // These two start every case from a known value. sdf_type is not reset here, so its empty
        // case starts from the "maximum" left by the case before; keep those two in order.
        set_global_unknown(0, "auto_dissolve_limit", "50");
        set_global_unknown(0, "edifout_ground_net_name", "GND");
        set_global_modified(c.variable.toUtf8().constData(), 0);
        TVariableEditor editor;
        Choose(editor, c.variable);
        const int from = LineCount();
        Type(editor, c.typed);
        editor.GetApplyButton()->click();
        EXPECT_EQ(EchoedCommands(from), c.command.isEmpty() ? QStringList() : QStringList{c.command});
        EXPECT_EQ(EngineValue(c.variable), c.value);
        EXPECT_EQ(EngineModified(c.variable), c.modified);
        // The button goes off after a refused value as well as after an accepted one.
        EXPECT_FALSE(editor.GetApplyButton()->isEnabled());
    }
}

TEST_F(ToolsCommandsTest, APendingEditIsAppliedBeforeAnotherVariableShows) {
    TVariableEditor editor;
    Choose(editor, "sdf_type");
    Type(editor, "minimum");
    const int from = LineCount();
    // Leaving sdf_type sends its pending edit exactly once, and only then do the fields take over
    // the new variable's value and type.
    Choose(editor, "auto_dissolve_limit");
    EXPECT_EQ(EchoedCommands(from), QStringList({"set sdf_type minimum"}));
    EXPECT_EQ(EngineValue("sdf_type"), "minimum");
    EXPECT_EQ(editor.GetValueControl()->text(), EngineValue("auto_dissolve_limit"));
    EXPECT_EQ(editor.GetTypeControl()->text(), "Integer");
    // OK applies what is pending too.
    Type(editor, "70");
    editor.GetOkButton()->click();
    EXPECT_EQ(EngineValue("auto_dissolve_limit"), "70");
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

TEST_F(ToolsCommandsTest, AdvancedVariablesKeepOrLoseTheSelection) {
    TVariableEditor editor;
    // The first name is noted while the short list shows, because it is the one the editor falls
    // back to when the selected variable disappears.
    const QString first = editor.GetNameControl()->itemText(0);
    Choose(editor, "sdf_type");
    ClickAdvanced(editor);
    EXPECT_EQ(editor.GetNameControl()->currentText(), "sdf_type") << "still listed: kept";
    EXPECT_GE(editor.GetNameControl()->findText("input_file_list"), 0);
    Choose(editor, "input_file_list");
    EXPECT_EQ(editor.GetHelpControl()->text(), "");
    // The second click takes the advanced names away again. input_file_list was selected and is
    // now gone, so the selection moves to the first entry.
    ClickAdvanced(editor);
    EXPECT_EQ(editor.GetNameControl()->findText("input_file_list"), -1);
    EXPECT_EQ(editor.GetNameControl()->currentText(), first);
    // The null kept by EngineValue matters here: a variable without a value shows "not set", one
    // with empty text shows an empty field.
    EXPECT_EQ(editor.GetValueControl()->text(), EngineValue(first).isNull() ? "not set" : EngineValue(first));
}

// Reset asks first; either answer closes the dialog without applying the edit.
TEST_F(ToolsCommandsTest, ResetAsksAndClosesEitherWay) {
    set_global_unknown(0, "sdf_type", "maximum");
    // Cancel has to come first. It must leave sdf_type at "maximum", and the OK round then turns
    // that same value into "typical"; the other way round, Cancel would find the value already
    // reset.
    for (const auto answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        TVariableEditor editor;
        Choose(editor, "auto_dissolve_limit");
        Type(editor, "99");
        reporter->Clear();
        // The answer is queued before the click because the question is asked, and needs its
        // reply, while click() is still running.
        reporter->QueueAnswer(answer);
        editor.GetResetButton()->click();
        ASSERT_EQ(reporter->Messages().size(), 1);
        EXPECT_EQ(reporter->Messages()[0].text, TVariableEditor::kResetQuestion);
        EXPECT_EQ(reporter->Messages()[0].title, "Halvaro:Variable Editor");
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        // The edit is dropped in both rounds: with Cancel the old value stays, with OK the reset
        // replaces it.
        EXPECT_NE(EngineValue("auto_dissolve_limit"), "99");
        EXPECT_EQ(EngineValue("sdf_type"), answer == QMessageBox::Ok ? "typical" : "maximum");
    }
}

// The frame's command runs the dialog, then has the options read back.
TEST_F(ToolsCommandsTest, VariableEditorCommandRereadsTheOptions) {
    QAction* command = Frame()->GetAction(frame_cmd::kVariableEditor);
    Frame()->UpdateCommandUi();
    EXPECT_TRUE(command->isEnabled());
    // The runner must exist before the command is triggered, since the frame's dialog is handed to
    // this function. The cast to a reference throws if the command opens a dialog of another type.
    // The returned result stands for the one the dialog would end with.
    TestModalRunner runner([](QDialog& dialog) {
        auto& editor = dynamic_cast<TVariableEditor&>(dialog);
        Choose(editor, "sdf_type");
        Type(editor, "minimum");
        editor.GetOkButton()->click();
        return editor.result();
    });
    // Clearing the recorder leaves just the messages this command causes, so the list below proves
    // that the options are read back once and not twice.
    recorder.messages.clear();
    command->trigger();
    EXPECT_EQ(runner.runs, 1);
    EXPECT_EQ(EngineValue("sdf_type"), "minimum");
    EXPECT_EQ(recorder.Of(hvr_msg::kOptionsFromTcl),
              QList<RecordedMessage>({{hvr_msg::kOptionsFromTcl, 0, 0}}));
}

TEST(CriticalPath, ThresholdCasesTable) {
    const QString report = "report_delay -num_paths 1 -show_schematic 1 -critical_paths";
    const QString wide = "set report_delay_slack_threshold 1000.0";
    struct Case {
        QString threshold;
        QStringList commands;
    };
    // The threshold is compared as a number, so "1000" and "1e3" count as 1000.0 and the report
    // runs alone. With any other text the report is wrapped: widen, report, put the old text back.
    // An empty text is restored with set, but a null string means the variable did not exist and
    // is restored with unset. "1000 ps" is not taken as the number 1000 and is quoted on its way
    // back.
    const QList<Case> cases = {
        {"1000.0", {report}},
        {"1000", {report}},
        {"1e3", {report}},
        {"500", {wide, report, "set report_delay_slack_threshold 500"}},
        {"", {wide, report, "set report_delay_slack_threshold \"\""}},
        {QString(), {wide, report, "unset report_delay_slack_threshold"}},
        {"1000 ps", {wide, report, "set report_delay_slack_threshold \"1000 ps\""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CriticalPathCommands(c.threshold), c.commands) << c.threshold.toStdString();
}

// Until the schematic viewer registers, the schematic views say so; the
// critical path's report fails without a timed design, and the threshold
// goes back anyway.
TEST_F(ToolsCommandsTest, CriticalPathRestoresTheThresholdWhenTheReportFails) {
    Frame()->UpdateCommandUi();
    for (int id :
         {frame_cmd::kViewRtlSchematic, frame_cmd::kViewGateSchematic, frame_cmd::kViewCriticalPath}) {
        EXPECT_FALSE(Frame()->GetAction(id)->isEnabled());
        EXPECT_EQ(Frame()->GetAction(id)->toolTip(), "Needs the schematic viewer");
    }
    const QString saved = EngineValue("report_delay_slack_threshold");
    Eval("set report_delay_slack_threshold 500");
    const int from = LineCount();
    // The menu action is disabled, as checked above, so the command goes straight to the router to
    // reach its handler.
    Frame()->GetCommandRouter().RouteCommand(frame_cmd::kViewCriticalPath);
    EXPECT_EQ(EchoedCommands(from),
              QStringList({"set report_delay_slack_threshold 1000.0",
                           "report_delay -num_paths 1 -show_schematic 1 -critical_paths",
                           "set report_delay_slack_threshold 500"}));
    // The report fails, yet the third command above was still sent; the next line confirms that
    // the engine holds 500 again.
    EXPECT_TRUE(Lines(from).join("\n").contains("Error")) << Lines(from).join("\n").toStdString();
    EXPECT_EQ(Eval("set report_delay_slack_threshold"), "500");
    // With the threshold already at 1000.0 there is nothing to widen or restore, and just the
    // report is echoed.
    Eval("set report_delay_slack_threshold 1000.0");
    const int second = LineCount();
    Frame()->GetCommandRouter().RouteCommand(frame_cmd::kViewCriticalPath);
    EXPECT_EQ(EchoedCommands(second),
              QStringList({"report_delay -num_paths 1 -show_schematic 1 -critical_paths"}));
    set_global_unknown(0, "report_delay_slack_threshold", saved.toUtf8().constData());
}

// A long Yosys run, stopped from the tool bar's Interrupt while it runs.
TEST_F(ToolsCommandsTest, InterruptEndsALongYosysRun) {
    // The generated design has 600 blocks, each with a 32-bit register and a multiplication. It
    // has to keep the engine busy past the 300 ms of the timer below, so making it smaller can
    // leave nothing to interrupt.
    const QString folder = QString::fromStdString(halvaro_test::MakeScratchDir("interrupt"));
    QFile design(folder + "/big.v");
    ASSERT_TRUE(design.open(QIODevice::WriteOnly));
    design.write("module big(input clk, input [599:0] d, output [599:0] q);\n"
                 "genvar i;\n"
                 "generate for (i = 0; i < 600; i = i + 1) begin : g\n"
                 "  reg [31:0] r;\n"
                 "  always @(posedge clk) r <= r * {32{d[i]}} + r;\n"
                 "  assign q[i] = r[31];\n"
                 "end endgenerate\n"
                 "endmodule\n");
    design.close();
    QAction* interrupt = Frame()->GetAction(frame_cmd::kInterrupt);
    Frame()->UpdateCommandUi();
    EXPECT_FALSE(interrupt->isEnabled());
    bool enabledWhileBusy = false;
    // The timer can fire only if events are handled while ExecuteCommand is still running. That
    // makes it a check of the event pumping too: without it, the flag would stay false and the
    // interrupt would not arrive.
    QTimer::singleShot(300, Frame(), [&] {
        enabledWhileBusy = interrupt->isEnabled();
        interrupt->trigger();
    });
    const int from = LineCount();
    EXPECT_FALSE(ExecuteCommand("read -format Verilog -design big { " + folder + "/big.v }", false));
    EXPECT_TRUE(enabledWhileBusy);
    // The count compares whole lines, so the message must appear once and with exactly this text.
    EXPECT_EQ(Lines(from).count("Error: Interrupted by user"), 1) << Lines(from).join("\n").toStdString();
    EXPECT_FALSE(interrupt->isEnabled());
}

// The tip after the one seen last shows; the choice to show tips at
// start-up and the next tip's number are kept.
class TipSettings : public TFrameOptionsBridge {
public:
    // A minimal bridge for the tip dialog: the two tip settings live in public fields the test can
    // set and inspect, and the other calls do nothing.
    TOptions* GetOptions() override { return nullptr; }
    void SetTechnologyFromLibrary(const QString&) override {}
    void AddInputFile(const QString&, const QString&, bool) override {}
    void ReadFromEngine() override {}
    bool GetShowTipOfDay() override { return show; }
    void SetShowTipOfDay(bool value) override { show = value; }
    int GetCurrentTipOfDay() override { return current; }
    void SetCurrentTipOfDay(int value) override { current = value; }
    bool show = true;
    int current = 0;
};

TEST_F(ToolsCommandsTest, TipOfTheDayWalksTheTipFileAndKeepsItsPlace) {
    const QString savedRoot = GetQuasmirRootVariable();
    const QString root = QString::fromStdString(halvaro_test::MakeScratchDir("tip root"));
    // The root now points to an empty folder, so both commands lack their files until the test
    // creates them. UpdateCommandUi looks at the disk again, which is why it is called before each
    // check of the actions.
    SetQuasmirRootVariable(root);
    QAction* tip = Frame()->GetAction(frame_cmd::kTipOfTheDay);
    QAction* help = Frame()->GetAction(std_cmd::kHelpFinder);
    Frame()->UpdateCommandUi();
    EXPECT_FALSE(tip->isEnabled());
    EXPECT_EQ(tip->toolTip(), "Needs " + root + "/data/halvaro.tip");
    EXPECT_FALSE(help->isEnabled());
    EXPECT_EQ(help->toolTip(), "Needs " + root + "/doc/halvaro.html");

    ASSERT_TRUE(QDir(root).mkpath("data") && QDir(root).mkpath("doc"));
    QFile tips(root + "/data/halvaro.tip");
    ASSERT_TRUE(tips.open(QIODevice::WriteOnly));
    tips.write("First tip.\n\nSecond tip with <file> in it.\nThird tip.\n");
    tips.close();
    // Opening for writing creates an empty guide, and the temporary closes it at once. Its
    // presence is enough to enable the command.
    QFile(root + "/doc/halvaro.html").open(QIODevice::WriteOnly);
    Frame()->UpdateCommandUi();
    EXPECT_TRUE(tip->isEnabled());
    EXPECT_TRUE(help->isEnabled());

    TipSettings settings;
    // The place is a zero-based index and the blank line in the file is no tip, so 2 is "Third
    // tip.". Next wraps round to index 0, "First tip.", and the stored place becomes 1, the one
    // after it.
    settings.current = 2;
    Frame()->SetOptionsBridge(&settings);
    QStringList seen;
    TestModalRunner runner([&](QDialog& dialog) {
        auto& tips = dynamic_cast<TQsmrTipOfDay&>(dialog);
        seen << tips.GetTipControl()->text();
        tips.GetNextButton()->click();
        seen << tips.GetTipControl()->text();
        tips.GetStartupControl()->setChecked(false);
        return int(QDialog::Accepted);
    });
    tip->trigger();
    EXPECT_EQ(seen, QStringList({"Third tip.", "First tip."}));
    EXPECT_FALSE(settings.show);
    EXPECT_EQ(settings.current, 1) << "the next showing starts after the tip seen last";
    EXPECT_FALSE(Frame()->GetShowTipOfDay());
    // The bridge is a local object, so the frame must let go of it before the test returns and
    // destroys it.
    Frame()->SetOptionsBridge(nullptr);

    // The recorder has to be in place before the help command runs; it collects the addresses that
    // command opens, to compare with the local guide file.
    UrlRecorder desktop;
    help->trigger();
    EXPECT_EQ(desktop.opened, QList<QUrl>({QUrl::fromLocalFile(root + "/doc/halvaro.html")}));
    SetQuasmirRootVariable(savedRoot);
}

// The shipped tips and guide are in the install root.
TEST(InstallRootHelp, TipsAndGuideAreShipped) {
    // HALVARO_INSTALL_ROOT has to be a string literal, because it is joined to the path at compile
    // time.
    const QStringList tips =
        TQsmrTipOfDay::ReadTips(QStringLiteral(HALVARO_INSTALL_ROOT "/data/halvaro.tip"));
    EXPECT_FALSE(tips.isEmpty());
    QFile guide(QStringLiteral(HALVARO_INSTALL_ROOT "/doc/halvaro.html"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    EXPECT_TRUE(guide.readAll().contains("Run Flow"));
}

} // namespace
