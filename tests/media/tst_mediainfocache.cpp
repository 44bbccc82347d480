// The media-information cache in a real SQLite file: answers come back only while the
// file is unchanged, and a cache that cannot be used never stops anything.

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "media/mediainfocache.h"
#include "testenv.h"

class TestMediaInfoCache : public QObject {
    Q_OBJECT

private slots:
    void init();
    void encodingRoundTrips();
    void damagedEncodingsAreRefused_data();
    void damagedEncodingsAreRefused();
    void answersOnlyForTheSameFile_data();
    void answersOnlyForTheSameFile();
    void droppedEntriesAreGone();
    void renamedFilesKeepTheirEntry();
    void readersAnswerAndKeepThroughTheirOwner();
    void lookupRunsLeaveOtherWritersFree();
    void unusableCacheFiles();
    void readOnlyNeverWrites();

private:
    QByteArray audioFile(const QString& name, const QByteArray& bytes = QByteArray(1000, 'a'));
    static MediaInfo Sample();

    std::unique_ptr<QTemporaryDir> dir_;
    QString cacheFile_;
};

// Qt runs init before every test function, so each test gets a new QTemporaryDir. Replacing dir_
// deletes the previous folder, and with it the previous test's cache file and audio files.
void TestMediaInfoCache::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // The two folders above the cache file do not exist in a fresh temporary folder. The first
    // ReadWrite open in each test therefore has to create them, while the "blocked" case in
    // unusableCacheFiles shows what happens when it cannot.
    cacheFile_ = dir_->filePath(QStringLiteral("cache/krvple30/mediainfo.sqlite"));
}

// Writes bytes, by default 1000 'a' bytes, into the test folder and returns the path in the local
// 8-bit file name encoding, the form FileStamp::Of, find, put, drop and move take. Two calls with
// the default contents give files of equal size and content, which the inode row of
// answersOnlyForTheSameFile depends on.
QByteArray TestMediaInfoCache::audioFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir_->filePath(name);
    TestEnv::writeFile(path, bytes);
    return QFile::encodeName(path);
}

// The fields hold awkward texts: accented letters and characters above Latin-1 in Artist, a null
// Title, and a tab and a newline inside Album. The round trip therefore covers separators, empty
// values and multi-byte text together.
MediaInfo TestMediaInfoCache::Sample() {
    MediaInfo info;
    info.Duration = 245;
    info.TypeText = QStringLiteral("MPEG Layer 3");
    info.Layer = QStringLiteral("Layer 3");
    info.Bitrate = QStringLiteral("192 kbps VBR");
    info.SampleRate = QStringLiteral("44100 Hz");
    info.Mode = QStringLiteral("Joint Stereo");
    info.Artist = QStringLiteral("Ærøskøbing \u6771\u4eac");
    info.Title = QString();  // empty texts stay empty
    info.Album = QStringLiteral("Tab\there\nand a line");
    info.Track = QStringLiteral("07/12");
    return info;
}

// FileName is set before decoding and checked after it. Decode must fill only the fields Encode
// stores and leave the rest of the target as it was, rather than resetting the whole object.
void TestMediaInfoCache::encodingRoundTrips() {
    const MediaInfo sample = Sample();
    MediaInfo back;
    back.FileName = QStringLiteral("kept.mp3");  // not part of the stored texts
    QVERIFY(MediaInfoCache::Decode(MediaInfoCache::Encode(sample), back));
    QCOMPARE(back.Duration, sample.Duration);
    for (const auto& [got, want] : {std::pair{back.TypeText, sample.TypeText}, {back.Layer, sample.Layer},
                                    {back.Bitrate, sample.Bitrate}, {back.SampleRate, sample.SampleRate},
                                    {back.Mode, sample.Mode}, {back.Artist, sample.Artist},
                                    {back.Title, sample.Title}, {back.Album, sample.Album},
                                    {back.Track, sample.Track}})
        QCOMPARE(got, want);
    QCOMPARE(back.FileName, QStringLiteral("kept.mp3"));
}

