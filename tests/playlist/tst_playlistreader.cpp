/*
 * Tests how playlists and names are read and added to a MainList. M3U and PLS lines are filtered
 * through the media patterns, and reading an M3U file must give exactly what its decoded lines
 * give, across encodings, line ends and 256 KB chunk boundaries. Names are classified as media,
 * playlist, folder or nothing. AddStuff is checked for insert points, selection, row states,
 * folder walks, special files and relative names. init gives each test a fresh temporary folder
 * and media-info service, and cleanup restores the current folder, which AddStuff and one test
 * change.
 */
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "core/playlist/addstuff.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/playlistreader.h"
#include "core/util/mediapatterns.h"
#include "core/util/textfile.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "testenv.h"

namespace {

// Full paths of the rows in model order.
QStringList RowPaths(const MainList& list) {
    QStringList out;
    for (const PlaylistRow& r : list.model()->rows()) out << r.fullPath();
    return out;
}

// Row states as plain integers. In these tests an existing file reads as 1 and a missing one as 2.
QList<int> RowStates(const MainList& list) {
    QList<int> out;
    for (const PlaylistRow& r : list.model()->rows()) out << int(r.state);
    return out;
}

}  // namespace

class TestPlaylistReader : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void m3uLines_data();
    void m3uLines();
    void m3uFileReadsAsItsLines_data();
    void m3uFileReadsAsItsLines();
    void plsLines_data();
    void plsLines();
    void classifyNames_data();
    void classifyNames();
    void playlistEncodingsAndLineEnds_data();
    void playlistEncodingsAndLineEnds();
    void plsFileResolvesAgainstItsFolder();
    void windowsDriveEntryShowsMissing();
    void folderWalkOrder();
    void addStuffInsertPointAndSelection();
    void addStuffNothingToAdd();
    void specialFilesAreNeverOpened();
    void relativeNamesKeepTheirDotDots();

private:
    // Returns the full path inside the temporary folder so the test can hand it to AddStuff or the
    // readers.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_->filePath(name);
        TestEnv::writeFile(path, bytes);
        return path;
    }
    // Every MainList in these tests gets the shared media-info service before anything is added.
    void makeList(MainList& list) { list.setMediaInfoService(media_.get()); }

    std::unique_ptr<QTemporaryDir> dir_;
    AudioComponent component_;
    std::unique_ptr<MediaInfoService> media_;
    QString startFolder_;
};

// Runs before every test function and every data row, so files from one case never show up in
// another.
void TestPlaylistReader::init() {
    startFolder_ = QDir::currentPath();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // The service is built over component_, a member that outlives it.
    media_ = std::make_unique<MediaInfoService>(component_);
}

// Restored after each case because AddStuff leaves a playlist's folder as the current folder and
// relativeNamesKeepTheirDotDots sets it directly.
void TestPlaylistReader::cleanup() { QDir::setCurrent(startFolder_); }

