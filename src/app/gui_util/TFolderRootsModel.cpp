/*
 * Maps the items of a file-system model to a tree whose top level is a chosen list of folders.
 * Each item carries the id of a node, which pairs a persistent source index with the root it was
 * reached through; SourceOf goes from item to source, FromSource and ItemsOf go back. Most queries
 * are passed to the source through this mapping. Source signals are repeated for every item that
 * stands for the changed folder, so one change can be announced several times. Nodes are made on
 * demand, even in const methods, and are dropped only by a reset.
 */
#include "app/gui_util/TFolderRootsModel.h"

#include <QFileSystemModel>

TFolderRootsModel::TFolderRootsModel(QFileSystemModel* source, const QStringList& roots, QObject* parent)
    : QAbstractItemModel(parent), m_source(source) {
    // m_roots and m_rootSources grow together: a root's position in both is its top-level row and
    // the root number stored in its nodes.
    for (const QString& root : roots)
        if (const QModelIndex folder = m_source->index(root); folder.isValid()) {
            m_roots.append(root);
            m_rootSources.emplace_back(folder);
        }
    ConnectSource();
}

void TFolderRootsModel::ConnectSource() {
    // Inserts and removals under a folder shown below several roots are
    // announced once per item; the source's change completes them all.
    const auto announce = [this](auto begin) {
        // With roots "/" and "/home/u", an insertion in "/home/u/x" has two items here, so begin
        // runs twice and 2 is pushed. A folder outside the roots pushes 0, which keeps the stack
        // in step with the source's signals.
        return [this, begin](const QModelIndex& parent, int first, int last) {
            const QModelIndexList items = ItemsOf(parent);
            for (const QModelIndex& item : items)
                (this->*begin)(item, first, last);
            m_pending.push_back(static_cast<int>(items.size()));
        };
    };
    const auto complete = [this](auto end) {
        return [this, end] {
            // Each begin call needs its own end call. The count comes from the announcement,
            // because looking the items up again after the change could give another number.
            for (int i = m_pending.empty() ? 0 : m_pending.back(); i > 0; --i)
                (this->*end)();
            if (!m_pending.empty())
                m_pending.pop_back();
        };
    };
    connect(m_source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            announce(&TFolderRootsModel::beginInsertRows));
    connect(m_source, &QAbstractItemModel::rowsInserted, this, complete(&TFolderRootsModel::endInsertRows));
    connect(m_source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            announce(&TFolderRootsModel::beginRemoveRows));
    connect(m_source, &QAbstractItemModel::rowsRemoved, this, complete(&TFolderRootsModel::endRemoveRows));
    connect(m_source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                // Only column 0 is shown here, so changes confined to the source's other columns,
                // such as size or date, are of no interest.
                if (topLeft.column() > 0)
                    return;
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    for (const QModelIndex& item : ItemsOf(topLeft.siblingAtRow(row)))
                        emit dataChanged(item, item);
            });
    // Both halves are needed: ids are saved before the source moves its rows, and the new rows are
    // read once its persistent indexes have been updated.
    connect(m_source, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { RememberLayout(); });
    connect(m_source, &QAbstractItemModel::layoutChanged, this, [this] { RestoreLayout(); });
    connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(m_source, &QAbstractItemModel::modelReset, this, [this] { Reset(); });
    // A move is not translated into moves of items; the whole model is rebuilt, at the cost of the
    // views' expansion and selection.
    connect(m_source, &QAbstractItemModel::rowsMoved, this, [this] {
        beginResetModel();
        Reset();
    });
}

// The items keep their nodes while the source sorts; their rows follow.
void TFolderRootsModel::RememberLayout() {
    emit layoutAboutToBeChanged();
    m_layoutItems = persistentIndexList();
    m_layoutIds.clear();
    for (const QModelIndex& item : std::as_const(m_layoutItems))
        m_layoutIds.push_back(item.internalId());
}

void TFolderRootsModel::RestoreLayout() {
    QModelIndexList moved;
    // The new list must match m_layoutItems position by position, so an item whose source is gone
    // gets an invalid index instead of being left out.
    for (quintptr id : m_layoutIds) {
        const Node& node = m_nodes[id];
        moved.append(node.source.isValid() ? FromSource(node.source, node.root) : QModelIndex());
    }
    changePersistentIndexList(m_layoutItems, moved);
    m_layoutItems.clear();
    m_layoutIds.clear();
    emit layoutChanged();
}

// Ends a reset, so beginResetModel must have been called before. Node ids start again from 0,
// which is allowed because a reset makes all earlier indexes invalid.
void TFolderRootsModel::Reset() {
    m_nodes.clear();
    m_ids.clear();
    m_rootSources.clear();
    // A root that is not found now still gets an entry, an invalid one, so the roots after it keep
    // their numbers.
    for (const QString& root : std::as_const(m_roots))
        m_rootSources.emplace_back(m_source->index(root));
    endResetModel();
}

