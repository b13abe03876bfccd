/*
 * Supplies the document strings of the program's templates as fixed text with no state:
 * StandardIds gives the ids in order, and ForId turns one id into its string. The two lists must
 * agree, since an id present only in StandardIds would get an empty string.
 */
#include "app/docview/THVRTemplateStrings.h"

namespace THVRTemplateStrings {

QList<int> StandardIds() {
    return {InputFiles, Vhdl, Verilog, Tcl, Edif, Xnf, History, ReportFiles, LogFiles, Find};
}

QString ForId(int id) {
    switch (id) {
    case InputFiles:
        return QStringLiteral("\n\nInput Files\nInput Files "
                              "(*.V;*.VERI;*.H;*.VER;*.VHD;*.HDL;*.VHDL;*.VHO;*.VO;*.CTR;*.TCL)\n"
                              ".V;.VERI;.H;.VER;.VO;.VHD;.HDL;.VHDL;.VHO;.CTR;.TCL\n\n");
    case Vhdl:
        return QStringLiteral(
            "\n\nVhdl File\nVHDL Files (*.vhdl;*.vhd;*.hdl,*.vho)\n.vhdl;.vhd;.hdl;.vho\n\n");
    case Verilog:
        return QStringLiteral(
            "\n\nVerilog File\nVerilog Files (*.v;*.veri;*.h;*.ver;*.vo)\n.v;.veri;.h;.ver;.vo\n\n");
    case Tcl:
        return QStringLiteral("\n\nTCL File\nTCL Files (*.tcl;*.scr)\n.tcl;.scr\n\n");
    case Edif:
        return QStringLiteral("\n\nEDIF File\nEDIF Files (*.edif;*.edf;*.ed*)\n.edif;.edf;.ed\n\n");
    case Xnf:
        return QStringLiteral("\n\nXNF File\nXNF Files (*.xnf;*.x)\n.xnf;.x\n\n");
    case History:
        return QStringLiteral("Dravenor\n\nHistory Window\nHistory File\n\n\nHistory File");
    case ReportFiles:
        return QStringLiteral("\n\nReport File\nReport Files (*.sum)\n.sum\n\n");
    case LogFiles:
        return QStringLiteral("\n\nLog File\nLog Files (*.log)\n.log\n\n");
    case Find:
        return QStringLiteral("\nFind\nFind\n\n.find\nFind.Document\nFind Document");
    default:
        return QString();
    }
}

} // namespace THVRTemplateStrings
