// One reading of the player's position through PlayerControl (Properties.GetAll of the
// MPRIS player interface, every answer checked) against bare QtDBus reads of the same two
// properties, Position and PlaybackStatus, from the same stand-in player. Each run starts
// a message bus of its own and stops it again; the desktop's buses are never used.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QTemporaryDir>
#include <memory>

#include "benchpairs.h"
#include "fakemprisplayer.h"
#include "platform/dbus/mprisplayercontrol.h"
#include "privatebus.h"

namespace {

// A private bus with a playing stand-in player on it, and a client connection.
struct PlayerOnBus {
    QTemporaryDir dir;
    PrivateBus bus;
    std::unique_ptr<FakeMprisPlayer> player;
    QDBusConnection client{QString()};
    QString name;  // the player's unique bus name

    bool start() {
        static int runs = 0;
        if (!dir.isValid() || !bus.start(dir.path())) return false;
        player = std::make_unique<FakeMprisPlayer>(bus.address());
        if (!player->start()) return false;
        player->setStatus(QStringLiteral("Playing"));
        player->setPositionUs(3725400000);
        client = bus.connect(QStringLiteral("krvbench-client-%1").arg(++runs));
        name = player->uniqueName();
        return client.isConnected();
    }
    ~PlayerOnBus() {
        player.reset();
        bus.stop();
    }
};

QDBusMessage GetProperty(const QString& player, const char* property) {
    QDBusMessage call = QDBusMessage::createMethodCall(player, QStringLiteral("/org/mpris/MediaPlayer2"),
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << QStringLiteral("org.mpris.MediaPlayer2.Player") << QString::fromLatin1(property);
    return call;
}

void ReadThroughPlayerControl(benchmark::State& state) {
    PlayerOnBus setup;
    if (!setup.start()) {
        state.SkipWithError("no private bus");
        return;
    }
    MprisPlayerControl control(setup.client);
    for (auto _ : state) {
        const PlayerReading reading = control.ReadPlayer(setup.name);
        if (reading.outputTime != 3725400) state.SkipWithError("wrong reading");
        benchmark::DoNotOptimize(reading.outputTime);
    }
}

// The bare read: both properties asked at once and both answers awaited, nothing checked
// beyond taking the values out.
void ReadTwoPropertiesBare(benchmark::State& state) {
    PlayerOnBus setup;
    if (!setup.start()) {
        state.SkipWithError("no private bus");
        return;
    }
    const QDBusMessage position = GetProperty(setup.name, "Position");
    const QDBusMessage status = GetProperty(setup.name, "PlaybackStatus");
    for (auto _ : state) {
        QDBusPendingCall a = setup.client.asyncCall(position);
        QDBusPendingCall b = setup.client.asyncCall(status);
        a.waitForFinished();
        b.waitForFinished();
        const qlonglong us = a.reply().arguments().value(0).value<QDBusVariant>().variant().toLongLong();
        const QString playing = b.reply().arguments().value(0).value<QDBusVariant>().variant().toString();
        benchmark::DoNotOptimize(us);
        benchmark::DoNotOptimize(playing.size());
    }
}

const int registered = [] {
    RegisterPair("player_position_read", ReadThroughPlayerControl, ReadTwoPropertiesBare, 1.5,
                 "PlayerControl::ReadPlayer vs bare QtDBus Get of Position and PlaybackStatus");
    return 0;
}();

}  // namespace
