// The instance's function equations and the delay lines of its highlight-path record.

#include "app/toolframe/DalContentNames.h"
#include "design/content/DelayInfo.h"
#include "design/content/FunctionCoverText.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentPort.h"
#include "engine/api/hier.h"

namespace {

// Applied to the larger of the rise and fall figures before printing: a raw 2500000 goes into the
// delay line as 2.5.
constexpr double kDelayScale = 0.000001;
constexpr int kInstanceDelayCode = 4;

QString OperationMode(const TDalContentInstance& instance) {
    return instance.GetAttributeValue(QStringLiteral("operation_mode"));
}

} // namespace

// The flag matters for an apex lcell, which has separate sum and carry equations; another instance
// returns the same cover for either value. The result is null while the design is busy, without an
// engine object, or when there is no cover.
const hier_sfamily* TDalContentInstance::GetFunctionCover(bool sum) const {
    if (IsDesignBusy() || GetEngineObject() == nullptr) {
        return nullptr;
    }
    if (IsApexLcell()) {
        return sum ? apex_get_sum_eqn(GetEngineObject()) : apex_get_carry_eqn(GetEngineObject());
    }
    return HasFunctionCover() ? hier_inst_get_sfamily(GetEngineObject()) : nullptr;
}

QString TDalContentInstance::FormatFunctionCover(const hier_sfamily* cover) const {
    // Null selects the default: the sum equation of an apex lcell, or the cover of another
    // instance.
    if (cover == nullptr) {
        cover = GetFunctionCover(true);
    }
    const TDalContentView* definition = GetDefiningView();
    if (cover == nullptr || definition == nullptr) {
        return QString();
    }
    // A definition with a single port is shown as a constant instead of an equation: one or more
    // cubes give PWR, zero cubes give GND.
    if (definition->GetPortCount() == 1) {
        return cover->cubes > 0 ? QStringLiteral("PWR") : QStringLiteral("GND");
    }
    TDalContentArray<TDalContentPort> ports;
    definition->GetPortsByDirection(ports, 0, true, false);
    QStringList inputs;
    for (const TDalContentPort* port : ports) {
        inputs.append(port->GetName());
    }
    // An arithmetic logic cell takes its first input third.
    if (IsApexLcell() && OperationMode(*this) == QLatin1String("arithmetic") && !ports.IsEmpty() &&
        FindPinForPort(ports[0]) != nullptr && inputs.size() >= 3) {
        // Inputs a, b, c, d become b, c, a, d. The size test above keeps index 2 in range.
        inputs.move(0, 2);
    }
    return FormatCover(*cover, inputs);
}

// False means the design is busy. An instance without a function cover still returns true and
// leaves the lines as they were.
bool TDalContentInstance::AppendEquationInfo(QStringList& lines) const {
    if (IsDesignBusy()) {
        return false;
    }
    if (!HasFunctionCover()) {
        return true;
    }
    const QString sum = FormatFunctionCover(GetFunctionCover(true));
    QString label = QStringLiteral("Function: ");
    QString carry;
    if (IsApexLcell() && OperationMode(*this) != QLatin1String("normal")) {
        label = QStringLiteral("Summery Eqn: ");
        carry = FormatFunctionCover(GetFunctionCover(false));
    }
    if (!sum.isEmpty()) {
        lines.append(QStringLiteral("-----"));
        AppendWrappedEquation(lines, label + sum);
    }
    if (!carry.isEmpty()) {
        // The rule is printed once, above whichever equation comes first.
        if (sum.isEmpty()) {
            lines.append(QStringLiteral("-----"));
        }
        AppendWrappedEquation(lines, QStringLiteral("Carry Eqn: ") + carry);
    }
    return true;
}

// Without a highlight-path record there is nothing to report, and that counts as success.
bool TDalContentInstance::GetDelayInfo(QStringList& lines) const {
    if (IsDesignBusy()) {
        return false;
    }
    if (m_record == nullptr) {
        return true;
    }
    const double rise = hilightPathRec_get_rise_info(m_record);
    const double fall = hilightPathRec_get_fall_info(m_record);
    const double larger = rise > fall ? rise : fall;
    lines.append(FormatDelayLine(larger * kDelayScale, hilightPathRec_get_arrival_time(m_record),
                                 GetEngineGlobalText("report_delay_format_style")));
    hier_inst_get_delay_info(GetEngineObject());
    AppendDelayTexts(lines, m_record, kInstanceDelayCode);
    return true;
}
