#pragma once

#include <QString>

// Comparing and replacing files by what they are, not by how their names are typed: a
// destination reached through a link, or typed with "//" or "..", must never be taken for
// another file, and the one that is the same must never be deleted as if it were another.

// The file's place: its canonical path when it exists, otherwise the canonical path of the
// nearest existing folder above it followed by the rest of the name, cleaned.
QString FileLocationKey(const QString& path);
// The same file: device and inode when both exist, otherwise the same place.
bool IsSameFile(const QString& a, const QString& b);
// folder + "/" + name with exactly one "/" between them.
QString JoinPath(const QString& folder, const QString& name);
// Puts the file from in the place of to in one step (rename(2)), replacing an existing
// file there; when the two lie on different file systems, through a copy beside to that
// is renamed into place. On failure to is as it was. True when from and to already name
// the same file (nothing to do).
bool ReplaceFileWith(const QString& from, const QString& to);
// Deletes a file; true when it is gone afterwards (also when it was never there).
bool RemoveFileIfPresent(const QString& path);
