#include "design/crossprobe/CrossProbeCommands.h"

#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TFileMessageIndex.h"
#include "app/gui_util/TclValueText.h"
#include "app/toolframe/TGuiHdlTextInfo.h"

namespace {

// A message as one element of the braced list: in double quotes as the tools
// expect, or in Tcl's list form where quotes, braces or backslashes in it
// would break the list.
QString MessageElement(const QString& message) {
    static const QString breaking = QStringLiteral("\"{}\\\n\r");
    for (QChar c : message)
        if (breaking.contains(c))
            return TclMergedList({message});
    return QLatin1Char('"') + message + QLatin1Char('"');
}

QStringList RecordedMessages(const TGuiHdlTextInfo& location) {
    TCommandHost* host = GetCommandHost();
    const TFileMessageIndex* index = host != nullptr ? host->GetFileMessageIndex() : nullptr;
    const QStringList* messages =
        index != nullptr ? index->Lookup(location.GetFile(), location.GetFirstLine()) : nullptr;
    return messages != nullptr ? *messages : QStringList();
}

} // namespace

QString FileMessagesWord(const QStringList& messages) {
    if (messages.isEmpty())
        return QStringLiteral("\"\"");
    QString word = QStringLiteral("{ ");
    for (const QString& message : messages)
        word += MessageElement(message) + QLatin1Char(' ');
    return word + QStringLiteral(" }");
}

QString SourceLineCommand(const QString& command, const TGuiHdlTextInfo& location) {
    return QStringLiteral("%1 %2 %3 %4")
        .arg(command, TclPathText(location.GetFile()), QString::number(location.GetFirstLine()),
             FileMessagesWord(RecordedMessages(location)));
}

QString ObjectCommand(const QString& designPath) {
    return QStringLiteral("quillet_from_halvaro_object ") + TclValueText(designPath);
}
