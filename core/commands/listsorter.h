#pragma once

#include "core/commands/listtarget.h"
#include "core/playlist/playlistcolumns.h"

#include <array>

class Prompt;

enum class SortKeyType { Numeric, Text };

// Which column's texts a sort by a column compares, and how: "Time" and "Size" compare
// the seconds and bytes of their hidden number columns, "Original Order" its own number,
// every other column its text.
struct SortKey {
    int column;
    SortKeyType type;
};
SortKey SortKeyForColumn(int column);

// The columns of View > Sort, in menu order ("by &Filename" .. "by &Album").
inline constexpr std::array<PlaylistColumn, 13> SortMenuColumns{
    ColFilename, ColTime,          ColSize,  ColPath,   ColId,    ColLayer, ColBitrate,
    ColSamplerate, ColMode, ColOriginalOrder, ColTitle, ColArtist, ColAlbum};

// Sorting by a column, from a header click or the Sort menu. The sorter remembers the
// key column and the order for the whole run: sorting by the same key again reverses the
// order, another key starts ascending.
class ListSorter {
public:
    // Sorts by the 0-based column. With askFirst the user is asked "Sort by <header>?" and
    // anything but Yes leaves the rows (and the remembered order) as they are. The selection
    // stays; a new order sets the changed flag. True when the rows were sorted.
    bool SortByColumn(ListTarget list, int column, Prompt& prompt, bool askFirst);
    // The sort itself: a stable sort on keys computed once per row, then one reorder.
    // Numeric keys are the whole part of the text's value, an empty text counting 0; text
    // keys compare without regard to case. Rows with equal keys keep their order.
    void SortRows(ListTarget list, int keyColumn, SortKeyType type);

    int sortKey() const { return sortKey_; }  // -1 until the first sort
    bool descending() const { return descending_; }

private:
    int sortKey_ = -1;
    bool descending_ = false;
};
