/*
 * Writes playlists in two text forms: PLS, and a bookmark list of alternating path and title
 * lines. PLS reads each path's title and length in seconds from the media service's per-format
 * records. Bookmark titles come from GetMediaInfo and fall back to the file name when the tag text
 * is missing or only placeholders. Both writers hand their lines to WriteLinesFile.
 */
#include "core/playlist/playlistformats.h"

#include "core/util/fileio.h"
#include "core/util/pathtext.h"
#include "core/util/textfile.h"
#include "media/mediainfoservice.h"
#include "media/mediarecords.h"

namespace {

struct PlsEntry {
    QString title;
    std::int64_t seconds = 0;
};

// A missing file, a null service or an unhandled media type gives the empty entry, which is
// written as an empty title and length 0. For MP3 the ID3v2 title wins unless it is empty.
PlsEntry ReadPlsEntry(const QString& item, MediaInfoService* media) {
    PlsEntry entry;
    if (!PathExists(item) || !media) return entry;
    switch (media->ReadMediaInfo(item)) {
        case MediaMp3:
            entry.title = media->id3v2.Title.isEmpty() ? media->id3v1.Title : media->id3v2.Title;
            entry.seconds = media->mpeg.Duration;
            break;
        case MediaFlac:
            entry.title = media->flacTag.Title;
            entry.seconds = media->flac.Duration;
            break;
        case MediaOgg:
            entry.title = media->oggTag.Title;
            entry.seconds = media->ogg.Duration;
            break;
        case MediaWav:
            entry.title = FileNameWithoutExtension(GetFileName(item));
            entry.seconds = media->wav.Duration;
            break;
        default:
            break;
    }
    return entry;
}

}  // namespace

QStringList BuildPLSLines(const QStringList& items, MediaInfoService* media) {
    QStringList lines;
    lines << QStringLiteral("[playlist]");
    // n counts from 1, so the first item writes File1, Title1 and Length1, and two items end with
    // NumberOfEntries=2.
    int n = 0;
    for (const QString& item : items) {
        ++n;
        const PlsEntry entry = ReadPlsEntry(item, media);
        lines << QStringLiteral("File%1=").arg(n) + item;
        lines << QStringLiteral("Title%1=").arg(n) + entry.title;
        lines << QStringLiteral("Length%1=%2").arg(n).arg(entry.seconds);
    }
    lines << QStringLiteral("NumberOfEntries=%1").arg(n);
    lines << QStringLiteral("Version=2");
    return lines;
}

bool WritePLSPlaylist(const QString& path, const QStringList& items, MediaInfoService* media) {
    // An empty list writes no file and returns false; the bookmark writer below has no such check.
    if (items.isEmpty()) return false;
    return WriteLinesFile(path, BuildPLSLines(items, media));
}

QString BookmarkTitle(const QString& path, const MediaInfo& info) {
    QString title = info.Title + QStringLiteral(" - ") + info.Artist;
    // Falls back to the file name for a missing file or a placeholder title; for example, an empty
    // title and artist give " - ", which trims to "-".
    if (!info.Exists || title == QLatin1String("- - -") || title == QLatin1String("N/A - N/A") ||
        title.trimmed() == QLatin1String("-") || title.isEmpty())
        title = FileNameWithoutExtension(GetFileName(path));
    return ProperCase(title);
}

QStringList BuildWinampBookmarkLines(const QStringList& items, MediaInfoService* media) {
    QStringList lines;
    for (const QString& item : items) {
        // Each item gives two lines: the path, then its title.
        lines << item;
        MediaInfo info;
        if (media) media->GetMediaInfo(item, info);
        lines << BookmarkTitle(item, info);
    }
    return lines;
}

bool WriteWinampBookmarks(const QString& path, const QStringList& items, MediaInfoService* media) {
    return WriteLinesFile(path, BuildWinampBookmarkLines(items, media));
}
