// The browser's scan of a disc folder, its catalogue, search and pages, and its command
// line, on real folders in a temporary disc.
#include <QtTest>

#include "browser/browseroptions.h"
#include "browser/browserpage.h"
#include "browser/filecatalog.h"
#include "core/util/stringprocessing.h"
#include "testdisc.h"

namespace {

// Collects each row's text in page order, which is the part most checks compare.
QStringList Texts(const BrowserPage& page) {
    QStringList texts;
    for (const PageRow& row : page.rows) texts << row.text;
    return texts;
}

// Strips root and the "/" after it from each path: with root /tmp/d, /tmp/d/Jazz/y.wav becomes
// Jazz/y.wav. Every path must start with root.
QStringList Relative(const QString& root, const QStringList& paths) {
    QStringList out;
    for (const QString& p : paths) out << p.mid(root.size() + 1);
    return out;
}

// Records each ScanProgress callback as one string, in call order, so scanReportsProgress can
// compare the sequence.
class RecordingProgress : public ScanProgress {
public:
    void readingFolder(const QString& folder) override { events << QStringLiteral("folder ") + folder; }
    void readingFileInfo() override { events << QStringLiteral("file info"); }
    void readingFile(const QString& name) override { events << QStringLiteral("file ") + name; }
    QStringList events;
};

}  // namespace

// sample_ is scanned once in initTestCase and shared by the tests that browse the sample disc.
// Tests that need another layout build their own TestDisc.
class BrowserScanTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void scanListsTheDiscInOrder();
    void scanReportsProgress();
    void onlyWavFilesInSubFolders();
    void sizesAndTotalsPast2GiB();

    void search_data();
    void search();
    void searchPageLayout();
    void summaryAndAboutPages();

    void options_data();
    void options();

private:
    TestDisc disc_;
    FileCatalog sample_;
};

void BrowserScanTest::initTestCase() {
    if (!QFile::exists(TestEnv::fixture(QStringLiteral("stereo.wav")))) QSKIP("audio fixtures missing");
    QVERIFY(disc_.isValid());
    QVERIFY(disc_.makeSample());
    // Scanned without a progress object; the progress events are checked separately in
    // scanReportsProgress.
    sample_ = ScanDisc(disc_.root());
}

void BrowserScanTest::scanListsTheDiscInOrder() {
    // A folder's own files by pattern (mp3, ogg, flac, wav), then each sub-folder's tree;
    // other files, hidden folders and letter case of extensions as the walk treats them.
    QCOMPARE(Relative(disc_.root(), sample_.files),
             (QStringList{"a.mp3", "b.wav", "Jazz/y.wav", "Rock/Track01.mp3", "Rock/Track02.OGG",
                          "Rock/Live/x.flac"}));
    // rows and files run in parallel: row i describes file i.
    QCOMPARE(sample_.rows.size(), sample_.files.size());
    const CatalogRow& first = sample_.rows.at(0);
    QCOMPARE(first.name, QStringLiteral("a.mp3"));
    // 4,000 bytes are shown in Bytes with a thousands separator, while the 20,000 bytes at row 2
    // show as 20 Kb.
    QCOMPARE(first.sizeText, QStringLiteral("4,000 Bytes"));
    // Files in the root itself have an empty folder.
    QCOMPARE(first.folder, QString());
    QCOMPARE(sample_.rows.at(2).sizeText, QStringLiteral("20 Kb"));
    QCOMPARE(sample_.rows.at(2).folder, QStringLiteral("Jazz"));
    QCOMPARE(sample_.rows.at(5).name, QStringLiteral("x.flac"));
    QCOMPARE(sample_.rows.at(5).folder, QStringLiteral("Rock/Live"));
    // b.wav is a fixture copy, so its expected text is formatted from its size on disk.
    const qint64 wav = QFileInfo(disc_.path("b.wav")).size();
    QCOMPARE(sample_.rows.at(1).sizeText, FormatFileSize(wav));
    std::int64_t total = 0;
    for (const QString& file : sample_.files) total += QFileInfo(file).size();
    // totalBytes sums listed files only; notes.txt, cover.jpg and .hidden/z.mp3 add nothing to it.
    QCOMPARE(sample_.totalBytes, total);
    // Four folders: the root, Jazz, Rock and Rock/Live.
    QCOMPARE(sample_.folders, qsizetype(4));

    // A root given with a trailing "/" or that is not a folder.
    QCOMPARE(ScanDisc(disc_.root() + "/").files, sample_.files);
    // A file or a missing path given as root gives an empty catalogue with zero folders and zero
    // bytes.
    QVERIFY(ScanDisc(disc_.path("a.mp3")).files.isEmpty());
    const FileCatalog none = ScanDisc(disc_.path("nowhere"));
    QVERIFY(none.rows.isEmpty());
    QCOMPARE(none.folders, qsizetype(0));
    QCOMPARE(none.totalBytes, std::int64_t(0));
}

