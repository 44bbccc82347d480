// The row summary of real audio files: type, stream texts, tags, "-" and "N/A", damaged and
// missing files, relative entries, and the genre and picture-type vocabularies.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "testenv.h"

// Tests for MediaInfoService. Every case runs against one shared component and service pair, so
// anything the service keeps from an earlier read carries over into later cases.
class TestMediaInfo : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs each slot ending in _data with the slot of the same name. The data slot adds
    // the columns and the named rows, and the test slot then runs once for each row.
    void summary_data();
    void summary();
    void missingFileKeepsNameAndFolder_data();
    void missingFileKeepsNameAndFolder();
    void relativeEntryResolvesAgainstCurrentFolder();
    void damagedFilesNeverStopARead_data();
    void damagedFilesNeverStopARead();
    void specialEmptyAndUnreadableFilesAreNotRead();
    void mp3WithoutVbrHeader_data();
    void mp3WithoutVbrHeader();
    void readMediaInfoFillsRecords();
    void vocabularies();

private:
    // m_component is declared before m_service, so it is constructed first. The service receives
    // it in its initializer, so swapping the two lines would hand the service an object that is
    // not yet built.
    AudioComponent m_component;
    MediaInfoService m_service{m_component};
};

// A text column is matched exactly unless it starts with "~", then as a regular expression.
static void compareText(const QString& actual, const QString& expected, const char* column) {
    // A leading "~" turns the expected text into a pattern. For example, "~\\d+ kbps VBR" becomes
    // "^\d+ kbps VBR$", so "192 kbps VBR" matches but "192 kbps" does not.
    if (expected.startsWith(QLatin1Char('~'))) {
        // The anchors force the pattern to cover the whole text. Without them, a pattern such as
        // "Stereo" would also accept "Joint Stereo".
        const QRegularExpression pattern(QLatin1Char('^') + expected.mid(1) + QLatin1Char('$'));
        // QFAIL expands to a return, so it leaves only this helper. summary() then goes on to
        // compare its later columns.
        if (!pattern.match(actual).hasMatch())
            QFAIL(qPrintable(QStringLiteral("%1: \"%2\" does not match %3")
                                 .arg(QLatin1String(column), actual, expected.mid(1))));
    } else if (actual != expected) {
        QFAIL(qPrintable(
            QStringLiteral("%1: \"%2\", expected \"%3\"").arg(QLatin1String(column), actual, expected)));
    }
}

