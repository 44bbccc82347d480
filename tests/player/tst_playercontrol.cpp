// The MPRIS 2 player control and the logind power-off adapter against a bus of the
// test's own, with stand-in services on it: finding the player (and the preferred one
// among several), readings and their checks, seeking with the track id, stopping, a
// player that leaves, and the power-off question and request.
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "fakelogind.h"
#include "fakemprisplayer.h"
#include "platform/dbus/logindpoweroff.h"
#include "platform/dbus/mprisplayercontrol.h"
#include "privatebus.h"

// Declaring these enums as metatypes lets QTest::addColumn and QFETCH carry them in data rows.
Q_DECLARE_METATYPE(PlayerReading::Outcome)
Q_DECLARE_METATYPE(PowerOffPermission)

class PlayerControlTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void noPlayer();
    void readings_data();
    void readings();
    void preferredPlayer_data();
    void preferredPlayer();
    void jumpSendsTrackAndMicroseconds_data();
    void jumpSendsTrackAndMicroseconds();
    void stop();
    void playerLeaves();

    void canPowerOff_data();
    void canPowerOff();
    void powerOff();
    void noLogind();

private:
    std::unique_ptr<FakeMprisPlayer> startPlayer(const QString& busName,
                                                 const QString& desktopEntry = QString());

    // Members are destroyed in reverse order, so the temporary folder the bus was started in
    // outlives the bus.
    QTemporaryDir dir_;
    PrivateBus bus_;
    // A default connection with an empty name, replaced in initTestCase by the client connection
    // that every control and adapter uses.
    QDBusConnection client_{QString()};
    // Players kept for the rest of a data row; cleanup clears them so the next row starts with an
    // empty bus.
    std::vector<std::unique_ptr<FakeMprisPlayer>> players_;
};

void PlayerControlTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // QVERIFY2 shows the bus's own error text if it cannot start.
    QVERIFY2(bus_.start(dir_.path()), qPrintable(bus_.error()));
    bus_.becomeSessionAndSystemBus();
    client_ = bus_.connect(QStringLiteral("client"));
    QVERIFY(client_.isConnected());
}

void PlayerControlTest::cleanupTestCase() { bus_.stop(); }

void PlayerControlTest::cleanup() { players_.clear(); }

std::unique_ptr<FakeMprisPlayer> PlayerControlTest::startPlayer(const QString& busName,
                                                                const QString& desktopEntry) {
    auto player = std::make_unique<FakeMprisPlayer>(bus_.address(), busName);
    if (!desktopEntry.isEmpty()) player->setDesktopEntry(desktopEntry);
    if (!player->start()) return nullptr;
    return player;
}

void PlayerControlTest::noPlayer() {
    MprisPlayerControl control(client_);
    // With no player on the bus, locating gives an empty name.
    QCOMPARE(control.LocatePlayerWindow(), QString());
    // A name that is no unique bus name is never called.
    QCOMPARE(control.ReadPlayer(QStringLiteral("org.mpris.MediaPlayer2.vlc")).outcome,
             PlayerReading::Outcome::Gone);
    // An empty player name makes both commands report failure.
    QVERIFY(!control.JumpToTime(QString(), 1000));
    QVERIFY(!control.StopPlayback(QString()));
}

