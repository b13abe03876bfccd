/*
 * Builds the page of four check boxes that bind the XNF reader's preserve switches to the `m_xnf`
 * group, or to null without options.
 */
#include "flow/pages/TXNFIn.h"

#include "options/TBOOLOption.h"
#include "options/TFileOptions.h"

#include <QVBoxLayout>

TXNFIn::TXNFIn(TFileOptions* options, QWidget* parent)
    : TInputFormatPage(QStringLiteral("XNF Options"), options ? options->m_xnf.get() : nullptr, parent) {
    TXNFOptions* xnf = options ? options->m_xnf.get() : nullptr;
    // Pairs a control id and caption with the index of its switch, and makes the null test once
    // for all four boxes.
    const auto check = [this, xnf](int id, const QString& text, int index) {
        AddCheck(Layout(), id, text, xnf ? &xnf->Switch(index) : nullptr);
    };
    check(1062, QStringLiteral("Preserve Dangling Nets"), TXNFOptions::kPreserveDangle);
    check(1200, QStringLiteral("Preserve Pin Location"), TXNFOptions::kPreservePinLoc);
    check(1201, QStringLiteral("Preserve GSR Signal"), TXNFOptions::kPreserveGsr);
    check(1202, QStringLiteral("Preserve GTS Signal"), TXNFOptions::kPreserveGts);
    Layout()->addStretch();
}
