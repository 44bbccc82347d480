// Relocation: the roots from a mount list, the walk over a temporary tree with a link loop,
// a FIFO and a link to a file, the candidates and the guess, the same-folder rule, and
// applying the choices to the rows.
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/util/statusticker.h"
#include "fakerepairrows.h"
#include "platform/localmounts.h"
#include "testenv.h"
#include "tools/repair/relocationsearch.h"
#include "tools/repair/relocationsession.h"

namespace {

// Returns a fixed mount list, so the computed roots do not depend on the machine running the test.
class ListedMounts : public LocalMounts {
public:
    explicit ListedMounts(QStringList points) : points_(std::move(points)) {}
    QStringList mountPoints() const override { return points_; }

private:
    QStringList points_;
};

// Asks to cancel once the reported progress value reaches the limit; begin and end are ignored.
class StopAfter : public ProgressReporter {
public:
    explicit StopAfter(int folders) : limit_(folders) {}
    void begin(const QString&, int) override {}
    void setValue(int v) override { value_ = v; }
    void end() override {}
    bool cancelRequested() const override { return value_ >= limit_; }

private:
    int limit_;
    int value_ = 0;
};

}  // namespace

class TestRelocation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void roots_data();
    void roots();
    void walkKeepsOrderAndSkipsLinksAndFifos();
    void walkStops();
    void candidatesAndGuess_data();
    void candidatesAndGuess();
    void sameOldFolderFollowsWithoutAQuestion();
    void applyReplacesRowsInPlace();

private:
    // Joins a path relative to the temporary tree onto its root.
    QString r(const QString& relative) const { return root_ + QLatin1Char('/') + relative; }
    QTemporaryDir dir_;
    QString root_;
};

void TestRelocation::initTestCase() {
    root_ = dir_.path();
    for (const char* file : {"New/Pop/song.mp3", "New/Rock/song.mp3", "New/Rock/other.mp3",
                             "New/Rock/.hidden.mp3", "Deep/a/b/c/Song.mp3"})
        QVERIFY(TestEnv::writeFile(r(QLatin1String(file)), "x"));
    // New/loop points back to the top, so a walk that entered it would visit the tree again and
    // again.
    QVERIFY(QFile::link(root_, r(QStringLiteral("New/loop"))));  // a folder link back to the top
    QVERIFY(QFile::link(r(QStringLiteral("New/Rock/other.mp3")), r(QStringLiteral("New/linked.mp3"))));
    // FIFOs carry names that the patterns match, and they must never be reported as found files.
    QCOMPARE(mkfifo(QFile::encodeName(r(QStringLiteral("track.mp3"))).constData(), 0600), 0);
    QCOMPARE(mkfifo(QFile::encodeName(r(QStringLiteral("New/Pop/other.mp3"))).constData(), 0600), 0);
}

void TestRelocation::roots_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QStringList>("roots");
    const QStringList mounts{"/", "/home", "/media/usb", "/mediaX"};
    // Searching the whole computer ignores the folder and returns every mount.
    QTest::newRow("whole computer") << "/media" << true << mounts;
    // A folder made only of spaces also gives every mount.
    QTest::newRow("empty folder") << "  " << false << mounts;
    // The trailing slash is dropped. "/media/usb" lies below "/media", but "/mediaX" only shares
    // its prefix and is left out.
    QTest::newRow("folder and mounts below") << "/media/" << false << QStringList{"/media", "/media/usb"};
    QTest::newRow("a mount itself") << "/home" << false << QStringList{"/home"};
    // Every mount lies below "/", so all of them are roots.
    QTest::newRow("the root") << "/" << false << mounts;
}

void TestRelocation::roots() {
    QFETCH(QString, folder);
    QFETCH(bool, whole);
    QFETCH(QStringList, roots);
    QCOMPARE(RelocationRoots(folder, whole, ListedMounts({"/", "/home", "/media/usb", "/mediaX"})), roots);
}

void TestRelocation::walkKeepsOrderAndSkipsLinksAndFifos() {
    // Per folder the patterns in their order; a pattern repeated finds its file again; the
    // folder pattern Rock/other.mp3 is found from the folder that holds Rock.
    const QStringList patterns{"song.mp3", "Rock/other.mp3", "track.mp3",  "linked.mp3",
                               "SONG.MP3", "other.mp3",      ".hidden.mp3"};
    QStringList results;
    QStringList visited;
    RelocationWalk walk;
    walk.folderVisited = [&](const QString& folder, int) { visited << folder; };
    QVERIFY(SearchForMissing({root_}, patterns, results, walk));
    // "song.mp3" and "SONG.MP3" each match Deep's Song.mp3 and each song.mp3. "Rock/other.mp3" is
    // found from New, and the file link is found as linked.mp3. The FIFOs and .hidden.mp3 never
    // appear, and the top folder yields nothing.
    QCOMPARE(results,
             (QStringList{r("Deep/a/b/c/Song.mp3"), r("Deep/a/b/c/Song.mp3"), r("New/Rock/other.mp3"),
                          r("New/linked.mp3"), r("New/Pop/song.mp3"), r("New/Pop/song.mp3"),
                          r("New/Rock/song.mp3"), r("New/Rock/song.mp3"), r("New/Rock/other.mp3")}));
    QCOMPARE(visited.size(), 8);  // top, Deep, a, b, c, New, Pop, Rock: the loop is not entered
    QVERIFY(visited.contains(r("New/Rock/")));

    QStringList none;
    // A missing folder and a file given as roots still count as a finished search, with nothing
    // found.
    QVERIFY(SearchForMissing({r("no such folder"), r("New/Pop/song.mp3")}, patterns, none));
    QVERIFY(none.isEmpty());
}

