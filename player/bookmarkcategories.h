#pragma once

#include <QString>
#include <QStringList>

// The bookmark categories on disc: one line file per category, "<name>.bm" in the folder
// "Bookmarks" of the data folder, one full path per line. "Default.bm" always exists and
// is never removed. Every write goes through a temporary file renamed into place, so a
// failed write keeps the old entries.
class BookmarkCategories {
public:
    explicit BookmarkCategories(const QString& dataDir);

    // The "Bookmarks" folder, ending in "/".
    const QString& folder() const { return folder_; }
    // The file of a category.
    QString PathOf(const QString& name) const { return folder_ + name + QStringLiteral(".bm"); }
    // The default category, recognised by its file name "Default.bm".
    static bool IsDefault(const QString& name) { return name == QLatin1String("Default"); }
    // Why a name typed for a new category cannot be used ("" when it can): it must be a
    // plain file name, so it may not hold "/", "\" or "..", nor begin with ".".
    static QString NameProblem(const QString& name);

    // Makes the folder and an empty "Default.bm" when it is missing. False when that
    // failed.
    bool EnsureDefault();
    // The categories, by name (file names without ".bm"), in name order.
    QStringList Names() const;

    enum class AppendResult { Appended, ReadFailed, WriteFailed };
    // Adds the paths after the category's lines (creating the file when missing); there
    // is no duplicate check.
    AppendResult Append(const QString& name, const QStringList& paths);
    // Deletes a category's file; never the default one. True when it is gone.
    bool Remove(const QString& name);

private:
    // A name that stays inside the folder: no "/", no leading ".", not empty.
    static bool StaysInFolder(const QString& name);

    QString folder_;
};