void PlayerControlTest::readings_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QVariant>("position");  // µs as the player sends it
    QTest::addColumn<PlayerReading::Outcome>("outcome");
    QTest::addColumn<qint64>("outputTime");
    QTest::addColumn<bool>("playing");
    using O = PlayerReading::Outcome;
    // 65432100 µs read as 65432 ms: the microseconds are divided by 1000 and the remaining 100 µs
    // are dropped.
    QTest::newRow("playing") << "Playing" << QVariant(qlonglong(65432100)) << O::Answered << qint64(65432)
                             << true;
    // Paused still reports its position, 3725400000 µs as 3725400 ms, but playing is false.
    QTest::newRow("paused keeps its place")
        << "Paused" << QVariant(qlonglong(3725400000)) << O::Answered << qint64(3725400) << false;
    // A stopped player reports -1 even though it still has a position.
    QTest::newRow("stopped answers -1")
        << "Stopped" << QVariant(qlonglong(5000000)) << O::Answered << qint64(-1) << false;
    // An unsigned position is accepted too: 2000000 µs gives 2000 ms.
    QTest::newRow("position of another integer type")
        << "Playing" << QVariant(uint(2000000)) << O::Answered << qint64(2000) << true;
    // A text or a real number still counts as an answer, with -1 as the time; the status still
    // decides playing.
    QTest::newRow("position as text is no position")
        << "Playing" << QVariant(QStringLiteral("5000000")) << O::Answered << qint64(-1) << true;
    QTest::newRow("position as a real number is no position")
        << "Playing" << QVariant(5000000.0) << O::Answered << qint64(-1) << true;
    // A negative position gives -1 instead of a time.
    QTest::newRow("negative position")
        << "Playing" << QVariant(qlonglong(-5)) << O::Answered << qint64(-1) << true;
    // A status that is neither Playing, Paused nor Stopped gives NoAnswer, with -1 and not
    // playing.
    QTest::newRow("unknown status") << "Buffering" << QVariant(qlonglong(5000000)) << O::NoAnswer
                                    << qint64(-1) << false;
}

void PlayerControlTest::readings() {
    QFETCH(QString, status);
    QFETCH(QVariant, position);
    QFETCH(PlayerReading::Outcome, outcome);
    QFETCH(qint64, outputTime);
    QFETCH(bool, playing);
    // A single player per row, released at the end of this function, so it is not kept in
    // players_.
    auto player = startPlayer(QStringLiteral("krvfake"));
    QVERIFY(player);
    player->setStatus(status);
    player->setRawPosition(position);

    MprisPlayerControl control(client_);
    const QString name = control.LocatePlayerWindow();
    QCOMPARE(name, player->uniqueName());
    QVERIFY(control.IsRunning(name));

    const PlayerReading reading = control.ReadPlayer(name);
    QCOMPARE(reading.outcome, outcome);
    QCOMPARE(reading.outputTime, outputTime);
    QCOMPARE(reading.playing, playing);
    // The separate getters are expected to agree with the full reading.
    QCOMPARE(control.GetOutputTime(name), outputTime);
    QCOMPARE(control.IsPlaying(name), playing);

    // The form for timers gives the same, later.
    QObject context;
    std::optional<PlayerReading> later;
    control.RequestReading(name, &context, [&later](const PlayerReading& r) { later = r; });
    // The callback is not run during RequestReading; QTRY_VERIFY runs the event loop until the
    // answer arrives.
    QVERIFY(!later);
    QTRY_VERIFY(later.has_value());
    QCOMPARE(later->outcome, outcome);
    QCOMPARE(later->outputTime, outputTime);
    QCOMPARE(later->playing, playing);
}

void PlayerControlTest::preferredPlayer_data() {
    QTest::addColumn<QStringList>("busNames");  // the players, started in this order
    QTest::addColumn<QStringList>("desktopEntries");
    QTest::addColumn<QString>("preferred");  // the .m3u program
    QTest::addColumn<int>("expected");       // index into busNames
    // With no preference, "aaa" sorts before "zzz", so the player started second is chosen.
    QTest::newRow("no preference: first by name")
        << QStringList{"zzz", "aaa"} << QStringList{"zzz", "aaa"} << "" << 1;
    // A preferred program that is not running falls back to the same choice by name.
    QTest::newRow("preference not running: first by name")
        << QStringList{"zzz", "aaa"} << QStringList{"zzz", "aaa"} << "/usr/bin/vlc" << 1;
    // The player is found although its bus name has an instance suffix after the program's name.
    QTest::newRow("by bus name with an instance")
        << QStringList{"aaa", "vlc.instance4711"} << QStringList{"aaa", "vlc"} << "/usr/bin/vlc" << 1;
    // Neither bus name names the program; only the second player's desktop entry does, and that
    // player is expected.
    QTest::newRow("by reverse-domain desktop entry")
        << QStringList{"aaa", "bbb"} << QStringList{"aaa", "io.github.celluloid_player.Celluloid"}
        << "/usr/bin/celluloid" << 1;
    // A preference given as a desktop entry id is expected to pick the player whose desktop entry
    // is "audacious".
    QTest::newRow("by desktop entry id")
        << QStringList{"aaa", "bbb"} << QStringList{"aaa", "audacious"} << "audacious.desktop" << 1;
}

