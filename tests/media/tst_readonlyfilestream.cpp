// The read-only stream TagLib reads a playlist's files through: every read and seek answers
// as TagLib's own file stream does on the same file, around and across the window it keeps;
// it opens regular files only (a FIFO without waiting) and never changes the file.

#include <taglib/tfilestream.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "media/readonlyfilestream.h"

namespace {

// A step of a read: a seek (when whence is not -1) and then a read of length bytes (none
// when length is 0).
struct Step {
    // Passed to seek unchanged. With End or Current it is relative and may be negative: -128 with
    // End lands 128 bytes before the end.
    long offset;
    int whence;  // TagLib::IOStream::Position, or -1 for no seek
    unsigned long length;
};

// Each byte depends on its index, so a read from the wrong place shows as wrong bytes. Byte 0 is
// 7, byte 1 is 38 and byte 2 is 69; only the low 8 bits of i*31+7 are kept.
QByteArray PatternBytes(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 31 + 7) & 0xFF);
    return bytes;
}

// Gives true only when the file opened and every byte was written. WriteOnly empties an existing
// file first, so every data row can reuse one path.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// Lets QList<Step> be a QTest column and be taken back with QFETCH.
Q_DECLARE_METATYPE(QList<Step>)

class TestReadOnlyFileStream : public QObject {
    Q_OBJECT
private slots:
    void readsAsTagLibsStream_data();
    void readsAsTagLibsStream();
    void opensRegularFilesOnly();
    void neverChangesTheFile();
    void fileCutShortAfterOpening();

private:
    // One folder for the whole test object, removed with it; each test writes its files here.
    QTemporaryDir m_dir;
};

// clang-format off
void TestReadOnlyFileStream::readsAsTagLibsStream_data() {
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<QList<Step>>("steps");
    // Rows place their reads relative to the stream's window, so they hit its edges whatever its
    // size.
    constexpr long w = ReadOnlyFileStream::kWindow;
    using P = TagLib::IOStream::Position;
    // Three windows plus 1234 bytes, so the end of the file does not fall on a window edge.
    const int big = int(3 * w + 1234);
    QTest::newRow("small reads from the start") << big << QList<Step>{{0, P::Beginning, 10}, {-1, -1, 1024}, {-1, -1, 4096}};
    // The second read covers bytes w-10 to w+89: 10 bytes before the first window's edge and 90
    // after it.
    QTest::newRow("a read across the window's end") << big << QList<Step>{{0, P::Beginning, 16}, {w - 10, P::Beginning, 100}};
    // The read ends at byte 2w+22, still inside the file. The following read then goes on from
    // there.
    QTest::newRow("a read larger than the window") << big << QList<Step>{{5, P::Beginning, 2 * w + 17}, {-1, -1, 50}};
    // The last step starts 10 bytes before the end and asks for 100, so both streams must give the
    // same 10-byte short read.
    QTest::newRow("tags at the end") << big << QList<Step>{{-128, P::End, 128}, {-160, P::End, 32}, {-10, P::End, 100}};
    // Each step reads the block just before the previous one. The first read leaves the place at
    // big. -2048 from there reads [big-2048, big-1024), and the next reads [big-3072, big-2048).
    QTest::newRow("backwards in steps") << big << QList<Step>{{-1024, P::End, 1024}, {-2048, P::Current, 1024},
                                                               {-2048, P::Current, 1024}, {-w, P::End, 1024}};
    // Reads and places at and beyond the end must match TagLib's, whatever it gives there.
    QTest::newRow("past the end") << big << QList<Step>{{10, P::End, 100}, {big, P::Beginning, 1}, {0, P::End, 5}};
    // -101 from 100 would land at -1. The steps check that ours treats places before the start as
    // TagLib does.
    QTest::newRow("before the start") << big << QList<Step>{{100, P::Beginning, 0}, {-101, P::Current, 4}, {-5, P::Beginning, 4}};
    // The first read leaves the place at 3, so w with Current goes to w+3 and the 7 bytes leave it
    // at w+10.
    QTest::newRow("forward from the current place") << big << QList<Step>{{0, P::Beginning, 3}, {w, P::Current, 7}, {3, P::Current, 9}};
    // The 1024-byte read can give only the 300 bytes the file has.
    QTest::newRow("a file smaller than the window") << 300 << QList<Step>{{0, P::Beginning, 1024}, {-128, P::End, 128}, {250, P::Beginning, 100}};
    // -1 from the end of an empty file lies before the start.
    QTest::newRow("an empty file") << 0 << QList<Step>{{0, P::Beginning, 10}, {-1, P::End, 1}};
}
// clang-format on

