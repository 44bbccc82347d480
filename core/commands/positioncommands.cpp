/*
 * Moves the selected rows within the list. Each command builds a permutation, where order[i] is
 * the old row that lands at position i, and passes it with the pre-move selection flags to
 * ReorderRows, which selects the same rows where they end up. MoveUp and MoveDown shift each run
 * of selected rows by one place. GatherSelected serves Move to Top and Move to Bottom.
 * ShuffleSelection permutes only the selected positions using the injected random draws.
 */
#include "core/commands/positioncommands.h"

#include "core/commands/rowselection.h"

#include <algorithm>
#include <numeric>

namespace {

std::vector<int> Identity(int n) {
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// Moves the flagged rows to one end, both groups keeping their order.
bool GatherSelected(ListTarget list, bool toTop) {
    const int n = list.model.count();
    const std::vector<char> flags = SelectedRowFlags(list.selection, n);
    std::vector<int> order;
    order.reserve(std::size_t(n));
    // With toTop the flagged rows (1) come first, otherwise the unflagged rows (0) do. For rows
    // 0..3 with 1 and 3 selected, this gives 1, 3, 0, 2 for the top and 0, 2, 1, 3 for the bottom.
    const char first = toTop ? 1 : 0;
    for (int r = 0; r < n; ++r)
        if (flags[std::size_t(r)] == first) order.push_back(r);
    for (int r = 0; r < n; ++r)
        if (flags[std::size_t(r)] != first) order.push_back(r);
    if (order == Identity(n) || !ReorderRows(list.model, list.selection, order, flags)) return false;
    list.playlistChanged = true;
    return true;
}

}  // namespace

bool MoveUp(ListTarget list) {
    const int n = list.model.count();
    const std::vector<char> flags = SelectedRowFlags(list.selection, n);
    // n is checked first so that flags[0] is never read from an empty vector. A selected first row
    // blocks the whole command, including blocks further down.
    if (n == 0 || flags[0]) return false;
    std::vector<int> order = Identity(n);
    bool moved = false;
    for (int a = 1; a < n;) {
        if (!flags[std::size_t(a)]) {
            ++a;
            continue;
        }
        int b = a;
        while (b + 1 < n && flags[std::size_t(b + 1)]) ++b;
        // The block a..b moves up one place and the row above it drops below it.
        for (int r = a; r <= b; ++r) order[std::size_t(r - 1)] = r;
        order[std::size_t(b)] = a - 1;
        moved = true;
        // Skipping past b leaves the moved block behind. The next block starts at b + 2 or later,
        // so two blocks never share the row above them.
        a = b + 1;
    }
    if (!moved || !ReorderRows(list.model, list.selection, order, flags)) return false;
    list.playlistChanged = true;
    return true;
}

bool MoveDown(ListTarget list) {
    const int n = list.model.count();
    const std::vector<char> flags = SelectedRowFlags(list.selection, n);
    // The mirror of MoveUp. Scanning from the bottom finds each block by its last row b first,
    // then walks up to its first row a.
    if (n == 0 || flags[std::size_t(n - 1)]) return false;
    std::vector<int> order = Identity(n);
    bool moved = false;
    for (int b = n - 2; b >= 0;) {
        if (!flags[std::size_t(b)]) {
            --b;
            continue;
        }
        int a = b;
        while (a - 1 >= 0 && flags[std::size_t(a - 1)]) --a;
        for (int r = a; r <= b; ++r) order[std::size_t(r + 1)] = r;
        // With rows 0..4 and 1, 2 selected (a = 1, b = 2): order[2] = 1, order[3] = 2 and order[1]
        // = 3, giving 0, 3, 1, 2, 4.
        order[std::size_t(a)] = b + 1;
        moved = true;
        b = a - 1;
    }
    if (!moved || !ReorderRows(list.model, list.selection, order, flags)) return false;
    list.playlistChanged = true;
    return true;
}

bool MoveToTop(ListTarget list) { return GatherSelected(list, true); }

bool MoveToBottom(ListTarget list) { return GatherSelected(list, false); }

bool ShuffleSelection(ListTarget list, int& shuffleIntensity, const RandomFraction& random) {
    // The 0 is written back through the reference, so the caller's setting changes and the default
    // run does two passes.
    if (shuffleIntensity == 0) shuffleIntensity = 1;
    const int passes = std::max(shuffleIntensity + 1, 1);
    const int n = list.model.count();
    const std::vector<char> flags = SelectedRowFlags(list.selection, n);
    std::vector<int> positions;
    for (int r = 0; r < n; ++r)
        if (flags[std::size_t(r)]) positions.push_back(r);
    const int count = int(positions.size());
    // Fewer than two selected rows leave nothing to swap, and false comes back.
    if (count < 2) return false;
    // A uniform shuffle per pass (Fisher-Yates), the passes composed, one reorder at the
    // end: linear in the number of selected rows however many passes are asked for.
    std::vector<int> pick(static_cast<std::size_t>(count));
    std::iota(pick.begin(), pick.end(), 0);
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = count - 1; i > 0; --i) {
            // The clamp keeps j within 0..i even for a draw outside [0, 1). With i = 3 and a draw
            // of 0.6, int(0.6 * 4) = 2, so pick[3] and pick[2] swap.
            const int j = std::clamp(int(random() * (i + 1)), 0, i);
            std::swap(pick[std::size_t(i)], pick[std::size_t(j)]);
        }
    }
    std::vector<int> order = Identity(n);
    for (int k = 0; k < count; ++k)
        order[std::size_t(positions[std::size_t(k)])] = positions[std::size_t(pick[std::size_t(k)])];
    // Unlike the move commands, this reorders even when the passes give back the identity, and
    // still returns true then.
    if (!ReorderRows(list.model, list.selection, order, flags)) return false;
    // A new order is a change to save, as any other edit of the rows.
    if (order != Identity(n)) list.playlistChanged = true;
    return true;
}
