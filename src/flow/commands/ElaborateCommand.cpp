/*
 * Builds the Tcl line that elaborates a top unit or a VHDL configuration, each word closed by a
 * blank so that the next can follow.
 */
#include "flow/commands/ElaborateCommand.h"

#include "app/gui_util/TclValueText.h"

#include <QStringList>

namespace {

QString Word(const QString& value) {
    return TclValueText(value) + QLatin1Char(' ');
}

} // namespace

bool BuildElaborateCommand(const TElaborateRequest& request, QString& line) {
    line = QStringLiteral("elaborate ");
    if (request.mode == TElaborateRequest::kTopLevel) {
        line += Word(request.top);
        if (request.vhdl && !request.architecture.isEmpty())
            line += QStringLiteral("-architecture ") + Word(request.architecture);
        if (!request.workLib.isEmpty())
            line += QStringLiteral("-work ") + Word(request.workLib);
    } else {
        // "work.cfg_a" gives "elaborate cfg_a -work work "; parts after the second are ignored.
        const QStringList parts = request.configuration.split(QLatin1Char('.'));
        // By now line already holds "elaborate ", so a caller must test the result before using
        // it.
        if (parts.size() < 2)
            return false;
        line += Word(parts[1]) + QStringLiteral("-work ") + Word(parts[0]);
    }
    if (request.topOnly)
        line += QStringLiteral("-single_level ");
    // Generics count only for VHDL and parameters only otherwise; the other field is ignored even
    // when filled.
    if (request.vhdl) {
        if (!request.generics.isEmpty())
            line += QStringLiteral("-generics ") + Word(request.generics);
    } else if (!request.params.isEmpty()) {
        line += QStringLiteral("-parameters ") + Word(request.params);
    }
    return true;
}
