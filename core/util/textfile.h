#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Line files. Read: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252; a
// byte-order mark is skipped; a line ends at CR LF, lone CR or lone LF. Written: UTF-8
// without a byte-order mark, every line followed by CR LF.

QString DecodeText(const QByteArray& bytes);
QStringList SplitLines(const QString& text);
// Windows-1252 text of one byte per character; characters outside it become "?".
QByteArray EncodeWindows1252(const QString& text);
QString DecodeWindows1252(const QByteArray& bytes);

// Creates or truncates path and writes every text of lines as one line. True on success.
bool WriteLinesFile(const QString& path, const QStringList& lines);
inline bool WriteLinesFile(const QStringList& lines, const QString& path) {
    return WriteLinesFile(path, lines);
}
// Appends every line of the text file to lines. True on success.
bool ReadLinesFile(QStringList& lines, const QString& path);
