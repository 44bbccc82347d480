#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include "tools/updatecheck/updaterequest.h"

class QTcpSocket;
class QTimer;

// FetchUrl without blocking: the version file's request over a plain TCP socket, the reply
// read while the event loop keeps turning. The whole exchange (name lookup, connection, reply)
// has a time limit and the reply a size limit; a reply that is complete by its own account
// ends the exchange before the server closes.
class UrlFetch : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeLimitMs = 10000;
    // The version file is twelve bytes; a reply larger than this is not one.
    static constexpr qsizetype kDefaultMaxReplyBytes = 8192;

    explicit UrlFetch(QObject* parent = nullptr);
    ~UrlFetch() override;

    void setTimeLimit(int milliseconds) { timeLimitMs_ = milliseconds; }
    void setMaxReplyBytes(qsizetype bytes) { maxReplyBytes_ = bytes; }

    // Starts the exchange; finished follows, from the event loop, in every case except abort.
    // A second start while one runs is refused (false).
    bool start(const QString& url);
    // Ends a running exchange without a finished signal.
    void abort();
    bool isRunning() const { return running_; }

    // The host as the request connects to it: a dotted IPv4 address as it is, otherwise the
    // first IPv4 address name resolution gives. Blocking; "" when it fails.
    static QString ResolveHost(const QString& host);

signals:
    // The raw reply, headers included; empty on any failure (no address, no connection, time
    // limit, too large).
    void finished(const QByteArray& reply);

private:
    void lookedUp(const QString& address);
    void connectTo(const QString& address);
    void readSome();
    void fail();
    void succeed();
    void finish(const QByteArray& reply);
    void cleanUp();

    int timeLimitMs_ = kDefaultTimeLimitMs;
    qsizetype maxReplyBytes_ = kDefaultMaxReplyBytes;
    bool running_ = false;
    int lookupId_ = -1;
    // Counts the exchanges, so a late answer of an ended one is ignored.
    int generation_ = 0;
    UpdateAddress address_;
    QByteArray reply_;
    QPointer<QTcpSocket> socket_;
    QTimer* timer_;
};
