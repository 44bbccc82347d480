#pragma once

#include <QDBusMessage>
#include <QMutex>
#include <QString>
#include <QThread>
#include <memory>

// A stand-in service of the test on a private bus: its own connection and an object
// that answers every call to one path. Calls are answered on a thread of the service's
// own, so the code under test may call it synchronously from the main thread.
class FakeBusService {
public:
    FakeBusService(const QString& busAddress, const QString& objectPath);
    virtual ~FakeBusService();
    FakeBusService(const FakeBusService&) = delete;
    FakeBusService& operator=(const FakeBusService&) = delete;

    // Connects, serves the object and takes wellKnownName. False when any step failed.
    bool start(const QString& wellKnownName);
    // Closes the connection: the service's unique name and its well-known name leave
    // the bus, as when a program quits.
    void leave();
    // ":1.n" while connected.
    QString uniqueName() const;

protected:
    // The reply to one call (message.createReply or createErrorReply). Runs on the
    // service's thread: state shared with the test is guarded by mutex_.
    virtual QDBusMessage answer(const QDBusMessage& call) = 0;

    mutable QMutex mutex_;

private:
    class Object;

    QString address_;
    QString path_;
    QString connectionName_;
    QThread thread_;
    std::unique_ptr<Object> object_;
    bool connected_ = false;
};
