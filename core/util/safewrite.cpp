#include "core/util/safewrite.h"

#include <QSaveFile>

#include "core/util/textfile.h"

bool WriteFileSafely(const QString& path, QByteArrayView bytes) {
    if (path.isEmpty()) return false;
    QSaveFile file(path);
    // Unbuffered: a write the system cuts short shows here. Buffered, the bytes would go
    // out when the file is committed, where a short write is not reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WriteLinesFileSafely(const QString& path, const QStringList& lines) {
    LineFileWriter writer;
    for (const QString& line : lines) writer.writeLine(line);
    return WriteFileSafely(path, writer.takeBytes());
}
