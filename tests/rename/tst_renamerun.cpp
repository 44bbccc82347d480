/*
 * Runs RenameRun, the batch rename over a playlist's selected rows, against real files in
 * temporary folders. FakeRenameRows and FakePrompt stand in for the playlist and the dialogs, and
 * answers are queued in the order the prompts appear. Each test then checks the messages shown,
 * the statuses sent, the row names, the file contents and the undo lists. The tests also follow
 * the Rename and Undo enable states across runs and timers. The last test drives
 * MainListRenameRows over a real MainList and MediaInfoCache.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include "core/playlist/mainlist.h"
#include "media/mediainfocache.h"
#include "fakeprompt.h"
#include "fakerenamerows.h"
#include "testenv.h"
#include "tools/rename/mainlistrenamerows.h"
#include "tools/rename/renamerun.h"

namespace {

// Asked at the start of each run until accepted, and suppressed for later runs after a Yes.
const QString kWarning = QStringLiteral(
    "Warning, you are about to RENAME ALL FILTERABLE SELECTED mp3 files, If two filenames match after "
    "filtering "
    "only the first in the list will be renamed. It is also recommended that you remove duplicate items and "
    "evaluate the result of filename length limiting before processing. Do you want to continue the "
    "process?");
// Asked when numbers are added and the selected rows lie in more than one folder. Yes restarts
// numbering per folder, No numbers continuously and Cancel stops.
const QString kFolders = QStringLiteral(
    "You have chosen to add incremental numbers to each item to be renamed, yet the items selected exist in "
    "different folders! Do you want to 'Reset' the count for each individual folder? Clicking 'No' will "
    "simply "
    "increment the number for every item renamed.");
// Asked when a selected path does not exist. Yes goes on, while No or Cancel stop the run.
const QString kMissing = QStringLiteral(
    "Not all of the items you selected are pointed to correctly. Do you want to proceed? [This could cause "
    "inconsistency in the resultant filenames!]");

// Two folders of real files: A holds a1..a3, B holds b1 and 120 more mp3 files (so its
// numbers get three digits) and a text file that is no media file.
struct TwoFolders {
    QTemporaryDir dir;
    QString a, b;
    TwoFolders() {
        a = dir.path() + QStringLiteral("/A/");
        b = dir.path() + QStringLiteral("/B/");
        for (const QString name : {"a1.mp3", "a2.mp3", "a3.mp3"})
            TestEnv::writeFile(a + name, name.toUtf8());
        TestEnv::writeFile(b + "b1.mp3", "b1");
        for (int i = 0; i < 120; ++i) TestEnv::writeFile(b + QStringLiteral("x%1.mp3").arg(i), "x");
        TestEnv::writeFile(b + "notes.txt", "n");
    }
};

// Turns off the other default operations and the default rule, so only the number changes the
// name.
RenameSettings NumbersOnly() {
    RenameSettings s;
    s.Capitalise = false;
    s.LowerExtension = false;
    s.RuleActive[0] = false;
    s.AddNumbers = true;
    return s;
}

struct Harness {
    FakeRenameRows rows;
    FakePrompt prompt;
    // The last argument passes '*.mp3' as the list of name patterns.
    RenameRun run{rows, prompt, {}, {QStringLiteral("*.mp3")}};
    QStringList statuses;
    Harness() {
        // Collects every status in order, so tests can check the whole sequence or just the last
        // one.
        QObject::connect(&run, &RenameRun::statusChanged, [this](const QString& s) { statuses << s; });
    }
};

}  // namespace

class RenameRunTest : public QObject {
    Q_OBJECT
private slots:
    void numberingAcrossFolders_data();
    void numberingAcrossFolders();
    void clashKeepsSecondName();
    void caseOnlyOntoAnotherEntry_data();
    void caseOnlyOntoAnotherEntry();
    void undoWithOneFileMovedByHand();
    void undoAllThenRenameAgain();
    void stopsBeforeRenaming_data();
    void stopsBeforeRenaming();
    void missingItemsGoAhead();
    void allowOnceAndDelay();
    void activation();
    void mainListRows();
};

void RenameRunTest::numberingAcrossFolders_data() {
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<QStringList>("names");
    // Per folder, A's rows count 01, 02 and 03, while B's single row restarts at 001.
    // Continuously, every selected row counts on with two digits.
    QTest::newRow("per folder") << PromptAnswer::Yes
                                << QStringList{"01-a1.mp3", "02-a2.mp3", "001-b1.mp3", "03-a3.mp3"};
    QTest::newRow("continuous") << PromptAnswer::No
                                << QStringList{"01-a1.mp3", "02-a2.mp3", "03-b1.mp3", "04-a3.mp3"};
}

void RenameRunTest::numberingAcrossFolders() {
    QFETCH(PromptAnswer, answer);
    QFETCH(QStringList, names);
    TwoFolders files;
    Harness h;
    h.rows.add(files.a + "a1.mp3");
    h.rows.add(files.a + "a2.mp3");
    h.rows.add(files.b + "b1.mp3");
    // Not selected, so it keeps its name and stays out of the undo lists.
    h.rows.add(files.b + "x1.mp3", false);
    h.rows.add(files.a + "a3.mp3");
    h.run.settings() = NumbersOnly();
    // The first answer accepts the warning and the second answers the folders prompt.
    h.prompt.queueAnswer(PromptAnswer::Yes);
    h.prompt.queueAnswer(answer);
    QSignalSpy actionsPage(&h.run, &RenameRun::actionsPageWanted);

    h.run.runRename();

    QCOMPARE(h.prompt.messages(), (QStringList{kWarning, kFolders}));
    // The folders prompt offers Cancel as well as Yes and No.
    QCOMPARE(h.prompt.shown().at(1).buttons, PromptButtons::YesNoCancel);
    QCOMPARE(actionsPage.count(), 1);
    QVERIFY(h.run.suppressWarning());
    // x1.mp3 sits at row 3 and is left as it was.
    names.insert(3, "x1.mp3");
    QCOMPARE(h.rows.fileNames(), names);
    for (const FakeRenameRows::Row& row : h.rows.rows)
        QVERIFY2(QFile::exists(row.path), qPrintable(row.path));
    // Only renamed rows are listed, in row order, with old and new paths at matching positions.
    QCOMPARE(h.run.undoOldPaths(),
             (QStringList{files.a + "a1.mp3", files.a + "a2.mp3", files.b + "b1.mp3", files.a + "a3.mp3"}));
    QCOMPARE(h.run.undoNewPaths(),
             (QStringList{files.a + names[0], files.a + names[1], files.b + names[2], files.a + names[4]}));
    QCOMPARE(h.statuses, (QStringList{"Building List of Selected Items...", "Searching for Missing Items...",
                                      "Looking for Multiple Folders...", "Destroying Old Undo File Items...",
                                      "Renaming Items...", "Done: 4/4 Items were Renamed"}));
    QVERIFY(h.run.undoEnabled());
    QVERIFY(!h.run.renameEnabled());  // "Allow processing only once" is on by default
    // The playlist is marked changed once per run, not once per row.
    QCOMPARE(h.rows.changedCount, 1);

    // The warning is not asked again.
    h.prompt.clear();
    // Cancelling the folders prompt stops the second run before any rename, and the first run's
    // undo entries stay.
    h.prompt.queueAnswer(PromptAnswer::Cancel);
    h.run.runRename();
    QCOMPARE(h.prompt.messages(), QStringList{kFolders});
    QCOMPARE(h.statuses.constLast(), QStringLiteral("Select ALL files from a single folder to be sure..."));
    QCOMPARE(h.run.undoOldPaths().size(), 4);
}

void RenameRunTest::clashKeepsSecondName() {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    TestEnv::writeFile(folder + "song_one.mp3", "first");
    TestEnv::writeFile(folder + "SONG ONE.mp3", "second");
    Harness h;
    h.rows.add(folder + "song_one.mp3");
    h.rows.add(folder + "SONG ONE.mp3");
    // Skips the opening warning, so no prompt is queued.
    h.run.setSuppressWarning(true);

    h.run.runRename();

    QCOMPARE(h.prompt.messages(), QStringList{});
    // Both names become 'Song One.mp3'. The first row takes it, and the second is refused because
    // the target then exists, so 1 of 2 is counted.
    QCOMPARE(h.rows.fileNames(), (QStringList{"Song One.mp3", "SONG ONE.mp3"}));
    QCOMPARE(TestEnv::readFile(folder + "Song One.mp3"), QByteArray("first"));
    QCOMPARE(TestEnv::readFile(folder + "SONG ONE.mp3"), QByteArray("second"));
    QCOMPARE(h.statuses.constLast(), QStringLiteral("Done: 1/2 Items were Renamed"));
}

void RenameRunTest::caseOnlyOntoAnotherEntry_data() {
    QTest::addColumn<bool>("hardLink");
    QTest::newRow("symbolic link") << false;
    QTest::newRow("hard link") << true;
}

// "song.mp3" is a second entry of the real "Song.mp3": giving it the name "Song.mp3" would
// replace the real file by the link, or do nothing at all. It is refused and not counted.
void RenameRunTest::caseOnlyOntoAnotherEntry() {
    QFETCH(bool, hardLink);
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    TestEnv::writeFile(folder + "Song.mp3", "audio");
    // The second entry is either a hard link made with link() or a relative symbolic link beside
    // the real file.
    if (hardLink)
        QVERIFY(::link(QFile::encodeName(folder + "Song.mp3").constData(),
                       QFile::encodeName(folder + "song.mp3").constData()) == 0);
    else
        QVERIFY(QFile::link(QStringLiteral("Song.mp3"), folder + "song.mp3"));
    Harness h;
    h.rows.add(folder + "song.mp3");
    h.run.setSuppressWarning(true);

    h.run.runRename();

    // The row keeps its name, and both entries still lead to the same contents.
    QCOMPARE(h.rows.fileNames(), QStringList{"song.mp3"});
    QCOMPARE(h.statuses.constLast(), QStringLiteral("Done: 0/1 Items were Renamed"));
    QVERIFY(!QFileInfo(folder + "Song.mp3").isSymLink());
    QCOMPARE(TestEnv::readFile(folder + "Song.mp3"), QByteArray("audio"));
    QCOMPARE(TestEnv::readFile(folder + "song.mp3"), QByteArray("audio"));
}

void RenameRunTest::undoWithOneFileMovedByHand() {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    Harness h;
    for (const QString name : {"one_a.mp3", "two_b.mp3", "three_c.mp3"}) {
        TestEnv::writeFile(folder + name, name.toUtf8());
        h.rows.add(folder + name);
    }
    h.rows.add(folder + "Untouched.mp3", false);
    h.run.setSuppressWarning(true);
    h.run.runRename();
    QCOMPARE(h.rows.fileNames(), (QStringList{"One A.mp3", "Two B.mp3", "Three C.mp3", "Untouched.mp3"}));

    // Puts one file back by hand, so its undo finds nothing at the recorded new path.
    QVERIFY(QFile::rename(folder + "Two B.mp3", folder + "two_b.mp3"));
    // Clears the selection, so the checks below show which rows undo selects.
    h.rows.selectOnly({});
    h.statuses.clear();
    h.run.runUndo();

    QCOMPARE(h.statuses,
             (QStringList{"Restoring Filenames...", "Done: Restored the filenames of 2/3 Items"}));
    // The failed row keeps 'Two B.mp3' in the playlist even though the disk holds 'two_b.mp3', and
    // the unselected row is untouched.
    QCOMPARE(h.rows.fileNames(), (QStringList{"one_a.mp3", "Two B.mp3", "three_c.mp3", "Untouched.mp3"}));
    // Undo selects only the rows it restored.
    QCOMPARE(h.rows.rows[0].selected, true);
    QCOMPARE(h.rows.rows[1].selected, false);
    QCOMPARE(h.rows.rows[2].selected, true);
    QCOMPARE(TestEnv::readFile(folder + "one_a.mp3"), QByteArray("one_a.mp3"));
    QCOMPARE(TestEnv::readFile(folder + "three_c.mp3"), QByteArray("three_c.mp3"));
    QVERIFY(h.run.undoEnabled());
    // The failed entry stays for another try.
    QCOMPARE(h.run.undoNewPaths(), QStringList{folder + "Two B.mp3"});
    QCOMPARE(h.run.undoOldPaths(), QStringList{folder + "two_b.mp3"});
}

void RenameRunTest::undoAllThenRenameAgain() {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    Harness h;
    TestEnv::writeFile(folder + "lower_case.mp3", "x");
    TestEnv::writeFile(folder + "Already Fine.mp3", "y");
    h.rows.add(folder + "lower_case.mp3");
    h.rows.add(folder + "Already Fine.mp3");
    h.run.setSuppressWarning(true);
    // Shortens the re-enable delay to 10 ms so the wait below ends quickly.
    h.run.setShortDelay(false);
    h.run.runRename();
    // 'Already Fine.mp3' already matches the rules, so it is neither renamed nor added to undo.
    QCOMPARE(h.statuses.constLast(), QStringLiteral("Done: 1/2 Items were Renamed"));
    // Allow-once is on by default, so a run that renamed something locks Rename.
    QVERIFY(!h.run.renameEnabled());

    h.run.runUndo();
    QCOMPARE(h.statuses.constLast(), QStringLiteral("Done: Restored the filenames of 1/1 Items"));
    QCOMPARE(h.rows.fileNames(), (QStringList{"lower_case.mp3", "Already Fine.mp3"}));
    // With nothing left to retry, Undo turns off and Rename returns after the delay.
    QVERIFY(!h.run.undoEnabled());
    QVERIFY(QFile::exists(folder + "lower_case.mp3"));
    QTRY_VERIFY_WITH_TIMEOUT(h.run.renameEnabled(), 2000);
}

void RenameRunTest::stopsBeforeRenaming_data() {
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QList<PromptAnswer>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("status");
    // Refusing the warning stops the run before any status is sent.
    QTest::newRow("warning refused") << true << false << QList<PromptAnswer>{PromptAnswer::No}
                                     << QStringList{kWarning} << QString();
    // The only row is unselected.
    QTest::newRow("nothing selected")
        << false << false << QList<PromptAnswer>{PromptAnswer::Yes}
        << QStringList{kWarning, "Note: No items are selected for renaming..."} << "Nothing Selected...";
    QTest::newRow("missing item, no")
        << true << true << QList<PromptAnswer>{PromptAnswer::Yes, PromptAnswer::No}
        << QStringList{kWarning, kMissing} << "Use 'Remove Non-Existent Items' to Purge Missing Files...";
    QTest::newRow("missing item, cancel")
        << true << true << QList<PromptAnswer>{PromptAnswer::Yes, PromptAnswer::Cancel}
        << QStringList{kWarning, kMissing} << "Use 'Remove Non-Existent Items' to Purge Missing Files...";
}

void RenameRunTest::stopsBeforeRenaming() {
    QFETCH(bool, select);
    QFETCH(bool, missing);
    QFETCH(QList<PromptAnswer>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QString, status);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/some_file.mp3");
    TestEnv::writeFile(path, "x");
    Harness h;
    h.rows.add(path, select);
    // Same name in another letter case: on this file system that is another, missing file.
    if (missing) h.rows.add(dir.path() + QStringLiteral("/SOME_FILE.mp3"));
    for (PromptAnswer a : answers) h.prompt.queueAnswer(a);

    h.run.runRename();

    QCOMPARE(h.prompt.messages(), messages);
    QCOMPARE(h.statuses.isEmpty() ? QString() : h.statuses.constLast(), status);
    QVERIFY(QFile::exists(path));
    QVERIFY(h.run.undoOldPaths().isEmpty());
    // A Yes to the warning suppresses it even when a later step stops the run.
    QCOMPARE(h.run.suppressWarning(), answers.first() == PromptAnswer::Yes);
}

void RenameRunTest::missingItemsGoAhead() {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    TestEnv::writeFile(folder + "here_now.mp3", "x");
    Harness h;
    h.rows.add(folder + "gone_away.mp3");
    h.rows.add(folder + "here_now.mp3");
    h.run.setSuppressWarning(true);
    h.prompt.queueAnswer(PromptAnswer::Yes);
    h.run.runRename();
    // Only the missing-item prompt appears, because the warning is suppressed.
    QCOMPARE(h.prompt.messages(), QStringList{kMissing});
    QCOMPARE(h.rows.fileNames(), (QStringList{"gone_away.mp3", "Here Now.mp3"}));
    // The missing row counts toward the total but is not renamed.
    QCOMPARE(h.statuses.constLast(), QStringLiteral("Done: 1/2 Items were Renamed"));
}

void RenameRunTest::allowOnceAndDelay() {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    Harness h;
    TestEnv::writeFile(folder + "a_b.mp3", "x");
    h.rows.add(folder + "a_b.mp3");
    h.run.setSuppressWarning(true);
    // The delay defaults to 4000 ms, and setShortDelay(false) sets 10 ms.
    QCOMPARE(h.run.reenableDelay(), 4000);
    h.run.setShortDelay(false);
    QCOMPARE(h.run.reenableDelay(), 10);
    // With allow-once off, Rename comes back after the delay, which QTRY_VERIFY waits for.
    h.run.setAllowOnce(false);
    QTRY_VERIFY(h.run.renameEnabled());

    h.run.runRename();
    // Rename stays disabled during the delay even with allow-once off.
    QVERIFY(!h.run.renameEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(h.run.renameEnabled(), 2000);
    QVERIFY(h.run.undoEnabled());

    // Ticking "Allow processing only once" while an undo is possible locks Rename.
    h.run.setAllowOnce(true);
    QVERIFY(!h.run.renameEnabled());
    h.run.setAllowOnce(false);
    QTRY_VERIFY_WITH_TIMEOUT(h.run.renameEnabled(), 2000);

    // A run that renames nothing gives Rename back at once and clears Undo.
    h.run.setAllowOnce(true);
    // 'a_b.mp3' is now 'A B.mp3', which the rules leave unchanged.
    h.run.runRename();
    QCOMPARE(h.statuses.constLast(), QStringLiteral("Done: 0/1 Items were Renamed"));
    QVERIFY(h.run.renameEnabled());
    QVERIFY(!h.run.undoEnabled());
}

void RenameRunTest::activation() {
    Harness h;
    h.rows.add("/m/a.mp3");
    h.rows.add("/m/b.mp3", false);
    h.rows.add("/m/c.mp3");
    // activate returns the number of selected rows and reports it in a status. With none selected
    // it asks for a selection and disables Rename.
    QCOMPARE(h.run.activate(), 2);
    QCOMPARE(h.statuses, (QStringList{"Twiddling Thumbs...", "2 Items Selected."}));
    QVERIFY(h.run.renameEnabled());
    h.rows.selectOnly({});
    QCOMPARE(h.run.activate(), 0);
    QCOMPARE(h.statuses.constLast(), QStringLiteral("Nothing Selected..."));
    QCOMPARE(h.prompt.messages(), QStringList{"Please select some items to be renamed first..."});
    QVERIFY(!h.run.renameEnabled());
}

void RenameRunTest::mainListRows() {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    MainList list;
    std::vector<PlaylistRow> made;
    // Each row holds the bare name in ColFilename and the folder, with its trailing '/', in
    // ColPath.
    for (const QString name : {"first_one.mp3", "second_one.mp3", "third_one.mp3"}) {
        TestEnv::writeFile(folder + name, "x");
        PlaylistRow row;
        row.setText(ColFilename, name);
        row.setText(ColPath, folder);
        made.push_back(row);
    }
    list.model()->insertRowBlock(0, std::move(made));
    // Selects rows 0 and 2 whole, leaving row 1 out of the rename.
    for (int r : {0, 2})
        list.selectionModel()->select(list.model()->index(r, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The files' media-cache entries follow their renames, there and back.
    MediaInfoCache cache;
    QVERIFY(cache.open(dir.filePath(QStringLiteral("cache/mediainfo.sqlite")), MediaInfoCache::Mode::ReadWrite));
    for (const QString name : {"first_one.mp3", "second_one.mp3", "third_one.mp3"}) {
        FileStamp stamp;
        // Entries are keyed by the encoded path and the file's stamp, and Artist holds the
        // original name so a moved entry can be recognised.
        QVERIFY(FileStamp::Of(QFile::encodeName(folder + name), stamp));
        MediaInfo info;
        info.Artist = name;
        cache.put(QFile::encodeName(folder + name), stamp, info, 1);
    }
    QVERIFY(cache.flush());
    // Gives the cached artist only when the file now at that path matches a cached entry by stamp,
    // and an empty string otherwise.
    const auto cachedArtist = [&cache](const QString& path) {
        FileStamp stamp;
        MediaInfo info;
        int code = 0;
        const QByteArray name = QFile::encodeName(path);
        return FileStamp::Of(name, stamp) && cache.find(name, stamp, info, code) ? info.Artist : QString();
    };
    // Adapts the MainList to the rename interface and takes the cache, so renamed files keep their
    // entries.
    MainListRenameRows rows(list, &cache);
    FakePrompt prompt;
    RenameRun run(rows, prompt, {}, {QStringLiteral("*.mp3")});
    run.setSuppressWarning(true);
    QSignalSpy refreshed(&list, &MainList::selectionViewsUpdated);

    run.runRename();
    QCOMPARE(list.model()->row(0).text(ColFilename), QStringLiteral("First One.mp3"));
    QCOMPARE(list.model()->row(1).text(ColFilename), QStringLiteral("second_one.mp3"));
    QCOMPARE(list.model()->row(2).text(ColFilename), QStringLiteral("Third One.mp3"));
    // The whole run sets PlaylistChanged and refreshes the selection views once.
    QVERIFY(list.PlaylistChanged);
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(cachedArtist(folder + QStringLiteral("First One.mp3")), QStringLiteral("first_one.mp3"));
    QCOMPARE(cachedArtist(folder + QStringLiteral("Third One.mp3")), QStringLiteral("third_one.mp3"));

    // Clearing the selection and the flag shows that undo sets both again.
    list.selectionModel()->clearSelection();
    list.PlaylistChanged = false;
    run.runUndo();
    QCOMPARE(list.model()->row(0).text(ColFilename), QStringLiteral("first_one.mp3"));
    QCOMPARE(list.model()->row(2).text(ColFilename), QStringLiteral("third_one.mp3"));
    QCOMPARE(list.SelectedRows(), (std::vector<int>{0, 2}));
    QVERIFY(list.PlaylistChanged);
    QCOMPARE(cachedArtist(folder + QStringLiteral("first_one.mp3")), QStringLiteral("first_one.mp3"));
    // The file that was never renamed still finds its own entry.
    QCOMPARE(cachedArtist(folder + QStringLiteral("second_one.mp3")), QStringLiteral("second_one.mp3"));
}

QTEST_GUILESS_MAIN(RenameRunTest)
#include "tst_renamerun.moc"