// clang-format off
void TestMediaInfo::summary_data()
{
    // Every row must supply twelve values, in this order and with these types. A row with a
    // missing value or an extra one shifts all the columns after it.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QString>("bitrate");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("album");
    QTest::addColumn<QString>("track");

    // These are texts shared by the MP3 rows. The MP3 rows all expect code 1 and a one-second
    // duration.
    const QString mp3 = "MPEG Layer 3", l3 = "Layer 3", hz = "44100 Hz", js = "Joint Stereo";
    // The three tag layouts give the same texts, so a reader that only understands one layout
    // fails on the other two.
    QTest::newRow("cbr, ID3v1 only") << "cbr_v1.mp3" << 1 << mp3 << l3 << "128 kbps" << hz << js
                                     << 1 << "Cbr Title" << "Cbr Artist" << "Cbr Album" << "7";
    QTest::newRow("cbr, ID3v2 only") << "cbr_v2.mp3" << 1 << mp3 << l3 << "128 kbps" << hz << js
                                     << 1 << "Cbr Title" << "Cbr Artist" << "Cbr Album" << "7";
    QTest::newRow("cbr, both tags") << "cbr_both.mp3" << 1 << mp3 << l3 << "128 kbps" << hz << js
                                    << 1 << "Cbr Title" << "Cbr Artist" << "Cbr Album" << "7";
    // No tag at all: the ID3v1 default track 0 and "-" for the texts.
    QTest::newRow("cbr, no tag") << "cbr_none.mp3" << 1 << mp3 << l3 << "128 kbps" << hz << js
                                 << 1 << "-" << "-" << "-" << "0";
    // summary() lowercases the extension it expects. So "Song.MP3" expects ".mp3", and the
    // upper-case name must still be read as an MP3.
    QTest::newRow("upper-case extension") << "Song.MP3" << 1 << mp3 << l3 << "128 kbps" << hz
                                          << js << 1 << "-" << "-" << "-" << "0";
    // The VBR rows match the bitrate and the mode as patterns. Any whole number followed by " kbps
    // VBR" is accepted, and the mode may be "Stereo" or "Joint Stereo".
    for (const char* name : {"vbr_v1.mp3", "vbr_v2.mp3", "vbr_both.mp3"})
        QTest::newRow(name) << name << 1 << mp3 << l3 << "~\\d+ kbps VBR" << hz
                            << "~(Joint )?Stereo" << 1 << "Vbr Title" << "Vbr Artist"
                            << "Vbr Album" << "0";
    QTest::newRow("vbr, no tag") << "vbr_none.mp3" << 1 << mp3 << l3 << "~\\d+ kbps VBR" << hz
                                 << "~(Joint )?Stereo" << 1 << "-" << "-" << "-" << "0";
    // An empty ID3v2 field is taken from ID3v1.
    QTest::newRow("ID3v2 title, ID3v1 artist") << "mixed.mp3" << 1 << mp3 << l3 << "128 kbps"
                                               << hz << js << 1 << "Only V2 Title" << "V1 Artist"
                                               << "V1 Album" << "3";
    QTest::newRow("mono mp3") << "mono.mp3" << 1 << mp3 << l3 << "64 kbps" << hz << "Mono" << 1
                              << "-" << "-" << "-" << "0";
    // For OGG the layer is "N/A". An OGG file without comments expects track "-", where an MP3
    // without a tag expects "0".
    QTest::newRow("ogg, comments") << "tagged.ogg" << 6 << "OGG Vorbis" << "N/A" << "~\\d+ kbps"
                                   << hz << "Stereo" << 1 << "Ogg Title" << "Ogg Artist"
                                   << "Ogg Album" << "5";
    QTest::newRow("ogg, bare") << "bare.ogg" << 6 << "OGG Vorbis" << "N/A" << "~\\d+ kbps" << hz
                               << "Stereo" << 1 << "-" << "-" << "-" << "-";
    // FLAC shows the uncompressed rate of one channel over the rounded duration.
    QTest::newRow("flac, comments") << "tagged.flac" << 4 << "FLAC Format" << "~Ratio: \\d+%"
                                    << "689 kbps" << hz << "Stereo" << 1 << "Flac Title"
                                    << "Flac Artist" << "Flac Album" << "3";
    // The untagged FLAC has the same stream texts as the tagged one; only its tag columns change
    // to "-".
    QTest::newRow("flac, bare") << "bare.flac" << 4 << "FLAC Format" << "~Ratio: \\d+%"
                                << "689 kbps" << hz << "Stereo" << 1 << "-" << "-" << "-" << "-";
    // A mono 10-second file still shows 689 kbps. That is half of the stereo WAV's 1378 kbps,
    // because the rate counts one channel.
    QTest::newRow("flac mono 10 s") << "mono10.flac" << 4 << "FLAC Format" << "~Ratio: \\d+%"
                                    << "689 kbps" << hz << "Mono" << 10 << "-" << "-" << "-" << "-";
    // The duration 10.4 is rounded to 10, so the rate is divided by 10 rather than 10.4. That
    // gives 689 × 1.04 ≈ 716 kbps.
    QTest::newRow("flac mono 10.4 s") << "mono104.flac" << 4 << "FLAC Format" << "~Ratio: \\d+%"
                                      << "716 kbps" << hz << "Mono" << 10 << "-" << "-" << "-"
                                      << "-";
    // A WAV with no tags shows "N/A" in every tag column. Its 1378 kbps matches 176400 bytes per
    // second (checked in readMediaInfoFillsRecords) × 8 / 1024.
    QTest::newRow("wav") << "stereo.wav" << 5 << "WAV Format" << "FormatID: 1" << "1378 kbps"
                         << hz << "Stereo" << 1 << "N/A" << "N/A" << "N/A" << "N/A";
    // Types the program loads but keeps no records of: empty stream texts, "-" tags.
    const char* loadOnly[][2] = {{"any.wma", "2"}, {"any.ape", "3"}, {"any.mpp", "7"},
                                 {"any.aac", "8"}, {"any.mp4", "9"}, {"song.m4a", "100"}};
    // The type code is read from the second string, for example "100" for song.m4a. These rows
    // expect empty stream texts and a duration of 0.
    for (const auto& row : loadOnly)
        QTest::newRow(row[0]) << row[0] << QString(row[1]).toInt() << "" << "" << "" << "" << ""
                              << 0 << "-" << "-" << "-" << "-";
    // Files that are not what their name says read as "Unknown Type", and the row is made.
    for (const char* name : {"garbage.mp3", "garbage.flac", "garbage.ogg", "garbage.wav",
                             "empty.mp3", "truncated.mp3"})
        QTest::newRow(name) << name << 0 << "Unknown Type" << "-" << "-" << "-" << "-" << 0
                            << "N/A" << "N/A" << "N/A" << "N/A";
}
// clang-format on

