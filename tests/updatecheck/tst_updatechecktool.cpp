// The update check as the main window runs it, against a real server on 127.0.0.1: every
// message, the release page opened through the desktop shell, the editor closed only on a
// valid newer version and "Yes", the day stored in the real settings file, the command greyed
// while a check waits, the silent end when the editor closes, and the daily rule at start.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/playlist/mainlist.h"
#include "core/settings/applicationname.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/settingsgroup.h"
#include "core/settings/tempfiles.h"
#include "fakeprompt.h"
#include "platform/inisettingsstore.h"
#include "recordingdesktopshell.h"
#include "tools/updatecheck/ui/updatechecktool.h"
#include "versionserver.h"
#include "widgets/statuswindow.h"

namespace {

// Shown, when the check prompts, for every failure: no reply, a timeout, a bad status or an
// unusable version text.
const QString kCouldNot = QStringLiteral(
    "Could not download the update information. Try again later or check your internet connection.");
const QString kUpToDate = QStringLiteral("You currently have the most up to date version installed.");
const QString kQuestion = QStringLiteral("Would you like to download the updated version now?");
// Fixed "today" fed to each tool through setClock, so stored days read 2026-12-13 and the daily
// rule does not depend on the real date.
const QDate kToday(2026, 12, 13);

}  // namespace

// Tests UpdateCheckTool without a window: a real INI store on disk, with the command callbacks
// recorded in lists.
class TestUpdateCheckTool : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answers_data();
    void answers();
    void openFailureKeepsTheEditor();
    void noAddress();
    void commandGreyedWhileWaiting();
    void closingEndsTheWaitSilently();
    void dailyCheckAtStart_data();
    void dailyCheckAtStart();
    void automaticCheckRuns();

private:
    // Replaces any earlier tool; invokeCommand and holdCommand only record their calls, so tests
    // see MFileExit invoked and the update command held and released.
    UpdateCheckTool& makeTool() {
        ToolContext context{*list_, Services{&prompt_, &shell_, nullptr, store_.get()}, settings_, tempFiles_};
        context.settingsGroup = group_.get();
        context.invokeCommand = [this](CommandId id) { invoked_ << id; };
        context.holdCommand = [this](CommandId id, bool held) { holds_ << qMakePair(id, held); };
        tool_ = std::make_unique<UpdateCheckTool>(context);
        tool_->setClock([] { return kToday; });
        return *tool_;
    }
    // The group comes from MakeUpdateCheckSettingsGroup, so the cast holds; record() is the live
    // settings the tool reads and writes.
    UpdateCheckSettings& record() { return static_cast<UpdateCheckSettingsGroup&>(*group_).record(); }
    // Reads the day straight from the store, to prove it reached the settings file and not just
    // the record.
    QString storedDay() const {
        return store_->read(KrvpleApplicationName(), QStringLiteral("RF"), QStringLiteral("UPD"));
    }
    // Runs a check and waits for its end; true when a version text was received.
    bool check(bool prompt) {
        // The spy exists before the call because checkFinished can come inside CheckForUpdate
        // itself, as with no address; then the wait is skipped. A 15 s timeout also gives false.
        QSignalSpy spy(tool_.get(), &UpdateCheckTool::checkFinished);
        tool_->CheckForUpdate(prompt);
        if (spy.isEmpty() && !spy.wait(15000)) return false;
        return spy.first().first().toBool();
    }

    std::unique_ptr<QTemporaryDir> dir_;
    // Writes under dir_/Karvon/, so every test starts with no stored day.
    std::unique_ptr<IniSettingsStore> store_;
    std::unique_ptr<MainList> list_;
    std::unique_ptr<SettingsGroup> group_;
    std::unique_ptr<VersionServer> server_;
    std::unique_ptr<UpdateCheckTool> tool_;
    KrvpleSettings settings_;
    TempFiles tempFiles_;
    FakePrompt prompt_;
    RecordingDesktopShell shell_;
    // Commands the tool asked the window to run, in order.
    QList<CommandId> invoked_;
    // Each hold or release of a command, in order, with true for held.
    QList<QPair<CommandId, bool>> holds_;
};

