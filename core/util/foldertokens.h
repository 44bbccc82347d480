#pragma once

#include <QDateTime>
#include <QString>

// Folder tokens in name formats: "%TIME" (hh-mm-ss), "%DATE" (MM-DD-YYYY) and "%1".."%9"
// (the folder's innermost name, its parent, ...). "%0" is no token.
QString ExpandFolderTokens(const QString& format, const QString& folder,
                           const QDateTime& now = QDateTime::currentDateTime());
// A playlist file name "<expansion>.m3u", or "" when the expansion is empty. An empty
// format means "%9-%8-...-%1-".
QString BuildM3UName(const QString& format, const QString& folder,
                     const QDateTime& now = QDateTime::currentDateTime());
