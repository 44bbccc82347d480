/*
 * Serves one object path on a private bus through a named connection of its own. start connects,
 * registers a virtual object and takes a well-known name. Each incoming method call goes to the
 * subclass's answer, and the reply is sent back on the same connection. leave, or the destructor,
 * unregisters the object and drops the connection. The object is moved to thread_, which the
 * service owns.
 */
#include "fakebusservice.h"

#include <QAtomicInt>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVirtualObject>

class FakeBusService::Object : public QDBusVirtualObject {
public:
    explicit Object(FakeBusService& service) : service_(service) {}
    QString introspect(const QString&) const override { return QString(); }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Signals and other non-call messages are left unhandled by returning false.
        if (message.type() != QDBusMessage::MethodCallMessage) return false;
        const QDBusMessage reply = service_.answer(message);
        // answer runs before this check, so calls that want no reply are still recorded by the
        // subclass.
        if (!message.isReplyRequired()) return true;
        connection.send(reply);
        return true;
    }

private:
    FakeBusService& service_;
};

FakeBusService::FakeBusService(const QString& busAddress, const QString& objectPath)
    : address_(busAddress), path_(objectPath) {
    // connectToBus returns the existing connection for a name it already knows, so the shared
    // atomic counter gives every instance a distinct name.
    static QAtomicInt counter;
    connectionName_ = QStringLiteral("krv-fake-service-%1").arg(counter.fetchAndAddRelaxed(1));
    object_ = std::make_unique<Object>(*this);
    thread_.start();
    object_->moveToThread(&thread_);
}

FakeBusService::~FakeBusService() {
    // The object is unregistered before its thread stops.
    leave();
    thread_.quit();
    thread_.wait();
}

bool FakeBusService::start(const QString& wellKnownName) {
    QDBusConnection bus = QDBusConnection::connectToBus(address_, connectionName_);
    // Set before the later steps, so leave still disconnects when registration fails.
    connected_ = bus.isConnected();
    if (!connected_) return false;
    if (!bus.registerVirtualObject(path_, object_.get(), QDBusConnection::SingleNode)) return false;
    return bus.registerService(wellKnownName);
}

void FakeBusService::leave() {
    if (!connected_) return;
    connected_ = false;
    QDBusConnection bus(connectionName_);
    bus.unregisterObject(path_);
    QDBusConnection::disconnectFromBus(connectionName_);
}

QString FakeBusService::uniqueName() const {
    if (!connected_) return QString();
    return QDBusConnection(connectionName_).baseService();
}
