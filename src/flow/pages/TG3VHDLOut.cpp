/*
 * Builds a page of two text fields and two checks, each tied to one option of the VHDL output
 * group. There is no further logic here: the base page gets the same group.
 */
#include "flow/pages/TG3VHDLOut.h"

#include "options/TBOOLOption.h"
#include "options/TFormatOptions.h"
#include "options/TStringOption.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace {

constexpr int kBitType = 1320;
constexpr int kVectorType = 1321;
constexpr int kVhdl87 = 1016;
constexpr int kAllowBuses = 11070;

} // namespace

// The group may be null: the controls are still built, but with no option behind them. Each
// control id is paired with its option here, so a control and its option must be changed together.
TG3VHDLOut::TG3VHDLOut(TVHDLOutOptions* group, QWidget* parent)
    : TOutputFormatPage(QStringLiteral("VHDL Out Options"), group, parent) {
    auto* layout = new QVBoxLayout(Body());
    auto* types = new QFormLayout;
    AddEdit(types, kBitType, QStringLiteral("Type used for bit by VHDL writer:"),
            group ? &group->Text(TVHDLOutOptions::kWriteBitType) : nullptr);
    AddEdit(types, kVectorType, QStringLiteral("VHDL vector type"),
            group ? &group->Text(TVHDLOutOptions::kWriteVectorType) : nullptr);
    layout->addLayout(types);
    AddCheck(layout, kVhdl87, QStringLiteral("Write VHDL 87"),
             group ? &group->Switch(TVHDLOutOptions::kVhdlWriteStyle) : nullptr);
    AddCheck(layout, kAllowBuses, QStringLiteral("Allow Writing Buses"),
             group ? &group->Switch(TVHDLOutOptions::kAllowBuses) : nullptr);
    layout->addStretch();
}
