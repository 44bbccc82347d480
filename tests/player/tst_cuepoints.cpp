// Cue points: the data string and its checks, adding points, the clock, the .tpi file
// beside an audio file, the clipboard commands, and seeking a stand-in MPRIS player on a
// bus of the test's own.
#include <sys/stat.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "fakemprisplayer.h"
#include "fakeprompt.h"
#include "filesizelimit.h"
#include "manualticksource.h"
#include "platform/dbus/mprisplayercontrol.h"
#include "player/cuepointtool.h"
#include "privatebus.h"
#include "recordingplayercontrol.h"
#include "testenv.h"

namespace {

// Expected credit on a .tpi file's second line, built from the two strings makeTool hands to
// setCredit: the name, a space, then the address in parentheses.
const QString kCredit = QStringLiteral("Karvon Playlist Editor (http://www.karvon.com/)");

}  // namespace

// All tests share one private D-Bus daemon started once per run, while each test gets a fresh
// folder, prompt and RecordingPlayerControl; ticks_ lets a test fire the tool's timer tick by
// hand.
class CuePointsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void decode_data();
    void decode();
    void addPoint();
    void clock_data();
    void clock();

    void writeAndReload();
    void writeFailures();
    void reloadIgnoresBadFiles_data();
    void reloadIgnoresBadFiles();
    void clipboard_data();
    void clipboard();
    void clearAll();

    void seekWaitsForPlaying();
    void seekAfterWaitLimit();
    void seekWithoutPlayer();
    void clockFollowsPlayer();

private:
    QString file(const QString& name) const { return dir_->path() + "/" + name; }
    std::unique_ptr<CuePointTool> makeTool(PlayerControl& control);

    // Declared before bus_, so it is destroyed after it, and the daemon's folder outlives the
    // daemon.
    QTemporaryDir busDir_;
    PrivateBus bus_;
    // Starts as an unnamed, unconnected connection and is replaced by the real one in
    // initTestCase.
    QDBusConnection client_{QString()};
    std::unique_ptr<QTemporaryDir> dir_;
    FakePrompt prompt_;
    ManualTickSource ticks_;
    RecordingPlayerControl recording_;
};

void CuePointsTest::initTestCase() {
    QVERIFY(busDir_.isValid());
    // QVERIFY2 reports the bus's own error text if the daemon fails to start.
    QVERIFY2(bus_.start(busDir_.path()), qPrintable(bus_.error()));
    bus_.becomeSessionAndSystemBus();
    // This connection is what MprisPlayerControl uses in the seek and clock tests.
    client_ = bus_.connect(QStringLiteral("client"));
    QVERIFY(client_.isConnected());
}

// Stopped once, after every test function has run.
void CuePointsTest::cleanupTestCase() { bus_.stop(); }

void CuePointsTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    prompt_ = FakePrompt();
    // A fresh RecordingPlayerControl starts with empty jumps and stops lists; ticks_ is not reset.
    recording_ = RecordingPlayerControl();
}

std::unique_ptr<CuePointTool> CuePointsTest::makeTool(PlayerControl& control) {
    auto tool = std::make_unique<CuePointTool>(control, prompt_, ticks_);
    // Fixes the credit that Write puts on the file's second line, so it matches kCredit.
    tool->setCredit(QStringLiteral("Karvon Playlist Editor"), QStringLiteral("http://www.karvon.com/"));
    return tool;
}

