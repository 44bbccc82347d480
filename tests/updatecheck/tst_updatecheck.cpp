// The update check's rules without a network: the address, the request bytes, the reading of
// replies, the version text and the daily rule.
#include <QtTest>

#include "tools/updatecheck/updatereply.h"
#include "tools/updatecheck/updaterequest.h"
#include "tools/updatecheck/updateversion.h"

class TestUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    void requestBytes();
    void address_data();
    void address();
    void replies_data();
    void replies();
    void versionAndPage();
    void dailyRule_data();
    void dailyRule();
};

// HostFromUrl keeps an explicit port and passes a bare host through unchanged; the request line
// carries the absolute URL, and every header line ends in CR LF, with one empty line at the end.
void TestUpdateCheck::requestBytes() {
    const QString url = QStringLiteral("http://example.org:8080/krv/download/curversion.txt");
    QCOMPARE(HostFromUrl(url), QStringLiteral("example.org:8080"));
    QCOMPARE(HostFromUrl(QStringLiteral("example.org")), QStringLiteral("example.org"));
    // A first and last byte of 0 give the open range "bytes=0-"; the Host line takes the host
    // argument and not the URL.
    QCOMPARE(BuildRequest(RequestMethod::Get, url, HostFromUrl(url), 0, 0),
             QByteArray("GET http://example.org:8080/krv/download/curversion.txt HTTP/1.1\r\n"
                        "Range: bytes=0-\r\n"
                        "Host: example.org:8080\r\n"
                        "Accept: */*\r\n"
                        "User-Agent: WinsockVB HTTP Test example\r\n"
                        "Connection: close\r\n"
                        "\r\n"));
    // The other method and a last byte.
    QVERIFY(BuildRequest(RequestMethod::Head, url, QStringLiteral("h"), 5, 9).startsWith("HEAD http://"));
    // With a last byte of 9 the range is closed, as in "5-9".
    QVERIFY(BuildRequest(RequestMethod::Get, url, QStringLiteral("h"), 5, 9).contains("\r\nRange: bytes=5-9\r\n"));
    // Headers end at the first blank line only, so later CR LF pairs stay in the body; input with
    // no blank line gives an empty body.
    QCOMPARE(StripHeaders("HTTP/1.1 200 OK\r\nA: b\r\n\r\nbody\r\n\r\nmore"), QByteArray("body\r\n\r\nmore"));
    QCOMPARE(StripHeaders("no header end"), QByteArray());
}

// Only the http scheme is accepted, in any case, or no scheme at all; the port defaults to 80 and
// must be digits from 1 to 65535; a user name, CR LF, spaces and non-ASCII characters make the
// address invalid.
void TestUpdateCheck::address_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("default port") << "http://example.org/krv/download/curversion.txt" << true << "example.org" << 80;
    QTest::newRow("given port") << "http://127.0.0.1:8080/x" << true << "127.0.0.1" << 8080;
    QTest::newRow("upper-case scheme") << "HTTP://example.org/x" << true << "example.org" << 80;
    QTest::newRow("no scheme") << "example.org/x" << true << "example.org" << 80;
    QTest::newRow("empty") << "" << false << "" << 0;
    QTest::newRow("https") << "https://example.org/x" << false << "" << 0;
    QTest::newRow("ftp") << "ftp://example.org/x" << false << "" << 0;
    QTest::newRow("no host") << "http:///x" << false << "" << 0;
    QTest::newRow("port 0") << "http://example.org:0/x" << false << "" << 0;
    QTest::newRow("port too large") << "http://example.org:65536/x" << false << "" << 0;
    QTest::newRow("port letters") << "http://example.org:8o/x" << false << "" << 0;
    QTest::newRow("user name") << "http://user@example.org/x" << false << "" << 0;
    QTest::newRow("line break injects a header") << "http://example.org/x\r\nX-Evil: 1" << false << "" << 0;
    QTest::newRow("space") << "http://example.org/a b" << false << "" << 0;
    QTest::newRow("non-ASCII") << QStringLiteral("http://example.org/\u00e9") << false << "" << 0;
}

void TestUpdateCheck::address() {
    QFETCH(QString, url);
    QFETCH(bool, valid);
    const UpdateAddress a = ParseUpdateAddress(url);
    QCOMPARE(a.valid, valid);
    // Host and port are compared only for valid rows; other rows stop after the validity check.
    if (!valid) return;
    QFETCH(QString, host);
    QFETCH(int, port);
    QCOMPARE(a.host, host);
    QCOMPARE(int(a.port), port);
    // hostHeader must equal HostFromUrl so that the Host line matches what requestBytes builds.
    QCOMPARE(a.hostHeader, HostFromUrl(url));
}

