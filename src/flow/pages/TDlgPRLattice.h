#pragma once

#include "flow/base/TFlowPage.h"

class THtmlButton;
class TOptions;

// "Lattice" of the Physical tab: hands the written netlist to the Lattice
// place and route through the engine's place_and_route. The flow runs its
// command after synthesis when integrated place and route is on.
class TDlgPRLattice : public TFlowPage {
    Q_OBJECT
public:
    explicit TDlgPRLattice(TOptions* options, QWidget* parent = nullptr);

    bool LoadFromOptions() override;
    // Builds the command; FALSE (and no command) when there is nothing to run.
    bool ApplyPage() override;
    bool CanRunPage() override { return ApplyPage(); }
    bool GetRunButton(int style, QString& caption, int& commandId) override;
    bool HasRunFlowButton(int) override { return false; }
    bool ApplyToEngine(bool force) override;
    bool GetCommands(QStringList& out) override;
    bool OnSetActive() override;
    QString GetHelpText() const override;

    const QString& GetCommand() const { return m_command; }

protected:
    bool OnInitDialog() override;

private:
    void RebuildCommand(bool modified);
    void OnRunClicked();

    TOptions* m_options;
    // The vendor's page and logo.
    THtmlButton* m_vendor;
    QString m_command;
};
