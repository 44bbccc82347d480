// Whole-file writes through a temporary file and line files (read, write, chunks, encodings),
// on real files in a temporary folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include "core/util/fileio.h"
#include "core/util/safewrite.h"
#include "core/util/textfile.h"
#include "testenv.h"

namespace {

// The three write paths checked by the failure tests.
enum class Writer { Bytes, LinesFile, LineWriter };

// Writes size bytes (as lines of 9 characters and CR LF for the line writers) to target.
bool WriteWith(Writer writer, const QString& target, int size) {
    // Bytes writes size bytes of 'n'; the line writers write size/11 lines of 11 bytes each, for
    // example 600000 → 54545 lines, 599995 bytes.
    if (writer == Writer::Bytes) return WriteFileSafely(target, QByteArray(size, 'n'));
    const QStringList lines(size / 11, QStringLiteral("nnnnnnnnn"));
    if (writer == Writer::LinesFile) return WriteLinesFile(target, lines);
    LineFileWriter lineWriter(target);
    for (const QString& line : lines) lineWriter.writeLine(line);
    // Only finish() reports the result; writeLine returns nothing that is checked.
    return lineWriter.finish();
}

}  // namespace

// Registered so Writer can be a test data column.
Q_DECLARE_METATYPE(Writer)

class LineFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void safeWriteReplacesAndKeepsPermissions();
    void safeWriteFailureKeepsOldFile_data();
    void safeWriteFailureKeepsOldFile();
    void safeWriteShortWriteOfSmallFile();

    void readLines_data();
    void readLines();
    void writeLinesUsesUtf8AndCrLf();
    void writeLinesInChunks_data();
    void writeLinesInChunks();
    void lineWriterJoinsHeadAndTail();
    void readLinesAppendsAndFailsOnMissingFile();
    void windows1252RoundTrip();

private:
    QString path(const QString& name) const { return dir_->path() + QLatin1Char('/') + name; }
    void touch(const QString& name, const QByteArray& bytes = "x") {
        // Writes through TestEnv, not through the code under test.
        QVERIFY(TestEnv::writeFile(path(name), bytes));
    }
    std::unique_ptr<QTemporaryDir> dir_;
};

void LineFilesTest::init() {
    // A fresh folder for each test, so directory listings see only its own files.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void LineFilesTest::safeWriteReplacesAndKeepsPermissions() {
    const QString target = path("list.m3u");
    QVERIFY(WriteFileSafely(target, "old"));
    // Permissions are set after the first write; each later replacement must keep them.
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    QVERIFY(WriteFileSafely(target, "new content"));
    QCOMPARE(TestEnv::readFile(target), QByteArray("new content"));
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
    // Compares only the permission bits.
    QCOMPARE(int(st.st_mode & 07777), 0640);
    QVERIFY(WriteLinesFile(target, {"a line"}));
    QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
    QCOMPARE(int(st.st_mode & 07777), 0640);
    // A missing folder and an empty path both fail.
    QVERIFY(!WriteFileSafely(path("no such folder/x.m3u"), "x"));
    QVERIFY(!WriteFileSafely(QString(), "x"));
}

void LineFilesTest::safeWriteFailureKeepsOldFile_data() {
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<int>("size");
    const std::pair<const char*, Writer> writers[] = {
        {"bytes", Writer::Bytes}, {"lines file", Writer::LinesFile}, {"line writer", Writer::LineWriter}};
    for (const auto& [name, writer] : writers) {
        // Each writer is tried once above and once below a write buffer's size.
        QTest::addRow("%s, larger than a write buffer", name) << writer << 600000;
        QTest::addRow("%s, smaller than a write buffer", name) << writer << 10000;
    }
}

