#include "core/util/pathbytes.h"

namespace {

bool IsEscape(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

// Length of the valid UTF-8 sequence at data[i..n), 0 when the bytes there are not one
// (overlong forms, surrogates and values above U+10FFFF are not valid).
int Utf8SequenceLength(const unsigned char* data, qsizetype i, qsizetype n) {
    const unsigned char b = data[i];
    if (b < 0x80) return 1;
    int length = 0;
    char32_t value = 0;
    if ((b & 0xE0) == 0xC0) {
        length = 2;
        value = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3;
        value = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4;
        value = b & 0x07;
    } else {
        return 0;
    }
    if (i + length > n) return 0;
    for (int k = 1; k < length; ++k) {
        if ((data[i + k] & 0xC0) != 0x80) return 0;
        value = (value << 6) | (data[i + k] & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

QString PathFromBytes(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    QString text;
    text.reserve(n);
    qsizetype runStart = 0;  // start of the valid UTF-8 run being gathered
    qsizetype i = 0;
    auto flushRun = [&] {
        if (i > runStart) text += QString::fromUtf8(bytes.data() + runStart, i - runStart);
    };
    while (i < n) {
        const int length = Utf8SequenceLength(data, i, n);
        if (length > 0) {
            i += length;
            continue;
        }
        flushRun();
        text += QChar(char16_t(0xDC00 + data[i]));
        ++i;
        runStart = i;
    }
    flushRun();
    return text;
}

QByteArray PathToBytes(QStringView path) {
    if (!HoldsEscapedBytes(path)) return path.toUtf8();
    QByteArray bytes;
    bytes.reserve(path.size() * 3);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path.at(i).unicode();
        // A low surrogate right after a high one is half of a pair, not an escape.
        const bool paired = i > 0 && path.at(i - 1).isHighSurrogate();
        if (!IsEscape(c) || paired) continue;
        bytes += path.mid(runStart, i - runStart).toUtf8();
        bytes += char(c - 0xDC00);
        runStart = i + 1;
    }
    bytes += path.mid(runStart).toUtf8();
    return bytes;
}

bool HoldsEscapedBytes(QStringView path) {
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path.at(i).unicode();
        if (IsEscape(c) && !(i > 0 && path.at(i - 1).isHighSurrogate())) return true;
    }
    return false;
}
