/*
 * Picks the module class that matches the kind of a content object and creates it for the given
 * control.
 */
#include "schematic/TNLViewCtrlCellModule.h"
#include "schematic/TNLViewCtrlFileModule.h"
#include "schematic/TNLViewCtrlInstanceModule.h"
#include "schematic/TNLViewCtrlLibraryModule.h"
#include "schematic/TNLViewCtrlLibsetModule.h"

// The tests run in order and the first match decides the class. The linked module is passed on
// unchanged to whichever constructor is chosen.
TNLViewCtrlModule* CreateModule(TDalContentBase* content, TNLViewCtrl* control, TNLViewCtrlModule* linked) {
    if (!content)
        return nullptr;
    if (content->IsFile())
        return new TNLViewCtrlFileModule(control, content, linked);
    if (content->IsLibset())
        return new TNLViewCtrlLibsetModule(control, content, linked);
    if (content->IsLibrary())
        return new TNLViewCtrlLibraryModule(control, content, linked);
    if (content->IsCell())
        return new TNLViewCtrlCellModule(control, content, linked);
    if (content->IsView())
        return new TNLViewCtrlViewModule(control, content, linked);
    if (content->IsInstance())
        return new TNLViewCtrlInstanceModule(control, content, linked);
    // Content of an unlisted kind gives the same null as no content, so callers must check the
    // result.
    return nullptr;
}
