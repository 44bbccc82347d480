#pragma once

#include <QString>
#include <QStringList>

class MediaInfoService;
struct MediaInfo;

// The PLS and Winamp bookmark formats. (The M3U format is one path per line and is
// written by WriteLinesFile.) Both read each existing file's information for its title;
// without a media service every title is that of a file without tags.

// "[playlist]", then File/Title/Length for every item, "NumberOfEntries=" and
// "Version=2". Titles and lengths by the file's type; empty and 0 for missing files and
// other types. PLS files always hold absolute paths.
QStringList BuildPLSLines(const QStringList& items, MediaInfoService* media);
// False, and nothing written, for an empty list.
bool WritePLSPlaylist(const QString& path, const QStringList& items, MediaInfoService* media);

// The display title of a bookmark: "Title - Artist" in proper case, or the file name
// without its extension text when the tags give nothing ("- - -", "N/A - N/A", "") or the
// file is missing.
QString BookmarkTitle(const QString& path, const MediaInfo& info);
// Two lines per item: its path, then its title.
QStringList BuildWinampBookmarkLines(const QStringList& items, MediaInfoService* media);
bool WriteWinampBookmarks(const QString& path, const QStringList& items, MediaInfoService* media);
