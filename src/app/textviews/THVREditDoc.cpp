/*
 * Chooses the source editor's colouring by turning the path's file format code into a
 * configuration name for the model.
 */
#include "app/textviews/THVREditDoc.h"

#include "app/gui_util/FileFormat.h"
#include "app/textviews/TSECEdit.h"

QString THVREditDoc::LanguageForFormat(int format) {
    switch (format) {
    case kFormatNone:
    case kFormatUndetermined:
        return QStringLiteral("Default");
    case kFormatVhdl:
        return QStringLiteral("VHDL Files");
    case kFormatVerilog:
        return QStringLiteral("Verilog Files");
    case kFormatXnf:
        return QStringLiteral("XNF Files");
    case kFormatEdif:
        return QStringLiteral("EDIF Files");
    case kFormatCtr:
    case kFormatTcl:
        return QStringLiteral("TCL Files");
    default:
        return QString();
    }
}

void THVREditDoc::SetLanguageForPath(const QString& path) {
    const QString language = LanguageForFormat(GetFileFormatCode(path, false));
    // An empty name skips the call, so a VHDL file saved under a path of an unlisted format keeps
    // its VHDL colouring.
    if (!language.isEmpty())
        GetModel()->SetLanguage(language);
}
