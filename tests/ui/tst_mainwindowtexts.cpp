// The window's presentation rules without a window: menu enabling, status-bar texts, track-info
// texts and context captions, the caption scroller and the about box's lines.
#include <QTest>

#include "core/commands/commandtable.h"
#include "core/playlist/mainlist.h"
#include "core/ui/aboutbox.h"
#include "core/ui/menustate.h"
#include "core/ui/statusbartexts.h"
#include "core/ui/trackinfotexts.h"
#include "core/ui/windowtoolbar.h"
#include "media/mediarecords.h"

// Checks the pure functions behind the main window's menus, status bar, track-info panel, context
// button, caption scroller, about box and toolbar, each fed hand-built ClickProps so no window or
// playlist file is needed.
class TestMainWindowTexts : public QObject {
    Q_OBJECT

private:
    // Builds a selection of count rows sharing one folder and one file type: AllMissing is always
    // the negation of allExist and AllMp3 the negation of allWav, so passing allExist false marks
    // the whole selection missing, not just one row. LastSelectedName is the text the single-row
    // track info shows as its file line.
    static ClickProps Selection(int count, bool allExist, bool allWav = false) {
        ClickProps p;
        p.SelectedCount = count;
        p.AllExist = allExist;
        p.AllMissing = !allExist;
        p.AllWav = allWav;
        p.AllMp3 = !allWav;
        p.AllOgg = p.AllFlac = false;
        p.AllOneType = true;
        p.LastSelectedPath = QStringLiteral("/music/album one/track one.mp3");
        p.LastSelectedName = QStringLiteral("Track One");
        p.CommonFolder = QStringLiteral("/music/album one/");
        return p;
    }

private slots:
    void menuStateNothingSelected() {
        // A default ClickProps stands for an empty selection in a four-row list. Throughout these
        // tests the second argument to enabled is the opposite of the value being asserted.
        const MenuState m = ComputeMenuState(ClickProps(), 4, false, false, false);
        QVERIFY(m.enabled(CommandId::MEditSelAll, false));
        for (CommandId id : {CommandId::MEditSelNone, CommandId::MEditRemove, CommandId::MEditMoveUp,
                             CommandId::MEditMoveDown, CommandId::MEditTagFileInfo, CommandId::MEditShowProps,
                             CommandId::MEditAddBookmarks, CommandId::MEditId3tpsi})
            QVERIFY2(!m.enabled(id, true), Command(id).name);
        // The MenuId overload covers a submenu rather than a single command; it must be disabled
        // along with the commands above.
        QVERIFY(!m.enabled(MenuId::MEditSeMark, true));
        QVERIFY(!m.RelocateVisible);
        QVERIFY(!m.TagsSeparatorVisible);
    }

    void menuStateEveryRowSelected() {
        // Four of four rows selected: Select All has nothing left to add and the block cannot
        // move, yet shuffling and alternate selection stay available. With the last flag false, as
        // in the empty case, MEditId3tpsi stays disabled.
        const MenuState m = ComputeMenuState(Selection(4, true), 4, true, true, false);
        QVERIFY(!m.enabled(CommandId::MEditSelAll, true));
        QVERIFY(!m.enabled(CommandId::MEditMoveUp, true));
        QVERIFY(!m.enabled(CommandId::MEditMoveDown, true));
        QVERIFY(m.enabled(CommandId::MEditSelShuffle, false));
        QVERIFY(m.enabled(CommandId::MEditSelAlt, false));
        QVERIFY(!m.enabled(CommandId::MEditId3tpsi, true));
    }

    void menuStateHmeDisablesEncodingReportAndTags() {
        // The last flag is the HME switch: with it on, the encoders, report and tag commands go
        // dark while MEditId3tpsi, disabled in the two cases above, turns on.
        const MenuState m = ComputeMenuState(Selection(1, true), 4, false, false, true);
        for (CommandId id : {CommandId::MToolsEncoder, CommandId::MToolsReport, CommandId::MEditEncodeTool,
                             CommandId::MEditEncodeMp3, CommandId::MEditEncodeOgg, CommandId::MEditEncodeFlac,
                             CommandId::MEditDecodeWav, CommandId::MEditId3, CommandId::MEditManageImages})
            QVERIFY2(!m.enabled(id, true), Command(id).name);
        QVERIFY(m.enabled(CommandId::MEditId3tpsi, false));
        // The same one-row selection with the flag off, proving MEditId3 is disabled by the flag
        // and not by the selection.
        const MenuState off = ComputeMenuState(Selection(1, true), 4, false, false, false);
        QVERIFY(off.enabled(CommandId::MEditId3, true));
    }