void TestMediaInfo::summary() {
    // The file column is fetched by hand because the expected folder, extension and size are all
    // derived from it.
    QFETCH(QString, file);
    const QString path = TestEnv::fixture(file);
    MediaInfo info;
    const int code = m_service.GetMediaInfo(path, info);
    QTEST(code, "code");
    // Even unreadable or mislabeled fixtures exist on disk, so Exists must be true on every row.
    QVERIFY(info.Exists);
    QCOMPARE(info.FileName, file);
    // This is an exact comparison, so fixturesDir() must give the folder in the same form the
    // service builds, including the trailing separator.
    QCOMPARE(info.Folder, TestEnv::fixturesDir());
    // The expected extension runs from the last dot and is lowercased, so "Song.MP3" gives ".mp3".
    QCOMPARE(info.Extension, file.mid(file.lastIndexOf('.')).toLower());
    QCOMPARE(info.FileSize, QFileInfo(path).size());
    // Duration is cast to int to match the int column, since QTEST compares types strictly.
    QTEST(int(info.Duration), "duration");
    // Only the stream columns go through compareText and may be patterns. The tag columns below
    // are compared exactly.
    QFETCH(QString, type);
    compareText(info.TypeText, type, "type");
    QFETCH(QString, layer);
    compareText(info.Layer, layer, "layer");
    QFETCH(QString, bitrate);
    compareText(info.Bitrate, bitrate, "bitrate");
    QFETCH(QString, rate);
    compareText(info.SampleRate, rate, "rate");
    QFETCH(QString, mode);
    compareText(info.Mode, mode, "mode");
    QTEST(info.Title, "title");
    QTEST(info.Artist, "artist");
    QTEST(info.Album, "album");
    QTEST(info.Track, "track");
}

// clang-format off
void TestMediaInfo::missingFileKeepsNameAndFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("extension");
    // Nothing at these paths exists, so all the results come from splitting the path text.
    QTest::newRow("absolute") << "/no/such/folder/song.mp3" << "song.mp3" << "/no/such/folder/" << ".mp3";
    // The service makes a folder's and an extension's text once for the files that follow.
    QTest::newRow("same folder again") << "/no/such/folder/other.mp3" << "other.mp3" << "/no/such/folder/" << ".mp3";
    // The extension is lowercased even when no file is there.
    QTest::newRow("upper-case extension") << "/no/such/folder/LOUD.MP3" << "LOUD.MP3" << "/no/such/folder/" << ".mp3";
    // The doubled separator does not appear in Folder, which ends in a single "/".
    QTest::newRow("doubled separator") << "/no/such/folder//song.mp3" << "song.mp3" << "/no/such/folder/" << ".mp3";
    QTest::newRow("in the root") << "/song.mp3" << "song.mp3" << "/" << ".mp3";
    // An entry of a playlist made on Windows stays in its drive form.
    QTest::newRow("windows drive") << "C:\\Music\\Rock\\a.mp3" << "a.mp3" << "c:\\Music\\Rock\\" << ".mp3";
    // A name without a dot gives an empty extension.
    QTest::newRow("no extension") << "/no/such/README" << "README" << "/no/such/" << "";
    // Both leading backslashes of the network name are kept in Folder.
    QTest::newRow("windows network name") << "\\\\server\\music\\b.mp3" << "b.mp3"
                                          << "\\\\server\\music\\" << ".mp3";
}
// clang-format on

