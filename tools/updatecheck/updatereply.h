#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reading the server's reply to the version-file request.

// The parts of a reply whose header is complete.
struct HttpReply {
    int status = 0;               // 0 when the status line cannot be read
    QByteArray contentRange;      // the Content-Range value, "" when absent
    bool chunked = false;         // Transfer-Encoding: chunked
    std::optional<qint64> contentLength;
    QByteArray body;              // as received, still chunked when chunked
};
// Splits a reply at its first empty line; none when the header has not ended.
std::optional<HttpReply> SplitReply(const QByteArray& reply);

// The data of a chunked body; none when it is malformed or has not reached its last chunk.
std::optional<QByteArray> DecodeChunked(const QByteArray& body);

// True once the reply holds its whole body by its own account (Content-Length reached or the
// last chunk seen), so the exchange may end before the server closes the connection.
bool ReplyComplete(const QByteArray& reply);

// The version text of a reply: status 200, or 206 whose Content-Range starts at byte 0, and a
// body (decoded when chunked, cut to Content-Length) of exactly twelve decimal digits. Empty
// for anything else: an error page, a fragment, a line end after the digits.
QString VersionFromReply(const QByteArray& reply);
