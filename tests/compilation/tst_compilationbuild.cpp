// The finish step over real compilation folders: every file it writes (autorun.inf and
// playlist.m3u byte for byte, the index page as the report generator writes it, the icon as
// a real .ico, the browser with its executable bit), the options that leave files out, the
// user's own files kept, and the cleanup of a failed run that deletes only what it wrote.
#include <unistd.h>

#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include "compilation/compilationbuild.h"
#include "compilation/discicons.h"
#include "core/util/mediapatterns.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "testenv.h"
#include "tools/report/reportwriter.h"

// init() gives each test a fresh temporary folder; job() builds the baseline CompilationJob that
// each test then adjusts.
class CompilationBuildTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void everyOptionWritesEveryFile();
    void optionsLeaveFilesOut_data();
    void optionsLeaveFilesOut();
    void customIconAndFailedIcon();
    void keptFilesOfTheUserSurviveAFailedRun();
    void readOnlyFolderWritesNothing();

private:
    QString path(const QString& relative) const { return folder() + QLatin1Char('/') + relative; }
    QString folder() const { return dir_->path() + QStringLiteral("/Party 2005"); }
    CompilationJob job() const;
    QStringList filesInFolder() const;

    // Replaced in every init(), which destroys the previous test's temporary directory together
    // with its files.
    std::unique_ptr<QTemporaryDir> dir_;
    AudioComponent component_;
    // Declared after component_, so it is constructed from an already built component.
    MediaInfoService media_{component_};
    // A fixed time, so the page title and the expected report agree byte for byte.
    const QDateTime now_{QDate(2026, 12, 10), QTime(21, 4, 17)};
};

// QtTest runs init() before each test function, and a QSKIP here skips that test.
void CompilationBuildTest::init() {
    if (!QFile::exists(TestEnv::fixture(QStringLiteral("stereo.wav")))) QSKIP("audio fixtures missing");
    dir_ = std::make_unique<QTemporaryDir>();
    // The folder gets two audio files in a subfolder, one at the root and a non-audio cover.jpg:
    // three root entries before any run.
    QVERIFY(TestEnv::writeFile(path("Artist - Album/01.mp3"), TestEnv::readFile(TestEnv::fixture("cbr_v2.mp3"))));
    QVERIFY(TestEnv::writeFile(path("Artist - Album/02.flac"), TestEnv::readFile(TestEnv::fixture("tagged.flac"))));
    QVERIFY(TestEnv::writeFile(path("intro.wav"), TestEnv::readFile(TestEnv::fixture("stereo.wav"))));
    QVERIFY(TestEnv::writeFile(path("cover.jpg"), "jpg"));
}

CompilationJob CompilationBuildTest::job() const {
    CompilationJob j;
    j.folder = folder();
    j.name = QStringLiteral("Party 2005");
    j.browserSource = TestEnv::binaryDir() + QStringLiteral("krvmp3fb");
    j.report = CompilationReportDefaults(j.name);
    j.iconIndex = 8;
    j.previewIcon = BuiltInDiscIcon(8);
    j.mediaPatterns = BuildMediaPatterns(false);
    j.now = now_;
    return j;
}

