#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Every file the program writes goes through a temporary file in the target's folder that
// is renamed into place once every byte is on disc: a failed write (a full disc, a size
// limit, a folder without write permission) leaves the old file exactly as it was. An
// existing file's permissions are kept.

// Writes bytes as the whole content of path. False when anything failed; path is then
// unchanged.
bool WriteFileSafely(const QString& path, QByteArrayView bytes);

// Writes every text of lines as one line (as WriteLinesFile does) as the whole content of
// path, through the same temporary file. False when anything failed; path is then
// unchanged.
bool WriteLinesFileSafely(const QString& path, const QStringList& lines);
