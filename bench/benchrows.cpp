/*
 * Builds the inputs of the list benchmarks: a size scale for smoke runs, paths of files that do
 * not exist, and realistic rows put into a MainList in one block. Paths and rows use the same
 * numbering: item i lies in album i / 20 of artist i / 200, which gives twenty tracks per album
 * and ten albums per artist.
 */
#include "benchrows.h"

#include "core/playlist/mainlist.h"
#include "core/util/stringprocessing.h"

#include <vector>

namespace BenchRows {

bool Smoke() { return qEnvironmentVariableIsSet("KRV_BENCH_SMOKE"); }

// In a smoke run 50 000 rows become 500, and 500 rows become 10, because the result never goes
// below 10.
int Scaled(int rows) { return Smoke() ? qMax(10, rows / 100) : rows; }

QStringList MissingPaths(int n) {
    QStringList paths;
    paths.reserve(n);
    for (int i = 0; i < n; ++i) {
        // For i = 45 this gives "/srv/music/Artist 0/Album 2/06 - Track 45 of the collection.mp3",
        // with the track number padded to two digits.
        paths << QStringLiteral("/srv/music/Artist %1/Album %2/%3 - Track %4 of the collection.mp3")
                     .arg(i / 200)
                     .arg(i / 20)
                     .arg(i % 20 + 1, 2, 10, QLatin1Char('0'))
                     .arg(i);
    }
    return paths;
}

void FillRealisticRows(MainList& list, int n) {
    std::vector<PlaylistRow> rows;
    rows.reserve(std::size_t(n));
    QString folder, artist, album;
    for (int i = 0; i < n; ++i) {
        if (i % 20 == 0) {
            // One folder, artist and album text per album, shared by its rows as the
            // list shares them when it reads real files.
            artist = QStringLiteral("Artist %1").arg(i / 200);
            album = QStringLiteral("Album %1").arg(i / 20);
            folder = QStringLiteral("/srv/music/%1/%2/").arg(artist, album);
        }
        PlaylistRow row;
        // Durations run from 120 to 519 seconds and sizes from 2 000 000 to 10 999 999 bytes. The
        // product is taken in qint64 so that a large i cannot overflow.
        const int seconds = 120 + (i * 37) % 400;
        const qint64 bytes = 2'000'000 + (qint64(i) * 7919) % 9'000'000;
        row.setText(ColFilename, QStringLiteral("%1 - Track %2 of the collection.mp3").arg(i % 20 + 1, 2, 10, QLatin1Char('0')).arg(i));
        row.setText(ColTime, FormatDuration(seconds));
        row.setText(ColSize, FormatFileSize(bytes));
        row.setText(ColPath, folder);
        row.setText(ColId, QStringLiteral("MPEG Layer 3"));
        row.setText(ColLayer, QStringLiteral("Layer 3"));
        row.setText(ColBitrate, QStringLiteral("192 kbps"));
        row.setText(ColSamplerate, QStringLiteral("44100 Hz"));
        row.setText(ColMode, QStringLiteral("Joint Stereo"));
        row.setText(ColHiddenLen, QString::number(seconds));
        row.setText(ColHiddenSize, QString::number(bytes));
        row.setText(ColOriginalOrder, QString::number(i + 1));
        row.setText(ColTitle, QStringLiteral("Track %1 of the collection").arg(i));
        row.setText(ColArtist, artist);
        row.setText(ColAlbum, album);
        rows.push_back(std::move(row));
    }
    // All the rows are appended after the list's current rows in one insertRowBlock call, not one
    // insertion per row.
    list.model()->insertRowBlock(list.count(), std::move(rows));
}

}  // namespace BenchRows
