// The adding commands around AddStuff, driven over a real list of real audio files.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/commands/addcommands.h"
#include "core/commands/recentfolders.h"
#include "core/playlist/addstuff.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/services.h"
#include "core/settings/krvplesettings.h"
#include "core/util/mediapatterns.h"
#include "fakeprompt.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "testenv.h"

namespace {

// A folder of real MP3 files (copies of one fixture) named as asked.
QStringList MakeFiles(const QString& folder, const QStringList& names) {
    // mkpath also creates missing parent folders; the paths come back in the order of names, and
    // that order decides the add and drop order in the tests.
    QDir().mkpath(folder);
    QStringList paths;
    for (const QString& name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        QFile::copy(TestEnv::fixture(QStringLiteral("cbr_none.mp3")), path);
        paths << path;
    }
    return paths;
}

// Reads the file-name column of every row in model order, which is how the tests compare list
// order.
QStringList Names(const MainList& list) {
    QStringList out;
    for (const PlaylistRow& r : list.model()->rows()) out << r.text(ColFilename);
    return out;
}

// Turns the selected row indices into 1-based positions to match the data tables; for example,
// index 5 becomes 6.
QList<int> Selected(const MainList& list) {
    QList<int> out;
    for (int r : list.SelectedRows()) out << r + 1;
    return out;
}

// Empty text gives an empty list, not a list holding one empty string, so an empty "selected" cell
// means that no row is expected.
QStringList Split(const QString& text) {
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

}  // namespace

// Each test starts from a fresh five-row list a..e built by init, and from a fresh prompt and
// temporary folder.
class TestAddFlows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addStuffPositionsAndSelection_data();
    void addStuffPositionsAndSelection();
    void dropKeepsDroppedOrder_data();
    void dropKeepsDroppedOrder();
    void dropMixesFilesFoldersAndPlaylists();
    void recentFolders();
    void addItemsAndImportLocation();
    void networkNamesAreRefused_data();
    void networkNamesAreRefused();
    void openAndImport();
    void openRecentFileThatIsGone();
    void importFolderAddsFoldersAgain();
    void newAsksFirst();
    void oneRefreshPerCommand();

private:
    // Each command gets the test's own fake prompt and the shared media service; the other two
    // members are left null.
    Services services() { return {prompt_, nullptr, media_.get(), nullptr}; }
    QTemporaryDir* dir_ = nullptr;
    QString base_;
    AudioComponent component_;
    // The media service is created once in initTestCase and shared by every test and every list.
    std::unique_ptr<MediaInfoService> media_;
    MainList* list_ = nullptr;
    FakePrompt* prompt_ = nullptr;
    KrvpleSettings settings_;
};

// The whole class is skipped when the MP3 fixture cannot be found; the service is only created
// after that check.
void TestAddFlows::initTestCase() {
    if (TestEnv::fixturesDir().isEmpty() || !QFile::exists(TestEnv::fixture(QStringLiteral("cbr_none.mp3"))))
        QSKIP("audio fixtures missing");
    media_ = std::make_unique<MediaInfoService>(component_);
}

void TestAddFlows::init() {
    dir_ = new QTemporaryDir;
    base_ = dir_->path();
    list_ = new MainList;
    prompt_ = new FakePrompt;
    list_->setMediaInfoService(media_.get());
    list_->MediaPatterns = BuildMediaPatterns(false);
    settings_ = KrvpleSettings();
    // Defaults are rebuilt each time under the temporary folder, so no test sees another test's
    // folders or recent files.
    ApplyDefaults(settings_, base_ + QLatin1Char('/'));
    // A list of five rows a..e.
    for (const QString& p :
         MakeFiles(base_ + QStringLiteral("/list"), Split(QStringLiteral("a.mp3,b.mp3,c.mp3,d.mp3,e.mp3")))) {
        // An insert point of 0 appends, so the five files land in order as a..e.
        int at = 0;
        AddStuff(*list_, p, false, at);
    }
    // Adding sets the change flag; clearing it lets each test see only the changes that it causes.
    list_->PlaylistChanged = false;
}

void TestAddFlows::cleanup() {
    delete list_;
    delete prompt_;
    // Deleting the QTemporaryDir removes the folder and every file made under it.
    delete dir_;
    list_ = nullptr;
}

