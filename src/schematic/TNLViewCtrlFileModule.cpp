#include "schematic/TNLViewCtrlFileModule.h"

#include "app/gui_util/TMessageReporter.h"
#include "app/gui_util/TWaitCursor.h"
#include "schematic/TNLViewCtrl.h"

#include <QFileInfo>

bool TNLViewCtrlFileModule::Load() {
    TWaitCursor wait;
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

bool TNLViewCtrlFileModule::Reload() {
    if (!GetContent())
        return false;
    const QString path = GetContent()->GetPath(false);
    if (!QFileInfo(path).isFile()) {
        SetDocumentInvalid(true);
        TMessageReporter::Warning(QStringLiteral("Error Re-Loading Schematic ") + path, GetControl());
        return false;
    }
    ForgetLoadedSymbols();
    const bool ok = Load();
    SetDocumentInvalid(false);
    return ok;
}