// Each row damages a valid encoding of Sample() in one way: no bytes at all, a different first
// byte, the last three bytes cut off, one extra byte at the end, or a three-byte input that the
// row name describes as a length running past the end. Decode must refuse every one.
void TestMediaInfoCache::damagedEncodingsAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = MediaInfoCache::Encode(Sample());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("other mark") << (QByteArray("\x02") + good.mid(1));
    QTest::newRow("cut short") << good.left(good.size() - 3);
    QTest::newRow("trailing bytes") << (good + "x");
    QTest::newRow("length past the end") << QByteArray("\x01\x05\x7f", 3);
}

void TestMediaInfoCache::damagedEncodingsAreRefused() {
    QFETCH(QByteArray, bytes);
    MediaInfo info;
    // The preset Title must survive a refused decode. Decode may not leave a half-filled result
    // behind, even when the damage only shows near the end of the bytes.
    info.Title = QStringLiteral("untouched");
    QVERIFY(!MediaInfoCache::Decode(bytes, info));
    QCOMPARE(info.Title, QStringLiteral("untouched"));
}

// Apart from "none", each row changes exactly one thing about the audio file after its entry was
// stored. Only "none" may get an answer, so every other row needs the cache to compare that
// property.
void TestMediaInfoCache::answersOnlyForTheSameFile_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("unchanged") << "none";
    QTest::newRow("size") << "size";
    QTest::newRow("modification time") << "mtime";
    QTest::newRow("same size and time, new inode") << "inode";
    QTest::newRow("renamed away") << "rename";
}

void TestMediaInfoCache::answersOnlyForTheSameFile() {
    QFETCH(QString, change);
    const QByteArray path = audioFile(QStringLiteral("song.mp3"));
    FileStamp stamp;
    // The stamp is taken before the entry is stored, as a caller would do after reading the file.
    QVERIFY(FileStamp::Of(path, stamp));
    {
        MediaInfoCache cache;
        QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
        cache.put(path, stamp, Sample(), 1);
        QVERIFY(cache.flush());
    }
    struct stat before {};
    // The stat happens after the cache write, and before feeds the times reused by the mtime and
    // inode rows.
    QCOMPARE(::stat(path.constData(), &before), 0);
    if (change == "size") {
        QFile file(QFile::decodeName(path));
        QVERIFY(file.open(QIODevice::Append));
        file.write("more");
    } else if (change == "mtime") {
        // The access time and the whole seconds of the modification time are kept, and only one
        // nanosecond is added. Because this row must miss, the stored stamp has to hold
        // modification times to the nanosecond.
        const timespec times[2] = {before.st_atim, {before.st_mtim.tv_sec, before.st_mtim.tv_nsec + 1}};
        QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    } else if (change == "inode") {
        // Another file of the same size and times put in its place.
        const QByteArray other = audioFile(QStringLiteral("other.mp3"));
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, other.constData(), times, 0), 0);
        QCOMPARE(::rename(other.constData(), path.constData()), 0);
    } else if (change == "rename") {
        QCOMPARE(::rename(path.constData(), (path + ".moved").constData()), 0);
    }

    MediaInfoCache cache;
    QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadOnly));
    // The lookup uses a fresh stamp taken now, as a caller does. The rename row has no file under
    // path, so FileStamp::Of fails there.
    FileStamp now;
    const bool exists = FileStamp::Of(path, now);
    QCOMPARE(exists, change != "rename");
    MediaInfo info;
    int code = 0;
    // The && skips find when no stamp could be taken, so a vanished file never reaches the cache.
    const bool found = exists && cache.find(path, now, info, code);
    QCOMPARE(found, change == "none");
    // A hit fills FileSize from the stamp given to find and sets Exists, on top of the stored
    // texts and the code passed to put.
    if (found) {
        QCOMPARE(code, 1);
        QCOMPARE(info.Artist, Sample().Artist);
        QCOMPARE(info.FileSize, now.size);
        QVERIFY(info.Exists);
    }
}

