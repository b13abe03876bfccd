#pragma once

#include "app/docview/TCmdTarget.h"
#include "options/TInputFile.h"

#include <QWidget>

class QMenu;
class TFileDragListBox;
class TFileLists;

// The window that shows a project's input files on the input pages. It hosts
// the file drag list, keeps the project's file lists in step with what the
// user does in it, builds the "File Properties" part of the context menu and
// takes that menu's commands.
class TFileListBox : public QWidget, public TCmdTarget {
    Q_OBJECT
public:
    enum Command {
        kUpdateProperties = 9037,
        kMakeTopOfDesign = 9044,
        kMoveToBottom = 9045,
        kMoveToTop = 9046,
        kSetTechnology = 40137
    };

    explicit TFileListBox(QWidget* parent = nullptr);

    // The model (not owned); may be replaced at any time.
    void SetFileLists(TFileLists* fileLists);
    TFileLists* GetFileLists() const { return m_fileLists; }
    TFileDragListBox* GetList() const { return m_list; }

    // The design files as one list text; "" without a model.
    QString GetInputFileListText() const;
    TInputFile GetInputFile(int index) const;
    int GetCount() const;
    void SelectOnly(int index);
    bool IsItemSelected(int index) const;
    // The entry nearest to a screen point becomes the only selected one when
    // it is not selected; its index, or -1 when the point lies outside every
    // entry (below the last one).
    int SelectItemAtPoint(int x, int y);
    // Appends the list's own items and the "File Properties" items for the
    // file at the point; the actions act on this window.
    bool ShowFilePropertiesMenu(QMenu* menu, int x, int y);
    // Loading fills the list from the model.
    void DoDataExchange(bool saveAndValidate);

    bool OnCmdMsg(int id, TCmdUI* update) override;

signals:
    // A left-button release for the parent, at a point in its coordinates.
    void leftButtonUp(const QPoint& point, Qt::KeyboardModifiers keys);
    // A command for the parent window.
    void parentCommand(int id);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnItemMoved(int from, int requested);
    void OnItemRemoved(int index, bool moreToCome);
    // Moves the one selected entry; nothing unless exactly one is selected.
    void MoveSelectedTo(int target);
    void AddTechnologyMenu(QMenu* menu, const QString& fileTechnology);

    TFileDragListBox* m_list;
    TFileLists* m_fileLists = nullptr;
};
