/*
 * Carries out desktop requests on Linux through Qt's desktop services, the FileManager1 D-Bus
 * service and xdg-mime. associatedProgram() follows a chain: the file's MIME type, then xdg-mime's
 * default desktop id, then that id's .desktop file in the XDG application folders, then the first
 * word of its Exec line, resolved to an existing executable. Any broken step returns an empty
 * string. explore() and associatedProgram() block while waiting on D-Bus or a child process.
 */
#include "platform/gui/linuxdesktopshell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

QUrl ToUrl(const QString& pathOrUrl) {
    // Text with "://" or a "mailto:" prefix is taken as an address. Anything else is a path and is
    // made absolute against the current directory.
    if (pathOrUrl.contains(QStringLiteral("://")) || pathOrUrl.startsWith(QStringLiteral("mailto:")))
        return QUrl(pathOrUrl);
    return QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
}

// The first word of an Exec value, with the quoting rules of the desktop entry format.
QString FirstExecWord(const QString& exec) {
    QString word;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                word += exec.at(++i);
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c.isSpace()) {
            if (!word.isEmpty()) break;
        } else {
            word += c;
        }
    }
    return word;
}

}  // namespace

bool LinuxDesktopShell::open(const QString& pathOrUrl) {
    if (pathOrUrl.isEmpty()) return false;
    return QDesktopServices::openUrl(ToUrl(pathOrUrl));
}

bool LinuxDesktopShell::explore(const QString& folder) {
    if (folder.isEmpty()) return false;
    const QUrl url = QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath());
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowFolders"));
    // The second argument is the startup id, left empty.
    call << QStringList{url.toString()} << QString();
    // This waits up to 5 s. If no file manager offers the service, or it fails, the generic URL
    // opener is tried instead.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ReplyMessage) return true;
    return QDesktopServices::openUrl(url);
}

bool LinuxDesktopShell::find() { return explore(QDir::homePath()); }

QString LinuxDesktopShell::associatedProgram(const QString& file) {
    if (file.isEmpty() || !QFileInfo::exists(file)) return QString();
    // Without xdg-mime on PATH there is no way to look up the default, so the result is an empty
    // string.
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return QString();
    const QString mime = QMimeDatabase().mimeTypeForFile(file).name();
    if (mime.isEmpty()) return QString();
    QProcess process;
    process.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mime});
    // A stuck xdg-mime is killed after 10 s and reaped for up to 1 s, so no running child is left
    // behind.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return QString();
    // xdg-mime may answer with several ids separated by ";"; the first is the default.
    const QString answer = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    const QString desktopId = answer.section(QLatin1Char(';'), 0, 0).trimmed();
    if (desktopId.isEmpty()) return QString();
    const QString desktopFile = findDesktopFile(desktopId);
    if (desktopFile.isEmpty()) return QString();
    return programOfDesktopFile(desktopFile);
}

QString LinuxDesktopShell::fileIconName(const QString& file) {
    if (file.isEmpty()) return QString();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    if (!type.isValid()) return QString();
    return type.iconName();
}

QStringList LinuxDesktopShell::applicationFolders() {
    QStringList folders;
    // The user's data folder comes first, so a user's own .desktop file takes precedence over
    // system ones of the same id. Unset variables fall back to the XDG defaults.
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty()) home = QDir::homePath() + QStringLiteral("/.local/share");
    folders << home;
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) folders << dir;
    for (QString& folder : folders) folder += QStringLiteral("/applications/");
    return folders;
}

QString LinuxDesktopShell::findDesktopFile(const QString& desktopId) {
    // An id names a file, never a path: anything with "/" or ".." is not one.
    if (desktopId.isEmpty() || desktopId.contains(QLatin1Char('/')) || desktopId.startsWith(QLatin1Char('.')))
        return QString();
    for (const QString& folder : applicationFolders()) {
        const QString direct = folder + desktopId;
        if (QFileInfo(direct).isFile()) return direct;
        // "kde-foo.desktop" may live in applications/kde/foo.desktop.
        QString rest = desktopId;
        QString path = folder;
        qsizetype dash;
        // Each dash in turn becomes a folder level. For "kde-foo-bar.desktop", kde/foo-bar.desktop
        // is tried, then kde/foo/bar.desktop. A dash at the very start is never split.
        while ((dash = rest.indexOf(QLatin1Char('-'))) > 0) {
            path += rest.left(dash) + QLatin1Char('/');
            rest = rest.mid(dash + 1);
            if (QFileInfo(path + rest).isFile()) return path + rest;
        }
    }
    return QString();
}

QString LinuxDesktopShell::programOfDesktopFile(const QString& desktopFile) {
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    bool inEntry = false;
    QString exec;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Only keys inside the [Desktop Entry] group count; an Exec line in an action group is
        // skipped.
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (inEntry && line.startsWith(QLatin1String("Exec"))) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // The key must be exactly "Exec". Localised keys such as "Exec[de]" are skipped, and
            // "TryExec" fails the prefix test above.
            if (eq > 0 && line.left(eq).trimmed() == QLatin1String("Exec")) {
                exec = line.mid(eq + 1).trimmed();
                break;
            }
        }
    }
    const QString word = FirstExecWord(exec);
    // A file with no Exec line gives an empty exec, and so an empty result.
    if (word.isEmpty()) return QString();
    // An absolute program must exist as a file. A bare name is looked up on PATH, which gives an
    // empty string when nothing is found.
    if (word.startsWith(QLatin1Char('/'))) return QFileInfo(word).isFile() ? word : QString();
    return QStandardPaths::findExecutable(word);
}