void TestMediaInfo::missingFileKeepsNameAndFolder() {
    QFETCH(QString, path);
    MediaInfo info;
    // A missing file returns code 0, leaving only the name fields filled.
    QCOMPARE(m_service.GetMediaInfo(path, info), 0);
    QVERIFY(!info.Exists);
    QTEST(info.FileName, "fileName");
    QTEST(info.Folder, "folder");
    QTEST(info.Extension, "extension");
    QCOMPARE(info.FileSize, 0);
    QCOMPARE(info.Duration, 0);
    QVERIFY(info.TypeText.isEmpty());
    QVERIFY(info.Title.isEmpty());
    // For a missing file, ReadMediaInfo returns 100, the same value it gives song.m4a further
    // down.
    QCOMPARE(m_service.ReadMediaInfo(path), 100);
    QCOMPARE(m_service.DetectMediaType(path), 0);
}

void TestMediaInfo::relativeEntryResolvesAgainstCurrentFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The layout makes the entries resolve differently when a link is followed than when ".." is
    // removed from the text.
    QVERIFY(QDir(dir.path()).mkpath("music/sub"));
    QVERIFY(QFile::copy(TestEnv::fixture("cbr_v1.mp3"), dir.filePath("music/sub/a.mp3")));
    QVERIFY(QDir(dir.path()).mkpath("other/deep"));
    QVERIFY(QFile::copy(TestEnv::fixture("cbr_v1.mp3"), dir.filePath("other/a.mp3")));
    // music/a.mp3 is a WAV file. If "link/.." were collapsed as text, it would land in music and
    // read this file, and the "Cbr Title" check would fail. Only by following the link to other is
    // the MP3 reached.
    QVERIFY(QFile::copy(TestEnv::fixture("stereo.wav"), dir.filePath("music/a.mp3")));
    // On Unix, QFile::link makes a symbolic link, so music/link leads to other/deep.
    QVERIFY(QFile::link(dir.filePath("other/deep"), dir.filePath("music/link")));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.filePath("music")));
    // The current path is read back after setCurrent because the temporary folder may be reached
    // through a link. The expected folders must use the form the process now reports.
    const QString here = QDir::currentPath();  // the canonical form of the temporary folder

    struct Case {
        QString entry;
        QString folder;
    };
    // The expected folders keep "." and ".." exactly as they are written, while backslashes become
    // "/".
    const Case cases[] = {
        {"sub/a.mp3", here + "/sub/"},
        {"sub\\a.mp3", here + "/sub/"},  // written on Windows
        {"./sub/../sub/a.mp3", here + "/./sub/../sub/"},
        // "link" leads to other/deep: link/.. is other, which holds another a.mp3.
        {"link/../a.mp3", here + "/link/../"},
        {"link\\..\\a.mp3", here + "/link/../"},
    };
    // Each entry must reach a real MP3: code 1, the name a.mp3 and its ID3 title.
    for (const Case& c : cases) {
        MediaInfo info;
        const int code = m_service.GetMediaInfo(c.entry, info);
        QCOMPARE(code, 1);
        QVERIFY(info.Exists);
        QCOMPARE(info.Folder, c.folder);
        QCOMPARE(info.FileName, QStringLiteral("a.mp3"));
        QCOMPARE(info.Title, QStringLiteral("Cbr Title"));
    }
    MediaInfo missing;
    // A missing relative entry is still joined to the current folder, and its backslash becomes
    // "/".
    QCOMPARE(m_service.GetMediaInfo("gone\\b.mp3", missing), 0);
    QCOMPARE(missing.Folder, here + "/gone/");
    QCOMPARE(missing.FileName, QStringLiteral("b.mp3"));
    // This restores the working folder so that the later tests resolve relative names against the
    // original folder.
    QVERIFY(QDir::setCurrent(before));
}

