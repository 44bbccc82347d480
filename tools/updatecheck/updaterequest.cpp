/*
 * Takes the stored update address apart and builds the request bytes for the version file.
 * ParseUpdateAddress checks the characters, scheme, host and port. It fills an UpdateAddress,
 * whose url and hostHeader BuildRequest puts on the request line and the Host line. StripHeaders
 * cuts a raw reply down to its body.
 */
#include "tools/updatecheck/updaterequest.h"

namespace {

// Characters a request line may carry: printable ASCII without the space.
bool IsSafeAddressText(const QString& text) {
    for (QChar c : text)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F) return false;
    return true;
}

}  // namespace

QString HostFromUrl(const QString& url) {
    const qsizetype scheme = url.indexOf(QLatin1String("://"));
    const qsizetype start = scheme < 0 ? 0 : scheme + 3;
    const qsizetype slash = url.indexOf(QLatin1Char('/'), start);
    return slash < 0 ? url.mid(start) : url.mid(start, slash - start);
}

UpdateAddress ParseUpdateAddress(const QString& url) {
    UpdateAddress address;
    if (url.isEmpty() || !IsSafeAddressText(url)) return address;
    const qsizetype scheme = url.indexOf(QLatin1String("://"));
    // Only "http" in any letter case, or no scheme at all, passes.
    if (scheme >= 0 && url.left(scheme).compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) return address;
    const QString hostHeader = HostFromUrl(url);
    // No user names or passwords in front of the host.
    if (hostHeader.contains(QLatin1Char('@'))) return address;
    QString host = hostHeader;
    quint16 port = 80;
    // The text after the last colon is the port: 1-5 digits with a value of 1-65535. "h:81" gives
    // host "h" and port 81. Without a colon the port stays 80.
    const qsizetype colon = hostHeader.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const QString digits = hostHeader.mid(colon + 1);
        if (digits.isEmpty() || digits.size() > 5) return address;
        for (QChar c : digits)
            if (!c.isDigit()) return address;
        const int number = digits.toInt();
        if (number < 1 || number > 65535) return address;
        port = quint16(number);
        host = hostHeader.left(colon);
    }
    // A text like ":81" passes the port test but leaves an empty host.
    if (host.isEmpty()) return address;
    address.valid = true;
    address.url = url;
    address.hostHeader = hostHeader;
    address.host = host;
    address.port = port;
    return address;
}

QByteArray BuildRequest(RequestMethod method, const QString& url, const QString& host, qint64 firstByte,
                        qint64 lastByte) {
    QByteArray request = method == RequestMethod::Head ? QByteArrayLiteral("HEAD ") : QByteArrayLiteral("GET ");
    request += url.toLatin1() + " HTTP/1.1\r\n";
    request += "Range: bytes=" + QByteArray::number(firstByte) + "-";
    // A first byte of 0 with a last byte of 0 gives "bytes=0-", the whole file.
    if (lastByte != 0) request += QByteArray::number(lastByte);
    request += "\r\n";
    request += "Host: " + host.toLatin1() + "\r\n";
    request += "Accept: */*\r\n";
    request += "User-Agent: WinsockVB HTTP Test example\r\n";
    // This asks the server to close after its reply, which ends a reply that carries no length.
    request += "Connection: close\r\n";
    request += "\r\n";
    return request;
}

QByteArray StripHeaders(const QByteArray& reply) {
    const qsizetype end = reply.indexOf("\r\n\r\n");
    // The same first-blank-line rule as SplitReply. Without one, the reply yields no body.
    if (end < 0) return {};
    return reply.mid(end + 4);
}
