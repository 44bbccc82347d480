// The built krvmp3fb as a real process under the offscreen platform, on a temporary disc,
// with a recording xdg-open first on PATH: start, scan, summary, search, double-click and
// Close, and a copy of the program that browses the folder it was copied to. The program
// is watched and driven by a Qt plugin of the tests (probe/browserprobe.cpp), so it ships
// without a test hook.
#include <QProcess>
#include <QStorageInfo>
#include <QtTest>

#include "core/util/stringprocessing.h"
#include "testdisc.h"

// Each slot starts the built program through run(), which gives the probe a script and reads back
// its output lines. initTestCase must run first, because it fills disc_ and writes the recording
// xdg-open under work_.
class BrowserProcessTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startScanSummaryAndClose();
    void copiedProgramBrowsesItsOwnFolder();
    void refusesOtherArguments_data();
    void refusesOtherArguments();

private:
    // One run's outcome. finished is false when the two-minute wait ran out and the process was
    // killed. exitCode stays -1 unless the process exited normally.
    struct Run {
        bool finished = false;
        int exitCode = -1;
        QStringList probe;  // what the probe wrote
        QString errors;
    };
    Run run(const QString& program, const QStringList& arguments, const QString& script);
    QString work(const QString& name) const { return work_.path() + QLatin1Char('/') + name; }
    QStringList expectedSummary(const QString& root, int files, int folders) const;

    // Holds bin/xdg-open, script.txt, probe.txt and opened.txt, and is the program's working
    // directory in every run.
    QTemporaryDir work_;
    TestDisc disc_;
};