void TestPlaylistReader::m3uLines_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("extended m3u keeps only the paths")
        << QStringList{"#EXTM3U", "#EXTINF:187,Artist - One", "/m/one.mp3",
                       "",        "#EXTINF:-1,Two",           "/m/two.ogg"}
        << QStringList{"/m/one.mp3", "/m/two.ogg"};
    // The pattern test runs on the lower-cased entry, so ".MP3" matches. Only the drive letter is
    // lower-cased in the stored entry.
    QTest::newRow("drive entry: lower-cased test, lower-cased drive")
        << QStringList{"D:\\Music\\Song.MP3"} << QStringList{"d:\\Music\\Song.MP3"};
    // A pattern matches anywhere in the entry, not only at its end, so "/x.mp3s/readme.txt" is
    // kept and "/x/readme.txt" is not.
    QTest::newRow("substring test") << QStringList{"/x.mp3s/readme.txt", "/x/readme.txt"}
                                    << QStringList{"/x.mp3s/readme.txt"};
    QTest::newRow("player commands are not read back")
        << QStringList{"STOP", "PAUSE", "/a.flac"} << QStringList{"/a.flac"};
    QTest::newRow("bookmark file: titles dropped")
        << QStringList{"/m/a.mp3", "A Title", "/m/b.wav", "B Title"} << QStringList{"/m/a.mp3", "/m/b.wav"};
    QTest::newRow("relative windows entry gets slashes")
        << QStringList{"Music\\Rock\\a.mp3", "..\\b.mp3"} << QStringList{"Music/Rock/a.mp3", "../b.mp3"};
    // Surrounding spaces stay part of the entry.
    QTest::newRow("no trimming") << QStringList{" /m/a.mp3 "} << QStringList{" /m/a.mp3 "};
    QTest::newRow("network name kept as written")
        << QStringList{"\\\\server\\share\\x.mp3"} << QStringList{"\\\\server\\share\\x.mp3"};
    // fromLatin1 with an explicit length keeps the embedded NUL characters. Such entries are
    // dropped even though they contain ".mp3".
    QTest::newRow("NUL in an entry is not understood")
        << QStringList{QString::fromLatin1("/m/a.mp3\0junk", 13), QString::fromLatin1("/m/\0.mp3", 8), "/m/b.mp3"}
        << QStringList{"/m/b.mp3"};
}

void TestPlaylistReader::m3uLines() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, entries);
    // out starts with "earlier" to show that the reader appends to it. The return value is true
    // only when at least one entry was added.
    PathArray out(QStringList{QStringLiteral("earlier")});
    QCOMPARE(ReadM3ULines(lines, BuildMediaPatterns(false), out), !entries.isEmpty());
    QCOMPARE(out.toStringList(), QStringList{"earlier"} + entries);
}

void TestPlaylistReader::m3uFileReadsAsItsLines_data() {
    // Plain ASCII files are read straight from their bytes; every file must give what its
    // decoded lines give.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("patterns");  // empty: the default media patterns
    const QStringList none;
    QTest::newRow("extended m3u, CR LF")
        << QByteArray("#EXTM3U\r\n#EXTINF:1,A\r\n/m/a.mp3\r\n\r\n/m/b.OGG\r\n") << none;
    QTest::newRow("LF, last line without line end") << QByteArray("/m/a.mp3\n/m/b.wav") << none;
    QTest::newRow("lone CR") << QByteArray("/m/a.mp3\r/m/b.wav\r") << none;
    QTest::newRow("mixed line ends")
        << QByteArray("/m/a.mp3\r\r\n/m/b.wav\n\r/m/c.flac\r\n\n/m/d.mp3\r") << none;
    QTest::newRow("only line ends") << QByteArray("\r\n\n\r\r") << none;
    QTest::newRow("empty file") << QByteArray() << none;
    QTest::newRow("dots and the substring test")
        << QByteArray("/x.mp3s/readme.txt\n/x/readme.txt\n/a.b.c\n.mp3\n/end.mp\n/m/a.Mp3\n/m/b.mp") << none;
    QTest::newRow("comments, spaces, drive, relative and url entries")
        << QByteArray("#\n#/m/x.mp3\n  /m/a.mp3 \nD:\\Music\\Song.MP3\r\nMusic\\Rock\\a.mp3\r\n"
                      "http://host/a.mp3\r\n")
        << none;
    QTest::newRow("utf-8") << QByteArray("/m/Caf\xc3\xa9.mp3\r\n/m/b.mp3\r\n") << none;
    QTest::newRow("utf-8 with byte-order mark") << QByteArray("\xef\xbb\xbf/m/a.mp3\r\n/m/b.mp3") << none;
    QTest::newRow("windows-1252") << QByteArray("/m/Caf\xe9.mp3\n/m/\x80.wav\n") << none;
    QTest::newRow("utf-16 with byte-order mark")
        << QByteArray("\xff\xfe/\0a\0.\0m\0p\0\x33\0\r\0\n\0", 18) << none;
    // The file is read in chunks of 256 KB.
    const QByteArray chunkLine = "/m/" + QByteArray(256 * 1024 - 8, 'x') + ".mp3";
    QTest::newRow("CR LF cut by the end of a chunk") << chunkLine + "\r\n/m/next.mp3\r\n" << none;
    // 600 KB of 'y' spans more than two chunks, so one line is assembled across several reads.
    QTest::newRow("line longer than a chunk")
        << "/m/a.mp3\n/" + QByteArray(600 * 1024, 'y') + ".ogg\n/m/b.mp3" << none;
    QByteArray many;
    // 20000 pairs of lines fill several chunks.
    for (int i = 0; i < 20000; ++i) many += "#EXTINF:" + QByteArray::number(i) + "\r\n/m/" + QByteArray::number(i) + ".mp3\r\n";
    QTest::newRow("many lines over several chunks") << many << none;
    // The only byte that is not UTF-8 comes after the first chunk, yet the file must still read
    // the way DecodeText reads the whole byte string.
    QTest::newRow("windows-1252 byte after the first chunk") << many + "/m/Caf\xe9.mp3\r\n" << none;
    // Without a dot, "*mp3" also matches "bmp3".
    QTest::newRow("patterns without a dot")
        << QByteArray("/m/a.MP3\n/m/bmp3\n/m/c.ogg\n") << QStringList{"*mp3"};
    QTest::newRow("NUL in a line") << QByteArray("/m/a.mp3\0junk\r\n/m/b.mp3\r\n", 25) << none;
    QTest::newRow("NUL in a line of utf-8")
        << QByteArray("/m/Caf\xc3\xa9.mp3\0x\r\n/m/b.mp3\r\n", 26) << none;
    // Entries are lower-cased before matching, so an upper-case pattern matches nothing.
    QTest::newRow("upper-case pattern never matches")
        << QByteArray("/m/a.MP3\n/m/b.mp3\n") << QStringList{"*.MP3"};
}

