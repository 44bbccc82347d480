/*
 * Text operations on path strings that never touch the disk. A "/" always separates. A "\"
 * separates only in texts that begin with a drive letter and colon. Name, extension, folder and
 * component lookups all find separators through the same test. Other helpers normalise, absolutise
 * or case-convert these texts.
 */
#include "core/util/pathtext.h"

#include <QDir>

#include <QStringList>
#include <algorithm>

namespace {

// Entries of playlists made on Windows carry "\" separators; for them both separators
// count, so such a missing entry still shows its file name and folder apart.
qsizetype LastSeparator(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Without a drive prefix a "\" is an ordinary name character, so /m/a\b.mp3 has the file name
    // a\b.mp3.
    if (!HasDrivePrefix(path)) return slash;
    return std::max(slash, path.lastIndexOf(QLatin1Char('\\')));
}

bool IsSeparatorOf(const QString& path, QChar c) {
    return c == QLatin1Char('/') || (c == QLatin1Char('\\') && HasDrivePrefix(path));
}

}  // namespace

QString GetFileExtension(const QString& name) {
    // The result includes the dot, so a.b.mp3 gives .mp3; a text with no dot gives "".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return QString();
    return name.mid(dot);
}

// With no separator LastSeparator gives -1 and the whole text is the name; a trailing separator
// gives an empty name.
QString GetFileName(const QString& path) { return path.mid(LastSeparator(path) + 1); }

bool FileNameHasExtension(QStringView path) {
    qsizetype separator = path.lastIndexOf(QLatin1Char('/'));
    if (HasDrivePrefix(path)) separator = std::max(separator, path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(separator + 1).contains(QLatin1Char('.'));
}

QString GetFolderPath(const QString& path) {
    const qsizetype sep = LastSeparator(path);
    if (sep < 0) return QString();
    // The folder keeps its trailing separator: /m/a.mp3 gives /m/, and a bare name gives "".
    return path.left(sep + 1);
}

QString GetPathElement(const QString& path, int n) {
    if (n < 0) return QString();
    qsizetype end = path.size();
    // One trailing separator is skipped, so /m/x/ is counted like /m/x.
    if (end > 0 && IsSeparatorOf(path, path.at(end - 1))) --end;
    // Walk back over n separators; the component is what lies between.
    for (int level = 0;; ++level) {
        qsizetype start = end;
        while (start > 0 && !IsSeparatorOf(path, path.at(start - 1))) --start;
        if (level == n) return path.mid(start, end - start);
        // When the path has fewer than n + 1 components the result is "".
        if (start == 0) return QString();
        end = start - 1;
    }
}

QString NormalizePath(QString& path) {
    if (HasDrivePrefix(path)) {
        // A drive text without ":\" gets a backslash after its colon (C:music becomes C:\music),
        // its drive letter is lower-cased, and one trailing backslash is dropped.
        if (!path.contains(QStringLiteral(":\\"))) path.replace(QStringLiteral(":"), QStringLiteral(":\\"));
        const QString drive = path.left(2);
        path.replace(drive, drive.toLower());
        if (path.endsWith(QLatin1Char('\\'))) path.chop(1);
        return path;
    }
    // Other paths lose one trailing "/", but "/" alone stays as the root.
    if (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

QString WithoutDotComponents(const QString& path) {
    if (!path.contains(QLatin1Char('.'))) return path;
    // Only "/" splits here, and only "." components go; ".." and empty components from "//" are
    // kept.
    QStringList parts = path.split(QLatin1Char('/'));
    const qsizetype before = parts.size();
    parts.removeIf([](const QString& part) { return part == QLatin1String("."); });
    if (parts.size() == before) return path;
    // "/." is the root.
    QString out = parts.join(QLatin1Char('/'));
    if (out.isEmpty() && path.startsWith(QLatin1Char('/'))) out = QStringLiteral("/");
    return out;
}

bool HasDrivePrefix(QStringView path) {
    // The first character must be an ASCII letter, so a non-ASCII letter before ":" is no drive.
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter() &&
           path.at(0).unicode() < 128;
}

bool HasUrlScheme(const QString& path) {
    const qsizetype mark = path.indexOf(QStringLiteral("://"));
    if (mark <= 0) return false;
    if (!path.at(0).isLetter() || path.at(0).unicode() >= 128) return false;
    for (qsizetype i = 1; i < mark; ++i) {
        const QChar c = path.at(i);
        const bool ok = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('+') ||
                        c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!ok) return false;
    }
    return true;
}

bool IsRelativePath(const QString& path) {
    if (path.isEmpty()) return false;
    // An empty text, an absolute path, a drive text and a URL all count as not relative.
    return !path.startsWith(QLatin1Char('/')) && !HasDrivePrefix(path) && !HasUrlScheme(path);
}

QString WithTrailingSlash(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

bool IsNetworkPath(const QString& name) {
    // Two leading backslashes, or "://" anywhere in the text, is enough.
    return name.startsWith(QStringLiteral("\\\\")) || name.contains(QStringLiteral("://"));
}

QString ProperCase(const QString& text) {
    QString result = text.toLower();
    bool wordStart = true;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        // A NUL starts a new word just as white space does: "the BEST of" gives "The Best Of".
        if (c.isSpace() || c == QChar(0)) {
            wordStart = true;
        } else {
            if (wordStart) result[i] = c.toUpper();
            wordStart = false;
        }
    }
    return result;
}

QString FileNameWithoutExtension(const QString& path) {
    QString name = GetFileName(path);
    const QString extension = GetFileExtension(name);
    // With song.live.mp3 the extension is .mp3, so the result is song.live.
    if (!extension.isEmpty()) name.remove(extension);
    return name;
}

QString AbsoluteFromCurrentFolder(const QString& name) {
    // A relative name is joined to the process's current folder, and every result loses its "."
    // components: ./a.mp3 in /home/u becomes /home/u/a.mp3.
    if (IsRelativePath(name) && !name.isEmpty())
        return WithoutDotComponents(WithTrailingSlash(QDir::currentPath()) + name);
    return WithoutDotComponents(name);
}
