/*
 * Finds and drives media players over MPRIS 2. LocatePlayerWindow() lists the
 * "org.mpris.MediaPlayer2.*" names, chooses one (the preferred program first, otherwise the first
 * in sorted order) and returns its owner's unique name. Every later call takes that unique name,
 * so a different process that takes over the well-known name is never addressed by mistake.
 * Readings come from Properties.GetAll on the player interface, read synchronously or through a
 * watcher, and ReadingFromReply() turns each reply into Gone, Answered or a default reading.
 * Seeking reads the current track id first, because SetPosition must name it.
 */
#include "platform/dbus/mprisplayercontrol.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>
#include <QList>
#include <QTimer>
#include <QVariantMap>

#include "platform/dbus/dbusanswers.h"
#include "platform/mprisplayers.h"

namespace {

const QString kPlayerPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// The track id of "no track" (MPRIS 2): never a seek target.
const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
// A reading for a timer tick: waiting longer than a few ticks tells nothing more.
constexpr int kAsyncTimeoutMs = 3000;

// Every call goes to the fixed MPRIS object path on the given bus name.
QDBusMessage PlayerCall(const QString& player, const QString& interface, const QString& method) {
    return QDBusMessage::createMethodCall(player, kObjectPath, interface, method);
}

// A single GetAll on the player interface returns status, position, metadata and CanSeek in one
// round trip.
QDBusMessage GetAllCall(const QString& player) {
    QDBusMessage call = PlayerCall(player, kProperties, QStringLiteral("GetAll"));
    call << kPlayerInterface;
    return call;
}

// Properties.Get of one property on any interface; it is used here for the root interface's
// DesktopEntry.
QDBusMessage GetCall(const QString& player, const QString& interface, const QString& property) {
    QDBusMessage call = PlayerCall(player, kProperties, QStringLiteral("Get"));
    call << interface << property;
    return call;
}

// The a{sv} of a GetAll reply; false when the reply is anything else.
bool PropertiesOf(const QDBusMessage& reply, QVariantMap& properties) {
    // GetAll returns exactly one a{sv} argument; anything else is treated as no answer.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return false;
    return DBusAnswers::ToMap(reply.arguments().constFirst(), properties);
}

// Errors that say the player has left the bus or no longer offers MPRIS.
bool MeansGone(const QDBusMessage& reply) {
    static const QStringList gone = {
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
    };
    // Only these errors mean the player is gone. A timeout or any other error leaves the reading
    // at its default, so a busy player is not given up.
    return reply.type() == QDBusMessage::ErrorMessage && gone.contains(reply.errorName());
}

// The track id of the playing track from the player's properties; "" when there is no
// usable one.
QString TrackIdOf(const QVariantMap& properties) {
    QVariantMap metadata;
    if (!DBusAnswers::ToMap(properties.value(QStringLiteral("Metadata")), metadata)) return {};
    const QVariant id = metadata.value(QStringLiteral("mpris:trackid"));
    QString path;
    // The specification makes the track id an object path, but a string is accepted too.
    if (id.metaType() == QMetaType::fromType<QDBusObjectPath>())
        path = id.value<QDBusObjectPath>().path();
    else if (id.metaType() == QMetaType::fromType<QString>())  // players that send a string
        path = id.toString();
    // The path is validated before it can be sent back to the player in SetPosition. The "no
    // track" id is refused, because it names no track to seek in.
    if (!DBusAnswers::IsObjectPath(path) || path == kNoTrack) return {};
    return path;
}

}  // namespace

MprisPlayerControl::MprisPlayerControl(const QDBusConnection& bus) : bus_(bus) {}

QString MprisPlayerControl::LocatePlayerWindow() {
    // interface() can be null on a connection without a bus daemon, so it is checked before use.
    if (!bus_.isConnected() || !bus_.interface()) return {};
    const QDBusReply<QStringList> names = bus_.interface()->registeredServiceNames();
    if (!names.isValid()) return {};
    QStringList players;
    for (const QString& name : names.value())
        if (name.startsWith(kPlayerPrefix) && DBusAnswers::IsWellKnownName(name)) players << name;
    if (players.isEmpty()) return {};
    // The bus lists names in no set order; sorted, the same player wins every time.
    players.sort();
    QString chosen = preferredAmong(players);
    // With no preferred match, the first name in alphabetical order is used.
    if (chosen.isEmpty()) chosen = players.constFirst();
    const QDBusReply<QString> owner = bus_.interface()->serviceOwner(chosen);
    // The owner must be a well-formed unique name. It is what callers store and pass back to the
    // other methods.
    if (!owner.isValid() || !DBusAnswers::IsUniqueName(owner.value())) return {};
    return owner.value();
}

