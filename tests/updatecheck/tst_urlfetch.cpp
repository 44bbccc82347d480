// The fetch against a real server on 127.0.0.1: the exact request bytes, the table of replies
// as they arrive over the socket, the time limit while the server stays silent (with the event
// loop turning all the while), the size limit and a refused connection.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include "tools/updatecheck/updatereply.h"
#include "tools/updatecheck/urlfetch.h"
#include "versionserver.h"

class TestUrlFetch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void requestBytes();
    void replies_data();
    void replies();
    void silentServerTurnsTheLoop();
    void completeReplyEndsBeforeTheClose();
    void refusedAndInvalid();
    void abortIsSilent();

private:
    // Runs one fetch of url and returns the raw reply.
    QByteArray fetch(UrlFetch& fetch, const QString& url) {
        QSignalSpy spy(&fetch, &UrlFetch::finished);
        if (!fetch.start(url)) return "start refused";
        if (!spy.wait(15000)) return "no finished signal";
        return spy.first().first().toByteArray();
    }

    std::unique_ptr<VersionServer> server_;
};

void TestUrlFetch::init() {
    server_ = std::make_unique<VersionServer>();
    QVERIFY(server_->listen());
}

void TestUrlFetch::requestBytes() {
    server_->setReply(VersionServer::ok("000300000052"));
    UrlFetch f;
    QCOMPARE(VersionFromReply(fetch(f, server_->url())), QStringLiteral("000300000052"));
    QCOMPARE(server_->requests.size(), 1);
    const QByteArray port = QByteArray::number(server_->port());
    QCOMPARE(server_->requests[0], "GET http://127.0.0.1:" + port + "/krv/download/curversion.txt HTTP/1.1\r\n" +
                                       "Range: bytes=0-\r\n" + "Host: 127.0.0.1:" + port + "\r\n" +
                                       "Accept: */*\r\n" + "User-Agent: WinsockVB HTTP Test example\r\n" +
                                       "Connection: close\r\n" + "\r\n");
    // A name is resolved to its IPv4 address; the Host line keeps the name.
    QCOMPARE(VersionFromReply(fetch(f, server_->url(QStringLiteral("localhost")))), QStringLiteral("000300000052"));
    QCOMPARE(server_->requests.size(), 2);
    QVERIFY(server_->requests[1].contains("\r\nHost: localhost:" + port + "\r\n"));
}

void TestUrlFetch::replies_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("version");
    QTest::newRow("newer") << VersionServer::ok("000300000052") << "000300000052";
    QTest::newRow("equal") << VersionServer::ok("000300000051") << "000300000051";
    QTest::newRow("older") << VersionServer::ok("000200000099") << "000200000099";
    QTest::newRow("11 characters") << VersionServer::ok("00030000005") << "";
    QTest::newRow("12 letters") << VersionServer::ok("abcdefghijkl") << "";
    QTest::newRow("404 with 12 digits") << QByteArray("HTTP/1.1 404 Not Found\r\n\r\n000300000052") << "";
    QTest::newRow("206 from byte 0") << QByteArray("HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-11/12\r\n"
                                                   "\r\n000300000052")
                                     << "000300000052";
    QTest::newRow("chunked") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                           "6\r\n000300\r\n6\r\n000052\r\n0\r\n\r\n")
                             << "000300000052";
    QTest::newRow("a megabyte") << VersionServer::ok(QByteArray(1 << 20, '0')) << "";
    QTest::newRow("closed without a word") << QByteArray() << "";
}

void TestUrlFetch::replies() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, version);
    server_->setReply(reply);
    UrlFetch f;
    const QByteArray raw = fetch(f, server_->url());
    QVERIFY(raw.size() <= UrlFetch::kDefaultMaxReplyBytes);
    QCOMPARE(VersionFromReply(raw), version);
}

void TestUrlFetch::silentServerTurnsTheLoop() {
    server_->setReply(QByteArray(), VersionServer::Mode::Silent);
    UrlFetch f;
    f.setTimeLimit(600);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(20);
    QSignalSpy spy(&f, &UrlFetch::finished);
    QVERIFY(f.start(server_->url()));
    QVERIFY(f.isRunning());
    // start() returns at once; the wait happens in the event loop, which keeps serving the
    // ticker until the time limit ends the exchange.
    QCOMPARE(spy.size(), 0);
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.first().first().toByteArray(), QByteArray());
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    QVERIFY(!f.isRunning());
    QCOMPARE(server_->requests.size(), 1);
}

void TestUrlFetch::completeReplyEndsBeforeTheClose() {
    // The server answers and keeps the connection: a reply complete by its length ends the
    // exchange, long before the time limit.
    server_->setReply("HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n000300000052", VersionServer::Mode::AnswerAndStay);
    UrlFetch f;
    f.setTimeLimit(60000);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(VersionFromReply(fetch(f, server_->url())), QStringLiteral("000300000052"));
    QVERIFY(clock.elapsed() < 30000);
}

void TestUrlFetch::refusedAndInvalid() {
    const QString closedPort = server_->url();
    server_.reset();  // nobody listens there now
    UrlFetch f;
    QCOMPARE(fetch(f, closedPort), QByteArray());
    QCOMPARE(fetch(f, QString()), QByteArray());
    QCOMPARE(fetch(f, QStringLiteral("https://127.0.0.1/x")), QByteArray());
    QCOMPARE(fetch(f, QStringLiteral("http://no-such-host.invalid/x")), QByteArray());
}

void TestUrlFetch::abortIsSilent() {
    server_->setReply(QByteArray(), VersionServer::Mode::Silent);
    UrlFetch f;
    QSignalSpy spy(&f, &UrlFetch::finished);
    QVERIFY(f.start(server_->url()));
    QVERIFY(!f.start(server_->url()));  // one exchange at a time
    QTRY_COMPARE(server_->requests.size(), 1);
    f.abort();
    QVERIFY(!f.isRunning());
    QTest::qWait(200);
    QCOMPARE(spy.size(), 0);
    // The fetch can be used again.
    server_->setReply(VersionServer::ok("000300000051"));
    QCOMPARE(VersionFromReply(fetch(f, server_->url())), QStringLiteral("000300000051"));
}

QTEST_GUILESS_MAIN(TestUrlFetch)
#include "tst_urlfetch.moc"
