#pragma once

#include <QString>

// The program's two folders. Both end in "/".
namespace AppDirs {

// Folder of the running executable: the disc browser and bundled tools live there.
QString ProgramDir();

// Per-user writable folder (XDG data home + "/Karvon/Karvon Playlist Editor30/"); created
// when missing. Everything the program writes "in its folder" goes here.
QString DataDir();

// Name of the settings application: "Karvon Playlist Editor" + major + minor digits.
QString SettingsApplicationName();

}  // namespace AppDirs
