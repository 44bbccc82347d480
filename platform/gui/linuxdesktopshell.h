#pragma once

#include <QStringList>

#include "platform/desktopshell.h"

// The desktop services on a freedesktop.org desktop: xdg-open through QDesktopServices,
// the file manager over D-Bus, and the default-application lookup of xdg-mime.
class LinuxDesktopShell : public DesktopShell {
public:
    bool open(const QString& pathOrUrl) override;
    bool explore(const QString& folder) override;
    bool find() override;
    QString associatedProgram(const QString& file) override;
    QString fileIconName(const QString& file) override;

    // The .desktop file of a desktop-file id ("vlc.desktop") in the applications folders of
    // the XDG data folders, "" when none. An id "kde-foo.desktop" is also looked up as
    // kde/foo.desktop.
    static QString findDesktopFile(const QString& desktopId);
    // The program a .desktop file starts: the first word of its Exec line, resolved through
    // PATH when it is not a full path; "" when there is none.
    static QString programOfDesktopFile(const QString& desktopFile);

private:
    static QStringList applicationFolders();
};