// usedPoint is the value AddStuff leaves in its insertPoint argument: 0 or a negative number
// becomes 6, one past the five rows; selected lists the 1-based rows selected afterwards.
void TestAddFlows::addStuffPositionsAndSelection_data() {
    QTest::addColumn<QString>("what");  // "file" or "folder" (x1, x2, x3)
    QTest::addColumn<int>("insertPoint");
    QTest::addColumn<bool>("reSelect");
    QTest::addColumn<int>("usedPoint");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("selected");
    QTest::newRow("0 appends") << "file" << 0 << false << 6 << "a.mp3,b.mp3,c.mp3,d.mp3,e.mp3,x1.mp3"
                               << "";
    QTest::newRow("negative appends, selected")
        << "file" << -3 << true << 6 << "a.mp3,b.mp3,c.mp3,d.mp3,e.mp3,x1.mp3"
        << "6";
    // Three files from the folder go in before b, so they take positions 2..4, and a selecting add
    // selects exactly those.
    QTest::newRow("folder at 2, selected")
        << "folder" << 2 << true << 2 << "a.mp3,x1.mp3,x2.mp3,x3.mp3,b.mp3,c.mp3,d.mp3,e.mp3"
        << "2,3,4";
    QTest::newRow("folder at 1, not selected")
        << "folder" << 1 << false << 1 << "x1.mp3,x2.mp3,x3.mp3,a.mp3,b.mp3,c.mp3,d.mp3,e.mp3"
        << "";
}

