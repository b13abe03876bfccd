// The flow's runs without a window: which commands go to the engine, in
// which order, for an FPGA, an ASIC, a netlist with timing and the quick
// flow's place and route, with a host that records what the runner asks.

#include "flow/run/TFlowRunHost.h"
#include "flow/run/TFlowRunner.h"
#include "options/TDeviceOptions.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"
#include "options/TRuntimeOptions.h"
#include "options/TTechnologyCatalogue.h"
#include "options/option_fixture.h"

#include <QFile>

namespace {

// Two technologies: an iCE40 placed and routed by the Lattice tools, and an
// ASIC library with no place and route.
class RunnerCatalogue : public TTechnologyCatalogue {
public:
    bool IsAsic(const QString& manufacturer, const QString&) override { return manufacturer == "ASIC"; }
    bool IsFpga(const QString& manufacturer, const QString&) override { return manufacturer == "Lattice"; }
    bool IsCpld(const QString&, const QString&) override { return false; }
    QString GetLibraryName(const QString& manufacturer, const QString&) override {
        return manufacturer == "Lattice" ? QStringLiteral("ice40") : QStringLiteral("lsi_10k");
    }
    int GetPnrOptionGroup(const QString& manufacturer, const QString&) override {
        return manufacturer == "Lattice" ? kLatticeGroup : kNoPnrGroup;
    }
};

// Records the commands and the operations' bounds and end notices in one
// list; the pages' answers are what the test sets.
class RecordingRunHost : public TFlowRunHost {
public:
    bool ExecuteCommand(const QString& command, bool) override {
        log << command;
        return !failing.contains(command);
    }
    bool ExecuteCommands(const QStringList& commands, bool quiet) override {
        for (const QString& command : commands)
            if (!ExecuteCommand(command, quiet))
                return false;
        return true;
    }
    bool IsProgramStarted() override { return true; }
    std::shared_ptr<void> StartOperation() override { return Bracket(QStringLiteral("busy")); }
    std::shared_ptr<void> StartNestedRun() override { return Bracket(QStringLiteral("second pass")); }
    bool IsBusy() override { return false; }
    void UpdateBusyState() override {}
    void OptionsFromTcl() override {}
    void ApplyActivePage() override {}
    void CommitActiveConstraints() override {}
    void ShowActivePageOptions() override {}
    void PrepareRead() override {}
    bool CanRead() override { return true; }
    bool IsReadyToRun() override { return true; }
    bool IsDesignRead() override { return designRead; }
    bool IsAsicTarget() override { return asic; }
    QString GetInputText() override { return QStringLiteral("top.v"); }
    QString GetTargetLibraryName() override { return asic ? QString() : QStringLiteral("ice40"); }
    bool OnBeforeRun() override { return true; }
    bool ReapplyPages() override { return true; }
    bool GetInputCommands(QStringList& out) override { return Append(inputCommands, out); }
    bool GetOptimizeCommands(QStringList& out) override { return Append(optimizeCommands, out); }
    bool GetReportCommands(QStringList& out) override { return Append(reportCommands, out); }
    bool GetPnrCommands(QStringList& out) override {
        return !pnrPage || (pnrRuns && Append(pnrCommands, out));
    }
    void OnReadFinished(bool ok) override { log << (ok ? "read finished" : "read failed"); }
    void OnRunFinished(bool ok) override {
        log << (ok ? "run finished" : "run failed");
        designRead = true;
    }