// A version is a body of exactly twelve characters, all digits; a reply is complete only when its
// end is known, through Content-Length, a 206 starting at byte 0, or a chunked body closed by a
// zero chunk.
void TestUpdateCheck::replies_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("complete");
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    // Without a length, the version is read but the reply does not count as complete.
    QTest::newRow("200") << ok + "\r\n000300000052" << "000300000052" << false;
    QTest::newRow("200 with length") << ok + "Content-Length: 12\r\n\r\n000300000052" << "000300000052" << true;
    // A Content-Length of 12 cuts the body to its first twelve bytes, so the trailing junk is
    // dropped.
    QTest::newRow("length cuts the rest") << ok + "Content-Length: 12\r\n\r\n000300000052junk" << "000300000052"
                                          << true;
    QTest::newRow("body shorter than its length") << ok + "Content-Length: 13\r\n\r\n000300000052" << "" << false;
    QTest::newRow("11 characters") << ok + "\r\n00030000005" << "" << false;
    QTest::newRow("12 letters") << ok + "\r\nabcdefghijkl" << "" << false;
    QTest::newRow("line end after the digits") << ok + "\r\n000300000052\r\n" << "" << false;
    QTest::newRow("404 with 12 digits") << QByteArray("HTTP/1.1 404 Not Found\r\n\r\n000300000052") << "" << false;
    QTest::newRow("206 from byte 0") << QByteArray("HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-11/12\r\n"
                                                   "Content-Length: 12\r\n\r\n000300000052")
                                     << "000300000052" << true;
    QTest::newRow("206 from byte 5") << QByteArray("HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 5-16/40\r\n"
                                                   "\r\n000300000052")
                                     << "" << false;
    QTest::newRow("206 without range") << QByteArray("HTTP/1.1 206 Partial Content\r\n\r\n000300000052") << ""
                                       << false;
    // Hex chunk sizes 5 and 7 join "00030" and "0000052" into twelve digits, and the ";x=y"
    // extension after a size is skipped.
    QTest::newRow("chunked") << ok + "Transfer-Encoding: chunked\r\n\r\n5\r\n00030\r\n7;x=y\r\n0000052\r\n0\r\n\r\n"
                             << "000300000052" << true;
    // Chunk size c is hex for 12, but with no closing zero chunk there is neither a version nor
    // completeness.
    QTest::newRow("chunked, last chunk missing") << ok + "Transfer-Encoding: chunked\r\n\r\nc\r\n000300000052\r\n"
                                                 << "" << false;
    QTest::newRow("chunked, size wrong") << ok + "Transfer-Encoding: chunked\r\n\r\n5\r\n0003000\r\n0\r\n\r\n" << ""
                                         << false;
    QTest::newRow("chunked, size not hex") << ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n00\r\n0\r\n\r\n" << ""
                                           << false;
    QTest::newRow("no header") << QByteArray("000300000052") << "" << false;
    QTest::newRow("not HTTP") << QByteArray("SSH-2.0 x\r\n\r\n000300000052") << "" << false;
    QTest::newRow("empty") << QByteArray() << "" << false;
}

void TestUpdateCheck::replies() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, version);
    QFETCH(bool, complete);
    // Both functions are checked on every row, since a reply can yield a version without being
    // complete.
    QCOMPARE(VersionFromReply(reply), version);
    QCOMPARE(ReplyComplete(reply), complete);
}

void TestUpdateCheck::versionAndPage() {
    // Each of the three numbers is padded to four digits: 3, 0, 51 give 0003, 0000 and 0051.
    QCOMPARE(VersionText(3, 0, 51), QStringLiteral("000300000051"));
    QCOMPARE(LocalVersionText(), QStringLiteral("000300000051"));
    QVERIFY(IsNewerVersion(QStringLiteral("000300000052"), QStringLiteral("000300000051")));
    // A carry into the second number still compares as newer; equal or lower texts are not newer.
    QVERIFY(IsNewerVersion(QStringLiteral("000400000000"), QStringLiteral("000399999999")));
    QVERIFY(!IsNewerVersion(QStringLiteral("000300000051"), QStringLiteral("000300000051")));
    QVERIFY(!IsNewerVersion(QStringLiteral("000300000050"), QStringLiteral("000300000051")));
    // The last path segment is dropped and the slash before it kept; a URL with no path gets a
    // single slash.
    QCOMPARE(ReleasePageUrl(QStringLiteral("http://h:81/krv/download/curversion.txt")),
             QStringLiteral("http://h:81/krv/download/"));
    QCOMPARE(ReleasePageUrl(QStringLiteral("http://h")), QStringLiteral("http://h/"));
}

// The check is due only when it is switched on and the last check was on an earlier day; an empty
// last check counts as today, and text that is not read as a day counts as due.
void TestUpdateCheck::dailyRule_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("lastCheck");
    QTest::addColumn<bool>("due");
    QTest::newRow("yesterday") << true << "2026-12-12" << true;
    QTest::newRow("today") << true << "2026-12-13" << false;
    QTest::newRow("never checked counts as today") << true << "" << false;
    QTest::newRow("unreadable day") << true << "12/12/2026" << true;
    QTest::newRow("switched off") << false << "2026-12-12" << false;
}

void TestUpdateCheck::dailyRule() {
    QFETCH(bool, on);
    QFETCH(QString, lastCheck);
    QFETCH(bool, due);
    QCOMPARE(AutomaticCheckDue(on, lastCheck, QDate(2026, 12, 13)), due);
    // UpdateDateText writes year-month-day with dashes, the form AutomaticCheckDue reads back; the
    // "unreadable day" row shows that a slash form is not read as a day.
    QCOMPARE(UpdateDateText(QDate(2026, 12, 13)), QStringLiteral("2026-12-13"));
}

// QTEST_GUILESS_MAIN uses a QCoreApplication only, because none of these checks creates a widget.
QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
