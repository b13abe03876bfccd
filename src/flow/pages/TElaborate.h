#pragma once

#include "flow/base/TFlowPage.h"
#include "flow/commands/THdlUnits.h"

#include <QList>

class QComboBox;
class QButtonGroup;
class TElabOptions;

// "Elaborate" of the Input tab: picks the top unit (or a VHDL configuration)
// of the design that was read and builds the engine's elaborate line for it.
class TElaborate : public TFlowPage {
    Q_OBJECT
public:
    explicit TElaborate(TElabOptions* options, QWidget* parent = nullptr);

    bool LoadFromOptions() override { return IsCreated(); }
    bool ApplyPage() override { return true; }
    bool ApplyToEngine(bool) override { return true; }
    bool CanRunPage() override;
    bool HasApplyButton(int) override { return false; }
    bool GetRunButton(int style, QString& caption, int& commandId) override;
    // One elaborate line; FALSE for a configuration name without a library.
    bool GetCommands(QStringList& out) override;
    void OnAfterCommands() override;
    bool OnSetActive() override;
    QString GetHelpText() const override;

    // The units listed on the last activation, parallel to the top combo.
    const QList<THdlUnits::TUnit>& GetUnits() const { return m_units; }

private:
    void FillTopDesigns();
    void FillArchitectures();
    void FillConfigurations();
    void OnTopDesignSelected();
    void OnModeChanged();
    bool IsSelectedUnitVhdl() const;

    TElabOptions* m_options;
    QComboBox* m_topDesign;
    QComboBox* m_architecture;
    QComboBox* m_configuration;
    QButtonGroup* m_mode;
    QList<THdlUnits::TUnit> m_units;
};
