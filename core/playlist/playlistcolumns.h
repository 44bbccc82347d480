#pragma once

#include <QString>
#include <Qt>
#include <array>
#include <string_view>

// The fifteen columns of a playlist row, in the order they are created. Column indexes
// inside the program are 0-based (PlaylistColumn values); the 1-based column numbers the
// settings and menus talk about are value + 1.
enum PlaylistColumn : int {
    ColFilename = 0,
    ColTime,
    ColSize,
    ColPath,
    ColId,
    ColLayer,
    ColBitrate,
    ColSamplerate,
    ColMode,
    ColHiddenLen,
    ColHiddenSize,
    ColOriginalOrder,
    ColTitle,
    ColArtist,
    ColAlbum,
    PlaylistColumnCount
};

struct PlaylistColumnDescriptor {
    PlaylistColumn column;
    std::string_view header;
    int defaultWidth;  // pixels; 0 keeps the column hidden
    Qt::Alignment alignment;
};

// "HiddenLen" and "HiddenSize" have width 0: they exist so that "Time" and "Size" sort and
// sum as numbers without parsing the display texts.
inline constexpr std::array<PlaylistColumnDescriptor, PlaylistColumnCount> PlaylistColumns{{
    {ColFilename, "Filename", 255, Qt::AlignLeft | Qt::AlignVCenter},
    {ColTime, "Time", 60, Qt::AlignRight | Qt::AlignVCenter},
    {ColSize, "Size", 80, Qt::AlignRight | Qt::AlignVCenter},
    {ColPath, "Path", 400, Qt::AlignLeft | Qt::AlignVCenter},
    {ColId, "ID", 80, Qt::AlignLeft | Qt::AlignVCenter},
    {ColLayer, "Layer", 80, Qt::AlignLeft | Qt::AlignVCenter},
    {ColBitrate, "Bitrate", 80, Qt::AlignLeft | Qt::AlignVCenter},
    {ColSamplerate, "Samplerate", 100, Qt::AlignLeft | Qt::AlignVCenter},
    {ColMode, "Mode", 100, Qt::AlignLeft | Qt::AlignVCenter},
    {ColHiddenLen, "HiddenLen", 0, Qt::AlignLeft | Qt::AlignVCenter},
    {ColHiddenSize, "HiddenSize", 0, Qt::AlignLeft | Qt::AlignVCenter},
    {ColOriginalOrder, "Original Order", 50, Qt::AlignLeft | Qt::AlignVCenter},
    {ColTitle, "Title", 200, Qt::AlignLeft | Qt::AlignVCenter},
    {ColArtist, "Artist", 200, Qt::AlignLeft | Qt::AlignVCenter},
    {ColAlbum, "Album", 200, Qt::AlignLeft | Qt::AlignVCenter},
}};

namespace playlistcolumns_detail {
constexpr bool InOrder() {
    for (int i = 0; i < PlaylistColumnCount; ++i)
        if (PlaylistColumns[i].column != i) return false;
    return true;
}
}  // namespace playlistcolumns_detail
static_assert(playlistcolumns_detail::InOrder(), "the column table must list every column in enum order");
static_assert(PlaylistColumns[ColHiddenLen].defaultWidth == 0 &&
                  PlaylistColumns[ColHiddenSize].defaultWidth == 0,
              "the numeric helper columns are never shown");

inline QString PlaylistColumnHeader(int column) {
    if (column < 0 || column >= PlaylistColumnCount) return {};
    const std::string_view h = PlaylistColumns[column].header;
    return QString::fromLatin1(h.data(), qsizetype(h.size()));
}

// The default widths in column order (the settings use them for a column switched back on).
inline std::array<int, PlaylistColumnCount> DefColumnWidths() {
    std::array<int, PlaylistColumnCount> widths{};
    for (int i = 0; i < PlaylistColumnCount; ++i) widths[i] = PlaylistColumns[i].defaultWidth;
    return widths;
}
