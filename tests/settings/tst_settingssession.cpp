// The session around the settings block: recent files, the last playlist and its size limit,
// start-up decisions, window placement, temporary files and the autostart entry.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "core/settings/applicationname.h"
#include "core/settings/autostartentry.h"
#include "core/settings/formstate.h"
#include "core/settings/recentfiles.h"
#include "core/settings/settingsio.h"
#include "core/settings/startup.h"
#include "core/settings/tempfiles.h"
#include "core/settings/windowplacement.h"
#include "memorysettingsstore.h"
#include "platform/inisettingsstore.h"
#include "testenv.h"

namespace {

const ScreenMetrics Screen96{1920, 1080, 96.0, 96.0};

// Builds a settings object from ApplyDefaults with the given program folder, so each test starts
// from the same values before it changes a few fields.
KrvpleSettings Defaults() {
    KrvpleSettings s;
    ApplyDefaults(s, QStringLiteral("/opt/karvon/"));
    return s;
}

// A data folder, an autostart folder and the program file inside one temporary folder; the data
// folder has a blank in its name as many real ones do.
struct Session {
    // The temporary folder is removed with the Session, together with every path below, so tests
    // leave nothing behind.
    QTemporaryDir root;
    SessionPaths paths;
    TempFiles temp;
    Session() {
        // DataDir, AutostartFolder and ProgramFile are all placed under root, and each case then
        // works only inside its own temporary folder.
        paths.DataDir = root.path() + QStringLiteral("/data dir/");
        paths.AutostartFolder = root.path() + QStringLiteral("/autostart/");
        paths.ProgramFile = root.path() + QStringLiteral("/bin/krvple30");
        // Only the data folder is made. The autostart folder and the program file stay absent
        // unless a test creates them or points elsewhere.
        QDir().mkpath(paths.DataDir);
    }
    QString lastPlaylist() const { return LastPlaylistPath(paths.DataDir); }
    // Runs one exit save. The window layout is first derived from the settings themselves, so the
    // saved placement equals what was loaded, and temp and paths are shared with the rest of the
    // Session. firstRun defaults to false, the usual later run.
    bool save(SettingsStore& store, KrvpleSettings& s, const QStringList& rows, bool firstRun = false) {
        MainWindowLayout window = LayoutFromSettings(s, Screen96);
        return SaveFormState(store, s, window, Screen96, rows, temp, paths, firstRun);
    }
};

QStringList Rows(int count) {
    QStringList rows;
    // Distinct paths with a blank in each, so a written last playlist can be checked row for row.
    for (int i = 0; i < count; ++i) rows.append(QStringLiteral("/music/track %1.mp3").arg(i));
    return rows;
}

// Reads one numbered key of the RF section. "<absent>" comes back only when the key is missing, so
// a result of QString() means the key exists with an empty value.
QString Rf(const SettingsStore& store, int key) {
    return store.read(KrvpleApplicationName(), QStringLiteral("RF"), QString::number(key),
                      QStringLiteral("<absent>"));
}

}  // namespace