void TestUpdateCheckTool::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Each test's store lives in its own temporary folder.
    store_ = std::make_unique<IniSettingsStore>(dir_->path() + QStringLiteral("/Karvon/"));
    list_ = std::make_unique<MainList>();
    group_ = MakeUpdateCheckSettingsGroup();
    server_ = std::make_unique<VersionServer>();
    QVERIFY(server_->listen());
    // The server must be listening before its port goes into UPDURL.
    record().UPDURL = server_->url();
    settings_ = KrvpleSettings();
    prompt_ = FakePrompt();
    shell_ = RecordingDesktopShell();
    invoked_.clear();
    holds_.clear();
}

void TestUpdateCheckTool::cleanup() {
    // The tool goes before the server and the list its context was built from.
    tool_.reset();
    server_.reset();
    list_.reset();
}

// Each row gives the server's reply, whether the check prompts, the answer to the download
// question, whether a version text was received, the exact messages, and whether the editor
// closes.
void TestUpdateCheckTool::answers_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<PromptAnswer>("answer");  // to the download question
    QTest::addColumn<bool>("received");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("closes");
    const QByteArray newer = VersionServer::ok("000300000052");
    const QStringList announced{QStringLiteral("An updated version of this software is available.\r\n"
                                               "For information regarding the changes, visit the website.\r\n"
                                               "\r\n"
                                               "If you wish to not be informed of updates as\r\n"
                                               "they become available please check the settings\r\n"
                                               "in the preferences dialogue. Thank you."),
                                kQuestion};
    const QString closing = QStringLiteral("The application will now close to enable it to be updated.\r\n"
                                           "The release page opens in your web browser.");
    // Yes after the announcement adds the closing notice, opens the release page and invokes
    // MFileExit.
    QTest::newRow("newer, Yes") << newer << true << PromptAnswer::Yes << true << (announced + QStringList{closing})
                                << true;
    QTest::newRow("newer, No") << newer << true << PromptAnswer::No << true << announced << false;
    // An automatic check still announces a newer version and asks; it keeps quiet only about
    // failures and an up-to-date version.
    QTest::newRow("newer, automatic") << newer << false << PromptAnswer::No << true << announced << false;
    QTest::newRow("equal") << VersionServer::ok("000300000051") << true << PromptAnswer::Ok << true
                           << QStringList{kUpToDate} << false;
    // Without prompting, an up-to-date result shows nothing, yet the day is still stored.
    QTest::newRow("equal, automatic: silent") << VersionServer::ok("000300000051") << false << PromptAnswer::Ok
                                              << true << QStringList() << false;
    QTest::newRow("older") << VersionServer::ok("000200009999") << true << PromptAnswer::Ok << true
                           << QStringList{kUpToDate} << false;
    // One character short of twelve is not a version text: nothing is received and the day is not
    // stored.
    QTest::newRow("11 characters") << VersionServer::ok("00030000005") << true << PromptAnswer::Ok << false
                                   << QStringList{kCouldNot} << false;
    QTest::newRow("11 characters, automatic: silent") << VersionServer::ok("00030000005") << false
                                                      << PromptAnswer::Ok << false << QStringList() << false;
    // Twelve characters that are not digits are rejected the same way.
    QTest::newRow("12 letters") << VersionServer::ok("abcdefghijkl") << true << PromptAnswer::Ok << false
                                << QStringList{kCouldNot} << false;
    // A newer number on an error page must never close the editor.
    QTest::newRow("404 with 12 digits") << QByteArray("HTTP/1.1 404 Not Found\r\n\r\n000300000052") << true
                                        << PromptAnswer::Yes << false << QStringList{kCouldNot} << false;
    // A megabyte of digits is refused for its size; the queued Yes is never asked for.
    QTest::newRow("a megabyte") << VersionServer::ok(QByteArray(1 << 20, '9')) << true << PromptAnswer::Yes << false
                                << QStringList{kCouldNot} << false;
}

