#pragma once

#include <QString>

// The program's version and the name every settings read and write goes through.
inline constexpr int KrvpleMajorVersion = 3;
inline constexpr int KrvpleMinorVersion = 0;
inline constexpr int KrvpleRevision = 51;

// "Karvon Playlist Editor" followed by the major and minor digits: "Karvon Playlist Editor30".
// Older and newer versions keep their settings apart because the digits differ.
QString KrvpleApplicationName();
// Major, ".", minor, revision: "3.051", as the splash shows it.
QString KrvpleVersionLabel();