void TestReadOnlyFileStream::readsAsTagLibsStream() {
    QFETCH(int, fileSize);
    QFETCH(QList<Step>, steps);
    const QString path = m_dir.filePath(QStringLiteral("pattern.bin"));
    QVERIFY(WriteFile(path, PatternBytes(fileSize)));
    const QByteArray name = QFile::encodeName(path);

    // true opens TagLib's stream read-only; its answers are what ours is held to.
    TagLib::FileStream theirs(name.constData(), true);
    ReadOnlyFileStream ours(name);
    QVERIFY(theirs.isOpen());
    QVERIFY(ours.isOpen());
    // The lengths are compared before any read.
    QCOMPARE(ours.length(), theirs.length());
    for (int i = 0; i < steps.size(); ++i) {
        const Step& step = steps.at(i);
        // A whence of -1 keeps the place the previous read left.
        if (step.whence >= 0) {
            theirs.seek(step.offset, TagLib::IOStream::Position(step.whence));
            ours.seek(step.offset, TagLib::IOStream::Position(step.whence));
        }
        // The place is compared even for a step without a read, so a seek alone is checked too.
        QVERIFY2(ours.tell() == theirs.tell(), qPrintable(QStringLiteral("place after step %1").arg(i)));
        if (step.length == 0) continue;
        const TagLib::ByteVector expected = theirs.readBlock(step.length);
        const TagLib::ByteVector got = ours.readBlock(step.length);
        // On a mismatch the message shows both sizes, so a short or long read is seen at once.
        QVERIFY2(got == expected, qPrintable(QStringLiteral("bytes of step %1: %2 against %3")
                                                 .arg(i)
                                                 .arg(got.size())
                                                 .arg(expected.size())));
        // After a short read near the end, both streams must have moved by the same count.
        QVERIFY2(ours.tell() == theirs.tell(), qPrintable(QStringLiteral("place after the read of step %1").arg(i)));
    }
}

void TestReadOnlyFileStream::opensRegularFilesOnly() {
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.mp3"));
    // mkfifo gives 0 on success; 0600 lets only the owner read and write.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening the FIFO returns at once (nobody writes to it) and refuses it.
    ReadOnlyFileStream pipe(QFile::encodeName(fifo));
    QVERIFY(!pipe.isOpen());
    // A stream that failed to open gives an empty block rather than bytes.
    QVERIFY(pipe.readBlock(10).isEmpty());
    // A folder, a missing file and an empty name are each refused.
    QVERIFY(!ReadOnlyFileStream(QFile::encodeName(m_dir.path())).isOpen());
    QVERIFY(!ReadOnlyFileStream(QFile::encodeName(m_dir.filePath(QStringLiteral("missing.mp3")))).isOpen());
    QVERIFY(!ReadOnlyFileStream(QByteArray()).isOpen());
}

void TestReadOnlyFileStream::neverChangesTheFile() {
    const QString path = m_dir.filePath(QStringLiteral("keep.bin"));
    const QByteArray bytes = PatternBytes(5000);
    QVERIFY(WriteFile(path, bytes));
    {
        ReadOnlyFileStream stream(QFile::encodeName(path));
        QVERIFY(stream.isOpen());
        QVERIFY(stream.readOnly());
        // Moves to 100 first, so any write would land inside the file.
        stream.seek(100);
        // Each of TagLib's writing calls is tried in turn; the file is compared with the bytes
        // written afterwards.
        stream.writeBlock(TagLib::ByteVector("written", 7));
        stream.insert(TagLib::ByteVector("inserted", 8), 10, 2);
        stream.removeBlock(0, 100);
        stream.truncate(3);
        // The length the stream reports is still the file's full 5000 bytes after truncate(3).
        QCOMPARE(stream.length(), 5000L);
    }
    // The stream was destroyed at the end of the block before the file is read back.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

// A file another program cuts short while it is read gives the bytes it still has, never
// bytes from before or beyond.
void TestReadOnlyFileStream::fileCutShortAfterOpening() {
    const QString path = m_dir.filePath(QStringLiteral("cut.bin"));
    const int size = int(3 * ReadOnlyFileStream::kWindow);
    const QByteArray bytes = PatternBytes(size);
    QVERIFY(WriteFile(path, bytes));
    ReadOnlyFileStream stream(QFile::encodeName(path));
    QVERIFY(stream.isOpen());
    // The cut lands 100 bytes into the second window.
    const int kept = int(ReadOnlyFileStream::kWindow + 100);
    // The file is cut after the stream opened it, so the stream must notice the shorter file on
    // its own.
    QCOMPARE(::truncate(QFile::encodeName(path).constData(), kept), 0);
    stream.seek(kept - 50);
    const TagLib::ByteVector tail = stream.readBlock(1000);
    // A seek to kept-50 leaves 50 bytes before the cut, so the read of 1000 gives only those 50.
    QCOMPARE(int(tail.size()), 50);
    QCOMPARE(QByteArray(tail.data(), int(tail.size())), bytes.mid(kept - 50, 50));
    stream.seek(kept - 20);
    // A read of two windows from 20 bytes before the cut gives those 20 bytes. The place then
    // stands at the cut, moved only by what was delivered.
    const TagLib::ByteVector large = stream.readBlock(2 * ReadOnlyFileStream::kWindow);
    QCOMPARE(QByteArray(large.data(), int(large.size())), bytes.mid(kept - 20, 20));
    QCOMPARE(stream.tell(), long(kept));
    // Beyond the cut there is nothing left to read.
    stream.seek(kept + 10);
    QVERIFY(stream.readBlock(10).isEmpty());
}

// No widgets are used, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestReadOnlyFileStream)
#include "tst_readonlyfilestream.moc"