    QStringList log;
    QStringList failing;
    bool designRead = false;
    bool asic = false;
    bool pnrPage = true;
    bool pnrRuns = true;
    QStringList inputCommands;
    QStringList optimizeCommands;
    QStringList reportCommands;
    QStringList pnrCommands{QStringLiteral("place_and_route /work/top.edf -target ice40 -gui")};

private:
    std::shared_ptr<void> Bracket(const QString& name) {
        log << "[" + name;
        return std::shared_ptr<void>(nullptr, [this, name](void*) { log << name + "]"; });
    }
    static bool Append(const QStringList& commands, QStringList& out) {
        out.append(commands);
        return true;
    }
};

class FlowRunnerTest : public OptionTest {
protected:
    void SetUp() override {
        OptionTest::SetUp();
        m_previousCatalogue = TTechnologyCatalogue::Install(&catalogue);
        Choose(QStringLiteral("Lattice"), QStringLiteral("iCE40"));
        options.SetAdvancedFlow(false);
    }
    void TearDown() override {
        TTechnologyCatalogue::Install(m_previousCatalogue);
        OptionTest::TearDown();
    }

    void Choose(const QString& manufacturer, const QString& family) {
        TDeviceOptions& device = options.GetDeviceOptions();
        device.GetOption(TDeviceOptions::kCurrentManufacturer).SetText(manufacturer);
        device.GetOption(TDeviceOptions::kCurrentFamily).SetText(family);
        options.SetTechnology(manufacturer, family);
    }
    QString WriteInput(const QString& name) {
        QFile file(Scratch(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\n");
        return file.fileName();
    }
    void AddInputs(const QStringList& names) {
        for (const QString& name : names)
            ASSERT_TRUE(Lists().AddInputFile(WriteInput(name), QStringLiteral("work"), false))
                << name.toStdString();
    }
    TFileLists& Lists() { return options.GetFileOptions().GetFileLists(); }
    void RunIntegratedPnr(bool on) { *options.GetRuntimeOptions().m_runIntegratedPnr = on; }

    RunnerCatalogue catalogue;
    TOptions options;
    RecordingRunHost host;
    TFlowRunner runner{host, &options};

private:
    TTechnologyCatalogue* m_previousCatalogue = nullptr;
};

} // namespace

// An FPGA design: a read that starts the run as well, the target and the
// read; then the run. A design already read starts the run alone.
TEST_F(FlowRunnerTest, AnFpgaRunReadsFirstUnlessTheDesignIsRead) {
    AddInputs({QStringLiteral("top.v")});
    RunIntegratedPnr(false);
    struct Case {
        const char* name;
        bool designRead;
        QStringList log;
    };
    const QList<Case> cases{
        {"not read",
         false,
         {"[busy", "_gc_read_init", "_gc_run_init", "set target ice40", "_gc_read", "read finished", "busy]",
          "[busy", "_gc_run", "run finished", "busy]"}},
        {"read", true, {"[busy", "_gc_run_init", "_gc_run", "run finished", "busy]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.log.clear();
        host.designRead = c.designRead;
        EXPECT_TRUE(runner.RunFlow(false, 0));
        EXPECT_EQ(host.log, c.log);
    }
}

// A read that fails ends the flow before the run; a run that fails reports so.
TEST_F(FlowRunnerTest, AFailingStepEndsTheFlowThere) {
    AddInputs({QStringLiteral("top.v")});
    host.failing = {QStringLiteral("_gc_read")};
    EXPECT_FALSE(runner.RunFlow(false, 0));
    EXPECT_EQ(host.log, (QStringList{"[busy", "_gc_read_init", "_gc_run_init", "set target ice40", "_gc_read",
                                     "read failed", "busy]"}));

    host.log.clear();
    host.failing = {QStringLiteral("_gc_run")};
    host.designRead = true;
    EXPECT_FALSE(runner.RunFlow(false, 0));
    EXPECT_EQ(host.log, (QStringList{"[busy", "_gc_run_init", "_gc_run", "run failed", "busy]"}));
}

// An ASIC: the pages' read script, then "pd", the optimization and the
// reports with the write, in one operation each.
TEST_F(FlowRunnerTest, AnAsicRunReadsOptimizesReportsAndWrites) {
    Choose(QStringLiteral("ASIC"), QStringLiteral("lsi_10k"));
    AddInputs({QStringLiteral("top.v")});
    host.asic = true;
    host.inputCommands = {QStringLiteral("load_library lsi_10k"),
                          QStringLiteral("read -technology lsi_10k top.v")};
    host.optimizeCommands = {QStringLiteral("optimize -target lsi_10k")};
    host.reportCommands = {QStringLiteral("report_area"), QStringLiteral("write top.edf")};
    EXPECT_TRUE(runner.RunFlow(false, 0));
    EXPECT_EQ(host.log, (QStringList{"[busy", "load_library lsi_10k", "read -technology lsi_10k top.v",
                                     "read finished", "busy]", "[busy", "pd", "optimize -target lsi_10k",
                                     "report_area", "write top.edf", "run finished", "busy]"}));
}

// A netlist with its timing file: the library as source and target, the
// timing outputs, the reads and the effort of the timing-closure pass go in
// one list before "_gc_read"; no second pass follows.
TEST_F(FlowRunnerTest, ANetlistWithTimingReadsForTheTimingClosurePass) {
    AddInputs({QStringLiteral("top.edf"), QStringLiteral("top.sdf")});
    Lists().SetOutputFile(Scratch(QStringLiteral("top_out.edf")), true);
    ASSERT_TRUE(options.IsNetlistWithTiming());
    *options.GetRuntimeOptions().m_runSkedra = true;
    RunIntegratedPnr(false);
    QStringList reads;
    ASSERT_TRUE(runner.BuildSkedraReadCommands(reads));
    ASSERT_GE(reads.size(), 3);
    EXPECT_EQ(reads.mid(0, 2), (QStringList{"set source ice40", "set target ice40"}));
    EXPECT_EQ(reads.last(), QStringLiteral("set effort ipo"));

    EXPECT_TRUE(runner.RunFlow(false, 0));
    const QStringList wanted =
        QStringList{"[busy", "_gc_read_init", "_gc_run_init"} + reads +
        QStringList{"_gc_read", "read finished", "busy]", "[busy", "_gc_run", "run finished", "busy]"};
    EXPECT_EQ(host.log, wanted);
}

// The quick flow places and routes after the run when asked to, with the
// current vendor's page; advanced mode, a technology without place and
// route or a vendor without a page skip it, and a page that cannot run
// fails the flow.
TEST_F(FlowRunnerTest, TheQuickFlowPlacesAndRoutesWithTheVendorsPage) {
    AddInputs({QStringLiteral("top.v")});
    const QString pnr = host.pnrCommands.first();
    struct Case {
        const char* name;
        bool integrated, advanced, asicLibrary, pnrPage, pnrRuns, result;
        QStringList log;
    };
    const QList<Case> cases{
        {"quick flow",
         true,
         false,
         false,
         true,
         true,
         true,
         {"_gc_run_init", "_gc_run", pnr, "run finished"}},
        {"not asked", false, false, false, true, true, true, {"_gc_run_init", "_gc_run", "run finished"}},
        {"advanced", true, true, false, true, true, true, {"_gc_run_init", "_gc_run", "run finished"}},
        {"no vendor", true, false, true, true, true, true, {"_gc_run_init", "_gc_run", "run finished"}},
        {"no page", true, false, false, false, true, true, {"_gc_run_init", "_gc_run", "run finished"}},
        {"cannot run", true, false, false, true, false, false, {"_gc_run_init", "_gc_run", "run failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunIntegratedPnr(c.integrated);
        options.SetAdvancedFlow(c.advanced);
        Choose(c.asicLibrary ? QStringLiteral("ASIC") : QStringLiteral("Lattice"), QStringLiteral("iCE40"));
        host.pnrPage = c.pnrPage;
        host.pnrRuns = c.pnrRuns;
        host.designRead = true;
        host.log.clear();
        EXPECT_EQ(runner.RunFlow(false, 0), c.result);
        EXPECT_EQ(host.log, QStringList{"[busy"} + c.log + QStringList{"busy]"});
    }
}
