/*
 * The table model behind the playlist view: each row is a heap-allocated PlaylistRow owned by a
 * unique_ptr in rows_, and every change is wrapped in the matching Qt begin/end, reset or layout
 * signals. Inserting, removing and the text-changing edits adjust totalSeconds_ and totalBytes_
 * through addTotals, taking a row's numbers out before the change and adding them back after, so
 * the totals stay the sum over all rows. removeRowList builds on reorder and removeRows. Removed
 * rows go to DisposeRows only after the views have been told.
 */
#include "core/playlist/playlistmodel.h"

#include "core/playlist/rowdisposal.h"

#include <algorithm>
#include <iterator>
#include <utility>

PlaylistModel::PlaylistModel(QObject* parent) : QAbstractTableModel(parent) {}

int PlaylistModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int PlaylistModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : PlaylistColumnCount;
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
    // The row and column are checked against the current size, so an index that outlived a removal
    // reads nothing rather than past the end of rows_.
    if (!index.isValid() || index.row() >= count() || index.column() >= PlaylistColumnCount) return {};
    const PlaylistRow& r = *rows_[std::size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return r.text(index.column());
        case Qt::TextAlignmentRole:
            // A plain int: the delegates and the header read the alignment with toInt().
            return int(PlaylistColumns[index.column()].alignment);
        case StateRole:
            return int(r.state);
        case GhostedRole:
            return r.ghosted;
        case SecondsRole:
            return qint64(r.seconds);
        case BytesRole:
            return qint64(r.bytes);
        case FullPathRole:
            return r.fullPath();
        default:
            return {};
    }
}

QVariant PlaylistModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= PlaylistColumnCount) {
        // Vertical header labels are 1-based: model row 0 shows 1.
        if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0 && section < count())
            return section + 1;
        return {};
    }
    if (role == Qt::DisplayRole) return PlaylistColumnHeader(section);
    if (role == Qt::TextAlignmentRole) return int(PlaylistColumns[section].alignment);
    return {};
}

Qt::ItemFlags PlaylistModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> PlaylistModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractTableModel::roleNames();
    names.insert(StateRole, "state");
    names.insert(GhostedRole, "ghosted");
    names.insert(SecondsRole, "seconds");
    names.insert(BytesRole, "bytes");
    names.insert(FullPathRole, "fullPath");
    return names;
}

void PlaylistModel::insertRowBlock(int position, std::vector<PlaylistRow> block) {
    if (block.empty()) return;
    // A position of -5 becomes 0 and one past count() becomes count(), which appends.
    position = std::clamp(position, 0, count());
    // Each row gets its own allocation, made in order so that rows next to each other in
    // the list sit next to each other in memory as long as they are not reordered.
    RowPointers made;
    made.reserve(block.size());
    for (PlaylistRow& r : block) {
        // Each row's facts are refreshed before it is counted into the totals, as in every other
        // path that adds a row's numbers.
        r.refreshFacts();
        made.push_back(std::make_unique<PlaylistRow>(std::move(r)));
    }
    block = {};
    // For position 3 and two new rows the announced range is 3..4.
    beginInsertRows({}, position, position + int(made.size()) - 1);
    for (const auto& r : made) addTotals(*r, 1);
    rows_.insert(rows_.begin() + position, std::make_move_iterator(made.begin()),
                 std::make_move_iterator(made.end()));
    endInsertRows();
}

void PlaylistModel::insertRow(int position, PlaylistRow row) {
    std::vector<PlaylistRow> block;
    block.push_back(std::move(row));
    insertRowBlock(position, std::move(block));
}

bool PlaylistModel::removeRows(int row, int n, const QModelIndex& parent) {
    // A range running past the end (count 10, row 8, n 3) is rejected whole, so nothing is removed
    // in part.
    if (parent.isValid() || row < 0 || n <= 0 || row + n > count()) return false;
    beginRemoveRows({}, row, row + n - 1);
    RowPointers removed;
    removed.reserve(std::size_t(n));
    for (int i = row; i < row + n; ++i) {
        // Only rows inside the removed range are prefetched, kRowsAhead ahead of the one being
        // read.
        if (i + kRowsAhead < row + n) prefetchRow(i + kRowsAhead);
        addTotals(*rows_[std::size_t(i)], -1);
        removed.push_back(std::move(rows_[std::size_t(i)]));
    }
    rows_.erase(rows_.begin() + row, rows_.begin() + row + n);
    endRemoveRows();
    // The rows are freed only after endRemoveRows, so no view can reach a freed row while the
    // removal is announced.
    DisposeRows(std::move(removed));
    return true;
}

void PlaylistModel::removeRowList(std::vector<int> list) {
    const int n = count();
    // gone marks each row once, so repeats count once: {5, 2, 5, -1} on 6 rows gives removed 2,
    // first 2, last 5.
    std::vector<char> gone(std::size_t(n), 0);
    int removed = 0;
    int first = n, last = -1;
    for (int r : list) {
        if (r < 0 || r >= n || gone[std::size_t(r)]) continue;
        gone[std::size_t(r)] = 1;
        ++removed;
        first = std::min(first, r);
        last = std::max(last, r);
    }
    if (removed == 0) return;
    // The span equals the count only for a contiguous run, which holds because repeats were
    // skipped above.
    if (last - first + 1 == removed) {
        removeRows(first, removed);
        return;
    }
    // Scattered rows: move the survivors to the front (order kept) and the doomed rows to
    // the end in one layout pass, then cut the tail in one block. Removing run by run
    // would shift the vector once per run.
    std::vector<int> order;
    order.reserve(std::size_t(n));
    for (int r = 0; r < n; ++r)
        if (!gone[std::size_t(r)]) order.push_back(r);
    for (int r = 0; r < n; ++r)
        if (gone[std::size_t(r)]) order.push_back(r);
    // With n 5 and rows 1 and 3 doomed, order is 0,2,4,1,3; after the reorder the doomed rows sit
    // at 3 and 4, and removeRows(3, 2) cuts them.
    reorder(order);
    removeRows(n - removed, removed);
}

