/*
 * Lays out the settings for preparing, compiling and analysing a MAX+PLUS II project and binds
 * them to the Altera place-and-route options. The setup switch and the run switch each head an
 * indented group, which is enabled or greyed from the option values. The command is built from
 * those same options, so the page and the command share them as their one source.
 */
#include "flow/pages/TDlgPRAltera.h"

#include "flow/commands/PnrCommands.h"
#include "options/TAltPnrOptions.h"
#include "options/TOptions.h"

#include <QVBoxLayout>

namespace {

constexpr int kSetupMax = 1327;
constexpr int kOverwriteAcf = 1328;
constexpr int kFastIo = 1329;
constexpr int kImplementEab = 1331;
constexpr int kRegisterPacking = 1335;
constexpr int kRunMax = 1336;
constexpr int kMaxGui = 1337;
constexpr int kTimingAnalysis = 1338;
constexpr int kInputOutputDelay = 1341;
constexpr int kSetupHold = 1339;
constexpr int kRegisterPerformance = 1340;

} // namespace

TDlgPRAltera::TDlgPRAltera(TOptions* options, QWidget* parent)
    : TPnrCommandPage(QStringLiteral("Altera"), options, parent) {
    auto* layout = new QVBoxLayout(Body());
    TAltPnrOptions* max = options ? &options->GetAltPnrOptions() : nullptr;
    AddCheck(layout, kSetupMax, QStringLiteral("Setup MAX+PLUS II (Create ACF file)"),
             max ? &max->m_setupMax : nullptr);
    auto* acf = new QVBoxLayout;
    // The left margin of 20 sets these boxes under the setup switch they depend on; the run group
    // below is indented likewise.
    acf->setContentsMargins(20, 0, 0, 0);
    AddCheck(acf, kFastIo, QStringLiteral("Auto Fast I/O"), max ? &max->m_fastIo : nullptr);
    AddCheck(acf, kImplementEab, QStringLiteral("Auto Implement in EAB"),
             max ? &max->m_implementEab : nullptr);
    AddCheck(acf, kRegisterPacking, QStringLiteral("Auto Register Packing"),
             max ? &max->m_registerPacking : nullptr);
    AddCheck(acf, kOverwriteAcf, QStringLiteral("Overwrite old ACF file"),
             max ? &max->m_overrightAcf : nullptr);
    layout->addLayout(acf);
    AddCheck(layout, kRunMax, QStringLiteral("Run MAX+PLUS II"), max ? &max->m_runMax : nullptr);
    auto* run = new QVBoxLayout;
    run->setContentsMargins(20, 0, 0, 0);
    AddCheck(run, kMaxGui, QStringLiteral("Bring up MAX+PLUS II GUI"), max ? &max->m_runMaxGui : nullptr);
    AddCheck(run, kTimingAnalysis, QStringLiteral("Timing Analysis"), max ? &max->m_timingAnalysis : nullptr);
    // The three radios share one option, so a single kind of timing analysis is chosen at a time.
    AddRadios(run, QString(),
              {{kInputOutputDelay, QStringLiteral("Input-Output Delay")},
               {kSetupHold, QStringLiteral("Setup / Hold")},
               {kRegisterPerformance, QStringLiteral("Register Performance")}},
              max ? &max->m_runSetupHold : nullptr);
    layout->addLayout(run);
    AddFormatRadios(layout, max ? max->m_simulationOutputFormat.get() : nullptr);
    layout->addStretch();
    ConnectControlChanges();
}

QString TDlgPRAltera::GetHelpText() const {
    return QStringLiteral("Set up the MAX+PLUS II project for the written netlist, compile it and analyse "
                          "its timing. Press Run P&R after the netlist was written.");
}

bool TDlgPRAltera::OnInitDialog() {
    // The base call comes first, so that a modified mark set while it loads the page is cleared
    // afterwards.
    TPnrCommandPage::OnInitDialog();
    // Loading the page changes nothing the project must save.
    if (Options())
        Options()->GetAltPnrOptions().SetModified(false);
    return true;
}

// Reads the options rather than the check boxes, so a change must be stored before this runs. It
// only enables or greys controls: a greyed box keeps its value and shows it again once its switch
// is back on.
void TDlgPRAltera::UpdateControls() {
    if (!Options())
        return;
    const TAltPnrOptions& max = Options()->GetAltPnrOptions();
    const bool setup = max.m_setupMax.GetBool();
    const bool run = max.m_runMax.GetBool();
    for (int id : {kOverwriteAcf, kFastIo, kImplementEab, kRegisterPacking})
        EnableControl(id, setup);
    EnableControl(kMaxGui, run);
    EnableControl(kTimingAnalysis, run);
    // The radios need both switches. With run on and timing analysis off, the GUI and timing boxes
    // are enabled but the radios are grey; with run off, all five are grey even if timing analysis
    // is still set.
    for (int id : {kInputOutputDelay, kSetupHold, kRegisterPerformance})
        EnableControl(id, run && max.m_timingAnalysis.GetBool());
}

// Options must be present here, whereas UpdateControls simply returns without them.
QString TDlgPRAltera::BuildCommand(const TPnrContext& context) const {
    return BuildAlteraPnrCommand(context, Options()->GetAltPnrOptions());
}
