#pragma once

#include <QString>

// The settings the list and the playlist writer read. A plain record so the engine needs
// no settings store; the settings block copies its values in at start-up and after the
// preferences change. Defaults are those of a first run.
struct PlaylistOptions {
    QString DefSName = QStringLiteral("%1");  // SSE/DefSName: name format of a new playlist
    bool SActi = true;                        // SSE/SActi: the toolbar Save button saves relative
    int PLSIZE = 200;                         // SSE/PLSIZE: the last playlist is kept up to this many rows
    bool RESPLAYLIST = true;                  // SSE/RESPLAYLIST: restore the last playlist at start-up
    QString BookmarkFilePath;                 // RF/W: the Winamp bookmark file
    bool DBLCLKACTN = true;                   // SSE/DBLCLKACTN: double-click plays the selection
    bool PROMPTMISS = true;                   // SSE/PROMPTMISS: warn about missing selected rows

    // An empty name format counts as "%0", which expands to itself.
    QString NameFormat() const { return DefSName.isEmpty() ? QStringLiteral("%0") : DefSName; }
};
