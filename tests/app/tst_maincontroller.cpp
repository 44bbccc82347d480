// The controller over the real main window (offscreen): the exit question, the commands it
// wires and the window's drops.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/commands/commandtable.h"
#include "core/settings/applicationname.h"
#include "core/ui/maincontroller.h"
#include "core/ui/mainwindow.h"
#include "core/ui/playlistview.h"
#include "core/ui/splashwindow.h"
#include "core/ui/toolregistry.h"
#include "encoding/ui/encodedecodewindow.h"
#include "fakeprompt.h"
#include "recordingplayercontrol.h"
#include "recordingpoweroff.h"
#include "memorysettingsstore.h"
#include "recordingdesktopshell.h"
#include "testenv.h"

namespace {

const QString kSaveQuestion = QStringLiteral("Do you want to save the current playlist first?");

// n entries of files that need not exist (missing rows are rows all the same).
QString WritePlaylist(const QString& path, int n) {
    QByteArray text;
    for (int i = 0; i < n; ++i) text += "/gone/t" + QByteArray::number(i) + ".mp3\r\n";
    TestEnv::writeFile(path, text);
    return path;
}

// One second of a 16-bit stereo 44.1 kHz square wave.
QByteArray OneSecondWav() {
    const quint32 data = 44100 * 4;
    QByteArray bytes("RIFF");
    auto put32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) bytes.append(char((v >> (8 * i)) & 0xff)); };
    auto put16 = [&](quint16 v) { bytes.append(char(v & 0xff)).append(char(v >> 8)); };
    put32(36 + data);
    bytes.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(2);
    put32(44100);
    put32(44100 * 4);
    put16(4);
    put16(16);
    bytes.append("data");
    put32(data);
    for (int i = 0; i < 44100; ++i) {
        const quint16 sample = (i / 50) % 2 ? 8000 : quint16(-8000);
        put16(sample);
        put16(sample);
    }
    return bytes;
}

}  // namespace

class TestMainController : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void exitQuestion_data();
    void exitQuestion();
    void commandsReachTheList();
    void everyBuiltCommandIsConnected();
    void winampMenuReachesThePlayerTools();
    void encoderToolFromTheMenus();
    void dropInsertsUnderThePointer();
    void splashGoesAfterStartUp();
    void relocationOpensTheRepairTool();
    void compilationWizardEndToEnd();

private:
    // A normal start with the given store values (section/key -> value) and names.
    void startWith(const QMap<QString, QString>& values, const QStringList& names);

    QTemporaryDir* dir_ = nullptr;
    MemorySettingsStore* store_ = nullptr;
    RecordingDesktopShell shell_;
    FakePrompt* prompt_ = nullptr;
    MainController* controller_ = nullptr;
};

void TestMainController::init() {
    dir_ = new QTemporaryDir;
    store_ = new MemorySettingsStore;
    prompt_ = new FakePrompt;
    controller_ = new MainController(*store_, shell_, nullptr, prompt_);
    controller_->setSessionPaths({dir_->path() + QStringLiteral("/data/"),
                                  QStringLiteral("/opt/krv/krvple30"),
                                  dir_->path() + QStringLiteral("/autostart/")});
    QDir().mkpath(dir_->path() + QStringLiteral("/data"));
}

void TestMainController::cleanup() {
    delete controller_;
    delete prompt_;
    delete store_;
    delete dir_;
}

void TestMainController::startWith(const QMap<QString, QString>& values, const QStringList& names) {
    const QString app = KrvpleApplicationName();
    store_->write(app, QStringLiteral("Startup"), QStringLiteral("ST"), QStringLiteral("1"));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        store_->write(app, it.key().section(QLatin1Char('/'), 0, 0), it.key().section(QLatin1Char('/'), 1),
                      it.value());
    controller_->start(names, false);
}

void TestMainController::exitQuestion_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("restore");  // SSE/RESPLAYLIST
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("asked");
    QTest::newRow("comes back at the next start") << 3 << "1" << true << false;
    QTest::newRow("more rows than PLSIZE") << 6 << "1" << true << true;
    QTest::newRow("not restored") << 3 << "0" << true << true;
    QTest::newRow("unchanged") << 6 << "0" << false << false;
}