void TestPlaylistReader::m3uFileReadsAsItsLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, patterns);
    if (patterns.isEmpty()) patterns = BuildMediaPatterns(false);
    const QString file = write(QStringLiteral("list.m3u"), bytes);
    PathArray expected(QStringList{QStringLiteral("earlier")});
    // The expected list comes from decoding and splitting the same bytes and running the line
    // reader on them. The file reader must agree on both the return value and the entries.
    const bool any = ReadM3ULines(SplitLines(DecodeText(bytes)), patterns, expected);
    PathArray out(QStringList{QStringLiteral("earlier")});
    QCOMPARE(ReadM3UPlaylist(file, patterns, out), any);
    QCOMPARE(out.toStringList(), expected.toStringList());
    // No NUL character survives into any entry, whatever the encoding.
    for (const QString& entry : out.toStringList()) QVERIFY(!entry.contains(QChar(0)));
}

void TestPlaylistReader::plsLines_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("plain pls") << QStringList{"[playlist]",  "File1=/m/a.mp3",    "Title1=A", "Length1=3",
                                              "File2=b.ogg", "NumberOfEntries=2", "Version=2"}
                               << QStringList{"/m/a.mp3", "b.ogg"};
    // Unlike M3U, the pattern test here sees the value as written: "Song.MP3" is dropped and
    // "song.mp3" kept. The kept entry still gets its drive letter lower-cased.
    QTest::newRow("value test is case-sensitive")
        << QStringList{"File1=D:\\Music\\Song.MP3", "File2=D:\\Music\\song.mp3"}
        << QStringList{"d:\\Music\\song.mp3"};
    QTest::newRow("nothing after the equals sign")
        << QStringList{"File1=", "File2=/a.wav"} << QStringList{"/a.wav"};
    // The key is accepted in lower case, and the value starts after the first '=', so a later '='
    // stays in the path.
    QTest::newRow("value from the first equals sign")
        << QStringList{"file3=/m/x=y.flac"} << QStringList{"/m/x=y.flac"};
    QTest::newRow("relative windows entry") << QStringList{"File1=sub\\a.mp3"} << QStringList{"sub/a.mp3"};
    QTest::newRow("NUL in a value") << QStringList{QString::fromLatin1("File1=/a.mp3\0x", 14), "File2=/b.mp3"}
                                    << QStringList{"/b.mp3"};
}

