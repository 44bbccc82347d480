// The browser's behaviour over a temporary disc: the scan from the start timer, opening
// files, and the disc check with a stub volume probe (the disc "removed" and "returned")
// and shortened timers; then the real probe on real folders.
#include <sys/stat.h>

#include <QSignalSpy>
#include <QStorageInfo>
#include <QtTest>

#include "browser/discbrowser.h"
#include "recordingdesktopshell.h"
#include "testdisc.h"

namespace {

QStringList Texts(const BrowserPage& page) {
    QStringList texts;
    for (const PageRow& row : page.rows) texts << row.text;
    return texts;
}

int RowOf(const BrowserPage& page, const QString& text) {
    for (int i = 0; i < page.rows.size(); ++i)
        if (page.rows.at(i).text == text) return i;
    return -1;
}

}  // namespace

class BrowserSessionTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void startScansOnceAndShowsTheSummary();
    void scanShowsItsProgressAndIsBusy();
    void searchTextBeforeTheScanIsApplied();
    void previewOpensFileRowsOnly();
    void discCheck();
    void removedDiscEndsTheProgramWithShortTimers();
    void emptyDiscIsNotChecked();
    void realProbeSeesAnotherVolume();

private:
    std::unique_ptr<TestDisc> disc_;
    StubVolumeProbe probe_;
    RecordingDesktopShell shell_;
};

void BrowserSessionTest::init() {
    if (!QFile::exists(TestEnv::fixture(QStringLiteral("stereo.wav")))) QSKIP("audio fixtures missing");
    disc_ = std::make_unique<TestDisc>();
    QVERIFY(disc_->makeSample());
    probe_ = StubVolumeProbe();
    shell_.opened.clear();
}

void BrowserSessionTest::startScansOnceAndShowsTheSummary() {
    DiscBrowser browser(disc_->root(), probe_, shell_);
    browser.setIntervals(20, 60000, 1000);
    QSignalSpy pages(&browser, &DiscBrowser::pageChanged);
    browser.start();
    QVERIFY(!browser.isScanned());
    QTRY_VERIFY(browser.isScanned());
    QCOMPARE(browser.page().kind, PageKind::Summary);
    const QStringList texts = Texts(browser.page());
    QCOMPARE(texts.at(3), QStringLiteral("Compilation name: MYDISC"));
    QCOMPARE(texts.at(4), QStringLiteral("Total Audio files found: 6"));
    QCOMPARE(texts.at(5), QStringLiteral("Total Audio folders found: 4"));
    QCOMPARE(texts.at(7), QStringLiteral("DVD/CD-ROM in drive: /media/user/MYDISC"));
    QCOMPARE(probe_.asked, QStringList{disc_->root()});
    QVERIFY(browser.isChecking());

    // The catalogue is built once.
    QVERIFY(disc_->add("Later/new.mp3", "new"));
    const int before = pages.count();
    browser.scanDisc();
    QCOMPARE(pages.count(), before);
    QCOMPARE(browser.catalog().files.size(), 6);
}

void BrowserSessionTest::scanShowsItsProgressAndIsBusy() {
    DiscBrowser browser(disc_->root(), probe_, shell_);
    QStringList seen;
    QList<bool> busy;
    connect(&browser, &DiscBrowser::pageChanged, this,
            [&] { seen << QStringLiteral("page ") + Texts(browser.page()).join('|'); });
    connect(&browser, &DiscBrowser::rowChanged, this,
            [&](int row) { seen << QString::number(row) + ' ' + browser.page().rows.at(row).text; });
    connect(&browser, &DiscBrowser::busyChanged, this, [&](bool b) { busy << b; });
    browser.scanDisc();
    QCOMPARE(seen.first(), QStringLiteral("page |Reading Directory...||"));
    QCOMPARE(seen.at(1), "3 " + disc_->root() + "/");
    QVERIFY(seen.contains(QStringLiteral("1 Reading File Info...")));
    QVERIFY(seen.indexOf(QStringLiteral("3 x.flac")) >
            seen.indexOf(QStringLiteral("1 Reading File Info...")));
    QVERIFY(seen.last().startsWith(QStringLiteral("page |Compilation Info...")));
    QCOMPARE(busy, (QList<bool>{true, false}));
}

