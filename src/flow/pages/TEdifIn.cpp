/*
 * Adds one field, the design name, to the common input format page and binds it to the EDIF
 * options, or to nothing when there are no options.
 */
#include "flow/pages/TEdifIn.h"

#include "options/TFileOptions.h"
#include "options/TStringOption.h"

#include <QFormLayout>
#include <QVBoxLayout>

TEdifIn::TEdifIn(TFileOptions* options, QWidget* parent)
    : TInputFormatPage(QStringLiteral("EDIF Options"), options ? options->m_edif.get() : nullptr, parent) {
    TEDIFOptions* edif = options ? options->m_edif.get() : nullptr;
    auto* form = new QFormLayout;
    AddEdit(form, 1198, QStringLiteral("Design"), edif ? &edif->Text(TEDIFOptions::kDesign) : nullptr);
    Layout()->addLayout(form);
    Layout()->addStretch();
}
