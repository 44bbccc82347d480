// The shutdown monitor against a stand-in MPRIS player on a bus of the test's own, with a
// clock the test moves by hand and a power-off adapter that only records: nothing here
// can power anything off.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "fakemprisplayer.h"
#include "fakeprompt.h"
#include "manualticksource.h"
#include "platform/dbus/mprisplayercontrol.h"
#include "player/shutdownmonitor.h"
#include "privatebus.h"
#include "recordingpoweroff.h"

// QTest::addColumn and QFETCH in startQuestions need PowerOffPermission to be a registered
// meta-type before it can be a data column.
Q_DECLARE_METATYPE(PowerOffPermission)

class ShutdownMonitorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startWithoutPlayer();
    void startQuestions_data();
    void startQuestions();
    void silentTicksPowerOff();
    void whatCountsAsPlaying_data();
    void whatCountsAsPlaying();
    void playingResetsCount();
    void playerVanishes();
    void powerOffFails();
    void pauseKeepsCount();

private:
    // Fires one tick and waits until the monitor has the player's answer.
    void tick();
    // Each tick waits for its answer before the next one fires, so n ticks against a silent player
    // raise the count by exactly n.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    void showMonitor();

    // bus_.start receives this folder's path, and members are destroyed in reverse order of
    // declaration, so the folder is removed only after bus_ has been destroyed.
    QTemporaryDir busDir_;
    PrivateBus bus_;
    // This starts as an unnamed placeholder and is replaced in initTestCase by the connection
    // named "client". Every test's control_ is then built on that one connection.
    QDBusConnection client_{QString()};
    // A new fake player is made in each init and destroyed in cleanup, so no test sees the status
    // or position that another test set.
    std::unique_ptr<FakeMprisPlayer> player_;
    std::unique_ptr<MprisPlayerControl> control_;
    FakePrompt prompt_;
    RecordingPowerOff power_;
    ManualTickSource clock_;
    // Members are destroyed in reverse order of declaration, so the monitor, declared last, goes
    // before the objects handed to its constructor. cleanup also resets it first.
    std::unique_ptr<ShutdownMonitor> monitor_;
    // Counts calls of the state saver that init installs. The tests expect it to stay 0 until a
    // power-off is requested and to be exactly 1 afterwards, whether or not the power-off
    // succeeds.
    int saved_ = 0;
};

// The bus is started once for the whole run. Only the player, control, monitor and the recording
// objects are rebuilt for each test.
void ShutdownMonitorTest::initTestCase() {
    QVERIFY(busDir_.isValid());
    QVERIFY2(bus_.start(busDir_.path()), qPrintable(bus_.error()));
    bus_.becomeSessionAndSystemBus();
    client_ = bus_.connect(QStringLiteral("client"));
    QVERIFY(client_.isConnected());
}

void ShutdownMonitorTest::cleanupTestCase() { bus_.stop(); }

void ShutdownMonitorTest::init() {
    // The player is on the bus before the monitor exists, so Show can find it and showMonitor can
    // compare its unique name.
    player_ = std::make_unique<FakeMprisPlayer>(bus_.address());
    QVERIFY(player_->start());
    control_ = std::make_unique<MprisPlayerControl>(client_);
    // The fake prompt, the power-off adapter and saved_ are members reused across tests. They are
    // reset here so that queued answers, recorded questions or requests, and saver calls from an
    // earlier test do not leak. clock_ is not reset.
    prompt_ = FakePrompt();
    power_ = RecordingPowerOff();
    saved_ = 0;
    monitor_ = std::make_unique<ShutdownMonitor>(*control_, power_, prompt_, clock_);
    monitor_->setStateSaver([this] { ++saved_; });
}

void ShutdownMonitorTest::cleanup() {
    // The monitor is destroyed before the player it watches. control_ is kept until the next init
    // replaces it.
    monitor_.reset();
    player_.reset();
}

void ShutdownMonitorTest::tick() {
    // The spy must exist before fire(). While the player plays, the count stays 0 and only the
    // label moves, for example from "Playing." to "Playing..", so a missed labelChanged would
    // leave the wait running until it times out.
    QSignalSpy label(monitor_.get(), &ShutdownMonitor::labelChanged);
    const int count = monitor_->silentTicks();
    clock_.fire();
    // The answer has arrived when the count or the label moved, or the monitor stopped.
    QVERIFY(QTest::qWaitFor([&] {
        return monitor_->silentTicks() != count || !label.isEmpty() ||
               monitor_->state() != ShutdownMonitor::State::Monitoring;
    }));
}

