// The media cache forgets, a part at a time, the entries that can never answer again: files
// deleted, moved away or changed since, and folders that are gone; the entries of a disc
// that is not mounted now stay, and so do those of files that are unchanged.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "media/mediacachesweeper.h"
#include "media/mediainfocache.h"
#include "testenv.h"

class TestMediaCacheSweep : public QObject {
    Q_OBJECT

private slots:
    void init();
    void forgetsWhatCanNeverAnswer();
    void goesRoundInPartsAcrossSessions();
    void readOnlyCachesAndReadersForgetNothing();
    void sweeperSweepsAfterItsDelayAndStopsAtOnce();

private:
    QByteArray audioFile(const QString& name);
    void keep(MediaInfoCache& cache, const QByteArray& path);
    bool answers(MediaInfoCache& cache, const QByteArray& path, const FileStamp& stamp);

    std::unique_ptr<QTemporaryDir> dir_;
    QString cacheFile_;
};

void TestMediaCacheSweep::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    cacheFile_ = dir_->filePath(QStringLiteral("cache/mediainfo.sqlite"));
}

QByteArray TestMediaCacheSweep::audioFile(const QString& name) {
    const QString path = dir_->filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    TestEnv::writeFile(path, QByteArray(1000, 'a'));
    return QFile::encodeName(path);
}

void TestMediaCacheSweep::keep(MediaInfoCache& cache, const QByteArray& path) {
    FileStamp stamp;
    QVERIFY(FileStamp::Of(path, stamp));
    MediaInfo info;
    info.Title = QStringLiteral("kept");
    cache.put(path, stamp, info, 1);
}

bool TestMediaCacheSweep::answers(MediaInfoCache& cache, const QByteArray& path, const FileStamp& stamp) {
    MediaInfo info;
    int code = 0;
    return cache.find(path, stamp, info, code);
}

void TestMediaCacheSweep::forgetsWhatCanNeverAnswer() {
    const QByteArray unchanged = audioFile(QStringLiteral("a/unchanged.mp3"));
    const QByteArray deleted = audioFile(QStringLiteral("a/deleted.mp3"));
    const QByteArray moved = audioFile(QStringLiteral("a/moved.mp3"));
    const QByteArray rewritten = audioFile(QStringLiteral("a/rewritten.mp3"));
    const QByteArray inGoneFolder = audioFile(QStringLiteral("b/c/in gone folder.mp3"));
    FileStamp unchangedStamp;
    QVERIFY(FileStamp::Of(unchanged, unchangedStamp));
    MediaInfoCache cache;
    QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    for (const QByteArray& path : {unchanged, deleted, moved, rewritten, inGoneFolder}) keep(cache, path);
    // An entry of a disc that is not mounted now: its folder is not there, and the nearest
    // folder that is lies on another device than the one stored.
    const QByteArray unmounted = QFile::encodeName(dir_->filePath(QStringLiteral("disc/music/song.mp3")));
    FileStamp otherDisc = unchangedStamp;
    otherDisc.device += 1;
    cache.put(unmounted, otherDisc, MediaInfo(), 1);
    QVERIFY(cache.flush());

    QCOMPARE(::unlink(deleted.constData()), 0);
    QCOMPARE(::rename(moved.constData(), QFile::encodeName(dir_->filePath(QStringLiteral("moved.mp3"))).constData()), 0);
    TestEnv::writeFile(QFile::decodeName(rewritten), QByteArray(2000, 'b'));
    QVERIFY(QDir(dir_->filePath(QStringLiteral("b"))).removeRecursively());

    QCOMPARE(cache.sweep(100), 4);
    QVERIFY(answers(cache, unchanged, unchangedStamp));
    QVERIFY(answers(cache, unmounted, otherDisc));
    QCOMPARE(cache.sweep(100), 0);  // nothing more to forget
}

// A sweep looks at its budget of entries from where the last one stopped, in this session
// or an earlier one, and goes round to the first entries at the end.
void TestMediaCacheSweep::goesRoundInPartsAcrossSessions() {
    std::vector<QByteArray> gone;
    {
        MediaInfoCache cache;
        QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
        for (int i = 0; i < 5; ++i) {
            gone.push_back(audioFile(QStringLiteral("gone%1.mp3").arg(i)));
            keep(cache, gone.back());
        }
        keep(cache, audioFile(QStringLiteral("stays.mp3")));
        QVERIFY(cache.flush());
        for (const QByteArray& path : gone) QCOMPARE(::unlink(path.constData()), 0);
        QCOMPARE(cache.sweep(2), 2);  // gone0, gone1
    }
    MediaInfoCache cache;
    QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    QCOMPARE(cache.sweep(2), 2);  // gone2, gone3
    QCOMPARE(cache.sweep(3), 1);  // gone4, stays, then round to the start
    QCOMPARE(cache.sweep(10), 0);
}

void TestMediaCacheSweep::readOnlyCachesAndReadersForgetNothing() {
    const QByteArray deleted = audioFile(QStringLiteral("deleted.mp3"));
    FileStamp stamp;
    QVERIFY(FileStamp::Of(deleted, stamp));
    {
        MediaInfoCache cache;
        QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
        keep(cache, deleted);
        QVERIFY(cache.flush());
    }
    QCOMPARE(::unlink(deleted.constData()), 0);
    const QByteArray before = TestEnv::readFile(cacheFile_);
    {
        MediaInfoCache readOnly;
        QVERIFY(readOnly.open(cacheFile_, MediaInfoCache::Mode::ReadOnly));
        QCOMPARE(readOnly.sweep(10), 0);
    }
    QCOMPARE(TestEnv::readFile(cacheFile_), before);
    MediaInfoCache cache;
    QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    const std::unique_ptr<MediaInfoCache> reader = cache.openReader();
    QVERIFY(reader);
    QCOMPARE(reader->sweep(10), 0);
    QCOMPARE(cache.sweep(10), 1);
}

// The sweeper works through a connection of its own to the cache file, next to the one the
// program reads and keeps through.
void TestMediaCacheSweep::sweeperSweepsAfterItsDelayAndStopsAtOnce() {
    MediaInfoCache cache;
    QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    const QByteArray deleted = audioFile(QStringLiteral("deleted.mp3"));
    FileStamp stamp;
    QVERIFY(FileStamp::Of(deleted, stamp));
    keep(cache, deleted);
    QVERIFY(cache.flush());
    QCOMPARE(::unlink(deleted.constData()), 0);
    {
        // Ended during its wait: it never sweeps, and the end does not wait out the delay.
        QElapsedTimer clock;
        clock.start();
        MediaCacheSweeper waiting(cacheFile_, std::chrono::hours(1));
        QVERIFY(clock.elapsed() < 60'000);
    }
    MediaCacheSweeper sweeper(cacheFile_, std::chrono::milliseconds(0));
    QCOMPARE(sweeper.wait(), 1);
    QVERIFY(!answers(cache, deleted, stamp));  // the sweeper's own connection wrote it
    QCOMPARE(MediaCacheSweeper(QString()).wait(), 0);  // no cache, no sweep
}

QTEST_GUILESS_MAIN(TestMediaCacheSweep)
#include "tst_mediacachesweep.moc"
