/*
 * Runs one non-blocking HTTP fetch. start parses the address, then either takes a dotted IPv4 host
 * as it is or resolves the name asynchronously. connectTo opens a socket, writes the GET request
 * once connected and gathers the reply in readSome. Every outcome goes through finish: succeed
 * handles a complete reply or a server close, and fail handles a bad address, failed lookup,
 * socket error, timeout or oversize reply. finish runs cleanUp before emitting finished, and
 * cleanUp bumps generation_ so queued callbacks of an ended exchange see a stale run and do
 * nothing; running_ guards the other handlers the same way.
 */
#include "tools/updatecheck/urlfetch.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>
#include <QTimer>

#include "tools/updatecheck/updatereply.h"

namespace {

// Returns the normalised text only for a literal four-part IPv4 address, and "" for names, IPv6
// and short forms, so start and ResolveHost can skip a name lookup.
QString DottedIPv4(const QString& host) {
    QHostAddress address;
    if (!address.setAddress(host) || address.protocol() != QAbstractSocket::IPv4Protocol) return {};
    // "127.1" parses too; only the four dotted numbers count as an address as it is.
    if (host.count(QLatin1Char('.')) != 3) return {};
    return address.toString();
}

// Takes the first IPv4 entry of a lookup result; an IPv6-only answer or a lookup error gives "",
// which lookedUp treats as failure.
QString FirstIPv4(const QHostInfo& info) {
    if (info.error() != QHostInfo::NoError) return {};
    for (const QHostAddress& address : info.addresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol) return address.toString();
    return {};
}

}  // namespace

UrlFetch::UrlFetch(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    // The single-shot timer bounds the whole exchange, from start through lookup and connection to
    // the last byte, and its timeout goes to fail.
    connect(timer_, &QTimer::timeout, this, &UrlFetch::fail);
}

UrlFetch::~UrlFetch() { cleanUp(); }

QString UrlFetch::ResolveHost(const QString& host) {
    const QString dotted = DottedIPv4(host);
    if (!dotted.isEmpty()) return dotted;
    return FirstIPv4(QHostInfo::fromName(host));
}

bool UrlFetch::start(const QString& url) {
    if (running_) return false;
    running_ = true;
    reply_.clear();
    address_ = ParseUpdateAddress(url);
    // The timer starts before anything can fail, so even the invalid-address path is bounded.
    timer_->start(timeLimitMs_);
    if (!address_.valid) {
        // Reported from the event loop like every other outcome.
        QTimer::singleShot(0, this, [this, run = generation_] {
            if (run == generation_) fail();
        });
        return true;
    }
    const QString dotted = DottedIPv4(address_.host);
    if (!dotted.isEmpty()) {
        connectTo(dotted);
    } else {
        // Bumping first gives this lookup a run of its own, so an answer for an earlier exchange
        // carries an older run and is ignored.
        const int run = ++generation_;
        lookupId_ = QHostInfo::lookupHost(address_.host, this, [this, run](const QHostInfo& info) {
            if (run == generation_) lookedUp(FirstIPv4(info));
        });
    }
    return true;
}

void UrlFetch::lookedUp(const QString& address) {
    // The lookup has answered, so cleanUp must not try to abort it.
    lookupId_ = -1;
    if (!running_) return;
    if (address.isEmpty()) {
        fail();
        return;
    }
    connectTo(address);
}

void UrlFetch::connectTo(const QString& address) {
    socket_ = new QTcpSocket(this);
    connect(socket_, &QTcpSocket::connected, this, [this] {
        // The request is written only once the connection is up.
        socket_->write(BuildRequest(RequestMethod::Get, address_.url, address_.hostHeader, 0, 0));
    });
    connect(socket_, &QTcpSocket::readyRead, this, &UrlFetch::readSome);
    // A clean close ends the reply; succeed reads whatever is still buffered before finishing.
    connect(socket_, &QTcpSocket::disconnected, this, &UrlFetch::succeed);
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The server closing the connection is how a reply ends.
        if (error == QAbstractSocket::RemoteHostClosedError) succeed();
        else fail();
    });
    socket_->connectToHost(QHostAddress(address), address_.port);
}

void UrlFetch::readSome() {
    if (!running_ || !socket_) return;
    // Reads at most one byte past the limit, so an oversize reply is detected without buffering
    // more. Example: with a limit of 8192 and 8000 bytes held, up to 193 bytes are read, and
    // reaching 8193 fails.
    reply_ += socket_->read(maxReplyBytes_ + 1 - reply_.size());
    if (reply_.size() > maxReplyBytes_) {
        fail();
        return;
    }
    // A reply that is complete by its own account finishes without waiting for the server to
    // close.
    if (ReplyComplete(reply_)) succeed();
}

void UrlFetch::succeed() {
    if (!running_) return;
    // Drains bytes still buffered in the socket, again capped at one past the limit.
    if (socket_) reply_ += socket_->read(maxReplyBytes_ + 1 - reply_.size());
    if (reply_.size() > maxReplyBytes_) {
        fail();
        return;
    }
    finish(reply_);
}

void UrlFetch::fail() {
    // Only a running exchange reports, so a later fail from the timer or the socket after finish
    // does nothing.
    if (running_) finish({});
}

void UrlFetch::finish(const QByteArray& reply) {
    // cleanUp comes before the signal, so running_ is already false and a slot may call start
    // again at once without being refused.
    cleanUp();
    emit finished(reply);
}

// Shares cleanUp with finish but emits nothing.
void UrlFetch::abort() { cleanUp(); }

void UrlFetch::cleanUp() {
    running_ = false;
    // Invalidates every queued callback that captured the old generation.
    ++generation_;
    timer_->stop();
    if (lookupId_ >= 0) {
        QHostInfo::abortHostLookup(lookupId_);
        lookupId_ = -1;
    }
    if (socket_) {
        QTcpSocket* socket = socket_;
        socket_ = nullptr;
        // Disconnecting before abort keeps the socket's own disconnected or error signals from
        // re-entering succeed or fail; deleteLater avoids deleting the socket inside one of its
        // own signal handlers.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}
