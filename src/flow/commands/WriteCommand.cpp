/*
 * Builds the line that writes the design to the output file, with the format and scope switches
 * placed between the command and the file name.
 */
#include "flow/commands/WriteCommand.h"

#include "options/TFileLists.h"
#include "app/gui_util/TclValueText.h"

namespace {

QString FormatArgument(int outputFormat) {
    switch (outputFormat) {
    case TFileLists::kOutputVhdl:
        return QStringLiteral("-format VHDL ");
    case TFileLists::kOutputVerilog:
        return QStringLiteral("-format Verilog ");
    case TFileLists::kOutputXnf:
        return QStringLiteral("-format XNF ");
    case TFileLists::kOutputEdif:
        return QStringLiteral("-format EDIF ");
    case TFileLists::kOutputSdf:
        return QStringLiteral("-format SDF ");
    case TFileLists::kOutputNcf:
        return QStringLiteral("-format NCF ");
    case TFileLists::kOutputPref:
        return QStringLiteral("-format Preference ");
    // An unlisted format adds no word, leaving the command without -format.
    default:
        return QString();
    }
}

} // namespace

QString BuildWriteCommand(const TFileLists& lists) {
    QString line = lists.m_preProcess.GetBool() ? QStringLiteral("auto_write ") : QStringLiteral("write ");
    line += FormatArgument(lists.m_outputFormat.GetValue());
    // Only the value 1 adds the switch here and for m_downto; other values add nothing.
    if (lists.m_writeTopOnly.GetValue() == 1)
        line += QStringLiteral("-single_level ");
    if (lists.m_downto.GetValue() == 1)
        line += QStringLiteral("-downto PRIMITIVES ");
    if (lists.m_writeModules.GetBool())
        line += QStringLiteral("-module ");
    // The file closes the line without a trailing blank, as in "write -format EDIF -downto
    // PRIMITIVES top.edf".
    return line + TclPathText(lists.GetOutputFile());
}
