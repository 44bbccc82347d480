/*
 * Acts as an MPRIS player on a private bus. Its properties are built fresh from the fields on each
 * Get or GetAll, so a setter takes effect at the next reading. SetPosition and Stop are recorded
 * for the test to read back. Every member that touches the fields, including the answer on the
 * service thread, holds mutex_. Any call it does not recognise gets an UnknownMethod error.
 */
#include "fakemprisplayer.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMutexLocker>

namespace {

// The three interfaces that answer compares against.
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

FakeMprisPlayer::FakeMprisPlayer(const QString& busAddress, const QString& busName)
    : FakeBusService(busAddress, QStringLiteral("/org/mpris/MediaPlayer2")), busName_(busName) {}

bool FakeMprisPlayer::start() { return FakeBusService::start(busName()); }

void FakeMprisPlayer::setStatus(const QString& status) {
    QMutexLocker lock(&mutex_);
    status_ = status;
}

void FakeMprisPlayer::setPositionUs(qint64 us) {
    QMutexLocker lock(&mutex_);
    positionUs_ = us;
}

void FakeMprisPlayer::setRawPosition(const QVariant& value) {
    QMutexLocker lock(&mutex_);
    rawPosition_ = value;
}

void FakeMprisPlayer::setTrackId(const QString& trackId, bool sendAsString) {
    QMutexLocker lock(&mutex_);
    trackId_ = trackId;
    trackIdAsString_ = sendAsString;
}

void FakeMprisPlayer::setCanSeek(bool on) {
    QMutexLocker lock(&mutex_);
    canSeek_ = on;
}

void FakeMprisPlayer::setDesktopEntry(const QString& entry) {
    QMutexLocker lock(&mutex_);
    desktopEntry_ = entry;
}

QList<FakeMprisPlayer::SeekCall> FakeMprisPlayer::seekCalls() const {
    QMutexLocker lock(&mutex_);
    return seeks_;
}

int FakeMprisPlayer::stopCalls() const {
    QMutexLocker lock(&mutex_);
    return stops_;
}

int FakeMprisPlayer::readings() const {
    QMutexLocker lock(&mutex_);
    return readings_;
}

// Called only from answer, which already holds mutex_.
QVariantMap FakeMprisPlayer::rootProperties() const {
    return {{QStringLiteral("Identity"), QStringLiteral("Karvon Test Player")},
            {QStringLiteral("DesktopEntry"), desktopEntry_},
            {QStringLiteral("CanQuit"), false},
            {QStringLiteral("CanRaise"), false},
            {QStringLiteral("HasTrackList"), false},
            {QStringLiteral("SupportedUriSchemes"), QStringList{QStringLiteral("file")}},
            {QStringLiteral("SupportedMimeTypes"), QStringList{QStringLiteral("audio/mpeg")}}};
}

QVariantMap FakeMprisPlayer::playerProperties() const {
    QVariantMap metadata;
    // The object-path form is the proper MPRIS type. The plain string lets a test send a malformed
    // track id.
    if (trackIdAsString_)
        metadata.insert(QStringLiteral("mpris:trackid"), trackId_);
    else
        metadata.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId_)));
    // A fixed length of 600,000,000 µs, which is ten minutes.
    metadata.insert(QStringLiteral("mpris:length"), qlonglong(600000000));
    metadata.insert(QStringLiteral("xesam:title"), QStringLiteral("Live Set"));
    QVariantMap properties{{QStringLiteral("PlaybackStatus"), status_},
                           {QStringLiteral("Rate"), 1.0},
                           {QStringLiteral("Volume"), 1.0},
                           {QStringLiteral("Metadata"), metadata},
                           {QStringLiteral("CanSeek"), canSeek_},
                           {QStringLiteral("CanControl"), true},
                           {QStringLiteral("CanPlay"), true},
                           {QStringLiteral("CanPause"), true},
                           {QStringLiteral("CanGoNext"), false},
                           {QStringLiteral("CanGoPrevious"), false},
                           {QStringLiteral("MinimumRate"), 1.0},
                           {QStringLiteral("MaximumRate"), 1.0}};
    // A valid raw value replaces the numeric position. Passing an invalid QVariant to
    // setRawPosition goes back to positionUs_.
    if (rawPosition_.isValid())
        properties.insert(QStringLiteral("Position"), rawPosition_);
    else
        properties.insert(QStringLiteral("Position"), qlonglong(positionUs_));
    return properties;
}

QDBusMessage FakeMprisPlayer::answer(const QDBusMessage& call) {
    QMutexLocker lock(&mutex_);
    const QList<QVariant> args = call.arguments();
    // Counted as a reading even when the interface turns out to be unknown.
    if (call.interface() == kProperties && call.member() == QLatin1String("GetAll") && args.size() == 1) {
        ++readings_;
        const QString interface = args.at(0).toString();
        if (interface == kRoot) return call.createReply(QVariant::fromValue(rootProperties()));
        if (interface == kPlayer) return call.createReply(QVariant::fromValue(playerProperties()));
        return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                                     interface);
    }
    if (call.interface() == kProperties && call.member() == QLatin1String("Get") && args.size() == 2) {
        ++readings_;
        const QString interface = args.at(0).toString();
        // An unknown interface yields an empty map, so every name asked for ends in
        // UnknownProperty.
        const QVariantMap properties = interface == kRoot     ? rootProperties()
                                       : interface == kPlayer ? playerProperties()
                                                              : QVariantMap();
        const QString name = args.at(1).toString();
        if (!properties.contains(name))
            return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), name);
        // Get returns a variant, so the value is wrapped in QDBusVariant rather than sent bare.
        return call.createReply(QVariant::fromValue(QDBusVariant(properties.value(name))));
    }
    if (call.interface() == kPlayer && call.member() == QLatin1String("SetPosition") && args.size() == 2) {
        // The seek is only recorded: positionUs_ is left unchanged, so Position does not follow
        // it.
        seeks_.append({args.at(0).value<QDBusObjectPath>().path(), args.at(1).toLongLong()});
        return call.createReply();
    }
    // Accepted with any arguments. Setting the status means the next reading reports Stopped.
    if (call.interface() == kPlayer && call.member() == QLatin1String("Stop")) {
        ++stops_;
        status_ = QStringLiteral("Stopped");
        return call.createReply();
    }
    return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), call.member());
}
