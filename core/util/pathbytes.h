#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names are bytes; the program's texts are UTF-16. A name that is valid UTF-8 becomes
// its characters; every byte of a name that cannot be decoded becomes the lone surrogate
// U+DC00 + byte (0xDC80..0xDCFF), and goes back to that byte. So every name on disc,
// "caf\xE9.mp3" included, has a text that names exactly it: listed, read, renamed and
// saved as it is. Every system call on a path, and every file name read from the system,
// goes through these two.

// The text of a name as the system gives it.
QString PathFromBytes(QByteArrayView bytes);
// The bytes of a path text for the system: UTF-8, with U+DC80..U+DCFF (lone) back to
// their bytes. Anything else encodes exactly as QString::toUtf8 does.
QByteArray PathToBytes(QStringView path);
// True when the text holds an escaped byte (a name that is not valid UTF-8 on disc):
// classes that take a path text (QFile, QFileInfo, QDir) cannot reach such a file.
bool HoldsEscapedBytes(QStringView path);
