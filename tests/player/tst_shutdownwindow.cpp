// The shutdown monitor's window as the main window opens it: a stand-in player on a bus of
// the test's own, a clock moved by hand and a power-off request that only records, so
// nothing here can power anything off.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "manualticksource.h"
#include "player/shutdownmonitor.h"
#include "player/ui/shutdownmonitorwindow.h"
#include "player/ui/shutdowntool.h"
#include "toolfixture.h"

// tool_ is rebuilt for every test and owns the window and the monitor. The tests read controls
// through get and drive time through clock_.
class ShutdownWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The bus lives for the whole run. startTest and endTest bracket each test in init and
    // cleanup.
    void initTestCase() { QVERIFY(fixture_.startBus()); }
    void cleanupTestCase() { fixture_.stopBus(); }
    void init();
    void cleanup();

    void opensAfterTheQuestions();
    void silencePowersOff();
    void refusedPowerOffKeepsProgram();
    void playerLeaves();
    void pauseAndAbort();
    void secondStartCountsAfresh();

private:
    // Runs the menu command, answers OK and waits for the window.
    void open();
    void tick();
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    // Finds a control of the open window by object name. A missing control stops the whole run
    // through qFatal rather than failing just one test.
    template <typename T>
    T* get(const char* name) {
        T* widget = tool_->window()->findChild<T*>(QLatin1String(name));
        if (!widget) qFatal("no control %s", name);
        return widget;
    }

    ToolFixture fixture_;
    // The pointer does not own the clock. The clock is moved into tool_ in init and stays alive
    // until cleanup resets tool_.
    ManualTickSource* clock_ = nullptr;
    std::unique_ptr<ShutdownTool> tool_;
};

void ShutdownWindowTest::init() {
    QVERIFY(fixture_.startTest());
    auto clock = std::make_unique<ManualTickSource>();
    // The pointer is taken before std::move, because the unique_ptr is empty once the clock has
    // been moved into the tool.
    clock_ = clock.get();
    tool_ = std::make_unique<ShutdownTool>(fixture_.context(), std::move(clock));
}

void ShutdownWindowTest::cleanup() {
    // The tool, with its window and monitor, is destroyed before the fixture ends the test.
    tool_.reset();
    fixture_.endTest();
}

void ShutdownWindowTest::open() {
    // The Ok answer is queued before run, because the confirmation question is asked while the
    // command runs.
    fixture_.prompt.queueAnswer(PromptAnswer::Ok);
    tool_->run(CommandId::MToolsShutdown);
    QVERIFY(QTest::qWaitFor([&] { return tool_->window() && tool_->window()->isVisible(); }));
}

// Unlike the monitor-only test, this compares label text before and after rather than spying on a
// signal.
void ShutdownWindowTest::tick() {
    ShutdownMonitor& monitor = tool_->monitor();
    const int count = monitor.silentTicks();
    const QString label = monitor.label();
    clock_->fire();
    QVERIFY(QTest::qWaitFor([&] {
        return monitor.silentTicks() != count || monitor.label() != label ||
               monitor.state() != ShutdownMonitor::State::Monitoring;
    }));
}

void ShutdownWindowTest::opensAfterTheQuestions() {
    open();
    QCOMPARE(fixture_.power.questions, 1);
    QCOMPARE(fixture_.prompt.messages(),
             QStringList{"The computer will be shut down when the player stops playing for 25 seconds."});
    ShutdownMonitorWindow* window = tool_->window();
    QVERIFY(window->isModal());
    QCOMPARE(window->windowTitle(), QString());
    QCOMPARE(window->size(), QSize(ShutdownMonitorWindow::kWidth, ShutdownMonitorWindow::kHeight));
    QCOMPARE(get<QLabel>("lblHeading")->text(), "Auto-Shutdown - Monitoring player activity...");
    QCOMPARE(get<QLabel>("lblStatus")->text(), "Monitoring...");
    QCOMPARE(get<QPushButton>("cmdPause")->text(), "&Pause>");
    QCOMPARE(get<QPushButton>("cmdPause")->toolTip(), "Pause/Resume Monitoring.");
    // The bar's maximum of 25 matches the 25 seconds named in the confirmation text.
    QCOMPARE(get<QProgressBar>("prgSHUTDOWN")->maximum(), 25);
    // "&X" lies outside the client area.
    QPushButton* abort = get<QPushButton>("cmdAbort");
    QVERIFY(!window->rect().contains(abort->geometry()));
    QCOMPARE(abort->toolTip(), "Abort process.");
    QCOMPARE(tool_->monitor().player(), fixture_.player->uniqueName());
}

