// "Edit/Recall Cue Points" as the main window opens it: a real list over a file in a
// temporary folder, a stand-in MPRIS player on a bus of the test's own, and a clock the
// test moves by hand.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include "manualticksource.h"
#include "player/ui/cuepointwindow.h"
#include "player/ui/playertools.h"
#include "testenv.h"
#include "toolfixture.h"

class CuePointWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(fixture_.startBus()); }
    void cleanupTestCase() { fixture_.stopBus(); }
    void init();
    void cleanup();

    void opensForOneRow();
    void followsThePlayer();
    void addWriteAndReload();
    void clipboard();
    void seekPlaysAndJumps();
    void upAndDown();

private:
    void open();
    // One clock tick, and the player's answer.
    void tick();
    template <typename T>
    T* get(const char* name) {
        T* widget = tool_->window()->findChild<T*>(QLatin1String(name));
        if (!widget) qFatal("no control %s", name);
        return widget;
    }
    void click(const char* name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    void setClock(int h, int m, int s) {
        get<QComboBox>("cboHr")->setCurrentIndex(h);
        get<QComboBox>("cboMn")->setCurrentIndex(m);
        get<QComboBox>("cboSec")->setCurrentIndex(s);
    }
    QStringList rows() {
        QStringList texts;
        QTreeWidget* list = get<QTreeWidget>("lstCues");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1);
        return texts;
    }
    QString song(const QString& name) const { return fixture_.dataDir() + name; }

    ToolFixture fixture_;
    ManualTickSource* clock_ = nullptr;
    std::unique_ptr<CuePointsTool> tool_;
};

void CuePointWindowTest::init() {
    QVERIFY(fixture_.startTest());
    auto clock = std::make_unique<ManualTickSource>();
    clock_ = clock.get();
    tool_ = std::make_unique<CuePointsTool>(fixture_.context(), std::move(clock));
    for (const char* name : {"One.mp3", "Song.mp3", "Three.mp3"})
        QVERIFY(TestEnv::writeFile(song(QLatin1String(name)), "not really audio"));
    fixture_.addRows({song("One.mp3"), song("Song.mp3"), song("Three.mp3")}, {1});
}

void CuePointWindowTest::cleanup() {
    tool_.reset();
    fixture_.endTest();
}

void CuePointWindowTest::open() {
    tool_->run(CommandId::MEditId3tpsi);
    QVERIFY(tool_->window() && tool_->window()->isVisible());
}

void CuePointWindowTest::tick() {
    CuePointTool& tool = tool_->window()->tool();
    QSignalSpy state(&tool, &CuePointTool::playerStateChanged);
    QSignalSpy clock(&tool, &CuePointTool::clockChanged);
    clock_->fire();
    // Answered when the state or the clock moved; a quiet tick is given a moment.
    (void)QTest::qWaitFor([&] { return !state.isEmpty() || !clock.isEmpty(); }, 1000);
}

void CuePointWindowTest::opensForOneRow() {
    // Several rows: the notice, no window; none: nothing at all.
    fixture_.select({0, 1});
    tool_->run(CommandId::MEditId3tpsi);
    QCOMPARE(fixture_.prompt.messages(), QStringList{"The TPSI Tool can only be used with one file at a time"});
    QVERIFY(!tool_->window());
    fixture_.select({});
    tool_->run(CommandId::MEditId3tpsi);
    QCOMPARE(fixture_.prompt.messages().size(), 1);
    QVERIFY(!tool_->window());

    fixture_.select({1});
    open();
    QVERIFY(tool_->window()->isModal());
    QVERIFY(clock_->isActive());
    QCOMPARE(tool_->window()->tool().audioFile(), song("Song.mp3"));
    QCOMPARE(get<QTabWidget>("tabTPSI")->currentIndex(), 0);
    QVERIFY(!tool_->window()->findChild<QAction*>("actWrite")->isEnabled());
    QCOMPARE(get<QComboBox>("cboHr")->count(), 24);
    QCOMPARE(get<QComboBox>("cboMn")->itemText(59), "59");
    QVERIFY(fixture_.shell.opened.isEmpty());
    // Closing hides the window and stops its clock.
    tool_->window()->findChild<QAction*>("actClose")->trigger();
    QVERIFY(!tool_->window()->isVisible());
    QVERIFY(!clock_->isActive());
    // With "Preview file when TPSI Tool is loaded" the file plays on opening.
    fixture_.settings.Tools.TLM = true;
    open();
    QCOMPARE(fixture_.shell.opened.size(), 1);
}

