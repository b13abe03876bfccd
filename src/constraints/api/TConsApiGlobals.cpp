/*
 * Moves the clock period and four path delays between a TCnsClockInfo, the Tcl variables and the
 * port table, and builds the constraint report. Reading takes the delays from Tcl and the period
 * from the table's frequency. Writing runs set commands for the delays and then copies them into
 * the table. Without a port table the delays still travel, but the period is not stored.
 */
#include "app/gui_util/TclGlobals.h"
#include "app/gui_util/ValueText.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalContentBase.h"
#include "constraints/api/TCnsClockInfo.h"
#include "constraints/api/TConsApi.h"
#include "engine/api/constraint_types.h"
#include "options/TDoubleAsStringOption.h"

namespace {

// MHz to ns and back, in the order the engine's own conversion computes.
double PeriodOfFrequency(double megahertz) {
    // The formula is its own inverse, so WriteGlobals also uses it to turn ns into MHz: 100 MHz
    // gives 1 / 1e8 * 1e9 = 10 ns, and 10 gives 100 again. Callers rule out 0 first, as it would
    // divide by zero.
    return 1 / (megahertz * 1e6) * 1e9;
}

} // namespace

bool TConsApi::ReadGlobals(TCnsClockInfo& info) {
    THVRMainWin* frame = GetMainWin();
    Tcl_Interp* interp = frame != nullptr ? frame->GetInterp() : nullptr;
    if (interp == nullptr)
        return false;
    const std::pair<const char*, double*> variables[] = {{"input2register", &info.m_dInputToRegister},
                                                         {"register2register", &info.m_dRegisterToRegister},
                                                         {"register2output", &info.m_dRegisterToOutput},
                                                         {"input2output", &info.m_dInputToOutput}};
    for (const auto& [name, field] : variables) {
        const QString text = GetTclGlobal(interp, QLatin1String(name));
        // A variable that is unset or not a number leaves the record's field as the caller had it.
        double value = 0;
        if (!text.isEmpty() && TextToDouble(text, value))
            *field = value;
    }
    if (m_pPortTable && m_pPortTable->m_dClockFreq != 0) {
        info.m_dPeriod = PeriodOfFrequency(m_pPortTable->m_dClockFreq);
        info.m_bCustomDelays = m_pPortTable->m_bCustomDelays != 0;
        return true;
    }
    // A frequency of 0 or no table means no clock. The custom flag still comes from the table if
    // there is one; otherwise UpdateCustomFlag sets it on the record.
    info.m_dPeriod = TCnsClockInfo::kUnconstrained;
    if (m_pPortTable)
        info.m_bCustomDelays = m_pPortTable->m_bCustomDelays != 0;
    else
        info.UpdateCustomFlag();
    return true;
}

// An unconstrained period is no clock: written as a frequency it would reach
// the engine, the report and the saved file as a clock of 1/2147483.647 MHz.
bool TConsApi::WriteGlobals(TCnsClockInfo& info, bool quiet) {
    // The period counts only when the delays are not custom. With custom delays the table keeps
    // its frequency, and its flag is raised after the commands have run.
    if (!info.m_bCustomDelays && m_pPortTable) {
        m_pPortTable->m_bCustomDelays = 0;
        // A period of 10 stores 100 MHz, while 0 or anything from kUnconstrained up stores 0,
        // which ReadGlobals turns back into kUnconstrained.
        const bool noClock = info.m_dPeriod == 0 || info.m_dPeriod >= TCnsClockInfo::kUnconstrained;
        m_pPortTable->m_dClockFreq = noClock ? 0 : PeriodOfFrequency(info.m_dPeriod);
    }
    TDoubleAsStringOption input2register(QStringLiteral("input2register"));
    TDoubleAsStringOption register2register(QStringLiteral("register2register"));
    TDoubleAsStringOption register2output(QStringLiteral("register2output"));
    TDoubleAsStringOption input2output(QStringLiteral("input2output"));
    const std::pair<TDoubleAsStringOption*, double> assignments[] = {
        {&register2register, info.m_dRegisterToRegister},
        {&input2register, info.m_dInputToRegister},
        {&input2output, info.m_dInputToOutput},
        {&register2output, info.m_dRegisterToOutput}};
    for (const auto& [option, value] : assignments) {
        *option = value;
        if (value >= TCnsClockInfo::kUnconstrained && !quiet)
            util_printf("No constraint for %s\n", option->GetName().toUtf8().constData());
    }
    // Options that yield an empty command are left out, and the rest run as one batch in the order
    // of the list below.
    QStringList commands;
    for (const TDoubleAsStringOption* option :
         {&register2register, &input2register, &register2output, &input2output})
        if (const QString command = option->GetSetCommand(false); !command.isEmpty())
            commands.append(command);
    RunCommands(commands, quiet);
    // Written after the commands, so the record's values are the ones left standing in the table.
    if (m_pPortTable) {
        if (info.m_bCustomDelays)
            m_pPortTable->m_bCustomDelays = 1;
        m_pPortTable->m_dInputToRegister = info.m_dInputToRegister;
        m_pPortTable->m_dRegisterToRegister = info.m_dRegisterToRegister;
        m_pPortTable->m_dRegisterToOutput = info.m_dRegisterToOutput;
        m_pPortTable->m_dInputToOutput = info.m_dInputToOutput;
    }
    return true;
}

bool TConsApi::GetReport(QString& out) {
    // Absent or reset tables add nothing, and the result then speaks only of text the caller had
    // already put in out.
    if (!m_pPortTable || m_bTablesReset)
        return !out.isEmpty();
    TCnsClockInfo globals(m_pDesign, QStringLiteral("Global"));
    ReadGlobals(globals);
    QString delays;
    globals.WriteReport(delays);
    // The heading is added only when the globals wrote something, so it cannot stand above an
    // empty section.
    if (!delays.isEmpty())
        out += QStringLiteral("Global Constraints ") + QString(66, QLatin1Char('-')) +
               QStringLiteral("\r\n\r\n") + delays + QStringLiteral("\r\n");
    out += GetTableReport();
    return !out.isEmpty();
}

QString TConsApi::GetTableReport() const {
    if (m_pDesign == nullptr || !m_pDesign->IsView() || !m_pPortTable)
        return QString();
    return QString::fromUtf8(m_pPortTable->WriteReport(m_pDesign->GetHierObject(), true, true).c_str());
}
