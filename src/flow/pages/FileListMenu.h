#pragma once

#include <functional>

class QMenu;
class QPoint;
class TFileListBox;

// The file list of a flow page (Input Files, Quick Setup): the commands its
// menu and keys hand on, and the file items of the page's context menu.

// The file-list commands that change what the design is read from.
bool FileListCommandChangesDesign(int id);
// A command the page hands on to its list (Clear and Clear All as remove and
// remove all); FALSE when the id is none. changed: the design's files changed.
bool PassCommandToFileList(TFileListBox* list, int id, bool& changed);
// Over the list (point in global coordinates): "&Add Input File", which runs
// onAdd, then the file's own menu when the point is on a file; after an item
// that changes the design's files, onChanged. Nothing outside the list.
void AddFileListMenuItems(QMenu* menu, TFileListBox* list, const QPoint& globalPoint,
                          const std::function<void()>& onAdd, const std::function<void()>& onChanged);