void TestRelocation::walkStops() {
    StopAfter stop(2);
    RelocationWalk walk;
    walk.progress = &stop;
    QStringList results;
    // Progress reaches 2 before the tree is done, so the search stops and returns false.
    QVERIFY(!SearchForMissing({root_}, {"song.mp3"}, results, walk));
}

void TestRelocation::candidatesAndGuess_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("useFolder");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<std::vector<int>>("candidates");
    QTest::addColumn<int>("guess");
    const QStringList popRock{"/new/Pop/song.mp3", "/new/Rock/song.mp3", "/new/Rock/other.mp3"};
    // Both song.mp3 results are candidates. The old folder Rock, split out of a backslash path,
    // matches /new/Rock, so the guess is index 1.
    QTest::newRow("folder name decides")
        << "D:\\Old\\Rock\\song.mp3" << false << popRock << std::vector<int>{0, 1} << 1;
    // SONG.MP3 matches both song.mp3 results regardless of case. No folder is named Jazz, so the
    // guess falls to the first candidate.
    QTest::newRow("no folder name: first")
        << "/old/Jazz/SONG.MP3" << false << popRock << std::vector<int>{0, 1} << 0;
    // With folder information only /new/Rock/song.mp3 remains a candidate.
    QTest::newRow("with folder info")
        << "D:\\Old\\Rock\\song.mp3" << true << popRock << std::vector<int>{1} << 1;
    // No result is named x.mp3, so there are no candidates and the guess is -1.
    QTest::newRow("none") << "/old/x.mp3" << false << popRock << std::vector<int>{} << -1;
}

void TestRelocation::candidatesAndGuess() {
    QFETCH(QString, missing);
    QFETCH(bool, useFolder);
    QFETCH(QStringList, results);
    QFETCH(std::vector<int>, candidates);
    QFETCH(int, guess);
    RelocationSession session({{missing, 0}}, results, useFolder);
    QCOMPARE(session.candidates(0), candidates);
    QCOMPARE(session.guess(0), guess);
    // With true, the pattern is the entry's folder name, a slash and its file name.
    QCOMPARE(SearchPattern(missing, true), EntryFolderName(missing) + "/" + EntryFileName(missing));
}

void TestRelocation::sameOldFolderFollowsWithoutAQuestion() {
    const QStringList results{r("New/Pop/song.mp3"), r("New/Rock/song.mp3")};
    RelocationSession session({{"D:\\Old\\Rock\\song.mp3", 0},
                               {"D:\\Old\\Rock\\other.mp3", 1},
                               {"D:\\Old\\Rock\\absent.mp3", 2},
                               {"D:\\Elsewhere\\other.mp3", 3}},
                              results, false);
    // Resolving entry 0 to result 1 also settles other entries from the same old folder
    // D:\Old\Rock.
    session.resolve(0, 1);
    QCOMPARE(session.resolution(0), r("New/Rock/song.mp3"));
    // other.mp3 is not among the results but exists in New/Rock. absent.mp3 does not exist there
    // and stays unresolved.
    QCOMPARE(session.resolution(1), r("New/Rock/other.mp3"));
    QVERIFY(!session.isResolved(2));
    QVERIFY(!session.isResolved(3));  // another old folder

    RelocationSession automatic({{"/old/Rock/song.mp3", 0}, {"/old/x/none.mp3", 1}}, results, false);
    // Entry 0 takes its guess, New/Rock, by folder name. Entry 1 has no candidate and is left
    // alone.
    automatic.resolveAutomatically();
    QCOMPARE(automatic.resolution(0), r("New/Rock/song.mp3"));
    QVERIFY(!automatic.isResolved(1));
}

void TestRelocation::applyReplacesRowsInPlace() {
    FakeRepairRows rows;
    rows.paths = QStringList{"/keep/1.mp3", "/old/Rock/song.mp3", "/keep/2.mp3", "/old/x/none.mp3"};
    RelocationSession session({{"/old/Rock/song.mp3", 1}, {"/old/x/none.mp3", 3}}, {r("New/Rock/song.mp3")},
                              false);
    // Nothing is resolved yet, so no row is replaced and changed stays false.
    QCOMPARE(session.apply(rows), 0);
    QVERIFY(!rows.changed);
    session.resolveAutomatically();
    QCOMPARE(session.apply(rows), 1);
    // The resolved row is replaced at its own index 1, and the unresolved row 3 keeps its old
    // path.
    QCOMPARE(rows.paths,
             (QStringList{"/keep/1.mp3", r("New/Rock/song.mp3"), "/keep/2.mp3", "/old/x/none.mp3"}));
    QVERIFY(rows.changed);  // replaced rows are a change the exit question must see
}

QTEST_GUILESS_MAIN(TestRelocation)
#include "tst_relocation.moc"
