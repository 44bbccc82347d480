/*
 * Converts ID3v1 text fields between TagLib strings and Windows-1252 bytes; install() registers
 * one static handler with TagLib, after which ID3v1 tags read or written go through parse and
 * render.
 */
#include "media/id3v1windows1252.h"

#include <QByteArray>
#include <QString>

#include "core/util/textfile.h"

TagLib::String Id3v1Windows1252::parse(const TagLib::ByteVector& data) const {
    // A field ends at its first NUL; the rest is padding.
    QByteArray bytes(data.data(), qsizetype(data.size()));
    const qsizetype end = bytes.indexOf('\0');
    // A field with no NUL keeps all its bytes; one that starts with NUL becomes empty.
    if (end >= 0) bytes.truncate(end);
    const QString text = DecodeWindows1252(bytes).trimmed();
    return TagLib::String(text.toUtf8().constData(), TagLib::String::UTF8);
}

TagLib::ByteVector Id3v1Windows1252::render(const TagLib::String& text) const {
    const QByteArray bytes =
        EncodeWindows1252(QString::fromWCharArray(text.toCWString(), qsizetype(text.size())));
    return TagLib::ByteVector(bytes.constData(), unsigned(bytes.size()));
}

void Id3v1Windows1252::install() {
    static const Id3v1Windows1252 handler;
    TagLib::ID3v1::Tag::setStringHandler(&handler);
}
