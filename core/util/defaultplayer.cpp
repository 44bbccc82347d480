#include "core/util/defaultplayer.h"

#include "core/util/fileio.h"
#include "core/util/pathtext.h"
#include "core/util/textfile.h"
#include "platform/desktopshell.h"

bool IsWinampDefaultPlayer(DesktopShell& shell, const QString& dataDir, QString& bookmarkFilePath) {
    if (dataDir.isEmpty()) return false;
    const QString playlist = WithTrailingSlash(dataDir) + QStringLiteral("krvple_tp.m3u");
    if (!PathExists(playlist) && !WriteLinesFile(playlist, QStringList{QStringLiteral("#")})) return false;
    const QString program = shell.associatedProgram(playlist);
    const QString lower = program.toLower();
    if (!lower.contains(QLatin1String("studio")) && !lower.contains(QLatin1String("winamp")) &&
        !lower.contains(QLatin1String("audacious")))
        return false;
    if (bookmarkFilePath.isEmpty()) bookmarkFilePath = GetFolderPath(program) + QStringLiteral("winamp.bm");
    return true;
}
