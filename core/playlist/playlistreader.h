#pragma once

#include <QString>
#include <QStringList>

#include "core/util/patharray.h"

// What a name given by the user is, as far as adding goes.
enum class NameKind {
    None,          // other extension, or the name does not exist
    MediaFile,     // existing file whose extension is one of the media patterns
    LinePlaylist,  // existing .m3u, .m3u8, .bm or .lst file
    PlsPlaylist,   // existing .pls file
    Folder,        // existing folder
};

// Normalises name (rewriting the caller's text, as GetPathInfo does) and classifies it.
NameKind ClassifyName(QString& name, const QStringList& mediaPatterns);

// Makes the playlist's own folder the current folder, so that its relative entries
// resolve there. It is deliberately not restored: the save dialog starts there later.
bool SetPlaylistBaseFolder(const QString& playlistPath);

// One entry as it goes into FileArray: a drive letter in front ("D:\x") is lower-cased,
// and a relative entry made on Windows ("Music\a.mp3") gets "/" separators.
QString PlaylistEntryFromText(const QString& text);

// Line playlists (.m3u, .m3u8, .bm, .lst): every line that is not empty, does not start with "#"
// and holds one of the patterns' extension texts anywhere (lower-cased) is one entry.
// Appends to out; true when at least one entry was appended.
bool ReadM3ULines(const QStringList& lines, const QStringList& mediaPatterns, PathArray& out);
bool ReadM3UPlaylist(const QString& path, const QStringList& mediaPatterns, PathArray& out);

// PLS: lines holding "file" (any case) give the text after their first "=" that is not
// the line's last character, when that text holds a pattern's extension text (this test
// is case-sensitive). True when out holds at least one entry afterwards.
bool ParsePLSLines(const QStringList& lines, const QStringList& mediaPatterns, PathArray& out);
bool ParsePLSPlaylist(const QString& path, const QStringList& mediaPatterns, PathArray& out);