QStringList CompilationBuildTest::filesInFolder() const {
    // Hidden entries are included and names are sorted, so before/after comparisons see every
    // entry in a stable order.
    return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void CompilationBuildTest::everyOptionWritesEveryFile() {
    QStringList statuses;
    QList<int> steps;
    CompilationProgress progress;
    progress.status = [&](const QString& text) { statuses << text; };
    progress.step = [&](int n) { steps << n; };
    const CompilationResult r = CreateCompilation(job(), media_, progress);
    QVERIFY(r.success);
    QVERIFY(!r.iconFailed);
    // Five files are written, given as full paths.
    QCOMPARE(r.createdFiles, (QStringList{path("krvmp3fb"), path("FileIndex.htm"), path("setup.ico"),
                                          path("playlist.m3u"), path("autorun.inf")}));
    QCOMPARE(TestEnv::readFile(path("autorun.inf")),
             QByteArray("[autorun]\r\nicon=setup.ico\r\nopen=start playlist.m3u\r\nopen=start krvmp3fb\r\n"));
    // Root files come before subfolder files, paths are relative with '/', and each line ends in
    // CRLF.
    QCOMPARE(TestEnv::readFile(path("playlist.m3u")),
             QByteArray("intro.wav\r\nArtist - Album/01.mp3\r\nArtist - Album/02.flac\r\n"));
    // There are five steps, one per status text, in the same order.
    QCOMPARE(steps, (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(statuses, (QStringList{"Copying DVD/CD browser Software...", "Creating a table of Audio File Data...",
                                    "Creating the Autorun file...", "Creating CD playlist...",
                                    "Building list of files to be copied..."}));

    // The browser copy runs: same bytes, executable.
    QCOMPARE(TestEnv::readFile(path("krvmp3fb")), TestEnv::readFile(TestEnv::binaryDir() + "krvmp3fb"));
    QVERIFY(QFileInfo(path("krvmp3fb")).isExecutable());

    // The index page is the report generator's page for the same settings, with folders and
    // links relative to the compilation folder where the page lies.
    ReportSettings settings = CompilationReportDefaults(QStringLiteral("Party 2005"));
    // The expected title is the job name followed by the time and date of now_.
    settings.ReportTitle = QStringLiteral("Party 2005 - Created: 21:04:17 [12-10-2026]");
    const QString expected = dir_->path() + QStringLiteral("/expected.htm");
    // The three audio files are passed in playlist order.
    QVERIFY(WriteReportRelativeTo(expected, folder(), {path("intro.wav"), path("Artist - Album/01.mp3"),
                                                       path("Artist - Album/02.flac")},
                                  settings, media_, nullptr, now_));
    const QByteArray page = TestEnv::readFile(path("FileIndex.htm"));
    QCOMPARE(page, TestEnv::readFile(expected));
    QVERIFY(page.contains("<a href=Artist%20-%20Album/01.mp3>"));
    QVERIFY(page.contains("<a href=intro.wav>"));
    QVERIFY(page.contains("<title>Party 2005 - Created: 21:04:17 [12-10-2026]"));

    // setup.ico is a real icon file.
    QImageReader icon(path("setup.ico"));
    QCOMPARE(icon.format(), QByteArray("ico"));
    QCOMPARE(icon.read().size(), QSize(32, 32));

    // The drag list: every root entry of the folder.
    QStringList expectedDrag;
    for (const QString& name : filesInFolder()) expectedDrag << path(name);
    QCOMPARE(r.dragList, expectedDrag);
    // Three entries were there before (Artist - Album, cover.jpg, intro.wav), and the five written
    // files make eight.
    QCOMPARE(r.dragList.size(), 8);
}

void CompilationBuildTest::optionsLeaveFilesOut_data() {
    QTest::addColumn<CompilationOptions>("options");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QByteArray>("autorun");
    CompilationOptions onlyAutorun{false, false, true, false, false, false};
    // Only playlist.m3u is written. The empty expected autorun skips the content check, since no
    // autorun.inf exists.
    QTest::newRow("autorun alone: one line, no autorun.inf") << onlyAutorun << QStringList{"playlist.m3u"} << QByteArray();
    CompilationOptions noAutorun{true, true, false, true, true, true};
    QTest::newRow("autorun off") << noAutorun << QStringList{"krvmp3fb", "FileIndex.htm"} << QByteArray();
    CompilationOptions playAll{false, false, true, false, true, true};
    QTest::newRow("play all, browser at insert without the browser")
        << playAll << QStringList{"playlist.m3u", "autorun.inf"} << QByteArray("[autorun]\r\nopen=start playlist.m3u\r\n");
    CompilationOptions iconOnly{false, true, true, true, false, false};
    QTest::newRow("icon only") << iconOnly << QStringList{"FileIndex.htm", "setup.ico", "playlist.m3u", "autorun.inf"}
                               << QByteArray("[autorun]\r\nicon=setup.ico\r\n");
}

void CompilationBuildTest::optionsLeaveFilesOut() {
    QFETCH(CompilationOptions, options);
    QFETCH(QStringList, written);
    QFETCH(QByteArray, autorun);
    CompilationJob j = job();
    j.options = options;
    const CompilationResult r = CreateCompilation(j, media_);
    QVERIFY(r.success);
    QStringList expected;
    for (const QString& name : written) expected << path(name);
    QCOMPARE(r.createdFiles, expected);
    // Each of the five files must exist exactly when the data row lists it.
    for (const char* name : {"krvmp3fb", "FileIndex.htm", "setup.ico", "playlist.m3u", "autorun.inf"})
        QCOMPARE(QFile::exists(path(QLatin1String(name))), written.contains(QLatin1String(name)));
    if (!autorun.isEmpty()) QCOMPARE(TestEnv::readFile(path("autorun.inf")), autorun);
}

void CompilationBuildTest::customIconAndFailedIcon() {
    CompilationJob j = job();
    j.options = {false, false, true, true, false, false};
    // A custom ".ICO" file is copied as it is.
    QVERIFY(SaveDiscIcon(BuiltInDiscIcon(20), dir_->path() + "/Mine.ICO"));
    j.iconIndex = 0;
    j.customIcon = dir_->path() + "/Mine.ICO";
    QVERIFY(CreateCompilation(j, media_).success);
    QCOMPARE(TestEnv::readFile(path("setup.ico")), TestEnv::readFile(j.customIcon));

    // Neither a copy nor a picture to save: reported, and autorun.inf names no icon.
    QVERIFY(QFile::remove(path("setup.ico")));
    QVERIFY(QFile::remove(path("autorun.inf")));
    j.customIcon = dir_->path() + "/missing.ico";
    j.previewIcon = QImage();
    // There is no custom file to copy and the preview image is empty. The icon step fails, yet the
    // compilation still succeeds.
    const CompilationResult r = CreateCompilation(j, media_);
    QVERIFY(r.success);
    QVERIFY(r.iconFailed);
    QVERIFY(!QFile::exists(path("setup.ico")));
    QVERIFY(!r.createdFiles.contains(path("setup.ico")));
    QVERIFY(!QFile::exists(path("autorun.inf")));  // only "[autorun]" was left
}

void CompilationBuildTest::keptFilesOfTheUserSurviveAFailedRun() {
    // The user's own autorun.inf and setup.ico, kept ("No" to the question); a missing
    // browser makes the run fail after the index page and the playlist were written.
    QVERIFY(TestEnv::writeFile(path("autorun.inf"), "[autorun]\r\nlabel=Mine\r\n"));
    QVERIFY(TestEnv::writeFile(path("setup.ico"), "my icon"));
    CompilationJob j = job();
    // Both user files are found and listed by name, in this order.
    QCOMPARE(ExistingCompilationFiles(j), (QStringList{"setup.ico", "autorun.inf"}));
    j.replaceExisting = false;
    // The browser source does not exist, which makes the run fail.
    j.browserSource = dir_->path() + QStringLiteral("/no such program");
    const QStringList before = filesInFolder();
    QStringList statuses;
    CompilationProgress progress;
    progress.status = [&](const QString& text) { statuses << text; };
    const CompilationResult r = CreateCompilation(j, media_, progress);
    QVERIFY(!r.success);
    QVERIFY(r.dragList.isEmpty());
    QCOMPARE(statuses.constLast(), QStringLiteral("Process failed, cleaning up..."));
    // createdFiles still names the two files written before the failure, even though cleanup
    // removed them.
    QCOMPARE(r.createdFiles, (QStringList{path("FileIndex.htm"), path("playlist.m3u")}));
    // What this run wrote is gone; everything that was there before is untouched.
    QCOMPARE(filesInFolder(), before);
    QCOMPARE(TestEnv::readFile(path("autorun.inf")), QByteArray("[autorun]\r\nlabel=Mine\r\n"));
    QCOMPARE(TestEnv::readFile(path("setup.ico")), QByteArray("my icon"));

    // Replacing them (the user agreed): written anew.
    j.replaceExisting = true;
    // Restore the real browser so the replacing run can finish.
    j.browserSource = job().browserSource;
    const CompilationResult replaced = CreateCompilation(j, media_);
    QVERIFY(replaced.success);
    QCOMPARE(TestEnv::readFile(path("autorun.inf")),
             QByteArray("[autorun]\r\nicon=setup.ico\r\nopen=start playlist.m3u\r\nopen=start krvmp3fb\r\n"));
}

void CompilationBuildTest::readOnlyFolderWritesNothing() {
    // Root bypasses file permissions, so a read-only folder would not block writes.
    if (::geteuid() == 0) QSKIP("permissions do not hold for root");
    QVERIFY(TestEnv::writeFile(path("FileIndex.htm"), "old index"));
    const QStringList before = filesInFolder();
    // Without owner write permission, nothing can be created or replaced in the folder.
    QVERIFY(QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const CompilationResult r = CreateCompilation(job(), media_);
    // Write permission is restored before any check, so an early failing QVERIFY cannot leave a
    // folder the temporary directory is unable to delete.
    QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!r.success);
    QVERIFY(r.createdFiles.isEmpty());
    QCOMPARE(filesInFolder(), before);
    // The existing index page keeps its old text.
    QCOMPARE(TestEnv::readFile(path("FileIndex.htm")), QByteArray("old index"));
}

QTEST_MAIN(CompilationBuildTest)
#include "tst_compilationbuild.moc"
