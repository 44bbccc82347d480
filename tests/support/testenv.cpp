/*
 * Resolves the test folders from environment variables and wraps whole-file reads and writes used
 * by the tests.
 */
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TestEnv {

QString fixturesDir() {
    QString dir = qEnvironmentVariable("KRV_FIXTURES");
    // The trailing '/' lets callers append a file name directly; an unset variable stays empty, so
    // fixture() then returns the bare name.
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}

QString fixture(const QString& name) { return fixturesDir() + name; }

QString binaryDir() {
    QString dir = qEnvironmentVariable("KRV_BINARY_DIR");
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    // The folders are made first so writing into a new subfolder works; if that fails, the open
    // below fails and the result is false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A short write also counts as failure.
    return f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A missing or unreadable file yields an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace TestEnv
