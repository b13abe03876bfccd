/*
 * Builds the page that edits the VHDL reader's options: three text fields in a form, then the
 * language version, all bound to the `m_vhdl` group or to null without options.
 */
#include "flow/pages/TVhdlIn.h"

#include "options/TBOOLOption.h"
#include "options/TFileOptions.h"
#include "options/TStringOption.h"

#include <QFormLayout>
#include <QVBoxLayout>

TVhdlIn::TVhdlIn(TFileOptions* options, QWidget* parent)
    : TInputFormatPage(QStringLiteral("VHDL Options"), options ? options->m_vhdl.get() : nullptr, parent) {
    TVHDLOptions* vhdl = options ? options->m_vhdl.get() : nullptr;
    // Keeps the null test in one place; each field below gets either its option's address or null.
    const auto text = [vhdl](int index) { return vhdl ? &vhdl->Text(index) : nullptr; };
    auto* form = new QFormLayout;
    AddEdit(form, 1009, QStringLiteral("Top Entity"), text(TVHDLOptions::kTopModule));
    AddEdit(form, 1010, QStringLiteral("Architecture"), text(TVHDLOptions::kArch));
    AddEdit(form, 1011, QStringLiteral("Generic"), text(TVHDLOptions::kGeneric));
    Layout()->addLayout(form);
    // Two radio buttons share one switch, so choosing between the captions flips a single option.
    AddRadios(Layout(), QString(), {{1015, QStringLiteral("VHDL 93")}, {1016, QStringLiteral("VHDL_87")}},
              vhdl ? &vhdl->Switch(TVHDLOptions::kVhdlStyle) : nullptr, true);
    Layout()->addStretch();
}