void TestPlaylistReader::plsLines() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, entries);
    PathArray out;
    // out starts empty here, so the entries are compared directly.
    QCOMPARE(ParsePLSLines(lines, BuildMediaPatterns(false), out), !entries.isEmpty());
    QCOMPARE(out.toStringList(), entries);
}

void TestPlaylistReader::classifyNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allFormats");
    QTest::addColumn<int>("kind");
    QTest::newRow("mp3") << "a.mp3" << false << int(NameKind::MediaFile);
    QTest::newRow("upper-case extension") << "B.FLAC" << false << int(NameKind::MediaFile);
    QTest::newRow("m3u") << "l.m3u" << false << int(NameKind::LinePlaylist);
    QTest::newRow("m3u8") << "l.m3u8" << false << int(NameKind::LinePlaylist);
    QTest::newRow("upper-case m3u8") << "U.M3U8" << false << int(NameKind::LinePlaylist);
    QTest::newRow("bm") << "l.bm" << false << int(NameKind::LinePlaylist);
    QTest::newRow("lst") << "l.LST" << false << int(NameKind::LinePlaylist);
    QTest::newRow("pls") << "l.pls" << false << int(NameKind::PlsPlaylist);
    // ".asx" counts as media only when BuildMediaPatterns is given true.
    QTest::newRow("asx without all formats") << "v.asx" << false << int(NameKind::None);
    QTest::newRow("asx is media with all formats") << "v.asx" << true << int(NameKind::MediaFile);
    QTest::newRow("text file") << "r.txt" << false << int(NameKind::None);
    // A media extension alone is not enough: a name whose file was never written classifies as
    // None.
    QTest::newRow("missing") << "gone.mp3" << false << int(NameKind::None);
    QTest::newRow("folder with trailing slash") << "sub/" << false << int(NameKind::Folder);
}

void TestPlaylistReader::classifyNames() {
    QFETCH(QString, name);
    QFETCH(bool, allFormats);
    QFETCH(int, kind);
    for (const char* f :
         {"a.mp3", "B.FLAC", "l.m3u", "l.m3u8", "U.M3U8", "l.bm", "l.LST", "l.pls", "v.asx", "r.txt"})
        write(QLatin1String(f), "x");
    // Only "sub" exists as a folder, for the trailing-slash case.
    QDir(dir_->path()).mkdir(QStringLiteral("sub"));
    QString full = dir_->filePath(name);
    QCOMPARE(int(ClassifyName(full, BuildMediaPatterns(allFormats))), kind);
    QVERIFY(!full.endsWith(QLatin1Char('/')));  // normalised
}