// clang-format off
void TestMediaInfo::damagedFilesNeverStopARead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // This is three megabytes of repeatable noise. Because the seed is fixed, every run writes the
    // same bytes.
    QByteArray noise(3 * 1024 * 1024, '\0');
    // Each step updates the 32-bit state, and the top 8 bits of the new state become the next
    // byte.
    quint32 seed = 12345;
    for (char& c : noise) {
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 24);
    }
    // The whole file is only 14 bytes: a 10-byte header followed by "tiny".
    const QByteArray hugeTag = QByteArray("ID3\x03\x00\x00\x7f\x7f\x7f\x7f", 10) + "tiny";
    // This builds 200000 copies of an 11-byte block, 2,200,000 bytes in all, to test that scanning
    // a large file finishes in time.
    QByteArray frames;
    // Frame syncs everywhere, none confirmed by a following frame.
    for (int i = 0; i < 200000; ++i)
        frames += QByteArray("\xff\xfb\x90\x64", 4) + QByteArray(7, 'x');
    const QByteArray flac = TestEnv::readFile(TestEnv::fixture("tagged.flac"));
    const QByteArray ogg = TestEnv::readFile(TestEnv::fixture("tagged.ogg"));
    const QByteArray wav = TestEnv::readFile(TestEnv::fixture("stereo.wav"));
    // The first 36 bytes of the real WAV are followed by a "LIST" id and a 4-byte size, and the
    // file ends there at 44 bytes.
    QByteArray bigChunk = wav.left(36) + "LIST" + QByteArray("\xff\xff\xff\x7f", 4);
    QTest::newRow("random bytes as mp3") << "noise.mp3" << noise;
    QTest::newRow("random bytes as flac") << "noise.flac" << noise;
    QTest::newRow("random bytes as ogg") << "noise.ogg" << noise;
    QTest::newRow("ID3v2 size past the end") << "tag.mp3" << hugeTag;
    QTest::newRow("unconfirmed frame syncs") << "syncs.mp3" << frames;
    QTest::newRow("flac cut short") << "cut.flac" << flac.left(200);
    QTest::newRow("ogg cut short") << "cut.ogg" << ogg.left(200);
    QTest::newRow("wav header only") << "cut.wav" << wav.left(44);
    QTest::newRow("wav chunk size past the end") << "chunk.wav" << bigChunk;
    // A whole, valid WAV is named .mp3. Since the extension selects the reader, the test expects
    // "Unknown Type".
    QTest::newRow("wav named mp3") << "wave.mp3" << wav;
}
// clang-format on

void TestMediaInfo::damagedFilesNeverStopARead() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(TestEnv::writeFile(path, bytes));
    MediaInfo info;
    QElapsedTimer clock;
    clock.start();
    const int code = m_service.GetMediaInfo(path, info);
    // The five-second limit fails the row if a reader loops or crawls on bad sizes, instead of
    // letting the run hang.
    QVERIFY2(clock.elapsed() < 5000, "reading a damaged file took too long");
    QCOMPARE(code, 0);
    QVERIFY(info.Exists);
    QCOMPARE(info.TypeText, QStringLiteral("Unknown Type"));
    QCOMPARE(info.Duration, 0);
    // A damaged file gives "N/A" tags, the same as the garbage rows in summary().
    QCOMPARE(info.Title, QStringLiteral("N/A"));
}

// A FIFO or device is no file at all (reading it would block or never end); an empty file
// and one that cannot be read are files without media information: size 0, nothing read.
void TestMediaInfo::specialEmptyAndUnreadableFilesAreNotRead() {
    QTemporaryDir dir;
    // This opens the folder to other users so that the forked child, running as another user, can
    // reach locked.mp3. That leaves the file's own mode as the only thing stopping the read.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QString fifo = dir.filePath("fifo.mp3");
    // A FIFO with no writer would block any open or read, so the service must report it without
    // reading.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const QString zero = dir.filePath("zero.flac");
    // The link gives the name a .flac extension, but its target /dev/zero returns bytes forever.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zero));
    // Both must be reported as not existing, with size 0 and type 0.
    for (const QString& path : {fifo, zero}) {
        MediaInfo info;
        QCOMPARE(m_service.GetMediaInfo(path, info), 0);
        QVERIFY(!info.Exists);
        QCOMPARE(info.FileSize, 0);
        QCOMPARE(m_service.DetectMediaType(path), 0);
    }
    const QString empty = dir.filePath("empty.mp3");
    // An empty regular file is still a file, so it is expected to read as "Unknown Type" rather
    // than as missing.
    QVERIFY(TestEnv::writeFile(empty, QByteArray()));
    MediaInfo info;
    QCOMPARE(m_service.GetMediaInfo(empty, info), 0);
    QCOMPARE(info.FileSize, 0);
    QCOMPARE(info.TypeText, QStringLiteral("Unknown Type"));

    // Unreadable: mode 000, looked at by a user the permissions apply to (not root).
    const QString locked = dir.filePath("locked.mp3");
    QVERIFY(QFile::copy(TestEnv::fixture("cbr_v1.mp3"), locked));
    QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0) == 0);
    // The fork keeps the change of user out of the test process. The child reports back only
    // through its exit code: 0 when the result is correct, 3 when it is wrong, and 4 when it could
    // not change user.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // Mode 000 does not stop root from reading, so a root child switches to another group and
        // user. setgid must come first, because after setuid the process can no longer change its
        // group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(4);
        MediaInfo lockedInfo;
        const int code = m_service.GetMediaInfo(locked, lockedInfo);
        // _exit ends the copied process without running the parent's exit handlers or Qt teardown
        // a second time.
        _exit(code == 0 && lockedInfo.FileSize == 0 && lockedInfo.Duration == 0 ? 0 : 3);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    // Exit code 4 means the check could not be made, so it becomes a skip rather than a failure.
    if (WEXITSTATUS(status) == 4) QSKIP("no other user to read the file as");
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TestMediaInfo::mp3WithoutVbrHeader_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("vbr");
    QTest::newRow("varying, 5 s") << "vbr_noheader5.mp3" << 5 << true;
    QTest::newRow("varying, 20 s") << "vbr_noheader20.mp3" << 20 << true;
    // A constant-rate file without a header must show a plain "kbps" rate, with no " VBR".
    QTest::newRow("constant") << "cbr_noheader.mp3" << 1 << false;
}