    // Worked numbers for the rows below: 3723 s is 1h:02m:03s, 20 * 1048576 bytes is 20 Mb, 187 s
    // is 3m:07s, and the range starts 120 s in and ends at 120 + 187 = 307 s, i.e. 5m:07s. "Track:
    // 3 [ 7 ]" comes from the focus row 3 of 7 rows. Trailing spaces belong to the expected text.
    void statusBarTexts_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("allExist");
        QTest::addColumn<QStringList>("panels");
        QTest::newRow("none") << 0 << true << QStringList{"Total: 7", "1h:02m:03s", "20 Mb"};
        QTest::newRow("one") << 1 << true
                             << QStringList{"Track: 3 [ 7 ] ", "Time: 3m:07s  [ 2m:00s -> 5m:07s ] ",
                                            "Size: 4,210 Kb  [ 20 Mb ] "};
        // A missing single row still gets its track number, but time and size fall back to "-".
        QTest::newRow("one missing") << 1 << false << QStringList{"Track: 3 [ 7 ] ", "-", "-"};
        // With several rows the panels drop the labels and the range, keeping only the selected
        // count, time and size.
        QTest::newRow("several") << 3 << true << QStringList{"Selected: 3 Items ", "3m:07s", "4,210 Kb"};
    }

    void statusBarTexts() {
        QFETCH(int, count);
        QFETCH(bool, allExist);
        QFETCH(QStringList, panels);
        // Row 0 uses the default ClickProps so the empty selection takes the "Total" branch; the
        // totals are set for every row because that branch reads them.
        ClickProps p = count ? Selection(count, allExist) : ClickProps();
        p.TotalSeconds = 3723;
        p.TotalBytes = 20 * 1048576;
        p.SelectedSeconds = count ? 187 : 0;
        p.SelectedBytes = count ? 4210 * 1024 : 0;
        p.SecondsBeforeFocus = 120;
        // A default SseSection keeps the threshold warnings at their defaults; this test only
        // looks at the panel texts.
        KrvpleSettings::SseSection sse;
        const StatusBarTexts t = ComputeStatusBar(p, 7, 3, sse);
        QCOMPARE(t.Panels[0], panels[0]);
        QCOMPARE(t.Panels[1], panels[1]);
        QCOMPARE(t.Panels[2], panels[2]);
    }

    // The limits set below are 15 items, 4800 seconds and 700 Mb, compared against bytes as 700 *
    // 1048576. The "at every limit" row shows that reaching a limit exactly already warns, while
    // one under does not.
    void thresholdWarnings_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("bytes");
        QTest::addColumn<bool>("w1");
        QTest::addColumn<bool>("w2");
        QTest::addColumn<bool>("w3");
        QTest::newRow("nothing selected never warns") << 0 << 0.0 << 0.0 << false << false << false;
        QTest::newRow("below every limit") << 14 << 4799.0 << 699.0 * 1048576 << false << false << false;
        QTest::newRow("at every limit") << 15 << 4800.0 << 700.0 * 1048576 << true << true << true;
        // 20 items pass the count limit, while 10 seconds and 10 bytes stay far below the other
        // two, so the three warnings are independent.
        QTest::newRow("only the count") << 20 << 10.0 << 10.0 << true << false << false;
    }

    void thresholdWarnings() {
        QFETCH(int, count);
        QFETCH(double, seconds);
        QFETCH(double, bytes);
        QFETCH(bool, w1);
        QFETCH(bool, w2);
        QFETCH(bool, w3);
        KrvpleSettings::SseSection sse;
        // PLTCC, PLTTC and PLTSC switch the three checks on; the second half of the test turns
        // them off again with the same selection.
        sse.PLTCC = sse.PLTTC = sse.PLTSC = true;
        sse.PLTCP = 15;
        sse.PLTTP = 4800;
        sse.PLTSP = 700;
        ClickProps p = count ? Selection(count, true) : ClickProps();
        p.SelectedSeconds = seconds;
        p.SelectedBytes = bytes;
        // 100 rows with focus on row 1, so the list size cannot be what limits the selection.
        const StatusBarTexts t = ComputeStatusBar(p, 100, 1, sse);
        QCOMPARE(t.Warnings[0], w1);
        QCOMPARE(t.Warnings[1], w2);
        QCOMPARE(t.Warnings[2], w3);
        // Switched off, nothing warns.
        sse.PLTCC = sse.PLTTC = sse.PLTSC = false;
        const StatusBarTexts off = ComputeStatusBar(p, 100, 1, sse);
        QVERIFY(!off.Warnings[0] && !off.Warnings[1] && !off.Warnings[2]);
    }

    void trackInfo_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("allExist");
        QTest::addColumn<bool>("allWav");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hme");
        // The expected list is read in this fixed order; each row must supply all four strings.
        QTest::addColumn<QStringList>("expected");  // file, title, artist, caption
        const QStringList none{"Nothing selected...", "", "Click an Item to view the track info.",
                               "Add Items..."};
        // With nothing selected the panel shows a prompt and the context button offers to add
        // items.
        QTest::newRow("none") << 0 << 5 << true << false << ""
                              << "" << false << none;
        QTest::newRow("one tagged") << 1 << 5 << true << false << "Cbr Artist"
                                    << "Cbr Title" << false
                                    << QStringList{"Track One", "Cbr Title", "Cbr Artist",
                                                   "Select in Folder..."};
        // An artist and title of "-" mean a file with no tag data: the panel asks for tags and the
        // button becomes "Tag File...".
        QTest::newRow("one without tags") << 1 << 5 << true << false << "-"
                                          << "-" << false
                                          << QStringList{"Track One", "This track has no tag data...",
                                                         "click edit tags to update...", "Tag File..."};
        // The same untagged file with HME on shows the raw "-" values and does not offer tagging.
        QTest::newRow("one without tags, HME")
            << 1 << 5 << true << false << "-"
            << "-" << true << QStringList{"Track One", "-", "-", "Select in Folder..."};
        // "N/A" marks a file type without tag support; the artist line is then blank and tagging
        // is not offered.
        QTest::newRow("one of a type without tags")
            << 1 << 5 << true << false << "N/A"
            << "N/A" << false
            << QStringList{"Track One", "This file type does not support Tags...", "", "Select in Folder..."};
        QTest::newRow("one missing") << 1 << 5 << false << false << ""
                                     << "" << false
                                     << QStringList{"Invalid Path...", "This item requires relocating,",
                                                    "because it is not pointed to correctly",
                                                    "Relocate File..."};
        // When every row is selected, the file line is "Album One" for the common folder
        // "/music/album one/", and the title line counts the tracks.
        QTest::newRow("every row, all exist")
            << 5 << 5 << true << false << ""
            << "" << false
            << QStringList{"Album One", "5 tracks. All a member of:", "/music/album one/", "Create M3U's..."};
        // A whole-list selection keeps the folder view even when rows are missing; only the button
        // switches to relocating.
        QTest::newRow("every row, one missing")
            << 5 << 5 << false << false << ""
            << "" << false
            << QStringList{"Album One", "5 tracks. All a member of:", "/music/album one/",
                           "Relocate Files..."};
        // For a partial selection the button follows the file type: all WAV offers encoding, all
        // MP3 offers playing.
        QTest::newRow("three wav") << 3 << 5 << true << true << ""
                                   << "" << false
                                   << QStringList{"Album One",
                                                  "3 tracks. All a member of:", "/music/album one/",
                                                  "Encode Files..."};
        QTest::newRow("three mp3") << 3 << 5 << true << false << ""
                                   << "" << false
                                   << QStringList{"Album One",
                                                  "3 tracks. All a member of:", "/music/album one/",
                                                  "Play Selected..."};
        // A partial selection with missing files, unlike the whole-list case above, replaces the
        // folder view with the repair advice.
        QTest::newRow("three, one missing")
            << 3 << 5 << false << false << ""
            << "" << false
            << QStringList{"Invalid Path...", "These item require relocating...",
                           "Use the Repair playlist tool to relocate the folder/s", "Relocate Files..."};
    }

    void trackInfo() {
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(bool, allExist);
        QFETCH(bool, allWav);
        QFETCH(QString, artist);
        QFETCH(QString, title);
        QFETCH(bool, hme);
        QFETCH(QStringList, expected);
        const ClickProps p = count ? Selection(count, allExist, allWav) : ClickProps();
        MediaInfo record;
        record.Artist = artist;
        record.Title = title;
        const TrackInfoTexts t =
            ComputeTrackInfo(p, rows, count == 1 && allExist ? &record : nullptr, 1, hme);
        QCOMPARE(t.FileLine, expected[0]);
        QCOMPARE(t.TitleLine, expected[1]);
        QCOMPARE(t.ArtistLine, expected[2]);
        QCOMPARE(t.ContextCaption, expected[3]);
    }

    // Without a common folder, several rows fall back to a computer-wide label, with "Computer"
    // capitalised on the file line and lower case on the artist line.
    void severalWithoutCommonFolderShowMyComputer() {
        ClickProps p = Selection(2, true);
        p.CommonFolder.clear();
        const TrackInfoTexts t = ComputeTrackInfo(p, 5, nullptr, 0, false);
        QCOMPARE(t.FileLine, QStringLiteral("My Computer"));
        QCOMPARE(t.ArtistLine, QStringLiteral("My computer"));
    }

    void onlyMp3MusepackAndAacTryTheTagPicture() {
        MediaInfo record;
        record.Artist = record.Title = QStringLiteral("x");
        // Walks type codes 0 to 9: only 1, 7 and 8 try the tag picture, while the folder image and
        // folder path are set for every code.
        for (int type = 0; type <= 9; ++type) {
            const TrackInfoTexts t = ComputeTrackInfo(Selection(1, true), 5, &record, type, false);
            QCOMPARE(t.TryTagPicture, type == 1 || type == 7 || type == 8);
            QVERIFY(t.ShowFolderImage);
            QCOMPARE(t.Folder, QStringLiteral("/music/album one/"));
        }
    }

    // Maps each context-button caption to the name of the command it runs; both tag captions lead
    // to MEditId3.
    void contextCommands_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("command");
        QTest::newRow("tag file") << "Tag File..."
                                  << "MEditId3";
        QTest::newRow("tag items") << "Tag Items..."
                                   << "MEditId3";
        QTest::newRow("open folder") << "Open Folder..."
                                     << "MEditSelLoc";
        QTest::newRow("m3u") << "Create M3U's..."
                             << "MToolsM3UWiz";
        QTest::newRow("add") << "Add Items..."
                             << "MEditAddDir";
        QTest::newRow("relocate files") << "Relocate Files..."
                                        << "MRelocateAuto";
        QTest::newRow("relocate file") << "Relocate File..."
                                       << "Mreloc";
        QTest::newRow("select in folder") << "Select in Folder..."
                                          << "MEditSelFol";
        QTest::newRow("play") << "Play Selected..."
                              << "MEditPlaySel";
        QTest::newRow("encode") << "Encode Files..."
                                << "MEditEncodeTool";
        // A caption with no command yields an empty optional, compared as an empty string.
        QTest::newRow("unknown") << "Welcome..."
                                 << "";
    }

    void contextCommands() {
        QFETCH(QString, caption);
        QFETCH(QString, command);
        const std::optional<CommandId> id = ContextCommand(caption);
        // An empty optional becomes QString(), which equals the empty expected text, so the
        // unknown row needs no special case.
        QCOMPARE(id ? CommandName(*id) : QString(), command);
    }

    // tick takes the line currently shown and returns the next one; remember stores the caption
    // used to refill an emptied line.
    void captionScrollerHoldsThenScrolls() {
        CaptionScroller s;
        s.remember(QStringLiteral("Track"));
        QString line = QStringLiteral("Track");
        // During the hold the line is returned unchanged for exactly kHoldTicks ticks.
        for (int i = 0; i < CaptionScroller::kHoldTicks; ++i) {
            line = s.tick(line);
            QCOMPARE(line, QStringLiteral("Track"));
        }
        // 16 seconds are over: one character per tick.
        line = s.tick(line);
        QCOMPARE(line, QStringLiteral("rack"));
        // "Track" has five characters: one went on the first scrolling tick, the remaining four go
        // in four ticks, leaving an empty line.
        for (int i = 0; i < 4; ++i) line = s.tick(line);
        QVERIFY(line.isEmpty());
        // Empty: refilled with the remembered caption and held again.
        s.remember(QStringLiteral("Next"));
        // A tick on an empty line refills it with the remembered caption and resets the counter,
        // so the new caption is held from the start.
        line = s.tick(line);
        QCOMPARE(line, QStringLiteral("Next"));
        QCOMPARE(s.counter(), 0);
        // The refilling tick is not part of the hold: kHoldTicks further ticks still show "Next",
        // and only the tick after them scrolls.
        for (int i = 0; i < CaptionScroller::kHoldTicks; ++i) line = s.tick(line);
        QCOMPARE(line, QStringLiteral("Next"));
        QCOMPARE(s.tick(line), QStringLiteral("ext"));
    }

    void refilledLineScrollsAtOnceWhenThePreviousHadGone() {
        // A line refilled by UpdateSelectionViews while the counter is past 320 scrolls at once;
        // it stands whole for 16 seconds only after the previous line scrolled away completely.
        CaptionScroller s;
        QString line = QStringLiteral("A");
        // kHoldTicks holding ticks plus one scrolling tick remove the single character, leaving
        // the counter past the hold.
        for (int i = 0; i <= CaptionScroller::kHoldTicks; ++i) line = s.tick(line);
        QVERIFY(line.isEmpty());
        // Setting the line directly leaves the counter past the hold, unlike the refill from empty
        // in the test above.
        line = QStringLiteral("Fresh");  // UpdateTrackInfo sets the line; the counter stays
        s.remember(line);
        line = s.tick(line);
        QCOMPARE(line, QStringLiteral("resh"));
    }

    void aboutBoxLines() {
        QCOMPARE(AboutBox::UpperPattern(),
                 QStringLiteral(":. . .. ' . : ;  .. .   . .  ' ' :; . . .   .   .  ; * . . . "));
        const QString lower = AboutBox::LowerText();
        // The lower line begins with 44 spaces before its title text, so it starts off-screen
        // while it scrolls.
        QVERIFY(lower.startsWith(QString(44, QLatin1Char(' ')) +
                                 QStringLiteral("[Karvon] Playlist Editor v3.0B Build:51")));
    }

    void toolbarToolTips() {
        const QStringList tips{
            "Add Folders/Files to the current playlist...",
            "Open an Existing playlist...",
            "Create a New playlist...",
            "Save the current playlist...",
            "Remove Selected Items...",
            "Move Selected Items Up...",
            "Move Selected Items Down...",
            "Preview Selected Items...",
            "Preview playlist...",
            "Search the current playlist...",
            "Repair the playlist (Duplicate/Missing Items)...",
            "Rename files within the current playlist...",
            "Encode/Decode the Selected Items...",
            "Generate a Report for the Selected Items...",
            "Automatically create Playlists for the for the Selected playlist Items...",
            "Open the Settings dialogue...",
            "Check for Updates...",
            "View the Help file...",
        };
        // The list must match the toolbar's button count, so adding a button without a tooltip
        // entry fails here.
        QCOMPARE(tips.size(), WindowToolbar::kButtonCount);
        // Tooltips are looked up by button index, in toolbar order from left to right.
        for (int i = 0; i < tips.size(); ++i) QCOMPARE(WindowToolbar::ToolTip(i), tips[i]);
    }
};

// No GUI application is created: every function tested here works on values only, without widgets.
QTEST_GUILESS_MAIN(TestMainWindowTexts)
#include "tst_mainwindowtexts.moc"