void BrowserProcessTest::initTestCase() {
    // Skipped rather than failed: makeSample copies these fixtures, so without them the setup
    // cannot succeed.
    if (!QFile::exists(TestEnv::fixture(QStringLiteral("stereo.wav")))) QSKIP("audio fixtures missing");
    QVERIFY(QFile::exists(TestEnv::binaryDir() + QStringLiteral("krvmp3fb")));
    QVERIFY(disc_.makeSample());
    // Whatever the program hands to the desktop ends up in a file.
    QVERIFY(TestEnv::writeFile(work("bin/xdg-open"),
                               "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$KRV_XDG_OPEN_LOG\"\n"));
    // A shell script needs read as well as execute permission to run, so the owner gets both.
    QVERIFY(QFile::setPermissions(work("bin/xdg-open"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

BrowserProcessTest::Run BrowserProcessTest::run(const QString& program, const QStringList& arguments,
                                                const QString& script) {
    // Without this, a run whose probe writes nothing, such as one with refused arguments, would
    // read the previous run's lines.
    QFile::remove(work("probe.txt"));
    TestEnv::writeFile(work("script.txt"), script.toUtf8());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The recording xdg-open comes first on PATH, ahead of the system's own.
    env.insert(QStringLiteral("PATH"), work("bin") + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("KRV_XDG_OPEN_LOG"), work("opened.txt"));
    // These two variables make Qt load the krvbrowserprobe generic plugin into the program from
    // the tests' plugin folder.
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KRV_BROWSER_PROBE_DIR));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("krvbrowserprobe"));
    env.insert(QStringLiteral("KRV_BROWSER_PROBE_SCRIPT"), work("script.txt"));
    env.insert(QStringLiteral("KRV_BROWSER_PROBE_OUT"), work("probe.txt"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(work_.path());
    process.start(program, arguments);
    Run result;
    // The wait lasts up to 120,000 ms, which is two minutes. On timeout the process is killed and
    // waited for again before QProcess goes out of scope.
    result.finished = process.waitForFinished(120000);
    if (!result.finished) {
        process.kill();
        process.waitForFinished();
    }
    // A crash or a kill maps to -1, which never equals the 0 or 2 that the tests expect.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.errors = QString::fromUtf8(process.readAllStandardError());
    // SkipEmptyParts drops the empty piece after the final newline, so the list holds only lines
    // that were written.
    result.probe = QString::fromUtf8(TestEnv::readFile(work("probe.txt"))).split('\n', Qt::SkipEmptyParts);
    if (result.exitCode != 0) qWarning().noquote() << result.errors.right(3000);
    return result;
}

// Builds the lines the probe dumps for the summary page. The byte total comes from the six audio
// files' real sizes, because three of them are fixtures. The name and drive lines come from
// QStorageInfo for whatever volume holds the temporary disc. Each row is "row ", its text, a tab,
// the size, a tab and the folder; size and folder stay empty on summary rows.
QStringList BrowserProcessTest::expectedSummary(const QString& root, int files, int folders) const {
    const QStorageInfo volume(root);
    qint64 total = 0;
    for (const char* name :
         {"a.mp3", "b.wav", "Jazz/y.wav", "Rock/Track01.mp3", "Rock/Track02.OGG", "Rock/Live/x.flac"})
        total += QFileInfo(disc_.path(QLatin1String(name))).size();
    const QString size = FormatFileSize(total);
    return {"header Summary",
            "row \t\t",
            "row Compilation Info...\t\t",
            "row \t\t",
            "row Compilation name: " + volume.name() + "\t\t",
            "row Total Audio files found: " + QString::number(files) + "\t\t",
            "row Total Audio folders found: " + QString::number(folders) + "\t\t",
            "row Data size on disk: " + size + "\t\t",
            "row DVD/CD-ROM in drive: " + volume.rootPath() + "\t\t",
            "row \t\t",
            "row Type some text below\t\t",
            "row to search the compilation...\t\t",
            "row \t\t",
            "row Double-click files to preview...\t\t",
            "cwd /",
            "title MP3-DVD/CDROM Browser v3.0",
            "caption Browse CD-ROM..."};
}

// The script waits for the summary, dumps it, types live, waits for the search page, dumps it,
// double-clicks row 3 and closes. Row 3 is the sole match, after the blank, "Searched for" and
// blank rows.
void BrowserProcessTest::startScanSummaryAndClose() {
    // Only xdg-open calls from this run should be found.
    QFile::remove(work("opened.txt"));
    const Run r =
        run(TestEnv::binaryDir() + QStringLiteral("krvmp3fb"), {QStringLiteral("--root"), disc_.root()},
            QStringLiteral("wait-header Summary\ndump\ntype live\nwait-header Filename\ndump\n"
                           "double-click 3\nclick-close\n"));
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 0);
    // Six files and four folders: the root, Jazz, Rock and Rock/Live. The file .hidden/z.mp3 is
    // not counted.
    const QStringList summary = expectedSummary(disc_.root(), 6, 4);
    QCOMPARE(r.probe.mid(0, summary.size()), summary);
    const QStringList search = r.probe.mid(summary.size());
    const QString flac = FormatFileSize(QFileInfo(disc_.path("Rock/Live/x.flac")).size());
    QCOMPARE(search.mid(0, 7),
             (QStringList{"header Filename", "row \t\t", "row Searched for: live...\t\t", "row \t\t",
                          "row x.flac\t" + flac + "\tRock/Live", "row \t\t", "row Found: 1 Item...\t\t"}));
    // Double-click handed the file to the desktop's services: xdg-open where the platform
    // runs it, otherwise the offscreen platform says it cannot open that document.
    const QString url = QUrl::fromLocalFile(disc_.path("Rock/Live/x.flac")).toString();
    // The check is polled, because the xdg-open the program started may still be writing after the
    // program exits.
    QTRY_VERIFY(QString::fromUtf8(TestEnv::readFile(work("opened.txt"))).trimmed() == url ||
                (!QFile::exists(work("opened.txt")) &&
                 r.errors.contains(QLatin1Char('\'') + url + QLatin1Char('\''))));
}

void BrowserProcessTest::copiedProgramBrowsesItsOwnFolder() {
    // The copy runs from the disc with nothing of the build tree: its root is its own folder.
    const QString copy = disc_.path(QStringLiteral("krvmp3fb"));
    QFile::remove(copy);
    // The copy's name has no audio extension, so the expected summary still counts six files.
    QVERIFY(QFile::copy(TestEnv::binaryDir() + QStringLiteral("krvmp3fb"), copy));
    QVERIFY(QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOwner));
    const Run r = run(copy, {}, QStringLiteral("wait-header Summary\ndump\nclick-close\n"));
    // Removed before the checks, because a failing QVERIFY returns at once and would leave the
    // copy on the disc.
    QFile::remove(copy);
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.probe, expectedSummary(disc_.root(), 6, 4));
}

void BrowserProcessTest::refusesOtherArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // --root names a file rather than a folder.
    QTest::newRow("not a folder") << QStringList{"--root", disc_.path("a.mp3")} << "krvmp3fb: not a folder: ";
    // A bare path without --root counts as an unknown argument.
    QTest::newRow("a name") << QStringList{disc_.root()} << "krvmp3fb: unknown argument: ";
}

// Each case must exit with code 2, print its message on standard error and leave the probe output
// empty. The script is empty, so the probe has no steps to run.
void BrowserProcessTest::refusesOtherArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run r = run(TestEnv::binaryDir() + QStringLiteral("krvmp3fb"), arguments, QString());
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.errors.contains(message), qPrintable(r.errors));
    QVERIFY(r.probe.isEmpty());
}

QTEST_GUILESS_MAIN(BrowserProcessTest)
#include "tst_browserprocess.moc"
