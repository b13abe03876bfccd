/*
 * Holds the settings of an optimization run and turns them into two outputs: the argument text of
 * the optimize command, and settings pushed to the engine. Both outputs read the same options and
 * share PassText for the list of passes. CreateOptions must run first in each constructor, because
 * every option lives behind a pointer that is null until then. SetTechnology and SetOptimizeMode
 * change several options together, and both put the hierarchy choice back to auto.
 */
#include "options/TRuntimeOptions.h"

#include "options/TDeviceOptions.h"

namespace {

const QString kSection = QStringLiteral("RunTime");

std::unique_ptr<TBOOLOption> Switch(const QString& name) {
    return std::make_unique<TBOOLOption>(name);
}

// The two texts stand for on and off in that order: for "effort", on is "standard" and off is
// "quick", which agrees with what BuildOptimizeArgs writes.
std::unique_ptr<TBOOLOption> Switch(const QString& name, const QString& on, const QString& off) {
    auto option = Switch(name);
    option->SetTexts(on, off);
    return option;
}

} // namespace

TRuntimeOptions::TRuntimeOptions() : TOptionBaseClass(kSection, TCopyRule::Value) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

TRuntimeOptions::TRuntimeOptions(const TRuntimeOptions& other)
    : TOptionBaseClass(kSection, TCopyRule::Value) {
    CreateOptions();
    AssignFrom(other);
    SetModified(false);
}

void TRuntimeOptions::CreateOptions() {
    // The texts must stay in the order of Goal, since the rest of the class works with the index:
    // kGoalArea is 2, so the default is "area". The hierarchy and run type lists depend on their
    // enums in the same way.
    m_optimization = std::make_unique<TEnumOption>(
        QStringLiteral("optimize_for"),
        QStringList{QStringLiteral("auto"), QStringLiteral("delay"), QStringLiteral("area")});
    m_report = Switch(QStringLiteral("report"), QStringLiteral("brief"), QStringLiteral("full"));
    m_preserveHier = std::make_unique<TEnumOption>(
        QStringLiteral("-hierarchy"),
        QStringList{QStringLiteral("auto"), QStringLiteral("preserve"), QStringLiteral("flatten")});
    m_resourceSharing = Switch(QStringLiteral("resource_sharing"));
    m_singleLevel = Switch(QString());
    m_otSingleLevel = Switch(QString());
    m_otForce = Switch(QString());
    m_runType = std::make_unique<TEnumOption>(
        QString(), QStringList{QString(), QStringLiteral("remap"), QStringLiteral("reformat")});
    m_cpuLimit = std::make_unique<TIntOption>(QStringLiteral("optimize_cpu_limit"));
    m_cpuLimit->SetScale(60);
    m_extended = Switch(QStringLiteral("effort"), QStringLiteral("standard"), QStringLiteral("quick"));
    for (auto& pass : m_pass)
        pass = Switch(QString());
    m_breakCombo = Switch(QStringLiteral("delay_break_loops"));
    m_convert3State = Switch(QStringLiteral("tristate_map"));
    m_noWireTable = Switch(QStringLiteral("nowire_table"));
    m_transformSR = Switch(QStringLiteral("transformations"));
    m_bubbleTristates = Switch(QStringLiteral("bubble_tristates"));
    m_runTimingOpt = Switch(QString());
    m_runIntegratedPnr = Switch(QString());
    m_runSkedra = Switch(QString());
    m_enableAmbrett = Switch(QStringLiteral("critical_path_clustering"));
    m_autodissolveLimit = std::make_unique<TIntOption>(QStringLiteral("auto_dissolve_limit"));
    m_asicAutodissolveLimit = std::make_unique<TIntOption>(QStringLiteral("asic_auto_dissolve_limit"));
    // Comes last, as RegisterOptions reads the raw pointer out of each member set above.
    RegisterOptions();
}

