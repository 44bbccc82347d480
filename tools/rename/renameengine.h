#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "media/mediarecords.h"
#include "tools/rename/renamesettings.h"

// Reads the tag fields of an existing file (Track, Title, Artist, Album; a field the tag
// does not hold reads "-", a file type without tags "N/A"). In the program this is the
// media-information service; tests hand in their own.
using RenameTagReader = std::function<void(const QString& path, MediaInfo& info)>;

// The folder a bare file name (the tool's test box) is given for the direct format, so
// that the preview shows the folder tokens: "/subfolder1/.../subfolder10/".
QString RenamePreviewFolder();

// Builds the new name of path by the settings, in the order the tool lists to the user.
// number is the item's number, widthRef the count its zero padding refers to; widthRef is
// raised to 10 when it is 9 or less (at least two digits) and the raised value is written
// back. With apply the file is renamed (never over an existing file) and the new full
// path returned; without, nothing on disk changes and the new name (base and extension)
// is returned. An empty new name, or a failed rename, gives path back unchanged.
QString RenameByRules(const RenameSettings& settings, const QString& path, int number, int& widthRef,
                      bool apply, const RenameTagReader& tags,
                      const QDateTime& now = QDateTime::currentDateTime());

// The direct-rename format: folder tokens of path's folder, then "%TRACKPL" (the item's
// padded number), "%TRACK", "%TITLE", "%ARTIST", "%ALBUM" (from the tag when the file
// exists, else "TAGTRACK", "TAGTITLE", "TAGARTIST", "TAGALBUM").
QString ExpandRenameFormat(const QString& format, const QString& path, int number, int& widthRef,
                           const RenameTagReader& tags, const QDateTime& now = QDateTime::currentDateTime());

// True when the settings give every item a number: AddNumbers, or a direct format with
// "%TRACKPL" (any case).
bool RenameUsesNumbers(const RenameSettings& settings);
