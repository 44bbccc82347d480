#pragma once

#include <QString>

class DesktopShell;

// True when the program the desktop opens playlists with is Winamp or one of its kind
// (its path holds "studio", "winamp" or "audacious"). Asks about the temporary playlist
// "krvple_tp.m3u" in dataDir, writing it with the single line "#" when missing. When it
// answers true and bookmarkFilePath is empty, bookmarkFilePath becomes the program's folder
// + "winamp.bm". Any failure gives false.
bool IsWinampDefaultPlayer(DesktopShell& shell, const QString& dataDir, QString& bookmarkFilePath);
