/*
 * Both calls count themselves and answer later through a zero-delay timer on context; the scripted
 * values are captured at call time, so changing them afterwards does not alter an answer already
 * pending.
 */
#include "recordingpoweroff.h"

#include <QTimer>

void RecordingPowerOff::CanPowerOff(QObject* context, std::function<void(PowerOffPermission)> done) {
    ++questions;
    QTimer::singleShot(0, context, [done = std::move(done), answer = permission] { done(answer); });
}

void RecordingPowerOff::PowerOff(QObject* context, std::function<void(bool, const QString&)> done) {
    ++requests;
    // The reason is passed only with a refusal; an accepted request gets an empty string.
    QTimer::singleShot(0, context, [done = std::move(done), ok = accept, why = accept ? QString() : reason] {
        done(ok, why);
    });
}
