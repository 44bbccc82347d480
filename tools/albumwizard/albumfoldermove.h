#pragma once

#include <QString>

// Moving and renaming the collection's folder without ever losing it.

// Why dest cannot receive the collection folder source: dest is not an existing folder,
// or (by real paths, links followed) it is source, lies inside it, or makes the target
// (dest + "/" + source's name) source itself or a folder that contains it. "" when it can.
QString MoveDestinationProblem(const QString& source, const QString& dest);

// The target of a move: dest, "/", and source's own folder name.
QString MoveTarget(const QString& source, const QString& dest);

enum class MoveMethod {
    Automatic,   // a rename on one file system, a verified copy across
    AlwaysCopy,  // the copy path even on one file system (tests)
};

// Moves the folder tree source to target (whose parent must exist). With target present
// already the trees are merged (files of the same name replaced); the caller has asked.
// On one file system the tree is renamed. Across file systems every file is copied into a
// staging folder beside the target, its length compared with the original's and flushed to
// disk, the folders flushed too, and only then the staging folder put in place and the
// original deleted. A failed copy removes the staging folder and leaves source whole. A
// failed delete of the original leaves both trees. True when source is gone and target
// holds the collection.
bool MoveFolderTree(const QString& source, const QString& target, MoveMethod method = MoveMethod::Automatic);

// Renames the folder source to the name newName beside it; never over an existing folder
// or file. True when the folder now has the new name.
bool RenameFolderInPlace(const QString& source, const QString& newName);