void TestMediaInfoCache::droppedEntriesAreGone() {
    const QByteArray path = audioFile(QStringLiteral("tagged.mp3"));
    FileStamp stamp;
    QVERIFY(FileStamp::Of(path, stamp));
    MediaInfoCache cache;
    QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    cache.put(path, stamp, Sample(), 1);
    QVERIFY(cache.flush());
    MediaInfo info;
    int code = 0;
    // The first find proves the entry was stored and flushed, so the miss after the second flush
    // comes from drop alone.
    QVERIFY(cache.find(path, stamp, info, code));
    cache.drop(path);
    QVERIFY(cache.flush());
    QVERIFY(!cache.find(path, stamp, info, code));
}

// A file the program renamed keeps its answer under its new name (the rename changed only
// its change time); one that was also rewritten keeps none under either name.
void TestMediaInfoCache::renamedFilesKeepTheirEntry() {
    const QByteArray kept = audioFile(QStringLiteral("kept.mp3"));
    const QByteArray changed = audioFile(QStringLiteral("changed.mp3"));
    FileStamp keptStamp, changedStamp;
    QVERIFY(FileStamp::Of(kept, keptStamp) && FileStamp::Of(changed, changedStamp));
    MediaInfoCache cache;
    QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    cache.put(kept, keptStamp, Sample(), 1);
    cache.put(changed, changedStamp, Sample(), 1);
    QVERIFY(cache.flush());

    const QByteArray keptNew = QFile::encodeName(dir_->filePath(QStringLiteral("kept (renamed).mp3")));
    const QByteArray changedNew = QFile::encodeName(dir_->filePath(QStringLiteral("changed (renamed).mp3")));
    QCOMPARE(::rename(kept.constData(), keptNew.constData()), 0);
    // changed.mp3 is rewritten with 2000 bytes before its rename, so its size no longer matches
    // the stamp stored for it.
    TestEnv::writeFile(QFile::decodeName(changed), QByteArray(2000, 'b'));
    QCOMPARE(::rename(changed.constData(), changedNew.constData()), 0);
    // move is called after the files were renamed on disk. It carries an entry to its new name,
    // and the stamp check at find time still decides whether that entry answers.
    cache.move(kept, keptNew);
    cache.move(changed, changedNew);
    QVERIFY(cache.flush());

    FileStamp keptNewStamp, changedNewStamp;
    QVERIFY(FileStamp::Of(keptNew, keptNewStamp) && FileStamp::Of(changedNew, changedNewStamp));
    MediaInfo info;
    int code = 0;
    QVERIFY(cache.find(keptNew, keptNewStamp, info, code));
    QCOMPARE(code, 1);
    QCOMPARE(info.Artist, Sample().Artist);
    // After a move, the old name answers nothing, even with the old stamp, so move takes the entry
    // away from its old key.
    QVERIFY(!cache.find(kept, keptStamp, info, code));
    QVERIFY(!cache.find(changedNew, changedNewStamp, info, code));
    QVERIFY(!cache.find(changed, changedStamp, info, code));
}