void TestMainController::exitQuestion() {
    QFETCH(int, rows);
    QFETCH(QString, restore);
    QFETCH(bool, changed);
    QFETCH(bool, asked);
    startWith({{"SSE/V", "1"}, {"SSE/RESPLAYLIST", restore}, {"SSE/PLSIZE", "5"}},
              {WritePlaylist(dir_->path() + QStringLiteral("/list.m3u"), rows)});
    MainWindow* window = controller_->window();
    QVERIFY(window->isVisible());
    QCOMPARE(controller_->list().count(), rows);
    QVERIFY(!controller_->list().PlaylistChanged);
    controller_->list().PlaylistChanged = changed;
    QSignalSpy exited(controller_, &MainController::exited);

    // The close box asks; Cancel keeps the window open and nothing is saved.
    prompt_->queueAnswer(PromptAnswer::Cancel);
    window->close();
    QCOMPARE(prompt_->messages().count(kSaveQuestion), asked ? 1 : 0);
    QCOMPARE(window->isVisible(), asked);
    QCOMPARE(exited.count(), asked ? 0 : 1);
    if (!asked) return;
    QVERIFY(!store_->contains(KrvpleApplicationName(), QStringLiteral("CRST"), QStringLiteral("SS")));

    // File > Exit asks again; No ends the program and saves the session.
    prompt_->queueAnswer(PromptAnswer::No);
    window->action(CommandId::MFileExit)->trigger();
    QCOMPARE(prompt_->messages().count(kSaveQuestion), 2);
    QCOMPARE(exited.count(), 1);
    QVERIFY(!window->isVisible());
    QCOMPARE(store_->read(KrvpleApplicationName(), QStringLiteral("CRST"), QStringLiteral("SS")),
             QStringLiteral("False"));
    const QString last = dir_->path() + QStringLiteral("/data/krvple_lp.m3u");
    QCOMPARE(QFile::exists(last), rows <= 5);
}

