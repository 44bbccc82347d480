/*
 * Reads the raw bytes of an HTTP reply. SplitReply cuts the header at the first blank line and
 * picks out the status, Content-Range, chunking and Content-Length. ReplyBody then gives the body
 * by chunked decoding, cut to Content-Length, or as received. ReplyComplete uses the same parsing
 * to tell when the body has fully arrived. VersionFromReply accepts only a 200 reply, or a 206
 * reply starting at byte 0, whose body is twelve digits.
 */
#include "tools/updatecheck/updatereply.h"

#include <QList>

namespace {

int ParseStatus(const QByteArray& statusLine) {
    // "HTTP/1.1 200 OK"
    if (!statusLine.startsWith("HTTP/")) return 0;
    const QList<QByteArray> parts = statusLine.split(' ');
    // The code must be the second space-separated field and exactly three characters long.
    // Otherwise the result is 0, which VersionFromReply rejects.
    if (parts.size() < 2 || parts[1].size() != 3) return 0;
    bool ok = false;
    const int status = parts[1].toInt(&ok);
    return ok ? status : 0;
}

bool IsTwelveDigits(const QByteArray& text) {
    // A body with a line end after the digits is 13 or 14 bytes long and fails here.
    if (text.size() != 12) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The body the reply stands for, or none when it is incomplete or malformed.
std::optional<QByteArray> ReplyBody(const HttpReply& reply) {
    if (reply.chunked) return DecodeChunked(reply.body);
    if (reply.contentLength) {
        // A body shorter than Content-Length is still arriving. Bytes past it are dropped.
        if (reply.body.size() < *reply.contentLength) return std::nullopt;
        return reply.body.left(*reply.contentLength);
    }
    // With neither chunking nor a length, everything after the header counts as the body.
    return reply.body;
}

}  // namespace

std::optional<HttpReply> SplitReply(const QByteArray& reply) {
    const qsizetype end = reply.indexOf("\r\n\r\n");
    if (end < 0) return std::nullopt;
    // The lines are split on LF alone and trimmed, so a CR at a line end does not reach the name
    // or value.
    const QList<QByteArray> lines = reply.left(end).split('\n');
    HttpReply parsed;
    parsed.status = ParseStatus(lines.value(0).trimmed());
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or one that starts with a colon, is skipped. Names are
        // lower-cased, so letter case does not matter. When a header repeats, its last value wins.
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-range") {
            parsed.contentRange = value;
        } else if (name == "transfer-encoding") {
            parsed.chunked = value.toLower().contains("chunked");
        } else if (name == "content-length") {
            bool ok = false;
            const qint64 length = value.toLongLong(&ok);
            // A negative or non-numeric length is ignored, and contentLength stays absent.
            if (ok && length >= 0) parsed.contentLength = length;
        }
    }
    parsed.body = reply.mid(end + 4);
    return parsed;
}

// Each chunk is a hex size (with an optional ";" extension), CR LF, the data, then CR LF. For
// "5\r\nhello\r\n0\r\n\r\n": the size line ends at 1, so the size is 5 and at becomes 3; bytes 8-9
// are CR LF, so "hello" is kept and at becomes 10; the next size is 0, which returns "hello".
std::optional<QByteArray> DecodeChunked(const QByteArray& body) {
    QByteArray data;
    qsizetype at = 0;
    while (true) {
        const qsizetype lineEnd = body.indexOf("\r\n", at);
        if (lineEnd < 0) return std::nullopt;
        QByteArray sizeText = body.mid(at, lineEnd - at);
        if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0) sizeText.truncate(semicolon);
        sizeText = sizeText.trimmed();
        // At most eight hex digits keeps a size within 32 bits, so at + size + 2 cannot overflow
        // qsizetype.
        if (sizeText.isEmpty() || sizeText.size() > 8) return std::nullopt;
        bool ok = false;
        const qint64 size = sizeText.toLongLong(&ok, 16);
        if (!ok || size < 0) return std::nullopt;
        at = lineEnd + 2;
        if (size == 0) return data;  // trailers, if any, do not matter
        // Both the whole chunk and its closing CR LF must have arrived, or the body counts as
        // unfinished.
        if (body.size() < at + size + 2 || body.mid(at + size, 2) != "\r\n") return std::nullopt;
        data += body.mid(at, size);
        at += size + 2;
    }
}

bool ReplyComplete(const QByteArray& reply) {
    const std::optional<HttpReply> parsed = SplitReply(reply);
    if (!parsed) return false;
    if (parsed->chunked) return DecodeChunked(parsed->body).has_value();
    // A reply with neither chunking nor Content-Length is never complete here, however much of it
    // has arrived.
    return parsed->contentLength && parsed->body.size() >= *parsed->contentLength;
}

QString VersionFromReply(const QByteArray& reply) {
    const std::optional<HttpReply> parsed = SplitReply(reply);
    if (!parsed) return {};
    if (parsed->status == 206) {
        // The request asks for the range from byte 0; a reply of another range is a fragment.
        if (!parsed->contentRange.toLower().startsWith("bytes 0-")) return {};
    } else if (parsed->status != 200) {
        return {};
    }
    const std::optional<QByteArray> body = ReplyBody(*parsed);
    if (!body || !IsTwelveDigits(*body)) return {};
    // The body is known to be twelve ASCII digits, so the Latin-1 conversion changes nothing.
    return QString::fromLatin1(*body);
}
