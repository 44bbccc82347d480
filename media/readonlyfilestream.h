#pragma once

#include <taglib/tiostream.h>

#include <QByteArray>
#include <vector>

// A file opened for reading only, for TagLib's readers: the bytes come from one window of
// the file kept in memory, so TagLib's many small reads and seeks cost no system call while
// they stay inside it. Opening a FIFO, socket or device fails (without waiting on it), so a
// stream that is open holds a regular file. Every write is refused.
class ReadOnlyFileStream : public TagLib::IOStream {
public:
    explicit ReadOnlyFileStream(const QByteArray& path);
    ~ReadOnlyFileStream() override;
    ReadOnlyFileStream(const ReadOnlyFileStream&) = delete;
    ReadOnlyFileStream& operator=(const ReadOnlyFileStream&) = delete;

    TagLib::FileName name() const override { return path_.constData(); }
    TagLib::ByteVector readBlock(unsigned long length) override;
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long = 0, unsigned long = 0) override {}
    void removeBlock(unsigned long = 0, unsigned long = 0) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return fd_ >= 0; }
    void seek(long offset, Position p = Beginning) override;
    long tell() const override { return position_; }
    long length() override { return size_; }
    void truncate(long) override {}

    // The bytes read from the file per system call (the window); a larger read goes
    // straight to its answer.
    static constexpr long kWindow = 16 * 1024;

private:
    // Makes the window hold the bytes from `from` on, as far as the window and the file
    // reach; false when nothing could be read.
    bool fill(long from);
    // Reads count bytes at from into dest; answers how many it got (fewer at the end).
    long readAt(long from, char* dest, long count) const;

    QByteArray path_;
    int fd_ = -1;
    long size_ = 0;
    long position_ = 0;
    std::vector<char> window_;
    long windowStart_ = 0;
    long windowLength_ = 0;
};
