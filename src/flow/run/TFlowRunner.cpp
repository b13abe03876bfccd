// The flow's operations: Read, Run Flow, the integrated place and route and
// the timing-closure pass.

#include "flow/run/TFlowRunner.h"

#include "app/gui_util/TclValueText.h"
#include "flow/run/TFlowRunHost.h"
#include "options/TDeviceOptions.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"
#include "options/TStringOption.h"
#include "options/TTechnologyCatalogue.h"

namespace {

// Quartus: the timing-closure pass maps with this LUT fan-out.
const QString kQuartusPassFanout = QStringLiteral("10000");

// Appends the forced set command of a temporary option of that engine name.
void AppendForcedRunSet(const char* name, const QString& value, QStringList& out) {
    // The option lives only long enough to format its set command; no stored option changes.
    TStringOption option{QLatin1String(name)};
    option.SetValue(value);
    const QString command = option.GetSetCommand(true);
    if (!command.isEmpty())
        out.append(command);
}

} // namespace

// Keeps a reference and a pointer, so host and options must outlive the runner. Options may be
// null: the methods test for it or are reached only after such a test.
TFlowRunner::TFlowRunner(TFlowRunHost& host, TOptions* options) : m_host(host), m_options(options) {}

// Picks one of three reads and reports its result to the host. OnReadFinished is called while the
// operation is still held; the busy state is updated only after the block has released it. When a
// run follows, the options are not read back here, because RunFlow does that after its run.
bool TFlowRunner::Read(bool skipApply, bool runFollows) {
    if (m_host.IsBusy())
        return false;
    m_host.PrepareRead();
    if (!skipApply)
        m_host.ApplyActivePage();
    // Asked after the active page is applied, so the answer can take the user's latest input into
    // account.
    if (!m_host.CanRead())
        return false;
    bool result = false;
    {
        const std::shared_ptr<void> operation = m_host.StartOperation();
        // Tested before the target kind, so a netlist with timing takes this path for an ASIC
        // target too.
        if (m_options && m_options->IsNetlistWithTiming())
            result = SkedraRead(runFollows);
        else if (m_host.IsAsicTarget())
            result = AsicRead();
        else
            result = FpgaRead(runFollows);
        m_host.OnReadFinished(result);
    }
    m_host.UpdateBusyState();
    if (!runFollows)
        m_host.OptionsFromTcl();
    return result;
}

// "_gc_read_init" and, when a run follows, "_gc_run_init" (only its result
// counts then); a failure ends the read once the program has started.
bool TFlowRunner::StartRead(bool runFollows) {
    bool ok = m_host.ExecuteCommand(QStringLiteral("_gc_read_init"), false);
    // Replaces the first answer: if `_gc_read_init` fails and `_gc_run_init` succeeds, the start
    // counts as good.
    if (runFollows)
        ok = m_host.ExecuteCommand(QStringLiteral("_gc_run_init"), false);
    return ok || !m_host.IsProgramStarted();
}

bool TFlowRunner::FpgaRead(bool runFollows) {
    // Both texts are checked before StartRead, so an empty input or target stops the read before a
    // command reaches the engine.
    const QString input = m_host.GetInputText();
    const QString target = m_host.GetTargetLibraryName();
    if (input.isEmpty() || target.isEmpty() || m_host.IsAsicTarget())
        return false;
    // OnBeforeRun is not asked when the start fails. The target is set only after both have
    // agreed, and `_gc_read` comes last so that it finds the target set.
    if (!StartRead(runFollows) || !m_host.OnBeforeRun())
        return false;
    if (!m_host.ExecuteCommand(QStringLiteral("set target ") + TclValueText(target), false))
        return false;
    return m_host.ExecuteCommand(QStringLiteral("_gc_read"), false);
}

// Sends no init commands and does not call OnBeforeRun: the host's input commands make up the
// whole read.
bool TFlowRunner::AsicRead() {
    QStringList list;
    return m_host.GetInputCommands(list) && m_host.ExecuteCommands(list, false);
}

bool TFlowRunner::SkedraRead(bool runFollows) {
    if (!StartRead(runFollows) || !m_host.OnBeforeRun())
        return false;
    QStringList list;
    // The list is built completely before it is sent, so if the options refuse, neither the set
    // commands nor `_gc_read` go out.
    if (!BuildSkedraReadCommands(list))
        return false;
    list.append(QStringLiteral("_gc_read"));
    return m_host.ExecuteCommands(list, false);
}

// Fills `out` in the order the engine gets it: source, target, SDF and DLY outputs, reads, effort.
// A false answer can leave a partial list behind, so callers must use `out` only on true.
bool TFlowRunner::BuildSkedraReadCommands(QStringList& out) const {
    out.clear();
    if (!m_options)
        return false;
    TFileOptions& files = m_options->GetFileOptions();
    // Collected apart from `out`, because the reads are asked for first but must follow the set
    // and write commands.
    QStringList reads;
    if (!files.GetReadCommands(reads))
        return false;
    const QString library = m_options->GetDeviceOptions().GetLibraryName();
    AppendForcedRunSet("source", library, out);
    AppendForcedRunSet("target", library, out);
    if (!files.GetWriteCommands(out, kFormatSdf) || !files.GetWriteCommands(out, kFormatDly))
        return false;
    out.append(reads);
    out.append(QStringLiteral("set effort ipo"));
    return true;
}

