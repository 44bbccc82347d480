#pragma once

#include <QString>

// The desktop services the program asks for: opening files and folders with the user's
// programs, the file search, the program associated with a file and a file's icon.
// LinuxDesktopShell (platform/gui) is the real one; tests use a recording double.
class DesktopShell {
public:
    virtual ~DesktopShell() = default;

    // Opens a file or web address with its associated program. True when it was handed over.
    virtual bool open(const QString& pathOrUrl) = 0;
    // Shows a folder in the file manager.
    virtual bool explore(const QString& folder) = 0;
    // The system's file search: the file manager at the home folder.
    virtual bool find() = 0;
    // Full path of the program associated with an existing file, "" when there is none.
    virtual QString associatedProgram(const QString& file) = 0;
    // Theme icon name for a file's type ("audio-x-generic"), "" when unknown.
    virtual QString fileIconName(const QString& file) = 0;
};
