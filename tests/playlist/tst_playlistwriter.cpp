// Saving playlists: M3U (absolute and relative), PLS, other line files, the overwrite
// question, failures that write nothing, and names that are not UTF-8.
#include "playlistwriterfixture.h"

// Tests how playlists are saved by driving SavePlaylist end to end, with one test per case. Before
// each test the fixture's setUp gives it a fresh folder and fake prompt, and tearDown runs after
// it. A test writes media files into that folder, fills a MainList, and queues file names or
// answers on prompt_ for the dialogs to return. It then calls SavePlaylist and checks the bytes
// written to disc, the dialog request and messages the prompt recorded, and the list's path,
// changed flag and caption. In the tests here, SavePlaylist's third argument true shows the Save
// As dialog and false is a plain Save. The fourth asks for relative paths, and the fifth saves all
// rows rather than the selection.
class TestPlaylistWriter : public QObject, private PlaylistWriterFixture {
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void m3uRoundTrip();
    void savingAllRowsWritesWhatTheSelectionSaveWrites();
    void savingABigListWritesWhatTheSelectionSaveWrites();
    void relativeSave_data();
    void relativeSave();
    void relativeSaveOfScatteredItems();
    void plsSaveWithTitlesAndLengths();
    void otherExtensionsWriteLines_data();
    void otherExtensionsWriteLines();
    void secondSaveAsksToReplace();
    void failuresWriteNothing();
    void namesThatAreNotUtf8();
};

void TestPlaylistWriter::m3uRoundTrip() {
    MainList list;
    setUpList(list);
    write("music/a.mp3");
    write("music/b.ogg");
    // gone.mp3 is never written to disc, yet it is still saved and read back below, so a missing
    // file does not drop its row.
    addFiles(list, {"music/a.mp3", "music/b.ogg", "music/gone.mp3"});
    // A command row with no path; it is saved as its own line but is not returned as a path when
    // the playlist is read back.
    list.AddPLSCommand(QStringLiteral("STOP"), 0);
    list.PlaylistChanged = true;
    QSignalSpy saved(&list, &MainList::playlistSaved);

    const QString target = path("x.m3u");
    // The fake prompt hands this name back as the dialog's answer instead of asking anyone.
    prompt_.queueFileName(target);
    QVERIFY(SavePlaylist(list, services(), true, false, true));

    const FileDialogRequest& request = prompt_.last().request;
    QCOMPARE(prompt_.last().kind, FakePrompt::Shown::SaveFile);
    QCOMPARE(request.title, QStringLiteral("Save Playlist..."));
    QCOMPARE(request.filter, kAllFilter);
    QCOMPARE(request.defaultExtension, QStringLiteral("m3u"));
    QCOMPARE(request.proposedName, dir_->path() + QStringLiteral("/playlist"));  // no common folder with STOP

    const QByteArray expected = (path("music/a.mp3") + "\r\n" + path("music/b.ogg") + "\r\n" +
                                 path("music/gone.mp3") + "\r\nSTOP\r\n")
                                    .toUtf8();
    QCOMPARE(TestEnv::readFile(target), expected);
    QCOMPARE(list.CurrentPlaylistPath, target);
    QVERIFY(!list.PlaylistChanged);
    QCOMPARE(saved.count(), 1);
    // The caption ends with the saved file's name, taken from the new CurrentPlaylistPath.
    QCOMPARE(list.WindowCaption(), QStringLiteral("[Karvon] Playlist Editor v3.0B [x.m3u]"));

    MainList back;
    setUpList(back);
    int insertPoint = 0;
    // Reads the saved file back into a new list, so the round trip goes through the program's own
    // reader and not just a byte comparison.
    QVERIFY(AddStuff(back, target, false, insertPoint));
    QStringList paths;
    // FullPath is read from row 1 up to count(), while the model calls elsewhere in these tests
    // start at row 0.
    for (int i = 1; i <= back.count(); ++i) paths << back.FullPath(i);
    // Only three paths come back: the STOP line is written but yields no row.
    QCOMPARE(paths, (QStringList{path("music/a.mp3"), path("music/b.ogg"), path("music/gone.mp3")}));
}

