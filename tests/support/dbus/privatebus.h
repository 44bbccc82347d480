#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

// A message bus of the test's own: a dbus-daemon started with a generated configuration
// in a folder of the test (no service activation, so nothing of the desktop ever starts
// on it), stopped again by stop() or the destructor. Nothing here touches the user's
// session bus or the system bus.
class PrivateBus {
public:
    PrivateBus() = default;
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Starts the daemon with its socket in folder. False (with error() saying why) when it
    // could not be started.
    bool start(const QString& folder);
    void stop();
    bool isRunning() const { return !address_.isEmpty(); }
    const QString& address() const { return address_; }
    const QString& error() const { return error_; }

    // A new connection to the bus under a name of this process's own; closed by stop().
    QDBusConnection connect(const QString& name);
    // Points this process's session and system bus addresses at the private bus, so that
    // even a default-constructed adapter reaches nothing else. Call before any other use
    // of QDBusConnection::sessionBus() or systemBus().
    void becomeSessionAndSystemBus() const;

private:
    QProcess daemon_;
    QString address_;
    QString error_;
    QStringList connections_;
};
