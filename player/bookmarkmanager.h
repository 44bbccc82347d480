#pragma once

#include <QString>
#include <QStringList>

#include "player/bookmarkcategories.h"

class Prompt;

// The window's mode (BMMODE), set by the caller before showing it.
enum class BookmarkMode { Add = -1, Import = 0 };

// "Manage Bookmarks" without its widgets: saves the selected playlist items into a
// category, or names the category file to import, and makes and removes categories.
// The window shows categories() with current() selected and the texts below; it hands
// the selection in at every activation and, in import mode, passes ImportPath() to the
// playlist's AddStuff.
class BookmarkManager {
public:
    BookmarkManager(const QString& dataDir, Prompt& prompt);

    // Each activation. selection: the selected rows' full paths in playlist order. False
    // when the window is to close at once (the bookmarks folder could not be made, or
    // nothing is selected in add mode); the user has been told.
    bool Activate(BookmarkMode mode, const QStringList& selection);

    BookmarkMode mode() const { return mode_; }
    const QStringList& categories() const { return categories_; }
    // The selected category; "" only when there is none at all.
    const QString& current() const { return current_; }
    void setCurrent(const QString& name) { current_ = name; }

    bool newCategoryEnabled() const { return mode_ == BookmarkMode::Add; }
    QString finishCaption() const;
    QString labelText() const;

    // "New Category": asks for a name, checks it, adds it to the list as the selected
    // category and saves the selection into it. True when the category was made.
    bool NewCategory();
    // "Remove Category" of the selected one (never "Default"), after asking.
    void RemoveCategory();
    // Saves the selection into the selected category: the finishing button in add mode,
    // after which the window closes when this returns true.
    bool SaveSelection();
    // The file to import in import mode.
    QString ImportPath() const { return current_.isEmpty() ? QString() : files_.PathOf(current_); }

    const BookmarkCategories& files() const { return files_; }

private:
    bool RefreshList();

    BookmarkCategories files_;
    Prompt& prompt_;
    BookmarkMode mode_ = BookmarkMode::Import;
    QStringList selection_;
    QStringList categories_;
    QString current_;
};
