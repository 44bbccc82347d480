#pragma once

#include <QString>
#include <cstdint>

class FolderExistenceCache;
class PlaylistModel;

// The figures of the statistics window over every row of the playlist, in playlist order. A
// row's path is its "Path" followed by its "Filename". Sizes and counts are 64-bit: a
// collection passes 2 GiB (and a playlist file 32,767 lines) easily.
struct PlaylistStats {
    std::int64_t fileCount = 0;
    // 1 plus the places where a row's folder differs from the row before (0 for no rows).
    std::int64_t folderCount = 0;
    QString commonFolder;  // without a trailing "/"; "" when the paths share no folder
    // The playlist written with one path per line and CR LF endings, the paths in UTF-8.
    std::int64_t estimatedPlaylistBytes = 0;
    std::int64_t totalBytes = 0;  // "HiddenSize" of the rows whose file exists
    std::int64_t missingCount = 0;
    std::int64_t totalSeconds = 0;  // whole seconds of "HiddenLen"
    bool sizeMark = false;          // a file is missing: the total is a lower bound
    bool timeMark = false;          // a row's length is unknown ("HiddenLen" empty or "0")
    bool hasAverages = false;       // not every row is missing
    std::int64_t averageSeconds = 0;
    std::int64_t averageBytes = 0;
};

// One pass over the rows. Existence comes from the cache the selection summary uses (one
// round: one stat per distinct folder).
PlaylistStats ComputePlaylistStats(const PlaylistModel& model, FolderExistenceCache& existence);

// What the window shows, value by value. A value the figures leave out (a zero total, time
// or average) keeps the placeholder "????".
struct PlaylistStatsTexts {
    QString playlistFileName;
    QString sizeOnDisk;
    QString opensWith;
    QString relativeFolder;
    QString fileCount;
    QString foldersPointedTo;
    QString totalSize;
    QString filesMissing;
    QString playingTime;
    QString averageLength;
    QString averageSize;
    QString note;
};

// playlistPath: the current playlist ("" when unsaved); program: the program associated with
// playlists ("" when none).
PlaylistStatsTexts FormatPlaylistStats(const PlaylistStats& stats, const QString& playlistPath,
                                       const QString& program);
// The texts while the figures are being computed.
PlaylistStatsTexts RefreshingPlaylistStatsTexts();
// The number of bytes of text in UTF-8, as the playlist writer encodes a path.
std::int64_t Utf8PathBytes(const QString& text);