// A reader thread's own connection answers from the same file, and what it is given to
// keep reaches the file through the cache that opened it.
void TestMediaInfoCache::readersAnswerAndKeepThroughTheirOwner() {
    const QByteArray seen = audioFile(QStringLiteral("seen.mp3"));
    const QByteArray unseen = audioFile(QStringLiteral("unseen.mp3"));
    FileStamp seenStamp, unseenStamp;
    QVERIFY(FileStamp::Of(seen, seenStamp) && FileStamp::Of(unseen, unseenStamp));
    MediaInfoCache cache;
    QVERIFY(!cache.openReader());  // closed: nothing to share
    QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    cache.put(seen, seenStamp, Sample(), 1);
    QVERIFY(cache.flush());

    // The reader answers through its own connection to the same file. Its put does not reach the
    // file directly: it shows up only after the reader is destroyed and the owner flushes.
    std::unique_ptr<MediaInfoCache> reader = cache.openReader();
    QVERIFY(reader);
    MediaInfo info;
    int code = 0;
    {
        // The run is scoped, so it ends before reader.reset() destroys the reader it points at.
        MediaInfoCache::LookupRun run(reader.get());
        QVERIFY(reader->find(seen, seenStamp, info, code));
        QVERIFY(!reader->find(unseen, unseenStamp, info, code));
        reader->put(unseen, unseenStamp, Sample(), 5);
    }
    reader.reset();
    // Hits are counted at the owner. The reader's one hit on seen is the only successful find so
    // far, giving 1, and its miss on unseen adds nothing.
    QCOMPARE(cache.hits(), 1);
    QVERIFY(cache.flush());
    QVERIFY(cache.find(unseen, unseenStamp, info, code));
    QCOMPARE(code, 5);

    // A reader that only finds answers still lets go of its read after a while, so the
    // answers another reader gave to keep can be written in the meantime.
    reader = cache.openReader();
    QVERIFY(reader);
    MediaInfoCache::LookupRun run(reader.get());
    // Every one of these kFindsPerRead lookups is a hit, so nothing but the count of finds can end
    // the read the run holds.
    for (int i = 0; i < MediaInfoCache::kFindsPerRead; ++i) QVERIFY(reader->find(seen, seenStamp, info, code));
    const QByteArray other = audioFile(QStringLiteral("other.mp3"));
    FileStamp otherStamp;
    QVERIFY(FileStamp::Of(other, otherStamp));
    cache.put(other, otherStamp, Sample(), 1);
    QVERIFY(cache.flush());  // a read held on would make it give up after its wait
    // The reader sees the owner's newly flushed entry while its run is still open, so it has taken
    // a fresh read since the write.
    QVERIFY(reader->find(other, otherStamp, info, code));
}

