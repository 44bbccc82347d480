#include "core/util/safewrite.h"

#include <QSaveFile>

bool WriteFileSafely(const QString& path, QByteArrayView bytes) {
    if (path.isEmpty()) return false;
    QSaveFile file(path);
    // Unbuffered: a write the system cuts short (a full disc) is seen at once. Through
    // Qt's buffer a short write at commit time goes unnoticed and the cut file is renamed
    // into place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