void CuePointsTest::decode_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("points");
    // Points are nine-digit groups counting milliseconds: 000065000 is 65 s and 000125000 is 125
    // s.
    const QStringList two{"000065000", "000125000"};
    QTest::newRow("with marker") << "krvpletpsi_000065000000125000" << true << two;
    // The marker is optional: 18 digits split into two nine-digit groups.
    QTest::newRow("18 digits without marker") << "000065000000125000" << true << two;
    // The marker alone decodes to no points and still counts as success.
    QTest::newRow("marker alone") << "krvpletpsi_" << true << QStringList();
    // A marker between groups is skipped as well.
    QTest::newRow("marker between points") << "000065000krvpletpsi_000125000" << true << two;
    // One trailing line break, CR LF or LF, is tolerated; two are refused.
    QTest::newRow("trailing CR LF") << "krvpletpsi_000065000000125000\r\n" << true << two;
    QTest::newRow("trailing LF") << "krvpletpsi_000065000000125000\n" << true << two;
    // Seventeen characters do not divide into nine-digit groups.
    QTest::newRow("17 characters") << "00006500000012500" << false << QStringList();
    QTest::newRow("two line breaks") << "krvpletpsi_000065000\r\n\r\n" << false << QStringList();
    QTest::newRow("letter") << "krvpletpsi_00006500a" << false << QStringList();
    QTest::newRow("sign") << "krvpletpsi_-00065000" << false << QStringList();
    QTest::newRow("blank") << "krvpletpsi_ 00065000" << false << QStringList();
    // Nine non-ASCII digit characters are refused; only 0 to 9 count.
    QTest::newRow("other digits") << QString("krvpletpsi_") + QString(9, QChar(0x0661)) << false
                                  << QStringList();
    // A point at zero is refused.
    QTest::newRow("zero point") << "krvpletpsi_000000000" << false << QStringList();
    // A repeated point makes the whole string refused.
    QTest::newRow("same point twice") << "krvpletpsi_000065000000065000" << false << QStringList();
}

void CuePointsTest::decode() {
    QFETCH(QString, data);
    QFETCH(bool, ok);
    QFETCH(QStringList, points);
    // The sentinel shows that a refused string leaves the output list unchanged.
    QStringList decoded{"untouched"};
    QCOMPARE(CuePoints::Decode(data, decoded), ok);
    QCOMPARE(decoded, ok ? points : QStringList{"untouched"});
    // Encode gives marker plus joined groups, so strings with no marker or a line break re-encode
    // in this one form.
    if (ok) QCOMPARE(CuePoints::Encode(decoded), "krvpletpsi_" + points.join(QString()));
}

void CuePointsTest::addPoint() {
    auto tool = makeTool(recording_);
    // Activation works with an audio file that does not exist; the list starts empty and writing
    // is off.
    tool->Activate(file("Song.mp3"));
    QVERIFY(!tool->writeEnabled());
    // 0 h 1 min 5 s is 65 s, stored as 000065000 and shown as 1:05, without an hour field.
    QVERIFY(tool->AddPoint(0, 1, 5));
    QCOMPARE(tool->points(), QStringList{"000065000"});
    QCOMPARE(CuePoints::ClockText(tool->points().at(0)), QStringLiteral("1:05"));
    QVERIFY(tool->writeEnabled());
    // A duplicate and a zero time are both refused and leave the list as it was.
    QVERIFY(!tool->AddPoint(0, 1, 5));
    QVERIFY(!tool->AddPoint(0, 0, 0));
    // 23:59:59 is 86399 s, stored as 086399000; with nonzero hours the clock text shows them.
    QVERIFY(tool->AddPoint(23, 59, 59));
    QCOMPARE(tool->points(), (QStringList{"000065000", "086399000"}));
    QCOMPARE(CuePoints::ClockText(tool->points().at(1)), QStringLiteral("23:59:59"));
    QCOMPARE(tool->dataString(), QStringLiteral("krvpletpsi_000065000086399000"));
    // RemovePoint takes a list index; once the last point goes, writing is off and only the marker
    // is left.
    tool->RemovePoint(0);
    QCOMPARE(tool->dataString(), QStringLiteral("krvpletpsi_086399000"));
    tool->RemovePoint(0);
    QVERIFY(!tool->writeEnabled());
    QCOMPARE(tool->dataString(), QStringLiteral("krvpletpsi_"));
}

// Milliseconds to whole seconds, rounded half to even, then split into hours, minutes and seconds.
void CuePointsTest::clock_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    // 3725.4 s rounds to 3725 s, which is 1 h 2 min 5 s.
    QTest::newRow("3725.4 s") << qint64(3725400) << 1 << 2 << 5;
    // 2.5 s rounds down to 2 and 3.5 s up to 4, both to the even neighbour.
    QTest::newRow("half to even, down") << qint64(2500) << 0 << 0 << 2;
    QTest::newRow("half to even, up") << qint64(3500) << 0 << 0 << 4;
    // 59.6 s rounds to 60 s, which carries into 1 minute and 0 seconds.
    QTest::newRow("59.6 s") << qint64(59600) << 0 << 1 << 0;
    // A negative position gives an all-zero clock.
    QTest::newRow("nothing playing") << qint64(-1) << 0 << 0 << 0;
}

