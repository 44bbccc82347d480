#pragma once

#include <QImage>
#include <QPixmap>
#include <QRegion>

// A skin picture cuts the window to its shape: every pixel whose colour differs from the
// picture's top-left pixel (the key colour) belongs to the window.

// The window's shape, row by row from the runs of pixels that are not the key colour (a
// run that reaches the right edge ends at the end of its row). Empty for an empty picture.
QRegion SkinRegion(const QImage& skin);
// The picture with its key colour made transparent, for a window with a translucent
// background.
QPixmap SkinPixmap(const QImage& skin);
