// The real krvple30 --tags and --copy-tags: the lines printed for each type, the names
// refused, a copy from one MP3 to others read back through --tags, the user's read-only
// setting (read, never written) and a write cut short by a file-size limit.

#include <signal.h>
#include <sys/resource.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/settings/applicationname.h"
#include "platform/inisettingsstore.h"
#include "richmp3.h"
#include "testenv.h"

namespace {

// status stays -1 unless the process exited normally, so a crash or a timeout reads as -1.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// The display variables are removed so the program runs with no display. A file-size limit, when
// given, is set in the child only.
Run RunEditor(const QStringList& arguments, qint64 fileSizeLimit = -1) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess process;
    process.setProcessEnvironment(env);
    if (fileSizeLimit > 0)
        process.setChildProcessModifier([fileSizeLimit] {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = rlim_t(fileSizeLimit);
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    process.start(TestEnv::binaryDir() + QStringLiteral("krvple30"), arguments);
    Run run;
    // After 60 seconds the child is killed, and the Run is returned with status -1 and empty
    // outputs.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The lines of --tags without the file lines, and with the pictures by type only (a copy
// embeds bitmaps, so sizes differ from the source's JPEG and PNG).
QStringList TagLines(const QString& out) {
    // For example, "Picture\tCover front\t1234" becomes "Picture\tCover front". Joined files are
    // compared by which pictures they hold, not by byte size.
    QStringList lines;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("file\t")) continue;
        lines << (line.startsWith("Picture\t") ? line.section('\t', 0, 1) : line);
    }
    return lines;
}

}  // namespace

class TestTagsCommand : public QObject {
    Q_OBJECT

private slots:
    void init();
    void tagsPrintsEveryFieldOfEachType();
    void copyTagsToOtherFiles();
    void copyTagsReadsTheReadOnlySetting();
    void copyTagsCutShortBySizeLimit();

private:
    QString copyOf(const char* fixture, const QString& name);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTagsCommand::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestTagsCommand::copyOf(const char* fixture, const QString& name) {
    const QString path = m_dir->filePath(name);
    QFile::copy(TestEnv::fixture(fixture), path);
    // The copy gets owner read and write regardless of the permissions the fixture has.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void TestTagsCommand::tagsPrintsEveryFieldOfEachType() {
    const QString rich = copyOf("cbr_none.mp3", "rich.mp3");
    QVERIFY(RichMp3::Write(rich));
    const QString ogg = copyOf("tagged.ogg", "a.ogg");
    const QString flac = copyOf("tagged.flac", "a.flac");
    const QString wav = copyOf("stereo.wav", "a.wav");
    const QString playlist = m_dir->filePath("list.m3u");
    // The playlist names the rich file, yet it is refused itself rather than expanded.
    QVERIFY(TestEnv::writeFile(playlist, rich.toUtf8() + "\n"));
    const QString missing = m_dir->filePath("missing.mp3");
    const Run run = RunEditor({"--tags", rich, m_dir->path(), ogg, playlist, flac, missing, wav});
    // Any refused name gives status 1. Three refused names give exactly three stderr lines, while
    // the readable files are still printed.
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err.count('\n'), 3);
    for (const QString& refused : QStringList{m_dir->path(), playlist, missing})
        QVERIFY2(run.err.contains(refused + ": not a readable media file"), qPrintable(run.err));

    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), "file\t\t" + rich);
    // Newlines, carriage returns and tabs inside values are printed as backslash escapes, so each
    // field stays on one tab-separated line.
    for (const QString& line : QStringList{"ID3v1\tPresent\tYes", "ID3v1\tTrack\t9", "ID3v1\tGenreID\t79", "ID3v2\tTrack\t07/12",
          "ID3v2\tTitle\tRich Title \u00e9\u4e2d", "ID3v2\tTextwriter\tWriter\\nsecond line",
          "ID3v2\tAudiofileURL\thttp://example.com/file", "Lyrics\tLyrics\tLa la la\\r\\nsecond verse",
          "Comment\t\tFirst comment", "Comment\tsecond\tSecond\\tcomment",
          "Picture\tCover front\t" + QString::number(RichMp3::FrontCover().size()),
          "Picture\tOther\t" + QString::number(RichMp3::OtherPicture().size()), "Ogg\tTitle\tOgg Title",
          "Ogg\tTrack\t5", "FLAC\tGenre\tBlues", "FLAC\tTrackNumber\t3"})
        QVERIFY2(lines.contains(line), qPrintable(line));
    // A picture type the file lacks is not printed at all, not even with size 0.
    QVERIFY(!lines.contains("Picture\tCover back\t0"));
    // The WAV file: its file line only, and last.
    QCOMPARE(lines.last(), "file\t\t" + wav);
    // Blocks in the order named.
    QVERIFY(lines.indexOf("file\t\t" + ogg) < lines.indexOf("file\t\t" + flac));
}