void CuePointsTest::clock() {
    QFETCH(qint64, ms);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    const CuePoints::Clock clock = CuePoints::ClockFromPosition(ms);
    QCOMPARE(clock.hours, hours);
    QCOMPARE(clock.minutes, minutes);
    QCOMPARE(clock.seconds, seconds);
}

void CuePointsTest::writeAndReload() {
    const QString song = file("Song.mp3");
    QVERIFY(TestEnv::writeFile(song, "audio"));
    auto tool = makeTool(recording_);
    // The spy is made before Activate, which asks once for the first tab.
    QSignalSpy firstTab(tool.get(), &CuePointTool::firstTabWanted);
    tool->Activate(song);
    QCOMPARE(firstTab.count(), 1);
    QVERIFY(tool->points().isEmpty());
    QVERIFY(tool->AddPoint(0, 1, 5));
    // 1 h 2 min 3 s is 3723 s, stored as 003723000 after 000065000.
    QVERIFY(tool->AddPoint(1, 2, 3));
    tool->Write();
    // The success message names the .tpi by its file name only.
    QCOMPARE(prompt_.messages(), QStringList{"Successfully wrote the Cue points to : Song.mp3.tpi"});
    QCOMPARE(prompt_.last().icon, PromptIcon::Information);
    // File layout: data line, CR LF, "Encoded with: " and the credit, CR LF.
    QCOMPARE(TestEnv::readFile(song + ".tpi"),
             QByteArray("krvpletpsi_000065000003723000\r\nEncoded with: ") + kCredit.toUtf8() + "\r\n");

    // Unsaved changes are dropped at the next activation; the file brings the points back.
    tool->RemovePoint(0);
    // Activating the same file again drops the unsaved removal and reads both points back from the
    // .tpi.
    tool->Activate(song);
    QCOMPARE(tool->points(), (QStringList{"000065000", "003723000"}));
    QCOMPARE(tool->dataString(), QStringLiteral("krvpletpsi_000065000003723000"));
    QVERIFY(tool->writeEnabled());

    // Another file without points: nothing of the first one is left, not even on the
    // clipboard.
    tool->Activate(file("Other.mp3"));
    // A file with no .tpi starts empty, with writing off.
    QVERIFY(tool->points().isEmpty());
    QVERIFY(!tool->writeEnabled());
    QString copied;
    // CopyToClipboard takes a setter, so the test captures the text without a system clipboard;
    // only the marker is copied.
    tool->CopyToClipboard([&copied](const QString& text) { copied = text; });
    QCOMPARE(copied, QStringLiteral("krvpletpsi_"));
    QCOMPARE(prompt_.messages().constLast(),
             QStringLiteral("TPSI Data successfully copied to the clipboard"));
}

void CuePointsTest::writeFailures() {
    auto tool = makeTool(recording_);
    // No audio file: nothing is written.
    tool->Activate(file("Missing.mp3"));
    QVERIFY(tool->AddPoint(0, 1, 5));
    tool->Write();
    QCOMPARE(prompt_.messages(), QStringList{"Unable to write the TPSI Data file to the Audio file folder"});
    QCOMPARE(prompt_.last().icon, PromptIcon::Critical);
    QVERIFY(!QFileInfo::exists(file("Missing.mp3.tpi")));

    // A write that fails half-way keeps the old points.
    const QString song = file("Set.mp3");
    QVERIFY(TestEnv::writeFile(song, "audio"));
    const QByteArray old = "krvpletpsi_000065000\r\nEncoded with: old\r\n";
    QVERIFY(TestEnv::writeFile(song + ".tpi", old));
    // Activation loads the one old point, 65 s.
    tool->Activate(song);
    // Points 0:m:30 for m from 1 to 59 never equal 65 s, so all are added: 60 points make 540
    // digits plus marker and credit line, well past 256 bytes.
    for (int m = 1; m < 60; ++m) QVERIFY(tool->AddPoint(0, m, 30));
    prompt_.clear();
    {
        // The limit applies only inside these braces.
        FileSizeLimit limit(256);
        tool->Write();
    }
    QCOMPARE(prompt_.messages(), QStringList{"Unable to write the TPSI Data file to the Audio file folder"});
    // The failed write leaves the old file byte for byte.
    QCOMPARE(TestEnv::readFile(song + ".tpi"), old);
}

