#pragma once

#include <QString>

class DesktopShell;

// True when the program the desktop opens playlists with is a player the program can
// drive: one known to speak MPRIS 2 (IsKnownMprisPlayer: named like "winamp" or "studio",
// or one of the players of its table). Asks about the temporary playlist
// "krvple_tp.m3u" in dataDir, writing it with the single line "#" when missing. When it
// answers true and bookmarkFilePath is empty, bookmarkFilePath becomes the program's folder
// + "winamp.bm". Any failure gives false. program, when given, receives the program
// found ("" when none), which the player control prefers among several players.
bool IsWinampDefaultPlayer(DesktopShell& shell, const QString& dataDir, QString& bookmarkFilePath,
                           QString* program = nullptr);
