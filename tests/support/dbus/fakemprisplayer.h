#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "fakebusservice.h"

// A small MPRIS 2 player for the tests and benchmarks: it answers Position,
// PlaybackStatus, Metadata (with mpris:trackid), CanSeek, CanControl, Identity and
// DesktopEntry, and records SetPosition and Stop. Stop makes it "Stopped".
class FakeMprisPlayer : public FakeBusService {
public:
    // busName: the part after "org.mpris.MediaPlayer2." ("krvfake", "vlc.instance2").
    explicit FakeMprisPlayer(const QString& busAddress, const QString& busName = QStringLiteral("krvfake"));

    bool start();
    QString busName() const { return QStringLiteral("org.mpris.MediaPlayer2.") + busName_; }

    struct SeekCall {
        QString trackId;
        qint64 positionUs = 0;
    };

    // "Playing", "Paused", "Stopped" (or any text, to send a malformed answer).
    void setStatus(const QString& status);
    void setPositionUs(qint64 us);
    // Sent in place of the position, to send a value of the wrong type; invalid = none.
    void setRawPosition(const QVariant& value);
    // A QDBusObjectPath text; sent as a string instead when sendAsString.
    void setTrackId(const QString& trackId, bool sendAsString = false);
    void setCanSeek(bool on);
    void setDesktopEntry(const QString& entry);

    QList<SeekCall> seekCalls() const;
    int stopCalls() const;
    // Properties.Get and GetAll calls answered so far.
    int readings() const;

protected:
    QDBusMessage answer(const QDBusMessage& call) override;

private:
    QVariantMap rootProperties() const;
    QVariantMap playerProperties() const;

    QString busName_;
    QString status_ = QStringLiteral("Stopped");
    qint64 positionUs_ = 0;
    QVariant rawPosition_;
    QString trackId_ = QStringLiteral("/org/krv/fake/track/1");
    bool trackIdAsString_ = false;
    bool canSeek_ = true;
    QString desktopEntry_ = QStringLiteral("krvfakeplayer");
    QList<SeekCall> seeks_;
    int stops_ = 0;
    int readings_ = 0;
};
