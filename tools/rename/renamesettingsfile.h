#pragma once

#include <QByteArray>
#include <QString>

#include "tools/rename/renamesettings.h"

// Renaming configuration files (".rps"): one fixed little-endian record of 4521 bytes,
// flags as 16-bit -1/0, texts in Windows-1252, stamped with the program's version digits.
constexpr int kRenameSettingsRecordSize = 4521;
// Major and minor version digits of this program; a file with another stamp is refused.
inline QString RenameVersionStamp() { return QStringLiteral("30"); }

// The record of settings, stamped with this program's version.
QByteArray EncodeRenameSettings(const RenameSettings& settings);
// Reads a record; false (settings untouched) when it is short or carries another stamp.
bool DecodeRenameSettings(const QByteArray& record, RenameSettings& settings);

// False when the file does not exist, cannot be read or was written by another version;
// the settings are then left as they were.
bool LoadRenameSettings(const QString& path, RenameSettings& settings);
// Stamps settings.VersionStamp and writes the record; false on any write error.
bool SaveRenameSettings(const QString& path, RenameSettings& settings);