void TestAddFlows::addStuffPositionsAndSelection() {
    QFETCH(QString, what);
    QFETCH(int, insertPoint);
    QFETCH(bool, reSelect);
    const QStringList files =
        MakeFiles(base_ + QStringLiteral("/new"), Split(QStringLiteral("x1.mp3,x2.mp3,x3.mp3")));
    // The folder case passes the directory, which adds all three files in name order.
    const QString name = what == QLatin1String("file") ? files.first() : base_ + QStringLiteral("/new");
    // A row selected before: a selecting add replaces the selection, another add keeps it.
    list_->selectionModel()->select(list_->model()->index(4, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QStringList before = Names(*list_);
    // insertPoint is passed by reference and rewritten with the point actually used.
    QVERIFY(AddStuff(*list_, name, reSelect, insertPoint));
    QTEST(insertPoint, "usedPoint");
    QTEST(Names(*list_).join(QLatin1Char(',')), "order");
    QFETCH(QString, selected);
    if (reSelect) {
        QList<int> expected;
        for (const QString& s : Split(selected)) expected << s.toInt();
        QCOMPARE(Selected(*list_), expected);
    } else {
        // Without reselection the earlier single selection remains; it is checked by name because
        // inserting a folder before e.mp3 moves it, from row 5 to row 8 when the folder goes in at
        // position 1.
        QCOMPARE(Names(*list_).at(Selected(*list_).value(0) - 1), QStringLiteral("e.mp3"));
    }
    QVERIFY(list_->PlaylistChanged);
    // Nothing to add: false and the list unchanged.
    int at = 0;
    list_->PlaylistChanged = false;
    // A name that does not exist adds nothing, returns false and leaves the change flag as it was.
    QVERIFY(!AddStuff(*list_, base_ + QStringLiteral("/nothing-here.mp3"), true, at));
    QVERIFY(!list_->PlaylistChanged);
}

// Dropped files go in before the row under the pointer; a row at or past the count, such as 5 or
// 99, appends.
void TestAddFlows::dropKeepsDroppedOrder_data() {
    QTest::addColumn<int>("row");  // 0-based row under the pointer
    QTest::addColumn<QString>("order");
    QTest::newRow("onto row 2") << 1 << "a.mp3,p.mp3,q.mp3,r.mp3,b.mp3,c.mp3,d.mp3,e.mp3";
    QTest::newRow("onto row 1") << 0 << "p.mp3,q.mp3,r.mp3,a.mp3,b.mp3,c.mp3,d.mp3,e.mp3";
    QTest::newRow("below the last row") << 5 << "a.mp3,b.mp3,c.mp3,d.mp3,e.mp3,p.mp3,q.mp3,r.mp3";
    QTest::newRow("far below") << 99 << "a.mp3,b.mp3,c.mp3,d.mp3,e.mp3,p.mp3,q.mp3,r.mp3";
}

void TestAddFlows::dropKeepsDroppedOrder() {
    QFETCH(int, row);
    const QStringList dropped =
        MakeFiles(base_ + QStringLiteral("/drop"), Split(QStringLiteral("p.mp3,q.mp3,r.mp3")));
    QVERIFY(AddDroppedFiles(*list_, dropped, row));
    QTEST(Names(*list_).join(QLatin1Char(',')), "order");
    // A drop does not select the rows it adds.
    QVERIFY(Selected(*list_).isEmpty());
    QVERIFY(list_->PlaylistChanged);
}

void TestAddFlows::dropMixesFilesFoldersAndPlaylists() {
    const QStringList files =
        MakeFiles(base_ + QStringLiteral("/drop"), Split(QStringLiteral("p.mp3,q.mp3,r.mp3")));
    MakeFiles(base_ + QStringLiteral("/dir"), Split(QStringLiteral("f1.mp3,f2.mp3")));
    const QString playlist = base_ + QStringLiteral("/pl.m3u");
    // The playlist holds one line with r.mp3 and a CRLF ending.
    QVERIFY(TestEnv::writeFile(playlist, (files[2] + QStringLiteral("\r\n")).toUtf8()));
    // A file, a folder, two files, a playlist, a name that is nothing: all in dropped order.
    QVERIFY(AddDroppedFiles(*list_,
                            {files[0], base_ + QStringLiteral("/dir"), files[1], files[2], playlist,
                             base_ + QStringLiteral("/nothing.mp3")},
                            2));
    // The drop at index 2 goes in before c.mp3; the folder expands to f1 and f2 in place, the
    // playlist adds r.mp3 a second time, and the missing name adds nothing.
    QCOMPARE(Names(*list_).join(QLatin1Char(',')),
             QStringLiteral("a.mp3,b.mp3,p.mp3,f1.mp3,f2.mp3,q.mp3,r.mp3,r.mp3,c.mp3,d.mp3,e.mp3"));
    // Only names that are nothing: no change.
    list_->PlaylistChanged = false;
    // A drop of only missing names returns false and leaves the change flag unset.
    QVERIFY(!AddDroppedFiles(*list_, {base_ + QStringLiteral("/nothing.mp3")}, 0));
    QVERIFY(!list_->PlaylistChanged);
}

void TestAddFlows::recentFolders() {
    RecentFolders recent;
    recent.Add(QStringLiteral("/music/a"));
    // A path that differs only in case is not added again, and the first spelling is kept; the
    // trailing slash of the next path is kept as given.
    recent.Add(QStringLiteral("/MUSIC/A"));
    recent.Add(QStringLiteral("/music/b/"));
    QCOMPARE(recent.entries(), QStringList({QStringLiteral("/music/a"), QStringLiteral("/music/b/")}));
    // The newest is the topmost visible item; the items above it are hidden.
    auto items = recent.MenuItems(false);
    QVERIFY(!items[7].Visible);
    QCOMPARE(items[8].Caption, QStringLiteral("b"));
    QCOMPARE(items[9].Caption, QStringLiteral("a"));
    QCOMPARE(recent.EntryForItem(8), QStringLiteral("/music/b/"));
    QCOMPARE(recent.MenuItems(true)[9].Caption, QStringLiteral("/music/a"));
    // Entries are capped at ten and stored oldest first, so after twelve adds /f0 is the first
    // entry while menu item 0 shows the newest, /f9.
    for (int i = 0; i < 10; ++i) recent.Add(QStringLiteral("/f%1").arg(i));
    QCOMPARE(recent.entries().size(), 10);
    QCOMPARE(recent.entries().first(), QStringLiteral("/f0"));
    QCOMPARE(recent.EntryForItem(0), QStringLiteral("/f9"));
}

void TestAddFlows::addItemsAndImportLocation() {
    MakeFiles(base_ + QStringLiteral("/new"), Split(QStringLiteral("x1.mp3,x2.mp3")));
    RecentFolders recent;
    // Add Items starts at the last folder used and selects what it added.
    settings_.RF.Wkdir = base_ + QStringLiteral("/list");
    prompt_->queueFolder(base_ + QStringLiteral("/new"));
    QVERIFY(AddItems(*list_, services(), settings_, recent));
    QCOMPARE(prompt_->last().request.startFolder, base_ + QStringLiteral("/list"));
    QCOMPARE(prompt_->last().text, QStringLiteral("Select Audio File/Playlist/Folder..."));
    // The two new files are appended as rows 6 and 7 and selected; the chosen folder becomes the
    // last folder and a recent entry.
    QCOMPARE(Selected(*list_), QList<int>({6, 7}));
    QCOMPARE(settings_.RF.Wkdir, base_ + QStringLiteral("/new"));
    QCOMPARE(recent.entries(), QStringList{base_ + QStringLiteral("/new")});
    // A default import folder wins over the last folder and becomes it.
    settings_.SSE.Idir = QStringLiteral("  ") + base_ + QStringLiteral("/list ");
    prompt_->queueFolder(QString());
    QVERIFY(!AddItems(*list_, services(), settings_, recent));
    QCOMPARE(prompt_->last().request.startFolder, base_ + QStringLiteral("/list"));
    QCOMPARE(settings_.RF.Wkdir, base_ + QStringLiteral("/list"));
    // Import Location of a file: appended and selected; nothing added means no recent entry.
    prompt_->queueInput(base_ + QStringLiteral("/list/a.mp3"));
    // The path comes from the input prompt; a.mp3 is appended again as row 8, and the recent list
    // grows to two entries.
    QVERIFY(ImportLocation(*list_, services(), settings_, recent));
    QCOMPARE(prompt_->last().title, QStringLiteral("Import Path"));
    QCOMPARE(Selected(*list_), QList<int>({8}));
    QCOMPARE(recent.entries().size(), 2);
    prompt_->queueInput(base_ + QStringLiteral("/missing"));
    // A missing path adds nothing and leaves the recent list at two entries.
    QVERIFY(!ImportLocation(*list_, services(), settings_, recent));
    QCOMPARE(recent.entries().size(), 2);
    // After a file was added the dialog opens in its folder with it chosen; with nothing
    // remembered, in the home folder (not the current folder, the program's data folder).
    settings_.SSE.Idir.clear();
    // A last folder that holds a file path is passed on unchanged as the start folder.
    settings_.RF.Wkdir = base_ + QStringLiteral("/list/a.mp3");
    prompt_->queueFolder(QString());
    AddItems(*list_, services(), settings_, recent);
    QCOMPARE(prompt_->last().request.startFolder, base_ + QStringLiteral("/list/a.mp3"));
    settings_.RF.Wkdir.clear();
    prompt_->queueFolder(QString());
    AddItems(*list_, services(), settings_, recent);
    // With no default folder and no last folder, both AddItems and the import dialog start in the
    // home folder.
    QCOMPARE(prompt_->last().request.startFolder, QDir::homePath());
    prompt_->queueFileName(QString());
    OpenPlaylist(*list_, services(), settings_, true);
    QCOMPARE(prompt_->last().request.startFolder, QDir::homePath());
    // The recent-folder item adds the folder again.
    QVERIFY(AddRecentFolderItem(*list_, recent, 9));
    QCOMPARE(list_->count(), 10);
    QVERIFY(prompt_->messages().isEmpty());
}

void TestAddFlows::networkNamesAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("two backslashes") << QStringLiteral("\\\\server\\music");
    QTest::newRow("url") << QStringLiteral("smb://server/music");
}

void TestAddFlows::networkNamesAreRefused() {
    QFETCH(QString, name);
    RecentFolders recent;
    // The last folder is preset to show that a refused name does not replace it.
    settings_.RF.Wkdir = QStringLiteral("/before");
    prompt_->queueFolder(name);
    QVERIFY(!AddItems(*list_, services(), settings_, recent));
    prompt_->queueInput(name);
    QVERIFY(!ImportLocation(*list_, services(), settings_, recent));
    // Each command shows the warning once and stops.
    QCOMPARE(prompt_->messages(), QStringList({NetworkPathWarning(), NetworkPathWarning()}));
    QCOMPARE(NetworkPathWarning(), QStringLiteral("To use files and folders on remote computers within this "
                                                  "application,\nyou must map the location to a local mapped "
                                                  "network drive."));
    QCOMPARE(settings_.RF.Wkdir, QStringLiteral("/before"));
    QVERIFY(recent.isEmpty());
    // The list keeps its five rows and the recent list stays empty.
    QCOMPARE(list_->count(), 5);
}

void TestAddFlows::openAndImport() {
    const QStringList files =
        MakeFiles(base_ + QStringLiteral("/pl"), Split(QStringLiteral("one.mp3,two.mp3")));
    const QString playlist = base_ + QStringLiteral("/pl/list.m3u");
    // The playlist names files relative to its own folder.
    QVERIFY(TestEnv::writeFile(playlist, "one.mp3\r\ntwo.mp3\r\n"));

    // Import appends, selects nothing and marks the list changed.
    settings_.SSE.Idir = base_ + QStringLiteral("/pl");
    prompt_->queueFileName(playlist);
    QVERIFY(OpenPlaylist(*list_, services(), settings_, true));
    QCOMPARE(prompt_->last().text, QStringLiteral("Import Playlist..."));
    QCOMPARE(prompt_->last().request.proposedName, base_ + QStringLiteral("/pl/*.m3u"));
    // The two playlist files are appended to the five rows, which gives 7.
    QCOMPARE(list_->count(), 7);
    QVERIFY(Selected(*list_).isEmpty());
    QVERIFY(list_->PlaylistChanged);
    // Importing does not make the playlist the current one.
    QVERIFY(list_->CurrentPlaylistPath.isEmpty());

    // Open on the changed list: No before the dialog, No again after it; then the list is the
    // playlist, unchanged, current and the newest recent file.
    prompt_->queueAnswer(PromptAnswer::No);
    // The queued answers are used in order: No to the first question, the file name for the
    // dialog, then No to the same question asked again after it.
    prompt_->queueFileName(playlist);
    prompt_->queueAnswer(PromptAnswer::No);
    QVERIFY(OpenPlaylist(*list_, services(), settings_, false));
    QCOMPARE(prompt_->messages().count(QStringLiteral("Do you want to save the current playlist first?")), 2);
    QCOMPARE(Names(*list_), QStringList({QStringLiteral("one.mp3"), QStringLiteral("two.mp3")}));
    QVERIFY(!list_->PlaylistChanged);
    QCOMPARE(list_->CurrentPlaylistPath, playlist);
    // The caption shows the current playlist's file name in brackets.
    QCOMPARE(list_->WindowCaption(), MainList::BaseCaption() + QStringLiteral(" [list.m3u]"));
    // The newest recent file is stored last.
    QCOMPARE(settings_.RecentFiles.last(), playlist);

    // Cancel on the question keeps everything.
    list_->PlaylistChanged = true;
    // Cancel stops before the dialog opens; allAnswersUsed shows that the Cancel was taken, since
    // no file name was queued.
    prompt_->queueAnswer(PromptAnswer::Cancel);
    QVERIFY(!OpenPlaylist(*list_, services(), settings_, false));
    QCOMPARE(list_->count(), 2);
    QVERIFY(prompt_->allAnswersUsed());

    // The recent file reopens the playlist.
    list_->PlaylistChanged = false;
    int at = 0;
    AddStuff(*list_, files.first(), false, at);
    // With the flag cleared and no current playlist, opening recent file 1 replaces the list
    // without asking.
    list_->PlaylistChanged = false;
    list_->CurrentPlaylistPath.clear();
    QVERIFY(OpenRecentFile(*list_, services(), settings_, 1));
    QCOMPARE(list_->count(), 2);
    QCOMPARE(list_->CurrentPlaylistPath, playlist);
    QVERIFY(!list_->PlaylistChanged);
}

void TestAddFlows::openRecentFileThatIsGone() {
    settings_.RecentFiles = QStringList{base_ + QStringLiteral("/gone.m3u")};
    // A missing recent file brings a critical message, returns false and leaves the list as it
    // was.
    QVERIFY(!OpenRecentFile(*list_, services(), settings_, 1));
    QCOMPARE(prompt_->messages(),
             QStringList{QStringLiteral(
                 "Could not open the file, check that it hasnt been moved, renamed or deleted!")});
    QCOMPARE(prompt_->last().icon, PromptIcon::Critical);
    QCOMPARE(list_->count(), 5);
}

void TestAddFlows::importFolderAddsFoldersAgain() {
    // A sub-folder inside the list's folder, so walking the folder finds it too.
    MakeFiles(base_ + QStringLiteral("/list/sub"), Split(QStringLiteral("s.mp3")));
    list_->selectionModel()->select(list_->model()->index(0, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list_->selectionModel()->select(list_->model()->index(3, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(ImportFolder(*list_));
    // Both selected rows share one folder, walked once, sub-folder included; the new rows
    // (already in the list or not) end up selected.
    QCOMPARE(list_->count(), 5 + 6);
    QCOMPARE(Names(*list_).mid(5).join(QLatin1Char(',')),
             QStringLiteral("a.mp3,b.mp3,c.mp3,d.mp3,e.mp3,s.mp3"));
    // The new rows 6..11 replace the earlier selection of rows 1 and 4.
    QCOMPARE(Selected(*list_), QList<int>({6, 7, 8, 9, 10, 11}));
}

void TestAddFlows::newAsksFirst() {
    list_->PlaylistChanged = true;
    list_->CurrentPlaylistPath = QStringLiteral("/x/old.m3u");
    prompt_->queueAnswer(PromptAnswer::Cancel);
    // Cancel on the save question keeps all five rows.
    QVERIFY(!NewPlaylist(*list_, services()));
    QCOMPARE(list_->count(), 5);
    prompt_->queueAnswer(PromptAnswer::No);
    // No discards the rows, clears the change flag and drops the playlist name from the caption.
    QVERIFY(NewPlaylist(*list_, services()));
    QCOMPARE(list_->count(), 0);
    QVERIFY(!list_->PlaylistChanged);
    QCOMPARE(list_->WindowCaption(), MainList::BaseCaption());
}

// Each adding command refreshes the selection views once, however many names, folders and
// playlists it goes through.
void TestAddFlows::oneRefreshPerCommand() {
    // Three folders of two files each, one of them nested inside cd2.
    const QString tree = base_ + QStringLiteral("/tree");
    for (const char* sub : {"/cd1", "/cd2", "/cd2/bonus"})
        MakeFiles(tree + QLatin1String(sub), Split(QStringLiteral("t1.mp3,t2.mp3")));
    const QString playlist = tree + QStringLiteral("/cd1/list.m3u");
    QVERIFY(TestEnv::writeFile(playlist, "t1.mp3\r\nt2.mp3\r\n"));
    RecentFolders recent;
    // Each command should emit selectionViewsUpdated exactly once.
    QSignalSpy refreshes(list_, &MainList::selectionViewsUpdated);

    prompt_->queueFolder(tree);  // Add Items of a folder of folders
    QVERIFY(AddItems(*list_, services(), settings_, recent));
    QCOMPARE(refreshes.count(), 1);

    list_->selectionModel()->clearSelection();  // Import Folder of rows in two folders
    // Rows from the original list and rows added from the tree, so Import Folder walks more than
    // one folder.
    list_->SelectRange(0, 1);
    list_->SelectRange(6, 7);
    refreshes.clear();
    QVERIFY(ImportFolder(*list_));
    QCOMPARE(refreshes.count(), 1);

    refreshes.clear();  // a drop of a file, a folder and a playlist
    QVERIFY(AddDroppedFiles(
        *list_, {tree + QStringLiteral("/cd1/t1.mp3"), tree + QStringLiteral("/cd2"), playlist}, 2));
    QCOMPARE(refreshes.count(), 1);

    refreshes.clear();  // Open
    prompt_->queueAnswer(PromptAnswer::No);
    prompt_->queueFileName(playlist);
    prompt_->queueAnswer(PromptAnswer::No);
    // Open with No before and after the dialog still refreshes only once.
    QVERIFY(OpenPlaylist(*list_, services(), settings_, false));
    QCOMPARE(refreshes.count(), 1);
}

// Only a QCoreApplication is created, and the list and commands run without widgets being shown.
QTEST_GUILESS_MAIN(TestAddFlows)
#include "tst_addflows.moc"
