#pragma once

// A real HTTP server on 127.0.0.1 for the update check: it records the request bytes of each
// connection and answers with the reply it was given, then closes (unless told to stay
// silent or to keep the connection open).
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class VersionServer : public QObject {
public:
    enum class Mode { AnswerAndClose, AnswerAndStay, Silent };

    VersionServer() {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
        });
    }
    bool listen() { return server_.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return server_.serverPort(); }
    // The version file's address on this server.
    QString url(const QString& host = QStringLiteral("127.0.0.1")) const {
        return QStringLiteral("http://%1:%2/krv/download/curversion.txt").arg(host).arg(port());
    }

    void setReply(const QByteArray& reply, Mode mode = Mode::AnswerAndClose) {
        reply_ = reply;
        mode_ = mode;
    }
    // A 200 reply carrying body, without Content-Length (the close ends it).
    static QByteArray ok(const QByteArray& body) { return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body; }

    QList<QByteArray> requests;

private:
    void serve(QTcpSocket* socket) {
        requests.append(QByteArray());
        const qsizetype index = requests.size() - 1;
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, index] {
            requests[index] += socket->readAll();
            if (!requests[index].contains("\r\n\r\n") || mode_ == Mode::Silent) return;
            socket->write(reply_);
            if (mode_ == Mode::AnswerAndClose) socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer server_;
    QByteArray reply_;
    Mode mode_ = Mode::AnswerAndClose;
};
