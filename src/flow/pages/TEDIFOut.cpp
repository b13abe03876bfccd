/*
 * Edits the settings of the EDIF writer and hands them to the engine when the page is applied. The
 * constructor binds two name fields and three switches to entries of one option group, which the
 * base class receives too. ApplyPage then sends that group as a whole.
 */
#include "flow/pages/TEDIFOut.h"

#include "options/TBOOLOption.h"
#include "options/TFormatOptions.h"
#include "options/TStringOption.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace {

constexpr int kGnd = 11074;
constexpr int kPower = 1321;
constexpr int kAllowBuses = 11070;
constexpr int kPowerGroundIsNet = 11072;
constexpr int kWriteDontTouch = 11138;

} // namespace

TEDIFOut::TEDIFOut(TEDIFOutOptions* group, QWidget* parent)
    : TOutputFormatPage(QStringLiteral("EDIF Out Options"), group, parent) {
    auto* layout = new QVBoxLayout(Body());
    auto* names = new QFormLayout;
    // With no group the field is made all the same, bound to nothing; the controls below follow
    // the same rule.
    AddEdit(names, kGnd, QStringLiteral("EDIF GND"), group ? &group->Text(TEDIFOutOptions::kGnd) : nullptr);
    AddEdit(names, kPower, QStringLiteral("EDIF Power"),
            group ? &group->Text(TEDIFOutOptions::kPower) : nullptr);
    layout->addLayout(names);
    AddCheck(layout, kAllowBuses, QStringLiteral("Allow Writing Buses"),
             group ? &group->Switch(TEDIFOutOptions::kAllowBuses) : nullptr);
    AddCheck(layout, kPowerGroundIsNet,
             QStringLiteral("Write out power and ground as undriven nets with special names"),
             group ? &group->Switch(TEDIFOutOptions::kPwrNGndIsNet) : nullptr);
    AddCheck(layout, kWriteDontTouch, QStringLiteral("Write the contents of cells marked Don't Touch"),
             group ? &group->Switch(TEDIFOutOptions::kWriteDontTouch) : nullptr);
    layout->addStretch();
}

bool TEDIFOut::ApplyPage() {
    // Without a group there is nothing to send, and that still counts as applied.
    if (Group())
        Group()->ApplyToEngine(false);
    return true;
}
