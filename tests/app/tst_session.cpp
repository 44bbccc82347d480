// Start-up and exit of a session over a real list and an in-memory settings store.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/commands/startupsequence.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/services.h"
#include "core/settings/applicationname.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/recentfiles.h"
#include "core/settings/tempfiles.h"
#include "fakeprompt.h"
#include "memorysettingsstore.h"
#include "testenv.h"

namespace {

// One fixed set of screen metrics is passed to every load and save, so the stored window values do
// not depend on the display the test runs on.
const ScreenMetrics kScreen{1920, 1080, 96.0, 96.0};

// Builds the flat "application/section/key" form that store_.values() is indexed by, e.g.
// Key("SSE", "PLSIZE") gives the application name followed by "/SSE/PLSIZE".
QString Key(const QString& section, const QString& key) {
    return KrvpleApplicationName() + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

// A playlist of count entries (files that need not exist: they come back as missing rows).
QString WritePlaylist(const QString& path, int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i) text += "/gone/track" + QByteArray::number(i) + ".mp3\r\n";
    TestEnv::writeFile(path, text);
    return path;
}

}  // namespace

// Every test gets a fresh temporary folder and list from init(), while the prompt, store and
// settings members are reset there by assignment.
class TestSession : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstRunThenNormalRun();
    void recentFilesRoundTrip();
    void lastPlaylistWithinPlsize_data();
    void lastPlaylistWithinPlsize();
    void startupNamesBeforeLastPlaylist();
    void autostartFollowsWinstart();

private:
    // Data and autostart folders end in a slash because the tests append file names to them
    // directly, as in DataDir + "krvple_lp.m3u".
    SessionPaths paths() const {
        return {dir_->path() + QStringLiteral("/data/"), QStringLiteral("/opt/krv/krvple30"),
                dir_->path() + QStringLiteral("/autostart/")};
    }
    QTemporaryDir* dir_ = nullptr;
    MainList* list_ = nullptr;
    FakePrompt prompt_;
    MemorySettingsStore store_;
    KrvpleSettings settings_;
    TempFiles temp_;
};

// The data folder is made here because the session saves write krvple_lp.m3u into it and the tests
// check that file.
void TestSession::init() {
    dir_ = new QTemporaryDir;
    QDir().mkpath(dir_->path() + QStringLiteral("/data"));
    list_ = new MainList;
    prompt_ = FakePrompt();
    store_ = MemorySettingsStore();
    settings_ = KrvpleSettings();
}

// Deleting the QTemporaryDir also removes every file the test wrote under it.
void TestSession::cleanup() {
    delete list_;
    delete dir_;
}

// An empty store counts as a first run: BeginSession returns true and records the program path
// under Startup/insl.
void TestSession::firstRunThenNormalRun() {
    QVERIFY(BeginSession(store_, QStringLiteral("/opt/krv/krvple30")));
    QCOMPARE(store_.values().value(Key("Startup", "insl")), QStringLiteral("/opt/krv/krvple30"));
    LoadSessionSettings(store_, settings_, kScreen, true, QStringLiteral("/opt/krv/"));
    QVERIFY(settings_.SSE.V);
    QVERIFY(settings_.ShowPrompts);
    // The first run saves everything at once, the empty last playlist included.
    QVERIFY(SaveSession(*list_, store_, settings_, MainWindowLayout{100, 100, 800, 600}, kScreen, temp_,
                        paths(), true));
    QCOMPARE(store_.values().value(Key("SSE", "PLSIZE")), QStringLiteral("200"));
    QCOMPARE(store_.values().value(Key("SSE", "PROMPTING")), QStringLiteral("1"));
    QCOMPARE(store_.values().value(Key("CRST", "SS")), QStringLiteral("False"));
    QVERIFY(QFile::exists(paths().DataDir + QStringLiteral("krvple_lp.m3u")));
    QCOMPARE(QFileInfo(paths().DataDir + QStringLiteral("krvple_lp.m3u")).size(), 0);

    // The next start is a normal one and reads what was saved; prompting stays on.
    QVERIFY(!BeginSession(store_, QStringLiteral("/opt/krv/krvple30")));
    KrvpleSettings next;
    LoadSessionSettings(store_, next, kScreen, false, QStringLiteral("/opt/krv/"));
    QCOMPARE(next.SSE.PLSIZE, 200);
    QVERIFY(next.SSE.RESPLAYLIST);
    QVERIFY(next.ShowPrompts);
    // Copies the loaded values into the list's options; the result is checked after the separate
    // marked-store case.
    ApplySettingsToList(next, *list_);
    // A first start that ended before it saved its defaults leaves only the start-up mark:
    // the next start is a first run again.
    MemorySettingsStore marked;
    marked.write(KrvpleApplicationName(), QStringLiteral("Startup"), QStringLiteral("ST"),
                 QStringLiteral("1"));
    // A store holding only Startup/ST still makes BeginSession report a first run, unlike the
    // fully saved store above.
    QVERIFY(BeginSession(marked, QStringLiteral("/opt/krv/krvple30")));
    QCOMPARE(list_->Options.PLSIZE, 200);
    QVERIFY(list_->Options.RESPLAYLIST);
}