// A playlist's lookups share one read of the cache; once one misses (the file is then read,
// which may take long) another program can write the cache, and later lookups still answer.
void TestMediaInfoCache::lookupRunsLeaveOtherWritersFree() {
    const QByteArray seen = audioFile(QStringLiteral("seen.mp3"));
    const QByteArray unseen = audioFile(QStringLiteral("unseen.mp3"));
    const QByteArray other = audioFile(QStringLiteral("other.mp3"));
    FileStamp seenStamp, unseenStamp, otherStamp;
    QVERIFY(FileStamp::Of(seen, seenStamp) && FileStamp::Of(unseen, unseenStamp) && FileStamp::Of(other, otherStamp));
    MediaInfoCache cache;
    QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    cache.put(seen, seenStamp, Sample(), 1);
    QVERIFY(cache.flush());

    MediaInfo info;
    int code = 0;
    {
        // The run is opened on the cache itself rather than on a reader, so the owner's own finds
        // share one read.
        MediaInfoCache::LookupRun run(&cache);
        QVERIFY(cache.find(seen, seenStamp, info, code));
        QVERIFY(!cache.find(unseen, unseenStamp, info, code));
        MediaInfoCache elsewhere;  // another program's connection
        QVERIFY(elsewhere.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
        elsewhere.put(other, otherStamp, Sample(), 1);
        QVERIFY(elsewhere.flush());
        // Another connection has written the file inside the run, and later finds still answer.
        // They even see its new entry at the next line, so the miss on unseen must have ended the
        // shared read.
        QVERIFY(cache.find(seen, seenStamp, info, code));
        QVERIFY(cache.find(other, otherStamp, info, code));
        // Our own write inside the run ends the shared read first.
        cache.put(unseen, unseenStamp, Sample(), 1);
        QVERIFY(cache.flush());
        QVERIFY(cache.find(unseen, unseenStamp, info, code));
    }
    // Inside the run, seen hit twice, other once and unseen once after it was put, giving 4. The
    // earlier miss on unseen is not counted.
    QCOMPARE(cache.hits(), 4);
    // After the run another program writes at once, too.
    MediaInfoCache elsewhere;
    QVERIFY(elsewhere.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    elsewhere.drop(seen);
    QVERIFY(elsewhere.flush());
    // The drop by another connection after the run makes seen miss here, so no read from inside
    // the run is still held.
    QVERIFY(!cache.find(seen, seenStamp, info, code));
}

void TestMediaInfoCache::unusableCacheFiles() {
    const QByteArray path = audioFile(QStringLiteral("song.mp3"));
    FileStamp stamp;
    QVERIFY(FileStamp::Of(path, stamp));
    MediaInfo info;
    int code = 0;

    // A damaged file: read-only use refuses it, read-write use starts again empty.
    QVERIFY(TestEnv::writeFile(cacheFile_, QByteArray(4096, '\x5a')));
    MediaInfoCache damaged;
    // 4096 copies of one byte are not a SQLite database. A ReadOnly open fails, and the closed
    // cache then answers no find.
    QVERIFY(!damaged.open(cacheFile_, MediaInfoCache::Mode::ReadOnly));
    QVERIFY(!damaged.find(path, stamp, info, code));
    damaged.put(path, stamp, Sample(), 1);  // ignored while closed
    // The same object can be opened again after a failed open. In ReadWrite mode the damaged file
    // is replaced with an empty cache that then stores and answers.
    QVERIFY(damaged.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    damaged.put(path, stamp, Sample(), 1);
    QVERIFY(damaged.flush());
    QVERIFY(damaged.find(path, stamp, info, code));
    // Closing releases the file, so the raw SQLite handle below can change it.
    damaged.close();

    // Written by another version: the same.
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(cacheFile_).constData(), &db), SQLITE_OK);
    // user_version is SQLite's own integer in the database header. Setting it to 99 marks the file
    // as written with a layout the cache does not accept.
    QCOMPARE(sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    MediaInfoCache other;
    QVERIFY(!other.open(cacheFile_, MediaInfoCache::Mode::ReadOnly));
    QVERIFY(other.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    // The ReadWrite open started the file again empty, so the entry stored above under the old
    // layout is gone.
    QVERIFY(!other.find(path, stamp, info, code));

    // A folder that cannot be made (a regular file stands in its way).
    QVERIFY(TestEnv::writeFile(dir_->filePath(QStringLiteral("blocked")), "x"));
    MediaInfoCache blocked;
    QVERIFY(!blocked.open(dir_->filePath(QStringLiteral("blocked/krvple30/mediainfo.sqlite")),
                          MediaInfoCache::Mode::ReadWrite));
    // A failed open leaves the object closed, not half open.
    QVERIFY(!blocked.isOpen());
    QVERIFY(blocked.flush());  // nothing to write, nothing lost
}

void TestMediaInfoCache::readOnlyNeverWrites() {
    const QByteArray path = audioFile(QStringLiteral("song.mp3"));
    FileStamp stamp;
    QVERIFY(FileStamp::Of(path, stamp));
    {
        // This open exists only to create an empty cache file and its folders, so the ReadOnly
        // part below has a file to open.
        MediaInfoCache cache;
        QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadWrite));
    }
    const QByteArray before = TestEnv::readFile(cacheFile_);
    {
        MediaInfoCache cache;
        QVERIFY(cache.open(cacheFile_, MediaInfoCache::Mode::ReadOnly));
        // On a ReadOnly cache, put and drop change nothing and flush still reports success. find
        // misses because nothing was added, and the file stays byte for byte the same.
        cache.put(path, stamp, Sample(), 1);
        cache.drop(path);
        QVERIFY(cache.flush());
        MediaInfo info;
        int code = 0;
        QVERIFY(!cache.find(path, stamp, info, code));
    }
    QCOMPARE(TestEnv::readFile(cacheFile_), before);
    // Nor does a missing cache file come into being.
    MediaInfoCache absent;
    // A ReadOnly open of a missing file fails instead of creating it.
    QVERIFY(!absent.open(dir_->filePath(QStringLiteral("none.sqlite")), MediaInfoCache::Mode::ReadOnly));
    QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("none.sqlite"))));
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestMediaInfoCache)
#include "tst_mediainfocache.moc"