// The caption, the lock and the seek button follow the player; the locked clock shows its
// position rounded to whole seconds.
void CuePointWindowTest::followsThePlayer() {
    fixture_.player->setStatus("Playing");
    fixture_.player->setPositionUs(3725400000);
    open();
    QCOMPARE(tool_->window()->windowTitle(), "Edit/Recall Cue Points");
    QVERIFY(!get<QPushButton>("cmdSeek")->isEnabled());
    tick();
    QCOMPARE(tool_->window()->windowTitle(), "Edit/Recall Cue Points [Player Integration Possible]");
    QVERIFY(get<QPushButton>("cmdSeek")->isEnabled());
    QVERIFY(get<QCheckBox>("chkLock")->isEnabled());
    QVERIFY(get<QCheckBox>("chkLock")->isChecked());
    QCOMPARE(get<QComboBox>("cboHr")->currentText(), "01");
    QCOMPARE(get<QComboBox>("cboMn")->currentText(), "02");
    QCOMPARE(get<QComboBox>("cboSec")->currentText(), "05");
    // Unlocked, the clock stays where the user puts it.
    get<QCheckBox>("chkLock")->setChecked(false);
    setClock(0, 0, 9);
    fixture_.player->setPositionUs(10000000);
    tick();
    QCOMPARE(get<QComboBox>("cboSec")->currentText(), "09");
    // The player quits: plain caption, lock and seek disabled.
    fixture_.player->leave();
    tick();
    QCOMPARE(tool_->window()->windowTitle(), "Edit/Recall Cue Points");
    QVERIFY(!get<QPushButton>("cmdSeek")->isEnabled());
    QVERIFY(!get<QCheckBox>("chkLock")->isEnabled());
    QVERIFY(!get<QCheckBox>("chkLock")->isChecked());
}

void CuePointWindowTest::addWriteAndReload() {
    open();
    setClock(0, 1, 5);
    click("cmdAddCue");
    click("cmdAddCue");
    setClock(0, 0, 0);
    click("cmdAddCue");
    setClock(1, 2, 3);
    click("cmdAddCue");
    QCOMPARE(rows(), (QStringList{"000065000|1:05", "003723000|1:02:03"}));
    QAction* write = tool_->window()->findChild<QAction*>("actWrite");
    QVERIFY(write->isEnabled());
    get<QTreeWidget>("lstCues")->setCurrentItem(get<QTreeWidget>("lstCues")->topLevelItem(1));
    QCOMPARE(get<QLineEdit>("txtPosition")->text(), "2");
    write->trigger();
    QCOMPARE(fixture_.prompt.last().text, "Successfully wrote the Cue points to : Song.mp3.tpi");
    QCOMPARE(TestEnv::readFile(song("Song.mp3.tpi")),
             QByteArray("krvpletpsi_000065000003723000\r\nEncoded with: Karvon Playlist Editor "
                        "(http://www.karvon.com/)\r\n"));
    click("cmdRemoveCue");
    QCOMPARE(rows(), QStringList{"000065000|1:05"});
    QCOMPARE(get<QLineEdit>("txtPosition")->text(), QString());
    // Reopening reads the file again: the unsaved removal is gone.
    tool_->window()->hide();
    open();
    QCOMPARE(rows(), (QStringList{"000065000|1:05", "003723000|1:02:03"}));
    // "Clr All" asks; No keeps the points.
    fixture_.prompt.queueAnswer(PromptAnswer::No);
    click("cmdClearCues");
    QCOMPARE(fixture_.prompt.last().text, "Are you sure you want to remove all TPSI references?");
    QCOMPARE(rows().size(), 2);
    fixture_.prompt.queueAnswer(PromptAnswer::Yes);
    click("cmdClearCues");
    QCOMPARE(rows(), QStringList());
    QVERIFY(!write->isEnabled());
}

