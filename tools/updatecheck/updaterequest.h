#pragma once

#include <QByteArray>
#include <QString>

// The request for the version file: the address taken apart and the request bytes, exactly as
// the server has always received them.

// The text after "://" (or from the start when there is none) up to the next "/" or the end:
// the host with its port when the address gives one ("127.0.0.1:8080").
QString HostFromUrl(const QString& url);

// Where an update address points. Only plain http:// addresses (or ones without a scheme) are
// fetched: the exchange is a raw HTTP/1.1 GET over a TCP socket.
struct UpdateAddress {
    bool valid = false;
    QString url;         // the whole address, as it goes on the request line
    QString hostHeader;  // HostFromUrl: the host, with ":port" when the address has one
    QString host;        // the host alone, to resolve or use as it is
    quint16 port = 80;
};
// Takes an address apart. Invalid for an empty text, another scheme, an empty host, a port that
// is not 1-65535, or any character that would change the request (spaces, control characters,
// characters outside ASCII).
UpdateAddress ParseUpdateAddress(const QString& url);

enum class RequestMethod { Get, Head };
// The request lines, each ending CR LF, then an empty line:
//   GET <url> HTTP/1.1 / Range: bytes=<first>-[<last>] / Host: <host> / Accept: */* /
//   User-Agent: WinsockVB HTTP Test example / Connection: close
// A last byte of 0 leaves nothing after the dash.
QByteArray BuildRequest(RequestMethod method, const QString& url, const QString& host, qint64 firstByte,
                        qint64 lastByte);

// Everything after the first empty line (CR LF CR LF); empty when there is none.
QByteArray StripHeaders(const QByteArray& reply);
