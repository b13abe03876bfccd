/*
 * Passes design change notices on to a single callback, which learns neither the content nor the
 * subcode.
 */
#include "schematic/TSchematicChangeFollower.h"

void TSchematicChangeFollower::OnBeforeChange(TDalContentBase*, int) {
    m_viewsChanging();
}

void TSchematicChangeFollower::OnAfterChange(TDalContentBase*, int subcode) {
    // Subcodes 4 and 5 are ignored here.
    const bool stalesViews = subcode == 0 || subcode == 1 || subcode == 2 || subcode == 3 || subcode == 6 ||
                             subcode == 7 || subcode == 8;
    if (stalesViews)
        m_viewsChanging();
}