// Six names with RCount 5 drop the oldest, A; the save writes RF/16 (oldest kept, B) through RF/20
// (newest, F) and clears the stale RF/15.
void TestSession::recentFilesRoundTrip() {
    ApplyDefaults(settings_, QStringLiteral("/opt/krv/"));
    settings_.SSE.RCount = 5;
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        AddRecentFile(settings_.RecentFiles,
                      QStringLiteral("/lists/") + QLatin1String(name) + QStringLiteral(".m3u"),
                      settings_.SSE.RCount);
    // An older save left a key below the five in use; it must not come back.
    store_.write(KrvpleApplicationName(), QStringLiteral("RF"), QStringLiteral("15"),
                 QStringLiteral("/lists/old.m3u"));
    QVERIFY(SaveSession(*list_, store_, settings_, MainWindowLayout{100, 100, 800, 600}, kScreen, temp_,
                        paths(), false));
    QCOMPARE(store_.values().value(Key("RF", "16")), QStringLiteral("/lists/B.m3u"));
    QCOMPARE(store_.values().value(Key("RF", "20")), QStringLiteral("/lists/F.m3u"));
    QVERIFY(store_.values().value(Key("RF", "15")).isEmpty());

    KrvpleSettings next;
    LoadSessionSettings(store_, next, kScreen, false, QStringLiteral("/opt/krv/"));
    QCOMPARE(next.SSE.RCount, 5);
    QCOMPARE(next.RecentFiles.size(), 5);
    QCOMPARE(next.RecentFiles.first(), QStringLiteral("/lists/B.m3u"));
    // Menu items run newest first, so F is "1:" and B is "5:"; a sixth slot exists but stays
    // hidden because only five files are in use.
    const auto items = RecentMenuItems(next.RecentFiles, next.SSE.RCount, false);
    QCOMPARE(items[0].Caption, QStringLiteral("1: F.m3u"));
    QCOMPARE(items[4].Caption, QStringLiteral("5: B.m3u"));
    QVERIFY(!items[5].Visible);
}

// The defaults give PLSIZE 200 (as the first-run test shows), so 250 rows exceed it while 100 and
// 200 do not.
void TestSession::lastPlaylistWithinPlsize_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("saveOnExit");  // SSE/V
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("fileKept");
    QTest::newRow("100 rows come back") << 100 << true << false << true;
    QTest::newRow("200 rows come back") << 200 << true << false << true;
    QTest::newRow("250 rows over PLSIZE") << 250 << true << true << false;
    // With nothing saved at exit the changed list would be lost without a word.
    QTest::newRow("settings not saved") << 100 << false << true << true;
}

