/*
 * Keeps the title's suffix single and makes the model read-only whatever the caller asks for.
 */
#include "app/textviews/THVRReadOnlyDoc.h"

void THVRReadOnlyDoc::SetTitle(const QString& title) {
    THVRDoc::SetTitle(title.endsWith(kReadOnlySuffix) ? title : title + kReadOnlySuffix);
}

bool THVRReadOnlyDoc::InitModel(const QString& path, bool readOnly) {
    (void)readOnly;
    return THVRDoc::InitModel(path, true);
}
