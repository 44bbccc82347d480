#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QObject;

// One answer of the player to "where are you in the track, and are you playing".
struct PlayerReading {
    enum class Outcome {
        Answered,  // the player answered with a usable status
        NoAnswer,  // no usable answer (time-out, a malformed reply): nothing is known
        Gone,      // the player is no longer on the bus
    };
    Outcome outcome = Outcome::NoAnswer;
    // Playing position in milliseconds; -1 when the player is stopped or gave none.
    qint64 outputTime = -1;
    // The player reports that it is playing (not paused, not stopped).
    bool playing = false;
};

// Control of the desktop's media player: find it, read its position and state, seek,
// stop. MprisPlayerControl (platform/dbus) drives any player that speaks MPRIS 2;
// tests use a recording double or a fake player on a private bus.
//
// A player is named by the unique bus name LocatePlayerWindow found (":1.42"). A command
// locates once and uses that name for every later call, so a user who runs several
// players gets the same one throughout, and a player that quits is noticed instead of
// another one being driven.
class PlayerControl {
public:
    virtual ~PlayerControl() = default;

    // The player to drive, preferring the one the desktop opens playlists with; "" when
    // no player runs.
    virtual QString LocatePlayerWindow() = 0;
    // True while the player of that name is still running.
    virtual bool IsRunning(const QString& player) = 0;
    // Reads position and state, waiting (briefly) for the answer. For commands.
    virtual PlayerReading ReadPlayer(const QString& player) = 0;
    // The same reading without waiting: done is called once, later, on the calling
    // thread; not at all when context is destroyed first. For timers: one call per tick.
    virtual void RequestReading(const QString& player, QObject* context,
                                std::function<void(const PlayerReading&)> done) = 0;
    // Moves the playing track to ms milliseconds. True when the request was sent.
    virtual bool JumpToTime(const QString& player, qint64 ms) = 0;
    // Stops playing. True when the request was sent.
    virtual bool StopPlayback(const QString& player) = 0;

    // The playing position in milliseconds; below 1000 counts as not playing (-1 when
    // stopped or unknown).
    qint64 GetOutputTime(const QString& player) { return ReadPlayer(player).outputTime; }
    bool IsPlaying(const QString& player) { return ReadPlayer(player).playing; }
};
