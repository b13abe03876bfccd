/*
 * Builds check boxes, limits and radios over two option groups, run time and module generation,
 * and keeps their usability in step with the technology and the module generation switch. Refresh
 * derives that state from the options at each activation and after each button click.
 * ApplyToEngine goes the other way: it reads the controls into the options, then pushes the
 * run-time, module generation and device groups. Without options the controls are still built, but
 * unbound.
 */
#include "flow/pages/TOptOptions.h"

#include "options/TDeviceOptions.h"
#include "options/TModGenOptions.h"
#include "options/TOptions.h"
#include "options/TRuntimeOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kBubbleTristates = 11136;
constexpr int kCpuLimit = 11112;
constexpr int kAutodissolve = 11152;
constexpr int kAsicAutodissolve = 11153;
constexpr int kDissolveLabel = 11154;
constexpr int kModgenOn = 11111;
constexpr int kOperators[] = {11081, 11086, 11087, 11113, 11114};
constexpr int kExtracts[] = {11115, 11116, 11117, 11118, 11142};

} // namespace

TOptOptions::TOptOptions(TOptions* options, QWidget* parent)
    : TFlowPage(QStringLiteral("Advanced Settings"), parent), m_options(options) {
    auto* layout = new QVBoxLayout(Body());
    TRuntimeOptions* runtime = options ? &options->GetRuntimeOptions() : nullptr;
    TModGenOptions* modgen = options ? &options->GetModGenOptions() : nullptr;
    // Taking a pointer to member lets the null test come before any member is touched: with no
    // run-time group each check box gets a null option. The group's unique_ptr keeps ownership;
    // the page only borrows the raw pointer.
    const auto runtimeOption =
        [runtime](std::unique_ptr<TBOOLOption> TRuntimeOptions::*member) -> TIntOption* {
        return runtime ? (runtime->*member).get() : nullptr;
    };
    AddCheck(layout, 11091, QStringLiteral("Break combinational loops statically during timing analysis"),
             runtimeOption(&TRuntimeOptions::m_breakCombo));
    AddCheck(layout, 11089, QStringLiteral("Allow converting of internal tri-states"),
             runtimeOption(&TRuntimeOptions::m_convert3State));
    AddCheck(layout, 11088, QStringLiteral("Do not use wire delay during delay calculations"),
             runtimeOption(&TRuntimeOptions::m_noWireTable));
    AddCheck(layout, 11090, QStringLiteral("Allow transforming Set/Reset on DFFs and Latches"),
             runtimeOption(&TRuntimeOptions::m_transformSR));
    AddCheck(layout, kBubbleTristates, QStringLiteral("Bubble Tristates"),
             runtimeOption(&TRuntimeOptions::m_bubbleTristates));

    auto* limits = new QFormLayout;
    limits->addRow(QStringLiteral("Optimization CPU Limit:"),
                   AddLimit(kCpuLimit, runtime ? runtime->m_cpuLimit.get() : nullptr));
    // The cast holds because AddLimit has just registered a QSpinBox under this id, so the line
    // must stay after that call.
    static_cast<QSpinBox*>(GetControl(kCpuLimit))->setSuffix(QStringLiteral(" minutes"));
    // One label for the dissolve limit of the current technology kind.
    auto* dissolve = new QHBoxLayout;
    // Both limits sit side by side in one form row. Refresh hides one of them, so the row shows a
    // single spin box.
    dissolve->addWidget(AddLimit(kAutodissolve, runtime ? runtime->m_autodissolveLimit.get() : nullptr));
    dissolve->addWidget(
        AddLimit(kAsicAutodissolve, runtime ? runtime->m_asicAutodissolveLimit.get() : nullptr));
    auto* dissolveLabel = new QLabel(QStringLiteral("Auto Dissolve Limit:"), Body());
    // Registered under an id because Refresh looks the label up to change its text with the
    // technology kind.
    RegisterControl(kDissolveLabel, dissolveLabel);
    limits->addRow(dissolveLabel, dissolve);
    layout->addLayout(limits);

    AddCheck(layout, kModgenOn, QStringLiteral("Use technology specific module generation library"),
             modgen ? &modgen->m_modgenOn : nullptr);
    const QStringList operatorTexts{QStringLiteral("Auto"), QStringLiteral("Smallest"),
                                    QStringLiteral("Small"), QStringLiteral("Fast"),
                                    QStringLiteral("Fastest")};
    QList<QPair<int, QString>> operators;
    // The list index serves as the button id, which is what radios->button(i) relies on below. The
    // texts must therefore keep the order of kOperators: "Fast" is index 3 and is registered as
    // 11113.
    for (int i = 0; i < operatorTexts.size(); ++i)
        operators.append({i, operatorTexts[i]});
    QButtonGroup* radios = AddRadios(layout, QStringLiteral("Operator Select:"), operators,
                                     modgen ? modgen->m_operators.get() : nullptr, true);
    for (int i = 0; i < operatorTexts.size(); ++i)
        RegisterControl(kOperators[i], radios->button(i));
    // Three arrays run in parallel with kExtracts and must be changed together. Index 3, for
    // example, joins id 11118, m_ram and "Extract RAMs"; a shifted entry would tie a check box to
    // the wrong option.
    TBOOLOption* extracts[] = {modgen ? &modgen->m_clockEnable : nullptr,
                               modgen ? &modgen->m_decoders : nullptr, modgen ? &modgen->m_counters : nullptr,
                               modgen ? &modgen->m_ram : nullptr, modgen ? &modgen->m_rom : nullptr};
    const char* extractTexts[] = {"Extract Clock Enables", "Extract Decoders", "Extract Counters",
                                  "Extract RAMs", "Extract ROMs"};
    for (int i = 0; i < 5; ++i)
        AddCheck(layout, kExtracts[i], QLatin1String(extractTexts[i]), extracts[i]);
    layout->addStretch(1);
    // Has to come last, since findChildren sees only the buttons that exist by now.
    // QAbstractButton covers check boxes and radios alike, and clicked is sent for user actions,
    // not for setChecked, so loading values does not run Refresh through this connection.
    for (QAbstractButton* button : Body()->findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::clicked, this, &TOptOptions::Refresh);
}