void TestUpdateCheckTool::answers() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, prompt);
    QFETCH(PromptAnswer, answer);
    QFETCH(bool, received);
    QFETCH(QStringList, messages);
    QFETCH(bool, closes);
    server_->setReply(reply);
    makeTool();
    // Queued for every row; rows that show no announcement leave it unused.
    prompt_.queueAnswer(PromptAnswer::Ok);  // the announcement
    prompt_.queueAnswer(answer);
    QCOMPARE(check(prompt), received);
    QCOMPARE(prompt_.messages(), messages);
    // One check makes exactly one request, whatever the reply.
    QCOMPARE(server_->requests.size(), 1);
    // The day is stored only when a version text came back.
    QCOMPARE(storedDay(), received ? QStringLiteral("2026-12-13") : QString());
    QCOMPARE(record().UPD, received ? QStringLiteral("2026-12-13") : QString());
    // The release page opens only in the row that closes the editor.
    QCOMPARE(shell_.opened,
             closes ? QStringList{server_->url().chopped(int(qstrlen("curversion.txt")))} : QStringList());
    QCOMPARE(invoked_, closes ? QList<CommandId>{CommandId::MFileExit} : QList<CommandId>());
    // The waiting window is hidden again after every check.
    QVERIFY(!tool_->statusWindow()->isVisible());
}

void TestUpdateCheckTool::openFailureKeepsTheEditor() {
    server_->setReply(VersionServer::ok("000300000052"));
    // The shell reports failure to open: one attempt is made, an error message follows, and
    // MFileExit is never invoked.
    shell_.openResult = false;
    makeTool();
    prompt_.queueAnswer(PromptAnswer::Ok);
    prompt_.queueAnswer(PromptAnswer::Yes);
    QVERIFY(check(true));
    QCOMPARE(shell_.opened.size(), 1);
    QVERIFY(prompt_.last().text.startsWith(QStringLiteral("The release page could not be opened:")));
    QVERIFY(invoked_.isEmpty());
}

void TestUpdateCheckTool::noAddress() {
    // With no address the check ends false at once, before any request.
    record().UPDURL.clear();
    makeTool();
    QVERIFY(!check(true));
    QCOMPARE(prompt_.messages(), QStringList{QStringLiteral("No update address is set. Enter one in the preferences.")});
    QVERIFY(server_->requests.isEmpty());
    // The automatic check does nothing at all.
    prompt_.clear();
    // Automatic checking on and an old day would arm the start timer, but without an address it
    // stays off.
    settings_.SSE.AUDate = true;
    record().UPD = QStringLiteral("2026-12-01");
    tool_->sessionStarted();
    QVERIFY(!tool_->startTimer().isActive());
    QVERIFY(prompt_.messages().isEmpty());
}

void TestUpdateCheckTool::commandGreyedWhileWaiting() {
    server_->setReply(QByteArray(), VersionServer::Mode::Silent);
    // A 500 ms limit lets the silent server's wait end as a failure quickly.
    makeTool().setTimeLimit(500);
    QSignalSpy spy(tool_.get(), &UpdateCheckTool::checkFinished);
    tool_->run(CommandId::MHelpUpdate);
    QVERIFY(tool_->isChecking());
    // Starting the check holds the update command once.
    QCOMPARE(holds_, (QList<QPair<CommandId, bool>>{{CommandId::MHelpUpdate, true}}));
    QVERIFY(tool_->statusWindow()->isVisible());
    QCOMPARE(tool_->statusWindow()->windowTitle(), QStringLiteral("Waiting for response..."));
    // A second run while checking adds no hold and no request.
    tool_->run(CommandId::MHelpUpdate);  // from the toolbar while greyed: nothing new
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.first().first().toBool(), false);
    // The command is released when the check ends.
    QCOMPARE(holds_.last(), qMakePair(CommandId::MHelpUpdate, false));
    QCOMPARE(server_->requests.size(), 1);
    // The timeout counts as a failure and is reported when prompting.
    QCOMPARE(prompt_.messages(), QStringList{kCouldNot});
}

