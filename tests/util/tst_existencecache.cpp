// The folder existence cache answers exactly as PathExists would at the start of each
// round, including for files created, deleted or renamed behind its back.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

#include "core/util/existencecache.h"
#include "core/util/fileio.h"

namespace {

// Creates or truncates path and writes one byte; a failed open stops only this helper, not the
// calling test.
void Touch(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

}  // namespace

// Checks that FolderExistenceCache gives, each round, the same answers as PathExists on the files
// as they stand.
class ExistenceCacheTest : public QObject {
    Q_OBJECT

private slots:
    void changesBehindTheBackShowNextRound();
    void specialNamesAnswerAsPathExists();
};

void ExistenceCacheTest::changesBehindTheBackShowNextRound() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString other = tmp.path() + QStringLiteral("/Other/");
    QVERIFY(QDir().mkpath(other));
    const QString name = QStringLiteral("song.mp3");
    // One folder per kind of change, with the answer for song.mp3 before and after it.
    struct Case {
        QString change;
        bool before, after;
        QString folder;
        // Starts at 0 and is passed by address, so the cache can keep state for this case between
        // calls and rounds.
        std::uint32_t memo = 0;
    };
    std::vector<Case> cases = {
        {QStringLiteral("delete"), true, false, {}},        {QStringLiteral("create"), false, true, {}},
        {QStringLiteral("rename"), true, false, {}},        {QStringLiteral("rmdir"), true, false, {}},
        {QStringLiteral("unlink-target"), true, false, {}}, {QStringLiteral("none"), true, true, {}}};
    for (Case& c : cases) {
        // Each case gets its own folder, so one change cannot affect another case's listing.
        c.folder = tmp.path() + QLatin1Char('/') + c.change + QLatin1Char('/');
        QVERIFY(QDir().mkpath(c.folder));
        // keep.mp3 is never touched, so it must exist in every round.
        Touch(c.folder + QStringLiteral("keep.mp3"));
        // song.mp3 is a link into Other; deleting its target later leaves the name in the folder
        // while the path no longer exists.
        if (c.change == QLatin1String("unlink-target")) {
            Touch(other + QStringLiteral("target.mp3"));
            QVERIFY(QFile::link(other + QStringLiteral("target.mp3"), c.folder + name));
        } else if (c.before) {
            Touch(c.folder + name);
        }
    }
    // Let the folders' last change fall behind the file clock's margin, so the listings
    // are trusted and the second round answers from the memos.
    QTest::qSleep(2300);

    FolderExistenceCache cache;
    // Two rounds before any change: the first fills the cache and the second answers from it; both
    // must give before.
    for (int round = 0; round < 2; ++round) {
        cache.beginRound();
        for (Case& c : cases) {
            QCOMPARE(cache.exists(c.folder, name, &c.memo), c.before);
            QCOMPARE(cache.exists(c.folder, QStringLiteral("keep.mp3")), true);
        }
    }

    // Changes made behind the cache's back, without telling it.
    for (Case& c : cases) {
        if (c.change == QLatin1String("delete"))
            QVERIFY(QFile::remove(c.folder + name));
        else if (c.change == QLatin1String("create"))
            Touch(c.folder + name);
        else if (c.change == QLatin1String("rename"))
            QVERIFY(QFile::rename(c.folder + name, other + name));
        else if (c.change == QLatin1String("rmdir"))
            QVERIFY(QDir(c.folder).removeRecursively());
        else if (c.change == QLatin1String("unlink-target"))
            QVERIFY(QFile::remove(other + QStringLiteral("target.mp3")));
    }

    // A new round must see every change made since the last one.
    cache.beginRound();
    for (Case& c : cases) {
        QVERIFY2(cache.exists(c.folder, name, &c.memo) == c.after, qPrintable(c.change));
        // Asking twice also checks that the memo updated by the first call still gives the same
        // answer as PathExists.
        QCOMPARE(cache.exists(c.folder, name, &c.memo), PathExists(c.folder + name));
    }
}

// Names a listing could misread: another case of a file name, wildcard characters, a subfolder, a
// path with a slash, a dangling link, ".", an empty name and an absent file; each must give what
// PathExists gives.
void ExistenceCacheTest::specialNamesAnswerAsPathExists() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString folder = tmp.path() + QLatin1Char('/');
    Touch(folder + QStringLiteral("Track.MP3"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("sub")));
    Touch(folder + QStringLiteral("sub/inner.mp3"));
    QVERIFY(QFile::link(folder + QStringLiteral("nowhere.mp3"), folder + QStringLiteral("dangling.mp3")));
    FolderExistenceCache cache;
    cache.beginRound();
    const QStringList names = {
        QStringLiteral("Track.MP3"),    QStringLiteral("track.mp3"), QStringLiteral("*.MP3"),
        QStringLiteral("Tr?ck.MP3"),    QStringLiteral("sub"),       QStringLiteral("sub/inner.mp3"),
        QStringLiteral("dangling.mp3"), QStringLiteral("."),         QString(),
        QStringLiteral("absent.mp3")};
    for (const QString& name : names)
        QVERIFY2(cache.exists(folder, name) == PathExists(folder + name), qPrintable(name));
    // A relative folder is the current folder's business, as PathExists has it.
    QCOMPARE(cache.exists(QStringLiteral("no-such-folder/"), QStringLiteral("x.mp3")), false);
}

QTEST_GUILESS_MAIN(ExistenceCacheTest)
#include "tst_existencecache.moc"
