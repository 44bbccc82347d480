/*
 * Each timer timeout runs tick, and through it the handler.
 */
#include "player/ticksource.h"

TimerTickSource::TimerTickSource(int intervalMs) {
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}
