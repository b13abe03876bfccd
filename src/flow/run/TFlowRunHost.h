#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// What the flow's runs need of the window that holds the flow pages: the
// engine's command executor, the pages' answers and commands, and the
// notices around an operation. The flow bar implements it; a test records it.
class TFlowRunHost {
public:
    virtual ~TFlowRunHost() = default;

    // The engine's command executor.
    virtual bool ExecuteCommand(const QString& command, bool quiet) = 0;
    virtual bool ExecuteCommands(const QStringList& commands, bool quiet) = 0;
    // FALSE while the program starts: a failing start of a read does not end it then.
    virtual bool IsProgramStarted() = 0;

    // One flow operation: busy until the answer goes.
    virtual std::shared_ptr<void> StartOperation() = 0;
    // The timing-closure pass: while the answer lives, the pages count as idle
    // at the busy level of now (the pass was asked for by the run around it).
    virtual std::shared_ptr<void> StartNestedRun() = 0;
    virtual bool IsBusy() = 0;
    virtual void UpdateBusyState() = 0;
    // The pages and the frame read the options back from the engine.
    virtual void OptionsFromTcl() = 0;

    // The active page: its controls applied, its constraints committed, its
    // controls shown anew from the options.
    virtual void ApplyActivePage() = 0;
    virtual void CommitActiveConstraints() = 0;
    virtual void ShowActivePageOptions() = 0;
    // Before a read: the input files' messages go and changed documents may be saved.
    virtual void PrepareRead() = 0;

    // The pages' answers.
    virtual bool CanRead() = 0;
    virtual bool IsReadyToRun() = 0;
    virtual bool IsDesignRead() = 0;
    virtual bool IsAsicTarget() = 0;
    virtual QString GetInputText() = 0;
    virtual QString GetTargetLibraryName() = 0;
    // The pages that reach the engine before a read; FALSE stops it.
    virtual bool OnBeforeRun() = 0;
    virtual bool ReapplyPages() = 0;
    virtual bool GetInputCommands(QStringList& out) = 0;
    virtual bool GetOptimizeCommands(QStringList& out) = 0;
    virtual bool GetReportCommands(QStringList& out) = 0;
    // The commands of the current vendor's place-and-route page, none when
    // there is no page; FALSE when the page cannot run now.
    virtual bool GetPnrCommands(QStringList& out) = 0;
    virtual void OnReadFinished(bool ok) = 0;
    virtual void OnRunFinished(bool ok) = 0;
};
