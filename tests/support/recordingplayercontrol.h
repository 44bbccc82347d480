#pragma once

#include <QList>
#include <QStringList>

#include "platform/playercontrol.h"

// A player that answers from the test's script and records every request; nothing is
// sent anywhere. Readings asked for asynchronously are answered from the event loop.
class RecordingPlayerControl : public PlayerControl {
public:
    struct Jump {
        QString player;
        qint64 ms = 0;
    };

    QString LocatePlayerWindow() override {
        ++locateCalls;
        return player;
    }
    bool IsRunning(const QString& name) override { return !name.isEmpty() && name == player; }
    PlayerReading ReadPlayer(const QString& name) override;
    void RequestReading(const QString& name, QObject* context,
                        std::function<void(const PlayerReading&)> done) override;
    bool JumpToTime(const QString& name, qint64 ms) override {
        jumps.append({name, ms});
        return !name.isEmpty();
    }
    bool StopPlayback(const QString& name) override {
        stops << name;
        return !name.isEmpty();
    }

    // Sets the answer: the player's position in ms (-1 stopped) and whether it plays.
    void answer(qint64 outputTime, bool playing);

    QString player = QStringLiteral(":1.7");  // "" = no player runs
    PlayerReading reading;                    // what the player answers while it runs
    int locateCalls = 0;
    int readings = 0;
    QStringList stops;
    QList<Jump> jumps;
};