void ShutdownMonitorTest::showMonitor() {
    // The state and the player's unique name are checked with no wait, so Show must settle both
    // before it returns.
    monitor_->Show();
    QCOMPARE(monitor_->state(), ShutdownMonitor::State::Monitoring);
    QCOMPARE(monitor_->player(), player_->uniqueName());
}

void ShutdownMonitorTest::startWithoutPlayer() {
    // With the only player gone, Start shows a Warning and then an Information message. It never
    // asks the power-off adapter anything.
    player_.reset();
    QSignalSpy show(monitor_.get(), &ShutdownMonitor::showWanted);
    monitor_->Start([] { return true; });
    QCOMPARE(prompt_.messages(), (QStringList{"Could not find the player running on the system.",
                                              "If you are running a player, you may need its MPRIS 2 plugin "
                                              "installed."}));
    QCOMPARE(prompt_.shown().at(0).icon, PromptIcon::Warning);
    QCOMPARE(prompt_.shown().at(1).icon, PromptIcon::Information);
    QCOMPARE(power_.questions, 0);
    // The 10 ms wait lets any queued showWanted arrive before the test asserts that none did.
    QTest::qWait(10);
    QCOMPARE(show.count(), 0);
}

void ShutdownMonitorTest::startQuestions_data() {
    QTest::addColumn<PowerOffPermission>("permission");
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<bool>("saveAgreed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("shown");
    const QString confirm =
        QStringLiteral("The computer will be shut down when the player stops playing for 25 seconds.");
    const QString refused = ShutdownMonitor::PowerOffRefusedText();
    // Both Yes and Challenge lead to the confirmation text. Each of No, Unavailable and Unknown
    // leads to the refused text, with no window shown. A Cancel answer, or a save callback that
    // returns false, also keeps the window hidden.
    QTest::newRow("all agreed") << PowerOffPermission::Yes << PromptAnswer::Ok << true << QStringList{confirm}
                                << true;
    QTest::newRow("after authentication")
        << PowerOffPermission::Challenge << PromptAnswer::Ok << true << QStringList{confirm} << true;
    QTest::newRow("cancelled") << PowerOffPermission::Yes << PromptAnswer::Cancel << true
                               << QStringList{confirm} << false;
    QTest::newRow("playlist save cancelled")
        << PowerOffPermission::Yes << PromptAnswer::Ok << false << QStringList{confirm} << false;
    QTest::newRow("system refuses") << PowerOffPermission::No << PromptAnswer::Ok << true
                                    << QStringList{refused} << false;
    QTest::newRow("system cannot") << PowerOffPermission::Unavailable << PromptAnswer::Ok << true
                                   << QStringList{refused} << false;
    QTest::newRow("no power manager")
        << PowerOffPermission::Unknown << PromptAnswer::Ok << true << QStringList{refused} << false;
}

// Before the user leaves the machine: the system is asked whether it may power off, the
// user confirms, and the playlist question of the exit is answered.
void ShutdownMonitorTest::startQuestions() {
    QFETCH(PowerOffPermission, permission);
    QFETCH(PromptAnswer, answer);
    QFETCH(bool, saveAgreed);
    QFETCH(QStringList, messages);
    QFETCH(bool, shown);
    power_.permission = permission;
    prompt_.queueAnswer(answer);
    QSignalSpy show(monitor_.get(), &ShutdownMonitor::showWanted);
    int saveAsked = 0;
    monitor_->Start([&saveAsked, saveAgreed] {
        ++saveAsked;
        return saveAgreed;
    });
    // The QTRY_ macros poll, so the permission question and the prompt may come after Start has
    // returned.
    QTRY_COMPARE(power_.questions, 1);
    QTRY_COMPARE(prompt_.messages(), messages);
    // The save callback is expected exactly once, and only when the confirmation text was shown
    // and answered Ok. For example, "cancelled" expects 0 calls, while "playlist save cancelled"
    // expects 1 because the question was asked and answered no.
    QCOMPARE(saveAsked, messages.size() == 1 && messages.at(0) != ShutdownMonitor::PowerOffRefusedText() &&
                                answer == PromptAnswer::Ok
                            ? 1
                            : 0);
    QTest::qWait(10);
    QCOMPARE(show.count(), shown ? 1 : 0);
    // No row makes a power-off request at start. Only the permission question is asked.
    QCOMPARE(power_.requests, 0);
}

void ShutdownMonitorTest::silentTicksPowerOff() {
    player_->setStatus(QStringLiteral("Stopped"));
    QSignalSpy end(monitor_.get(), &ShutdownMonitor::programEndWanted);
    showMonitor();
    QCOMPARE(monitor_->label(), QStringLiteral("Monitoring..."));
    QCOMPARE(monitor_->pauseCaption(), QStringLiteral("&Pause>"));
    ticks(2);
    QCOMPARE(monitor_->label(), QStringLiteral("Monitoring..."));
    tick();
    // After 3 silent ticks the label shows 23, and at 25 it shows 1: 26 minus the count. The bar
    // reads 24 at count 25, one less than the count.
    QCOMPARE(monitor_->label(), QStringLiteral("Shutting down in 23 Seconds..."));
    ticks(22);
    QCOMPARE(monitor_->silentTicks(), 25);
    QCOMPARE(monitor_->progress(), 24);
    QCOMPARE(monitor_->label(), QStringLiteral("Shutting down in 1 Seconds..."));
    QCOMPARE(saved_, 0);
    QCOMPARE(power_.requests, 0);
    // The 26th silent tick.
    clock_.fire();
    // The 26th silent tick requests the power-off, runs the saver once, stops the clock, moves the
    // state to ShuttingDown and emits programEndWanted. On success no prompt appears.
    QTRY_COMPARE(power_.requests, 1);
    QCOMPARE(monitor_->label(), QStringLiteral("Shutting Down the computer..."));
    QCOMPARE(monitor_->state(), ShutdownMonitor::State::ShuttingDown);
    QVERIFY(!clock_.isActive());
    QCOMPARE(saved_, 1);
    QTRY_COMPARE(end.count(), 1);
    QVERIFY(prompt_.shown().isEmpty());
}

void ShutdownMonitorTest::whatCountsAsPlaying_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<qint64>("positionUs");
    QTest::addColumn<bool>("playing");
    // Positions are in microseconds: 5000000 is 5 s, and 999000 is 999 ms. With 999 ms a "Playing"
    // status still counts as silence, while "Paused" at 5 s counts as playing.
    QTest::newRow("playing") << "Playing" << qint64(5000000) << true;
    QTest::newRow("paused mid-track") << "Paused" << qint64(5000000) << true;
    QTest::newRow("first second of a track") << "Playing" << qint64(999000) << false;
    QTest::newRow("stopped") << "Stopped" << qint64(5000000) << false;
}