void TestMainController::commandsReachTheList() {
    startWith({{"SSE/V", "1"}, {"SSE/RESPLAYLIST", "1"}, {"SSE/PLSIZE", "200"}, {"SSE/PROMPTSORT", "0"}},
              {WritePlaylist(dir_->path() + QStringLiteral("/list.m3u"), 4)});
    MainWindow* window = controller_->window();
    MainList& list = controller_->list();
    // The registered tools' commands and the list commands are live.
    QVERIFY(window->action(CommandId::MToolsSearch)->isEnabled());
    QVERIFY(window->action(CommandId::MViewProperties)->isEnabled());
    for (const auto& [command, name] : {std::pair{CommandId::MToolsSearch, "frmSearch"},
                                        std::pair{CommandId::MViewProperties, "frmPlaylistStats"}}) {
        window->action(command)->trigger();
        auto* tool = window->findChild<QDialog*>(QLatin1String(name));
        QVERIFY2(tool && tool->isVisible(), name);
        tool->hide();
    }
    QVERIFY(window->action(CommandId::MEditSelAll)->isEnabled());
    window->action(CommandId::MEditSelAll)->trigger();
    QCOMPARE(int(list.SelectedRows().size()), 4);
    // Selecting everything disables "Select &All" again (the views were refreshed).
    QVERIFY(!window->action(CommandId::MEditSelAll)->isEnabled());
    window->action(CommandId::MEditSelNone)->trigger();
    list.selectionModel()->select(list.model()->index(3, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list.UpdateSelectionViews();
    window->action(CommandId::MEditSelTop)->trigger();
    QCOMPARE(list.FullPath(1), QStringLiteral("/gone/t3.mp3"));
    window->action(CommandId::MEditRemove)->trigger();
    QCOMPARE(list.count(), 3);
    QVERIFY(list.PlaylistChanged);
    // A double-click plays; every row's file is gone, so the user is told instead.
    emit window->listView()->doubleClickedRow(0);
    QVERIFY(prompt_->messages().last().startsWith(QStringLiteral("You cannot preview the item(s)")));
    QVERIFY(shell_.opened.isEmpty());
    // Sorting by "Filename" twice reverses the order.
    window->action(CommandId::MViewSortFilename)->trigger();
    QCOMPARE(list.FullPath(1), QStringLiteral("/gone/t0.mp3"));
    window->action(CommandId::MViewSortFilename)->trigger();
    QCOMPARE(list.FullPath(1), QStringLiteral("/gone/t2.mp3"));
    // New with the changed list: the question, then an empty list and the plain caption.
    prompt_->queueAnswer(PromptAnswer::No);
    window->action(CommandId::MFileNew)->trigger();
    QCOMPARE(list.count(), 0);
    QCOMPARE(window->windowTitle(), MainList::BaseCaption());
    // Applying changed preferences keeps a bookmark file located during the run.
    list.Options.BookmarkFilePath = QStringLiteral("/bm/located.bm");
    controller_->settings().SSE.PLSIZE = 7;
    controller_->applySettings();
    QCOMPARE(list.Options.PLSIZE, 7);
    QCOMPARE(list.Options.BookmarkFilePath, QStringLiteral("/bm/located.bm"));
    // Tools that need rows say so on an empty list.
    window->action(CommandId::MToolsRename)->trigger();
    QVERIFY(prompt_->messages().last().startsWith(
        QStringLiteral("The function cannot be performed because there are no Playlist items!")));
    // Add Items through the Insert key's command: the typed folder is refused as remote.
    prompt_->queueFolder(QStringLiteral("smb://server/music"));
    window->invokeCommand(CommandId::MEditAddDir);
    QCOMPARE(prompt_->messages().last().left(28), QStringLiteral("To use files and folders on "));
}

// The wiring that a forgotten registry line or a misplaced owner would break: the window's and the
// controller's commands are live, each registered tool's commands reach its tool, no command is
// claimed twice, and a tool command nobody claims stays greyed.
void TestMainController::everyBuiltCommandIsConnected() {
    startWith({}, {});
    MainWindow* window = controller_->window();
    QMap<CommandId, QString> claimed;
    for (const ToolEntry& entry : ToolRegistry()) {
        QVERIFY(!entry.commands.empty());
        for (CommandId id : entry.commands) {
            QVERIFY2(!claimed.contains(id), Command(id).name);
            QVERIFY2(Command(id).owner == CommandOwner::Tool, Command(id).name);
            claimed.insert(id, entry.name);
        }
    }
    for (const CommandInfo& c : Commands()) {
        const bool live = c.owner != CommandOwner::Tool || claimed.contains(c.id);
        QVERIFY2(window->isWired(c.id) == live, c.name);
    }
}

// With a player that speaks MPRIS 2 as the playlist program, the "W&inAmp" menu shows and its
// shutdown entry opens the monitor over the main window, through the adapters the controller
// lends (recording doubles here: nothing is powered off).
void TestMainController::winampMenuReachesThePlayerTools() {
    RecordingPlayerControl player;
    RecordingPowerOff power;
    controller_->setPlayerAdapters(&player, &power);
    shell_.associated = QStringLiteral("/usr/bin/audacious");
    startWith({}, {});
    MainWindow* window = controller_->window();
    QVERIFY(window->menu(MenuId::MToolsWinamp)->menuAction()->isVisible());
    prompt_->queueAnswer(PromptAnswer::Ok);
    window->invokeCommand(CommandId::MToolsShutdown);
    QTRY_VERIFY(window->findChild<QDialog*>(QStringLiteral("frmEXWIN")) &&
                window->findChild<QDialog*>(QStringLiteral("frmEXWIN"))->isVisible());
    QCOMPARE(power.questions, 1);
    QCOMPARE(power.requests, 0);
    QVERIFY(player.locateCalls > 0);
    // The exit hides the monitor and ends its clock.
    QVERIFY(controller_->requestExit());
    QVERIFY(!window->findChild<QDialog*>(QStringLiteral("frmEXWIN"))->isVisible());
    QCOMPARE(power.requests, 0);
}

// The encoder tool end to end from the menus, with the real lame: the window over the
// selection, the job, and the new file appended to the list.
void TestMainController::encoderToolFromTheMenus() {
    if (!QFile::exists("/usr/bin/lame") || !QFile::exists("/usr/bin/flac"))
        QSKIP("lame and flac are not installed");
    const QString song = dir_->path() + QStringLiteral("/Song.wav");
    const QString out = dir_->path() + QStringLiteral("/out");
    QDir().mkpath(out);
    QDir().mkpath(dir_->path() + QStringLiteral("/temp"));
    TestEnv::writeFile(song, OneSecondWav());
    const QString playlist = dir_->path() + QStringLiteral("/list.m3u");
    TestEnv::writeFile(playlist, song.toUtf8() + "\r\n");
    startWith({{"SSE/V", "1"}}, {playlist});
    KrvpleSettings& settings = controller_->settings();
    settings.Enc.LME = QStringLiteral("/usr/bin/lame");
    settings.Enc.FLC = QStringLiteral("/usr/bin/flac");
    settings.Enc.ACV = TestEnv::binaryDir() + QStringLiteral("audiocv");
    settings.Enc.TEMP = dir_->path() + QStringLiteral("/temp");
    settings.Enc.DEST = out;
    settings.Enc.SEF = false;
    MainWindow* window = controller_->window();
    MainList& list = controller_->list();
    QCOMPARE(list.count(), 1);

    // Nothing selected: the window tells so and stays closed.
    window->invokeCommand(CommandId::MToolsEncoder);
    auto* tool = window->findChild<EncodeDecodeWindow*>(QStringLiteral("frmEncodeDecode"));
    QVERIFY(tool);
    QVERIFY(!tool->isVisible());
    QCOMPARE(prompt_->messages().last(), QStringLiteral("Please select some items to be converted first..."));

    window->action(CommandId::MEditSelAll)->trigger();
    window->invokeCommand(CommandId::MEditEncodeMp3);
    QVERIFY(tool->isVisible());
    QCOMPARE(tool->mode(), JobMode::EncodeToMp3);
    QTest::mouseClick(tool->findChild<QPushButton*>(QStringLiteral("CmdProcess")), Qt::LeftButton);
    QCOMPARE(tool->findChild<QLabel*>(QStringLiteral("Indicator"))->text(),
             QStringLiteral("Process completed - created: 1 new files"));
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.FullPath(2), out + QStringLiteral("/Song.mp3"));
    QVERIFY(TestEnv::readFile(out + QStringLiteral("/Song.mp3")).startsWith(char(0xff)));
    QVERIFY(list.PlaylistChanged);
    QVERIFY(QFile::exists(song));
    QTest::mouseClick(tool->findChild<QPushButton*>(QStringLiteral("CmdClose")), Qt::LeftButton);
    QVERIFY(!tool->isVisible());
}

void TestMainController::dropInsertsUnderThePointer() {
    startWith({{"SSE/V", "1"}, {"SSE/RESPLAYLIST", "1"}, {"SSE/PLSIZE", "200"}},
              {WritePlaylist(dir_->path() + QStringLiteral("/list.m3u"), 3)});
    const QString a = WritePlaylist(dir_->path() + QStringLiteral("/a.m3u"), 1);
    const QString b = dir_->path() + QStringLiteral("/b.m3u");
    TestEnv::writeFile(b, "/gone/b1.mp3\r\n/gone/b2.mp3\r\n");
    // A text/uri-list dropped from the desktop onto the second row.
    PlaylistView* view = controller_->window()->listView();
    view->resize(600, 300);
    const QPoint second(10, view->rowViewportPosition(1) + view->rowHeight(1) / 2);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    QCOMPARE(data.formats().first(), QStringLiteral("text/uri-list"));
    // As the desktop delivers it: the drag enters, then the drop (Qt sends a drop only to the
    // widget that accepted the drag).
    QDragEnterEvent enter(second, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(second), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    MainList& list = controller_->list();
    QStringList paths;
    for (int r = 1; r <= list.count(); ++r) paths << list.FullPath(r);
    QCOMPARE(paths, QStringList({"/gone/t0.mp3", "/gone/t0.mp3", "/gone/b1.mp3", "/gone/b2.mp3",
                                 "/gone/t1.mp3", "/gone/t2.mp3"}));
    QVERIFY(list.PlaylistChanged);
    QVERIFY(list.SelectedRows().empty());
}

void TestMainController::splashGoesAfterStartUp() {
    controller_->start({}, true);
    QVERIFY(controller_->firstRun());
    QVERIFY(controller_->window()->isVisible());
    // The splash is gone and so is its busy pointer.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->inherits("SplashWindow") || !w->isVisible(), "splash still shown");
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(SplashWindow().versionText(), QStringLiteral("Version 3.051"));
    // The first run saved the whole block at once.
    QCOMPARE(store_->read(KrvpleApplicationName(), QStringLiteral("SSE"), QStringLiteral("PLSIZE")),
             QStringLiteral("200"));
}

// Replace/Relocate: "Yes" for one row, and at once for several, opens the repair tool set to
// relocate missing items automatically, as the info pane's "Relocate Files..." does.
void TestMainController::relocationOpensTheRepairTool() {
    startWith({}, {WritePlaylist(dir_->path() + QStringLiteral("/list.m3u"), 3)});
    MainWindow* window = controller_->window();
    MainList& list = controller_->list();
    list.selectionModel()->select(list.model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list.UpdateSelectionViews();
    prompt_->queueAnswer(PromptAnswer::Yes);
    window->action(CommandId::Mreloc)->trigger();
    QCOMPARE(prompt_->last().text, QStringLiteral("Do you want the program to automatically try and relocate this item?"));
    auto* repair = window->findChild<QDialog*>(QStringLiteral("frmPurge"));
    QVERIFY(repair && repair->isVisible());
    QVERIFY(repair->findChild<QCheckBox*>(QStringLiteral("EnbPurge"))->isChecked());
    QCOMPARE(repair->findChild<QComboBox*>(QStringLiteral("MissAction"))->currentIndex(), 2);
    repair->findChild<QComboBox*>(QStringLiteral("MissAction"))->setCurrentIndex(0);
    repair->hide();

    list.selectionModel()->select(list.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list.UpdateSelectionViews();
    const int asked = prompt_->shown().size();
    window->action(CommandId::Mreloc)->trigger();
    QCOMPARE(prompt_->shown().size(), asked);  // several rows: no question
    QVERIFY(repair->isVisible());
    QCOMPARE(repair->findChild<QComboBox*>(QStringLiteral("MissAction"))->currentIndex(), 2);
    repair->hide();
    window->invokeCommand(CommandId::MRelocateAuto);
    QVERIFY(repair->isVisible());
}

// The compilation wizard from its menu entry: its keys come from the settings file, a whole
// compilation is made over the editor, and the keys reach the store after the success.
void TestMainController::compilationWizardEndToEnd() {
    const QString root = dir_->path() + QStringLiteral("/discs/");
    QVERIFY(QDir().mkpath(root));
    startWith({{QStringLiteral("SSE/V"), QStringLiteral("1")},
               {QStringLiteral("MP3CDWiz/Init"), QStringLiteral("1")},
               {QStringLiteral("MP3CDWiz/AL"), root},
               {QStringLiteral("MP3CDWiz/RI1"), QStringLiteral("Old")},
               {QStringLiteral("MP3CDWiz/RI2"), QStringLiteral("../escape")}},
              {});
    MainWindow* window = controller_->window();
    window->invokeCommand(CommandId::MToolsCompilation);
    auto* wizard = window->findChild<QDialog*>(QStringLiteral("wizMP3CD"));
    QVERIFY(wizard && wizard->isVisible() && wizard->isModal());
    QCOMPARE(wizard->findChild<QLineEdit*>(QStringLiteral("txtRoot"))->text(), root);
    QCOMPARE(wizard->findChild<QComboBox*>(QStringLiteral("cboName"))->count(), 1);  // "../escape" is no name
    wizard->findChild<QComboBox*>(QStringLiteral("cboName"))->setEditText(QStringLiteral("Disc"));
    auto* next = wizard->findChild<QPushButton*>(QStringLiteral("cmdNext"));
    next->click();
    QVERIFY(TestEnv::writeFile(root + QStringLiteral("Disc/Album/a.wav"), OneSecondWav()));
    next->click();
    next->click();
    next->click();
    QCOMPARE(wizard->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
             QStringLiteral("Done: The process completed successfully."));
    QCOMPARE(TestEnv::readFile(root + QStringLiteral("Disc/playlist.m3u")), QByteArray("Album/a.wav\r\n"));
    QVERIFY(QFile::exists(root + QStringLiteral("Disc/FileIndex.htm")));
    const QString app = KrvpleApplicationName();
    QCOMPARE(store_->read(app, QStringLiteral("MP3CDWiz"), QStringLiteral("Init")), QStringLiteral("1"));
    QCOMPARE(store_->read(app, QStringLiteral("MP3CDWiz"), QStringLiteral("RI1")), QStringLiteral("Disc"));
    QCOMPARE(store_->read(app, QStringLiteral("MP3CDWiz"), QStringLiteral("RI2")), QStringLiteral("Old"));
    QCOMPARE(store_->read(app, QStringLiteral("MP3CDWiz"), QStringLiteral("AL")), root);
    QCOMPARE(store_->read(app, QStringLiteral("MP3CDWiz"), QStringLiteral("SZ")), QStringLiteral("6"));
    wizard->close();
}

QTEST_MAIN(TestMainController)
#include "tst_maincontroller.moc"