void TestPlaylistWriter::savingAllRowsWritesWhatTheSelectionSaveWrites() {
    // Saving every row writes straight from the rows; a selection goes through the file
    // array. With every row selected the two files must be the same bytes.
    MainList list;
    setUpList(list);
    write("music/a.mp3");
    addFiles(list, {"music/a.mp3", QString::fromUtf8("music/Caf\xC3\xA9 \xE2\x82\xAC.mp3"),
                    QString::fromUtf8("music/\xF0\x9F\x8E\xB5/b.ogg"), "d:\\x\\c.mp3"});
    list.AddPLSCommand(QStringLiteral("STOP"), 0);
    // A name that starts with QChar 0xDC00 with nothing paired to it, to check that both save
    // paths turn it into the same bytes.
    list.AddPLSCommand(QString(QChar(0xDC00)) + QStringLiteral("lone.mp3"), 0);

    const auto [all, selected] = saveAllThenSelection(list);
    QVERIFY(!all.isEmpty());
    QCOMPARE(all, selected);
    QVERIFY(all.contains(QString::fromUtf8("/music/Caf\xC3\xA9 \xE2\x82\xAC.mp3\r\n").toUtf8()));
    // Six line breaks: four file rows plus the STOP row and the 0xDC00 row, one CRLF each.
    QCOMPARE(all.count("\r\n"), 6);
}

void TestPlaylistWriter::savingABigListWritesWhatTheSelectionSaveWrites() {
    // A big list is encoded in two halves at once; the halves must join into the same
    // bytes, with odd texts and lines longer than a write chunk on either side.
    MainList list;
    setUpList(list);
    // An odd count, so the list cannot be split into two equal halves.
    const int n = 20001;
    // 300000 characters plus ".mp3", which is longer than one write chunk according to the comment
    // above.
    const QString longName = QString(300000, QLatin1Char('x')) + QStringLiteral(".mp3");
    // The rows are built outside the model and inserted as one block at the end, rather than added
    // one by one.
    std::vector<PlaylistRow> rows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        PlaylistRow& row = rows[static_cast<std::size_t>(i)];
        // Twenty rows share each folder: i / 20 gives row 45 the folder "/music/2/".
        row.setText(ColPath, QStringLiteral("/music/%1/").arg(i / 20));
        row.setText(ColFilename, QStringLiteral("%1.mp3").arg(i));
    }
    const auto name = [&rows](int i, const QString& text) {
        rows[static_cast<std::size_t>(i)].setText(ColFilename, text);
    };
    name(3, QString::fromUtf8("Caf\xC3\xA9.mp3"));
    // Long names are placed just before row 10000 and again at 15001, so one falls on each side of
    // the split.
    name(9999, longName);
    name(10000, QString::fromUtf8("\xF0\x9F\x8E\xB5 first of the second half.ogg"));
    name(15000, QString(QChar(0xDC00)) + QStringLiteral("lone.mp3"));
    name(15001, longName);
    name(n - 1, QString::fromUtf8("\xE2\x82\xAC last.mp3"));
    list.model()->insertRowBlock(0, std::move(rows));

    const auto [all, selected] = saveAllThenSelection(list);
    QVERIFY(!all.isEmpty());
    // One CRLF per row: exactly n = 20001 lines, none split or lost where the halves meet.
    QCOMPARE(all.count("\r\n"), n);
    QVERIFY(all == selected);
    // The last row is i = 20000, and 20000 / 20 = 1000 gives the folder in the expected tail.
    QVERIFY(all.endsWith(QString::fromUtf8("/music/1000/\xE2\x82\xAC last.mp3\r\n").toUtf8()));
}

