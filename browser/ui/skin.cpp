/*
 * Turns a skin picture into a window shape and a paintable pixmap, both keyed on the colour of the
 * top-left pixel, so they agree as long as both are built from the same picture.
 */
#include "browser/ui/skin.h"

#include <QList>
#include <QRect>

QRegion SkinRegion(const QImage& skin) {
    if (skin.isNull()) return QRegion();
    const QImage image = skin.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, 0);
    const int width = image.width();
    QList<QRect> runs;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < width) {
            while (x < width && line[x] == key) ++x;
            if (x == width) break;
            const int start = x;
            while (x < width && line[x] != key) ++x;
            // Example: in a 20-pixel row where x 0 to 9 are the key colour and 10 to 19 are not,
            // the row adds one run, QRect(10, y, 10, 1).
            runs.append(QRect(start, y, x - start, 1));
        }
    }
    // The runs come in rows from top to bottom and left to right within a row, as
    // QRegion::setRects wants them.
    QRegion region;
    region.setRects(runs.constData(), int(runs.size()));
    return region;
}

QPixmap SkinPixmap(const QImage& skin) {
    if (skin.isNull()) return QPixmap();
    QImage image = skin.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(image);
}
