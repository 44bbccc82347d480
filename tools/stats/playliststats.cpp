#include "tools/stats/playliststats.h"

#include <QStringList>

#include "core/playlist/playlistmodel.h"
#include "core/util/existencecache.h"
#include "core/util/listprocessing.h"
#include "core/util/pathbytes.h"
#include "core/util/pathtext.h"
#include "core/util/stringprocessing.h"

// Fast path: an all-ASCII string has one UTF-8 byte per UTF-16 unit, so "abc" gives 3. The first
// unit at or above 0x80 switches to a full PathToBytes conversion.
std::int64_t Utf8PathBytes(const QString& text) {
    const ushort* p = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] >= 0x80) return PathToBytes(text).size();
    return n;
}

namespace {

const QString kUnknown = QStringLiteral("????");

// The singular suffix is used only for exactly 1: 1 gives "1 item", 0 gives "0 items".
QString Counted(std::int64_t n, const char* one, const char* many) {
    return QString::number(n) + QLatin1String(n == 1 ? one : many);
}

}  // namespace

PlaylistStats ComputePlaylistStats(const PlaylistModel& model, FolderExistenceCache& existence) {
    PlaylistStats s;
    // Opens a new existence round before any row is checked.
    existence.beginRound();
    // One path per distinct run of a folder is enough for the common folder: it depends on
    // each path's folder only.
    QStringList folderPaths;
    // Points at the previous row's folder text. It is null before the first row, so the first row
    // always starts a folder run.
    const QString* lastFolder = nullptr;
    std::int64_t folderBytes = 0;
    for (const PlaylistRow& row : model.rows()) {
        const QString& folder = row.texts[ColPath];
        const QString& name = row.texts[ColFilename];
        // Rows whose folder strings share one buffer match by pointer without comparing
        // characters; only different buffers are compared by content. Folders a, a, b, a give 3
        // runs.
        if (!lastFolder || (lastFolder->constData() != folder.constData() && *lastFolder != folder)) {
            ++s.folderCount;
            folderPaths.append(row.fullPath());
            // The folder's byte count is computed once per run and reused for every row in it.
            folderBytes = Utf8PathBytes(folder);
        }
        lastFolder = &folder;
        ++s.fileCount;
        // The row knows whether its name is plain ASCII; only other names are counted.
        const std::int64_t nameBytes = (row.nameFacts & NameAscii) ? name.size() : Utf8PathBytes(name);
        // Each line is folder bytes plus name bytes plus 2 for CR LF: a 3-byte folder and the
        // 5-byte name "x.mp3" add 10.
        s.estimatedPlaylistBytes += folderBytes + nameBytes + 2;
        // The row's memo is passed by address so the cache can reuse it; a missing file adds
        // nothing to totalBytes.
        if (existence.exists(folder, name, &row.existsMemo))
            s.totalBytes += row.bytes;
        else
            ++s.missingCount;
        const QString& length = row.texts[ColHiddenLen];
        // An empty or "0" length marks total time as a lower bound, and that row adds no seconds.
        if (length.isEmpty() || length == QLatin1String("0"))
            s.timeMark = true;
        else
            s.totalSeconds += row.seconds;
    }
    s.sizeMark = s.missingCount > 0;
    s.commonFolder = GetCommonFolder(folderPaths);
    // Both averages divide by the number of present files. With none present, hasAverages stays
    // false and both averages stay 0. Half-even rounding turns 7 seconds over 2 files (3.5) into
    // 4.
    const std::int64_t present = s.fileCount - s.missingCount;
    if (present > 0) {
        s.hasAverages = true;
        s.averageSeconds = RoundHalfEven(double(s.totalSeconds) / double(present));
        s.averageBytes = RoundHalfEven(double(s.totalBytes) / double(present));
    }
    return s;
}

PlaylistStatsTexts RefreshingPlaylistStatsTexts() {
    PlaylistStatsTexts t{kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown,
                         kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, QString()};
    t.playlistFileName = QStringLiteral("Refreshing...");
    return t;
}

PlaylistStatsTexts FormatPlaylistStats(const PlaylistStats& s, const QString& playlistPath,
                                       const QString& program) {
    PlaylistStatsTexts t = RefreshingPlaylistStatsTexts();
    // An empty path shows as an unsaved playlist; otherwise only the file name is shown.
    t.playlistFileName =
        playlistPath.isEmpty() ? QStringLiteral("'Unsaved Playlist'") : GetFileName(playlistPath);
    t.sizeOnDisk = FormatThousands(s.estimatedPlaylistBytes) + QStringLiteral(" bytes");
    // The common folder is shown with exactly one trailing "/", or as 'Not found...' when the
    // paths share none.
    t.relativeFolder = s.commonFolder.isEmpty()                    ? QStringLiteral("'Not found...'")
                       : s.commonFolder.endsWith(QLatin1Char('/')) ? s.commonFolder
                                                                   : s.commonFolder + QLatin1Char('/');
    t.fileCount = Counted(s.fileCount, " item", " items");
    t.foldersPointedTo = Counted(s.folderCount, " folder", " folders");
    t.opensWith = ProperCase(GetFileName(program));
    const QString sizeMark = s.sizeMark ? QStringLiteral(">") : QString();
    const QString timeMark = s.timeMark ? QStringLiteral(">") : QString();
    if (s.totalBytes > 0)
        t.totalSize = sizeMark + FormatFileSize(s.totalBytes) + QStringLiteral(" (") +
                      FormatThousands(s.totalBytes) + QStringLiteral(" bytes)");
    t.filesMissing = s.missingCount > 0 ? Counted(s.missingCount, " item", " items") : QStringLiteral("None");
    if (s.totalSeconds > 0) t.playingTime = timeMark + FormatLongDuration(double(s.totalSeconds));
    if (s.hasAverages && s.averageSeconds > 0)
        t.averageLength = timeMark + FormatLongDuration(double(s.averageSeconds));
    if (s.hasAverages && s.averageBytes > 0) t.averageSize = sizeMark + FormatFileSize(s.averageBytes);
    // The note appears only when at least one ">" can appear.
    if (s.sizeMark || s.timeMark) t.note = QStringLiteral("' > ' sign indicates 'More than'..");
    return t;
}
