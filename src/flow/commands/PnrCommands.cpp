/*
 * Builds the place_and_route and floorplan lines from a TPnrContext and one vendor's options.
 * FromOptions takes the project's settings once, and the builders then only read that context.
 * Each builder first checks its conditions and returns an empty string when there is nothing to
 * run, so callers must test for that. Unlike the read and optimize lines, most pieces here bring
 * their own leading blank.
 */
#include "flow/commands/PnrCommands.h"

#include "app/gui_util/TclValueText.h"
#include "options/TAltPnrOptions.h"
#include "options/TDeviceOptions.h"
#include "options/TDeviceSettingsCtrl.h"
#include "options/TEnumOption.h"
#include "options/TLatticePnrOptions.h"
#include "options/TLookUpOption.h"
#include "options/TOptions.h"
#include "options/TQuartusPnrOptions.h"
#include "options/TTechnologyCatalogue.h"
#include "options/TXiPnrOptions.h"

#include <QFileInfo>

namespace {

// Brings its own leading blank and is empty without a path, so it can be joined unconditionally.
QString ExePath(const TStringOption& execPath) {
    return execPath.IsEmpty() ? QString() : QStringLiteral(" -exe_path ") + TclPathText(execPath.GetValue());
}

// The opening shared by the vendor builders. targetArgs follows the netlist without a separator
// because it starts with a blank itself.
QString Start(const TPnrContext& context, bool gui) {
    return QStringLiteral("place_and_route ") + TclPathText(context.netlist) + context.targetArgs +
           (gui ? QStringLiteral(" -gui") : QString());
}

// "None" in any case counts as no choice, just like an empty text.
bool IsAbsent(const QString& text) {
    return text.isEmpty() || text.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0;
}

// A speed grade is given without its leading "-": "-5" is 5, "10" stays 10.
QString SpeedGrade(const QString& speed) {
    return speed.startsWith(QLatin1Char('-')) ? speed.mid(1) : speed;
}

QString FloorplanStart(const TPnrContext& context, const QString& file) {
    return QStringLiteral("floorplan ") + TclPathText(file) + QStringLiteral("  -target ") +
           TclValueText(context.library) + QStringLiteral(" -part ") + TclValueText(context.part) +
           QStringLiteral(" -speed_grade ") + TclValueText(SpeedGrade(context.speed));
}

// A missing list gives an empty text, and so does an index outside the list, such as -1 for no
// selection, because QStringList::value checks the range. CanFloorplan later turns that into no
// command.
QString Entry(const QStringList* list, int index) {
    return list ? list->value(index) : QString();
}

// A floorplan line names library, part and speed grade unconditionally, so all three must be known
// before FloorplanStart is used.
bool CanFloorplan(const TPnrContext& context) {
    return !context.library.isEmpty() && !IsAbsent(context.part) && !IsAbsent(context.speed);
}

} // namespace

TPnrContext TPnrContext::FromOptions(const TOptions& options) {
    TPnrContext context;
    // The netlist stays empty unless the output file exists on disk. That alone switches off every
    // builder below except the placement viewer, which works on an NCD file instead.
    const QString output = options.GetOutputFile();
    if (!output.isEmpty() && QFileInfo::exists(output))
        context.netlist = output;
    const TDeviceOptions& device = options.GetDeviceOptions();
    context.manufacturer = device.GetManufacturer();
    context.family = device.GetFamily();
    context.pnrGroup = device.GetPnrOptionGroup();
    context.targetArgs = device.BuildTargetArgs();
    // The Lattice, Quartus and MAX lines use the strict form; the Xilinx line uses the loose one,
    // where a part can stand without a speed grade.
    context.strictPartArgs = device.BuildPartArgs(true);
    context.partArgs = device.BuildPartArgs(false);
    context.runSkedra = options.GetRunSkedra() != 0;
    context.library = TDeviceSettingsCtrl::GetLibraryName(context.manufacturer, context.family);
    // The options hold only list positions, so part and speed are looked up in the lists of the
    // same manufacturer and family. An index is meaningless against another family's list.
    context.part = Entry(TDeviceSettingsCtrl::GetParts(context.manufacturer, context.family),
                         device.LookUp(TDeviceOptions::kPart).GetIndex());
    context.speed = Entry(TDeviceSettingsCtrl::GetSpeeds(context.manufacturer, context.family),
                          device.LookUp(TDeviceOptions::kSpeed).GetIndex());
    return context;
}