void CuePointsTest::reloadIgnoresBadFiles_data() {
    QTest::addColumn<QByteArray>("content");
    // Unlike Decode, which takes a bare string of digit groups, these rows expect no points from a
    // file that lacks the marker at the start of its first line.
    QTest::newRow("no marker") << QByteArray("000065000\r\n");
    QTest::newRow("marker on the second line") << QByteArray("x\r\nkrvpletpsi_000065000\r\n");
    QTest::newRow("not groups of 9") << QByteArray("krvpletpsi_00006500\r\n");
    QTest::newRow("same point twice") << QByteArray("krvpletpsi_000065000000065000\r\n");
    QTest::newRow("empty") << QByteArray();
}

// A .tpi file with unusable data shows no points and says nothing.
void CuePointsTest::reloadIgnoresBadFiles() {
    QFETCH(QByteArray, content);
    const QString song = file("Song.mp3");
    QVERIFY(TestEnv::writeFile(song, "audio"));
    QVERIFY(TestEnv::writeFile(song + ".tpi", content));
    auto tool = makeTool(recording_);
    tool->Activate(song);
    QVERIFY(tool->points().isEmpty());
    QVERIFY(!tool->writeEnabled());
    QCOMPARE(tool->dataString(), QStringLiteral("krvpletpsi_"));
    // Unusable files are ignored without any message.
    QVERIFY(prompt_.shown().isEmpty());
    // A pipe of that name is never opened (reading it would never end).
    QVERIFY(QFile::remove(song + ".tpi"));
    // The .tpi is replaced by a FIFO; opening it for reading would block until a writer appears,
    // so Reload must skip it.
    QVERIFY(::mkfifo(QFile::encodeName(song + ".tpi").constData(), 0600) == 0);
    tool->Reload();
    QVERIFY(tool->points().isEmpty());
}

void CuePointsTest::clipboard_data() {
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("points");
    // messages lists the OK/Cancel question, then any error the paste causes.
    QTest::addColumn<QStringList>("messages");  // after the question
    const QString question =
        QStringLiteral("This will load data into the Tool and Clear the current Cue points");
    const QStringList before{"000065000"};
    // Eighteen digits with no marker and a trailing LF replace the existing point with two new
    // ones.
    QTest::newRow("pasted") << PromptAnswer::Ok << "000125000000185000\n"
                            << QStringList{"000125000", "000185000"} << QStringList{question};
    // Cancel means the data is never parsed.
    QTest::newRow("cancel changes nothing")
        << PromptAnswer::Cancel << "krvpletpsi_000125000" << before << QStringList{question};
    // An empty clipboard still brings the question but changes nothing and gives no error.
    QTest::newRow("empty clipboard") << PromptAnswer::Ok << "" << before << QStringList{question};
    // Eight digits are refused with the parse error, and the old point stays.
    QTest::newRow("refused data changes nothing")
        << PromptAnswer::Ok << "krvpletpsi_00012500" << before
        << QStringList{question, "Could not parse the TPSI Data string into Cue points"};
}

void CuePointsTest::clipboard() {
    QFETCH(PromptAnswer, answer);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, points);
    QFETCH(QStringList, messages);
    auto tool = makeTool(recording_);
    tool->Activate(file("Song.mp3"));
    QVERIFY(tool->AddPoint(0, 1, 5));
    const QString dataBefore = tool->dataString();
    // The spy is made after Activate, so only a first-tab request from the paste counts.
    QSignalSpy firstTab(tool.get(), &CuePointTool::firstTabWanted);
    prompt_.queueAnswer(answer);
    tool->PasteFromClipboard(clipboard);
    QCOMPARE(prompt_.messages(), messages);
    // The question always comes first and has OK and Cancel buttons.
    QCOMPARE(prompt_.shown().at(0).buttons, PromptButtons::OkCancel);
    QCOMPARE(tool->points(), points);
    // Only the pasted row ends with points other than the original 000065000.
    const bool pasted = points != QStringList{"000065000"};
    QCOMPARE(tool->dataString(), pasted ? CuePoints::Encode(points) : dataBefore);
    QCOMPARE(firstTab.count(), pasted ? 1 : 0);
    // Every row ends with at least one point, so writing stays on.
    QVERIFY(tool->writeEnabled());
}

