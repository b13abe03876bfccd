/*
 * Builds the page that binds the SDF reader's delay choice and its name-divider switch to the
 * `m_sdf` group of the file options; without options the controls are still created, bound to
 * null.
 */
#include "flow/pages/TSDFIn.h"

#include "options/TBOOLOption.h"
#include "options/TEnumOption.h"
#include "options/TFileOptions.h"

#include <QVBoxLayout>

TSDFIn::TSDFIn(TFileOptions* options, QWidget* parent)
    : TInputFormatPage(QStringLiteral("SDF Options"), options ? options->m_sdf.get() : nullptr, parent) {
    // Repeats the null test of the base initializer, which runs before this local exists.
    TSDFOptions* sdf = options ? options->m_sdf.get() : nullptr;
    AddEnumRadios(Layout(), QStringLiteral("SDF Type:"),
                  {{1277, QStringLiteral("minimum")},
                   {1901, QStringLiteral("typical")},
                   {1902, QStringLiteral("maximum")}},
                  sdf ? &sdf->Enum(TSDFOptions::kSdfType) : nullptr, true);
    AddCheck(Layout(), 1276,
             QStringLiteral("Treat all SDF names with divider character \"/\" as hierarchicial"),
             sdf ? &sdf->Switch(TSDFOptions::kSdfHierarchy) : nullptr);
    Layout()->addStretch();
}