bool TPnrContext::IsVendor(const char* name) const {
    return manufacturer.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString BuildLatticePnrCommand(const TPnrContext& context, const TLatticePnrOptions& options) {
    // The page is matched by technology group rather than by vendor name, unlike the two Altera
    // builders.
    if (context.netlist.isEmpty() || context.pnrGroup != TTechnologyCatalogue::kLatticeGroup ||
        !options.m_runDesignDirect.GetBool())
        return QString();
    return Start(context, options.m_runDesignDirectGui.GetBool()) + ExePath(options.m_execPath) +
           context.strictPartArgs;
}

QString BuildQuartusPnrCommand(const TPnrContext& context, const TQuartusPnrOptions& options) {
    if (context.netlist.isEmpty() || !context.IsVendor("altera") || !options.m_runQuartus.GetBool())
        return QString();
    QString line = Start(context, options.m_runQuartusGui.GetBool()) + ExePath(options.m_execPath) +
                   context.strictPartArgs;
    // Exactly one of the two words is sent: a full compile, or only the project setup.
    line += options.m_compileDesign.GetBool() ? QStringLiteral(" -quartus_compile")
                                              : QStringLiteral(" -quartus_setup");
    line += QStringLiteral(" -quartus_ba_sim");
    if (context.runSkedra)
        line += QStringLiteral(" -quartus_ba_synthesis");
    return line + QStringLiteral(" -ba_format ") + options.m_simulationOutputFormat->GetText();
}

QString BuildAlteraPnrCommand(const TPnrContext& context, const TAltPnrOptions& options) {
    // Setup and run are separate choices, and one of them is enough. Setup alone adds
    // -max_acf_only, run alone adds -max_no_acf, and both together add neither word.
    const bool setup = options.m_setupMax.GetBool();
    const bool run = options.m_runMax.GetBool();
    if (context.netlist.isEmpty() || !context.IsVendor("altera") || (!run && !setup))
        return QString();
    QString line =
        Start(context, options.m_runMaxGui.GetBool()) + ExePath(options.m_execPath) + context.strictPartArgs;
    if (setup && !run)
        line += QStringLiteral(" -max_acf_only");
    if (!setup)
        line += QStringLiteral(" -max_no_acf");
    if (options.m_timingAnalysis.GetBool()) {
        static const char* const kAnalysis[] = {" -max_ta_delay", " -max_ta_seutp", " -max_ta_reg"};
        // The option's value is the index into kAnalysis: 0 gives " -max_ta_delay", 2 gives "
        // -max_ta_reg". The range check keeps other values out of the array, and they add no word.
        const int kind = options.m_runSetupHold.GetValue();
        if (kind >= 0 && kind < 3)
            line += QLatin1String(kAnalysis[kind]);
    }
    // These three settings are sent only along with the setup; a run without it ignores them.
    if (setup) {
        if (options.m_fastIo.GetBool())
            line += QStringLiteral(" -max_auto_fast_io");
        if (options.m_implementEab.GetBool())
            line += QStringLiteral(" -max_auto_implement_in_eab");
        if (options.m_registerPacking.GetBool())
            line += QStringLiteral(" -max_auto_register_packing");
    }
    return line + QStringLiteral(" -max_no_timing -max_no_cliques -max_no_pins -ba_format ") +
           options.m_simulationOutputFormat->GetText();
}

QString BuildXilinxPnrCommand(const TPnrContext& context, const TXiPnrOptions& options) {
    if (context.netlist.isEmpty())
        return QString();
    QString line =
        Start(context, options.m_runGui.GetBool()) + context.partArgs + ExePath(options.m_execPath);
    // Families starting with XC95 skip the effort, guide file, constraint file and -ba_format
    // words altogether. A missing guide or constraint file therefore cannot stop their command.
    if (!context.family.startsWith(QLatin1String("XC95"), Qt::CaseInsensitive)) {
        line += QLatin1Char(' ') + options.m_effort->GetText();
        if (options.m_useGuideFile.GetBool()) {
            // A guide that is asked for but not named cancels the whole command instead of running
            // without it.
            if (options.m_ncdFile.IsEmpty())
                return QString();
            line += QStringLiteral(" -m1_guide_file ") + TclPathText(options.m_ncdFile.GetValue()) +
                    QLatin1Char(' ') + options.m_guideMode->GetText();
        }
        // m_useNcdFile switches the constraint file held in m_ucfFile. As with the guide, an empty
        // name cancels the command.
        if (options.m_useNcdFile.GetBool()) {
            if (options.m_ucfFile.IsEmpty())
                return QString();
            line += QStringLiteral(" -m1_user_constraint_file ") + TclPathText(options.m_ucfFile.GetValue());
        }
        line += QStringLiteral(" -ba_format ") + options.m_simulationOutputFormat->GetText();
    }
    // The word is sent when the option is off, and this holds for XC95 families too.
    if (!options.m_useBitgen.GetBool())
        line += QStringLiteral(" -m1_no_bits");
    return line;
}

QString BuildDesignPlanCommand(const TPnrContext& context, const TXiPnrOptions& options, bool writeModules) {
    if (!CanFloorplan(context) || context.netlist.isEmpty() || !options.m_runDesignPlanner.GetBool())
        return QString();
    QString line = FloorplanStart(context, context.netlist) + ExePath(options.m_execPath);
    if (writeModules)
        line += QStringLiteral(" -module");
    return line;
}

QString BuildViewPlacementCommand(const TPnrContext& context, const TXiPnrOptions& options) {
    // The viewer opens the same m_ncdFile that serves as guide file above. It must exist on disk,
    // while the netlist is not looked at.
    const QString ncd = options.m_ncdFile.GetValue();
    if (!CanFloorplan(context) || ncd.isEmpty() || !QFileInfo::exists(ncd) ||
        !options.m_runViewPlacement.GetBool())
        return QString();
    return FloorplanStart(context, ncd) + ExePath(options.m_execPath) + QStringLiteral(" -view_placement ");
}
