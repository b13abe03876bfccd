/*
 * Supplies the changing parts of a schematic window's title: a warning while the document is
 * modified, and the page text when a view exists.
 */
#include "schematic/TNLViewFrame.h"

#include "schematic/TNLViewDoc.h"
#include "schematic/TNLViewView.h"

QString TNLViewFrame::GetModifiedText(bool modified) const {
    return modified ? QStringLiteral("Warning: Invalid Schematic") : QString();
}

QString TNLViewFrame::GetTitleSuffix(bool addToTitle) const {
    const auto* document = dynamic_cast<TNLViewDoc*>(GetActiveDocument());
    const TNLViewView* view = document ? document->GetSchematicView() : nullptr;
    return addToTitle && view ? view->GetPageText() : QString();
}
