// The constraint API with the real engine: tables, globals, the report and
// the constraint file's save.

#include "ConstraintFixture.h"
#include "app/gui_util/TRecordingFileChooser.h"
#include "app/gui_util/TRecordingMessageReporter.h"
#include "constraints/api/TCnsClockInfo.h"
#include "constraints/api/TConsApi.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentView.h"
#include "engine/api/constraint_types.h"
#include "options/TFileLists.h"
#include "options/TGlobalConOptions.h"
#include "options/TInputFile.h"
#include "options/TOptions.h"

#include <QDir>
#include <QFile>

namespace {

// Each test starts with the cns_tree design loaded and a recording file chooser in place, so a
// save request is noted and answered without a user.
class ConstraintApiTest : public ConstraintTest {
protected:
    void SetUp() override {
        ConstraintTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ReadTreeFixture();
    }
    // A constraint in the engine, so the report has something to tell.
    void ApplyArrivalTime(const char* value) {
        // The record goes straight into the table and is then applied. Each call appends another
        // record, which gives the engine a new change even if the port already has one.
        AddPortRecord(*api->GetPortTable(), QStringLiteral("en"), "ARRIVAL_TIME", value);
        api->Apply(false);
    }
    QStringList InputFilePaths() {
        QStringList paths;
        for (const TInputFile& file : Lists().GetInputFiles())
            paths << file.GetPath();
        return paths;
    }
    TGlobalConOptions& Group() { return Options().GetGlobalConOptions(); }
    // The four path delays' Tcl variables.
    void SetPathDelays(const char* value) {
        // These are the Tcl variables from which the API reads the global delays; the port table
        // is not touched here.
        for (const char* variable :
             {"input2register", "register2register", "register2output", "input2output"})
            Eval(QStringLiteral("set %1 %2").arg(QLatin1String(variable), QLatin1String(value)));
    }