void TRuntimeOptions::RegisterOptions() {
    AddOption(m_optimization.get(), QStringLiteral("Optimization"), 0, int(kGoalArea));
    AddOption(m_report.get(), QStringLiteral("Report"), 0, true);
    AddOption(m_preserveHier.get(), QStringLiteral("Preserve Hier"), 0, int(kHierarchyAuto));
    AddOption(m_resourceSharing.get(), QStringLiteral("Resource Sharing"), 0, true);
    AddOption(m_singleLevel.get(), QStringLiteral("SingleLevel"), 0, false);
    AddOption(m_otSingleLevel.get(), QStringLiteral("OTSingleLevel"), 0, false);
    AddOption(m_otForce.get(), QStringLiteral("OTForce"), 0, false);
    AddOption(m_runType.get(), QStringLiteral("Run Type"), 0, int(kRunOptimize));
    AddOption(m_cpuLimit.get(), QStringLiteral("CPU Limit"), 0, 0);
    AddOption(m_extended.get(), QStringLiteral("Extended"), 0, false);
    // The array counts from 0 and the keys from 1, so m_pass[0] is stored as "Pass 1" and
    // m_pass[3] as "Pass 4".
    for (int i = 0; i < 4; ++i)
        AddOption(m_pass[i].get(), QStringLiteral("Pass %1").arg(i + 1), 0, true);
    AddOption(m_breakCombo.get(), QStringLiteral("Break Combo"), 0, false);
    AddOption(m_convert3State.get(), QStringLiteral("Convert 3 State"), 0, false);
    AddOption(m_noWireTable.get(), QStringLiteral("No Wire Table"), 0, false);
    AddOption(m_transformSR.get(), QStringLiteral("Transform SR"), 0, true);
    AddOption(m_bubbleTristates.get(), QStringLiteral("Bubble Tristates"), 0, true);
    AddOption(m_runTimingOpt.get(), QStringLiteral("Run Timing Opt"), 0, true);
    AddOption(m_runIntegratedPnr.get(), QStringLiteral("Run Integrated PnR"), 0, false);
    AddOption(m_runSkedra.get(), QStringLiteral("Run Skedra"), 0, false);
    AddOption(m_enableAmbrett.get(), QStringLiteral("Enable Ambrett"), 0, false);
    AddOption(m_autodissolveLimit.get(), QStringLiteral("Autodissolve Limit"), 0, 50);
    AddOption(m_asicAutodissolveLimit.get(), QStringLiteral("Asic Autodissolve Limit"), 0, 30);
}

// Each number brings its own leading blank: with passes 1 and 3 on the result is " 1 3". With no
// pass on the text is empty as well, so a caller cannot tell none from all four.
QString TRuntimeOptions::PassText() const {
    QString text;
    int on = 0;
    for (int i = 0; i < 4; ++i)
        if (m_pass[i]->GetBool()) {
            text += QStringLiteral(" %1").arg(i + 1);
            ++on;
        }
    return on == 4 ? QString() : text;
}

// Each piece ends with a blank, so pieces can be joined or left out freely. The defaults give
// "-area -effort quick -hierarchy auto ". With Extended on and passes 1 and 3 chosen, the text is
// "-area -effort standard -pass { 1 3 } -hierarchy auto ".
QString TRuntimeOptions::BuildOptimizeArgs() const {
    QString args;
    const int goal = m_optimization->GetIndex();
    // An index that is neither auto nor delay falls through to area.
    args += goal == kGoalAuto    ? QStringLiteral("-auto ")
            : goal == kGoalDelay ? QStringLiteral("-delay ")
                                 : QStringLiteral("-area ");
    // Extended and the passes count only for the optimize run type; remap and reformat name their
    // own effort. An index outside the three adds no effort at all.
    switch (m_runType->GetIndex()) {
    case kRunOptimize:
        if (!m_extended->GetBool()) {
            args += QStringLiteral("-effort quick ");
        } else {
            args += QStringLiteral("-effort standard ");
            const QString passes = PassText();
            if (!passes.isEmpty())
                args += QStringLiteral("-pass {") + passes + QStringLiteral(" } ");
        }
        break;
    case kRunRemap:
        args += QStringLiteral("-effort remap ");
        break;
    case kRunReformat:
        args += QStringLiteral("-effort reformat ");
        break;
    default:
        break;
    }
    const int hierarchy = m_preserveHier->GetIndex();
    args += hierarchy == kHierarchyPreserve  ? QStringLiteral("-hierarchy preserve ")
            : hierarchy == kHierarchyFlatten ? QStringLiteral("-hierarchy flatten ")
                                             : QStringLiteral("-hierarchy auto ");
    if (m_singleLevel->GetBool())
        args += QStringLiteral("-single_level ");
    return args;
}

