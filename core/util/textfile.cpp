#include "core/util/textfile.h"

#include "core/util/fileio.h"
#include "core/util/pathbytes.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves undefined map to the
// C1 control of the same value, as Windows itself does, so they survive a round trip.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char EncodeOne(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QString DecodeWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHighControls[b - 0x80]) : QChar(b);
    }
    return text;
}

QByteArray EncodeWindows1252(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) bytes[i] = EncodeOne(text.at(i).unicode());
    return bytes;
}

QString DecodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return utf8.decode(QByteArrayView(bytes).sliced(3));
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        return utf16.decode(QByteArrayView(bytes).sliced(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return DecodeWindows1252(bytes);
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
    }
    // The last line needs no line end; a file that ends with one has no empty line after it.
    if (start < size) lines.append(text.mid(start));
    return lines;
}

qsizetype NarrowAscii(QStringView text, char* out) {
    // One pass both checks and copies.
    const char16_t* in = text.utf16();
    const qsizetype n = text.size();
    char16_t any = 0;
    for (qsizetype k = 0; k < n; ++k) {
        any |= in[k];
        out[k] = char(in[k]);
    }
    return any < 0x80 ? n : -1;
}

namespace {

// Bytes gathered before each write: small enough to stay in the processor's cache while
// the kernel copies them, big enough that a 100,000-line file takes a few dozen writes.
constexpr qsizetype kWriteChunk = 256 * 1024;

// UTF-8, except that a file name's undecodable bytes (see PathFromBytes) are written back
// as they are, so the entry names exactly that file.
QByteArray JoinedUtf8(QStringView head, QStringView tail) {
    QString line;
    line.reserve(head.size() + tail.size());
    line.append(head);
    line.append(tail);
    return PathToBytes(line);
}

}  // namespace

LineFileWriter::LineFileWriter() : inMemory_(true) {
    chunk_ = QByteArray(kWriteChunk, Qt::Uninitialized);
    ok_ = true;
}

LineFileWriter::LineFileWriter(const QString& path) : file_(path) {
    // Unbuffered: the chunk is the buffer.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    chunk_ = QByteArray(kWriteChunk, Qt::Uninitialized);
    ok_ = true;
}

LineFileWriter::~LineFileWriter() { finish(); }

void LineFileWriter::flush() {
    if (inMemory_) return;
    if (used_ > 0 && ok_ && file_.write(chunk_.constData(), used_) != used_) ok_ = false;
    used_ = 0;
}

void LineFileWriter::writeBytes(QByteArrayView bytes) {
    if (!ok_ || bytes.isEmpty()) return;
    if (inMemory_) {
        if (bytes.size() > chunk_.size() - used_) chunk_.resize(std::max(chunk_.size() * 2, used_ + bytes.size()));
        std::memcpy(chunk_.data() + used_, bytes.data(), std::size_t(bytes.size()));
        used_ += bytes.size();
        return;
    }
    flush();
    if (file_.write(bytes.data(), bytes.size()) != bytes.size()) ok_ = false;
}

QByteArray LineFileWriter::takeBytes() {
    if (!inMemory_) return {};
    chunk_.truncate(used_);
    used_ = 0;
    return std::exchange(chunk_, QByteArray());
}

void LineFileWriter::writeLine(QStringView head, QStringView tail) {
    if (!ok_) return;
    const qsizetype most = (head.size() + tail.size()) * 3 + 2;
    if (most > chunk_.size() - used_) {
        if (inMemory_) {
            chunk_.resize(std::max(chunk_.size() * 2, used_ + most));
            return writeLine(head, tail);
        }
        flush();
        if (most > kWriteChunk) {
            // A line longer than a chunk is written on its own.
            QByteArray line = JoinedUtf8(head, tail);
            line += "\r\n";
            if (file_.write(line) != line.size()) ok_ = false;
            return;
        }
    }
    char* const start = chunk_.data() + used_;
    const qsizetype a = NarrowAscii(head, start);
    const qsizetype b = a < 0 ? -1 : NarrowAscii(tail, start + a);
    qsizetype n = a + b;
    if (a < 0 || b < 0) {
        // Other texts go through toUtf8 as one piece, which has the last word on odd texts
        // such as a surrogate pair split between head and tail, or a lone surrogate.
        const QByteArray encoded = JoinedUtf8(head, tail);
        std::memcpy(start, encoded.constData(), std::size_t(encoded.size()));
        n = encoded.size();
    }
    start[n] = '\r';
    start[n + 1] = '\n';
    used_ += n + 2;
}

bool LineFileWriter::finish() {
    if (inMemory_ || !file_.isOpen()) return ok_;
    flush();
    if (!ok_) {
        file_.cancelWriting();
        file_.commit();  // drops the temporary file; path keeps its old content
        return false;
    }
    ok_ = file_.commit();
    return ok_;
}

bool WriteLinesFile(const QString& path, const QStringList& lines) {
    LineFileWriter writer(path);
    for (const QString& line : lines) writer.writeLine(line);
    return writer.finish();
}

bool IsPlainAscii(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    unsigned char any = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) any |= data[i];
    return any < 0x80;
}

namespace {

// The whole file as it is on disk. False when it cannot be opened or read.
bool ReadFileBytes(const QString& path, QByteArray& bytes) {
    QFile file;
    // Unbuffered: the whole file goes straight into bytes.
    if (!OpenRegularFile(file, path, QIODevice::Unbuffered)) return false;
    const qint64 size = file.size();
    if (size <= 0) {
        // Nothing known of the size: let Qt read until the end.
        bytes = file.readAll();
        return file.error() == QFileDevice::NoError;
    }
    bytes = QByteArray(size, Qt::Uninitialized);
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
        if (n < 0) return false;
        if (n == 0) break;  // shrank meanwhile
        got += n;
    }
    bytes.truncate(got);
    if (got == size) {
        // Grown meanwhile: the rest as well.
        const QByteArray rest = file.readAll();
        if (file.error() != QFileDevice::NoError) return false;
        bytes += rest;
    }
    return true;
}

// SplitLines(DecodeText(bytes)) for bytes that are plain ASCII (nearly every playlist):
// each line is made straight from its bytes, without the decoded copy of the whole file.
void SplitAsciiLines(const QByteArray& bytes, QStringList& lines) {
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            lines.append(QString::fromLatin1(data + start, i - start));
            if (c == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < size) lines.append(QString::fromLatin1(data + start, size - start));
}

}  // namespace

bool ReadLinesFile(QStringList& lines, const QString& path) {
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes)) return false;
    if (IsPlainAscii(bytes))
        SplitAsciiLines(bytes, lines);
    else
        lines += SplitLines(DecodeText(bytes));
    return true;
}
