#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QFileSystemModel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QTreeView;
class TFolderRootsModel;

// The program's folder chooser: a tree of the machine's folders below "/",
// the home folder and the mounted volumes (names beginning with "." left
// out), an edit field with the chosen path and a bar that moves while a
// folder is listed. It opens at the start folder, expanded down to it and
// selected. Set (or a double click on a folder without subfolders) takes
// the edit field's path when it is an existing folder; otherwise "Cannot
// access directory: <path>" and the dialog stays. The caller acts on the
// chosen folder.
class TSetCWD : public QDialog {
    Q_OBJECT
public:
    // An empty title keeps "Set Working Directory:".
    TSetCWD(const QString& startDirectory, const QString& title, QWidget* parent = nullptr);

    // The start folder, after Set the chosen one.
    const QString& GetDirectory() const { return m_directory; }
    void SetPathText(const QString& text);
    QString GetPathText() const;
    QTreeView* GetTree() const { return m_tree; }
    TFolderRootsModel* GetFolders() const { return m_folders; }
    // The folder of the tree's current item.
    QString GetSelectedPath() const;
    // A double click on the item.
    void OnDoubleClick(const QModelIndex& index);

    // Set: the edit field's path when it is an existing folder.
    void accept() override;

    // The tree's top folders: "/", the home folder, then the mounted volumes
    // in order, without the system's own mounts (/proc, /sys, /dev, /run
    // other than /run/media, /snap) and without repeats.
    static QStringList ChooseRoots(const QString& home, const QStringList& mountPoints);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void WalkTo(const QString& directory);

    QFileSystemModel* m_files;
    TFolderRootsModel* m_folders;
    QLineEdit* m_path;
    QTreeView* m_tree;
    QProgressBar* m_progress;
    QString m_directory;
};