class TestSettingsSession : public QObject {
    Q_OBJECT

private slots:
    // Five recent files sit under "16".."20", newest under "20", and come back in order; the
    // menu's first item is the newest.
    void recentFilesRoundTrip() {
        Session session;
        QTemporaryDir config;
        const QStringList files = {"/p/A.m3u", "/p/B.m3u", "/p/C.m3u", "/p/D.m3u", "/p/E.m3u"};
        {
            // The store lives only inside this block, so the file is written and closed before a
            // fresh IniSettingsStore reads it back below.
            IniSettingsStore store(config.path());
            KrvpleSettings s = Defaults();
            s.SSE.RCount = 5;
            for (const QString& f : files) AddRecentFile(s.RecentFiles, f, s.SSE.RCount);
            // firstRun is true so the save writes even if save on exit were off in the defaults.
            QVERIFY(session.save(store, s, {}, true));
        }
        IniSettingsStore store(config.path());
        // Keys 1 to 15 must exist but be empty. A missing key would read as "<absent>" through Rf.
        for (int key = 1; key <= 15; ++key) QCOMPARE(Rf(store, key), QString());
        // Oldest first: key 16 holds A and key 20 holds E, the last one added.
        for (int i = 0; i < 5; ++i) QCOMPARE(Rf(store, 16 + i), files[i]);

        KrvpleSettings next;
        LoadFormState(store, next, Screen96);
        QCOMPARE(next.RecentFiles, files);
        const auto items = RecentMenuItems(next.RecentFiles, next.SSE.RCount, next.SSE.RPath);
        // Captions number the items from the newest: E is item 1 and A, the oldest of five, is
        // item 5.
        QCOMPARE(items[0].Caption, QStringLiteral("1: E.m3u"));
        QCOMPARE(items[4].Caption, QStringLiteral("5: A.m3u"));
        QVERIFY(items[4].Visible);
        // The menu has a sixth item. With RCount 5 it stays hidden with an empty caption.
        QVERIFY(!items[5].Visible);
        QCOMPARE(items[5].Caption, QString());
        QCOMPARE(RecentFileForItem(next.RecentFiles, 1), QStringLiteral("/p/E.m3u"));
        // Item numbers are 1-based from the newest. Item 6 lies past the five files and yields an
        // empty string.
        QCOMPARE(RecentFileForItem(next.RecentFiles, 6), QString());
    }

    void recentMenuCaptions_data() {
        QTest::addColumn<int>("rcount");
        QTest::addColumn<bool>("fullPath");
        QTest::addColumn<QString>("first");
        // An RCount of 10 or more pads the number to two digits ("01"). With 9 it stays "1".
        // fullPath puts the whole path in place of the file name.
        QTest::newRow("ten, names") << 10 << false << "01: E.m3u";
        QTest::newRow("twenty, full paths") << 20 << true << "01: /p/E.m3u";
        QTest::newRow("nine") << 9 << false << "1: E.m3u";
    }
    void recentMenuCaptions() {
        QFETCH(int, rcount);
        QFETCH(bool, fullPath);
        QFETCH(QString, first);
        const QStringList recent = {"/p/A.m3u", "/p/E.m3u"};
        QCOMPARE(RecentMenuItems(recent, rcount, fullPath)[0].Caption, first);
    }

