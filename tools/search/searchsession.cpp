/*
 * Drives the search window over the main list. Text and option changes call reset, which only
 * marks a search due; the step and select-all commands then run that search lazily through
 * searchIfDue. Matches and the opening selection are held as persistent indexes, and every model
 * signal sets due_ again, so a command issued after the list changes searches it anew. Every
 * caption change goes out through stateChanged.
 */
#include "tools/search/searchsession.h"

#include <QItemSelection>
#include <algorithm>

#include "core/playlist/mainlist.h"
#include "core/playlist/refreshscope.h"

SearchSession::SearchSession(MainList& list, QObject* parent) : QObject(parent), list_(list) {
    PlaylistModel* model = list_.model();
    // Every change of the rows, or of their texts, makes the next command search afresh.
    connect(model, &QAbstractItemModel::rowsInserted, this, &SearchSession::markDue);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &SearchSession::markDue);
    connect(model, &QAbstractItemModel::rowsMoved, this, &SearchSession::markDue);
    connect(model, &QAbstractItemModel::layoutChanged, this, &SearchSession::markDue);
    connect(model, &QAbstractItemModel::modelReset, this, &SearchSession::markDue);
    connect(model, &QAbstractItemModel::dataChanged, this, &SearchSession::markDue);
}

void SearchSession::open() {
    // Kept as persistent indexes so reselectOriginal can restore the opening selection after rows
    // move.
    original_.clear();
    for (int row : list_.SelectedRows())
        original_.append(QPersistentModelIndex(list_.model()->index(row, 0)));
    reset();
}

void SearchSession::setText(const QString& text) {
    text_ = text;
    reset();
}

void SearchSession::setOptions(const SearchOptions& options) {
    options_ = options;
    reset();
}

void SearchSession::reset() {
    due_ = true;
    // Before any search the commands are offered whenever there is text; search later narrows this
    // to whether anything matched.
    commandsEnabled_ = !text_.isEmpty();
    setCaption(QStringLiteral("Search Playlist..."));
}

void SearchSession::markDue() { due_ = true; }

int SearchSession::search() {
    // Clearing position_ to 0 makes the next step land on the first match going down or the last
    // going up.
    due_ = false;
    matches_.clear();
    position_ = 0;
    if (text_.isEmpty()) {
        commandsEnabled_ = false;
        setCaption(QStringLiteral("Enter a search string..."));
        return 0;
    }
    emit list_.busyChanged(true);
    setCaption(QStringLiteral("Searching..."));
    std::vector<char> flags;
    // Selection flags are fetched only when the search is limited to the selection; otherwise the
    // empty vector is never read.
    if (options_.onlySelected) flags = list_.SelectionFlags();
    const std::vector<int> rows = FindMatchingRows(*list_.model(), text_, options_, &flags);
    matches_.reserve(qsizetype(rows.size()));
    for (int row : rows) matches_.append(QPersistentModelIndex(list_.model()->index(row, 0)));
    // Only texts that found something are remembered, each once, compared with case.
    if (!matches_.isEmpty() && !history_.contains(text_, Qt::CaseSensitive)) history_.append(text_);
    commandsEnabled_ = !matches_.isEmpty();
    emit list_.busyChanged(false);
    setCaption(QStringLiteral("Found: ") + QString::number(matches_.size()) + QStringLiteral(" Items."));
    return int(matches_.size());
}

void SearchSession::searchIfDue() {
    if (due_) search();
}

QList<int> SearchSession::matchRows() const {
    QList<int> rows;
    for (const QPersistentModelIndex& index : matches_)
        if (index.isValid()) rows.append(index.row());
    return rows;
}

void SearchSession::stepDown() { step(1); }

void SearchSession::stepUp() { step(-1); }

// position_ is 1-based and wraps. With three matches, Down from 3 or from 0 goes to 1, and Up from
// 1 or from 0 goes to 3.
void SearchSession::step(int delta) {
    searchIfDue();
    const int count = int(matches_.size());
    if (count == 0) return;
    if (delta > 0)
        position_ = position_ >= count ? 1 : position_ + 1;
    else
        position_ = position_ <= 1 ? count : position_ - 1;
    selectRow(matches_.at(position_ - 1));
    setCaption(QStringLiteral("Selected: ") + QString::number(position_) + QLatin1Char('/') +
               QString::number(count) + QStringLiteral(" Items."));
}

void SearchSession::selectRow(const QPersistentModelIndex& index) {
    RefreshScope scope(list_);
    QItemSelectionModel* selection = list_.selectionModel();
    selection->clearSelection();
    if (index.isValid()) {
        selection->select(QModelIndex(index), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The scroll request takes a 1-based row number.
        emit list_.scrollToRowRequested(index.row() + 1);
    }
    list_.UpdateSelectionViews();
}

namespace {

// The rows as one selection of merged runs: selecting it is one change of the selection,
// however many rows it holds.
QItemSelection RunsOf(const PlaylistModel& model, QList<int> rows) {
    // Sorting lets adjacent and repeated rows merge: rows 7, 3, 4, 5 become the ranges 3–5 and
    // 7–7, each spanning every column.
    std::sort(rows.begin(), rows.end());
    QItemSelection runs;
    const int lastColumn = model.columnCount() - 1;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype j = i;
        while (j + 1 < rows.size() && rows[j + 1] <= rows[j] + 1) ++j;
        runs.append(QItemSelectionRange(model.index(rows[i], 0), model.index(rows[j], lastColumn)));
        i = j + 1;
    }
    return runs;
}

}  // namespace

void SearchSession::selectAll() {
    searchIfDue();
    if (matches_.isEmpty()) return;
    RefreshScope scope(list_);
    const QList<int> rows = matchRows();
    // ClearAndSelect replaces the previous selection in a single change.
    list_.selectionModel()->select(RunsOf(*list_.model(), rows), QItemSelectionModel::ClearAndSelect);
    // Each match was scrolled into view in turn; the last one is where the view ends up.
    if (!rows.isEmpty()) emit list_.scrollToRowRequested(rows.constLast() + 1);
    list_.UpdateSelectionViews();
}

void SearchSession::reselectOriginal() {
    RefreshScope scope(list_);
    QList<int> rows;
    for (const QPersistentModelIndex& index : original_)
        if (index.isValid()) rows.append(index.row());
    list_.selectionModel()->select(RunsOf(*list_.model(), rows), QItemSelectionModel::ClearAndSelect);
    list_.UpdateSelectionViews();
    // A changed selection emits none of the model signals, yet a search limited to the selection
    // depends on it, so the next command must search again.
    due_ = true;
}

// Changes of commandsEnabled ride on this signal too, since each is followed by a caption change.
void SearchSession::setCaption(const QString& caption) {
    caption_ = caption;
    emit stateChanged();
}
