#pragma once

#include <QDBusConnection>

#include "platform/poweroffcontrol.h"

// PowerOffControl through systemd-logind (org.freedesktop.login1.Manager on the system
// bus): CanPowerOff, then PowerOff(true), which lets polkit ask the user to authenticate
// when the system wants it.
class LogindPowerOff : public PowerOffControl {
public:
    // bus: the system bus. Tests hand in a private bus with a stand-in for logind.
    explicit LogindPowerOff(const QDBusConnection& bus = QDBusConnection::systemBus());

    void CanPowerOff(QObject* context, std::function<void(PowerOffPermission)> done) override;
    void PowerOff(QObject* context, std::function<void(bool accepted, const QString& reason)> done) override;

    // logind's answer to CanPowerOff as a permission; Unknown for anything unexpected.
    static PowerOffPermission PermissionFromAnswer(const QString& answer);

private:
    QDBusConnection bus_;
};