void TestPlaylistWriter::relativeSave_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("common");
    // An empty "common" means the items share no folder, and the test then expects the proposed
    // name in the temporary folder itself.
    QTest::addColumn<QStringList>("lines");  // "@" stands for the temporary folder
    QTest::newRow("into the items' folder")
        << QStringList{"music/a.mp3", "music/rock/b.mp3"} << "music/all.m3u"
        << "music" << QStringList{"a.mp3", "rock/b.mp3"};
    QTest::newRow("an item elsewhere stays absolute")
        << QStringList{"music/a.mp3", "music/rock/b.mp3", "x/c.mp3"} << "music/all.m3u"
        << "" << QStringList{"a.mp3", "rock/b.mp3", "@/x/c.mp3"};
    QTest::newRow("into another folder everything stays absolute")
        << QStringList{"music/a.mp3", "music/rock/b.mp3"} << "lists/all.m3u"
        << "music" << QStringList{"@/music/a.mp3", "@/music/rock/b.mp3"};
    // Only the leading common folder is stripped, so a deeper folder with the same name keeps its
    // place in the relative line.
    QTest::newRow("the folder's name deeper inside is not touched")
        << QStringList{"music/a.mp3", "music/x/music/b.mp3"} << "music/all.m3u"
        << "music" << QStringList{"a.mp3", "x/music/b.mp3"};
}

void TestPlaylistWriter::relativeSave() {
    QFETCH(QStringList, items);
    QFETCH(QString, target);
    QFETCH(QString, common);
    QFETCH(QStringList, lines);
    // Targets such as lists/all.m3u need their folder to exist before the save can write there.
    QDir().mkpath(QFileInfo(path(target)).absolutePath());
    for (const QString& i : items) write(i);
    MainList list;
    setUpList(list);
    addFiles(list, items);
    // The expected proposed name below assumes this default-name template of "%1".
    list.Options.DefSName = QStringLiteral("%1");
    prompt_.queueFileName(path(target));
    QVERIFY(SavePlaylist(list, services(), true, true, true));

    // With no common folder the dialog is expected to start in the temporary folder.
    const QString commonFolder = common.isEmpty() ? dir_->path() : path(common);
    const FileDialogRequest& request = prompt_.last().request;
    QCOMPARE(request.filter, kRelativeFilter);
    QCOMPARE(request.proposedName,
             commonFolder + QLatin1Char('/') + QFileInfo(commonFolder).fileName() + ".m3u");
    // No message is expected, even for the row where one item has to stay absolute.
    QVERIFY(prompt_.messages().isEmpty());
    // Swaps the "@" in each expected line for the real temporary folder before the comparison.
    lines.replaceInStrings(QStringLiteral("@"), dir_->path());
    QCOMPARE(Lines(path(target)), lines);
}

void TestPlaylistWriter::relativeSaveOfScatteredItems() {
    MainList list;
    setUpList(list);
    write("a.mp3");
    // The second item is a drive-letter path outside the temporary folder, so no relative form is
    // possible.
    addFiles(list, {"a.mp3", "d:\\x\\c.mp3"});
    // Selects both rows, so the selection save takes in every item.
    list.SelectRange(0, 2);
    const QString target = path("sel.m3u");
    prompt_.queueFileName(target);
    // Relative paths are asked for here but cannot be given.
    QVERIFY(SavePlaylist(list, services(), true, true, false));  // the selection save
    QCOMPARE(prompt_.messages(), QStringList{kCannotBeRelative});
    // The first thing shown is the information message, which comes before the save dialog
    // recorded as last().
    QCOMPARE(prompt_.shown().first().icon, PromptIcon::Information);
    const FileDialogRequest& request = prompt_.last().request;
    // The proposed name falls back to playlist.m3u in the temporary folder, and the filter falls
    // back to the all-formats one.
    QCOMPARE(request.proposedName, dir_->path() + QStringLiteral("/playlist.m3u"));
    QCOMPARE(request.filter, kAllFilter);
    QCOMPARE(Lines(target), (QStringList{path("a.mp3"), "d:\\x\\c.mp3"}));
    QCOMPARE(list.count(), 2);  // the list keeps all its rows
    QCOMPARE(list.CurrentPlaylistPath, target);
}

