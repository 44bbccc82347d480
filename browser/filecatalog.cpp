/*
 * Builds the browser's catalogue: the disc walk collects the matching files and their sizes, then
 * one pass over them makes a row per file, counts folders as runs of a shared parent path and sums
 * the bytes. The optional ScanProgress hears each folder as it is read, then the end of the walk,
 * then each file name as its row is made.
 */
#include "browser/filecatalog.h"

#include <functional>

#include "core/util/fileio.h"
#include "core/util/pathtext.h"
#include "core/util/stringprocessing.h"

QStringList BrowserPatterns() {
    return {QStringLiteral("*.mp3"), QStringLiteral("*.ogg"), QStringLiteral("*.flac"),
            QStringLiteral("*.wav")};
}

QString RelativeFolder(const QString& root, const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QString();
    const QString base = WithTrailingSlash(root);
    const QStringView folder = QStringView(path).left(slash + 1);
    // A path outside root, or one lying directly in root, gives "". Example: root "/media/d", path
    // "/media/d/Rock/Live/a.mp3": folder "/media/d/Rock/Live/", base "/media/d/", result
    // "Rock/Live".
    if (!folder.startsWith(base) || folder.size() == base.size()) return QString();
    return folder.mid(base.size(), folder.size() - base.size() - 1).toString();
}

FileCatalog ScanDisc(const QString& root, ScanProgress* progress) {
    FileCatalog catalog;
    catalog.root = root;
    std::function<void(const QString&)> folderRead;
    if (progress) folderRead = [progress](const QString& folder) { progress->readingFolder(folder); };
    WalkDisk(root, BrowserPatterns(), catalog.files, catalog.sizes, folderRead);
    if (progress) progress->readingFileInfo();
    catalog.rows.reserve(catalog.files.size());
    // Each run of files that share a folder counts as one folder (the walk lists a folder's
    // files together); its relative folder text is made once.
    QStringView runFolder;
    QString runRelative;
    for (qsizetype i = 0; i < catalog.files.size(); ++i) {
        const QString& path = catalog.files.at(i);
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const QStringView folder = QStringView(path).left(slash + 1);
        // i == 0 makes the first file open a run whatever runFolder holds; a folder whose files
        // reappear after another folder's run is counted again.
        if (i == 0 || folder != runFolder) {
            ++catalog.folders;
            runFolder = folder;
            runRelative = RelativeFolder(root, path);
        }
        // When the path has no slash, slash + 1 is 0 and the whole path becomes the name.
        CatalogRow row{path.mid(slash + 1), FormatFileSize(catalog.sizes.at(i)), runRelative};
        if (progress) progress->readingFile(row.name);
        catalog.rows.append(std::move(row));
        catalog.totalBytes += catalog.sizes.at(i);
    }
    return catalog;
}