QString MprisPlayerControl::preferredAmong(const QStringList& players) {
    // An empty result means no preference is set or it could not be resolved, and
    // LocatePlayerWindow() then falls back to the first player.
    const QString wanted = PlayerProgramName(preferred_);
    if (wanted.isEmpty()) return {};
    // Most players name their bus after their program ("org.mpris.MediaPlayer2.vlc",
    // "...vlc.instance4711"): no need to ask them.
    for (const QString& name : players)
        if (name.mid(kPlayerPrefix.size()).section(QLatin1Char('.'), 0, 0).toLower() == wanted) return name;
    // Otherwise their desktop entries, asked of all at once.
    QList<QDBusPendingCall> calls;
    // All calls are sent before any is waited on, so the total wait is about one callTimeoutMs_
    // instead of one per player.
    for (const QString& name : players)
        calls << bus_.asyncCall(GetCall(name, kRootInterface, QStringLiteral("DesktopEntry")),
                                callTimeoutMs_);
    for (qsizetype i = 0; i < players.size(); ++i) {
        // Each call blocks until it is answered or times out. Replies are taken in list order, so
        // the first matching player in sorted order wins.
        calls[i].waitForFinished();
        const QDBusMessage reply = calls[i].reply();
        // Players that do not answer, or answer with something other than a single string, are
        // skipped.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) continue;
        const QVariant entry = DBusAnswers::Unwrapped(reply.arguments().constFirst());
        if (entry.metaType() != QMetaType::fromType<QString>()) continue;
        // DesktopEntry has no ".desktop" suffix, so one is added and the entry goes through the
        // same PlayerProgramName() as the preferred program.
        if (PlayerProgramName(entry.toString() + QStringLiteral(".desktop")) == wanted) return players.at(i);
    }
    return {};
}

bool MprisPlayerControl::IsRunning(const QString& player) {
    // A name that is not a unique name is never sent to the bus daemon.
    if (!DBusAnswers::IsUniqueName(player) || !bus_.isConnected() || !bus_.interface()) return false;
    const QDBusReply<bool> registered = bus_.interface()->isServiceRegistered(player);
    return registered.isValid() && registered.value();
}

PlayerReading MprisPlayerControl::ReadingFromReply(const QDBusMessage& reply) {
    PlayerReading reading;
    if (MeansGone(reply)) {
        reading.outcome = PlayerReading::Outcome::Gone;
        return reading;
    }
    QVariantMap properties;
    // Anything that is neither a "gone" error nor a proper GetAll reply leaves the reading at its
    // default outcome.
    if (!PropertiesOf(reply, properties)) return reading;
    const QVariant status = properties.value(QStringLiteral("PlaybackStatus"));
    if (status.metaType() != QMetaType::fromType<QString>()) return reading;
    const QString state = status.toString();
    const bool stopped = state == QLatin1String("Stopped");
    // Any other status string, or a status of the wrong type, gives no answer instead of a guess.
    if (!stopped && state != QLatin1String("Playing") && state != QLatin1String("Paused")) return reading;
    reading.outcome = PlayerReading::Outcome::Answered;
    reading.playing = state == QLatin1String("Playing");
    qint64 microseconds = -1;
    // The position is read only while playing or paused. A negative or non-integer position is
    // ignored, and outputTime keeps its default.
    if (!stopped && DBusAnswers::ToInt64(properties.value(QStringLiteral("Position")), microseconds) &&
        microseconds >= 0)
        reading.outputTime = microseconds / 1000;
    return reading;
}

PlayerReading MprisPlayerControl::ReadPlayer(const QString& player) {
    PlayerReading reading;
    if (!DBusAnswers::IsUniqueName(player)) {
        // A malformed player name can never be answered, so it counts as Gone, unlike a lost bus
        // connection, which gives the default reading.
        reading.outcome = PlayerReading::Outcome::Gone;
        return reading;
    }
    if (!bus_.isConnected()) return reading;
    return ReadingFromReply(bus_.call(GetAllCall(player), QDBus::Block, callTimeoutMs_));
}

void MprisPlayerControl::RequestReading(const QString& player, QObject* context,
                                        std::function<void(const PlayerReading&)> done) {
    if (!context || !done) return;
    // These failures are reported through a zero timer on context, so done is called on the event
    // loop as on the normal path.
    if (!DBusAnswers::IsUniqueName(player) || !bus_.isConnected()) {
        PlayerReading reading;
        if (!DBusAnswers::IsUniqueName(player)) reading.outcome = PlayerReading::Outcome::Gone;
        QTimer::singleShot(0, context, [done = std::move(done), reading] { done(reading); });
        return;
    }
    // This uses the fixed 3 s limit, not callTimeoutMs_, because the reading serves a timer tick.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(GetAllCall(player), kAsyncTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        done(ReadingFromReply(watcher->reply()));
    });
}

bool MprisPlayerControl::JumpToTime(const QString& player, qint64 ms) {
    if (ms < 0 || !DBusAnswers::IsUniqueName(player) || !bus_.isConnected()) return false;
    // The track id is read now: SetPosition is ignored unless it names the playing track.
    QVariantMap properties;
    if (!PropertiesOf(bus_.call(GetAllCall(player), QDBus::Block, callTimeoutMs_), properties)) return false;
    const QVariant canSeek = properties.value(QStringLiteral("CanSeek"));
    // Seeking is refused only when CanSeek is a bool and false. If it is missing or of another
    // type, the seek is still tried.
    if (canSeek.metaType() == QMetaType::fromType<bool>() && !canSeek.toBool()) return false;
    const QString track = TrackIdOf(properties);
    if (track.isEmpty()) return false;
    QDBusMessage call = PlayerCall(player, kPlayerInterface, QStringLiteral("SetPosition"));
    // Milliseconds are converted to microseconds: 90,000 ms is sent as 90,000,000.
    call << QVariant::fromValue(QDBusObjectPath(track)) << QVariant::fromValue(qlonglong(ms) * 1000);
    // send() does not wait for a reply. True means the call was queued, not that the player moved.
    return bus_.send(call);
}

bool MprisPlayerControl::StopPlayback(const QString& player) {
    if (!DBusAnswers::IsUniqueName(player) || !bus_.isConnected()) return false;
    // Like the seek, this is sent without waiting; true only says the message went out.
    return bus_.send(PlayerCall(player, kPlayerInterface, QStringLiteral("Stop")));
}