void BrowserSessionTest::searchTextBeforeTheScanIsApplied() {
    DiscBrowser browser(disc_->root(), probe_, shell_);
    browser.applySearchText(QStringLiteral("Rock"));
    QCOMPARE(browser.page().rows.constLast().text, QStringLiteral("Found: 0 Items..."));
    browser.scanDisc();
    QCOMPARE(browser.page().kind, PageKind::Search);
    QCOMPARE(browser.page().rows.constLast().text, QStringLiteral("Found: 3 Items..."));
    browser.showAbout();
    QCOMPARE(browser.page().kind, PageKind::About);
    browser.applySearchText(QString());
    QCOMPARE(browser.page().kind, PageKind::Summary);
}

void BrowserSessionTest::previewOpensFileRowsOnly() {
    DiscBrowser browser(disc_->root(), probe_, shell_);
    browser.scanDisc();
    browser.applySearchText(QStringLiteral("a"));  // every file
    const BrowserPage& page = browser.page();
    const int rootFile = RowOf(page, QStringLiteral("a.mp3"));
    const int deep = RowOf(page, QStringLiteral("x.flac"));
    const int jazz = RowOf(page, QStringLiteral("y.wav"));
    const int track = RowOf(page, QStringLiteral("Track01.mp3"));
    QVERIFY(rootFile > 0 && deep > 0 && jazz > 0 && track > 0);
    // A file gone since the scan, and one whose place a pipe has taken, are not opened.
    QVERIFY(QFile::remove(disc_->path("Jazz/y.wav")));
    QVERIFY(QFile::remove(disc_->path("Rock/Track01.mp3")));
    QCOMPARE(::mkfifo(QFile::encodeName(disc_->path("Rock/Track01.mp3")).constData(), 0600), 0);
    browser.previewRows({0, 1, rootFile, jazz, track, deep, int(page.rows.size()) - 1, -1, 999});
    QCOMPARE(shell_.opened, (QStringList{disc_->path("a.mp3"), disc_->path("Rock/Live/x.flac")}));

    // The summary's lines are not files, even when a file of that name lies in the root.
    shell_.opened.clear();
    browser.applySearchText(QString());
    QVERIFY(disc_->add(QStringLiteral("Type some text below"), "x"));
    browser.previewRows({RowOf(browser.page(), QStringLiteral("Type some text below"))});
    QVERIFY(shell_.opened.isEmpty());
}

void BrowserSessionTest::discCheck() {
    DiscBrowser browser(disc_->root(), probe_, shell_);
    QSignalSpy quit(&browser, &DiscBrowser::quitRequested);
    browser.scanDisc();

    // The disc is there: nothing changes.
    browser.checkDisc();
    QCOMPARE(browser.page().kind, PageKind::Summary);
    // The disc can be read but its first file is gone: nothing happens either.
    QVERIFY(QFile::rename(disc_->path("a.mp3"), disc_->path("a.keep")));
    browser.checkDisc();
    QCOMPARE(browser.page().kind, PageKind::Summary);
    QVERIFY(!browser.isWaiting());
    QVERIFY(QFile::rename(disc_->path("a.keep"), disc_->path("a.mp3")));

    // Taken out: the waiting page and a countdown from 30.
    probe_.state.readable = false;
    browser.checkDisc();
    QCOMPARE(Texts(browser.page()), (QStringList{"", "Waiting for DVD/CD-ROM...", "", ""}));
    QVERIFY(browser.isWaiting());
    QVERIFY(browser.isCountingDown());
    QCOMPARE(browser.countdown(), 30);
    browser.countdownTick();
    browser.countdownTick();
    QCOMPARE(browser.page().rows.at(3).text, QStringLiteral("Closing program in:28 seconds..."));
    // A later check while waiting does not start the countdown again.
    browser.checkDisc();
    QCOMPARE(browser.countdown(), 28);
    // A search meanwhile: the countdown goes on but never writes over a result row.
    browser.applySearchText(QStringLiteral("rock"));
    browser.countdownTick();
    QCOMPARE(browser.countdown(), 27);
    QCOMPARE(browser.page().rows.at(3).text, QStringLiteral("Track01.mp3"));

    // Back in time: the summary again, the countdown stopped.
    probe_.state.readable = true;
    browser.checkDisc();
    QVERIFY(!browser.isWaiting());
    QVERIFY(!browser.isCountingDown());
    QCOMPARE(browser.page().kind, PageKind::Summary);

    // The mount folder still there and readable, but another volume (or none) mounted on
    // it: the disc is gone all the same.
    probe_.state.mountPoint = QStringLiteral("/");
    probe_.state.device = 7;
    browser.checkDisc();
    QVERIFY(browser.isWaiting());
    QCOMPARE(browser.countdown(), 30);
    for (int i = 0; i < 29; ++i) browser.countdownTick();
    QCOMPARE(browser.page().rows.at(3).text, QStringLiteral("Closing program in:1 seconds..."));
    QCOMPARE(quit.count(), 0);
    browser.countdownTick();
    QCOMPARE(quit.count(), 1);
    QVERIFY(!browser.isCountingDown());
    QVERIFY(!browser.isChecking());
}

