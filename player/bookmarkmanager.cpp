/*
 * Builds the bookmark window's logic on top of BookmarkCategories. Activate stores the mode and
 * selection and refreshes the category list from disc; the window then reads categories() and
 * current(), and its buttons call NewCategory, RemoveCategory or SaveSelection. current_ is shared
 * by all of them as the save target and the import source, and RefreshList keeps it pointing at a
 * listed category. Each failure is reported through Prompt before returning.
 */
#include "player/bookmarkmanager.h"

#include "platform/prompt.h"

BookmarkManager::BookmarkManager(const QString& dataDir, Prompt& prompt) : files_(dataDir), prompt_(prompt) {}

QString BookmarkManager::finishCaption() const {
    return mode_ == BookmarkMode::Add ? QStringLiteral("&Add Playlist Items>")
                                      : QStringLiteral("&Import to Playlist>");
}

QString BookmarkManager::labelText() const {
    return mode_ == BookmarkMode::Add
               ? QStringLiteral("Choose category in which to save the selected items as bookmarks into...")
               : QStringLiteral(
                     "Choose the category in which files will be imported into the main playlist. Click 'X' "
                     "to "
                     "close when done...");
}

bool BookmarkManager::RefreshList() {
    if (!files_.EnsureDefault()) {
        prompt_.critical(QStringLiteral("Could not create the bookmarks system."));
        return false;
    }
    const QStringList names = files_.Names();
    // An empty listing leaves the previous list in place instead of emptying it. For example,
    // after "Work" is deleted current_ falls back to "Default", or to the first name when there is
    // no default.
    if (!names.isEmpty()) categories_ = names;
    // Saving always has a target: the default category unless another one is chosen.
    if (!categories_.contains(current_))
        current_ = categories_.contains(QStringLiteral("Default")) ? QStringLiteral("Default")
                   : categories_.isEmpty()                         ? QString()
                                                                   : categories_.constFirst();
    return true;
}

bool BookmarkManager::Activate(BookmarkMode mode, const QStringList& selection) {
    mode_ = mode;
    selection_ = selection;
    // RefreshList runs first, so a failure to create the folder closes the window in either mode
    // before the add-mode check on an empty selection.
    if (!RefreshList()) return false;
    if (mode_ == BookmarkMode::Add && selection_.isEmpty()) {
        prompt_.warning(QStringLiteral("Please select the items you wish to add as bookmarks."));
        return false;
    }
    return true;
}

bool BookmarkManager::SaveSelection() {
    if (current_.isEmpty()) return false;
    switch (files_.Append(current_, selection_)) {
        case BookmarkCategories::AppendResult::Appended:
            return true;
        case BookmarkCategories::AppendResult::ReadFailed:
            prompt_.critical(QStringLiteral("Could not open the bookmarks file for writing."));
            return false;
        case BookmarkCategories::AppendResult::WriteFailed:
            prompt_.critical(QStringLiteral("Could not update the bookmarks file."));
            return false;
    }
    return false;
}

bool BookmarkManager::NewCategory() {
    QString name;
    if (!prompt_.input(QStringLiteral("Enter Name of the new category..."),
                       QStringLiteral("Add New Category..."), QString(), name) ||
        name.isEmpty())
        return false;
    const QString problem = BookmarkCategories::NameProblem(name);
    if (!problem.isEmpty()) {
        prompt_.warning(problem);
        return false;
    }
    // The name is listed at once, although its file appears only when SaveSelection writes it.
    // True is returned even when that save fails, since SaveSelection has already shown the
    // failure.
    if (!categories_.contains(name)) categories_ << name;
    // The new category is the selected one, so the selection goes into it.
    current_ = name;
    SaveSelection();
    return true;
}

void BookmarkManager::RemoveCategory() {
    if (current_.isEmpty()) return;
    if (BookmarkCategories::IsDefault(current_)) {
        prompt_.warning(QStringLiteral("This category cannot be removed."));
    } else if (prompt_.message(QStringLiteral("Are you sure you want to remove the bookmarks file '") +
                                   current_ +
                                   QStringLiteral(".bm'? You will lose ALL bookmarks contained within it."),
                               QString(), PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes) {
        if (files_.Remove(current_))
            categories_.removeAll(current_);
        else
            prompt_.critical(QStringLiteral("The bookmarks file could not be removed."));
    }
    // Re-reads the folder whatever the answer, so a removed category leaves the list and current_
    // moves to whichever one RefreshList chooses.
    RefreshList();
}
