/*
 * Polls the player every 50 ms after Start until it reports playing, then sends the jump. At the
 * deadline the jump is sent anyway and finished reports timedOut. A vanished player ends the seek
 * with finished(false, false). Cancel stops the timer and bumps generation_, so stale replies are
 * dropped.
 */
#include "player/playerseek.h"

#include "platform/playercontrol.h"

PlayerSeek::PlayerSeek(PlayerControl& player, QObject* parent) : QObject(parent), playerControl_(player) {
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, &PlayerSeek::poll);
}

void PlayerSeek::Start(const QString& player, qint64 ms) {
    Cancel();
    player_ = player;
    ms_ = ms;
    deadline_ = QDeadlineTimer(waitLimitMs_);
    timer_.start();
    poll();
}

void PlayerSeek::Cancel() {
    timer_.stop();
    ++generation_;
    readingPending_ = false;
}

void PlayerSeek::poll() {
    // A timeout already queued when Cancel stopped the timer does nothing.
    if (!timer_.isActive()) return;
    if (deadline_.hasExpired()) {
        jump(true);
        return;
    }
    if (readingPending_) return;
    readingPending_ = true;
    const int generation = generation_;
    playerControl_.RequestReading(player_, this, [this, generation](const PlayerReading& reading) {
        if (generation != generation_ || !timer_.isActive()) return;
        readingPending_ = false;
        if (reading.outcome == PlayerReading::Outcome::Gone) {
            Cancel();
            emit finished(false, false);
        } else if (reading.playing) {
            jump(false);
        }
    });
}

void PlayerSeek::jump(bool timedOut) {
    Cancel();
    const bool sent = playerControl_.JumpToTime(player_, ms_);
    emit finished(sent, timedOut);
}
