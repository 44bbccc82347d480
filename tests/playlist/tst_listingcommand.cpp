/*
 * Runs the built krvple30 with --list, once on a folder and once on a playlist of each supported
 * format, all inside a temporary folder. Each output line is split on tabs and checked field by
 * field. Every run points XDG_CONFIG_HOME at a second, empty temporary folder, and the test
 * afterwards checks that this folder is still empty. A separate test checks that relative names
 * resolve against the working folder the program was started in.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "testenv.h"

// Runs the built "krvple30 --list" as a user would from a shell.
class TestListingCommand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listsFolderAndEveryPlaylistFormat_data();
    void listsFolderAndEveryPlaylistFormat();
    void relativeNamesMeanTheStartFolder();

private:
    QStringList run(const QStringList& names, const QString& workingFolder = QString());
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString copyFixture(const QString& fixture, const QString& name) {
        TestEnv::writeFile(path(name), TestEnv::readFile(TestEnv::fixture(fixture)));
        return path(name);
    }

    QTemporaryDir dir_;
    QTemporaryDir config_;
};

void TestListingCommand::initTestCase() {
    // Without audio fixtures the whole class is skipped. The text file is there so that listing
    // the folder yields only the three audio files.
    if (TestEnv::fixturesDir().isEmpty()) QSKIP("no audio fixtures");
    QVERIFY(QFileInfo::exists(TestEnv::binaryDir() + "krvple30"));
    copyFixture("cbr_v2.mp3", "f/song.mp3");
    copyFixture("stereo.wav", "f/wave.wav");
    copyFixture("tagged.ogg", "f/sub/tune.ogg");
    TestEnv::writeFile(path("f/notes.txt"), "not listed");
}

QStringList TestListingCommand::run(const QStringList& names, const QString& workingFolder) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config_.path());
    process.setProcessEnvironment(env);
    if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
    process.start(TestEnv::binaryDir() + "krvple30", QStringList{"--list"} + names);
    // A run that has not finished after 60000 ms becomes the single line "timeout". A crash or a
    // nonzero exit becomes one line with the exit code and stderr, so the comparisons that follow
    // show the cause.
    if (!process.waitForFinished(60000)) return {"timeout"};
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {"exit " + QString::number(process.exitCode()) + ": " +
                QString::fromUtf8(process.readAllStandardError())};
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    // Output ending in '\n' splits with a trailing empty string, for example "a\nb\n" into "a",
    // "b" and "", so the empty last element is dropped.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

void TestListingCommand::listsFolderAndEveryPlaylistFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");  // "" lists the folder itself
    // f/gone.mp3 is never created, but the list still gives it a line of its own.
    QTest::addColumn<bool>("withMissing");
    QTest::newRow("folder") << "f" << QByteArray() << false;
    QTest::newRow("m3u") << "x.m3u"
                         << QByteArray(
                                "#EXTM3U\r\nf/song.mp3\r\nf/wave.wav\r\nf/sub/tune.ogg\r\nf/gone.mp3\r\n")
                         << true;
    QTest::newRow("pls") << "x.pls"
                         << QByteArray(
                                "[playlist]\nFile1=f/song.mp3\nFile2=f/wave.wav\nFile3=f/sub/tune.ogg\n"
                                "File4=f/gone.mp3\nNumberOfEntries=4\nVersion=2\n")
                         << true;
    // The bm format alternates a path line and a title line, and its paths use backslashes.
    QTest::newRow("bm") << "x.bm"
                        << QByteArray(
                               "f\\song.mp3\r\nSong\r\nf\\wave.wav\r\nWave\r\nf\\sub\\tune.ogg\r\nTune\r\n"
                               "f\\gone.mp3\r\nGone\r\n")
                        << true;
    QTest::newRow("lst") << "x.lst" << QByteArray("f/song.mp3\nf/wave.wav\nf/sub/tune.ogg\nf/gone.mp3\n")
                         << true;
}

void TestListingCommand::listsFolderAndEveryPlaylistFormat() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, withMissing);
    if (!content.isEmpty()) TestEnv::writeFile(path(name), content);
    const QStringList lines = run({path(name)});
    QCOMPARE(lines.size(), withMissing ? 4 : 3);

    const QString f = path("f/");
    QStringList song = lines[0].split('\t');
    QCOMPARE(song.size(), 17);
    // song[4] is compared with itself, so this field is left unchecked for the mp3. For the wav it
    // is fixed at "172 Kb".
    QCOMPARE(song.mid(0, 6), (QStringList{"1", "0", "song.mp3", "0:01", song[4], f}));
    QCOMPARE(song[6], QStringLiteral("MPEG Layer 3"));
    QCOMPARE(song[11], QStringLiteral("1"));  // HiddenLen
    QCOMPARE(song[12], QString::number(QFileInfo(f + "song.mp3").size()));
    // Field 13 numbers the entries in list order, counting 1, 2 and 3 for song, wave and tune.
    QCOMPARE(song[13], QStringLiteral("1"));  // Original Order
    QCOMPARE(song.mid(14), (QStringList{"Cbr Title", "Cbr Artist", "Cbr Album"}));

    const QStringList wave = lines[1].split('\t');
    QCOMPARE(wave.mid(0, 7), (QStringList{"1", "0", "wave.wav", "0:01", "172 Kb", f, "WAV Format"}));
    QCOMPARE(wave[13], QStringLiteral("2"));
    const QStringList tune = lines[2].split('\t');
    QCOMPARE(tune.mid(0, 7), (QStringList{"1", "0", "tune.ogg", "0:01", tune[4], f + "sub/", "OGG Vorbis"}));
    QCOMPARE(tune.mid(13), (QStringList{"3", "Ogg Title", "Ogg Artist", "Ogg Album"}));
    // The missing file's line has six filled fields and then 11 tabs, which makes 17 fields, the
    // same count as a found file. Its first two fields read 2 and 1 instead of 1 and 0.
    if (withMissing) QCOMPARE(lines[3], "2\t1\tgone.mp3\t0:00\t0 Bytes\t" + f + QString(11, '\t'));
    // Nothing of the user's settings was written.
    QVERIFY(QDir(config_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void TestListingCommand::relativeNamesMeanTheStartFolder() {
    TestEnv::writeFile(path("lists/y.m3u"), "../f/wave.wav\r\n");
    // The playlist moves the current folder to lists/; the folder name after it still
    // means f/ beside lists/, and a name that does not exist adds nothing.
    const QStringList lines = run({"lists/y.m3u", "f/sub", "no-such-thing"}, dir_.path());
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith("1\t0\twave.wav\t"), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith("1\t0\ttune.ogg\t"), qPrintable(lines[1]));
    // Field 5 holds the file's folder, which comes out as the full path of f/sub/ under the
    // temporary folder.
    QCOMPARE(lines[1].split('\t')[5], path("f/sub/"));
}

QTEST_GUILESS_MAIN(TestListingCommand)
#include "tst_listingcommand.moc"
