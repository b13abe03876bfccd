/*
 * Builds the page that edits the Verilog reader's options: two text fields in a form, then two
 * check boxes, all bound to the `m_verilog` group or to null without options.
 */
#include "flow/pages/TVerilogIn.h"

#include "options/TBOOLOption.h"
#include "options/TFileOptions.h"
#include "options/TStringOption.h"

#include <QFormLayout>
#include <QVBoxLayout>

TVerilogIn::TVerilogIn(TFileOptions* options, QWidget* parent)
    : TInputFormatPage(QStringLiteral("Verilog Options"), options ? options->m_verilog.get() : nullptr,
                       parent) {
    TVerilogOptions* verilog = options ? options->m_verilog.get() : nullptr;
    // Created without a parent: addLayout below hands it to the page's layout, which then owns it.
    // The check boxes follow that call and so stand under the form.
    auto* form = new QFormLayout;
    AddEdit(form, 1013, QStringLiteral("Top Module"),
            verilog ? &verilog->Text(TVerilogOptions::kTopModule) : nullptr);
    AddEdit(form, 1505, QStringLiteral("Parameters"),
            verilog ? &verilog->Text(TVerilogOptions::kParameters) : nullptr);
    Layout()->addLayout(form);
    AddCheck(Layout(), 1017, QStringLiteral("Full Case"),
             verilog ? &verilog->Switch(TVerilogOptions::kFullCase) : nullptr);
    AddCheck(Layout(), 1018, QStringLiteral("Parallel Case"),
             verilog ? &verilog->Switch(TVerilogOptions::kParallelCase) : nullptr);
    Layout()->addStretch();
}