// All four folders are reported first, each with a trailing "/". Then comes one file-info step,
// then each listed file by its bare name in catalogue order.
void BrowserScanTest::scanReportsProgress() {
    RecordingProgress progress;
    ScanDisc(disc_.root(), &progress);
    const QString r = disc_.root();
    QCOMPARE(progress.events,
             (QStringList{"folder " + r + "/", "folder " + r + "/Jazz/", "folder " + r + "/Rock/",
                          "folder " + r + "/Rock/Live/", "file info", "file a.mp3", "file b.wav",
                          "file y.wav", "file Track01.mp3", "file Track02.OGG", "file x.flac"}));
}

// Each folder that holds listed files counts once.
void BrowserScanTest::onlyWavFilesInSubFolders() {
    // x, y and y/z hold wav files and count. The root and empty hold none, so folders is 3.
    TestDisc disc;
    for (const char* name :
         {"x/1.wav", "x/2.wav", "y/3.wav", "y/z/4.wav", "y/z/cover.jpg", "empty/readme.txt"})
        QVERIFY(disc.add(QLatin1String(name), "RIFF"));
    const FileCatalog catalog = ScanDisc(disc.root());
    QCOMPARE(Relative(disc.root(), catalog.files),
             (QStringList{"x/1.wav", "x/2.wav", "y/3.wav", "y/z/4.wav"}));
    QCOMPARE(catalog.folders, qsizetype(3));
}

// A DVD passes 2 GiB: lengths and the total are 64-bit (sparse files take no room).
void BrowserScanTest::sizesAndTotalsPast2GiB() {
    // 3 GiB, and 2 GiB plus one byte, both lie past the 32-bit signed range. resize makes them
    // sparse, and the test is skipped where the file system refuses.
    TestDisc dvd;
    QVERIFY(dvd.add("Video/one.mp3", "1"));
    QVERIFY(dvd.add("Video/two.wav", "2"));
    QFile one(dvd.path("Video/one.mp3"));
    QFile two(dvd.path("Video/two.wav"));
    const std::int64_t three = std::int64_t(3) << 30;
    const std::int64_t twoAndOne = (std::int64_t(2) << 30) + 1;
    if (!one.resize(three) || !two.resize(twoAndOne)) QSKIP("no sparse files here");
    const FileCatalog catalog = ScanDisc(dvd.root());
    QCOMPARE(catalog.sizes, (QList<std::int64_t>{three, twoAndOne}));
    // 3 << 30 bytes show as 3,072 Mb. The single byte over 2 GiB does not show, so the next row
    // reads 2,048 Mb, and the total reads 5,120 Mb.
    QCOMPARE(catalog.rows.at(0).sizeText, QStringLiteral("3,072 Mb"));
    QCOMPARE(catalog.rows.at(1).sizeText, QStringLiteral("2,048 Mb"));
    QCOMPARE(catalog.totalBytes, three + twoAndOne);
    CompilationSummary summary;
    summary.totalBytes = catalog.totalBytes;
    QVERIFY(Texts(SummaryPage(summary)).contains(QStringLiteral("Data size on disk: 5,120 Mb")));
}

// The search text is matched regardless of case against each file's folder, name and size text.
void BrowserScanTest::search_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("folder, any case") << "ROCK" << QStringList{"Track01.mp3", "Track02.OGG", "x.flac"};
    QTest::newRow("nested folder") << "live" << QStringList{"x.flac"};
    QTest::newRow("name, exactly one") << "track01" << QStringList{"Track01.mp3"};
    QTest::newRow("extension") << ".ogg" << QStringList{"Track02.OGG"};
    // Only a.mp3's size text contains "4,000".
    QTest::newRow("size text") << "4,000" << QStringList{"a.mp3"};
    // Every size text ends in "Bytes", "Kb" or "Mb".
    QTest::newRow("one letter in every size")
        << "b" << QStringList{"a.mp3", "b.wav", "y.wav", "Track01.mp3", "Track02.OGG", "x.flac"};
    QTest::newRow("nothing") << "zzz" << QStringList{};
    // The temporary folder's own name appears in every full path yet matches nothing, so only the
    // part below the root is searched.
    QTest::newRow("not the root's own path") << disc_.root().section('/', -1) << QStringList{};
}

// Only rows flagged as files are collected. The last row counts them, using Item for exactly one
// and Items otherwise, zero included.
void BrowserScanTest::search() {
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    const BrowserPage page = SearchPage(sample_, text);
    QStringList found;
    for (const PageRow& row : page.rows)
        if (row.file) found << row.text;
    QCOMPARE(found, names);
    const QString count = QString::number(names.size());
    QCOMPARE(
        page.rows.constLast().text,
        "Found: " + count + (names.size() == 1 ? QStringLiteral(" Item...") : QStringLiteral(" Items...")));
}

