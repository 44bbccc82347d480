/*
 * Acts as logind's Manager interface on a private bus. answer runs on the service thread while the
 * setters and powerOffCalls run on the test's thread, so each takes mutex_.
 */
#include "fakelogind.h"

#include <QMutexLocker>

FakeLogind::FakeLogind(const QString& busAddress)
    : FakeBusService(busAddress, QStringLiteral("/org/freedesktop/login1")) {}

bool FakeLogind::start() { return FakeBusService::start(QStringLiteral("org.freedesktop.login1")); }

void FakeLogind::setCanPowerOff(const QString& answer) {
    QMutexLocker lock(&mutex_);
    canPowerOff_ = answer;
}

void FakeLogind::setPowerOffError(const QString& errorName) {
    QMutexLocker lock(&mutex_);
    powerOffError_ = errorName;
}

QList<bool> FakeLogind::powerOffCalls() const {
    QMutexLocker lock(&mutex_);
    return powerOffs_;
}

QDBusMessage FakeLogind::answer(const QDBusMessage& call) {
    QMutexLocker lock(&mutex_);
    if (call.interface() != QLatin1String("org.freedesktop.login1.Manager"))
        return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                                     call.interface());
    // Answers with the set text whatever arguments came.
    if (call.member() == QLatin1String("CanPowerOff")) return call.createReply(canPowerOff_);
    // The flag is recorded before the error check, so refused calls also show up in powerOffCalls.
    if (call.member() == QLatin1String("PowerOff") && call.arguments().size() == 1) {
        powerOffs_.append(call.arguments().constFirst().toBool());
        if (!powerOffError_.isEmpty())
            return call.createErrorReply(powerOffError_, QStringLiteral("Power-off refused by the test."));
        return call.createReply();
    }
    return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), call.member());
}
