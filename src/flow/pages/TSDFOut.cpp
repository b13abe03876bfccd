/*
 * Builds the page that ties the SDF writer's naming style and flat-netlist switch to one option
 * group; with a null group the controls still appear, bound to nothing.
 */
#include "flow/pages/TSDFOut.h"

#include "options/TBOOLOption.h"
#include "options/TEnumOption.h"
#include "options/TFormatOptions.h"

#include <QVBoxLayout>

namespace {

constexpr int kVhdlNames = 11071;
constexpr int kVerilogNames = 11072;
constexpr int kNoNames = 11073;
constexpr int kWriteFlat = 11139;

} // namespace

TSDFOut::TSDFOut(TSDFOutOptions* group, QWidget* parent)
    : TOutputFormatPage(QStringLiteral("SDF Out Options"), group, parent) {
    // Passing Body() as parent installs the layout there, so the controls added below land in the
    // page's body.
    auto* layout = new QVBoxLayout(Body());
    AddRadios(layout, QStringLiteral("SDF Names Style:"),
              {{kVhdlNames, QStringLiteral("VHDL")},
               {kVerilogNames, QStringLiteral("Verilog")},
               {kNoNames, QStringLiteral("none")}},
              group ? &group->Enum(TSDFOutOptions::kSdfNameStyle) : nullptr, true);
    AddCheck(layout, kWriteFlat, QStringLiteral("Write flat netlist"),
             group ? &group->Switch(TSDFOutOptions::kWriteFlatNetlist) : nullptr);
    // Takes the spare height, so the controls stay packed at the top.
    layout->addStretch();
}
