#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "core/playlist/playlistrow.h"

// The one playlist: plain rows, shown by a table view. Positions here are 0-based model
// rows; MainList offers the 1-based positions the commands use.
//
// Each row lives in its own allocation and the list holds pointers to them, so reordering,
// moving and removing rows shifts 8 bytes a row, not the row's 400: a reorder of 100,000
// rows permutes 800 KB instead of 40 MB.
//
// Every change reaches the views in one block: one insert, one remove (or one layout pass
// for scattered removals), one layout pass for a reorder, one dataChanged range per edit.
// data() does no I/O, so painting 100,000 rows costs nothing but the texts.
class PlaylistModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles {
        StateRole = Qt::UserRole + 1,  // int 1..6, the row's icon number
        GhostedRole,                   // bool, drawn dimmed
        SecondsRole,                   // qint64, "HiddenLen" as a number
        BytesRole,                     // qint64, "HiddenSize" as a number
        FullPathRole,                  // "Path" + "Filename"
    };

    explicit PlaylistModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // One contiguous block; destinationChild is the row before which the block lands,
    // counted before the move (Qt's convention).
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                  const QModelIndex& destinationParent, int destinationChild) override;

    using RowPointers = std::vector<std::unique_ptr<PlaylistRow>>;
    // The rows in order, for range-for loops (each element a const PlaylistRow&).
    class RowRange {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = PlaylistRow;
            using difference_type = std::ptrdiff_t;
            using pointer = const PlaylistRow*;
            using reference = const PlaylistRow&;
            iterator() = default;
            explicit iterator(RowPointers::const_iterator at) : at_(at) {}
            reference operator*() const { return **at_; }
            pointer operator->() const { return at_->get(); }
            iterator& operator++() {
                ++at_;
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++at_;
                return before;
            }
            bool operator==(const iterator& other) const { return at_ == other.at_; }

        private:
            RowPointers::const_iterator at_;
        };
        explicit RowRange(const RowPointers& rows) : rows_(&rows) {}
        iterator begin() const { return iterator(rows_->cbegin()); }
        iterator end() const { return iterator(rows_->cend()); }
        std::size_t size() const { return rows_->size(); }

    private:
        const RowPointers* rows_;
    };

    int count() const { return int(rows_.size()); }
    const PlaylistRow& row(int row) const { return *rows_[std::size_t(row)]; }
    RowRange rows() const { return RowRange(rows_); }
    QString fullPath(int row) const { return rows_[std::size_t(row)]->fullPath(); }
    // Asks the processor for a row's first two cache lines (its numbers, "Filename" and
    // "Path"), for passes that visit many rows and do work between them; such a pass asks
    // for the row kRowsAhead places after the one it reads.
    static constexpr int kRowsAhead = 8;
    void prefetchRow(int row) const {
        if (row < 0 || row >= count()) return;
        const char* p = reinterpret_cast<const char*>(rows_[std::size_t(row)].get());
        __builtin_prefetch(p);
        __builtin_prefetch(p + 64);
    }
    // For passes that copy each row's "Path" and "Filename" (saving, the file array), which
    // go through the list kPathBatch rows at a time and call this first for each batch:
    // reads the start of the two texts of rows from..to-1, all before any is used, so that
    // the trips to memory overlap instead of following one another, and asks for the rows
    // of the next batch meanwhile (asking again for rows already on their way costs
    // next to nothing).
    static constexpr int kPathBatch = 64;
    void fetchPathTexts(int from, int to) const {
        const int nextEnd = std::min(count(), to + (to - from));
        for (int r = from; r < nextEnd; ++r) prefetchRow(r);
        // Plain reads rather than prefetches: they cannot be dropped as prefetches can.
        unsigned touched = 0;
        for (int r = from; r < to; ++r) {
            const PlaylistRow& row = *rows_[std::size_t(r)];
            const QString& name = row.texts[ColFilename];
            const QString& folder = row.texts[ColPath];
            if (!name.isEmpty()) touched += name.front().unicode() + name.back().unicode();
            if (!folder.isEmpty()) touched += folder.front().unicode();
        }
        asm volatile("" : : "r"(touched));
    }

    // Inserts the rows as one block before position (clamped to 0..count).
    void insertRowBlock(int position, std::vector<PlaylistRow> rows);
    void insertRow(int position, PlaylistRow row);
    void appendRow(PlaylistRow row) { insertRow(count(), std::move(row)); }
    // Removes the given rows (any order, repeats and out-of-range numbers ignored). One
    // contiguous run is one remove block; scattered rows are first gathered at the end in
    // one layout pass and then removed as one block, so the cost stays linear.
    void removeRowList(std::vector<int> rows);
    void clear();
    // order[newPosition] = old position; must be a permutation of 0..count-1. One layout
    // pass; selections and other persistent indexes follow their rows.
    bool reorder(const std::vector<int>& order);

    void setText(int row, int column, const QString& text);
    void setState(int row, int state, bool ghosted);
    void setRow(int row, PlaylistRow value);
    // Calls edit for each row of first..last and announces the range once.
    void editRows(int first, int last, const std::function<void(PlaylistRow&, int)>& edit);
    // Exchanges everything of two rows (texts, state, ghosted flag); the selection stays.
    void swapRows(int i, int j);

    // Running totals of "HiddenLen" and "HiddenSize" over all rows.
    std::int64_t totalSeconds() const { return totalSeconds_; }
    std::int64_t totalBytes() const { return totalBytes_; }

private:
    void emitRowsChanged(int first, int last);
    void addTotals(const PlaylistRow& r, int sign) {
        totalSeconds_ += sign * r.seconds;
        totalBytes_ += sign * r.bytes;
    }

    RowPointers rows_;
    std::int64_t totalSeconds_ = 0;
    std::int64_t totalBytes_ = 0;
};
