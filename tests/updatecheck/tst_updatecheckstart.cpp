// The update check inside the running editor: the automatic check two seconds after start, the
// menu command and toolbar button greyed while it waits, the editor closing on "Yes" through
// its own exit, and closing the editor ending a wait without a word.
#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/settings/applicationname.h"
#include "core/ui/maincontroller.h"
#include "core/ui/mainwindow.h"
#include "fakeprompt.h"
#include "memorysettingsstore.h"
#include "tools/updatecheck/updateversion.h"
#include "recordingdesktopshell.h"
#include "versionserver.h"
#include "widgets/imagebutton.h"

// Runs the update check through a whole MainController, with an in-memory settings store, a
// recording desktop shell, a scripted prompt and a local version server, so the check goes through
// the editor's own menu, toolbar and exit commands.
class TestUpdateCheckStart : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void automaticCheckGreysTheCommandAndClosingEndsIt();
    void yesClosesTheEditor();

private:
    // Seeds the store before the controller starts: AUDate on, UPDURL pointing at this test's
    // server, and RF/UPD holding lastCheck as the day of the last check.
    void start(const QString& lastCheck) {
        const QString app = KrvpleApplicationName();
        store_.write(app, QStringLiteral("Startup"), QStringLiteral("ST"), QStringLiteral("1"));
        store_.write(app, QStringLiteral("SSE"), QStringLiteral("V"), QStringLiteral("1"));
        store_.write(app, QStringLiteral("SSE"), QStringLiteral("AUDate"), QStringLiteral("True"));
        store_.write(app, QStringLiteral("SSE"), QStringLiteral("UPDURL"), server_->url());
        store_.write(app, QStringLiteral("RF"), QStringLiteral("UPD"), lastCheck);
        controller_->start({}, false);
    }
    // True only when both the Help menu's update command and image button 16 are enabled; the
    // tests expect the two to grey and come back together.
    bool commandLive() const {
        MainWindow* window = controller_->window();
        return window->action(CommandId::MHelpUpdate)->isEnabled() && window->imageButton(16)->isEnabled();
    }

    std::unique_ptr<QTemporaryDir> dir_;
    MemorySettingsStore store_;
    RecordingDesktopShell shell_;
    FakePrompt prompt_;
    std::unique_ptr<VersionServer> server_;
    std::unique_ptr<MainController> controller_;
};

// Each test gets a fresh folder, store, shell, prompt and listening server, so nothing from an
// earlier test carries over.
void TestUpdateCheckStart::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    store_ = MemorySettingsStore();
    shell_ = RecordingDesktopShell();
    prompt_ = FakePrompt();
    server_ = std::make_unique<VersionServer>();
    QVERIFY(server_->listen());
    controller_ = std::make_unique<MainController>(store_, shell_, nullptr, &prompt_);
    // Both session folders sit inside the temporary folder; the data folder is then created so
    // start finds it.
    controller_->setSessionPaths({dir_->path() + QStringLiteral("/data/"), QStringLiteral("/opt/krv/krvple30"),
                                  dir_->path() + QStringLiteral("/autostart/")});
    QDir().mkpath(dir_->path() + QStringLiteral("/data"));
}

void TestUpdateCheckStart::cleanup() {
    // The controller is destroyed before the server its update address points at.
    controller_.reset();
    server_.reset();
}

void TestUpdateCheckStart::automaticCheckGreysTheCommandAndClosingEndsIt() {
    // A silent server never answers, so the automatic check stays waiting until the editor closes.
    server_->setReply(QByteArray(), VersionServer::Mode::Silent);
    // A stored day long past makes the daily rule fire the automatic check after start.
    start(QStringLiteral("2000-01-01"));
    QVERIFY(commandLive());
    QVERIFY(server_->requests.isEmpty());  // not before two seconds
    // Allows up to 10 s for the delayed check to reach the server.
    QTRY_COMPARE_WITH_TIMEOUT(server_->requests.size(), 1, 10000);
    QVERIFY(!commandLive());
    QSignalSpy exited(controller_.get(), &MainController::exited);
    // Closing through Exit must end the pending check; exited is emitted once, synchronously.
    controller_->window()->action(CommandId::MFileExit)->trigger();
    QCOMPARE(exited.size(), 1);
    QTest::qWait(200);
    // After 200 ms no message has appeared: an ended wait reports nothing.
    QVERIFY(prompt_.messages().isEmpty());
    // The day stays 2000-01-01, since no version text came back.
    QCOMPARE(store_.read(KrvpleApplicationName(), QStringLiteral("RF"), QStringLiteral("UPD")),
             QStringLiteral("2000-01-01"));
}

void TestUpdateCheckStart::yesClosesTheEditor() {
    // Gives a reply that the check treats as newer, since the flow below reaches the download
    // question.
    server_->setReply(VersionServer::ok("999900000000"));
    start(UpdateDateText(QDate::currentDate()));
    // Checked today already: no automatic check; the menu command asks.
    QTest::qWait(2500);
    // 2.5 s is past the start delay, so an empty request list shows no automatic check ran.
    QVERIFY(server_->requests.isEmpty());
    QSignalSpy exited(controller_.get(), &MainController::exited);
    // Answers are queued in the order the three prompts appear.
    prompt_.queueAnswer(PromptAnswer::Ok);   // the announcement
    prompt_.queueAnswer(PromptAnswer::Yes);  // download now
    prompt_.queueAnswer(PromptAnswer::Ok);   // the editor closes
    controller_->window()->action(CommandId::MHelpUpdate)->trigger();
    QVERIFY(exited.wait(10000));
    // The shell gets the server address minus its 14-character file name "curversion.txt", that
    // is, the folder that holds the version file.
    QCOMPARE(shell_.opened, QStringList{server_->url().chopped(int(qstrlen("curversion.txt")))});
    // Three messages: the announcement, the download question and the closing notice.
    QCOMPARE(prompt_.messages().size(), 3);
}

QTEST_MAIN(TestUpdateCheckStart)
#include "tst_updatecheckstart.moc"
