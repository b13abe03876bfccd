/*
 * Decides which command ids belong to a page's file list, hands them to the list, and builds the
 * list's part of a context menu. FileListCommandChangesDesign is the single test for a changed
 * design, used for commands and for menu actions alike, so a new command that alters the files has
 * to be added there.
 */
#include "flow/pages/FileListMenu.h"

#include "flow/base/FlowIds.h"
#include "options/TFileDragListBox.h"
#include "options/TFileListBox.h"

#include <QAction>
#include <QMenu>

bool FileListCommandChangesDesign(int id) {
    return id == TDragListBox::kRemoveSelected || id == TDragListBox::kRemoveAll ||
           id == TDragListBox::kReverseOrder || id == TFileDragListBox::kSetWorkLibrary ||
           id == TFileListBox::kMakeTopOfDesign || id == TFileListBox::kMoveToBottom ||
           id == TFileListBox::kMoveToTop ||
           (id >= TFileDragListBox::kFirstFileType && id <= TFileDragListBox::kLastFileType) ||
           (id >= TFileDragListBox::kFirstTechnology && id <= TFileDragListBox::kLastTechnology);
}

bool PassCommandToFileList(TFileListBox* list, int id, bool& changed) {
    // The page's ids are translated first, because all tests below and the list itself work on the
    // translated id.
    if (id == flow_id::kClear)
        id = flow_id::kRemoveFile;
    else if (id == flow_id::kClearAll)
        id = flow_id::kRemoveAllFiles;
    changed = FileListCommandChangesDesign(id);
    // Opening a file and changing the selection are handed on too, but leave changed false.
    if (!changed && id != TFileDragListBox::kOpenFile && id != TDragListBox::kToggleSelection &&
        id != TDragListBox::kSelectAll)
        return false;
    list->OnCmdMsg(id, nullptr);
    return true;
}

void AddFileListMenuItems(QMenu* menu, TFileListBox* list, const QPoint& globalPoint,
                          const std::function<void()>& onAdd, const std::function<void()>& onChanged) {
    if (!list->rect().contains(list->mapFromGlobal(globalPoint)))
        return;
    if (!menu->isEmpty())
        menu->addSeparator();
    QAction* add = menu->addAction(QStringLiteral("&Add Input File"));
    QObject::connect(add, &QAction::triggered, menu, onAdd);
    // The count shows whether the file's menu added anything; if not, a separator closes the
    // section.
    const qsizetype before = menu->actions().size();
    list->ShowFilePropertiesMenu(menu, globalPoint.x(), globalPoint.y());
    if (menu->actions().size() == before && !menu->isEmpty())
        menu->addSeparator();
    // What the file's menu changes is read anew.
    QObject::connect(menu, &QMenu::triggered, menu, [add, onChanged](QAction* action) {
        // The add item is left out because onAdd already handles it. An action without data reads
        // as id 0.
        if (action != add && FileListCommandChangesDesign(action->data().toInt()))
            onChanged();
    });
}
