#pragma once

#include <QString>
#include <functional>

class QObject;

// What the system answers when asked whether this user may power the computer off.
enum class PowerOffPermission {
    Yes,          // allowed at once
    Challenge,    // allowed after the user authenticates (the system asks)
    No,           // refused
    Unavailable,  // the system cannot power off
    Unknown,      // no answer (no power manager on the bus, an error)
};

// True for the answers after which a power-off request can succeed.
inline bool PowerOffAllowed(PowerOffPermission permission) {
    return permission == PowerOffPermission::Yes || permission == PowerOffPermission::Challenge;
}

// Powering the computer off. LogindPowerOff (platform/dbus) asks systemd-logind on the
// system bus; tests use a recording double and never reach the real one.
// Both calls answer later through done, on the calling thread (not at all when context is
// destroyed first), so waiting for the system, or for the user to authenticate, never
// blocks the window.
class PowerOffControl {
public:
    virtual ~PowerOffControl() = default;

    virtual void CanPowerOff(QObject* context, std::function<void(PowerOffPermission)> done) = 0;
    // Asks for the power-off, letting the system ask the user to authenticate. done
    // gets true when the request was accepted, or false and the system's reason.
    virtual void PowerOff(QObject* context,
                          std::function<void(bool accepted, const QString& reason)> done) = 0;
};
