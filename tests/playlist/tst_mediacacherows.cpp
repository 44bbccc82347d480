// Rows made from the media cache are the rows a fresh read makes; a file changed since is
// read again; files changed just now are not kept; the last playlist restored at start-up
// comes from the cache; --list reads the cache and leaves it as it was.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/commands/startupsequence.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/playlistmodel.h"
#include "media/audiocomponent.h"
#include "media/mediainfocache.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/startup.h"
#include "core/util/mediapatterns.h"
#include "media/mediainfoservice.h"
#include "testenv.h"

#include <fcntl.h>
#include <sys/stat.h>

// Checks that rows built from the media cache match rows from a fresh read, across the same 41
// paths in every test.
class TestMediaCacheRows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cachedRowsAreFreshRows();
    void changedFilesAreReadAgain();
    void filesChangedJustNowAreNotKept();
    void restoredLastPlaylistComesFromTheCache();
    void listReadsTheCacheWithoutWriting();

private:
    // Every row's state and texts, one text per row.
    QStringList rows(MediaInfoCache* cache, std::int64_t settle = 0);
    // Turns each row into one line: the state number, "ghosted" or nothing, then every column
    // text, joined with '|'. Two loads can then be compared as plain string lists.
    static QStringList texts(const MainList& list);

    // Shared by every test function; the fixture copies are written once in initTestCase.
    QTemporaryDir dir_;
    QStringList paths_;
    QString cacheFile_;
};

// Writes four copies of ten fixtures, numbered "0 " to "3 " in front of each name, then adds one
// path that is never written. That gives 40 files and 41 paths.
void TestMediaCacheRows::initTestCase() {
    if (TestEnv::fixturesDir().isEmpty()) QSKIP("no audio fixtures");
    // More than one reader's share, so the helper threads use the cache too.
    const QStringList fixtures{"cbr_both.mp3", "cbr_v1.mp3", "vbr_v2.mp3", "vbr_noheader5.mp3", "tagged.ogg",
                               "tagged.flac", "stereo.wav", "any.wma", "garbage.mp3", "empty.mp3"};
    for (int copy = 0; copy < 4; ++copy)
        for (const QString& fixture : fixtures) {
            const QString path = dir_.filePath(QStringLiteral("music/%1 %2").arg(copy).arg(fixture));
            QVERIFY(TestEnv::writeFile(path, TestEnv::readFile(TestEnv::fixture(fixture))));
            paths_ << path;
        }
    paths_ << dir_.filePath(QStringLiteral("music/missing.mp3"));
}

// Deletes the cache file before each test function, so every test starts with an empty cache. The
// path is checked to lie under XDG_CACHE_HOME first, so only the test's own cache is removed.
void TestMediaCacheRows::init() {
    cacheFile_ = MediaInfoCache::DefaultLocation();  // inside the test's own cache folder
    QVERIFY(cacheFile_.startsWith(qEnvironmentVariable("XDG_CACHE_HOME")));
    QFile::remove(cacheFile_);
}

// Loads every path into a new list through a new service that uses the given cache, or none when
// it is null. settle is passed to setCache along with the cache.
QStringList TestMediaCacheRows::rows(MediaInfoCache* cache, std::int64_t settle) {
    AudioComponent component;
    MediaInfoService media(component);
    media.setCache(cache, settle);
    MainList list;
    list.setMediaInfoService(&media);
    list.FileArray = PathArray(paths_);
    list.LoadFileArrayToList(1);
    return texts(list);
}

QStringList TestMediaCacheRows::texts(const MainList& list) {
    QStringList lines;
    for (const PlaylistRow& row : list.model()->rows()) {
        QStringList texts{QString::number(int(row.state)), row.ghosted ? "ghosted" : ""};
        for (const QString& text : row.texts) texts << text;
        lines << texts.join(QLatin1Char('|'));
    }
    return lines;
}

// The first load with the cache only fills it, giving 0 hits. The second load gets every one of
// the 36 readable, non-empty files from the cache: 9 per copy, leaving out empty.mp3 and the
// missing path.
void TestMediaCacheRows::cachedRowsAreFreshRows() {
    const QStringList fresh = rows(nullptr);
    QCOMPARE(fresh.size(), paths_.size());
    MediaInfoCache cache;
    QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    QCOMPARE(rows(&cache), fresh);
    QCOMPARE(cache.hits(), 0);
    QCOMPARE(rows(&cache), fresh);
    // Every readable file of some size came from the cache the second time.
    QCOMPARE(cache.hits(), 4 * 9);
}