void TestPlaylistReader::playlistEncodingsAndLineEnds_data() {
    QTest::addColumn<QString>("playlistName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("windows playlist, relative backslash entries, CR LF")
        << "lists/win.m3u"
        << QByteArray("#EXTM3U\r\n..\\music\\Caf\xc3\xa9.mp3\r\n..\\music\\rock\\b.wav\r\n");
    QTest::newRow("utf-8 with LF") << "lists/utf8.m3u"
                                   << QByteArray("../music/Caf\xc3\xa9.mp3\n../music/rock/b.wav\n");
    QTest::newRow("utf-8 with byte-order mark")
        << "lists/bom.lst" << QByteArray("\xef\xbb\xbf../music/Caf\xc3\xa9.mp3\n../music/rock/b.wav");
    QTest::newRow("windows-1252 with LF")
        << "lists/ansi.m3u" << QByteArray("../music/Caf\xe9.mp3\n../music/rock/b.wav\n");
    QTest::newRow("lone CR") << "lists/mac.bm"
                             << QByteArray("../music/Caf\xc3\xa9.mp3\rTitle\r../music/rock/b.wav\rT2\r");
}

void TestPlaylistReader::playlistEncodingsAndLineEnds() {
    QFETCH(QString, playlistName);
    QFETCH(QByteArray, bytes);
    // Each data row's playlist names the same two files in a different encoding and line-end
    // style, and all of them must resolve to these.
    const QString cafe = write(QStringLiteral("music/Caf\u00e9.mp3"), "audio");
    const QString wav = write(QStringLiteral("music/rock/b.wav"), "audio");
    const QString playlist = write(playlistName, bytes);

    MainList list;
    makeList(list);
    int insertPoint = 0;
    // The third argument is false here, and the call returns true because rows were added.
    QVERIFY(AddStuff(list, playlist, false, insertPoint));
    // Both entries resolve to existing files.
    QCOMPARE(RowStates(list), (QList<int>{1, 1}));
    // The rows show the folder as resolved, ".." and all: the entry is not rewritten.
    QCOMPARE(QFileInfo(list.FullPath(1)).canonicalFilePath(), QFileInfo(cafe).canonicalFilePath());
    QCOMPARE(QFileInfo(list.FullPath(2)).canonicalFilePath(), QFileInfo(wav).canonicalFilePath());
    // The filename column shows the decoded "é" in every encoding.
    QCOMPARE(list.model()->row(0).text(ColFilename), QStringLiteral("Caf\u00e9.mp3"));
    // The playlist's folder is the current folder afterwards.
    QCOMPARE(QDir::currentPath(), QFileInfo(playlist).absolutePath());
    QVERIFY(list.PlaylistChanged);
}

void TestPlaylistReader::plsFileResolvesAgainstItsFolder() {
    write(QStringLiteral("lists/a.mp3"), "a");
    const QString pls = write(QStringLiteral("lists/x.pls"),
                              "[playlist]\r\nFile1=a.mp3\r\nTitle1=A\r\nLength1=1\r\nFile2=/no/such.ogg\r\n"
                              "NumberOfEntries=2\r\nVersion=2\r\n");
    MainList list;
    makeList(list);
    int insertPoint = 0;
    QVERIFY(AddStuff(list, pls, false, insertPoint));
    // The relative "a.mp3" resolves against the folder of the PLS file. The absolute missing path
    // is kept as written and gets state 2.
    QCOMPARE(RowPaths(list), (QStringList{dir_->filePath("lists/a.mp3"), "/no/such.ogg"}));
    QCOMPARE(RowStates(list), (QList<int>{1, 2}));
}

void TestPlaylistReader::windowsDriveEntryShowsMissing() {
    const QString m3u = write(QStringLiteral("w.m3u"), "D:\\Music\\Song.MP3\r\n");
    MainList list;
    makeList(list);
    int insertPoint = 0;
    QVERIFY(AddStuff(list, m3u, false, insertPoint));
    QCOMPARE(list.count(), 1);
    const PlaylistRow& row = list.model()->row(0);
    QCOMPARE(row.text(ColFilename), QStringLiteral("Song.MP3"));
    // The folder text keeps its backslashes and the lower-cased drive letter. The entry cannot be
    // found, so the row is missing and ghosted.
    QCOMPARE(row.text(ColPath), QStringLiteral("d:\\Music\\"));
    QCOMPARE(int(row.state), int(RowMissing));
    QVERIFY(row.ghosted);
}

void TestPlaylistReader::folderWalkOrder() {
    for (const char* f :
         {"top/a.mp3", "top/b.wav", "top/c.mp3", "top/notes.txt", "top/sub/d.ogg", "top/.hidden.mp3"})
        write(QLatin1String(f), "x");
    MainList list;
    makeList(list);
    int insertPoint = 0;
    QVERIFY(AddStuff(list, dir_->filePath("top"), false, insertPoint));
    QStringList names;
    QStringList orders;
    for (const PlaylistRow& r : list.model()->rows()) {
        names << r.text(ColFilename);
        orders << r.text(ColOriginalOrder);
    }
    // A folder's files by pattern (".mp3" before ".wav", each in file-system order),
    // then its sub-folders.
    QCOMPARE(names.size(), 4);
    // a.mp3 and c.mp3 come in file-system order, which can vary, so only the set of the first two
    // is checked.
    QCOMPARE(QSet<QString>(names.begin(), names.begin() + 2), (QSet<QString>{"a.mp3", "c.mp3"}));
    QCOMPARE(names.mid(2), (QStringList{"b.wav", "d.ogg"}));
    // ColOriginalOrder numbers the rows from 1 in the order they were added.
    QCOMPARE(orders, (QStringList{"1", "2", "3", "4"}));
    // The file from the sub-folder carries that sub-folder, with a trailing slash, as its path.
    QCOMPARE(list.model()->row(3).text(ColPath), dir_->filePath("top/sub/"));

    // Adding the same folder again gives every file twice.
    insertPoint = 0;
    QVERIFY(AddStuff(list, dir_->filePath("top"), false, insertPoint));
    // No duplicate check: the second add appends four more rows.
    QCOMPARE(list.count(), 8);
}

void TestPlaylistReader::addStuffInsertPointAndSelection() {
    MainList list;
    makeList(list);
    // Four rows already exist before any file is added.
    for (int i = 0; i < 4; ++i) list.AddPLSCommand(QString::number(i), 0);
    const QString folder = dir_->filePath("f");
    write(QStringLiteral("f/x.mp3"), "x");
    write(QStringLiteral("f/y.mp3"), "y");

    int insertPoint = 0;
    QSignalSpy scrolled(&list, &MainList::scrollToRowRequested);
    QVERIFY(AddStuff(list, folder, true, insertPoint));
    // An insert point of 0 appends. Afterwards it holds the 1-based number of the first new row:
    // rows 4 and 5 (0-based) are new, so the value is 5.
    QCOMPARE(insertPoint, 5);
    QCOMPARE(list.SelectedRows(), (std::vector<int>{4, 5}));
    QCOMPARE(list.selectionModel()->currentIndex().row(), 4);  // the first new row
    QCOMPARE(scrolled.count(), 1);
    // The single scroll request carries 5, the same value as the insert point.
    QCOMPARE(scrolled.first().first().toInt(), 5);
    QCOMPARE(list.clickProps().SelectedCount, 2);  // the views were refreshed

    // Insert at row 2 without re-selecting: the selection stays on its rows.
    insertPoint = 2;
    list.selectionModel()->clearSelection();
    // Insert point 2 puts the file at model row 1. The value stays 2, the 1-based number of that
    // first new row.
    QVERIFY(AddStuff(list, dir_->filePath("f/x.mp3"), false, insertPoint));
    QCOMPARE(insertPoint, 2);
    QCOMPARE(list.model()->row(1).text(ColFilename), QStringLiteral("x.mp3"));
    // The original-order number follows the insert position, not the count of rows added so far.
    QCOMPARE(list.model()->row(1).text(ColOriginalOrder), QStringLiteral("2"));
    QVERIFY(list.SelectedRows().empty());
}

void TestPlaylistReader::addStuffNothingToAdd() {
    MainList list;
    makeList(list);
    const QString empty = write(QStringLiteral("empty.m3u"), "#EXTM3U\r\n");
    const QString text = write(QStringLiteral("notes.txt"), "a.mp3");
    // An M3U with no entries, a non-media text file and a missing file each add nothing and make
    // AddStuff return false, even when asked to select.
    for (const QString& name : {empty, text, dir_->filePath("missing.mp3")}) {
        int insertPoint = 0;
        QVERIFY(!AddStuff(list, name, true, insertPoint));
    }
    QCOMPARE(list.count(), 0);
    // Nothing was added, so the list is not marked as changed.
    QVERIFY(!list.PlaylistChanged);
}

// A FIFO would block the reader for ever and a device never end (memory grows without
// limit): only regular files are media files or playlists, whether named directly or
// listed in a playlist.
void TestPlaylistReader::specialFilesAreNeverOpened() {
    const QString folder = dir_->path() + QLatin1Char('/');
    for (const char* name : {"fifo.mp3", "fifo.m3u", "fifo.pls"})
        QVERIFY(::mkfifo(QFile::encodeName(folder + QLatin1String(name)).constData(), 0600) == 0);
    for (const char* name : {"zero.ogg", "zero.flac", "zero.m3u", "zero.pls"})
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder + QLatin1String(name)));
    const QStringList patterns = BuildMediaPatterns(false);
    for (const char* name : {"fifo.mp3", "fifo.m3u", "fifo.pls", "zero.ogg", "zero.flac", "zero.m3u", "zero.pls"}) {
        QString full = folder + QLatin1String(name);
        QCOMPARE(int(ClassifyName(full, patterns)), int(NameKind::None));
        PathArray entries;
        QVERIFY(!ReadM3UPlaylist(full, patterns, entries));
        QVERIFY(!ParsePLSPlaylist(full, patterns, entries));
        QStringList lines;
        // The plain line reader refuses these files too.
        QVERIFY(!ReadLinesFile(lines, full));
        MainList list;
        makeList(list);
        int insertPoint = 0;
        QVERIFY(!AddStuff(list, full, false, insertPoint));
    }
    // Listed in a playlist they are rows of missing files.
    const QString m3u = write(QStringLiteral("special.m3u"), "fifo.mp3\r\nzero.ogg\r\nzero.flac\r\n");
    MainList list;
    makeList(list);
    int insertPoint = 0;
    QVERIFY(AddStuff(list, m3u, false, insertPoint));
    // Named inside a playlist, these files are not opened: each becomes a missing row and shows a
    // size of "0 Bytes".
    QCOMPARE(RowStates(list), (QList<int>{RowMissing, RowMissing, RowMissing}));
    for (const PlaylistRow& row : list.model()->rows()) QCOMPARE(row.text(ColSize), QStringLiteral("0 Bytes"));
}

