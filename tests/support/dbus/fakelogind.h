#pragma once

#include <QList>
#include <QString>

#include "fakebusservice.h"

// A stand-in for systemd-logind's Manager on a private bus: answers CanPowerOff with a
// set text and records PowerOff requests (their "interactive" flag) without doing
// anything, or refuses them with an error.
class FakeLogind : public FakeBusService {
public:
    explicit FakeLogind(const QString& busAddress);

    bool start();
    void setCanPowerOff(const QString& answer);
    // An error name makes PowerOff fail with it; "" lets it succeed.
    void setPowerOffError(const QString& errorName);
    QList<bool> powerOffCalls() const;

protected:
    QDBusMessage answer(const QDBusMessage& call) override;

private:
    QString canPowerOff_ = QStringLiteral("yes");
    QString powerOffError_;
    QList<bool> powerOffs_;
};