// Without a Xing/VBRI header the first frame says nothing of a varying stream (a 5 s file
// showed 0:02 at the first frame's 224 kbps): its frames are counted, the rate averaged.
void TestMediaInfo::mp3WithoutVbrHeader() {
    QFETCH(QString, file);
    QFETCH(int, seconds);
    QFETCH(bool, vbr);
    const QString path = TestEnv::fixture(file);
    MediaInfo info;
    QCOMPARE(m_service.GetMediaInfo(path, info), 1);
    QCOMPARE(info.Duration, seconds);
    QCOMPARE(info.Bitrate.endsWith(QStringLiteral(" kbps VBR")), vbr);
    // The number is the first word of the text, so "192 kbps VBR" gives 192.
    const int rate = info.Bitrate.section(QLatin1Char(' '), 0, 0).toInt();
    // The average: the stream's bits over its time.
    const double expected = double(QFileInfo(path).size()) * 8 / (seconds * 1000.0);
    // The shown rate must fall within 5% of the file's average rate.
    QVERIFY2(std::abs(rate - expected) < expected * 0.05, qPrintable(info.Bitrate));
    // ReadMediaInfo fills mpeg.Frames. For the 5-second file, 5 × 44100 / 1152 ≈ 191.4, so the
    // count must be between 188 and 195.
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    // Every frame, with the few the encoder adds at both ends.
    QVERIFY(std::abs(m_service.mpeg.Frames - seconds * 44100.0 / 1152) < 4);
}