// A name given relative to the current folder loses its "." components only; ".." is left
// to the file system, which follows a linked folder to where it leads.
void TestPlaylistReader::relativeNamesKeepTheirDotDots() {
    write(QStringLiteral("here/sub/a.mp3"), "here");
    write(QStringLiteral("far/a.mp3"), "far");
    QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("far/deep")));
    // here/link leads to far/deep, so through the file system "link/../a.mp3" is far/a.mp3.
    // Collapsed as text it would be here/a.mp3, which does not exist.
    QVERIFY(QFile::link(dir_->filePath("far/deep"), dir_->filePath("here/link")));
    QVERIFY(QDir::setCurrent(dir_->filePath("here")));
    const QString here = QDir::currentPath();
    MainList list;
    makeList(list);
    for (const char* name : {"./sub/./a.mp3", "link/../a.mp3"}) {
        int insertPoint = 0;
        QVERIFY(AddStuff(list, QLatin1String(name), false, insertPoint));
    }
    // "./sub/./a.mp3" loses its "." components, while "link/../a.mp3" keeps its "..".
    QCOMPARE(RowPaths(list), (QStringList{here + "/sub/a.mp3", here + "/link/../a.mp3"}));
    // Both rows exist. This shows the ".." was left to the file system, which follows the link to
    // far/a.mp3.
    QCOMPARE(RowStates(list), (QList<int>{RowNormal, RowNormal}));
    // An entry of a playlist keeps its folder as composed, ".." and all.
    const QString m3u = write(QStringLiteral("here/list.m3u"), "link\\..\\a.mp3\r\n");
    int insertPoint = 0;
    QVERIFY(AddStuff(list, m3u, false, insertPoint));
    // The backslashes become slashes and the folder is composed on the playlist's folder with its
    // ".." intact, yet the row still resolves through the link.
    QCOMPARE(list.model()->row(2).text(ColPath), here + "/link/../");
    QCOMPARE(int(list.model()->row(2).state), int(RowNormal));
}

QTEST_GUILESS_MAIN(TestPlaylistReader)
#include "tst_playlistreader.moc"
