/*
 * Loads built-in disc pictures from Qt resources and encodes an image as an ICO file written
 * through WriteFileSafely.
 */
#include "compilation/discicons.h"

#include <QBuffer>
#include <QImageWriter>

#include "core/util/safewrite.h"

QImage BuiltInDiscIcon(int number) {
    if (number < 1 || number > kBuiltInDiscIconCount) return QImage();
    // Resource names are zero-padded to two digits, so icon 8 loads disc08.png.
    return QImage(QStringLiteral(":/compilation/disc%1.png").arg(number, 2, 10, QLatin1Char('0')));
}

QImage CompilationDiscPicture() { return QImage(QStringLiteral(":/compilation/compilation48.png")); }

bool SaveDiscIcon(const QImage& image, const QString& path) {
    if (image.isNull() || path.isEmpty()) return false;
    // An icon holds at most 256 x 256 pixels.
    const QImage icon = image.width() > 256 || image.height() > 256
                            ? image.scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            : image;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    // Encoding goes into memory first, so a failed encode returns false before any file is
    // touched; the image is converted to 32-bit ARGB for the writer.
    if (!writer.write(icon.convertToFormat(QImage::Format_ARGB32))) return false;
    return WriteFileSafely(path, bytes);
}