void TestMediaInfo::readMediaInfoFillsRecords() {
    // Each ReadMediaInfo call fills the service's per-format records, and the lines after it read
    // those records.
    QCOMPARE(m_service.ReadMediaInfo(TestEnv::fixture("cbr_both.mp3")), 1);
    QVERIFY(m_service.mpeg.Found);
    QCOMPARE(m_service.mpeg.Version, QStringLiteral("MPEG 1.0"));
    QCOMPARE(m_service.mpeg.SampleRate, 44100);
    QVERIFY(m_service.id3v1.Present);
    QVERIFY(m_service.id3v2.Present);
    // Genre id 17 is "Rock" in GenreList(), which matches the ID3v2 genre text.
    QCOMPARE(m_service.id3v1.GenreID, std::int16_t(17));
    QCOMPARE(m_service.id3v1.Year, QStringLiteral("2001"));
    QCOMPARE(m_service.id3v2.Year, QStringLiteral("2001"));
    QCOMPARE(m_service.id3v2.Genre, QStringLiteral("Rock"));

    QCOMPARE(m_service.ReadMediaInfo(TestEnv::fixture("stereo.wav")), 5);
    // 176400 equals 44100 × 4, the sample rate times the BlockAlign checked below.
    QCOMPARE(m_service.wav.BytesPerSecond, 176400);
    QCOMPARE(m_service.wav.BlockAlign, std::int16_t(4));
    QCOMPARE(m_service.wav.BitsPerSample, std::int16_t(16));
    QCOMPARE(m_service.wav.HeaderSize, 44);

    QCOMPARE(m_service.ReadMediaInfo(TestEnv::fixture("mono10.flac")), 4);
    // 441000 samples at 44100 Hz make 10 seconds, which is the duration the "flac mono 10 s" row
    // expects.
    QCOMPARE(m_service.flac.Samples, std::int64_t(441000));
    QCOMPARE(m_service.flac.Channels, std::int16_t(1));
    // Ratio is a percentage and must lie strictly between 0 and 100.
    QVERIFY(m_service.flac.Ratio > 0 && m_service.flac.Ratio < 100);
    QVERIFY(m_service.flacTag.Present);

    QCOMPARE(m_service.ReadMediaInfo(TestEnv::fixture("tagged.ogg")), 6);
    QVERIFY(m_service.oggTag.Present);
    QCOMPARE(m_service.oggTag.Genre, QStringLiteral("Jazz"));
    QVERIFY(!m_service.oggTag.Vendor.isEmpty());
    QVERIFY(m_service.ogg.NominalBitrate > 0);

    // The extension decides the type, whatever the contents say.
    QTemporaryDir dir;
    const QString flacAsMp3 = dir.filePath("flac.mp3");
    QVERIFY(QFile::copy(TestEnv::fixture("tagged.flac"), flacAsMp3));
    // The component identifies the contents as FLAC (4), but the service goes by the extension and
    // gives 1. Reading the file as that type then yields 0.
    QCOMPARE(m_component.FileInfo(flacAsMp3), 4);
    QCOMPARE(m_service.DetectMediaType(flacAsMp3), 1);
    QCOMPARE(m_service.ReadMediaInfo(flacAsMp3), 0);
    // An m4a file gives 100, the same value as a missing file.
    QCOMPARE(m_service.ReadMediaInfo(TestEnv::fixture("song.m4a")), 100);
}

void TestMediaInfo::vocabularies() {
    const QStringList& genres = m_service.GenreList();
    // The list holds exactly 148 entries. The index checks below fix the exact text at those
    // positions.
    QCOMPARE(genres.size(), 148);
    QCOMPARE(genres.first(), QStringLiteral("Blues"));
    QCOMPARE(genres.last(), QStringLiteral("Synth Pop"));
    QCOMPARE(genres.at(17), QStringLiteral("Rock"));
    QCOMPARE(genres.at(67), QStringLiteral("Phychedelic"));
    QCOMPARE(genres.at(90), QStringLiteral("Avantegarde"));
    QCOMPARE(genres.at(131), QStringLiteral("indie"));
    QCOMPARE(genres.at(133), QStringLiteral("Negerpunk"));
    QCOMPARE(genres.at(140), QStringLiteral("Comteporary Christian"));

    const QStringList& pictures = m_service.PictureTypeList();
    // The picture-type list holds 21 entries, from "Other" at index 0 to the last.
    QCOMPARE(pictures.size(), 21);
    QCOMPARE(pictures.first(), QStringLiteral("Other"));
    QCOMPARE(pictures.at(3), QStringLiteral("Cover front"));
    QCOMPARE(pictures.at(6), QStringLiteral("Media ( label side of CD )"));
    QCOMPARE(pictures.at(17), QStringLiteral("A bright coloured fish"));
    QCOMPARE(pictures.last(), QStringLiteral("Publisher/Studio logotype"));

    // If the build appended instead of replacing, the list would grow to 296 entries.
    m_service.BuildGenreList();  // building again replaces, never appends
    QCOMPARE(m_service.GenreList().size(), 148);

    // MediaTypeLongName is static and needs no service instance.
    QCOMPARE(MediaInfoService::MediaTypeLongName(0), QStringLiteral("Unknown Type"));
    QCOMPARE(MediaInfoService::MediaTypeLongName(8), QStringLiteral("MPEG-2 Advanced Audio Coding"));
    // The extension is matched without regard to case, so ".FLAC" gives 4.
    QCOMPARE(MediaInfoService::MediaTypeFromExtension("/a/b.FLAC"), 4);
    // Only the last path part counts: "/a.mp3/b" has no extension, so the result is 0.
    QCOMPARE(MediaInfoService::MediaTypeFromExtension("/a.mp3/b"), 0);
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, without any GUI.
QTEST_GUILESS_MAIN(TestMediaInfo)
#include "tst_mediainfo.moc"