void TestPlaylistWriter::plsSaveWithTitlesAndLengths() {
    // Skipped when the audio fixtures folder is not set, because the titles and lengths come from
    // real media files.
    if (TestEnv::fixturesDir().isEmpty()) QSKIP("no audio fixtures");
    MainList list;
    setUpList(list);
    // Only the first copy is checked; if the others fail, the line comparison below shows it.
    QVERIFY(!copyFixture("cbr_v1.mp3", "m/v1.mp3").isEmpty());
    copyFixture("tagged.flac", "m/t.flac");
    copyFixture("tagged.ogg", "m/t.ogg");
    copyFixture("stereo.wav", "m/Stereo Sound.wav");
    // An empty file made by write(), so no title or length can be read and both are written blank
    // or 0.
    write("m/odd.mp2");
    addFiles(list, {"m/v1.mp3", "m/t.flac", "m/t.ogg", "m/Stereo Sound.wav", "m/gone.mp3", "m/odd.mp2"});
    const QString target = path("m/list.pls");
    prompt_.queueFileName(target);
    QVERIFY(SavePlaylist(list, services(), true, true, true));
    // A relative save was asked for, but PLS is written with absolute paths after this message.
    QCOMPARE(prompt_.messages(), QStringList{kPlsAbsolute});
    const QString m = path("m/");
    // The WAV file's title is expected to be its file name without extension; the missing file and
    // the unreadable one get an empty title and length 0.
    QCOMPARE(Lines(target), (QStringList{"[playlist]",
                                         "File1=" + m + "v1.mp3",
                                         "Title1=Cbr Title",
                                         "Length1=1",
                                         "File2=" + m + "t.flac",
                                         "Title2=Flac Title",
                                         "Length2=1",
                                         "File3=" + m + "t.ogg",
                                         "Title3=Ogg Title",
                                         "Length3=1",
                                         "File4=" + m + "Stereo Sound.wav",
                                         "Title4=Stereo Sound",
                                         "Length4=1",
                                         "File5=" + m + "gone.mp3",
                                         "Title5=",
                                         "Length5=0",
                                         "File6=" + m + "odd.mp2",
                                         "Title6=",
                                         "Length6=0",
                                         "NumberOfEntries=6",
                                         "Version=2"}));
    PathArray back;
    // Reading back with BuildMediaPatterns(false) gives five paths: gone.mp3 is kept, but odd.mp2
    // is left out.
    QVERIFY(ParsePLSPlaylist(target, BuildMediaPatterns(false), back));
    QCOMPARE(back.toStringList(),
             (QStringList{m + "v1.mp3", m + "t.flac", m + "t.ogg", m + "Stereo Sound.wav", m + "gone.mp3"}));
}

void TestPlaylistWriter::otherExtensionsWriteLines_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("m3u8") << "out.m3u8";
    QTest::newRow("lst") << "out.lst";
    QTest::newRow("bm") << "out.bm";
    // A name with no extension is still written as plain lines.
    QTest::newRow("no extension") << "out";
}

void TestPlaylistWriter::otherExtensionsWriteLines() {
    QFETCH(QString, name);
    MainList list;
    setUpList(list);
    write("a.mp3");
    // b.wav is not on disc; it is still written as a line.
    addFiles(list, {"a.mp3", "b.wav"});
    prompt_.queueFileName(path(name));
    QVERIFY(SavePlaylist(list, services(), true, false, true));
    QCOMPARE(TestEnv::readFile(path(name)), (path("a.mp3") + "\r\n" + path("b.wav") + "\r\n").toUtf8());
}