// 26 ticks without a position of 1000 ms: the countdown shows, the session is saved, the
// power-off is asked for and the program ends.
void ShutdownWindowTest::silencePowersOff() {
    open();
    fixture_.player->setStatus("Playing");
    fixture_.player->setPositionUs(5000000);
    // One playing tick keeps the count at 0. Three silent ticks bring it to 3 and the label to 23,
    // and a fourth sets the bar to 3. The next 21 reach 25, and the final tick is the 26th silent
    // one.
    tick();
    QCOMPARE(get<QLabel>("lblStatus")->text(), "Playing.");
    fixture_.player->setStatus("Stopped");
    ticks(3);
    QCOMPARE(get<QLabel>("lblStatus")->text(), "Shutting down in 23 Seconds...");
    tick();
    QCOMPARE(get<QProgressBar>("prgSHUTDOWN")->value(), 3);
    ticks(21);
    QCOMPARE(fixture_.power.requests, 0);
    QCOMPARE(fixture_.saved, 0);
    tick();
    QCOMPARE(get<QLabel>("lblStatus")->text(), "Shutting Down the computer...");
    QCOMPARE(fixture_.saved, 1);
    QCOMPARE(fixture_.power.requests, 1);
    QVERIFY(QTest::qWaitFor([&] { return fixture_.ended == 1; }));
    QVERIFY(!tool_->window()->isVisible());
}

void ShutdownWindowTest::refusedPowerOffKeepsProgram() {
    fixture_.power.accept = false;
    open();
    // tick stops waiting once the state leaves Monitoring, so ticks that come after the power-off
    // request do not hang.
    ticks(ShutdownMonitor::kSilentTicksToPowerOff);
    QCOMPARE(fixture_.power.requests, 1);
    QVERIFY(QTest::qWaitFor([&] { return !tool_->window()->isVisible(); }));
    QCOMPARE(fixture_.ended, 0);
    // fixture_.power.reason is never set in this test, yet the expected text is built with "Access
    // denied" as its reason.
    QCOMPARE(fixture_.prompt.last().text, ShutdownMonitor::PowerOffFailedText("Access denied"));
    QCOMPARE(fixture_.prompt.last().icon, PromptIcon::Critical);
}

void ShutdownWindowTest::playerLeaves() {
    open();
    ticks(2);
    fixture_.player->leave();
    // Losing the player ends the tick's wait through the state change. The window is then checked
    // as already hidden.
    tick();
    QVERIFY(!tool_->window()->isVisible());
    QCOMPARE(fixture_.prompt.last().text,
             "The player was detected to be no longer running on the system, the process will halt.");
    QCOMPARE(fixture_.power.requests, 0);
    QCOMPARE(fixture_.saved, 0);
}

void ShutdownWindowTest::pauseAndAbort() {
    open();
    ticks(3);
    QTest::mouseClick(get<QPushButton>("cmdPause"), Qt::LeftButton);
    QCOMPARE(get<QPushButton>("cmdPause")->text(), "&Resume>");
    QCOMPARE(get<QLabel>("lblStatus")->text(), "Halted...");
    QVERIFY(!clock_->isActive());
    QTest::mouseClick(get<QPushButton>("cmdPause"), Qt::LeftButton);
    QCOMPARE(get<QPushButton>("cmdPause")->text(), "&Pause>");
    QCOMPARE(get<QLabel>("lblStatus")->text(), "Monitoring...");
    QCOMPARE(tool_->monitor().silentTicks(), 3);
    // "&X" by its access key.
    QVERIFY(QTest::qWaitForWindowActive(tool_->window()));
    QTest::keyClick(tool_->window(), Qt::Key_X, Qt::AltModifier);
    // The button shows itself pressed for a moment first.
    QTRY_VERIFY(!tool_->window()->isVisible());
    QVERIFY(!clock_->isActive());
    QCOMPARE(fixture_.power.requests, 0);
}

// The close box ends the monitoring; the next start begins from 0.
void ShutdownWindowTest::secondStartCountsAfresh() {
    open();
    ticks(5);
    // Closing the window stops the clock and leaves the monitor Hidden. The second open restarts
    // the count and the bar at 0 and starts the clock again.
    tool_->window()->close();
    QVERIFY(!clock_->isActive());
    QCOMPARE(tool_->monitor().state(), ShutdownMonitor::State::Hidden);
    open();
    QCOMPARE(tool_->monitor().silentTicks(), 0);
    QCOMPARE(get<QProgressBar>("prgSHUTDOWN")->value(), 0);
    QVERIFY(clock_->isActive());
}

// QTEST_MAIN creates a QApplication, which the window and its widgets need.
QTEST_MAIN(ShutdownWindowTest)
#include "tst_shutdownwindow.moc"
