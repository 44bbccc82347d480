#include "media/readonlyfilestream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

ReadOnlyFileStream::ReadOnlyFileStream(const QByteArray& path) : path_(path) {
    if (path_.isEmpty()) return;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > LONG_MAX) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    size_ = long(st.st_size);
}

ReadOnlyFileStream::~ReadOnlyFileStream() {
    if (fd_ >= 0) ::close(fd_);
}

void ReadOnlyFileStream::seek(long offset, Position p) {
    long base = 0;
    if (p == Current) base = position_;
    if (p == End) base = size_;
    // Like a seek of the file itself: a place before the start is refused, one past the end
    // is taken (reads there find nothing).
    if (offset < 0 ? base < LONG_MIN - offset || base + offset < 0 : base > LONG_MAX - offset) return;
    position_ = base + offset;
}

long ReadOnlyFileStream::readAt(long from, char* dest, long count) const {
    long got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd_, dest + got, std::size_t(count - got), off_t(from + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += long(n);
    }
    return got;
}

bool ReadOnlyFileStream::fill(long from) {
    // A read near the end takes the window that ends with the file, so the tags and
    // footers TagLib looks for there come from one system call.
    const long start = std::max(0L, std::min(from, size_ - kWindow));
    const long count = std::min(kWindow, size_ - start);
    if (count <= 0) return false;
    window_.resize(std::size_t(kWindow));
    windowStart_ = start;
    windowLength_ = readAt(start, window_.data(), count);
    return windowLength_ > 0;
}

TagLib::ByteVector ReadOnlyFileStream::readBlock(unsigned long length) {
    if (fd_ < 0 || length == 0 || position_ >= size_) return TagLib::ByteVector();
    // TagLib's blocks hold at most UINT_MAX bytes.
    const long wanted = long(std::min<unsigned long>({length, static_cast<unsigned long>(size_ - position_), UINT_MAX}));
    const bool inWindow = position_ >= windowStart_ && position_ + wanted <= windowStart_ + windowLength_;
    if (!inWindow && wanted > kWindow) {
        // A large block (a picture in a tag) goes straight into the answer.
        TagLib::ByteVector bytes(static_cast<unsigned int>(wanted), '\0');
        const long got = readAt(position_, bytes.data(), wanted);
        bytes.resize(static_cast<unsigned int>(got));
        position_ += got;
        return bytes;
    }
    if (!inWindow && !fill(position_)) return TagLib::ByteVector();
    // A file that shrank since it was opened gives what is left.
    const long offset = position_ - windowStart_;
    const long available = std::clamp(windowLength_ - offset, 0L, wanted);
    TagLib::ByteVector bytes(window_.data() + offset, static_cast<unsigned int>(available));
    position_ += available;
    return bytes;
}