void CuePointsTest::clearAll() {
    auto tool = makeTool(recording_);
    tool->Activate(file("Song.mp3"));
    // With no points there is nothing to ask about.
    tool->ClearAll();  // nothing to clear: no question
    QVERIFY(prompt_.shown().isEmpty());
    QVERIFY(tool->AddPoint(0, 1, 5));
    // No keeps the one point; Yes below clears it and leaves only the marker.
    prompt_.queueAnswer(PromptAnswer::No);
    tool->ClearAll();
    QCOMPARE(prompt_.messages(), QStringList{"Are you sure you want to remove all TPSI references?"});
    QCOMPARE(tool->points().size(), 1);
    prompt_.queueAnswer(PromptAnswer::Yes);
    tool->ClearAll();
    QVERIFY(tool->points().isEmpty());
    QCOMPARE(tool->dataString(), QStringLiteral("krvpletpsi_"));
}

// The seek stops the player found last, plays the file, waits until the player plays and
// then seeks the playing track to the point's exact microsecond.
void CuePointsTest::seekWaitsForPlaying() {
    FakeMprisPlayer player(bus_.address());
    // The player runs on the private bus and reports Playing at 1 s before the tool finds it.
    QVERIFY(player.start());
    player.setStatus(QStringLiteral("Playing"));
    player.setPositionUs(1000000);
    MprisPlayerControl control(client_);
    auto tool = makeTool(control);
    tool->Activate(file("Set.mp3"));
    QVERIFY(tool->AddPoint(0, 1, 5));
    QVERIFY(tool->AddPoint(1, 2, 3));
    // One tick with the clock running makes the tool read the player; discovery arrives over the
    // bus, hence QTRY.
    tool->setClockRunning(true);
    ticks_.fire();
    QTRY_VERIFY(tool->playerFound());

    int played = 0;
    // playFile counts its calls and, 200 ms later, switches the player to a new track and Playing,
    // so the seek has to wait out that gap.
    const auto playFile = [&player, &played] {
        ++played;
        // The player takes a moment to load the file and start.
        QTimer::singleShot(200, [&player] {
            player.setTrackId(QStringLiteral("/org/krv/track/set"));
            player.setStatus(QStringLiteral("Playing"));
        });
    };
    QSignalSpy finished(&tool->seek(), &PlayerSeek::finished);
    // Row 1 is 003723000, the second point.
    tool->SeekToAndPlay(1, playFile);
    // playFile is called at once, inside SeekToAndPlay.
    QCOMPARE(played, 1);
    // The stop arrives over the bus, so the test polls for it; at that point the tool is still
    // waiting for Playing.
    QTRY_COMPARE(player.stopCalls(), 1);
    QVERIFY(tool->seek().isWaiting());
    QTRY_COMPARE(finished.count(), 1);
    // true, false here; these tests expect the second argument to be true only when the wait limit
    // ran out.
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(finished.at(0).at(1).toBool(), false);
    QCOMPARE(player.seekCalls().size(), 1);
    // The seek names the track loaded by playFile, not the one playing before.
    QCOMPARE(player.seekCalls().at(0).trackId, QStringLiteral("/org/krv/track/set"));
    // 3723 s × 1,000,000 = 3,723,000,000 µs.
    QCOMPARE(player.seekCalls().at(0).positionUs, qint64(3723000000));
    QVERIFY(prompt_.shown().isEmpty());
    tool->setClockRunning(false);
}