void TestMediaCacheRows::changedFilesAreReadAgain() {
    MediaInfoCache cache;
    QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    rows(&cache);
    // Another program retags one file.
    const QString changed = paths_.at(0);
    {
        AudioComponent component;
        MediaInfoService writer(component);
        // Retags the first path through a separate service, reading its tags first and writing
        // back an ID3v2 title.
        QCOMPARE(writer.ReadMediaInfo(changed), 1);
        writer.id3v2.Title = QStringLiteral("Retitled elsewhere");
        writer.writeFlags.WriteId3v2 = true;
        QCOMPARE(writer.WriteMediaTags(changed), 1);
    }
    // Another is only touched: a new modification time, the same bytes.
    struct stat st {};
    const QByteArray touched = QFile::encodeName(paths_.at(1));
    QCOMPARE(::stat(touched.constData(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec -= 60;
    QCOMPARE(::utimensat(AT_FDCWD, touched.constData(), times, 0), 0);
    const int before = cache.hits();
    const QStringList cached = rows(&cache);
    // Both changed files are read again, so hits rise by 36 - 2 = 34, and the result still equals
    // a read with no cache.
    QCOMPARE(cache.hits() - before, 4 * 9 - 2);
    QVERIFY(cached.at(0).contains(QStringLiteral("Retitled elsewhere")));
    QCOMPARE(cached, rows(nullptr));
}

void TestMediaCacheRows::filesChangedJustNowAreNotKept() {
    MediaInfoCache cache;
    QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    // A settle of a year in nanoseconds, 365×24×3600×10^9 ≈ 3.2×10^16, fits in int64. Every
    // fixture counts as changed too recently to store, so even the second load gets 0 hits.
    const std::int64_t aYear = 365LL * 24 * 3600 * 1'000'000'000;
    rows(&cache, aYear);
    rows(&cache, aYear);
    QCOMPARE(cache.hits(), 0);
}

// Writes the paths as CRLF lines into krvple_lp.m3u in a data folder. It checks that the start-up
// plan built from default settings restores that list, then loads it as start-up does, with and
// without the cache.
void TestMediaCacheRows::restoredLastPlaylistComesFromTheCache() {
    const QString data = dir_.filePath(QStringLiteral("data/"));
    QByteArray text;
    for (const QString& path : paths_) text += QFile::encodeName(path) + "\r\n";
    QVERIFY(TestEnv::writeFile(data + QStringLiteral("krvple_lp.m3u"), text));
    KrvpleSettings settings;
    ApplyDefaults(settings, QStringLiteral("/opt/krv/"));
    const StartupPlan plan = PlanStartup(settings, {}, data);
    QVERIFY(plan.RestoresLastPlaylist);

    auto start = [&](MediaInfoCache* cache) {
        AudioComponent component;
        MediaInfoService media(component);
        media.setCache(cache, 0);
        MainList list;
        list.setMediaInfoService(&media);
        list.MediaPatterns = BuildMediaPatterns(true);  // the .wma rows too
        AddStartupNames(list, plan);
        return texts(list);
    };
    const QStringList fresh = start(nullptr);
    QCOMPARE(fresh.size(), paths_.size());
    MediaInfoCache cache;
    QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    QCOMPARE(start(&cache), fresh);
    QCOMPARE(cache.hits(), 0);
    QCOMPARE(start(&cache), fresh);
    // As with a direct load, the restore fills the cache first and gets the 36 readable files from
    // it the second time.
    QCOMPARE(cache.hits(), 4 * 9);
}

// Runs the built program with --list over the music folder. The run counts as failed on a timeout
// of 60 s or a nonzero exit code. The output must match with and without a filled cache, and the
// cache file must be byte for byte unchanged.
void TestMediaCacheRows::listReadsTheCacheWithoutWriting() {
    auto list = [&](QByteArray* out) {
        QProcess process;
        process.start(TestEnv::binaryDir() + "krvple30", QStringList{"--list", dir_.filePath("music")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) return false;
        *out = process.readAllStandardOutput();
        return true;
    };
    QByteArray withoutCache, withCache;
    QVERIFY(list(&withoutCache));
    QVERIFY(!QFile::exists(cacheFile_));  // --list made none
    {
        MediaInfoCache cache;
        QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
        rows(&cache);
    }
    const QByteArray stored = TestEnv::readFile(cacheFile_);
    QVERIFY(!stored.isEmpty());
    QVERIFY(list(&withCache));
    QCOMPARE(withCache, withoutCache);
    QCOMPARE(TestEnv::readFile(cacheFile_), stored);
}

QTEST_GUILESS_MAIN(TestMediaCacheRows)
#include "tst_mediacacherows.moc"