// The last-playlist file is seeded with one line first, so its presence and contents afterwards
// show whether exit rewrote it, removed it or left it alone.
void TestSession::lastPlaylistWithinPlsize() {
    QFETCH(int, rows);
    QFETCH(bool, saveOnExit);
    ApplyDefaults(settings_, QStringLiteral("/opt/krv/"));
    settings_.SSE.V = saveOnExit;
    ApplySettingsToList(settings_, *list_);
    const QString last = paths().DataDir + QStringLiteral("krvple_lp.m3u");
    QVERIFY(TestEnv::writeFile(last, "/from/before.mp3\r\n"));
    AddStartupNames(*list_,
                    StartupPlan{{WritePlaylist(dir_->path() + QStringLiteral("/big.m3u"), rows)}, false});
    QCOMPARE(list_->count(), rows);
    // Marking the list changed gives exit a reason to ask about saving.
    list_->PlaylistChanged = true;

    // Cancel is queued first: when the question is asked, the first ExitSession returns false and
    // a second call answered No ends the session.
    prompt_.queueAnswer(PromptAnswer::Cancel);
    // Only the prompt and the store are supplied; the two middle services are null.
    const bool ended = ExitSession(*list_, Services{&prompt_, nullptr, nullptr, &store_}, settings_,
                                   MainWindowLayout{100, 100, 800, 600}, kScreen, temp_, paths(), false);
    QFETCH(bool, asked);
    QCOMPARE(prompt_.messages().size(), asked ? 1 : 0);
    QCOMPARE(ended, !asked);  // Cancel keeps the window open
    if (asked) {
        prompt_.queueAnswer(PromptAnswer::No);
        QVERIFY(ExitSession(*list_, Services{&prompt_, nullptr, nullptr, &store_}, settings_,
                            MainWindowLayout{100, 100, 800, 600}, kScreen, temp_, paths(), false));
    }
    QFETCH(bool, fileKept);
    QCOMPARE(QFile::exists(last), fileKept);
    if (fileKept && saveOnExit) {
        const QByteArray text = TestEnv::readFile(last);
        // One CRLF per row shows that every row was written, starting with the first.
        QCOMPARE(text.count("\r\n"), rows);
        QVERIFY(text.startsWith("/gone/track0.mp3\r\n"));
    }
    // With SSE/V off nothing is saved, so the seeded line survives untouched.
    if (!saveOnExit) QCOMPARE(TestEnv::readFile(last), QByteArray("/from/before.mp3\r\n"));
}

void TestSession::startupNamesBeforeLastPlaylist() {
    ApplyDefaults(settings_, QStringLiteral("/opt/krv/"));
    const QString data = paths().DataDir;
    WritePlaylist(data + QStringLiteral("krvple_lp.m3u"), 3);
    // Without names the last playlist comes back; with names it does not.
    StartupPlan plan = PlanStartup(settings_, {}, data);
    QVERIFY(plan.RestoresLastPlaylist);
    list_->PlaylistChanged = true;
    // AddStartupNames returns the three restored rows and leaves the list unchanged, unselected
    // and with a status interval of 50.
    QCOMPARE(AddStartupNames(*list_, plan), 3);
    QVERIFY(!list_->PlaylistChanged);
    QCOMPARE(list_->StatusUpdateInterval, 50);
    QVERIFY(list_->SelectedRows().empty());

    const QString a = WritePlaylist(dir_->path() + QStringLiteral("/a.m3u"), 2);
    const QString b = WritePlaylist(dir_->path() + QStringLiteral("/b.m3u"), 1);
    // The empty name in the middle is dropped, leaving just a and b to add, and given names
    // replace the last playlist.
    plan = PlanStartup(settings_, {a, QString(), b}, data);
    QVERIFY(!plan.RestoresLastPlaylist);
    QCOMPARE(plan.NamesToAdd, QStringList({a, b}));
    settings_.SSE.RESPLAYLIST = false;
    // With restoring off and no names, nothing at all is planned.
    QVERIFY(PlanStartup(settings_, {}, data).NamesToAdd.isEmpty());
}

// WINSTART on makes the save write an autostart entry that runs the quoted program path with the
// last playlist; WINSTART off makes the next save delete it.
void TestSession::autostartFollowsWinstart() {
    ApplyDefaults(settings_, QStringLiteral("/opt/krv/"));
    const QString entry = paths().AutostartFolder + QStringLiteral("krvple_lp.desktop");
    settings_.SSE.WINSTART = true;
    QVERIFY(SaveSession(*list_, store_, settings_, MainWindowLayout{100, 100, 800, 600}, kScreen, temp_,
                        paths(), false));
    const QByteArray text = TestEnv::readFile(entry);
    QVERIFY(text.contains("Exec=\"/opt/krv/krvple30\""));
    QVERIFY(text.contains(QFile::encodeName(paths().DataDir + QStringLiteral("krvple_lp.m3u"))));
    settings_.SSE.WINSTART = false;
    QVERIFY(SaveSession(*list_, store_, settings_, MainWindowLayout{100, 100, 800, 600}, kScreen, temp_,
                        paths(), false));
    QVERIFY(!QFile::exists(entry));
}

// Runs without a GUI application since no widgets are made here.
QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