void CuePointWindowTest::clipboard() {
    open();
    setClock(0, 1, 5);
    click("cmdAddCue");
    get<QTabWidget>("tabTPSI")->setCurrentIndex(1);
    click("cmdCopy");
    QCOMPARE(QApplication::clipboard()->text(), "krvpletpsi_000065000");
    QCOMPARE(fixture_.prompt.last().text, "TPSI Data successfully copied to the clipboard");

    // Cancel, then data that is refused: nothing changes.
    QApplication::clipboard()->setText("000001000000002000");
    click("cmdPaste");
    QCOMPARE(fixture_.prompt.last().text, "This will load data into the Tool and Clear the current Cue points");
    QCOMPARE(rows(), QStringList{"000065000|1:05"});
    QApplication::clipboard()->setText("00000100000000200");
    fixture_.prompt.queueAnswer(PromptAnswer::Ok);
    click("cmdPaste");
    QCOMPARE(fixture_.prompt.last().text, "Could not parse the TPSI Data string into Cue points");
    QCOMPARE(rows(), QStringList{"000065000|1:05"});
    // Good data replaces the points and shows the first tab.
    QApplication::clipboard()->setText("000001000000002000\n");
    fixture_.prompt.queueAnswer(PromptAnswer::Ok);
    tool_->window()->findChild<QAction*>("actPaste")->trigger();
    QCOMPARE(rows(), (QStringList{"000001000|0:01", "000002000|0:02"}));
    QCOMPARE(get<QTabWidget>("tabTPSI")->currentIndex(), 0);
    QCOMPARE(tool_->window()->tool().dataString(), "krvpletpsi_000001000000002000");
}

// Seeking: the player is stopped, the file played through the desktop, and once the player
// plays it jumps to the point's exact microseconds in the playing track.
void CuePointWindowTest::seekPlaysAndJumps() {
    QVERIFY(TestEnv::writeFile(song("Song.mp3.tpi"), "krvpletpsi_000065000003723000\r\n"));
    fixture_.player->setStatus("Playing");
    fixture_.player->setPositionUs(2000000);
    open();
    tick();
    QVERIFY(get<QPushButton>("cmdSeek")->isEnabled());
    fixture_.player->setStatus("Stopped");
    get<QTreeWidget>("lstCues")->setCurrentItem(get<QTreeWidget>("lstCues")->topLevelItem(1));
    click("cmdSeek");
    QTRY_COMPARE(fixture_.player->stopCalls(), 1);
    QCOMPARE(fixture_.shell.opened.size(), 1);
    QVERIFY(fixture_.shell.opened.first().endsWith("krvple_tp.m3u"));
    QCOMPARE(fixture_.player->seekCalls().size(), 0);
    fixture_.player->setTrackId("/org/krv/track/song");
    fixture_.player->setStatus("Playing");
    QTRY_COMPARE(fixture_.player->seekCalls().size(), 1);
    QCOMPARE(fixture_.player->seekCalls().first().trackId, "/org/krv/track/song");
    QCOMPARE(fixture_.player->seekCalls().first().positionUs, qint64(3723000000));
}

// Up and Down move the main list's selection to the next row alone and open its file.
void CuePointWindowTest::upAndDown() {
    QVERIFY(TestEnv::writeFile(song("Three.mp3.tpi"), "krvpletpsi_000009000\r\n"));
    open();
    QAction* down = tool_->window()->findChild<QAction*>("actDown");
    down->trigger();
    QCOMPARE(fixture_.list->SelectedRows(), std::vector<int>{2});
    QCOMPARE(tool_->window()->tool().audioFile(), song("Three.mp3"));
    QCOMPARE(rows(), QStringList{"000009000|0:09"});
    // At the end nothing moves.
    down->trigger();
    QCOMPARE(fixture_.list->SelectedRows(), std::vector<int>{2});
    tool_->window()->findChild<QAction*>("actUp")->trigger();
    tool_->window()->findChild<QAction*>("actUp")->trigger();
    QCOMPARE(fixture_.list->SelectedRows(), std::vector<int>{0});
    QCOMPARE(tool_->window()->tool().audioFile(), song("One.mp3"));
    QCOMPARE(rows(), QStringList());
}

QTEST_MAIN(CuePointWindowTest)
#include "tst_cuepointwindow.moc"