// Only the reported position decides.
void ShutdownMonitorTest::whatCountsAsPlaying() {
    QFETCH(QString, status);
    QFETCH(qint64, positionUs);
    QFETCH(bool, playing);
    showMonitor();
    player_->setStatus(QStringLiteral("Stopped"));
    ticks(5);
    player_->setStatus(status);
    player_->setPositionUs(positionUs);
    tick();
    // Five silent ticks come before the measured one. A tick that counts as playing resets the
    // count to 0. A silent one makes the count 6, and 26 minus 6 gives the "20 Seconds" label.
    QCOMPARE(monitor_->silentTicks(), playing ? 0 : 6);
    QCOMPARE(monitor_->label(),
             playing ? QStringLiteral("Playing.") : QStringLiteral("Shutting down in 20 Seconds..."));
}

void ShutdownMonitorTest::playingResetsCount() {
    player_->setStatus(QStringLiteral("Playing"));
    player_->setPositionUs(60000000);
    showMonitor();
    QStringList labels;
    for (int i = 0; i < 5; ++i) {
        tick();
        labels << monitor_->label();
    }
    // While the player plays, the dots grow from one to four and then start again at one.
    QCOMPARE(labels, (QStringList{"Playing.", "Playing..", "Playing...", "Playing....", "Playing."}));
    player_->setStatus(QStringLiteral("Stopped"));
    // 25 silent ticks stop one short of power-off. One playing tick brings the count back to 0, so
    // the next 25 silent ticks still request nothing and save nothing.
    ticks(25);
    QCOMPARE(monitor_->silentTicks(), 25);
    player_->setStatus(QStringLiteral("Playing"));
    tick();
    QCOMPARE(monitor_->silentTicks(), 0);
    player_->setStatus(QStringLiteral("Stopped"));
    ticks(25);
    QCOMPARE(power_.requests, 0);
    QCOMPARE(saved_, 0);
}

