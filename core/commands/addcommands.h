#pragma once

#include <QString>
#include <QStringList>

class MainList;
class RecentFolders;
struct KrvpleSettings;
struct Services;

// The commands that bring names into the list around AddStuff: opening and importing
// playlists, Add Items, Import Location, the recent folders and files, Import Folder, the
// Winamp bookmark file and drops from the desktop. They talk to the user through the prompt of
// services, and each refreshes the selection views once, at its end (RefreshScope). The window
// refreshes its caption and the recent menus afterwards (both follow from the list and the
// settings block).
//
// LastBrowseFolder is kept in settings.RF.Wkdir, the default import folder is SSE/Idir and
// the recent files are settings.RecentFiles.

// File > New: after the save-changes question, an empty list with no current playlist.
// False when the user cancelled.
bool NewPlaylist(MainList& list, const Services& services);

// Open (import false) and Import (true). Open asks whether to save the changed list (before
// and again after the dialog), empties the list and makes the file the current playlist and
// the newest recent file. Import adds to the list and marks it changed. Either way nothing is
// selected afterwards. True when rows were added; Open has then cleared PlaylistChanged.
bool OpenPlaylist(MainList& list, const Services& services, KrvpleSettings& settings, bool import);

// File > "&Recent Files" item 1..20 (1 the newest): the file replaces the list and becomes
// the current playlist. A file that has gone is reported. True when rows were added.
bool OpenRecentFile(MainList& list, const Services& services, KrvpleSettings& settings, int item);

// Add Items: the folder-or-file picker, starting at the default import folder when there is
// one, else at LastBrowseFolder. The new rows are selected and the name joins the recent
// folders. Names on other computers are refused with the mapped-drive warning. True when
// rows were added.
bool AddItems(MainList& list, const Services& services, KrvpleSettings& settings, RecentFolders& recent);
// Edit > Import > "Location": the same for a typed name.
bool ImportLocation(MainList& list, const Services& services, KrvpleSettings& settings,
                    RecentFolders& recent);
// Edit > Import > "Recent Folders" item 0..9.
bool AddRecentFolderItem(MainList& list, const RecentFolders& recent, int item);

// Selection > "Im&port Folder": every folder of the selected rows is walked again and added
// at the end, rows already in the list included. True when rows were added.
bool ImportFolder(MainList& list);

// Tools > WinAmp > "Import WinAmp Bookmark File": adds the bookmark file's entries, selected;
// when the file cannot be found the user is asked to locate it first.
bool ImportWinampBookmarkFile(MainList& list, const Services& services);

// Names dropped from the desktop on the 0-based row under the pointer (the row count when
// the pointer is below the last row). They are inserted before that row in their dropped
// order; nothing is selected and the recent folders are left alone. True when rows were
// added.
bool AddDroppedFiles(MainList& list, const QStringList& names, int rowUnderPointer);

// The texts of the two adding commands' warnings, for the window and the tests.
QString NetworkPathWarning();
