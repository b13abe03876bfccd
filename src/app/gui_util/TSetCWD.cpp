/*
 * Asks for a folder with a text field and a folder tree, and accepts one the process can enter.
 * Selecting in the tree writes its path into the field, while typing doesn't move the tree; accept
 * reads the field, so the text decides. The constructor offers the start folder to both, and
 * m_directory then changes only on a successful accept. Listing runs in the file-system model, and
 * signals from it and the roots model drive the progress bar.
 */
#include "app/gui_util/TSetCWD.h"

#include "app/gui_util/TFolderRootsModel.h"
#include "app/gui_util/TMessageReporter.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QStringList kSystemMounts = {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
                                   QStringLiteral("/run"), QStringLiteral("/snap")};

bool IsBelow(const QString& path, const QString& folder) {
    // The slash keeps whole names apart: /running is not below /run.
    return path == folder || path.startsWith(folder + u'/');
}

bool IsSystemMount(const QString& path) {
    // Checked first, because /run is in the list while removable drives are commonly mounted under
    // /run/media.
    if (IsBelow(path, QStringLiteral("/run/media")))
        return false;
    return std::any_of(kSystemMounts.begin(), kSystemMounts.end(),
                       [&](const QString& folder) { return IsBelow(path, folder); });
}

QStringList MountedFolders() {
    QStringList folders;
    // The isDir test drops a mount point that is a single file, which a folder tree couldn't open.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            folders.append(volume.rootPath());
    return folders;
}

bool HasSubfolder(const QString& path) {
    // Hidden folders aren't listed, so a folder holding only those counts as having none.
    return !QDir(path).entryList(QDir::AllDirs | QDir::NoDotAndDotDot).isEmpty();
}

} // namespace

TSetCWD::TSetCWD(const QString& startDirectory, const QString& title, QWidget* parent)
    : QDialog(parent), m_files(new QFileSystemModel(this)), m_path(new QLineEdit(this)),
      m_tree(new QTreeView(this)), m_progress(new QProgressBar(this)), m_directory(startDirectory) {
    setWindowTitle(title.isEmpty() ? QStringLiteral("Set Working Directory:") : title);
    m_files->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_files->setReadOnly(true);
    m_files->setRootPath(QStringLiteral("/"));
    m_folders = new TFolderRootsModel(m_files, ChooseRoots(QDir::homePath(), MountedFolders()), this);
    // Must come before the connection to currentChanged below: setModel gives the view a new
    // selection model.
    m_tree->setModel(m_folders);
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);
    // A range of 0 to 1 leaves the bar at rest; 0 to 0, set when a listing starts, makes it a busy
    // bar.
    m_progress->setRange(0, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Set"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_path);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
    resize(420, 480);
    connect(buttons, &QDialogButtonBox::accepted, this, &TSetCWD::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TSetCWD::reject);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { SetPathText(m_folders->GetFilePath(current)); });
    connect(m_tree, &QTreeView::doubleClicked, this, &TSetCWD::OnDoubleClick);
    // The bar moves while the folder the user opened is listed.
    connect(m_folders, &TFolderRootsModel::ListingStarted, this, [this] { m_progress->setRange(0, 0); });
    connect(m_files, &QFileSystemModel::directoryLoaded, this, [this](const QString& folder) {
        m_progress->setRange(0, 1);
        // The folders above the start folder fill in the background: it stays in view.
        if (m_tree->currentIndex().isValid() && IsBelow(m_directory, folder))
            m_tree->scrollTo(m_tree->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
    WalkTo(startDirectory);
    // After WalkTo, whose selection writes the model's path: the field shows the start text as
    // given, even where no such folder exists.
    SetPathText(startDirectory);
}

QStringList TSetCWD::ChooseRoots(const QString& home, const QStringList& mountPoints) {
    // Home /home/u with mounts /, /proc, /mnt/d and /home gives /, /home/u, /home, /mnt/d: the
    // first two keep their places and only the volumes are sorted.
    QStringList roots{QStringLiteral("/")};
    if (!home.isEmpty() && !roots.contains(home))
        roots.append(home);
    QStringList volumes;
    for (const QString& mount : mountPoints)
        if (!roots.contains(mount) && !volumes.contains(mount) && !IsSystemMount(mount))
            volumes.append(mount);
    volumes.sort();
    return roots + volumes;
}

// Nothing happens for a start folder that does not exist.
void TSetCWD::WalkTo(const QString& directory) {
    if (directory.isEmpty() || !QFileInfo(directory).isDir())
        return;
    const QModelIndex target = m_folders->IndexOfPath(QFileInfo(directory).absoluteFilePath());
    if (!target.isValid())
        return;
    for (QModelIndex above = target.parent(); above.isValid(); above = above.parent())
        m_tree->expand(above);
    m_tree->setCurrentIndex(target);
    m_tree->scrollTo(target);
}

void TSetCWD::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The scroll done in the constructor was for a view not yet laid out at its shown size.
    m_tree->scrollTo(m_tree->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void TSetCWD::SetPathText(const QString& text) {
    m_path->setText(text);
}

QString TSetCWD::GetPathText() const {
    return m_path->text();
}

QString TSetCWD::GetSelectedPath() const {
    return m_folders->GetFilePath(m_tree->currentIndex());
}

// A folder without subfolders is taken as with Set; any other opens (the
// tree's own double click).
void TSetCWD::OnDoubleClick(const QModelIndex& index) {
    const QString path = m_folders->GetFilePath(index);
    if (!path.isEmpty() && !HasSubfolder(path)) {
        // The path goes in first because accept reads the field; accept may still refuse the
        // folder and leave the dialog open.
        SetPathText(path);
        accept();
    }
}

void TSetCWD::accept() {
    const QString text = GetPathText();
    const QFileInfo folder(text);
    // For a folder, execute permission means it may be entered. On failure the dialog stays open
    // and m_directory keeps its old value.
    if (!folder.isDir() || !folder.isExecutable()) {
        TMessageReporter::Ask(TMessageReporter::Kind::Error,
                              QStringLiteral("Cannot access directory: ") + text, QMessageBox::Ok,
                              QMessageBox::Ok, this, QStringLiteral("Error"));
        return;
    }
    m_directory = text;
    QDialog::accept();
}