    // With no answer queued, a request counts as cancelled. Requests accumulate over the whole
    // test, so loops have to compare counts before and after.
    TRecordingFileChooser chooser;
};

TEST_F(ConstraintApiTest, ResetOnceDeleteByObjectAndApplyAnswersWhetherTheTablesExist) {
    EXPECT_TRUE(api->ResetTables());
    // The answer tells whether this call did the reset, so a second call in a row answers false.
    EXPECT_FALSE(api->ResetTables());
    EXPECT_TRUE(api->IsTablesReset());
    // The tables have to be built again before GetPortTable() is used below.
    api->RebuildTables(GetPresentDesignContent());

    ApplyArrivalTime("2");
    const QString key = QString::fromUtf8(api->GetPortTable()->ViewKey().c_str()) + QStringLiteral(".en");
    // A key without constraints is no failure, whereas a missing key or a type the API does not
    // know is refused.
    EXPECT_TRUE(api->DeleteConstraints(key + QStringLiteral("_none"), TConsApi::kPortType));
    EXPECT_FALSE(api->DeleteConstraints(QString(), TConsApi::kPortType));
    EXPECT_FALSE(api->DeleteConstraints(key, 3));
    EXPECT_TRUE(api->DeleteConstraints(key, TConsApi::kPortType));
    EXPECT_TRUE(api->Apply(false));
    // Deleting only marks the record in the table; it is Apply that sends the removal to the
    // engine.
    EXPECT_TRUE(Transcript().contains(QStringLiteral("->remove_attribute -port")));
    EXPECT_FALSE(api->GetTableReport().contains(QStringLiteral("ARRIVAL_TIME")));
    // Nothing changed since: nothing runs, and no save was asked for.
    const QString before = Transcript();
    EXPECT_TRUE(api->Apply(true));
    EXPECT_EQ(Transcript(), before);
    EXPECT_TRUE(chooser.Requests().isEmpty());
}

TEST_F(ConstraintApiTest, GlobalsGoBetweenTheTclVariablesAndThePortTable) {
    TCnsClockInfo info(api->GetDesign(), QStringLiteral("Global"));
    info.m_dPeriod = 10;
    info.m_dInputToRegister = 4;
    // One delay is left unconstrained so that the write takes both paths: a value for three
    // variables and a message for this one.
    info.m_dRegisterToRegister = TCnsClockInfo::kUnconstrained;
    info.m_dRegisterToOutput = 6;
    info.m_dInputToOutput = 8;
    EXPECT_TRUE(api->WriteGlobals(info, false));
    // The table stores the clock as a frequency: a period of 10 becomes 1000 / 10 = 100. Reading
    // turns it back, 1000 / 100 = 10.
    EXPECT_DOUBLE_EQ(api->GetPortTable()->m_dClockFreq, 100);
    EXPECT_TRUE(Transcript().contains(QStringLiteral("No constraint for register2register")));
    EXPECT_FALSE(Transcript().contains(QStringLiteral("No constraint for input2register")));
    // With one argument, Tcl's set returns the variable's value, so this looks at the engine and
    // not at the table.
    EXPECT_EQ(Eval(QStringLiteral("set input2register")), QStringLiteral("4"));

    TCnsClockInfo read(api->GetDesign(), QStringLiteral("Global"));
    EXPECT_TRUE(api->ReadGlobals(read));
    EXPECT_DOUBLE_EQ(read.m_dPeriod, 10);
    EXPECT_DOUBLE_EQ(read.m_dInputToRegister, 4);
    EXPECT_DOUBLE_EQ(read.m_dRegisterToOutput, 6);
    EXPECT_DOUBLE_EQ(read.m_dInputToOutput, 8);
    // The flag was written as false and comes back so, although the delays hold values for which
    // UpdateCustomFlag would set it. Reading does not derive it from the delays.
    EXPECT_FALSE(read.m_bCustomDelays);

    // Period 0 clears the clock; it reads back as unconstrained. An
    // unconstrained period (what a design without clock reads) writes no
    // clock either.
    for (double period : {0.0, TCnsClockInfo::kUnconstrained}) {
        info.m_dPeriod = period;
        api->WriteGlobals(info, true);
        // Both periods must be caught before the conversion: 1000 / 0 has no usable result, and
        // the unconstrained value would give a tiny frequency instead of 0.
        EXPECT_EQ(api->GetPortTable()->m_dClockFreq, 0) << period;
        api->ReadGlobals(read);
        EXPECT_EQ(read.m_dPeriod, TCnsClockInfo::kUnconstrained);
    }

    // Custom delays leave the clock alone.
    info.m_dPeriod = 20;
    info.m_bCustomDelays = true;
    // A period of 20 would give a frequency of 50. The 25 placed here shows whether the write
    // touched the clock.
    api->GetPortTable()->m_dClockFreq = 25;
    api->WriteGlobals(info, true);
    EXPECT_EQ(api->GetPortTable()->m_dClockFreq, 25);
    EXPECT_EQ(api->GetPortTable()->m_bCustomDelays, 1);
}

// A design change rebuilds the tables: a path delay nobody set stays unset in
// the engine and unconstrained in the port table, one that was set keeps its
// value, and no clock appears.
TEST_F(ConstraintApiTest, ARebuildWritesNoGlobalNobodySet) {
    const char* const delays[] = {"input2register", "register2register", "register2output", "input2output"};
    auto delayTexts = [&] {
        QStringList texts;
        // Asking for a variable that does not exist is a Tcl error, so its existence is tested
        // first and "<unset>" takes the place of a value.
        for (const char* variable : delays)
            texts << Eval(QStringLiteral("expr {[info exists ::%1] ? [set ::%1] : {<unset>}}")
                              .arg(QLatin1String(variable)));
        return texts;
    };
    // The variables may or may not exist at this point; -nocomplain makes both cases succeed.
    for (const char* variable : delays)
        Eval(QStringLiteral("unset -nocomplain ::%1").arg(QLatin1String(variable)));
    const QStringList unset = delayTexts();
    // The second round starts from what the first rebuild left, so a default that leaked from the
    // table into a variable would show up here at the latest.
    for (int round = 0; round < 2; ++round) {
        SendDesignChanged();
        api->RebuildTables(GetPresentDesignContent());
        EXPECT_EQ(delayTexts(), unset);
        EXPECT_EQ(api->GetPortTable()->m_dRegisterToRegister, TCnsClockInfo::kUnconstrained);
        EXPECT_EQ(api->GetPortTable()->m_dInputToOutput, TCnsClockInfo::kUnconstrained);
        EXPECT_EQ(api->GetPortTable()->m_dClockFreq, 0);
    }
    // Writing an unconstrained delay leaves a "No constraint for register2register" line, as the
    // globals test shows. Its absence means the rebuild made no such write.
    EXPECT_FALSE(Transcript().contains(QStringLiteral("register2register")));

    Eval(QStringLiteral("set register2register 7"));
    SendDesignChanged();
    api->RebuildTables(GetPresentDesignContent());
    EXPECT_EQ(Eval(QStringLiteral("set register2register")), QStringLiteral("7"));
    EXPECT_EQ(api->GetPortTable()->m_dRegisterToRegister, 7);
    // From index 2 on these are register2output and input2output, which must not gain a value
    // because register2register has one.
    EXPECT_EQ(delayTexts().mid(2), unset.mid(2));
}

TEST(ClockInfo, TheCustomFlagFollowsTheDelays) {
    struct Case {
        double i2r, r2r, r2o, i2o;
        bool custom;
    };
    const double u = TCnsClockInfo::kUnconstrained;
    // One delay that is neither 0 nor unconstrained is enough: {u, 3, u, u} is custom because of
    // the 3. Equality does not matter, since {7, 7, 7, 7} is custom too, while all zeros or all
    // unconstrained are not.
    const Case cases[] = {
        {0, 0, 0, 0, false}, {5, 0, 5, 0, true}, {u, u, u, u, false},
        {5, u, u, 5, true},  {7, 7, 7, 7, true}, {u, 3, u, u, true},
    };
    for (const Case& c : cases) {
        TCnsClockInfo info(nullptr, QString());
        info.m_dInputToRegister = c.i2r;
        info.m_dRegisterToRegister = c.r2r;
        info.m_dRegisterToOutput = c.r2o;
        info.m_dInputToOutput = c.i2o;
        info.UpdateCustomFlag();
        EXPECT_EQ(info.m_bCustomDelays, c.custom) << c.i2r << ' ' << c.r2r << ' ' << c.r2o << ' ' << c.i2o;
    }
}

TEST(ClockInfo, DelayLinesSayUnconstrainedOrTheNanoseconds) {
    TCnsClockInfo info(nullptr, QString());
    info.m_dInputToRegister = 12.5;
    info.m_dRegisterToRegister = TCnsClockInfo::kUnconstrained;
    // A delay of 0 gets no line at all, unlike an unconstrained one, so the expected text goes
    // from the register to register line straight to the last delay.
    info.m_dRegisterToOutput = 0;
    info.m_dInputToOutput = 7;
    QString out;
    info.WriteReport(out);
    EXPECT_EQ(out, QStringLiteral("  Input to register delay: 12.5 ns\r\n"
                                  "  Register to register delay: Unconstrained\r\n"
                                  "  Input to Output delay: 7 ns\r\n"));
}

TEST_F(ConstraintApiTest, TheReportHeadsTheGlobalDelaysAndFollowsWithTheTables) {
    Eval(QStringLiteral("set input2register 12.5"));
    ApplyArrivalTime("2");
    QString report;
    EXPECT_TRUE(api->GetReport(report));
    // The heading is 19 characters of text and 66 dashes, 85 in all, followed by an empty line.
    // Lines end in carriage return and line feed.
    const QString heading = QStringLiteral("Global Constraints ") + QString(66, QLatin1Char('-')) +
                            QStringLiteral("\r\n\r\n  Input to register delay: 12.5 ns\r\n");
    EXPECT_TRUE(report.startsWith(heading)) << report.toStdString();
    // Only the start and the end are compared, so the lines of the other three delays may vary
    // without failing this test.
    EXPECT_TRUE(report.endsWith(api->GetTableReport()));
    EXPECT_TRUE(api->GetTableReport().contains(QStringLiteral("ARRIVAL_TIME"))) << report.toStdString();

    // Reset tables give no report.
    api->ResetTables();
    QString none;
    EXPECT_FALSE(api->GetReport(none));
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(ConstraintApiTest, WithoutGlobalDelaysTheReportIsTheTablesAlone) {
    // A delay of 0 writes no line, and with all four at 0 the heading has to go as well.
    SetPathDelays("0");
    ApplyArrivalTime("2");
    QString report;
    api->GetReport(report);
    EXPECT_EQ(report, api->GetTableReport());
}

struct SaveCase {
    const char* name;
    bool needed;
    bool constrained;
    bool asked;
};

TEST_F(ConstraintApiTest, TheSaveIsOfferedOnlyWhenNeededAndThereIsSomethingToSave) {
    const SaveCase cases[] = {
        {"nothing applied since the last save", false, true, false},
        {"empty report", true, false, false},
        {"applied, with constraints", true, true, true},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case applies a constraint and the second needs an empty report, so each case
        // must begin without the design and records of the one before.
        Eval(QStringLiteral("clean_all"));
        ReadTreeFixture();
        // Set before the design change is announced, because a rebuild of the tables takes the
        // delays from these variables.
        SetPathDelays("2147483647.0");
        SendDesignChanged();
        if (c.constrained)
            ApplyArrivalTime("2");
        // Comes after the constraint is applied, so that nothing done by that apply can alter the
        // value the case asks for.
        api->SetSaveNeeded(c.needed);
        const qsizetype asked = chooser.Requests().size();
        api->Apply(true);
        EXPECT_EQ(chooser.Requests().size() - asked, c.asked ? 1 : 0);
        // No answer is queued, so the offered save is cancelled and the flag has to stay set;
        // where no save is offered it must not change either.
        EXPECT_EQ(api->IsSaveNeeded(), c.needed);
    }
}

TEST_F(ConstraintApiTest, TheSaveDialogOpensAtTheOptionsFileAndTheSavedFileJoinsTheInputFiles) {
    ApplyArrivalTime("2");
    const QString proposed = QDir::current().absoluteFilePath(QStringLiteral("proposed.ctr"));
    Group().SetConstraintFile(proposed);
    const QString chosen = QDir::current().absoluteFilePath(QStringLiteral("cns_tree.ctr"));
    // A file left by an earlier run would let the later existence check pass without a save.
    QFile::remove(chosen);

    // Cancel: nothing written, still needed.
    api->SetSaveNeeded(true);
    api->Apply(true);
    // ApplyArrivalTime has already applied once with false and opened no dialog, so the single
    // request comes from the apply with true.
    ASSERT_EQ(chooser.Requests().size(), 1);
    const TFileRequest& request = chooser.Requests().first();
    EXPECT_EQ(request.title, QStringLiteral("Saving Constraints File"));
    EXPECT_EQ(request.mode, TFileRequest::Mode::Save);
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("ctr"));
    EXPECT_EQ(request.filters, (QStringList{"Constraint Files (*.ctr)", "All Files (*)"}));
    EXPECT_EQ(request.directory, QDir::currentPath());
    EXPECT_EQ(request.fileName, proposed);
    EXPECT_TRUE(api->IsSaveNeeded());
    EXPECT_FALSE(InputFilePaths().contains(chosen));

    // The dialog is answered inside Apply, so the answer has to be waiting before the call.
    chooser.QueueAnswer({chosen});
    api->Apply(true);
    EXPECT_FALSE(api->IsSaveNeeded());
    EXPECT_TRUE(QFile::exists(chosen));
    // The chosen file replaces the proposed one in the options and counts as set by the user.
    EXPECT_EQ(Group().m_constraintFile.GetText(), chosen);
    EXPECT_TRUE(Group().m_constraintFileUserSet);
    EXPECT_EQ(InputFilePaths().count(chosen), 1);
    for (const TInputFile& file : Lists().GetInputFiles()) {
        if (file.GetPath() == chosen) {
            EXPECT_EQ(file.GetLibrary(), QStringLiteral("work"));
        }
    }

    // The same file again, the normal re-save: written again, listed once,
    // and no question about the list.
    QFile::remove(chosen);
    ApplyArrivalTime("3");
    api->SetSaveNeeded(true);
    chooser.QueueAnswer({chosen});
    // Created just before the apply, so the messages it collects belong to the re-save alone.
    const TRecordingMessageReporter reporter;
    api->Apply(true);
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(InputFilePaths().count(chosen), 1);
    EXPECT_TRUE(reporter.Texts().isEmpty()) << reporter.Texts().join('\n').toStdString();
}

// The engine's answer decides: a file it cannot write is no input file, the
// option keeps its file and the next apply asks again.
TEST_F(ConstraintApiTest, ASaveTheEngineCannotWriteKeepsTheSaveNeeded) {
    ApplyArrivalTime("2");
    QFile blocker(QDir::current().absoluteFilePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Below a plain file nothing can be made, whoever runs the test.
    const QString unwritable = blocker.fileName() + QStringLiteral("/cns_tree.ctr");
    // Remembered before the attempt, because the option may take the new name only after the
    // engine has written the file.
    const QString before = Group().m_constraintFile.GetText();
    api->SetSaveNeeded(true);
    chooser.QueueAnswer({unwritable});
    api->Apply(true);
    EXPECT_TRUE(Transcript().contains(QStringLiteral("Error: Cannot write"))) << Transcript().toStdString();
    EXPECT_TRUE(api->IsSaveNeeded());
    EXPECT_FALSE(InputFilePaths().contains(unwritable));
    EXPECT_EQ(Group().m_constraintFile.GetText(), before);
    api->Apply(true);
    // The first request got the unwritable path. The second appears only because the failed save
    // left the flag set.
    EXPECT_EQ(chooser.Requests().size(), 2);
}

} // namespace