void BrowserSessionTest::removedDiscEndsTheProgramWithShortTimers() {
    DiscBrowser browser(disc_->root(), probe_, shell_);
    browser.setIntervals(10, 40, 5);
    QSignalSpy quit(&browser, &DiscBrowser::quitRequested);
    browser.start();
    QTRY_COMPARE(browser.page().kind, PageKind::Summary);
    probe_.state.readable = false;
    QTRY_VERIFY(browser.isWaiting());
    QTRY_COMPARE(quit.count(), 1);
    QCOMPARE(browser.countdown(), 0);
    QCOMPARE(browser.page().rows.at(3).text, QStringLiteral("Closing program in:0 seconds..."));
}

void BrowserSessionTest::emptyDiscIsNotChecked() {
    TestDisc empty;
    QVERIFY(empty.add("readme.txt", "no audio"));
    DiscBrowser browser(empty.root(), probe_, shell_);
    browser.scanDisc();
    QVERIFY(!browser.isChecking());
    probe_.state.readable = false;
    browser.checkDisc();
    QVERIFY(!browser.isWaiting());
    QCOMPARE(Texts(browser.page()).at(4), QStringLiteral("Total Audio files found: 0"));
}

// The real probe: a root whose folder has gone, and a root that now leads to another file
// system (as a mount folder does once its disc is out), both count as a removed disc.
void BrowserSessionTest::realProbeSeesAnotherVolume() {
    StorageVolumeProbe real;
    const VolumeState here = real.probe(disc_->root());
    QVERIFY(here.readable);
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(disc_->root()).constData(), &st) == 0);
    QCOMPARE(here.device, std::uint64_t(st.st_dev));
    QCOMPARE(here.mountPoint, QStorageInfo(disc_->root()).rootPath());
    QVERIFY(!real.probe(disc_->path("a.mp3")).readable);
    QVERIFY(!real.probe(disc_->path("nowhere")).readable);

    DiscCheck check(real);
    check.remember(disc_->path("Rock"));
    QCOMPARE(check.check(disc_->path("Rock/Track01.mp3")), DiscState::Present);
    QCOMPARE(check.check(disc_->path("Rock/gone.mp3")), DiscState::FileMissing);
    QVERIFY(QFile::rename(disc_->path("Rock"), disc_->path("Rock2")));
    QCOMPARE(check.check(disc_->path("Rock/Track01.mp3")), DiscState::Unreadable);
    QVERIFY(QFile::rename(disc_->path("Rock2"), disc_->path("Rock")));
    QCOMPARE(check.check(disc_->path("Rock/Track01.mp3")), DiscState::Present);

    QTemporaryDir other(QStringLiteral("/dev/shm/krv-disc-XXXXXX"));
    struct stat shm {};
    if (!other.isValid() || ::stat(QFile::encodeName(other.path()).constData(), &shm) != 0 ||
        shm.st_dev == st.st_dev)
        QSKIP("no second file system in /dev/shm");
    // "mnt" is the mount folder: first the disc (a folder on another file system), then,
    // with the same file names, a folder on the file system beneath.
    QVERIFY(TestEnv::writeFile(other.path() + "/song.mp3", "x"));
    QVERIFY(disc_->add("under/song.mp3", "x"));
    QVERIFY(QFile::link(other.path(), disc_->path("mnt")));
    DiscCheck mounted(real);
    QVERIFY(mounted.remember(disc_->path("mnt")).readable);
    QCOMPARE(mounted.check(disc_->path("mnt/song.mp3")), DiscState::Present);
    QVERIFY(QFile::remove(disc_->path("mnt")));
    QVERIFY(QFile::link(disc_->path("under"), disc_->path("mnt")));
    QCOMPARE(mounted.check(disc_->path("mnt/song.mp3")), DiscState::Unreadable);
}

QTEST_GUILESS_MAIN(BrowserSessionTest)
#include "tst_browsersession.moc"
