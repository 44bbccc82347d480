#pragma once

#include <QString>

// Path texts: pure functions, no file-system access. Paths use "/" as separator; a folder
// handed between procedures ends in "/". Texts that carry a Windows drive prefix ("C:\x")
// are kept as they are (entries of playlists made on Windows); in them "\" separates
// components as well as "/".

// "" when Name is empty or holds no "."; otherwise "." and the text after the last "."
// (case kept). For "a.b/c" this is ".b/c"; for a name ending in "." it is ".".
QString GetFileExtension(const QString& name);
// Text after the last "/" (the whole text when there is none; "" when it ends in "/").
QString GetFileName(const QString& path);
// GetFileExtension(GetFileName(path)) is not "", read in place (no copy of the path).
bool FileNameHasExtension(QStringView path);
// Text up to and including the last "/"; "" when there is none.
QString GetFolderPath(const QString& path);
// With one trailing "/" removed, the component N places from the end (0 = last); "" when
// there are fewer components. For "/music/rock/" element 0 is "rock", 1 "music", 2 "".
QString GetPathElement(const QString& path, int n);
// Removes one trailing "/" (the root "/" stays "/"); a drive-prefixed text ("C:Music\")
// gets the drive rules: ":" becomes ":\" when no ":\" is present, the drive letter is
// lower-cased and one trailing "\" is removed. Rewrites its argument and returns it.
QString NormalizePath(QString& path);
inline QString NormalizedPath(QString path) { return NormalizePath(path); }

// True for "X:" followed by anything (a Windows drive prefix).
bool HasDrivePrefix(QStringView path);
inline bool HasDrivePrefix(const QString& path) { return HasDrivePrefix(QStringView(path)); }
// True for "scheme://...".
bool HasUrlScheme(const QString& path);
// A path that does not start with "/" and has neither a drive prefix nor a URL scheme.
bool IsRelativePath(const QString& path);
// A relative name taken against the current folder (as it is now), without its "."
// components; ".." stays for the file system to follow (through a linked folder it leads
// elsewhere than the text suggests).
QString AbsoluteFromCurrentFolder(const QString& name);
// Adds "/" when missing (folder texts handed between procedures end in "/"). An empty text
// stays empty rather than becoming the root folder.
QString WithTrailingSlash(const QString& folder);
// path without its "." components ("/m/./a.mp3" gives "/m/a.mp3"); ".." and every other
// component stay, since only the file system knows where they lead.
QString WithoutDotComponents(const QString& path);
// A name handed to Add Items or Import Location that points to another computer: it
// begins with two backslashes or contains "://".
bool IsNetworkPath(const QString& name);
// Proper case: first letter of each word upper case, the rest lower case.
QString ProperCase(const QString& text);
// The file name with every occurrence of its extension text removed.
QString FileNameWithoutExtension(const QString& path);