// A write that the system stops half-way (here a file-size limit, as a full disc would)
// must leave the old file byte for byte and report the failure, however many bytes it
// had to write.
void LineFilesTest::safeWriteFailureKeepsOldFile() {
    QFETCH(Writer, writer);
    QFETCH(int, size);
    const QString target = path("big.m3u");
    const QByteArray old(2700, 'o');
    QVERIFY(WriteFileSafely(target, old));
    // The child alone takes the file-size limit; the test process goes on writing normally.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child, so the writer can see and report it.
        std::signal(SIGXFSZ, SIG_IGN);
        // 4096 bytes: the 2700-byte old file is within it and stays; every new write is larger,
        // even 909 lines × 11 = 9999 bytes.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Exit code 3 means the writer reported failure; 0 would mean it claimed success.
        _exit(WriteWith(writer, target, size) ? 0 : 3);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    // Exactly 3: failure reported, not success and not death by a signal.
    QCOMPARE(WEXITSTATUS(status), 3);
    QCOMPARE(TestEnv::readFile(target), old);
    // Only the target remains; Hidden also counts temporary files whose names start with a dot.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The same for a write smaller than Qt's buffer: the system cuts the one write short, and
// the cut file must not be renamed into place.
void LineFilesTest::safeWriteShortWriteOfSmallFile() {
    const QString target = path("small.fls");
    QVERIFY(WriteFileSafely(target, "old!"));
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // A 3-byte limit cuts the single 6-byte write short; the 4-byte old file is never written,
        // so it is not affected.
        rlimit limit{3, 3};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        _exit(WriteFileSafely(target, "abcdef") ? 0 : 3);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 3);
    QCOMPARE(TestEnv::readFile(target), QByteArray("old!"));
}

// CR LF, lone CR and lone LF each end a line; for example a\r\n\rb\n\r\nc gives a, "", b, "", c. A
// final ending adds no empty line, a BOM is dropped, and bytes that are not valid UTF-8 are read
// as Windows-1252.
void LineFilesTest::readLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("lone cr") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("lone lf") << QByteArray("a\nb") << QStringList{"a", "b"};
    QTest::newRow("mixed and empty lines")
        << QByteArray("a\r\n\rb\n\r\nc") << QStringList{"a", "", "b", "", "c"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("utf8") << QByteArray("Bj\xC3\xB6rk/J\xC3\xB3\xC3\xB0.mp3\r\n")
                          << QStringList{"Björk/Jóð.mp3"};
    QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBF#EXTM3U\r\nx\r\n") << QStringList{"#EXTM3U", "x"};
    QTest::newRow("windows-1252 letters") << QByteArray("Bj\xF6rk\r\n") << QStringList{"Björk"};
    QTest::newRow("windows-1252 0x80-0x9F") << QByteArray("\x80\x85\x8A\x91\x92\x93\x94\x96\x97\x99\x9F\r\n")
                                            << QStringList{QString::fromUtf8("€…Š‘’“”–—™Ÿ")};
    // Bytes left unassigned in Windows-1252 come back as the characters with the same code.
    QTest::newRow("windows-1252 unassigned bytes")
        << QByteArray("\x81\x8D\x8F\x90\x9D")
        << QStringList{QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D)};
}

void LineFilesTest::readLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    touch("list.m3u", bytes);
    QStringList read;
    QVERIFY(ReadLinesFile(read, path("list.m3u")));
    QCOMPARE(read, lines);
}

void LineFilesTest::writeLinesUsesUtf8AndCrLf() {
    // Every line, the last included, ends in CR LF, so an empty last line gives two endings at the
    // end.
    QVERIFY(WriteLinesFile(path("out.m3u"), QStringList{"#EXTM3U", "/m/Björk €.mp3", ""}));
    QCOMPARE(TestEnv::readFile(path("out.m3u")),
             QByteArray("#EXTM3U\r\n/m/Bj\xC3\xB6rk \xE2\x82\xAC.mp3\r\n\r\n"));
    // A shorter list truncates the old file; the other argument order writes the same.
    QVERIFY(WriteLinesFile(QStringList{"x"}, path("out.m3u")));
    QCOMPARE(TestEnv::readFile(path("out.m3u")), QByteArray("x\r\n"));
    // An empty list gives an empty file.
    QVERIFY(WriteLinesFile(path("empty.m3u"), {}));
    QCOMPARE(TestEnv::readFile(path("empty.m3u")), QByteArray());
    QVERIFY(!WriteLinesFile(path("no/such/folder/out.m3u"), {"x"}));
    // A folder cannot be written as a file.
    QVERIFY(!WriteLinesFile(dir_->path(), {"x"}));
}

void LineFilesTest::writeLinesInChunks_data() {
    // Enough lines to fill the writer's chunks several times over, with lines that end
    // right at a chunk's edge and lines longer than a whole chunk.
    QTest::addColumn<QStringList>("lines");
    QStringList ascii;
    // 30000 lines fill the writer's chunks many times.
    for (int i = 0; i < 30000; ++i) ascii << QStringLiteral("/music/%1/track %2.mp3").arg(i % 97).arg(i);
    QTest::newRow("many plain lines") << ascii;
    QStringList mixed;
    const QStringList odd{QStringLiteral("Bj\u00f6rk"), QStringLiteral("\u20ac"),
                          QString::fromUtf8("\xF0\x9F\x8E\xB5"), QString(QChar(0xD800)) + QLatin1Char('x')};
    for (int i = 0; i < 30000; ++i) mixed << QStringLiteral("/m/%1/%2.ogg").arg(odd[i % odd.size()]).arg(i);
    QTest::newRow("many lines of other characters") << mixed;
    QTest::newRow("lines longer than a chunk")
        << QStringList{QStringLiteral("a"), QString(300000, QLatin1Char('b')), QString(100000, QChar(0x20AC)),
                       QStringLiteral("c")};
}

