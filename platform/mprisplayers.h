#pragma once

#include <QString>

// True when the program the desktop opens playlists with (its full path, or a desktop
// entry id such as "vlc.desktop") is a player known to speak MPRIS 2, the interface the
// player commands drive: named like "winamp" or "studio", or one of the players of the
// table in mprisplayers.cpp.
bool IsKnownMprisPlayer(const QString& program);

// A program's own name in lower case, as players are matched by it: the last path
// component; for a desktop entry id the last part of its reverse-domain name
// ("org.kde.elisa.desktop" gives "elisa").
QString PlayerProgramName(const QString& program);