void ShutdownMonitorTest::playerVanishes() {
    QSignalSpy hide(monitor_.get(), &ShutdownMonitor::hideWanted);
    showMonitor();
    ticks(3);
    player_->leave();
    clock_.fire();
    // Losing the player hides the monitor with one Warning, stops the clock and leaves the state
    // Hidden. It neither saves nor requests a power-off.
    QTRY_COMPARE(hide.count(), 1);
    QCOMPARE(prompt_.messages(),
             QStringList{"The player was detected to be no longer running on the system, the "
                         "process will halt."});
    QCOMPARE(prompt_.last().icon, PromptIcon::Warning);
    QCOMPARE(monitor_->state(), ShutdownMonitor::State::Hidden);
    QVERIFY(!clock_.isActive());
    QCOMPARE(power_.requests, 0);
    QCOMPARE(saved_, 0);

    // Another player that starts afterwards is not the one the monitor watched.
    FakeMprisPlayer other(bus_.address(), QStringLiteral("other"));
    // The new player registers under the name "other" and gets its own unique name, which differs
    // from the one the monitor holds.
    QVERIFY(other.start());
    QVERIFY(other.uniqueName() != monitor_->player());
}

// A refused power-off is reported and the program stays; its state was saved all the same.
void ShutdownMonitorTest::powerOffFails() {
    // The refused request carries a reason. The report joins the fixed text and the reason with a
    // blank line and shows it with a Critical icon.
    power_.accept = false;
    power_.reason = QStringLiteral("Interactive authentication required.");
    QSignalSpy end(monitor_.get(), &ShutdownMonitor::programEndWanted);
    QSignalSpy hide(monitor_.get(), &ShutdownMonitor::hideWanted);
    showMonitor();
    ticks(25);
    clock_.fire();
    QTRY_COMPARE(hide.count(), 1);
    QCOMPARE(power_.requests, 1);
    // The saver has run even though the request was refused, and programEndWanted never fires.
    QCOMPARE(saved_, 1);
    QCOMPARE(prompt_.messages(),
             QStringList{"The computer could not be powered off. The playlist editor stays open.\n\n"
                         "Interactive authentication required."});
    QCOMPARE(prompt_.last().icon, PromptIcon::Critical);
    QCOMPARE(end.count(), 0);
    QCOMPARE(monitor_->state(), ShutdownMonitor::State::Hidden);
}

void ShutdownMonitorTest::pauseKeepsCount() {
    showMonitor();
    ticks(3);
    // Pausing stops the clock and shows "Halted...". Resuming restores "Monitoring..." and keeps
    // the count at 3.
    monitor_->TogglePause();
    QCOMPARE(monitor_->pauseCaption(), QStringLiteral("&Resume>"));
    QCOMPARE(monitor_->label(), QStringLiteral("Halted..."));
    QVERIFY(!clock_.isActive());
    monitor_->TogglePause();
    QCOMPARE(monitor_->pauseCaption(), QStringLiteral("&Pause>"));
    QCOMPARE(monitor_->label(), QStringLiteral("Monitoring..."));
    QCOMPARE(monitor_->silentTicks(), 3);
    // "&X" hides; showing again starts a fresh count.
    QSignalSpy hide(monitor_.get(), &ShutdownMonitor::hideWanted);
    monitor_->Abort();
    // Abort emits hideWanted before it returns, since the count is checked with no wait.
    QCOMPARE(hide.count(), 1);
    QVERIFY(!clock_.isActive());
    showMonitor();
    QCOMPARE(monitor_->silentTicks(), 0);
    QCOMPARE(monitor_->progress(), 0);
}

// QTEST_GUILESS_MAIN runs the tests on a QCoreApplication, as no widgets are made here.
QTEST_GUILESS_MAIN(ShutdownMonitorTest)
#include "tst_shutdownmonitor.moc"
