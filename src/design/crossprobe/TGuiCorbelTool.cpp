/*
 * Receives source locations and passes them to the outside tool by one of two routes.
 * HandleMessage gathers the message's locations, and ShowLocations picks the route once for the
 * whole list: a Tcl command per location when the interpreter has the graphics command, otherwise
 * a single start of the link program.
 */
#include "design/crossprobe/TGuiCorbelTool.h"

#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/tcleval.h"
#include "app/registry/registry.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "app/toolframe/TGuiHdlTextInfo.h"
#include "design/crossprobe/CrossProbeCommands.h"
#include "design/crossprobe/TGuiCorbelFactory.h"
#include "engine/api/zorovure.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

const char* const kGraphicsCommand = "corbel_show_graphics";

// Asked anew for each message, so a command defined or removed later is noticed. Without a host or
// interpreter the answer is false, which leads to the link program.
bool EngineShowsGraphics() {
    TCommandHost* host = GetCommandHost();
    Tcl_CmdInfo info;
    return host != nullptr && host->GetInterp() != nullptr &&
           Tcl_GetCommandInfo(host->GetInterp(), kGraphicsCommand, &info) != 0;
}

} // namespace

TGuiCorbelTool::TGuiCorbelTool(TDalContentBase* content) : TDalGuiTool(content, TGuiCorbelFactory::kName) {}

bool TGuiCorbelTool::Show(bool, int, int) {
    // There is no window to show or hide, so every request counts as done.
    return true;
}

int TGuiCorbelTool::HandleMessage(TDalMessage& message) {
    if (message.GetKind() != DalMsgCrossProbeCorbel)
        return TDalGuiTool::HandleMessage(message);
    QList<const TGuiHdlTextInfo*> locations;
    for (const TGuiHdlTextInfo* location : message.GetHdlTextInfos())
        locations.append(location);
    ShowLocations(locations);
    return TDalMessage::NotHandled;
}

void TGuiCorbelTool::ShowLocations(const QList<const TGuiHdlTextInfo*>& locations) {
    if (!EngineShowsGraphics()) {
        StartCorbelLink(locations);
        return;
    }
    for (const TGuiHdlTextInfo* location : locations)
        ExecuteCommand(SourceLineCommand(QString::fromLatin1(kGraphicsCommand), *location), true);
}

QString TGuiCorbelTool::FindCorbelLink() {
    const QFileInfo bundled(GetQuasmirRootVariable() + QStringLiteral("/bin/CorbelLink"));
    // A directory or a file without execute permission is passed over in favour of the PATH
    // search.
    if (bundled.isFile() && bundled.isExecutable())
        return bundled.filePath();
    return QStandardPaths::findExecutable(QStringLiteral("CorbelLink"));
}

// One start with every path and line pair; each path is one argument, as it is.
void TGuiCorbelTool::StartCorbelLink(const QList<const TGuiHdlTextInfo*>& locations) {
    QStringList arguments;
    for (const TGuiHdlTextInfo* location : locations)
        arguments << location->GetPath(false) << QString::number(location->GetFirstLine());
    if (arguments.isEmpty())
        return;
    const QString program = FindCorbelLink();
    if (program.isEmpty()) {
        util_printf("Error: The Corbel link program CorbelLink is neither in %s/bin nor on the PATH.\n",
                    GetQuasmirRootVariable().toUtf8().constData());
        return;
    }
    // Success means only that the process started; it runs on independently and its outcome isn't
    // known here.
    if (!QProcess::startDetached(program, arguments))
        util_printf("Error: Cannot start %s.\n", program.toUtf8().constData());
}
