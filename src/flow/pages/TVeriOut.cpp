/*
 * Builds a page with one check box, bound to the Verilog writer's bus switch, or to null when no
 * option group is given.
 */
#include "flow/pages/TVeriOut.h"

#include "options/TBOOLOption.h"
#include "options/TFormatOptions.h"

#include <QVBoxLayout>

namespace {
constexpr int kAllowBuses = 11070;
}

// The base receives the same group that the check box takes its switch from.
TVeriOut::TVeriOut(TVerilogOutOptions* group, QWidget* parent)
    : TOutputFormatPage(QStringLiteral("Verilog Out Options"), group, parent) {
    auto* layout = new QVBoxLayout(Body());
    AddCheck(layout, kAllowBuses, QStringLiteral("Allow Writing Buses"),
             group ? &group->Switch(TVerilogOutOptions::kAllowBuses) : nullptr);
    layout->addStretch();
}
