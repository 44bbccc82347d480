/*
 * Seeds one generator from the millisecond clock; the returned closure shares it and draws the
 * next double on each call.
 */
#include "core/commands/randomfraction.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <memory>

RandomFraction ClockSeededRandom() {
    auto generator = std::make_shared<QRandomGenerator>(quint32(QDateTime::currentMSecsSinceEpoch()));
    return [generator] { return generator->generateDouble(); };
}
