// The save question, the play commands (temporary playlist handed to the player) and the
// bookmark export, over a real list in a temporary folder.
#include "playlistwriterfixture.h"

// Runs each test function on the list-writing fixture, set up by init and torn down by cleanup.
// prompt_ supplies queued answers and file names and records what was shown, and shell_ records
// what was opened.
class TestPlayCommands : public QObject, private PlaylistWriterFixture {
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void querySaveChanges_data();
    void querySaveChanges();
    void playCommands_data();
    void playCommands();
    void playCommandWithOnlyMissingRows();
    void bookmarkExport();
    void bookmarkExportLocatesMissingFile();
    void locateBookmarkFile_data();
    void locateBookmarkFile();
};

// The answer column holds -1 when no question may be asked. With RESPLAYLIST on and a limit of 4
// rows, a 3-row list is not asked about at exit but a 5-row one is. Only Cancel makes
// QuerySaveChanges return false, and only Yes writes the file.
void TestPlayCommands::querySaveChanges_data() {
    QTest::addColumn<bool>("atExit");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("answer");  // -1: not asked
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("saved");
    QTest::newRow("unchanged") << false << false << 3 << -1 << true << false;
    QTest::newRow("empty list") << false << true << 0 << -1 << true << false;
    QTest::newRow("exit with a list that comes back") << true << true << 3 << -1 << true << false;
    QTest::newRow("exit with a list too big to come back")
        << true << true << 5 << int(PromptAnswer::No) << true << false;
    QTest::newRow("yes saves") << false << true << 3 << int(PromptAnswer::Yes) << true << true;
    QTest::newRow("no discards") << false << true << 3 << int(PromptAnswer::No) << true << false;
    QTest::newRow("cancel keeps") << false << true << 3 << int(PromptAnswer::Cancel) << false << false;
}

void TestPlayCommands::querySaveChanges() {
    QFETCH(bool, atExit);
    QFETCH(bool, changed);
    QFETCH(int, rows);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(bool, saved);
    MainList list;
    setUpList(list);
    list.Options.RESPLAYLIST = true;
    list.Options.PLSIZE = 4;
    for (int i = 0; i < rows; ++i) list.AddPLSCommand(QString::number(i), 0);
    list.PlaylistChanged = changed;
    // An answer is queued only for rows that expect the question, so an unexpected question has no
    // answer waiting.
    if (answer >= 0) prompt_.queueAnswer(PromptAnswer(answer));
    const QString target = path("saved.m3u");
    // The save dialog gets this name only when the row expects a save, and the file's existence is
    // checked either way.
    if (saved) prompt_.queueFileName(target);
    QCOMPARE(QuerySaveChanges(list, services(), atExit), result);
    if (answer >= 0) {
        QCOMPARE(prompt_.shown().first().text,
                 QStringLiteral("Do you want to save the current playlist first?"));
        QCOMPARE(prompt_.shown().first().buttons, PromptButtons::YesNoCancel);
    } else {
        QVERIFY(prompt_.shown().isEmpty());
    }
    QCOMPARE(QFileInfo::exists(target), saved);
}

void TestPlayCommands::playCommands_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("selected");  // 0-based rows
    QTest::addColumn<QStringList>("played");   // in order; "A/*" = files of A grouped by pattern
    // Rows: A/1.mp3, B/2.mp3, A/3.mp3, C/4.wav, C/5.mp3, A/gone.mp3
    QTest::newRow("selected, missing left out")
        << int(PlayMode::Selected) << QList<int>{0, 5, 3} << QStringList{"A/1.mp3", "C/4.wav"};
    QTest::newRow("from the first selected row") << int(PlayMode::FromFirstSelected) << QList<int>{2, 4}
                                                 << QStringList{"A/3.mp3", "C/4.wav", "C/5.mp3"};
    QTest::newRow("nothing selected plays the list")
        << int(PlayMode::Selected) << QList<int>{}
        << QStringList{"A/1.mp3", "B/2.mp3", "A/3.mp3", "C/4.wav", "C/5.mp3"};
    QTest::newRow("folders A, B, A, C")
        << int(PlayMode::Folders) << QList<int>{0, 1, 2, 3}
        << QStringList{"A/1.mp3|A/3.mp3", "A/x.wav", "B/2.mp3", "C/5.mp3", "C/4.wav"};
}

