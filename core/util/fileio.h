#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class Prompt;
class StatusTicker;

// File-system utilities. Each catches its own errors and returns the failure value
// ("" / false / 0); none shows a message except ConfirmOverwrite.

struct PathInfo {
    bool Exists = false;
    QString Path;  // normalised
    bool IsFolder = false;
    bool IsFile = false;
    QString Extension;  // lower case, with its "."
};

// False for ""; true when a file or folder of that name exists (wildcards match too).
bool PathExists(const QString& path);
bool IsFolder(const QString& path);
// True when path (links followed) is a regular file: the only kind ever opened as media or
// a playlist (a FIFO would block the reader, a device never end).
bool IsRegularFile(const QString& path);
// Opens path for reading in file when it is a regular file; a FIFO or device is refused
// without blocking (the check is made on the opened file, so it cannot be swapped between).
bool OpenRegularFile(QFile& file, const QString& path, QIODevice::OpenMode extraMode = {});
// Normalises path (rewriting the caller's text) into info.Path and fills the flags.
bool GetPathInfo(QString& path, PathInfo& info);
// Length in bytes of an existing file; 0 for a folder or a missing path.
std::int64_t GetFileSize(const QString& path);
bool CreateFolder(const QString& path);
// Deletes the file(s); wildcards in the file name allowed.
bool DeleteFile(const QString& path);
// Renames or moves one file; never replaces an existing file (a rename that differs only
// in letter case is allowed).
bool RenameFile(const QString& oldPath, const QString& newPath);
// Copies source over dest when source exists (through a temporary file, so a failed copy
// leaves dest as it was; a read-only dest refuses).
bool CopyFile(const QString& source, const QString& dest);
// Moves source to dest when source exists; like RenameFile it never replaces a file.
bool MoveFile(const QString& source, const QString& dest);
// Copies a folder tree (hidden files too), replacing existing files; refuses to copy a
// folder into itself.
bool CopyFolder(const QString& source, const QString& dest);
// Deletes a folder tree. A read-only file anywhere in it makes it fail before anything is
// deleted.
bool DeleteFolder(const QString& path);

// The five attribute requests of ApplyFileAttributes: "SET" sets, "" keeps, any other
// text clears. On this system only ReadOnly has a meaning: set removes every write
// permission bit, clear gives the owner write permission back. Normal, Archive and System
// have no counterpart, and Hidden would mean renaming the file to a leading "." (the
// playlist would lose it), so those four are accepted and change nothing.
struct AttributeRequest {
    QString Normal, ReadOnly, Archive, System, Hidden;
};
bool ApplyFileAttributes(const QString& path, const AttributeRequest& request);
// The short form of an existing path is the path itself; "" when it does not exist.
QString GetShortPath(const QString& path);

// Appends one entry per file of folder matching pattern, ordered by name (without regard
// to case, then exactly) so the result is the same on every run; hidden files are skipped.
// "*.ext" patterns match extensions without regard to case ("SONG.MP3" is found by
// "*.mp3"). A wildcard pattern gives folder + "/" + the file's name; a plain name gives
// folder + "/" + pattern when that file exists. mediaPatterns is not needed for that
// choice and is kept for the callers' sake.
void ListFilesInFolder(const QString& folder, const QString& pattern, QStringList& out,
                       const QStringList& mediaPatterns);
// Depth-first, pre-order folder walk: a folder's files grouped by pattern in pattern
// order, then each sub-folder's tree (sub-folders by name as above, hidden ones skipped,
// a linked folder entered at most once). Each folder is listed once. Unless quiet, each
// call ticks the ticker with "Reading Directory: " + folder. Sub-folder calls are never
// quiet. A folder that cannot be opened ends that folder's walk; what was found stays.
void ScanFolder(const QString& folder, const QStringList& patterns, QStringList& out, bool recurse,
                bool quiet, StatusTicker* ticker = nullptr);
// The walk of a whole disk (the disc browser, relocation searches): ScanFolder's order and
// matching with recursion, under the rules for disks: a linked folder is never entered,
// a folder holding another mounted file system is left out, only regular files are listed
// (a link to one counts as the file; FIFOs, sockets and devices are never opened), and
// each file's length is appended to sizes beside its path in out (0 when it cannot be
// measured). folderRead, when set, is told each folder (ending in "/") before it is read.
// A folder that cannot be read is skipped silently.
void WalkDisk(const QString& root, const QStringList& patterns, QStringList& out, QList<std::int64_t>& sizes,
              const std::function<void(const QString&)>& folderRead = {});

// When a file path exists asks (Yes/No/Cancel) path + " exists, do you want to replace it?".
// Returns true (do not write) unless the answer is Yes; false when no such file exists;
// true when the path cannot even be examined.
bool ConfirmOverwrite(const QString& path, Prompt& prompt);