    void addRecentFile_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("added");
        QTest::addColumn<int>("rcount");
        QTest::addColumn<QStringList>("after");
        // Each row shows that the newest entry is kept at the end of the list and the oldest at
        // the front.
        QTest::newRow("appended newest") << QStringList{"a", "b"} << "c" << 5 << QStringList{"a", "b", "c"};
        QTest::newRow("present keeps its place")
            << QStringList{"a", "b", "c"} << "a" << 5 << QStringList{"a", "b", "c"};
        // The comparison is case-sensitive, so "/x/A" is added beside "/x/a".
        QTest::newRow("case differs is new")
            << QStringList{"/x/a"} << "/x/A" << 5 << QStringList{"/x/a", "/x/A"};
        QTest::newRow("oldest dropped")
            << QStringList{"a", "b", "c"} << "d" << 3 << QStringList{"b", "c", "d"};
        // Trimming removes as many old entries as needed, not just one: four plus "e" is five, cut
        // to the last two.
        QTest::newRow("count lowered")
            << QStringList{"a", "b", "c", "d"} << "e" << 2 << QStringList{"d", "e"};
    }
    void addRecentFile() {
        QFETCH(QStringList, before);
        QFETCH(QString, added);
        QFETCH(int, rcount);
        QFETCH(QStringList, after);
        AddRecentFile(before, added, rcount);
        QCOMPARE(before, after);
    }

    // A shorter list must not let an entry of an older save come back (as a duplicate or after
    // being purged).
    void shorterRecentListLeavesNoStaleKeys() {
        MemorySettingsStore store;
        WriteRecentFiles(store, {"/p/A.m3u", "/p/B.m3u", "/p/C.m3u", "/p/D.m3u", "/p/E.m3u"});
        // The second write holds three files against the first's five. Its old keys must be
        // cleared, or reading five back would also return B and C.
        WriteRecentFiles(store, {"/p/A.m3u", "/p/D.m3u", "/p/E.m3u"});
        QCOMPARE(ReadRecentFiles(store, 5, false), (QStringList{"/p/A.m3u", "/p/D.m3u", "/p/E.m3u"}));
    }

    void recentPurgeDropsMissingFiles() {
        QTemporaryDir dir;
        const QString kept = dir.filePath(QStringLiteral("kept.m3u"));
        QVERIFY(TestEnv::writeFile(kept, "x\r\n"));
        const QString gone = dir.filePath(QStringLiteral("gone.m3u"));
        MemorySettingsStore store;
        // With two files the list fills keys 19 and 20, gone then kept. gone was never created on
        // disk.
        WriteRecentFiles(store, {gone, kept});
        // The last argument drops paths that do not exist. With false the missing file is still
        // returned.
        QCOMPARE(ReadRecentFiles(store, 10, true), QStringList{kept});
        QCOMPARE(ReadRecentFiles(store, 10, false), (QStringList{gone, kept}));
        QCOMPARE(ReadRecentFiles(store, 1, false), QStringList{kept});  // only key "20"
    }

    // The last playlist is kept up to PLSIZE rows; a longer one removes the file so that the next
    // start is empty.
    void lastPlaylistSizeRule_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("kept");
        QTest::newRow("250 over 200") << 250 << false;
        QTest::newRow("201 over 200") << 201 << false;
        QTest::newRow("200 at the limit") << 200 << true;
        QTest::newRow("100 rows") << 100 << true;
        // With no rows the file is still written, empty, and it counts as kept.
        QTest::newRow("empty list") << 0 << true;
    }
    void lastPlaylistSizeRule() {
        QFETCH(int, rows);
        QFETCH(bool, kept);
        Session session;
        // An old last playlist is written first, so "not kept" proves the save removed a file that
        // was there.
        QVERIFY(TestEnv::writeFile(session.lastPlaylist(), "/old/session.mp3\r\n"));
        MemorySettingsStore store;
        KrvpleSettings s = Defaults();
        QVERIFY(session.save(store, s, Rows(rows)));
        QCOMPARE(QFileInfo::exists(session.lastPlaylist()), kept);
        // LastPlaylistComesBack must agree with what is on disk, so the exit can tell the user
        // whether the list will return.
        QCOMPARE(LastPlaylistComesBack(s, rows), kept);

        KrvpleSettings next;
        LoadFormState(store, next, Screen96);
        // A start with no arguments. Restoring is decided only by the settings just loaded and
        // whether the file exists.
        const StartupPlan plan = PlanStartup(next, {}, session.paths.DataDir);
        if (!kept) {
            QVERIFY(plan.NamesToAdd.isEmpty());
            return;
        }
        QByteArray expected;
        // The file holds one row per line with CR LF endings, UTF-8 encoded, in the list's order.
        for (const QString& row : Rows(rows)) expected += row.toUtf8() + "\r\n";
        QCOMPARE(TestEnv::readFile(session.lastPlaylist()), expected);
        QCOMPARE(plan.NamesToAdd, QStringList{session.lastPlaylist()});
        QVERIFY(plan.RestoresLastPlaylist);
    }

    // With "save on exit" off the configuration is locked: nothing of the session is written,
    // except on the first run, which writes everything.
    void saveOnExitOff_data() {
        QTest::addColumn<bool>("firstRun");
        QTest::newRow("later run") << false;
        QTest::newRow("first run") << true;
    }
    void saveOnExitOff() {
        QFETCH(bool, firstRun);
        Session session;
        QVERIFY(TestEnv::writeFile(session.lastPlaylist(), "/old/session.mp3\r\n"));
        MemorySettingsStore store;
        KrvpleSettings s = Defaults();
        // V is save on exit. PLSIZE is set to 500 so that a written value can be told apart from
        // the default.
        s.SSE.V = false;
        s.SSE.PLSIZE = 500;
        session.save(store, s, Rows(3), firstRun);
        const QString stored =
            store.read(KrvpleApplicationName(), QStringLiteral("SSE"), QStringLiteral("PLSIZE"));
        // On a later run the key is not written at all, so read returns an empty string. On the
        // first run it holds 500.
        QCOMPARE(stored, firstRun ? QStringLiteral("500") : QString());
        // The old file had one line and the new list three, so the line count shows whether the
        // playlist was rewritten.
        QCOMPARE(TestEnv::readFile(session.lastPlaylist()).count('\n'), firstRun ? 3 : 1);
        QVERIFY(!LastPlaylistComesBack(s, 3));  // so the exit asks before the list is lost
    }

    void lastPlaylistComesBack_data() {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<int>("plsize");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("expected");
        QTest::newRow("100 of 200") << true << 200 << 100 << true;
        QTest::newRow("restore off") << false << 200 << 100 << false;
        // A PLSIZE of 0 keeps no rows. An empty list loses nothing, so it still counts as coming
        // back, but a single row does not.
        QTest::newRow("dont restore, empty list") << true << 0 << 0 << true;
        QTest::newRow("dont restore, one row") << true << 0 << 1 << false;
    }
    void lastPlaylistComesBack() {
        QFETCH(bool, restore);
        QFETCH(int, plsize);
        QFETCH(int, rows);
        QFETCH(bool, expected);
        KrvpleSettings s = Defaults();
        s.SSE.RESPLAYLIST = restore;
        s.SSE.PLSIZE = plsize;
        QCOMPARE(LastPlaylistComesBack(s, rows), expected);
    }

    void startupPlan_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("restore");
        QTest::addColumn<bool>("lastExists");
        QTest::addColumn<bool>("restores");
        QTest::addColumn<QStringList>("names");  // "LP" stands for the last playlist
        // Empty argument strings are dropped. Any name given on the command line wins over
        // restoring, even with restore on and the file present.
        QTest::newRow("names given") << QStringList{"/m/a b.m3u", "", "/m/c"} << true << true << false
                                     << QStringList{"/m/a b.m3u", "/m/c"};
        QTest::newRow("restore") << QStringList{} << true << true << true << QStringList{"LP"};
        QTest::newRow("restore off") << QStringList{} << false << true << false << QStringList{};
        QTest::newRow("no last playlist") << QStringList{} << true << false << false << QStringList{};
        // A list of only empty names counts as no arguments, so the last playlist is restored.
        QTest::newRow("only empty names") << QStringList{""} << true << true << true << QStringList{"LP"};
    }
    void startupPlan() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, restore);
        QFETCH(bool, lastExists);
        QFETCH(bool, restores);
        QFETCH(QStringList, names);
        Session session;
        // Only the file's existence matters here, so it is written empty.
        if (lastExists) QVERIFY(TestEnv::writeFile(session.lastPlaylist(), {}));
        names.replaceInStrings(QStringLiteral("LP"), session.lastPlaylist());
        KrvpleSettings s = Defaults();
        s.SSE.RESPLAYLIST = restore;
        const StartupPlan plan = PlanStartup(s, arguments, session.paths.DataDir);
        QCOMPARE(plan.NamesToAdd, names);
        QCOMPARE(plan.RestoresLastPlaylist, restores);
    }

    void placementSanity_data() {
        QTest::addColumn<QList<int>>("stored");  // top, left, width, height in twips
        QTest::addColumn<QList<int>>("expected");
        // 1920 x 1080 pixels at 96 dpi is 28800 x 16200 twips.
        QTest::newRow("in reach") << QList<int>{800, 800, 11800, 10000} << QList<int>{800, 800, 11800, 10000};
        // A top of 100 twips or less goes to 1900.
        QTest::newRow("top 50") << QList<int>{50, 800, 11800, 10000} << QList<int>{1900, 800, 11800, 10000};
        QTest::newRow("top 100") << QList<int>{100, 800, 11800, 10000} << QList<int>{1900, 800, 11800, 10000};
        QTest::newRow("top 101") << QList<int>{101, 800, 11800, 10000} << QList<int>{101, 800, 11800, 10000};
        // With 16200 twips of height, a top of 15200 (1000 short of the bottom) or more goes to
        // 1900, while 15199 is kept.
        QTest::newRow("top near bottom")
            << QList<int>{15200, 800, 11800, 10000} << QList<int>{1900, 800, 11800, 10000};
        QTest::newRow("top just above")
            << QList<int>{15199, 800, 11800, 10000} << QList<int>{15199, 800, 11800, 10000};
        // A left that is negative, or 1000 twips short of the 28800 right edge as at 27800, goes
        // to 800.
        QTest::newRow("left negative")
            << QList<int>{800, -48000, 11800, 10000} << QList<int>{800, 800, 11800, 10000};
        QTest::newRow("left near right")
            << QList<int>{800, 27800, 11800, 10000} << QList<int>{800, 800, 11800, 10000};
        // A height or width filling the whole screen is replaced by the fallback, 6000 high or
        // 7920 wide, which a zero size also gets.
        QTest::newRow("screen height")
            << QList<int>{800, 800, 11800, 16200} << QList<int>{800, 800, 11800, 6000};
        QTest::newRow("screen width")
            << QList<int>{800, 800, 28800, 10000} << QList<int>{800, 800, 7920, 10000};
        QTest::newRow("no size stored") << QList<int>{800, 800, 0, 0} << QList<int>{800, 800, 7920, 6000};
    }
    void placementSanity() {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, expected);
        KrvpleSettings s;
        s.PS = {stored[0], stored[1], stored[2], stored[3]};
        ApplyPlacementSanity(s, Screen96);
        QCOMPARE((QList<int>{s.PS.T, s.PS.L, s.PS.W, s.PS.H}), expected);
    }

    // Loading goes through the check: a stored top of 50 twips comes back as 1900; on a 144 dpi
    // screen the same pixels are more twips, so a left that fits there is kept.
    void loadingChecksPlacement() {
        MemorySettingsStore store;
        const QString app = KrvpleApplicationName();
        store.write(app, QStringLiteral("PS"), QStringLiteral("T"), QStringLiteral("50"));
        store.write(app, QStringLiteral("PS"), QStringLiteral("L"), QStringLiteral("30000"));
        KrvpleSettings s = Defaults();
        // At 144 dpi 1920 pixels are 1920 × 1440 / 144 = 19200 twips. A left of 30000 lies past
        // that and becomes 800, and a top of 50 becomes 1900.
        LoadFormState(store, s, ScreenMetrics{1920, 1080, 144.0, 144.0});  // 19200 x 10800 twips
        QCOMPARE(s.PS.T, 1900);
        QCOMPARE(s.PS.L, 800);
        s = Defaults();
        // At 96 dpi 3840 pixels are 57600 twips, so the same stored left of 30000 fits and is
        // kept.
        LoadFormState(store, s, ScreenMetrics{3840, 2160, 96.0, 96.0});  // 57600 x 32400 twips
        QCOMPARE(s.PS.L, 30000);
    }

    void captureAndApplyWindowState_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QList<int>>("pixels");  // left, top, width, height
        QTest::addColumn<QList<int>>("twips");   // T, L, W, H
        // At 96 dpi one pixel is 15 twips: left 100 gives L 1500 and top 120 gives T 1800. At 192
        // dpi it is 7.5, so doubled pixels give the same twips. The twips list is ordered T, L, W,
        // H, unlike the pixels.
        QTest::newRow("96 dpi") << 96.0 << QList<int>{100, 120, 800, 600}
                                << QList<int>{1800, 1500, 12000, 9000};
        QTest::newRow("192 dpi") << 192.0 << QList<int>{200, 240, 1600, 1200}
                                 << QList<int>{1800, 1500, 12000, 9000};
    }
    void captureAndApplyWindowState() {
        QFETCH(double, dpi);
        QFETCH(QList<int>, pixels);
        QFETCH(QList<int>, twips);
        const ScreenMetrics screen{3840, 2160, dpi, dpi};
        KrvpleSettings s = Defaults();
        // Starting from the layout of the defaults fills every field that the test does not set.
        MainWindowLayout window = LayoutFromSettings(s, screen);
        window.Left = pixels[0];
        window.Top = pixels[1];
        window.Width = pixels[2];
        window.Height = pixels[3];
        window.ToolbarVisible = false;
        window.ToolbarAlign = 2;
        window.StatusBarVisible = false;
        window.TrackInfoVisible = false;
        // A width of 0 hides the column. Capture stores it as TX false and keeps the default width
        // in TV, so showing the column again restores a usable width.
        window.ColumnWidths[ColPath] = 0;  // hidden by the user
        window.ColumnWidths[ColTitle] = 123;
        window.ColumnWidths[ColHiddenLen] = 7;  // no TX/TV keys: only CHW remembers it
        window.ColumnPositions[ColFilename] = 2;
        window.ColumnPositions[ColTime] = 1;
        CaptureWindowState(window, screen, s);
        QCOMPARE((QList<int>{s.PS.T, s.PS.L, s.PS.W, s.PS.H}), twips);
        QVERIFY(!s.VE.TA);
        QCOMPARE(s.ToolB.Align, 2);
        QVERIFY(!s.VE.SA);
        QVERIFY(!s.SSE.TIP);
        QVERIFY(!s.TableB.TX[ColPath]);
        QCOMPARE(s.TableB.TV[ColPath], PlaylistColumns[ColPath].defaultWidth);
        QVERIFY(s.TableB.TX[ColTitle]);
        QCOMPARE(s.TableB.TV[ColTitle], 123);

        // Converting back must reproduce the same pixels, widths, order and toolbar, so capture
        // and LayoutFromSettings are inverses at both dpi values.
        const MainWindowLayout back = LayoutFromSettings(s, screen);
        QCOMPARE((QList<int>{back.Left, back.Top, back.Width, back.Height}), pixels);
        QCOMPARE(back.ColumnWidths, window.ColumnWidths);
        QCOMPARE(back.ColumnPositions, window.ColumnPositions);
        QVERIFY(!back.ToolbarVisible);
        QCOMPARE(back.ToolbarAlign, 2);
    }

    // A session that reports no position (top or left 0) still keeps the size.
    void captureWithoutPosition() {
        KrvpleSettings s = Defaults();
        MainWindowLayout window = LayoutFromSettings(s, Screen96);
        window.Left = 0;
        window.Top = 0;
        window.Width = 1000;
        window.Height = 700;
        CaptureWindowState(window, Screen96, s);
        // Left and top are 0, so the stored T and L stay at 800. The size is still converted: 1000
        // × 15 = 15000 and 700 × 15 = 10500.
        QCOMPARE(s.PS.T, 800);
        QCOMPARE(s.PS.L, 800);
        QCOMPARE(s.PS.W, 15000);
        QCOMPARE(s.PS.H, 10500);
    }

    void storedColumnOrderMustBeComplete() {
        KrvpleSettings s = Defaults();
        // The default order is 1 to N. Moving ColTime onto position 1 makes two columns share it.
        s.SSE.CHP[ColTime] = 1;  // two columns at position 1
        const MainWindowLayout layout = LayoutFromSettings(s, Screen96);
        // A stored order that is not a full set of distinct positions is ignored as a whole, and
        // the layout falls back to 1, 2, 3 and so on.
        for (int c = 0; c < PlaylistColumnCount; ++c) QCOMPARE(layout.ColumnPositions[c], c + 1);
    }

    void positionForm_data() {
        QTest::addColumn<QList<int>>("main");    // left, top, width, height
        QTest::addColumn<QList<int>>("tool");    // width, height
        QTest::addColumn<QList<int>>("placed");  // left, top
        // Screen 1920 x 1080: a small main window is at most 768 wide and 900 high.
        QTest::newRow("left of a small main window")
            << QList<int>{700, 100, 600, 600} << QList<int>{300, 200} << QList<int>{400, 500};
        QTest::newRow("right of it") << QList<int>{100, 100, 600, 600} << QList<int>{300, 200}
                                     << QList<int>{700, 500};
        // With no room on either side it is centred on the main window: 100 + 300 − 650 = −250
        // across and 100 + 300 − 100 = 300 down.
        QTest::newRow("no room either side")
            << QList<int>{100, 100, 600, 600} << QList<int>{1300, 200} << QList<int>{-250, 300};
        QTest::newRow("main runs below the screen")
            << QList<int>{700, 600, 600, 600} << QList<int>{300, 200} << QList<int>{400, 600};
        QTest::newRow("wide main window centres")
            << QList<int>{0, 0, 1000, 800} << QList<int>{300, 200} << QList<int>{350, 300};
    }
    void positionForm() {
        QFETCH(QList<int>, main);
        QFETCH(QList<int>, tool);
        QFETCH(QList<int>, placed);
        const WindowRect result =
            PositionForm({main[0], main[1], main[2], main[3]}, {5, 5, tool[0], tool[1]}, 1920, 1080);
        QCOMPARE((QList<int>{result.Left, result.Top}), placed);
        QCOMPARE(result.Width, tool[0]);
    }

    void temporaryFilesDeletedAtExit() {
        Session session;
        const QString report = session.root.filePath(QStringLiteral("krvple_th.htm"));
        // The tag picture in the data folder is deleted without being registered in temp.
        const QString picture = TagPicturePath(session.paths.DataDir);
        QVERIFY(TestEnv::writeFile(report, "<html>"));
        QVERIFY(TestEnv::writeFile(picture, "BM"));
        session.temp.Add(report);
        // A path that was never created is registered too. It must not stop the rest from being
        // deleted or make the save fail.
        session.temp.Add(session.root.filePath(QStringLiteral("never made.txt")));
        MemorySettingsStore store;
        KrvpleSettings s = Defaults();
        s.SSE.V = false;  // deleted even when nothing else is saved
        session.save(store, s, {});
        QVERIFY(!QFileInfo::exists(report));
        QVERIFY(!QFileInfo::exists(picture));
        QVERIFY(session.temp.Files().isEmpty());
    }

    // Names are literal: a registered name with a wildcard deletes only a file of that very name.
    void temporaryFileNamesAreLiteral() {
        QTemporaryDir dir;
        const QString other = dir.filePath(QStringLiteral("notes.txt"));
        QVERIFY(TestEnv::writeFile(other, "keep"));
        TempFiles temp;
        temp.Add(dir.filePath(QStringLiteral("*.txt")));
        // DeleteAll succeeds although no file named "*.txt" exists, and the pattern matches
        // nothing else.
        QVERIFY(temp.DeleteAll());
        QVERIFY(QFileInfo::exists(other));
    }

    void browseFolderRestored_data() {
        QTest::addColumn<bool>("saveOnExit");
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<bool>("restored");
        QTest::newRow("restored") << true << true << true;
        QTest::newRow("folder gone") << true << false << false;
        QTest::newRow("save on exit off") << false << true << false;
    }
    void browseFolderRestored() {
        QFETCH(bool, saveOnExit);
        QFETCH(bool, folderExists);
        QFETCH(bool, restored);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("last browse"));
        if (folderExists) QVERIFY(QDir().mkpath(folder));
        const QString before = QDir::currentPath();
        MemorySettingsStore store;
        const QString app = KrvpleApplicationName();
        // Wkdir is the last browse folder. W is a separate RF value that is loaded in every case.
        store.write(app, QStringLiteral("RF"), QStringLiteral("Wkdir"), folder);
        store.write(app, QStringLiteral("RF"), QStringLiteral("W"), QStringLiteral("/home/u/winamp.bm"));
        store.write(app, QStringLiteral("SSE"), QStringLiteral("V"), saveOnExit ? "1" : "0");
        KrvpleSettings s;
        LoadFormState(store, s, Screen96);
        QCOMPARE(s.RF.W, QStringLiteral("/home/u/winamp.bm"));
        QCOMPARE(s.RF.Wkdir, restored ? folder : QString());
        // Loading a restored folder also makes it the process's current folder. It stays unchanged
        // when the folder is gone or save on exit is off.
        QCOMPARE(QDir::currentPath(), restored ? folder : before);
        // Puts the current folder back so later tests do not run inside the deleted temporary
        // folder.
        QDir::setCurrent(before);
    }

    void execArgumentQuoting_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "/usr/bin/krvple30"
                               << "\"/usr/bin/krvple30\"";
        QTest::newRow("blanks") << "/home/u/My Music/krvple_lp.m3u"
                                << "\"/home/u/My Music/krvple_lp.m3u\"";
        QTest::newRow("quote") << "/a \"b\".m3u"
                               << "\"/a \\\"b\\\".m3u\"";
        QTest::newRow("shell characters") << "/a/$HOME/`x`"
                                          << "\"/a/\\$HOME/\\`x\\`\"";
        QTest::newRow("backslash") << "/a\\b"
                                   << "\"/a\\\\b\"";
        QTest::newRow("percent") << "/a/100%.m3u"
                                 << "\"/a/100%%.m3u\"";
    }
    void execArgumentQuoting() {
        QFETCH(QString, argument);
        QFETCH(QString, quoted);
        QCOMPARE(QuoteExecArgument(argument), quoted);
    }

    // WINSTART on writes the entry under the XDG config folder at exit; off removes it again.
    void autostartEntryFollowsSetting() {
        Session session;
        QTemporaryDir config;
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        // With XDG_CONFIG_HOME set, the default autostart folder is its autostart subfolder, with
        // a trailing slash.
        session.paths.AutostartFolder = DefaultAutostartFolder();
        QCOMPARE(session.paths.AutostartFolder, config.path() + QStringLiteral("/autostart/"));
        // A blank in the program path checks that the program is quoted in Exec.
        session.paths.ProgramFile = QStringLiteral("/opt/kar von/krvple30");

        MemorySettingsStore store;
        KrvpleSettings s = Defaults();
        s.SSE.WINSTART = true;
        QVERIFY(session.save(store, s, Rows(2)));
        const QString entry = config.path() + QStringLiteral("/autostart/krvple_lp.desktop");
        // The entry's file name comes from the last playlist's name, krvple_lp, with a .desktop
        // suffix.
        QCOMPARE(AutostartEntryPath(session.paths.AutostartFolder, session.lastPlaylist()), entry);
        const QList<QByteArray> lines = TestEnv::readFile(entry).split('\n');
        QCOMPARE(lines.value(0), QByteArray("[Desktop Entry]"));
        QVERIFY(lines.contains("Type=Application"));
        QVERIFY(lines.contains("Name=krvple_lp"));
        // Exec is the quoted program followed by the quoted last playlist path.
        const QByteArray exec = "Exec=\"/opt/kar von/krvple30\" \"" + session.lastPlaylist().toUtf8() + "\"";
        QVERIFY2(lines.contains(exec), TestEnv::readFile(entry).constData());

        s.SSE.WINSTART = false;
        QVERIFY(session.save(store, s, Rows(2)));
        // With WINSTART off the save deletes the entry written before.
        QVERIFY(!QFileInfo::exists(entry));
        QVERIFY(session.save(store, s, Rows(2)));  // nothing to remove is no failure
        // Restores the caller's XDG_CONFIG_HOME so later tests see their own folder.
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    // A backslash inside a quoted argument doubles once for the quoting and once more for the
    // desktop file's string escapes.
    void autostartEntryEscapesBackslash() {
        const QByteArray text =
            AutostartEntryText(QStringLiteral("/bin/krvple30"), QStringLiteral("/a\\b/krvple_lp.m3u"));
        // The C++ literal holds four backslashes: /a\b becomes /a\\b through the quoting, and then
        // /a\\\\b through the desktop file's escaping.
        QVERIFY(text.contains("Exec=\"/bin/krvple30\" \"/a\\\\\\\\b/krvple_lp.m3u\"\n"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsSession)
#include "tst_settingssession.moc"