void TestUpdateCheckTool::closingEndsTheWaitSilently() {
    server_->setReply(QByteArray(), VersionServer::Mode::Silent);
    makeTool();
    QSignalSpy spy(tool_.get(), &UpdateCheckTool::checkFinished);
    tool_->CheckForUpdate(true);
    QTRY_COMPARE(server_->requests.size(), 1);
    // shutDown ends the wait at once: the check stops, the window hides and the command is
    // released.
    tool_->shutDown();
    QVERIFY(!tool_->isChecking());
    QVERIFY(!tool_->statusWindow()->isVisible());
    QCOMPARE(holds_.last(), qMakePair(CommandId::MHelpUpdate, false));
    // Waits 300 ms to catch any late finish signal or message.
    QTest::qWait(300);
    QCOMPARE(spy.size(), 0);
    QVERIFY(prompt_.messages().isEmpty());
}

// The timer is armed only when automatic checking is on, a day earlier than today is stored and
// this is not the first run; an empty day also leaves it off.
void TestUpdateCheckTool::dailyCheckAtStart_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("lastCheck");
    QTest::addColumn<bool>("firstRun");
    QTest::addColumn<bool>("timer");
    QTest::newRow("on, checked yesterday") << true << "2026-12-12" << false << true;
    QTest::newRow("on, checked today") << true << "2026-12-13" << false << false;
    QTest::newRow("on, never checked") << true << "" << false << false;
    QTest::newRow("off") << false << "2026-12-12" << false << false;
    QTest::newRow("first run") << true << "2026-12-12" << true << false;
}

void TestUpdateCheckTool::dailyCheckAtStart() {
    QFETCH(bool, on);
    QFETCH(QString, lastCheck);
    QFETCH(bool, firstRun);
    QFETCH(bool, timer);
    settings_.SSE.AUDate = on;
    record().UPD = lastCheck;
    // Built by hand to set firstRun, which makeTool leaves as it is.
    ToolContext context{*list_, Services{&prompt_, &shell_, nullptr, store_.get()}, settings_, tempFiles_};
    context.settingsGroup = group_.get();
    context.firstRun = firstRun;
    tool_ = std::make_unique<UpdateCheckTool>(context);
    tool_->setClock([] { return kToday; });
    tool_->sessionStarted();
    QCOMPARE(tool_->startTimer().isActive(), timer);
    // The interval is set to kStartDelayMs whether or not the timer was armed.
    QCOMPARE(tool_->startTimer().interval(), UpdateCheckTool::kStartDelayMs);
    // sessionStarted only arms the timer; no check starts at once.
    QVERIFY(!tool_->isChecking());
}

void TestUpdateCheckTool::automaticCheckRuns() {
    // Two seconds after start the check runs without a word and stores the day.
    server_->setReply(VersionServer::ok("000300000051"));
    settings_.SSE.AUDate = true;
    record().UPD = QStringLiteral("2026-12-01");
    makeTool();
    QSignalSpy spy(tool_.get(), &UpdateCheckTool::checkFinished);
    tool_->sessionStarted();
    // No request right after sessionStarted: the check waits for the start timer.
    QVERIFY(server_->requests.isEmpty());
    QVERIFY(spy.wait(15000));
    QCOMPARE(spy.first().first().toBool(), true);
    // The automatic check finds the version up to date and says nothing, yet stores today.
    QVERIFY(prompt_.messages().isEmpty());
    QCOMPARE(storedDay(), QStringLiteral("2026-12-13"));
}

QTEST_MAIN(TestUpdateCheckTool)
#include "tst_updatechecktool.moc"
