#pragma once

#include <QString>

class MainList;
struct Services;

// Saving the list, the save-changes question, the play commands and the Winamp bookmark
// export. All talk to the user through the prompt of services; without one they do nothing
// that needs an answer.

// The one save routine. saveAs always asks for a name; relative writes entries relative
// to the playlist's folder; all = every row, otherwise the selected rows. On success the
// target becomes the current playlist, PlaylistChanged is cleared and playlistSaved is
// emitted (the window adds the file to the recent files). True when a file was written.
bool SavePlaylist(MainList& list, const Services& services, bool saveAs, bool relative, bool all);
// True when the caller may discard the list (asks Yes/No/Cancel when it changed).
bool QuerySaveChanges(MainList& list, const Services& services, bool atExit);

// The play commands: the rows' files are written to the temporary playlist
// krvple_tp.m3u in the data folder and handed to the desktop's player.
enum class PlayMode { List = 0, Selected = 1, Folders = 2, FromFirstSelected = 3 };
void PrevM3U(MainList& list, const Services& services, PlayMode mode);
// The double-click on a row: Play Selected or Play From, as the preference says.
PlayMode DoubleClickPlayMode(const MainList& list);
// Full path of the temporary playlist.
QString TemporaryPlaylistPath();

// "Save As WinAmp Bookmark File": backs the bookmark file up as ".bak" and replaces it
// with all rows. True when the file was written.
bool ExportWinampBookmarks(MainList& list, const Services& services);
// Lets the user choose the bookmark file; true when Options.BookmarkFilePath was set.
bool LocateBookmarkFile(MainList& list, const Services& services);
