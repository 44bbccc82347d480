/*
 * Joins the version numbers as bare digits, so minor 0 and revision 51 read "051" after the dot.
 */
#include "applicationname.h"

QString KrvpleApplicationName() {
    return QStringLiteral("Karvon Playlist Editor") + QString::number(KrvpleMajorVersion) +
           QString::number(KrvpleMinorVersion);
}

QString KrvpleVersionLabel() {
    return QString::number(KrvpleMajorVersion) + QLatin1Char('.') + QString::number(KrvpleMinorVersion) +
           QString::number(KrvpleRevision);
}