void BrowserScanTest::searchPageLayout() {
    const BrowserPage page = SearchPage(sample_, QStringLiteral("Jazz"));
    QCOMPARE(page.kind, PageKind::Search);
    QCOMPARE(page.header, QStringLiteral("Filename"));
    // The page runs blank, title, blank, the matches, blank and the count title. The search text
    // is shown lowercased.
    QCOMPARE(Texts(page), (QStringList{"", "Searched for: jazz...", "", "y.wav", "", "Found: 1 Item..."}));
    QCOMPARE(page.rows.at(1).look, RowLook::Title);
    QCOMPARE(page.rows.at(5).look, RowLook::Title);
    const PageRow& match = page.rows.at(3);
    QVERIFY(match.file);
    QCOMPARE(match.look, RowLook::Plain);
    QCOMPARE(match.size, QStringLiteral("20 Kb"));
    QCOMPARE(match.folder, QStringLiteral("Jazz"));
    // Only the match row is flagged as a file.
    for (int i : {0, 1, 2, 4, 5}) QVERIFY(!page.rows.at(i).file);
}

void BrowserScanTest::summaryAndAboutPages() {
    CompilationSummary summary;
    summary.files = 1234;
    summary.folders = 56;
    // 700 * 1048576 bytes show as "700 Mb".
    summary.totalBytes = 700 * 1048576LL;
    summary.driveText = QStringLiteral("/media/user/MYDISC");
    summary.compilationName = QStringLiteral("MYDISC");
    const BrowserPage page = SummaryPage(summary);
    QCOMPARE(page.header, QStringLiteral("Summary"));
    QCOMPARE(Texts(page), (QStringList{"", "Compilation Info...", "", "Compilation name: MYDISC",
                                       "Total Audio files found: 1234", "Total Audio folders found: 56",
                                       "Data size on disk: 700 Mb", "DVD/CD-ROM in drive: /media/user/MYDISC",
                                       "", "Type some text below", "to search the compilation...", "",
                                       "Double-click files to preview..."}));
    QCOMPARE(page.rows.at(1).look, RowLook::Title);
    // Rows 3 to 7 hold the figures in bold, row 1 is a title and the hints are plain.
    for (int i = 3; i <= 7; ++i) QCOMPARE(page.rows.at(i).look, RowLook::Bold);
    QCOMPARE(page.rows.at(9).look, RowLook::Plain);

    const BrowserPage about = AboutPage();
    QCOMPARE(about.header, QStringLiteral("About"));
    const QStringList texts = Texts(about);
    QCOMPARE(texts.mid(0, 4),
             (QStringList{"", "About this software...", "", "[Karvon] MP3-DVD/CDROM Browser v3.0"}));
    QCOMPARE(about.rows.at(3).look, RowLook::Bold);
    QCOMPARE(texts.mid(texts.size() - 2), (QStringList{"This program is intended to be copied to the",
                                                       "root directory of your MP3-DVD/CDROM.."}));
    QCOMPARE(BrowserTitle(), QStringLiteral("MP3-DVD/CDROM Browser v3.0"));

    QCOMPARE(Texts(WaitingPage()), (QStringList{"", "Waiting for DVD/CD-ROM...", "", ""}));
    // No space follows the colon, and the number appears as given, 29 here.
    QCOMPARE(CountdownText(29), QStringLiteral("Closing program in:29 seconds..."));
    QCOMPARE(Texts(ScanningPage()), (QStringList{"", "Reading Directory...", "", ""}));
}

// The program folder is passed as /opt/krv/ and must come back without the trailing "/". --root
// values lose a trailing "/" and have "Jazz/.." resolved, while "/" stays "/". Every refused case
// has an empty root.
void BrowserScanTest::options_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("root");
    const QString disc = disc_.root();
    QTest::newRow("none: the program's folder") << QStringList{"krvmp3fb"} << true << "/opt/krv";
    QTest::newRow("--root") << QStringList{"krvmp3fb", "--root", disc + "/Rock/"} << true << disc + "/Rock";
    QTest::newRow("--root=") << QStringList{"krvmp3fb", "--root=" + disc + "/Jazz/../Rock"} << true
                             << disc + "/Rock";
    QTest::newRow("the root folder") << QStringList{"krvmp3fb", "--root", "/"} << true << "/";
    QTest::newRow("missing value") << QStringList{"krvmp3fb", "--root"} << false << "";
    QTest::newRow("not a folder") << QStringList{"krvmp3fb", "--root", disc + "/a.mp3"} << false << "";
    // Refused even when both values name the same folder.
    QTest::newRow("twice") << QStringList{"krvmp3fb", "--root", disc, "--root", disc} << false << "";
    // A path without --root is not taken as the root.
    QTest::newRow("a name") << QStringList{"krvmp3fb", disc} << false << "";
    QTest::newRow("another option") << QStringList{"krvmp3fb", "--help"} << false << "";
}

void BrowserScanTest::options() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, ok);
    QFETCH(QString, root);
    const BrowserOptions options = ParseBrowserArguments(arguments, QStringLiteral("/opt/krv/"));
    QCOMPARE(options.ok, ok);
    QCOMPARE(options.root, root);
    // The error text must be empty exactly when parsing succeeds.
    QCOMPARE(options.error.isEmpty(), ok);
}

QTEST_GUILESS_MAIN(BrowserScanTest)
#include "tst_browserscan.moc"