void PlaylistModel::clear() {
    if (rows_.empty()) return;
    beginResetModel();
    // rows_ is emptied first, so the model reports no rows while the old ones are freed; the
    // totals are then zeroed directly instead of row by row.
    DisposeRows(std::exchange(rows_, RowPointers()));
    totalSeconds_ = 0;
    totalBytes_ = 0;
    endResetModel();
}

bool PlaylistModel::reorder(const std::vector<int>& order) {
    const int n = count();
    if (int(order.size()) != n) return false;
    std::vector<int> newPosition(std::size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        const int old = order[std::size_t(i)];
        // The order is checked in full before any signal is sent, so a bad order returns false
        // with the model unchanged.
        if (old < 0 || old >= n || newPosition[std::size_t(old)] != -1) return false;
        newPosition[std::size_t(old)] = i;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Permute the pointers in place, one cycle at a time (no second vector).
    std::vector<char> placed(std::size_t(n), 0);
    for (int start = 0; start < n; ++start) {
        // Trace for order {2,0,1}: row 0 is held, slot 0 takes old 2, slot 2 takes old 1, the
        // cycle returns to 0, and slot 1 takes the held row, giving old 2, old 0, old 1.
        if (placed[std::size_t(start)] || order[std::size_t(start)] == start) continue;
        std::unique_ptr<PlaylistRow> held = std::move(rows_[std::size_t(start)]);
        int at = start;
        for (int from = order[std::size_t(at)]; from != start; from = order[std::size_t(at)]) {
            rows_[std::size_t(at)] = std::move(rows_[std::size_t(from)]);
            placed[std::size_t(at)] = 1;
            at = from;
        }
        rows_[std::size_t(at)] = std::move(held);
        placed[std::size_t(at)] = 1;
    }
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    // newPosition is the inverse of order: for {2,0,1} an index on old row 0 moves to row 1.
    for (const QModelIndex& idx : from) to.append(index(newPosition[std::size_t(idx.row())], idx.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

bool PlaylistModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int n,
                             const QModelIndex& destinationParent, int destinationChild) {
    if (sourceParent.isValid() || destinationParent.isValid() || n <= 0 || sourceRow < 0 ||
        sourceRow + n > count() || destinationChild < 0 || destinationChild > count())
        return false;
    // beginMoveRows refuses a destination inside the block or right after it, a move that would
    // change nothing.
    if (!beginMoveRows({}, sourceRow, sourceRow + n - 1, {}, destinationChild)) return false;
    auto begin = rows_.begin();
    // Moving rows 1..2 of six before row 5 rotates [1,5) around 3, giving 0,3,4,1,2,5.
    if (destinationChild < sourceRow)
        std::rotate(begin + destinationChild, begin + sourceRow, begin + sourceRow + n);
    else
        std::rotate(begin + sourceRow, begin + sourceRow + n, begin + destinationChild);
    endMoveRows();
    return true;
}

void PlaylistModel::emitRowsChanged(int first, int last) {
    emit dataChanged(index(first, 0), index(last, PlaylistColumnCount - 1));
}

void PlaylistModel::setText(int row, int column, const QString& text) {
    if (row < 0 || row >= count() || column < 0 || column >= PlaylistColumnCount) return;
    PlaylistRow& r = *rows_[std::size_t(row)];
    // The row's old numbers leave the totals before the new text can change them.
    addTotals(r, -1);
    r.setText(column, text);
    r.refreshFacts();
    addTotals(r, 1);
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

void PlaylistModel::setState(int row, int state, bool ghosted) {
    if (row < 0 || row >= count()) return;
    PlaylistRow& r = *rows_[std::size_t(row)];
    // Neither state nor the ghosted flag feeds the totals, so they are left as they are.
    r.state = std::uint8_t(state);
    r.ghosted = ghosted;
    emitRowsChanged(row, row);
}

void PlaylistModel::setRow(int row, PlaylistRow value) {
    if (row < 0 || row >= count()) return;
    addTotals(*rows_[std::size_t(row)], -1);
    value.refreshFacts();
    addTotals(value, 1);
    *rows_[std::size_t(row)] = std::move(value);
    emitRowsChanged(row, row);
}

void PlaylistModel::editRows(int first, int last, const std::function<void(PlaylistRow&, int)>& edit) {
    first = std::max(first, 0);
    // On 10 rows, first -3 and last 1000 become 0..9; on an empty list last becomes -1 and nothing
    // is called.
    last = std::min(last, count() - 1);
    if (first > last) return;
    for (int i = first; i <= last; ++i) {
        PlaylistRow& r = *rows_[std::size_t(i)];
        addTotals(r, -1);
        edit(r, i);
        // The edit may have written the texts directly; keep the numbers in step.
        r.seconds = WholeNumberFromText(r.texts[ColHiddenLen]);
        r.bytes = WholeNumberFromText(r.texts[ColHiddenSize]);
        r.refreshFacts();
        addTotals(r, 1);
    }
    emitRowsChanged(first, last);
}

void PlaylistModel::swapRows(int i, int j) {
    if (i < 0 || j < 0 || i >= count() || j >= count() || i == j) return;
    // Only the pointers change places, so persistent indexes and the selection stay at the
    // positions i and j.
    std::swap(rows_[std::size_t(i)], rows_[std::size_t(j)]);
    emitRowsChanged(i, i);
    emitRowsChanged(j, j);
}