void TestPlaylistWriter::secondSaveAsksToReplace() {
    MainList list;
    setUpList(list);
    write("a.mp3");
    addFiles(list, {"a.mp3"});
    const QString target = path("x.m3u");
    prompt_.queueFileName(target);
    QVERIFY(SavePlaylist(list, services(), true, false, true));
    // Kept so the test can show that the refused second save leaves the file byte for byte as it
    // was.
    const QByteArray first = TestEnv::readFile(target);

    // b.mp3 is never created on disc, yet the later save still writes its line.
    addFiles(list, {"b.mp3"});
    list.PlaylistChanged = true;
    // Clears the recorded prompts so the checks below see only what the plain Save showed.
    prompt_.clear();
    // The earlier save set CurrentPlaylistPath, so the plain Save goes straight to the replace
    // question; with no answer queued it counts as a cancel.
    QVERIFY(!SavePlaylist(list, services(), false, false, true));  // unanswered question: cancelled
    QCOMPARE(prompt_.messages(), QStringList{target + " exists, do you want to replace it?"});
    QCOMPARE(prompt_.shown().size(), 1);  // no dialog for a plain Save
    QCOMPARE(TestEnv::readFile(target), first);
    // A refused save leaves the list marked as changed.
    QVERIFY(list.PlaylistChanged);

    prompt_.queueAnswer(PromptAnswer::Yes);
    // With Yes queued, the same plain Save replaces the file and clears the changed flag.
    QVERIFY(SavePlaylist(list, services(), false, false, true));
    QCOMPARE(Lines(target), (QStringList{path("a.mp3"), path("b.mp3")}));
    QVERIFY(!list.PlaylistChanged);
}

void TestPlaylistWriter::failuresWriteNothing() {
    MainList list;
    setUpList(list);
    // Nothing is shown at all: an empty list stops before the dialog.
    QVERIFY(!SavePlaylist(list, services(), true, false, true));  // empty list: no dialog, no message
    QVERIFY(prompt_.shown().isEmpty());

    addFiles(list, {"a.mp3"});
    // No file name is queued, so the fake dialog returns nothing, which counts as a cancel with no
    // message.
    QVERIFY(!SavePlaylist(list, services(), true, false, true));  // dialog cancelled
    QVERIFY(prompt_.messages().isEmpty());

    list.PlaylistChanged = true;
    // The folder does not exist, so opening the file for writing fails.
    prompt_.queueFileName(path("no/such/folder/x.m3u"));
    QVERIFY(!SavePlaylist(list, services(), true, false, true));
    QCOMPARE(prompt_.messages(), QStringList{"Unable to write to the specified file."});
    QCOMPARE(prompt_.last().icon, PromptIcon::Critical);
    // A failed write keeps the old path and the changed flag, so a later Save still knows there is
    // unsaved work.
    QVERIFY(list.CurrentPlaylistPath.isEmpty());
    QVERIFY(list.PlaylistChanged);

    // A file whose name holds a line break is listed, but a save cannot write it as one
    // line: the row is reported and the old file stays.
    write("lines/a.mp3");
    write("lines/two\nlines.mp3");
    MainList broken;
    setUpList(broken);
    int insertPoint = 0;
    // Adding a folder lists both files, including the one whose name holds a line break.
    QVERIFY(AddStuff(broken, path("lines"), false, insertPoint));
    QCOMPARE(broken.count(), 2);
    const QString target = path("kept.m3u");
    // An existing file, so the save first asks to replace it.
    QVERIFY(TestEnv::writeFile(target, "old\r\n"));
    prompt_.clear();
    // The Yes is queued first because the replace question comes after the dialog has returned the
    // name queued next.
    prompt_.queueAnswer(PromptAnswer::Yes);  // replace the existing file
    prompt_.queueFileName(target);
    QVERIFY(!SavePlaylist(broken, services(), true, false, true));
    QCOMPARE(prompt_.last().icon, PromptIcon::Critical);
    // The message ends with the full path of the row that could not be written as one line.
    QVERIFY(prompt_.last().text.endsWith(path("lines/two\nlines.mp3")));
    QCOMPARE(TestEnv::readFile(target), QByteArray("old\r\n"));
}

