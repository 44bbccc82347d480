/*
 * Checks that an in-place tag save left the file whole. before() runs ahead of the save and
 * records the file's length, the ID3v1 state, the duration and, for the two "keeps end" kinds, the
 * audio's last bytes. holdsAfter() runs once the file is loaded again and compares the new state
 * by kind: the same tail bytes, the expected length, or the same duration.
 */
#include "media/savecheck.h"

#include <QFile>

namespace {

constexpr std::int64_t kEndBytes = 4096;
constexpr std::int64_t kId3v1Bytes = 128;

std::int64_t LengthOf(const QString& path) {
    QFile file(path);
    return file.exists() ? std::int64_t(file.size()) : -1;
}

QByteArray LastBytes(const QString& path, std::int64_t length) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    // Reads up to 4096 bytes ending at offset length, so a file shorter than that is read whole.
    const std::int64_t count = std::min(kEndBytes, length);
    // A zero length gives an empty result; holdsAfter() then skips the byte comparison.
    if (count <= 0 || !file.seek(length - count)) return QByteArray();
    return file.read(count);
}

}  // namespace

SaveCheck SaveCheck::before(const QString& path, Kind kind, bool hadId3v1, std::int64_t durationMs) {
    SaveCheck check;
    check.kind_ = kind;
    check.length_ = LengthOf(path);
    check.hadId3v1_ = hadId3v1;
    check.durationMs_ = durationMs;
    if (kind == KeepsEnd && check.length_ > 0) check.end_ = LastBytes(path, check.length_);
    if (kind == KeepsEndThenId3v1 && check.length_ > 0)
        check.end_ = LastBytes(path, check.length_ - (hadId3v1 ? kId3v1Bytes : 0));
    return check;
}

bool SaveCheck::holdsAfter(const QString& path, bool hasId3v1, std::int64_t durationMs) const {
    // A file that did not exist before the save cannot be compared, so the check passes.
    if (length_ < 0) return true;  // nothing known to compare with
    const std::int64_t length = LengthOf(path);
    if (length < 0) return false;
    const std::int64_t withoutId3v1 = length_ - (hadId3v1_ ? kId3v1Bytes : 0);
    switch (kind_) {
        case KeepsEnd:
            return end_.isEmpty() || LastBytes(path, length) == end_;
        case KeepsEndThenId3v1:
            return hasId3v1 && (end_.isEmpty() || LastBytes(path, length - kId3v1Bytes) == end_);
        case EndsWithId3v1:
            // For example, with 9,872 bytes of audio the file must now be exactly 10,000 bytes
            // long.
            return hasId3v1 && length == withoutId3v1 + kId3v1Bytes;
        case DropsId3v1:
            return !hasId3v1 && length == withoutId3v1;
        case KeepsDuration:
            return durationMs == durationMs_;
    }
    return false;
}