void PlayerControlTest::preferredPlayer() {
    QFETCH(QStringList, busNames);
    QFETCH(QStringList, desktopEntries);
    QFETCH(QString, preferred);
    QFETCH(int, expected);
    for (int i = 0; i < busNames.size(); ++i) {
        auto player = startPlayer(busNames.at(i), desktopEntries.at(i));
        QVERIFY(player);
        players_.push_back(std::move(player));
    }
    MprisPlayerControl control(client_);
    control.setPreferredProgram(preferred);
    const QString chosen = control.LocatePlayerWindow();
    // players_ holds the players in starting order, so expected indexes it as it indexes busNames.
    QCOMPARE(chosen, players_.at(std::size_t(expected))->uniqueName());
    // Every call of a command gets the same one.
    for (int i = 0; i < 3; ++i) QCOMPARE(control.LocatePlayerWindow(), chosen);
}

void PlayerControlTest::jumpSendsTrackAndMicroseconds_data() {
    QTest::addColumn<QString>("trackId");
    QTest::addColumn<bool>("asString");
    QTest::addColumn<bool>("canSeek");
    QTest::addColumn<bool>("sent");
    // Rows vary how the track id arrives and whether the player can seek; sent says whether a Seek
    // call should reach it.
    QTest::newRow("object path") << "/org/krv/track/7" << false << true << true;
    QTest::newRow("path sent as a string") << "/org/krv/track/7" << true << true << true;
    // A string that is not a valid object path is never sent as a track id.
    QTest::newRow("string that is no path") << "track 7; rm -rf" << true << true << false;
    // The NoTrack path means no current track, so nothing is sent.
    QTest::newRow("no track") << "/org/mpris/MediaPlayer2/TrackList/NoTrack" << false << true << false;
    QTest::newRow("cannot seek") << "/org/krv/track/7" << false << false << false;
}

void PlayerControlTest::jumpSendsTrackAndMicroseconds() {
    QFETCH(QString, trackId);
    QFETCH(bool, asString);
    QFETCH(bool, canSeek);
    QFETCH(bool, sent);
    auto player = startPlayer(QStringLiteral("krvfake"));
    QVERIFY(player);
    player->setStatus(QStringLiteral("Playing"));
    player->setTrackId(trackId, asString);
    player->setCanSeek(canSeek);
    MprisPlayerControl control(client_);
    const QString name = control.LocatePlayerWindow();
    // The time is given in milliseconds: 3725400 ms goes out as 3725400000 µs.
    QCOMPARE(control.JumpToTime(name, 3725400), sent);
    if (sent) {
        QTRY_COMPARE(player->seekCalls().size(), 1);
        QCOMPARE(player->seekCalls().at(0).trackId, trackId);
        QCOMPARE(player->seekCalls().at(0).positionUs, qint64(3725400000));
    } else {
        // A read that reaches the player after anything sent shows nothing came.
        control.ReadPlayer(name);
        QCOMPARE(player->seekCalls().size(), 0);
    }
    // A negative time is refused whatever the player's state.
    QVERIFY(!control.JumpToTime(name, -1));
}

void PlayerControlTest::stop() {
    auto player = startPlayer(QStringLiteral("krvfake"));
    QVERIFY(player);
    player->setStatus(QStringLiteral("Playing"));
    player->setPositionUs(5000000);
    MprisPlayerControl control(client_);
    const QString name = control.LocatePlayerWindow();
    QVERIFY(control.StopPlayback(name));
    QTRY_COMPARE(player->stopCalls(), 1);
    // After stopping, the reading gives -1, as for the stopped row in readings.
    QCOMPARE(control.GetOutputTime(name), qint64(-1));
}