void TestPlayCommands::playCommands() {
    QFETCH(int, mode);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, played);
    // x.wav and notes.txt are written on disk but never added, so only folder mode can reach
    // x.wav.
    for (const char* f : {"A/1.mp3", "B/2.mp3", "A/3.mp3", "C/4.wav", "C/5.mp3", "A/x.wav", "A/notes.txt"})
        write(QLatin1String(f));
    MainList list;
    setUpList(list);
    addFiles(list, {"A/1.mp3", "B/2.mp3", "A/3.mp3", "C/4.wav", "C/5.mp3", "A/gone.mp3"});
    // Each listed row is added to the selection one at a time.
    for (int r : selected) list.SelectRange(r, r + 1);

    // Writes the temporary playlist in the data folder and hands it to the shell once.
    PrevM3U(list, services(), PlayMode(mode));
    const QString temporary = AppDirs::DataDir() + QStringLiteral("krvple_tp.m3u");
    QCOMPARE(TemporaryPlaylistPath(), temporary);
    QVERIFY(temporary.startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    QCOMPARE(shell_.opened, QStringList{temporary});
    QStringList lines = Lines(temporary);
    // Files of one folder and pattern come in file-system order: compare those as sets.
    for (const QString& group : played) {
        const QStringList names = group.split(QLatin1Char('|'));
        QVERIFY2(lines.size() >= names.size(), qPrintable(group));
        QStringList got = lines.mid(0, names.size());
        // Takes each expected group off the front of the remaining lines, so order between groups
        // is still checked.
        lines = lines.mid(names.size());
        QStringList want;
        for (const QString& n : names) want << path(n);
        got.sort();
        want.sort();
        QCOMPARE(got, want);
    }
    QVERIFY(lines.isEmpty());
    QVERIFY(prompt_.messages().isEmpty());
}

void TestPlayCommands::playCommandWithOnlyMissingRows() {
    MainList list;
    setUpList(list);
    addFiles(list, {"gone.mp3", "also gone.mp3"});
    list.SelectRange(0, 2);
    // With only missing rows nothing is opened, and a warning explains why.
    PrevM3U(list, services(), DoubleClickPlayMode(list));
    QVERIFY(shell_.opened.isEmpty());
    QCOMPARE(prompt_.messages(),
             QStringList{"You cannot preview the item(s) because they are pointed to incorrectly.\n"
                         "Use 'Purge Playlist Entries' to remove or relocate the missing items.."});
    QCOMPARE(prompt_.last().icon, PromptIcon::Warning);

    // With the DBLCLKACTN option off, a double-click plays from the first selected row.
    list.Options.DBLCLKACTN = false;
    QCOMPARE(DoubleClickPlayMode(list), PlayMode::FromFirstSelected);
}

void TestPlayCommands::bookmarkExport() {
    if (TestEnv::fixturesDir().isEmpty()) QSKIP("no audio fixtures");
    MainList list;
    setUpList(list);
    const QString tagged = copyFixture("cbr_both.mp3", "m/tagged.mp3");
    const QString untagged = copyFixture("cbr_none.mp3", "m/my old song.mp3");
    const QString wav = copyFixture("stereo.wav", "m/a wave.wav");
    addFiles(list, {"m/tagged.mp3", "m/my old song.mp3", "m/a wave.wav", "m/GONE TUNE.mp3"});
    // Holds two CRLF lines that must survive unchanged in the .bak copy.
    const QString bookmarks = write("winamp.bm", "old\r\ncontent\r\n");
    list.Options.BookmarkFilePath = bookmarks;

    // Each row becomes a path line and a title line. A tagged file gives "Title - Artist", and
    // other rows get the file name without its extension in title case. This holds even for the
    // missing "GONE TUNE.mp3", which becomes "Gone Tune".
    QVERIFY(ExportWinampBookmarks(list, services()));
    QCOMPARE(
        prompt_.messages(),
        (QStringList{"The program just created a backup of the Bookmark file as " + bookmarks + ".bak",
                     "The Bookmark file was successfully updated. You may need to restart WinAmp to view the "
                     "changes."}));
    QCOMPARE(TestEnv::readFile(bookmarks + ".bak"), QByteArray("old\r\ncontent\r\n"));
    QCOMPARE(Lines(bookmarks), (QStringList{tagged, "Cbr Title - Cbr Artist", untagged, "My Old Song", wav,
                                            "A Wave", path("m/GONE TUNE.mp3"), "Gone Tune"}));

    // Read back as the bookmark import does: the titles drop out.
    PathArray back;
    QVERIFY(ReadM3UPlaylist(bookmarks, BuildMediaPatterns(false), back));
    QCOMPARE(back.toStringList(), (QStringList{tagged, untagged, wav, path("m/GONE TUNE.mp3")}));
}