// "caf\xE9.mp3" on disc is not valid UTF-8: it is listed by the folder walk, read, saved
// with its own bytes, found again from that playlist and from a Windows-1252 one, and
// renamed exactly.
void TestPlaylistWriter::namesThatAreNotUtf8() {
    QVERIFY(QDir().mkpath(path("odd")));
    // Works in bytes from here on, so the file name can hold a byte that no QString would keep as
    // it is.
    const QByteArray folder = QFile::encodeName(path("odd")) + '/';
    const QByteArray name = folder + "caf\xe9.mp3";
    QVERIFY(QFile::copy(TestEnv::fixture("cbr_v1.mp3"), path("odd/plain.mp3")));
    // The byte-level rename gives the file on disc exactly these bytes as its name.
    QVERIFY(::rename(QFile::encodeName(path("odd/plain.mp3")).constData(), name.constData()) == 0);
    // The text form the program uses for that name, which the list is expected to report below.
    const QString text = PathFromBytes(name);

    MainList list;
    setUpList(list);
    int insertPoint = 0;
    QVERIFY(AddStuff(list, path("odd"), false, insertPoint));
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.model()->fullPath(0), text);
    // The row is in the normal state and its tag title was read, so the file was opened through
    // the name's text form.
    QCOMPARE(int(list.model()->row(0).state), int(RowNormal));
    QCOMPARE(list.model()->row(0).text(ColTitle), QStringLiteral("Cbr Title"));

    prompt_.queueFileName(path("odd.m3u"));
    QVERIFY(SavePlaylist(list, services(), true, false, true));
    // The playlist holds the name's original bytes and the folder bytes, not a re-encoded form.
    QCOMPARE(TestEnv::readFile(path("odd.m3u")), name + "\r\n");

    // The saved playlist, and one written on Windows in Windows-1252, lead back to the file.
    QVERIFY(TestEnv::writeFile(path("win.m3u"), "odd\\caf\xe9.mp3\r\n"));
    for (const char* playlist : {"odd.m3u", "win.m3u"}) {
        MainList again;
        setUpList(again);
        insertPoint = 0;
        QVERIFY(AddStuff(again, path(QLatin1String(playlist)), false, insertPoint));
        QCOMPARE(again.count(), 1);
        QCOMPARE(int(again.model()->row(0).state), int(RowNormal));
        // Compares bytes, so a name that resolved to a different byte sequence would fail here.
        QCOMPARE(PathToBytes(again.model()->fullPath(0)).endsWith("odd/caf\xe9.mp3"), true);
    }

    // Renamed and back, byte for byte.
    const QString renamed = PathFromBytes(folder + "caf\xe9 2.mp3");
    // The new name is also built from raw bytes, so the rename must keep the byte that is not
    // valid UTF-8.
    QVERIFY(RenameFile(text, renamed));
    // No file may appear under the name with the bytes shown in place of that byte.
    QVERIFY(QFile::exists(QFile::decodeName(folder + "caf\xef\xbf\xbd 2.mp3")) == false);
    struct stat st {};
    // The renamed file is found under its exact byte name.
    QVERIFY(::stat((folder + "caf\xe9 2.mp3").constData(), &st) == 0);
    // Renaming back must give the original bytes, which the stat below confirms.
    QVERIFY(RenameFile(renamed, text));
    QVERIFY(::stat(name.constData(), &st) == 0);
}

QTEST_GUILESS_MAIN(TestPlaylistWriter)
#include "tst_playlistwriter.moc"
