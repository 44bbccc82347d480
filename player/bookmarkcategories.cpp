/*
 * Keeps each bookmark category as a line file in the data folder's "Bookmarks/" subfolder. Names
 * are checked before they become file names, the default category's file is made on demand, and
 * the folder listing is turned back into names. Appending reads the whole file, adds the paths and
 * writes everything back. Append and Remove both pass names through StaysInFolder before touching
 * any file.
 */
#include "player/bookmarkcategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/util/fileio.h"
#include "core/util/pathtext.h"
#include "core/util/safewrite.h"
#include "core/util/textfile.h"

namespace {

const QString kExtension = QStringLiteral(".bm");

}  // namespace

// folder_ always ends in "/", so PathOf can append the name directly.
BookmarkCategories::BookmarkCategories(const QString& dataDir)
    : folder_(WithTrailingSlash(dataDir) + QStringLiteral("Bookmarks/")) {}

QString BookmarkCategories::NameProblem(const QString& name) {
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")) || name.startsWith(QLatin1Char('.')))
        return QStringLiteral(
            "A category name is used as a file name: it may not contain \"/\", \"\\\" or \"..\", nor begin "
            "with \".\".");
    return QString();
}

// Append and Remove check this themselves, whatever path the name took to reach them.
bool BookmarkCategories::StaysInFolder(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.'));
}

bool BookmarkCategories::EnsureDefault() {
    const QString path = PathOf(QStringLiteral("Default"));
    // An existing Default.bm is left untouched; mkpath also succeeds when the folder is already
    // there.
    if (QFileInfo(path).isFile()) return true;
    if (!QDir().mkpath(folder_)) return false;
    return WriteLinesFileSafely(path, QStringList());
}

QStringList BookmarkCategories::Names() const {
    QStringList files;
    ListFilesInFolder(folder_, QStringLiteral("*.bm"), files, QStringList());
    QStringList names;
    for (const QString& file : std::as_const(files)) {
        const QString name = GetFileName(file);
        // The listing matches "*.BM" too; a category is exactly "<name>.bm".
        if (!name.endsWith(kExtension) || !QFileInfo(file).isFile()) continue;
        names << name.chopped(kExtension.size());
    }
    return names;
}

BookmarkCategories::AppendResult BookmarkCategories::Append(const QString& name, const QStringList& paths) {
    if (!StaysInFolder(name)) return AppendResult::WriteFailed;
    const QString path = PathOf(name);
    QStringList lines;
    const QFileInfo info(path);
    // A dangling symbolic link counts as present. It, or anything that is not a readable regular
    // file, gives ReadFailed rather than being replaced by a new file.
    if (info.exists() || info.isSymLink()) {
        if (!info.isFile() || !ReadLinesFile(lines, path)) return AppendResult::ReadFailed;
    }
    lines += paths;
    return WriteLinesFileSafely(path, lines) ? AppendResult::Appended : AppendResult::WriteFailed;
}

bool BookmarkCategories::Remove(const QString& name) {
    if (IsDefault(name) || !StaysInFolder(name)) return false;
    return QFile::remove(PathOf(name));
}