void TestPlayCommands::bookmarkExportLocatesMissingFile() {
    MainList list;
    setUpList(list);
    // An empty list fails at once with the no-items warning, before the bookmark file is looked
    // for.
    QVERIFY(!ExportWinampBookmarks(list, services()));
    QVERIFY(prompt_.messages().first().startsWith(
        "The function cannot be performed because there are no Playlist items!"));
    prompt_.clear();

    addFiles(list, {"a.mp3"});
    // Points at a file that does not exist, so the export asks for one. The chosen name is stored
    // in the options and used, and a backup is made.
    list.Options.BookmarkFilePath = path("nowhere/winamp.bm");
    const QString chosen = write("found.bm", "x\r\n");
    prompt_.queueFileName(chosen);
    QVERIFY(ExportWinampBookmarks(list, services()));
    QCOMPARE(prompt_.messages().first(),
             QStringLiteral(
                 "Could not find the Bookmark file, please locate it. You will only need to do this once."));
    QCOMPARE(list.Options.BookmarkFilePath, chosen);
    QCOMPARE(Lines(chosen), (QStringList{path("a.mp3"), "A"}));
    QVERIFY(QFileInfo::exists(chosen + ".bak"));
}

// A chosen value of "" cancels. In message, "@" stands for the test folder, filled in at run time.
// A missing file and a folder get "is not valid." and a .txt file gets "is not a valid filename".
// ".BM" is accepted whatever its case, and so is ".m3u".
void TestPlayCommands::locateBookmarkFile_data() {
    QTest::addColumn<QString>("chosen");  // "" cancels
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancel") << "" << false << "";
    QTest::newRow("missing") << "nope.bm" << false << "@/nope.bm is not valid.";
    QTest::newRow("folder") << "sub" << false << "@/sub is not valid.";
    QTest::newRow("other file") << "list.txt" << false << "@/list.txt is not a valid filename";
    QTest::newRow("bookmark file") << "mine.BM" << true << "";
    QTest::newRow("m3u file") << "mine.m3u" << true << "";
}

void TestPlayCommands::locateBookmarkFile() {
    QFETCH(QString, chosen);
    QFETCH(bool, result);
    QFETCH(QString, message);
    write("list.txt");
    write("mine.BM");
    write("mine.m3u");
    QDir(dir_->path()).mkdir("sub");
    MainList list;
    setUpList(list);
    if (!chosen.isEmpty()) prompt_.queueFileName(path(chosen));
    QCOMPARE(LocateBookmarkFile(list, services()), result);
    // The file dialog is shown even when it is cancelled, so its request is always the first thing
    // shown.
    const FileDialogRequest& request = prompt_.shown().first().request;
    QCOMPARE(request.proposedName, QStringLiteral("winamp.bm"));
    QCOMPARE(request.filter, QStringLiteral("Bookmark Files (*.bm)|*.bm|"));
    QCOMPARE(request.defaultExtension, QStringLiteral("bm"));
    message.replace(QStringLiteral("@"), dir_->path());
    QCOMPARE(prompt_.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // The chosen path is kept in the options only when it is accepted; otherwise the option stays
    // empty.
    QCOMPARE(list.Options.BookmarkFilePath, result ? path(chosen) : QString());
}

QTEST_GUILESS_MAIN(TestPlayCommands)
#include "tst_playcommands.moc"
