#pragma once

#include <QString>
#include <array>
#include <vector>

#include "core/playlist/playlistcolumns.h"

class PlaylistModel;

// The columns the search can look in, in the order of the "Search In.." menu.
struct SearchColumn {
    const char* caption;  // the menu entry
    PlaylistColumn column;
    bool defaultOn;
};
inline constexpr std::array<SearchColumn, 12> SearchColumns{{
    {"Filename", ColFilename, true},
    {"Folder", ColPath, true},
    {"Time", ColTime, false},
    {"Size", ColSize, false},
    {"Id", ColId, false},
    {"Layer", ColLayer, false},
    {"Bitrate", ColBitrate, false},
    {"Sample Rate", ColSamplerate, false},
    {"Mode", ColMode, false},
    {"Title", ColTitle, true},
    {"Artist", ColArtist, true},
    {"Album", ColAlbum, true},
}};

// The ticks of the options menu.
struct SearchOptions {
    bool onlySelected = false;   // "Search Only Selected..."
    bool caseSensitive = false;  // "Case Sensitive..."
    std::array<bool, SearchColumns.size()> columns = DefaultColumns();

    static constexpr std::array<bool, SearchColumns.size()> DefaultColumns() {
        std::array<bool, SearchColumns.size()> on{};
        for (std::size_t i = 0; i < SearchColumns.size(); ++i) on[i] = SearchColumns[i].defaultOn;
        return on;
    }
    bool operator==(const SearchOptions&) const = default;
};

// The rows (0-based, ascending) whose ticked columns contain text. selected, when the search is
// limited to the selection, holds a flag per row (1 = selected); rows past its end count as not
// selected. An empty text matches nothing.
std::vector<int> FindMatchingRows(const PlaylistModel& model, const QString& text,
                                  const SearchOptions& options, const std::vector<char>* selected = nullptr);
