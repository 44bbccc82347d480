#pragma once

#include <QStringList>
#include <QTextStream>

class MediaInfoService;

// "krvple30 --list NAME...": adds every name as the editor would at start-up (media file,
// playlist or folder) and prints one line per row: the state number, a tab, 1 or 0 for
// ghosted, a tab, then the fifteen column texts separated by tabs. No window opens and
// no setting is read or written. Returns the exit status (0).
int RunListCommand(const QStringList& names, QTextStream& out);
int RunListCommand(const QStringList& names, QTextStream& out, MediaInfoService* media);
