#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>

#include "testenv.h"

// A small album folder made from the generated fixtures: tagged and untagged MP3, Ogg and
// FLAC tracks, one in a sub-folder, and a JPEG cover.
namespace AlbumFixture {

inline bool copyFixture(const QString& name, const QString& dest) {
    QDir().mkpath(QFileInfo(dest).absolutePath());
    return QFile::copy(TestEnv::fixture(name), dest);
}

// Makes folder (which must not exist) and returns the tracks in scan order.
inline QStringList make(const QString& folder) {
    const QList<QPair<const char*, const char*>> files{{"cbr_v1.mp3", "one track.mp3"},
                                                       {"cbr_none.mp3", "two TRACK.mp3"},
                                                       {"tagged.ogg", "three.ogg"},
                                                       {"bare.flac", "Disc 2/four.flac"},
                                                       {"cover.jpg", "cover.jpg"}};
    QStringList tracks;
    for (const auto& [from, to] : files) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(to);
        if (!copyFixture(QLatin1String(from), path)) return {};
        if (!path.endsWith(QLatin1String(".jpg"))) tracks << path;
    }
    return tracks;
}

// Every file below folder (relative path) with the hash of its bytes.
inline QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        files.insert(QDir(folder).relativeFilePath(path),
                     QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}

}  // namespace AlbumFixture
