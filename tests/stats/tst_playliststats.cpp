// The statistics over rows of real files in a temporary folder: folder runs, missing files,
// unknown lengths, the unsaved playlist, sizes past 32 bits and the playlist size in UTF-8.
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "core/playlist/playlistmodel.h"
#include "core/util/existencecache.h"
#include "core/util/pathbytes.h"
#include "testenv.h"
#include "tools/stats/playliststats.h"

namespace {

// One row: a file in folder (made on disk unless missing), its "HiddenLen" and "HiddenSize".
struct Item {
    QString folder;
    QString name;
    QString length;
    qint64 bytes;
    bool missing = false;
};

}  // namespace

// Lets a QList<Item> be stored as a QTest data column.
Q_DECLARE_METATYPE(QList<Item>)

class TestPlaylistStats : public QObject {
    Q_OBJECT
private slots:
    void figures_data();
    void figures();
    void utf8Bytes();
    void asciiNamesTakeTheirLength_data();
    void asciiNamesTakeTheirLength();

private:
    // One temporary folder serves every data row. figures makes a subfolder per data tag so that
    // rows never see another row's files.
    QTemporaryDir dir_;
};

void TestPlaylistStats::figures_data() {
    QTest::addColumn<QList<Item>>("items");
    QTest::addColumn<QString>("playlist");
    QTest::addColumn<QStringList>("expected");  // every value the window shows, in order, then the note
    const QString note = QStringLiteral("' > ' sign indicates 'More than'..");

    // Folders are counted as runs of consecutive rows, so A, B, A is three. Time 60 + 120 + 180 =
    // 360 s is 6m:00s, the average 2m:00s, the average size 6000 / 3 = 2000. A saved playlist
    // gives an empty note.
    QTest::newRow("alternating folders")
        << QList<Item>{{"A", "1.mp3", "60", 1000}, {"B", "2.mp3", "120", 2000}, {"A", "3.mp3", "180", 3000}}
        << "/lists/mine.m3u"
        << QStringList{"mine.m3u", "{root}/", "3 items", "3 folders",   "6,000 Bytes (6,000 bytes)",
                       "None",     "6m:00s",  "2m:00s",  "2,000 Bytes", ""};
    // The missing file's size is left out: 1000 + 2000 + 3000 = 6000, average 2000, both marked
    // ">". The length sum 100 + 200 + 300 + 400 = 1000 s is 16m:40s. An empty playlist name shows
    // as 'Unsaved Playlist'.
    QTest::newRow("one of four missing") << QList<Item>{{"A", "1.mp3", "100", 1000},
                                                        {"A", "2.mp3", "200", 2000},
                                                        {"A", "3.mp3", "300", 3000},
                                                        {"A", "gone.mp3", "400", 4000, true}}
                                         << ""
                                         << QStringList{"'Unsaved Playlist'",
                                                        "{root}/A/",
                                                        "4 items",
                                                        "1 folder",
                                                        ">6,000 Bytes (6,000 bytes)",
                                                        "1 item",
                                                        "16m:40s",
                                                        "5m:33s",
                                                        ">2,000 Bytes",
                                                        note};
    // "0" and "" are unknown lengths. Only 61 s is known, so the total is ">1m:01s" and 61 / 3
    // gives ">0m:20s". The sizes are all known: 300 and 100.
    QTest::newRow("unknown lengths") << QList<Item>{{"A", "1.mp3", "0", 100},
                                                    {"A", "2.mp3", "", 100},
                                                    {"A", "3.mp3", "61", 100}}
                                     << ""
                                     << QStringList{"'Unsaved Playlist'",
                                                    "{root}/A/",
                                                    "3 items",
                                                    "1 folder",
                                                    "300 Bytes (300 bytes)",
                                                    "None",
                                                    ">1m:01s",
                                                    ">0m:20s",
                                                    "100 Bytes",
                                                    note};
    QTest::newRow("every file missing, no length")
        << QList<Item>{{"A", "x.mp3", "0", 0, true}, {"B", "y.mp3", "0", 0, true}} << ""
        << QStringList{"'Unsaved Playlist'",
                       "{root}/",
                       "2 items",
                       "2 folders",
                       "????",
                       "2 items",
                       "????",
                       "????",
                       "????",
                       note};
    // 6,000,000,000 bytes exceed 32 bits. Divided by 1048576 that is 5,722 Mb, and 3e9 is 2,861
    // Mb. Two hours of 3600 s each are shown as h:mm:ss.
    QTest::newRow("sizes past 32 bits")
        << QList<Item>{{"A", "1.flac", "3600", 3'000'000'000LL}, {"A", "2.flac", "3600", 3'000'000'000LL}}
        << "/l/big.m3u"
        << QStringList{"big.m3u", "{root}/A/",  "2 items",    "1 folder", "5,722 Mb (6,000,000,000 bytes)",
                       "None",    "2h:00m:00s", "1h:00m:00s", "2,861 Mb", ""};
}

