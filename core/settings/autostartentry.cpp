/*
 * Creates and removes a desktop entry in an autostart folder that starts the program with a
 * playlist. The entry's file name comes from the playlist's name, and its Exec line comes from the
 * quoted program and playlist paths. UpdateAutostartEntry picks writing or removal from a flag.
 * Writing goes through a save file, so an existing entry is replaced whole or left as it was.
 */
#include "autostartentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/util/pathtext.h"

namespace {

// The escapes every string value of a desktop entry goes through, applied after the Exec quoting.
QString EscapeStringValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString EntryName(const QString& playlistPath) {
    const QString name = GetFileName(playlistPath);
    // Drops the last four characters, meant for the extension: "mix.m3u" gives "mix"; a name of
    // four or fewer characters stays whole.
    return name.size() > 4 ? name.left(name.size() - 4) : name;
}

}  // namespace

QString DefaultAutostartFolder() {
    // Lies under the user's generic config folder, with "autostart/" appended.
    return WithTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
           QStringLiteral("autostart/");
}

QString AutostartEntryPath(const QString& autostartFolder, const QString& playlistPath) {
    return WithTrailingSlash(autostartFolder) + EntryName(playlistPath) + QStringLiteral(".desktop");
}

QString QuoteExecArgument(const QString& argument) {
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        switch (c.unicode()) {
            // Inside double quotes these four are escaped with a backslash, and "%" is doubled so
            // it is not taken as a field code.
            case '"':
            case '`':
            case '$':
            case '\\':
                out += QLatin1Char('\\') + c;
                break;
            case '%':
                out += QStringLiteral("%%");
                break;
            default:
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

QByteArray AutostartEntryText(const QString& programFile, const QString& playlistPath) {
    // The quoted Exec text is escaped again as a string value, so a "\" in a path becomes four in
    // the file: a\b is quoted as "a\\b" and written as "a\\\\b".
    const QString exec = QuoteExecArgument(programFile) + QLatin1Char(' ') + QuoteExecArgument(playlistPath);
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=") + EscapeStringValue(EntryName(playlistPath)) + QLatin1Char('\n');
    text += QStringLiteral("Comment=Karvon Playlist Editor: open the last playlist\n");
    text += QStringLiteral("Exec=") + EscapeStringValue(exec) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    return text.toUtf8();
}

bool WriteAutostartEntry(const QString& autostartFolder, const QString& programFile,
                         const QString& playlistPath) {
    if (autostartFolder.isEmpty() || programFile.isEmpty() || playlistPath.isEmpty()) return false;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(autostartFolder)) return false;
    QSaveFile file(AutostartEntryPath(autostartFolder, playlistPath));
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = AutostartEntryText(programFile, playlistPath);
    // A short write discards the temporary file, leaving any earlier entry untouched.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool RemoveAutostartEntry(const QString& autostartFolder, const QString& playlistPath) {
    if (autostartFolder.isEmpty() || playlistPath.isEmpty()) return false;
    const QString entry = AutostartEntryPath(autostartFolder, playlistPath);
    const QFileInfo info(entry);
    // exists() follows links, so a dangling link is still removed; with nothing there, the removal
    // counts as done.
    if (!info.exists() && !info.isSymLink()) return true;
    return QFile::remove(entry);
}

bool UpdateAutostartEntry(bool on, const QString& autostartFolder, const QString& programFile,
                          const QString& playlistPath) {
    return on ? WriteAutostartEntry(autostartFolder, programFile, playlistPath)
              : RemoveAutostartEntry(autostartFolder, playlistPath);
}
