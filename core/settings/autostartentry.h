#pragma once

#include <QByteArray>
#include <QString>

// Opening the last playlist when the desktop session starts: an XDG autostart entry
// "<XDG config>/autostart/krvple_lp.desktop" that runs the editor on the playlist file. The entry
// is named after the playlist's file name without its four-character extension.

// XDG config home + "/autostart/".
QString DefaultAutostartFolder();
// autostartFolder (ending in "/") + the playlist's name without its extension + ".desktop".
QString AutostartEntryPath(const QString& autostartFolder, const QString& playlistPath);

// One Exec argument quoted as desktop entries require: enclosed in double quotes, with '"', '`',
// '$' and '\' escaped, and '%' doubled so that it is not taken for a field code.
QString QuoteExecArgument(const QString& argument);
// The whole entry, UTF-8, with the Exec line running programFile on playlistPath.
QByteArray AutostartEntryText(const QString& programFile, const QString& playlistPath);

// Creates or replaces the entry (making the folder when needed). True when it was written.
bool WriteAutostartEntry(const QString& autostartFolder, const QString& programFile,
                         const QString& playlistPath);
// Deletes the entry. True when no entry is left.
bool RemoveAutostartEntry(const QString& autostartFolder, const QString& playlistPath);
// WriteAutostartEntry when on, RemoveAutostartEntry otherwise.
bool UpdateAutostartEntry(bool on, const QString& autostartFolder, const QString& programFile,
                          const QString& playlistPath);