void LineFilesTest::writeLinesInChunks() {
    QFETCH(QStringList, lines);
    QByteArray expected;
    // The expected file is each line's toUtf8 bytes plus CR LF.
    for (const QString& line : lines) expected += line.toUtf8() + "\r\n";
    QVERIFY(WriteLinesFile(path("out.m3u"), lines));
    QCOMPARE(TestEnv::readFile(path("out.m3u")), expected);

    // The same lines gathered in memory, then joined after the first half in a file, as a
    // big save encodes its second half.
    const qsizetype half = lines.size() / 2;
    // Without a path the writer gathers bytes in memory, and takeBytes hands them out.
    LineFileWriter memory;
    for (qsizetype i = half; i < lines.size(); ++i) memory.writeLine(lines.at(i));
    const QByteArray secondHalf = memory.takeBytes();
    LineFileWriter joined(path("joined.m3u"));
    for (qsizetype i = 0; i < half; ++i) joined.writeLine(lines.at(i));
    // Raw bytes appended after lines must give the same file as writing every line in one pass.
    joined.writeBytes(secondHalf);
    QVERIFY(joined.finish());
    QCOMPARE(TestEnv::readFile(path("joined.m3u")), expected);
}

void LineFilesTest::lineWriterJoinsHeadAndTail() {
    {
        LineFileWriter writer(path("joined.m3u"));
        // Two parts written as one line, joined with nothing between them.
        writer.writeLine(u"/m/", u"a.mp3");
        writer.writeLine(u"/m/Bj\u00f6rk/", u"b.mp3");
        // A surrogate pair split between the two halves is still one character.
        writer.writeLine(u"/m/\xD83C", u"\xDFB5.mp3");
        // Two empty parts still give an empty line.
        writer.writeLine(u"", u"");
        QVERIFY(writer.finish());
    }
    QCOMPARE(TestEnv::readFile(path("joined.m3u")),
             QByteArray("/m/a.mp3\r\n/m/Bj\xC3\xB6rk/b.mp3\r\n/m/\xF0\x9F\x8E\xB5.mp3\r\n\r\n"));
    // Writing to a missing folder is not refused line by line; the failure shows at finish.
    LineFileWriter nowhere(path("no/such/folder/out.m3u"));
    nowhere.writeLine(u"x");
    QVERIFY(!nowhere.finish());
}

// Read lines are appended after the list's existing entries.
void LineFilesTest::readLinesAppendsAndFailsOnMissingFile() {
    touch("a.txt", "one\r\ntwo\r\n");
    QStringList lines{"kept"};
    QVERIFY(ReadLinesFile(lines, path("a.txt")));
    QCOMPARE(lines, (QStringList{"kept", "one", "two"}));
    // A missing file or a folder fails and leaves the list as it was.
    QVERIFY(!ReadLinesFile(lines, path("missing.txt")));
    QVERIFY(!ReadLinesFile(lines, dir_->path()));
    QCOMPARE(lines.size(), 3);
}

void LineFilesTest::windows1252RoundTrip() {
    QByteArray all;
    // Bytes 1 to 255 must come back unchanged after decoding and encoding, unassigned ones
    // included.
    for (int b = 1; b < 256; ++b) all += char(b);
    QCOMPARE(EncodeWindows1252(DecodeWindows1252(all)), all);
    // € encodes to 0x80; a character outside Windows-1252 becomes '?'.
    QCOMPARE(EncodeWindows1252(QString::fromUtf8("a€b✓")), QByteArray("a\x80"
                                                                      "b?"));
    QCOMPARE(DecodeText("caf\xC3\xA9"), QString::fromUtf8("café"));
    // A lone 0xE9 is not valid UTF-8, so DecodeText reads it as Windows-1252.
    QCOMPARE(DecodeText("caf\xE9"), QString::fromUtf8("café"));
}

QTEST_GUILESS_MAIN(LineFilesTest)
#include "tst_linefiles.moc"
