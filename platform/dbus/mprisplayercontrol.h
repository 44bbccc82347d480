#pragma once

#include <QDBusConnection>
#include <QString>

#include "platform/playercontrol.h"

class QDBusMessage;

// PlayerControl over MPRIS 2 on the D-Bus session bus. Players are the bus names
// "org.mpris.MediaPlayer2.*"; each one found is addressed by its unique name afterwards.
// Every answer is checked before use: a reply of the wrong type or shape counts as no
// answer, a track id that is no object path is never sent back.
class MprisPlayerControl : public PlayerControl {
public:
    // bus: the session bus, or a private bus in tests.
    explicit MprisPlayerControl(const QDBusConnection& bus = QDBusConnection::sessionBus());

    // The program the desktop opens playlists with (a full path or a desktop entry id);
    // among several players, the one whose desktop entry or bus name is that program is
    // preferred.
    void setPreferredProgram(const QString& program) { preferred_ = program; }
    const QString& preferredProgram() const { return preferred_; }
    // How long a synchronous call waits for the player (ms).
    void setCallTimeout(int ms) { callTimeoutMs_ = ms; }

    QString LocatePlayerWindow() override;
    bool IsRunning(const QString& player) override;
    PlayerReading ReadPlayer(const QString& player) override;
    void RequestReading(const QString& player, QObject* context,
                        std::function<void(const PlayerReading&)> done) override;
    bool JumpToTime(const QString& player, qint64 ms) override;
    bool StopPlayback(const QString& player) override;

    // The reading in a reply to Properties.GetAll of the player interface.
    static PlayerReading ReadingFromReply(const QDBusMessage& reply);

private:
    QString preferredAmong(const QStringList& players);

    QDBusConnection bus_;
    QString preferred_;
    int callTimeoutMs_ = 2000;
};