void TestPlaylistStats::figures() {
    QFETCH(QList<Item>, items);
    QFETCH(QString, playlist);
    QFETCH(QStringList, expected);
    QVERIFY(dir_.isValid());
    // Each data tag gets its own root, and {root} in the expected texts is replaced with it below.
    const QString root = dir_.path() + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag());
    std::vector<PlaylistRow> rows;
    std::int64_t estimated = 0;
    for (const Item& item : items) {
        const QString folder = root + QLatin1Char('/') + item.folder + QLatin1Char('/');
        if (!item.missing) QVERIFY(TestEnv::writeFile(folder + item.name, "x"));
        PlaylistRow row;
        row.setText(ColPath, folder);
        row.setText(ColFilename, item.name);
        row.setText(ColHiddenLen, item.length);
        row.setText(ColHiddenSize, QString::number(item.bytes));
        rows.push_back(row);
        // The expected playlist size is every full path's UTF-8 bytes plus two per row.
        estimated += (folder + item.name).toUtf8().size() + 2;
    }
    PlaylistModel model;
    model.insertRowBlock(0, std::move(rows));
    FolderExistenceCache existence;
    const PlaylistStats stats = ComputePlaylistStats(model, existence);
    QCOMPARE(stats.estimatedPlaylistBytes, estimated);
    const PlaylistStatsTexts t = FormatPlaylistStats(stats, playlist, QStringLiteral("/usr/bin/audacious"));
    // The program name shown comes from the player path given to FormatPlaylistStats.
    QCOMPARE(t.opensWith, QStringLiteral("Audacious"));
    // The byte size uses English digit grouping, as 1,000.
    QCOMPARE(t.sizeOnDisk,
             QLocale(QLocale::English).toString(qlonglong(estimated)) + QStringLiteral(" bytes"));
    const QStringList shown{
        t.playlistFileName, t.relativeFolder, t.fileCount,     t.foldersPointedTo, t.totalSize,
        t.filesMissing,     t.playingTime,    t.averageLength, t.averageSize,      t.note};
    QStringList wanted;
    for (const QString& text : expected) wanted << QString(text).replace(QStringLiteral("{root}"), root);
    QCOMPARE(shown, wanted);
}

void TestPlaylistStats::utf8Bytes() {
    // The sum counts bytes as the file is written, not characters: é is two, 🎵 four, and a
    // name byte that is not UTF-8 stays one byte.
    QCOMPARE(Utf8PathBytes(QStringLiteral("/m/a.mp3")), 8);
    QCOMPARE(Utf8PathBytes(QStringLiteral("/m/é.mp3")), 9);
    QCOMPARE(Utf8PathBytes(QStringLiteral("/m/\U0001F3B5.mp3")), 11);
    // A lone surrogate counts as one byte.
    QCOMPARE(Utf8PathBytes(QString(QChar(0xDCE9))), 1);

    PlaylistModel model;
    PlaylistRow relative;
    relative.setText(ColPath, QStringLiteral("a/"));
    relative.setText(ColFilename, QStringLiteral("x.mp3"));
    PlaylistRow other = relative;
    other.setText(ColPath, QStringLiteral("b/"));
    // Both rows have relative folders with nothing in common.
    model.insertRowBlock(0, {relative, other});
    FolderExistenceCache existence;
    const PlaylistStats stats = ComputePlaylistStats(model, existence);
    // No common folder is found for "a/" and "b/", so the text is 'Not found...'.
    QCOMPARE(FormatPlaylistStats(stats, QString(), QString()).relativeFolder,
             QStringLiteral("'Not found...'"));
}

void TestPlaylistStats::asciiNamesTakeTheirLength_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("renamedTo");  // the name set on the row afterwards, if any
    QTest::addColumn<bool>("ascii");
    QTest::newRow("ASCII") << "01 - Track ~ [x].mp3" << "" << true;
    QTest::newRow("Latin-1") << "Caf\u00e9 \u00c0 la carte.mp3" << "" << false;
    QTest::newRow("CJK") << "\u4e2d\u6587\u6b4c.flac" << "" << false;
    QTest::newRow("emoji") << "\U0001F3B5 song.ogg" << "" << false;
    QTest::newRow("byte not UTF-8") << QString(QChar(0xDCE9)) + ".mp3" << "" << false;
    QTest::newRow("renamed to CJK") << "plain.mp3" << "\u4e2d.mp3" << false;
    QTest::newRow("renamed to ASCII") << "\u00e9t\u00e9.mp3" << "summer.mp3" << true;
}

void TestPlaylistStats::asciiNamesTakeTheirLength() {
    QFETCH(QString, name);
    QFETCH(QString, renamedTo);
    QFETCH(bool, ascii);
    PlaylistModel model;
    PlaylistRow row;
    // The folder holds a non-ASCII character, so only the file name decides the NameAscii flag.
    row.setText(ColPath, QStringLiteral("/music/\u00e9/"));
    row.setText(ColFilename, name);
    model.insertRowBlock(0, {row});
    // setText must recompute nameFacts for the new name, both from ASCII to non-ASCII and back.
    if (!renamedTo.isEmpty()) model.setText(0, ColFilename, renamedTo);
    const QString shown = model.row(0).text(ColFilename);
    QCOMPARE(bool(model.row(0).nameFacts & NameAscii), ascii);
    FolderExistenceCache existence;
    const PlaylistStats stats = ComputePlaylistStats(model, existence);
    // The same as counting every name's bytes.
    QCOMPARE(stats.estimatedPlaylistBytes, Utf8PathBytes(QStringLiteral("/music/\u00e9/")) + Utf8PathBytes(shown) + 2);
    // The same total taken from PathToBytes of the whole path gives a second check against the
    // per-part count.
    QCOMPARE(stats.estimatedPlaylistBytes, PathToBytes(QStringLiteral("/music/\u00e9/") + shown).size() + 2);
}

QTEST_GUILESS_MAIN(TestPlaylistStats)
#include "tst_playliststats.moc"
