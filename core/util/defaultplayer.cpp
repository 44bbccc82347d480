/*
 * Decides whether the desktop's program for playlists is a known MPRIS player, by asking the shell
 * about a temporary playlist in the data folder.
 */
#include "core/util/defaultplayer.h"

#include "core/util/fileio.h"
#include "core/util/pathtext.h"
#include "core/util/textfile.h"
#include "platform/desktopshell.h"
#include "platform/mprisplayers.h"

bool IsWinampDefaultPlayer(DesktopShell& shell, const QString& dataDir, QString& bookmarkFilePath,
                           QString* programFound) {
    if (programFound) programFound->clear();
    if (dataDir.isEmpty()) return false;
    const QString playlist = WithTrailingSlash(dataDir) + QStringLiteral("krvple_tp.m3u");
    if (!PathExists(playlist) && !WriteLinesFile(playlist, QStringList{QStringLiteral("#")})) return false;
    const QString program = shell.associatedProgram(playlist);
    // The program found is handed back before the player check, so a caller sees it even when the
    // answer is false.
    if (programFound) *programFound = program;
    if (!IsKnownMprisPlayer(program)) return false;
    if (bookmarkFilePath.isEmpty()) bookmarkFilePath = GetFolderPath(program) + QStringLiteral("winamp.bm");
    return true;
}
