/*
 * Fills in a save request from the current path: its directory part sets the folder, and the whole
 * path is the proposed file name.
 */
#include "constraints/api/ConstraintFileRequest.h"

#include "app/gui_util/PathUtil.h"

TFileRequest ConstraintFileRequest(const QString& title, const QString& currentPath) {
    TFileRequest request;
    request.mode = TFileRequest::Mode::Save;
    request.title = title;
    request.directory = GetDirectoryPart(currentPath);
    request.fileName = currentPath;
    request.filters = {QStringLiteral("Constraint Files (*.ctr)"), QStringLiteral("All Files (*)")};
    // The suffix is given without a dot, unlike the pattern in the filter.
    request.defaultSuffix = QStringLiteral("ctr");
    return request;
}
