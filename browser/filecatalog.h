#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// The audio files of a disc: the file list in walk order and one catalogue row per file,
// built once when the browser starts.

// The patterns the browser lists, in the order a folder's files are listed.
QStringList BrowserPatterns();

// One row of the catalogue: column 0 the file name, 1 its size text, 2 its folder relative
// to the root ("" for a file in the root, "Rock/Live" below it). Columns 3 to 7 are
// always empty and are not stored.
struct CatalogRow {
    QString name;
    QString sizeText;
    QString folder;
};

struct FileCatalog {
    QString root;               // the folder scanned, without a trailing "/"
    QStringList files;          // full paths in walk order
    QList<std::int64_t> sizes;  // each file's length, 0 when it could not be measured
    QList<CatalogRow> rows;     // one per file, in the same order
    qsizetype folders = 0;      // runs of files that share a folder
    std::int64_t totalBytes = 0;
};

// Told what the scan is reading, for the progress row.
class ScanProgress {
public:
    virtual ~ScanProgress() = default;
    // Each folder (ending in "/") before it is read.
    virtual void readingFolder(const QString& folder) = 0;
    // The walk is over; the files are being measured and catalogued.
    virtual void readingFileInfo() = 0;
    // Each file's name as its row is made.
    virtual void readingFile(const QString& name) = 0;
};

// Walks root for the browser's patterns (a folder's own files first, by pattern, then each
// sub-folder's tree), then counts the folders and makes the catalogue and the total.
// Nothing fails: an unreadable folder is left out, a file that cannot be measured counts 0
// bytes.
FileCatalog ScanDisc(const QString& root, ScanProgress* progress = nullptr);
// The folder of path relative to root, without a trailing "/"; "" for a file in the root.
QString RelativeFolder(const QString& root, const QString& path);
