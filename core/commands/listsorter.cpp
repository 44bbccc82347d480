/*
 * Sorts the playlist rows by one column. SortByColumn checks the column and can ask the user
 * first. SortKeyForColumn maps Time and Size to their hidden number columns. SortRows flips or
 * resets the remembered direction, builds one key per row, stable-sorts the row numbers and passes
 * the resulting order to ReorderRows with the selection flags. sortKey_ and descending_ persist
 * between calls, so repeated sorts by the same key alternate direction. A sort that leaves every
 * row in place does not touch the model or the changed flag.
 */
#include "core/commands/listsorter.h"

#include "core/commands/rowselection.h"
#include "platform/prompt.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Sorts (key, row) pairs by key alone and returns the row numbers in their new order, so entry i
// is the old row that ends up at position i. Descending swaps the comparison operands rather than
// reversing the result, so equal keys keep their original relative order either way: keys 5, 3, 5
// on rows 0, 1, 2 sorted descending give 0, 2, 1.
template <typename Key>
std::vector<int> StableOrder(std::vector<std::pair<Key, int>>& keyed, bool descending) {
    if (descending)
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
    else
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const auto& k : keyed) order.push_back(k.second);
    return order;
}

std::int64_t NumericKey(const PlaylistRow& row, int column) {
    // The hidden columns keep their numbers beside the texts already. The number of a
    // "Time" or "Size" text is the same number: "3:07" read as a plain number would be 0.
    if (column == ColHiddenLen || column == ColTime) return row.seconds;
    if (column == ColHiddenSize || column == ColSize) return row.bytes;
    // Any other column sorted as a number, such as Original Order, is read from its text.
    return WholeNumberFromText(row.text(column));
}

}  // namespace

SortKey SortKeyForColumn(int column) {
    switch (column) {
    case ColTime: return {ColHiddenLen, SortKeyType::Numeric};
    case ColSize: return {ColHiddenSize, SortKeyType::Numeric};
    case ColOriginalOrder: return {ColOriginalOrder, SortKeyType::Numeric};
    // Any column not listed, the hidden number columns included, compares as text.
    default: return {column, SortKeyType::Text};
    }
}

bool ListSorter::SortByColumn(ListTarget list, int column, Prompt& prompt, bool askFirst) {
    // An empty list or a column outside 0..PlaylistColumnCount-1 returns before the prompt, so the
    // user is never asked about a sort that cannot happen.
    if (column < 0 || column >= PlaylistColumnCount || list.model.count() == 0) return false;
    if (askFirst &&
        prompt.message(QStringLiteral("Sort by ") + PlaylistColumnHeader(column) + QStringLiteral("?"), QString(),
                       PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes)
        return false;
    const SortKey key = SortKeyForColumn(column);
    SortRows(list, key.column, key.type);
    return true;
}

void ListSorter::SortRows(ListTarget list, int keyColumn, SortKeyType type) {
    if (keyColumn < 0 || keyColumn >= PlaylistColumnCount) return;
    // The direction changes before any row is looked at, so the first sort by a key is ascending
    // and the next by the same key is descending.
    if (sortKey_ == keyColumn) {
        descending_ = !descending_;
    } else {
        descending_ = false;
        sortKey_ = keyColumn;
    }
    const PlaylistModel& model = list.model;
    const int n = model.count();
    std::vector<int> order;
    if (type == SortKeyType::Numeric) {
        std::vector<std::pair<std::int64_t, int>> keyed;
        keyed.reserve(std::size_t(n));
        for (int r = 0; r < n; ++r) keyed.emplace_back(NumericKey(model.row(r), keyColumn), r);
        order = StableOrder(keyed, descending_);
    } else {
        // Folding the case once per row lets the sort compare plain texts; comparing
        // folded texts orders them exactly as a case-insensitive comparison does.
        std::vector<std::pair<QString, int>> keyed;
        keyed.reserve(std::size_t(n));
        for (int r = 0; r < n; ++r) keyed.emplace_back(model.row(r).text(keyColumn).toCaseFolded(), r);
        order = StableOrder(keyed, descending_);
    }
    // order is a permutation of 0..n-1; when order[r] == r for every r, nothing moves. For
    // example, a second click on a column whose keys are all equal gives the identity even in
    // descending order, and then neither the model nor the changed flag is touched.
    bool unchanged = true;
    for (int r = 0; r < n && unchanged; ++r) unchanged = order[std::size_t(r)] == r;
    // The flags taken before the reorder let ReorderRows select the same rows again at their new
    // positions.
    if (!unchanged && ReorderRows(list.model, list.selection, order, SelectedRowFlags(list.selection, n)))
        list.playlistChanged = true;
}
