#include "schematic/TNLViewCtrlFileModule.h"
#include "schematic/TNLViewCtrlModule.h"

TNLViewCtrlModule* CreateModule(TDalContentBase* content, TNLViewCtrl* control, TNLViewCtrlModule* linked) {
    if (!content)
        return nullptr;
    if (content->IsFile())
        return new TNLViewCtrlFileModule(control, content, linked);
    return nullptr;
}