// Finds or makes the node for a source item under a root. The key holds the source's internal
// pointer rather than its row, so it stays the same when rows are sorted; the root is part of it
// because one folder may have an item under several roots.
quintptr TFolderRootsModel::NodeId(const QModelIndex& source, int root) const {
    const QPair<int, const void*> key{root, source.internalPointer()};
    const auto found = m_ids.constFind(key);
    if (found != m_ids.constEnd()) {
        // The source may reuse a deleted folder's node for another.
        m_nodes[*found].source = source;
        return *found;
    }
    m_nodes.push_back({QPersistentModelIndex(source), root});
    const quintptr id = m_nodes.size() - 1;
    m_ids.insert(key, id);
    return id;
}

// The index must be valid and belong to this model: its id is used as a position without a check.
const TFolderRootsModel::Node& TFolderRootsModel::NodeOf(const QModelIndex& index) const {
    return m_nodes[index.internalId()];
}

QModelIndex TFolderRootsModel::SourceOf(const QModelIndex& index) const {
    return index.isValid() ? QModelIndex(NodeOf(index).source) : QModelIndex();
}

QModelIndex TFolderRootsModel::FromSource(const QModelIndex& source, int root) const {
    // A root's row is its place in the list of roots, not its row in the source: a home folder
    // given as second root has row 1 here, whatever its row in its parent folder.
    const int row = source == m_rootSources[root] ? root : source.row();
    return createIndex(row, 0, NodeId(source, root));
}

// Climbs from the folder towards the source's top once per root and stops at the first match, so a
// root contributes one item at most. An invalid source index gives an empty list.
QModelIndexList TFolderRootsModel::ItemsOf(const QModelIndex& source) const {
    QModelIndexList items;
    for (int root = 0; root < static_cast<int>(m_rootSources.size()); ++root)
        for (QModelIndex above = source; above.isValid(); above = above.parent())
            if (above == m_rootSources[root]) {
                items.append(FromSource(source.siblingAtColumn(0), root));
                break;
            }
    return items;
}

QModelIndex TFolderRootsModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return QModelIndex();
    if (!parent.isValid())
        return row < static_cast<int>(m_rootSources.size()) && m_rootSources[row].isValid()
                   ? createIndex(row, 0, NodeId(m_rootSources[row], row))
                   : QModelIndex();
    // The child takes over its parent's root, which is how a folder reached through two roots
    // stays in the right branch.
    const QModelIndex source = m_source->index(row, 0, SourceOf(parent));
    return source.isValid() ? createIndex(row, 0, NodeId(source, NodeOf(parent).root)) : QModelIndex();
}

QModelIndex TFolderRootsModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return QModelIndex();
    const Node& node = NodeOf(child);
    // Climbing stops at the item's own root even though the source has folders above it. With root
    // "/home/u", the item for "/home/u" has no parent here.
    if (!node.source.isValid() || node.source == m_rootSources[node.root])
        return QModelIndex();
    return FromSource(node.source.parent(), node.root);
}

int TFolderRootsModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return static_cast<int>(m_rootSources.size());
    return parent.column() == 0 ? m_source->rowCount(SourceOf(parent)) : 0;
}

int TFolderRootsModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant TFolderRootsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    // Top-level items show the root's full path as it was given; a bare folder name would not tell
    // the roots apart as well.
    if (role == Qt::DisplayRole && !index.parent().isValid())
        return m_roots.value(index.row());
    return m_source->data(SourceOf(index), role);
}

bool TFolderRootsModel::hasChildren(const QModelIndex& parent) const {
    // Asks the source rather than counting rows, since a folder not yet listed has no rows but
    // must still be expandable.
    return !parent.isValid() || m_source->hasChildren(SourceOf(parent));
}

bool TFolderRootsModel::canFetchMore(const QModelIndex& parent) const {
    return parent.isValid() && m_source->canFetchMore(SourceOf(parent));
}

void TFolderRootsModel::fetchMore(const QModelIndex& parent) {
    // This check also keeps ListingStarted from being emitted for a folder that has nothing left
    // to fetch.
    if (!canFetchMore(parent))
        return;
    m_source->fetchMore(SourceOf(parent));
    emit ListingStarted();
}

QString TFolderRootsModel::GetFilePath(const QModelIndex& index) const {
    return index.isValid() ? m_source->filePath(SourceOf(index)) : QString();
}

QModelIndex TFolderRootsModel::IndexOfPath(const QString& path) const {
    int best = -1;
    for (int root = 0; root < m_roots.size(); ++root) {
        const QString& folder = m_roots[root];
        // The slash makes the match end at a folder boundary: "/home/u2" is not below "/home/u".
        // The root "/" already ends in one and gets no second.
        const bool holds = path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
        // The longest matching root is the deepest: for "/home/u/doc", "/home/u" wins over "/".
        // Between equal roots the first stays.
        if (holds && (best < 0 || folder.size() > m_roots[best].size()))
            best = root;
    }
    const QModelIndex source = best < 0 ? QModelIndex() : m_source->index(path);
    return source.isValid() ? FromSource(source, best) : QModelIndex();
}
