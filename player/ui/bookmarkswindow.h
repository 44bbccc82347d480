#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "player/bookmarkmanager.h"

class QLabel;
class QPushButton;
class QTreeWidget;

// "Manage Bookmarks" (wizBookmarks): the categories in the data folder's "Bookmarks", into
// which the selected playlist items are saved (add mode) or from which one is imported
// into the playlist (import mode). The window reads the list's selection through
// selection and hands the file of an imported category to importCategory.
class BookmarksWindow : public QDialog {
    Q_OBJECT
public:
    BookmarksWindow(const QString& dataDir, Prompt& prompt, std::function<QStringList()> selection,
                    std::function<void(const QString&)> importCategory, QWidget* parent = nullptr);

    // Sets the mode and shows the window (modal in add mode); it closes again at once when
    // the activation fails (the user has been told). False then.
    bool showTool(BookmarkMode mode);

    BookmarkManager& manager() { return manager_; }

private:
    bool activate();
    void fillList();
    void onSelectionChanged();
    void finish();

    BookmarkManager manager_;
    std::function<QStringList()> selection_;
    std::function<void(const QString&)> importCategory_;
    QLabel* info_ = nullptr;
    QTreeWidget* categories_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* finish_ = nullptr;
};
