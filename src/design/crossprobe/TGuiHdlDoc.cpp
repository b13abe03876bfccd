/*
 * Opens HDL files for the text editor after reducing a tool path to its file name, and moves the
 * views to traced locations. Selections are answered with 1 and change nothing.
 */
#include "design/crossprobe/TGuiHdlDoc.h"

#include "app/toolframe/TDalToolPath.h"
#include "engine/api/zorovure.h"

#include <QFileInfo>

bool TGuiHdlDoc::OnOpenDocument(const QString& path) {
    const QString file = TDalToolPath(path).GetName();
    if (!QFileInfo(file).isFile()) {
        util_printf("Error: Cannot open \"%s\": not a regular file\n", file.toUtf8().constData());
        return false;
    }
    return THVREditDoc::OnOpenDocument(file);
}

int TGuiHdlDoc::SelectObject(TDalContentBase*, bool, int) {
    return 1;
}

int TGuiHdlDoc::SelectObjects(const TDalContentArray<>&, int, int) {
    return 1;
}

void TGuiHdlDoc::ShowLocations(const QList<TGuiHdlTextInfo>& locations) {
    m_locations = locations;
    if (m_locations.isEmpty())
        return;
    // The hint points to this local copy, so it is valid only during the update.
    TGuiHdlTextInfo first = m_locations.first();
    UpdateAllViews(nullptr, kHintShowLocation, &first);
}
