#pragma once

#include <QString>
#include <QStringList>

#include "core/util/patharray.h"

// Operations on ordered lists of paths.

// For each item its GetFolderPath, appended unless it equals the folder appended last.
// True when anything was appended.
bool CollectFolders(const QStringList& items, QStringList& out);
// Appends the file names of the items that lie directly in folder. True when any.
bool FileNamesInFolder(const QStringList& items, QStringList& out, QString folder);
// Takes folder + "/" off the front of every item that starts with it (exact, case-sensitive);
// other items are kept as they are. An empty folder changes nothing.
void StripBaseFolder(QStringList& items, const QString& folder);
// Keeps the items that exist; true when none was removed.
bool RemoveMissingItems(QStringList& items);
// The deepest folder (without trailing "/") that holds every item: the first item's folder
// or one of its parents. Case-sensitive, except for Windows drive-prefixed texts. "/" when
// they share only the root; "" when they share nothing, or the list is empty.
QString GetCommonFolder(const QStringList& items);
QString GetCommonFolder(const PathArray& items);