// Reads the design if needed, runs it and, in the quick flow, goes on to place and route and the
// timing-closure pass. That pass calls this method again through RunSecondPass, so the code must
// stand being entered while an outer run still holds its operation.
bool TFlowRunner::RunFlow(bool skipApply, LPARAM param) {
    if (!skipApply)
        m_host.ApplyActivePage();
    if (!m_host.IsReadyToRun())
        return false;
    m_host.CommitActiveConstraints();
    // Decided before the read and the run, so later changes to the options cannot alter it. In the
    // nested run a netlist with timing makes it false, which keeps that pass from starting
    // another.
    const bool secondPass =
        m_options && m_options->IsDesignFileHdlOrNetlist() && !m_options->IsNetlistWithTiming();
    const bool read = m_host.IsDesignRead();
    // Passing true makes StartRead send `_gc_run_init` for the FPGA and timing-netlist reads.
    if (!read && !Read(skipApply, true))
        return false;
    bool result = false;
    bool reported = false;
    {
        const std::shared_ptr<void> operation = m_host.StartOperation();
        // A design read earlier gets its `_gc_run_init` here, as no Read call has just sent it.
        // The pages are then applied again, so that settings changed since that read count for the
        // run.
        if (read) {
            if (!m_host.IsAsicTarget())
                m_host.ExecuteCommand(QStringLiteral("_gc_run_init"), false);
            m_host.ReapplyPages();
        }
        result = m_host.IsAsicTarget() ? AsicRun() : m_host.ExecuteCommand(QStringLiteral("_gc_run"), false);
        // The quick-flow steps below decide on these options, so they are read back first.
        m_host.OptionsFromTcl();
        if (result && m_options && !m_options->GetAdvancedFlow())
            result = RunQuickFlowSteps(skipApply, param, secondPass, reported);
        // Skipped when RunSecondPass has taken over the reporting, as it announces the first pass
        // itself. Otherwise the end is announced here, while the operation is still held.
        if (!reported)
            m_host.OnRunFinished(result);
    }
    m_host.OptionsFromTcl();
    m_host.UpdateBusyState();
    return result;
}

// The quick flow follows the run with the integrated place and route and the
// timing-closure pass; `reported` tells whether that pass reported the end.
bool TFlowRunner::RunQuickFlowSteps(bool skipApply, LPARAM param, bool secondPass, bool& reported) {
    // A failing place and route ends the flow before the timing-closure pass. `reported` is still
    // false then, so RunFlow announces the failure.
    if (m_options->GetRunIntegratedPnr() && !RunPnrPage())
        return false;
    if (!m_options->GetRunSkedra())
        return true;
    // Brings the options up to date before PrepareSkedraRun works on them. The active page is
    // shown anew only when that call answers true.
    m_host.OptionsFromTcl();
    if (m_options->PrepareSkedraRun())
        m_host.ShowActivePageOptions();
    // With `secondPass` false the preparation has been done but no pass starts; the flow succeeds
    // and RunFlow reports its end.
    reported = secondPass;
    return secondPass ? RunSecondPass(skipApply, param) : true;
}

// The timing-closure pass reads the netlist and timing files the first pass
// prepared. The first pass's end is reported before it, and the second pass
// reports its own, once. Quartus maps it with a wide LUT fan-out.
bool TFlowRunner::RunSecondPass(bool skipApply, LPARAM param) {
    m_host.OnRunFinished(true);
    TOptionBase& fanout = m_options->GetDeviceOptions().GetOption(TDeviceOptions::kLutMaxFanout);
    // Saved before the override. For Quartus with a fan-out of 30, the pass runs with 10000, and
    // 30 is set and applied again afterwards, whether the pass succeeded or not.
    const QString kept = fanout.GetText();
    const bool quartus =
        m_options->GetDeviceOptions().GetPnrOptionGroup() == TTechnologyCatalogue::kQuartusGroup;
    if (quartus)
        fanout.SetText(kQuartusPassFanout);
    bool result = false;
    {
        // The outer RunFlow still holds its operation, and Read refuses while the host is busy.
        // The nested answer makes the host count as idle for the inner run, and its block ends
        // before the fan-out is restored.
        const std::shared_ptr<void> nested = m_host.StartNestedRun();
        result = RunFlow(skipApply, param);
    }
    if (quartus) {
        fanout.SetText(kept);
        fanout.Apply(true);
    }
    return result;
}

// Sends `pd` on its own first. The optimize and report answers share one list, which is executed
// only when both were given, so a refused report also holds back the optimization.
bool TFlowRunner::AsicRun() {
    m_host.ExecuteCommand(QStringLiteral("pd"), false);
    QStringList list;
    return m_host.GetOptimizeCommands(list) && m_host.GetReportCommands(list) &&
           m_host.ExecuteCommands(list, false);
}

bool TFlowRunner::RunPnrPage() {
    // Having no options or no place-and-route group (-1) counts as success, so the flow goes on to
    // its next step.
    if (!m_options || m_options->GetDeviceOptions().GetPnrOptionGroup() == -1)
        return true;
    QStringList list;
    return m_host.GetPnrCommands(list) && m_host.ExecuteCommands(list, false);
}
