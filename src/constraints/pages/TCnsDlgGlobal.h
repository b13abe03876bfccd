#pragma once

#include "constraints/pages/TCnsPageBase.h"

#include <memory>

class QButtonGroup;
class TCnsClockInfo;
class TGlobalConOptions;
class TWaveView;

// The Global page: the design's clock, given as frequency or period, or four
// maximum path delays given one by one, edited in the "Global Constraints"
// options and drawn as a waveform. Apply writes them to the engine's
// variables and port table; in the wizard they also run before the flow.
class TCnsDlgGlobal : public TCnsPageBase {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 7010;
    enum Control {
        kFrequency = 7244,
        kPeriod = 7245,
        kInputToRegister = 7246,
        kRegisterToRegister = 7248,
        kRegisterToOutput = 7249,
        kSpecifyFrequency = 7250,
        kSpecifyPeriod = 7251,
        kSpecifyDelays = 7252,
        kInputToOutput = 7253,
        kWave = 7282
    };

    explicit TCnsDlgGlobal(QWidget* parent = nullptr);
    ~TCnsDlgGlobal() override;

    // The options the page edits, given once by its creator.
    void SetGlobalConOptions(TGlobalConOptions* options) override;
    // The page shows and keeps the options' constraints instead of reading
    // the design's over them: the wizard's step starts from the project's
    // constraints, the ones Quick Setup shows.
    void StartFromOptions() { m_startFromOptions = true; }
    TGlobalConOptions* GetGlobalConOptions() const { return m_options; }

    QString GetHelpText() const override;
    bool GetCommands(QStringList& out) override;
    // Defaults resets the four path delays, never the clock.
    void RegisterOptions() override;
    bool HasDefaults(int style) override;
    bool RefreshPage() override;
    bool StorePage() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    virtual bool StoreGlobals(bool quiet);
    // The global constraints back to their defaults.
    void ResetOptions();
    // Stores the globals and, with a clock frequency given, runs the page's
    // commands (the wizard before its run).
    bool ApplyAndRun(bool quiet);
    void EnableFields(bool fromDialog);
    double GetClockPeriod() const;

    TWaveView* GetWaveView() const { return m_wave; }
    const TCnsClockInfo* GetGlobalRecord() const { return m_record.get(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool save) override;

private:
    void BuildControls();
    void OnSpecifyRadio();
    void OnValueChange();
    void UpdateWave();

    TWaveView* m_wave;
    QButtonGroup* m_specify = nullptr;
    std::unique_ptr<TCnsClockInfo> m_record;
    TGlobalConOptions* m_options = nullptr;
    double m_shownPeriod = 0.0;
    bool m_startFromOptions = false;
};
