/*
 * Lets the runner drive the bar through an interface: questions about readiness, target and
 * commands go to the bar's virtual methods, so a derived bar decides the answers. Other steps go
 * to the engine's executor, the main window or the active page. Its only state is the reference to
 * the bar, which must outlive it.
 */
#pragma once

#include "flow/base/TFlowBar.h"
#include "flow/run/TFlowRunHost.h"

// The bar as its runner sees it: the engine's command executor, the bar's
// pages and its busy state.
class TFlowBar::TRunHost : public TFlowRunHost {
public:
    explicit TRunHost(TFlowBar& bar) : m_bar(bar) {}

    bool ExecuteCommand(const QString& command, bool quiet) override;
    bool ExecuteCommands(const QStringList& commands, bool quiet) override;
    bool IsProgramStarted() override;
    // The operation counts as busy until the last copy of this handle is released.
    std::shared_ptr<void> StartOperation() override;
    // The handle's release restores the idle level found before the run.
    std::shared_ptr<void> StartNestedRun() override;
    bool IsBusy() override { return m_bar.IsBusy(); }
    void UpdateBusyState() override { m_bar.UpdateBusyState(); }
    void OptionsFromTcl() override;
    void ApplyActivePage() override { m_bar.ApplyActivePageControls(); }
    void CommitActiveConstraints() override;
    void ShowActivePageOptions() override;
    void PrepareRead() override { TFlowBar::PrepareRead(m_bar.m_options); }
    bool CanRead() override { return m_bar.CanRead(); }
    bool IsReadyToRun() override { return m_bar.IsReadyToRun(); }
    bool IsDesignRead() override { return m_bar.IsDesignRead(); }
    bool IsAsicTarget() override { return m_bar.IsAsicTarget(); }
    QString GetInputText() override { return m_bar.GetInputText(); }
    QString GetTargetLibraryName() override { return m_bar.GetTargetLibraryName(); }
    bool OnBeforeRun() override { return m_bar.OnBeforeRun(); }
    bool ReapplyPages() override { return m_bar.ReapplyPages(); }
    bool GetInputCommands(QStringList& out) override { return m_bar.GetInputCommands(out); }
    bool GetOptimizeCommands(QStringList& out) override { return m_bar.GetOptimizeCommands(out); }
    bool GetReportCommands(QStringList& out) override { return m_bar.GetReportCommands(out); }
    // True with out untouched when the vendor's tab names no page; otherwise the page must be
    // runnable and supply commands.
    bool GetPnrCommands(QStringList& out) override;
    void OnReadFinished(bool ok) override { m_bar.OnReadFinished(ok); }
    void OnRunFinished(bool ok) override { m_bar.OnRunFinished(ok); }

private:
    TFlowBar& m_bar;
};
