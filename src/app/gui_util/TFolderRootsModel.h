#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QPersistentModelIndex>
#include <QStringList>
#include <vector>

class QFileSystemModel;

// Several folders of a file-system model side by side as top-level items,
// each with the folder tree below it, in one column: "/" beside the home
// folder and the mounted volumes. A folder below two roots (the home folder
// is also below "/") shows under both; each item keeps the root it was
// reached from. Loading stays the file-system model's, lazy and in the
// background; its changes reach the views of this model. Roots that do not
// exist are left out.
class TFolderRootsModel : public QAbstractItemModel {
    Q_OBJECT
public:
    TFolderRootsModel(QFileSystemModel* source, const QStringList& roots, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    const QStringList& GetRoots() const { return m_roots; }
    QString GetFilePath(const QModelIndex& index) const;
    // The folder's item below the deepest root that holds it; invalid when
    // no root holds it or it does not exist.
    QModelIndex IndexOfPath(const QString& path) const;

signals:
    // A folder not listed before is being listed (the source says when it
    // is done: QFileSystemModel::directoryLoaded).
    void ListingStarted();

private:
    struct Node {
        QPersistentModelIndex source;
        int root;
    };

    QModelIndex SourceOf(const QModelIndex& index) const;
    const Node& NodeOf(const QModelIndex& index) const;
    // The item of a source index below one root.
    QModelIndex FromSource(const QModelIndex& source, int root) const;
    quintptr NodeId(const QModelIndex& source, int root) const;
    // The items that stand for a source folder, one per root that holds it.
    QModelIndexList ItemsOf(const QModelIndex& source) const;
    void ConnectSource();
    void RememberLayout();
    void RestoreLayout();
    void Reset();

    QFileSystemModel* m_source;
    QStringList m_roots;
    std::vector<QPersistentModelIndex> m_rootSources;
    // Node ids are positions in m_nodes, stable for the model's life, so
    // items survive the source's sorting.
    mutable std::vector<Node> m_nodes;
    mutable QHash<QPair<int, const void*>, quintptr> m_ids;
    // Per source change in progress: how many items announced it.
    std::vector<int> m_pending;
    QModelIndexList m_layoutItems;
    std::vector<quintptr> m_layoutIds;
};