QSpinBox* TOptOptions::AddLimit(int id, TIntOption* option) {
    auto* spin = new QSpinBox(Body());
    // Set before binding, because a new spin box accepts only 0 to 99 and clamps the rest: a
    // stored limit of 500 would otherwise be shown as 99.
    spin->setRange(0, 1000000);
    RegisterControl(id, spin);
    if (option) {
        Bindings().Bind(spin, option);
        // editingFinished comes with Enter or loss of focus, so typing 120 does not report 1 and
        // 12 on the way.
        connect(spin, &QSpinBox::editingFinished, this, &TOptOptions::OnControlChanged);
    }
    return spin;
}

QString TOptOptions::GetHelpText() const {
    return QStringLiteral("Further optimization, module generation and extraction settings.");
}

bool TOptOptions::OnSetActive() {
    TFlowPage::OnSetActive();
    // The technology may have changed while another page was in front, so the dissolve limit and
    // the enabled controls are worked out again here.
    Refresh();
    return true;
}

// Depends on the constructor having registered every id used here, as the looked-up controls are
// used without a null test. Calling it repeatedly is harmless: it sets each state outright instead
// of toggling it.
void TOptOptions::Refresh() {
    if (!m_options)
        return;
    const bool asic = m_options->GetDeviceOptions().IsAsic();
    // Exactly one of the two limits is shown and enabled. For an ASIC technology that is 11153,
    // with 11152 hidden and disabled; for others it is the reverse.
    GetControl(kAutodissolve)->setVisible(!asic);
    EnableControl(kAutodissolve, !asic);
    GetControl(kAsicAutodissolve)->setVisible(asic);
    EnableControl(kAsicAutodissolve, asic);
    static_cast<QLabel*>(GetControl(kDissolveLabel))
        ->setText(asic ? QStringLiteral("ASIC Auto Dissolve Limit:")
                       : QStringLiteral("Auto Dissolve Limit:"));
    EnableControl(kBubbleTristates, !asic);
    // Reads the option and not the check box, so a click takes effect here only once the option
    // holds the new value.
    const bool modgen = m_options->GetModGenOptions().m_modgenOn.GetBool();
    for (int id : kOperators)
        EnableControl(id, modgen);
    for (int id : kExtracts)
        EnableControl(id, modgen);
}

bool TOptOptions::ApplyToEngine(bool force) {
    if (!m_options)
        return true;
    // The controls are read first, so that the groups push what the page shows now.
    UpdateData(true);
    TRuntimeOptions& runtime = m_options->GetRuntimeOptions();
    bool applied = runtime.ApplyToEngine(force);
    // The call stands left of && on purpose: with the operands swapped, a false result from one
    // group would skip the push of the next. As written, all three groups are pushed and the
    // result is true only if each returned true.
    applied = m_options->GetModGenOptions().ApplyToEngine(force) && applied;
    applied = m_options->GetDeviceOptions().ApplyToEngine(force) && applied;
    // The limits are pushed one by one, and their results do not enter the return value. Of the
    // two dissolve limits only the one for the current technology kind is sent, matching the one
    // Refresh shows.
    runtime.m_cpuLimit->Apply(force);
    if (m_options->GetDeviceOptions().IsAsic())
        runtime.m_asicAutodissolveLimit->Apply(force);
    else
        runtime.m_autodissolveLimit->Apply(force);
    return applied;
}