void TestTagsCommand::copyTagsToOtherFiles() {
    const QString rich = copyOf("cbr_none.mp3", "rich.mp3");
    QVERIFY(RichMp3::Write(rich));
    const QString a = copyOf("cbr_both.mp3", "a.mp3");
    const QString b = copyOf("cover.mp3", "b.mp3");
    const QString ogg = copyOf("tagged.ogg", "c.ogg");
    const QByteArray oggBefore = TestEnv::readFile(ogg);
    // The Ogg target is refused for its type, yet a and b after it are still written. Its refusal
    // is the only stderr line.
    const Run copy = RunEditor({"--copy-tags", rich, a, ogg, b});
    QCOMPARE(copy.status, 1);
    QCOMPARE(copy.err, "krvple30: " + ogg + ": not of the same type as " + rich + ", refused\n");
    QCOMPARE(TestEnv::readFile(ogg), oggBefore);

    const QStringList expected = TagLines(RunEditor({"--tags", rich}).out);
    // More than 30 lines shows the comparison covers the whole rich tag, not just a few fields.
    QVERIFY(expected.size() > 30);
    for (const QString& target : QStringList{a, b}) QCOMPARE(TagLines(RunEditor({"--tags", target}).out), expected);

    const Run allWritten = RunEditor({"--copy-tags", rich, a});
    QCOMPARE(allWritten.status, 0);
    QCOMPARE(allWritten.err, QString());
}

void TestTagsCommand::copyTagsReadsTheReadOnlySetting() {
    const QString from = copyOf("cbr_both.mp3", "from.mp3");
    const QString target = copyOf("cbr_none.mp3", "ro.mp3");
    // Only ReadOwner is set, so the target has no write bit.
    QFile::setPermissions(target, QFile::ReadOwner);
    const QByteArray before = TestEnv::readFile(target);
    // The option is on by default: the user turned it off.
    IniSettingsStore store;
    const QString ini = store.filePath(KrvpleApplicationName());
    QVERIFY(store.write(KrvpleApplicationName(), "SSE", "MRT", "False"));
    // flush writes the setting to disk before the child process starts and reads it.
    store.flush();

    const Run refused = RunEditor({"--copy-tags", from, target});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains(target + ": Updating some of the tags failed due to an I/O access error"),
             qPrintable(refused.err));
    QCOMPARE(TestEnv::readFile(target), before);

    QVERIFY(store.write(KrvpleApplicationName(), "SSE", "MRT", "True"));
    store.flush();
    // The settings file is snapshotted so that the comparison after the run shows the program read
    // it without writing it.
    const QByteArray settings = TestEnv::readFile(ini);
    const Run written = RunEditor({"--copy-tags", from, target});
    QCOMPARE(TestEnv::readFile(ini), settings);  // read, never written
    // The file is removed, so later runs fall back to the default setting.
    QFile::remove(ini);
    QCOMPARE(written.status, 0);
    QVERIFY(TagLines(RunEditor({"--tags", target}).out).contains("ID3v2\tTitle\tCbr Title"));
    // After the write, the target again has no owner write bit.
    QVERIFY(!(QFile::permissions(target) & QFile::WriteOwner));
}

void TestTagsCommand::copyTagsCutShortBySizeLimit() {
    // A source with one small picture (some 4 KB as a bitmap).
    const QString from = copyOf("cbr_none.mp3", "from.mp3");
    {
        // The TagLib file is scoped so it is saved and closed before the copies are made.
        TagLib::MPEG::File file(PathToBytes(from).constData());
        RichMp3::AddPicture(file.ID3v2Tag(true), 3, RichMp3::BackCover(), "image/jpeg");
        QVERIFY(file.save());
    }
    const QString target = copyOf("cbr_none.mp3", "target.mp3");
    const qint64 size = QFileInfo(target).size();
    // Room for the picture on its way, not for the target's grown tag.
    const Run run = RunEditor({"--copy-tags", from, target}, size + 2000);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(target + ": Updating some of the tags failed due to an I/O access error"),
             qPrintable(run.err));
    // Still a file the program reads.
    const Run tags = RunEditor({"--tags", target});
    QCOMPARE(tags.status, 0);
    // After the failed write, --tags still succeeds, and its first line is the target's file line.
    QVERIFY(tags.out.startsWith("file\t\t" + target + "\n"));
}

QTEST_GUILESS_MAIN(TestTagsCommand)
#include "tst_tagscommand.moc"
