#pragma once

// The Tcl commands that hand source lines and design objects to the outside
// cross-probe tools. Paths and messages travel as data whatever they hold;
// plain texts read as the tools have always received them:
//   quillet_from_halvaro_file /w/top.v 12 { "Error: x" "Warning: y"  }
//   quillet_from_halvaro_file /w/top.v 12 ""

#include <QString>
#include <QStringList>

class TGuiHdlTextInfo;

// "" for none, else "{ ", each message in double quotes and a blank, " }".
QString FileMessagesWord(const QStringList& messages);
// The command word, the location's "/" path as one word, its first line and
// the transcript messages recorded for that line.
QString SourceLineCommand(const QString& command, const TGuiHdlTextInfo& location);
// "quillet_from_halvaro_object" and the design path as one word.
QString ObjectCommand(const QString& designPath);
