/*
 * Shows a file of widget commands by having the widget source it, in place of the base class's
 * create, load and show steps. Tooltip lines and picked objects come back empty, and centring does
 * nothing.
 */
#include "schematic/TNLViewCtrlFileModule.h"

#include "app/gui_util/TWaitCursor.h"

bool TNLViewCtrlFileModule::Load() {
    TWaitCursor wait;
    // Clear only answers whether there is a root, so this stops before the path is read from a
    // missing content.
    if (!Clear())
        return false;
    const QString path = GetContent()->GetPath(false);
    if (path.isEmpty())
        return false;
    if (!SendCommand(QStringLiteral("source \"") + path + QLatin1Char('"')) ||
        !SendCommand(QStringLiteral("show")))
        return false;
    SetInWidget();
    SendCommand(QStringLiteral("fullfit"));
    return true;
}

int TNLViewCtrlFileModule::GetPointInfo(QStringList& lines, const QPoint&) {
    lines.clear();
    return 0;
}

void TNLViewCtrlFileModule::CenterObjects(const TDalContentArray<>&, bool) {}

void TNLViewCtrlFileModule::CollectPickedObjects(const QString&, TDalContentArray<>& out) {
    out.SetSize(0);
}
