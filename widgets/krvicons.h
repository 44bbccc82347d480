#pragma once

#include <QIcon>
#include <QPixmap>

// The window's pictures: the desktop icon theme where it has a matching icon, otherwise the
// program's own SVG picture (widgets/icons, compiled in from icons.qrc), so the window looks
// finished under any theme and offscreen.
namespace KrvIcons {

// Image button number 0-22.
QIcon ButtonIcon(int number);
// Row state 1-6: normal, missing, blue, green, red marker, command.
QIcon StateIcon(int state);
// The status-bar warning picture.
QPixmap WarningPixmap(int size = 16);
// The about box picture.
QPixmap AboutPicture();
// The program's window icon.
QIcon AppIcon();
// The quick-launch palette's button 0-7 (Play, Tag, Info, Report, Rename, Convert, Cue's,
// FolderWz): the program's own pictures, the same under every theme.
QIcon PaletteIcon(int button);

}  // namespace KrvIcons