bool TRuntimeOptions::ApplyToEngine(bool force) {
    TOptionBaseClass::ApplyToEngine(force);
    // Quick effort is pushed through the option itself. In extended mode this branch sends the
    // pass list instead, for example "{ 1 3 }", and sends nothing when PassText is empty.
    if (!m_extended->GetBool()) {
        m_extended->Apply(force);
    } else {
        const QString passes = PassText();
        if (!passes.isEmpty())
            RunSetCommand(QStringLiteral("pass"), QStringLiteral("{") + passes + QStringLiteral(" }"));
    }
    // The vector names its element type because the pointers are of two kinds, TBOOLOption and
    // TIntOption, and a bare braced list could not settle on one.
    for (TOptionBase* option :
         std::vector<TOptionBase*>{m_report.get(), m_cpuLimit.get(), m_resourceSharing.get(),
                                   m_bubbleTristates.get(), m_enableAmbrett.get()})
        option->Apply(force);
    ApplyHierarchy(force);
    for (TBOOLOption* option :
         {m_enableAmbrett.get(), m_enableAmbrett.get(), m_breakCombo.get(), m_convert3State.get(),
          m_noWireTable.get(), m_transformSR.get(), m_bubbleTristates.get()})
        option->Apply(force);
    return true;
}

// Turns the one hierarchy index into three separate engine switches. They are local options, made
// for this call only and not registered, so they are neither saved nor copied with the section.
void TRuntimeOptions::ApplyHierarchy(bool force) {
    TBOOLOption autoMode(QStringLiteral("hierarchy_auto"));
    TBOOLOption preserve(QStringLiteral("hierarchy_preserve"));
    TBOOLOption flatten(QStringLiteral("hierarchy_flatten"));
    switch (m_preserveHier->GetIndex()) {
    case kHierarchyAuto:
        // The two dissolve limits are pushed in auto mode only; the other modes leave them out.
        m_autodissolveLimit->Apply(force);
        m_asicAutodissolveLimit->Apply(force);
        autoMode = true;
        break;
    case kHierarchyPreserve:
        preserve = true;
        break;
    case kHierarchyFlatten:
        flatten = true;
        break;
    default:
        break;
    }
    // All three are applied, not just the chosen one, so that the two unchosen modes are handled
    // too. An index outside the enum turns none of them on.
    autoMode.Apply(force);
    preserve.Apply(force);
    flatten.Apply(force);
}

void TRuntimeOptions::SetTechnology(const QString& manufacturer, const QString& family) {
    const bool programmable =
        TDeviceOptions::IsFpga(manufacturer, family) || TDeviceOptions::IsCpld(manufacturer, family);
    // A change of technology drops any earlier hierarchy choice.
    m_preserveHier->SetIndex(kHierarchyAuto);
    *m_bubbleTristates = programmable;
    // Timing optimization is turned off only for this manufacturer together with a family that
    // starts with MAX, in any case: "max7000" matches, "FLEX10K" does not. A family shorter than
    // three letters cannot match.
    const bool alteraMax = manufacturer.compare(QLatin1String("altera"), Qt::CaseInsensitive) == 0 &&
                           family.left(3).compare(QLatin1String("MAX"), Qt::CaseInsensitive) == 0;
    *m_runTimingOpt = !alteraMax;
}

// The mode is two bits: bit 0 picks the auto goal over area, and bit 1 turns Extended on. Mode 2
// is area with Extended, mode 3 is auto with Extended. A mode outside 0 to 3, such as 7, is
// treated as 0.
void TRuntimeOptions::SetOptimizeMode(int mode) {
    const bool known = mode >= 0 && mode <= 3;
    const int chosen = known ? mode : 0;
    m_optimization->SetIndex(chosen & 1 ? kGoalAuto : kGoalArea);
    m_preserveHier->SetIndex(kHierarchyAuto);
    *m_extended = (chosen & 2) != 0;
}

// The reverse of SetOptimizeMode, except that the delay goal also counts as bit 0. Delay without
// Extended therefore reads as 1, and setting mode 1 again selects auto.
int TRuntimeOptions::GetOptimizeMode() const {
    return (m_extended->GetValue() == 1 ? 2 : 0) + (m_optimization->GetIndex() != kGoalArea ? 1 : 0);
}

// Shows the same three options that SetOptimizeMode writes.
QString TRuntimeOptions::GetSummaryText() const {
    return QStringLiteral("Optimize For: ") + m_optimization->GetText() +
           QStringLiteral(", Extended Optimization: ") + m_extended->GetText() +
           QStringLiteral(", Preserve Hierarchy: ") + m_preserveHier->GetText();
}
