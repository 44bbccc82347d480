#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QStringView>

// Line files. Read: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252; a
// byte-order mark is skipped; a line ends at CR LF, lone CR or lone LF. Written: UTF-8
// without a byte-order mark, every line followed by CR LF.

QString DecodeText(const QByteArray& bytes);
QStringList SplitLines(const QString& text);
// Windows-1252 text of one byte per character; characters outside it become "?".
QByteArray EncodeWindows1252(const QString& text);
QString DecodeWindows1252(const QByteArray& bytes);

// Copies text to out, one byte per character, when it is plain ASCII; returns the number
// of bytes, or -1 (with out overwritten) when it is not. out has room for text.size().
qsizetype NarrowAscii(QStringView text, char* out);

// Writes a line file a line at a time, gathering the bytes in chunks of its own. The lines
// go to a temporary file in path's folder that finish renames into place (keeping an old
// file's permissions): until then, and whenever a write failed, path is left as it was.
// Once a write has failed the rest is skipped.
class LineFileWriter {
public:
    explicit LineFileWriter(const QString& path);
    // Gathers the lines in memory instead, for takeBytes: part of a big file can be
    // encoded on another thread and then written with writeBytes.
    LineFileWriter();
    ~LineFileWriter();
    LineFileWriter(const LineFileWriter&) = delete;
    LineFileWriter& operator=(const LineFileWriter&) = delete;

    // Writes head followed by tail as one line.
    void writeLine(QStringView head, QStringView tail = {});
    // Writes what is left and renames the file into place. True when the file was opened,
    // every byte was written and the file replaced path.
    bool finish();

    // Writes bytes already encoded as lines (see takeBytes) after the lines so far.
    void writeBytes(QByteArrayView bytes);
    // The bytes gathered by a writer made without a path, which starts over empty.
    QByteArray takeBytes();

private:
    void flush();

    QSaveFile file_;
    QByteArray chunk_;
    qsizetype used_ = 0;
    bool ok_ = false;
    bool inMemory_ = false;
};

// Writes every text of lines as one line as the whole content of path, through a temporary
// file (see LineFileWriter). True on success; on failure path is unchanged.
bool WriteLinesFile(const QString& path, const QStringList& lines);
inline bool WriteLinesFile(const QStringList& lines, const QString& path) {
    return WriteLinesFile(path, lines);
}
// Appends every line of the text file to lines. True on success.
bool ReadLinesFile(QStringList& lines, const QString& path);

// True when no byte is above 0x7F: such bytes decode the same in every supported encoding,
// one character per byte.
bool IsPlainAscii(QByteArrayView bytes);
