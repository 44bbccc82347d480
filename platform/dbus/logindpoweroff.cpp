/*
 * Asks systemd-logind over D-Bus whether the machine may power off, and asks it to do so. Both
 * calls are asynchronous. A QDBusPendingCallWatcher, parented to the caller's context, delivers
 * the result to done on the event loop. When the bus is down, the result is still posted to the
 * event loop, so done never runs inside the call that started it.
 */
#include "platform/dbus/logindpoweroff.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QTimer>

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
// 10 s for the permission question, which needs no user input.
constexpr int kQuestionTimeoutMs = 10000;
// PowerOff(true) returns once polkit has let the request through, which may wait for the
// user to type a password.
constexpr int kPowerOffTimeoutMs = 10 * 60 * 1000;

QDBusMessage ManagerCall(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kManager, method);
}

}  // namespace

LogindPowerOff::LogindPowerOff(const QDBusConnection& bus) : bus_(bus) {}

// Any text other than the four known answers, including an empty one, maps to Unknown.
PowerOffPermission LogindPowerOff::PermissionFromAnswer(const QString& answer) {
    if (answer == QLatin1String("yes")) return PowerOffPermission::Yes;
    if (answer == QLatin1String("challenge")) return PowerOffPermission::Challenge;
    if (answer == QLatin1String("no")) return PowerOffPermission::No;
    if (answer == QLatin1String("na")) return PowerOffPermission::Unavailable;
    return PowerOffPermission::Unknown;
}

void LogindPowerOff::CanPowerOff(QObject* context, std::function<void(PowerOffPermission)> done) {
    // With no context or no callback, nothing is sent and done is never called.
    if (!context || !done) return;
    if (!bus_.isConnected()) {
        // The result is posted with a zero timer tied to context, so it arrives later, as the bus
        // path's does. If context is destroyed first, done is dropped.
        QTimer::singleShot(0, context, [done = std::move(done)] { done(PowerOffPermission::Unknown); });
        return;
    }
    // The watcher is a child of context, so destroying context also deletes a watcher that never
    // finished.
    auto* watcher = new QDBusPendingCallWatcher(
        bus_.asyncCall(ManagerCall(QStringLiteral("CanPowerOff")), kQuestionTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done = std::move(done)] {
        // deleteLater() deletes only after this slot returns, so reading the reply below is still
        // valid.
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        PowerOffPermission permission = PowerOffPermission::Unknown;
        // Only a reply with exactly one string argument is trusted. Errors, timeouts and replies
        // of the wrong shape give Unknown.
        if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1 &&
            reply.arguments().constFirst().metaType() == QMetaType::fromType<QString>())
            permission = PermissionFromAnswer(reply.arguments().constFirst().toString());
        done(permission);
    });
}

void LogindPowerOff::PowerOff(QObject* context, std::function<void(bool, const QString&)> done) {
    if (!context || !done) return;
    if (!bus_.isConnected()) {
        QTimer::singleShot(0, context, [done = std::move(done)] {
            done(false, QStringLiteral("The system bus cannot be reached."));
        });
        return;
    }
    QDBusMessage call = ManagerCall(QStringLiteral("PowerOff"));
    call << true;  // interactive: polkit may ask the user
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kPowerOffTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        // On failure, logind's or polkit's error message is passed on, and the error name is used
        // when the message is empty.
        if (reply.type() == QDBusMessage::ReplyMessage)
            done(true, QString());
        else
            done(false, reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
    });
}
