/*
 * Synchronous reads compare the asked name with the scripted player, and asynchronous reads reuse
 * that check but hand the result over later through the event loop.
 */
#include "recordingplayercontrol.h"

#include <QTimer>

PlayerReading RecordingPlayerControl::ReadPlayer(const QString& name) {
    ++readings;
    // An empty player, or any other name than the one set, reads as Gone, which lets a test act
    // out a player that has quit.
    if (name.isEmpty() || name != player) {
        PlayerReading gone;
        gone.outcome = PlayerReading::Outcome::Gone;
        return gone;
    }
    return reading;
}

void RecordingPlayerControl::RequestReading(const QString& name, QObject* context,
                                            std::function<void(const PlayerReading&)> done) {
    // The reading is taken and counted now but delivered by a zero-delay timer bound to context,
    // so done runs only once control is back in the event loop, and never if context is destroyed
    // first.
    const PlayerReading answer = ReadPlayer(name);
    QTimer::singleShot(0, context, [done = std::move(done), answer] { done(answer); });
}

void RecordingPlayerControl::answer(qint64 outputTime, bool playing) {
    // Marks the reading Answered so ReadPlayer returns these values while the named player runs.
    reading.outcome = PlayerReading::Outcome::Answered;
    reading.outputTime = outputTime;
    reading.playing = playing;
}