// A player that never reports playing is seeked anyway once the wait's limit is reached.
void CuePointsTest::seekAfterWaitLimit() {
    FakeMprisPlayer player(bus_.address());
    // Its status is never set to Playing, so the wait can only end at its limit.
    QVERIFY(player.start());
    MprisPlayerControl control(client_);
    auto tool = makeTool(control);
    // A short limit, so QTRY's own timeout outlasts it.
    tool->setSeekWaitLimit(300);
    tool->Activate(file("Set.mp3"));
    QVERIFY(tool->AddPoint(0, 1, 5));
    QSignalSpy finished(&tool->seek(), &PlayerSeek::finished);
    // Row -1 picks the first point, and a null playFile is accepted.
    tool->SeekToAndPlay(-1, nullptr);  // no row chosen: the first
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(finished.at(0).at(1).toBool(), true);
    QCOMPARE(player.seekCalls().size(), 1);
    // 65 s × 1,000,000 = 65,000,000 µs.
    QCOMPARE(player.seekCalls().at(0).positionUs, qint64(65000000));
    // It asked more than once meanwhile: the wait kept the event loop running.
    QVERIFY(player.readings() > 2);
}

void CuePointsTest::seekWithoutPlayer() {
    // Leaves RecordingPlayerControl without a player for the tool to find.
    recording_.player.clear();
    auto tool = makeTool(recording_);
    tool->Activate(file("Set.mp3"));
    int played = 0;
    tool->SeekToAndPlay(0, [&played] { ++played; });
    // With no points, SeekToAndPlay does nothing: no playFile and no message.
    QCOMPARE(played, 0);  // no points: nothing at all
    QVERIFY(tool->AddPoint(0, 1, 5));
    tool->SeekToAndPlay(0, [&played] { ++played; });
    // With a point, playFile still runs once before the missing player is reported.
    QCOMPARE(played, 1);
    QCOMPARE(prompt_.messages(), QStringList{CuePointTool::SeekNoPlayerText()});
    QCOMPARE(CuePointTool::SeekNoPlayerText(),
             QStringLiteral(
                 "The player must be asociated with M3U files/running!\n\r   If the player has just loaded "
                 "please try again."));
    QCOMPARE(prompt_.last().icon, PromptIcon::Critical);
    // Without a player, no jump or stop reaches the control.
    QVERIFY(recording_.jumps.isEmpty());
    QVERIFY(recording_.stops.isEmpty());
}

void CuePointsTest::clockFollowsPlayer() {
    // Held by pointer so the test can destroy it midway, as if the player quit.
    auto player = std::make_unique<FakeMprisPlayer>(bus_.address());
    QVERIFY(player->start());
    player->setStatus(QStringLiteral("Playing"));
    // 3,725,400,000 µs is 3725.4 s, which shows as 1:02:05.
    player->setPositionUs(3725400000);
    MprisPlayerControl control(client_);
    auto tool = makeTool(control);
    QSignalSpy clock(tool.get(), &CuePointTool::clockChanged);
    tool->Activate(file("Set.mp3"));
    // The lock is ticked after activation without being set here.
    QVERIFY(tool->lockTicked());
    tool->setClockRunning(true);
    ticks_.fire();
    QTRY_COMPARE(clock.count(), 1);
    // clockChanged carries hours, minutes and seconds.
    QCOMPARE(clock.at(0), (QList<QVariant>{1, 2, 5}));
    // The caption gains its player note once a player has been found.
    QCOMPARE(tool->caption(), QStringLiteral("Edit/Recall Cue Points [Player Integration Possible]"));

    // Unlocked, the clock stays where the user puts it.
    tool->setLockTicked(false);
    const int readings = player->readings();
    ticks_.fire();
    // Unlocked, each tick still reads the player, which is why the reading count must rise.
    QTRY_VERIFY(player->readings() > readings);
    // A short wait gives a late clockChanged the chance to arrive; the count must stay at 1.
    QTest::qWait(20);
    QCOMPARE(clock.count(), 1);

    // The player quits: plain caption, the lock unticked.
    tool->setLockTicked(true);
    QSignalSpy state(tool.get(), &CuePointTool::playerStateChanged);
    // Destroying the player takes it off the bus before the next tick.
    player.reset();
    ticks_.fire();
    QTRY_COMPARE(state.count(), 1);
    // playerStateChanged reports false once, and the lock is unticked for the user.
    QCOMPARE(state.at(0).at(0).toBool(), false);
    QVERIFY(!tool->lockTicked());
    QCOMPARE(tool->caption(), QStringLiteral("Edit/Recall Cue Points"));
    tool->setClockRunning(false);
}

// Only a QCoreApplication is created, since the tool is driven without widgets.
QTEST_GUILESS_MAIN(CuePointsTest)
#include "tst_cuepoints.moc"
