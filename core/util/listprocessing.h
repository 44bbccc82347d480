#pragma once

#include <QString>
#include <QStringList>

// Operations on ordered lists of paths.

// For each item its GetFolderPath, appended unless it equals the folder appended last.
// True when anything was appended.
bool CollectFolders(const QStringList& items, QStringList& out);
// Appends the file names of the items that lie directly in folder. True when any.
bool FileNamesInFolder(const QStringList& items, QStringList& out, QString folder);
// Removes every occurrence of folder + "/" from every item (exact, case-sensitive).
void StripBaseFolder(QStringList& items, const QString& folder);
// Keeps the items that exist; true when none was removed.
bool RemoveMissingItems(QStringList& items);
// The deepest folder (without trailing "/") contained in every item, compared without
// regard to case; "" when they share none or the list is empty.
QString GetCommonFolder(const QStringList& items);
