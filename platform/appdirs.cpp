#include "platform/appdirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace AppDirs {

namespace {
constexpr int kMajorVersion = 3;
constexpr int kMinorVersion = 0;
}  // namespace

QString ProgramDir() {
    QString folder;
    if (QCoreApplication::instance()) {
        folder = QCoreApplication::applicationDirPath();
    } else {
        // Before the application object exists (or in tools without one) the link to the
        // running executable tells where it lives.
        folder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    }
    if (folder.isEmpty()) return QString();
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString DataDir() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) return QString();
    const QString folder = base + QStringLiteral("/Karvon/") + SettingsApplicationName() + QLatin1Char('/');
    if (!QDir().mkpath(folder)) return QString();
    return folder;
}

QString SettingsApplicationName() {
    return QStringLiteral("Karvon Playlist Editor") + QString::number(kMajorVersion) +
           QString::number(kMinorVersion);
}

}  // namespace AppDirs