void PlayerControlTest::playerLeaves() {
    auto player = startPlayer(QStringLiteral("krvfake"));
    QVERIFY(player);
    player->setStatus(QStringLiteral("Playing"));
    MprisPlayerControl control(client_);
    const QString name = control.LocatePlayerWindow();
    QVERIFY(control.IsRunning(name));
    // The player leaves the bus; the control learns of this asynchronously, hence the QTRY.
    player->leave();
    QTRY_VERIFY(!control.IsRunning(name));
    QCOMPARE(control.ReadPlayer(name).outcome, PlayerReading::Outcome::Gone);
    QObject context;
    std::optional<PlayerReading> later;
    control.RequestReading(name, &context, [&later](const PlayerReading& r) { later = r; });
    QTRY_VERIFY(later.has_value());
    QCOMPARE(later->outcome, PlayerReading::Outcome::Gone);
    QVERIFY(!control.JumpToTime(name, 1000));
    // With the only player gone, none is found.
    QCOMPARE(control.LocatePlayerWindow(), QString());

    // An answer that arrives after its requester is gone is dropped.
    auto again = startPlayer(QStringLiteral("krvfake"));
    QVERIFY(again);
    bool called = false;
    {
        // The requester is destroyed at the end of this block, before any answer can arrive.
        QObject shortLived;
        control.RequestReading(again->uniqueName(), &shortLived,
                               [&called](const PlayerReading&) { called = true; });
    }
    // Waiting runs the event loop, so an answer that came back would have been handled by now.
    QTest::qWait(50);
    QVERIFY(!called);
}

void PlayerControlTest::canPowerOff_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<PowerOffPermission>("permission");
    QTest::addColumn<bool>("allowed");
    // Challenge counts as allowed along with yes, since the user may be asked to authenticate.
    QTest::newRow("yes") << "yes" << PowerOffPermission::Yes << true;
    QTest::newRow("challenge") << "challenge" << PowerOffPermission::Challenge << true;
    QTest::newRow("no") << "no" << PowerOffPermission::No << false;
    QTest::newRow("na") << "na" << PowerOffPermission::Unavailable << false;
    // The answer is compared exactly: "YES" in capitals is Unknown.
    QTest::newRow("anything else") << "YES" << PowerOffPermission::Unknown << false;
}

void PlayerControlTest::canPowerOff() {
    QFETCH(QString, answer);
    QFETCH(PowerOffPermission, permission);
    QFETCH(bool, allowed);
    FakeLogind logind(bus_.address());
    QVERIFY(logind.start());
    logind.setCanPowerOff(answer);
    LogindPowerOff power(client_);
    QObject context;
    std::optional<PowerOffPermission> got;
    power.CanPowerOff(&context, [&got](PowerOffPermission p) { got = p; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(*got, permission);
    QCOMPARE(PowerOffAllowed(*got), allowed);
    // Asking whether power-off is possible must not request one.
    QVERIFY(logind.powerOffCalls().isEmpty());
}

void PlayerControlTest::powerOff() {
    FakeLogind logind(bus_.address());
    QVERIFY(logind.start());
    LogindPowerOff power(client_);
    QObject context;
    std::optional<std::pair<bool, QString>> result;
    auto record = [&result](bool accepted, const QString& reason) {
        result = std::make_pair(accepted, reason);
    };

    power.PowerOff(&context, record);
    QTRY_VERIFY(result.has_value());
    QVERIFY(result->first);
    // Interactive, so the system may ask the user to authenticate.
    QCOMPARE(logind.powerOffCalls(), QList<bool>{true});

    // Clears the first result so the QTRY below waits for the second answer.
    result.reset();
    logind.setPowerOffError(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    power.PowerOff(&context, record);
    QTRY_VERIFY(result.has_value());
    QVERIFY(!result->first);
    // The reason passed on is the message that came back with the refusal, not the error name set
    // above.
    QCOMPARE(result->second, QStringLiteral("Power-off refused by the test."));
}

void PlayerControlTest::noLogind() {
    LogindPowerOff power(client_);
    QObject context;
    std::optional<PowerOffPermission> got;
    power.CanPowerOff(&context, [&got](PowerOffPermission p) { got = p; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(*got, PowerOffPermission::Unknown);
    std::optional<bool> accepted;
    power.PowerOff(&context, [&accepted](bool ok, const QString&) { accepted = ok; });
    QTRY_VERIFY(accepted.has_value());
    QVERIFY(!*accepted);
}

// No widgets are needed, so the test runs under a QCoreApplication.
QTEST_GUILESS_MAIN(PlayerControlTest)
#include "tst_playercontrol.moc"
