/*
 * Wraps a BookmarkManager in a dialog. showTool activates the manager in add or import mode with
 * the playlist's current selection, then copies its finish caption, label text, new-category state
 * and category list into the widgets. Button clicks call the manager and refill the list, and
 * selecting a row sets the manager's current category. Finish either saves the selection and
 * closes the dialog, or fetches a category file from the manager and hands it to importCategory
 * while the window stays open.
 */
#include "player/ui/bookmarkswindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

BookmarksWindow::BookmarksWindow(const QString& dataDir, Prompt& prompt, std::function<QStringList()> selection,
                                 std::function<void(const QString&)> importCategory, QWidget* parent)
    : QDialog(parent),
      manager_(dataDir, prompt),
      selection_(std::move(selection)),
      importCategory_(std::move(importCategory)) {
    setObjectName(QStringLiteral("wizBookmarks"));
    setWindowTitle(QStringLiteral("Manage Bookmarks"));
    resize(420, 320);

    info_ = new QLabel(this);
    info_->setObjectName(QStringLiteral("lblInfo"));
    info_->setWordWrap(true);
    categories_ = new QTreeWidget(this);
    categories_->setObjectName(QStringLiteral("lstCategories"));
    categories_->setHeaderLabels({QStringLiteral("Category")});
    categories_->setRootIsDecorated(false);
    categories_->setSelectionMode(QAbstractItemView::SingleSelection);
    remove_ = new QPushButton(QStringLiteral("Remove Category"), this);
    remove_->setObjectName(QStringLiteral("cmdRemove"));
    add_ = new QPushButton(QStringLiteral("New Category"), this);
    add_->setObjectName(QStringLiteral("cmdNew"));
    close_ = new QPushButton(QStringLiteral("&Close"), this);
    close_->setObjectName(QStringLiteral("cmdClose"));
    finish_ = new QPushButton(this);
    finish_->setObjectName(QStringLiteral("cmdFinish"));
    QFont bold = finish_->font();
    bold.setBold(true);
    finish_->setFont(bold);
    // Without auto-default, none of these buttons becomes the default button that Enter would
    // press.
    for (QPushButton* button : {remove_, add_, close_, finish_}) button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remove_);
    buttons->addWidget(add_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    buttons->addWidget(finish_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info_);
    layout->addWidget(categories_, 1);
    layout->addLayout(buttons);

    connect(categories_, &QTreeWidget::itemSelectionChanged, this, &BookmarksWindow::onSelectionChanged);
    // The list is rebuilt after each manager call, because the call may have changed the
    // categories or the current one.
    connect(add_, &QPushButton::clicked, this, [this] {
        manager_.NewCategory();
        fillList();
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        manager_.RemoveCategory();
        fillList();
    });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(finish_, &QPushButton::clicked, this, &BookmarksWindow::finish);
}

bool BookmarksWindow::showTool(BookmarkMode mode) {
    // Modal while adding the selection; importing leaves the main window usable. A shown
    // window takes a new modality only when shown again.
    const bool modal = mode == BookmarkMode::Add;
    // Qt applies a new modality only when a window is shown, so a visible window of the wrong kind
    // is hidden first and shown again below.
    if (isVisible() && isModal() != modal) hide();
    setModal(modal);
    // The wait cursor covers only the activation and is restored before either branch, so a
    // failure cannot leave it set.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without a selection callback, the manager is activated with an empty list.
    const bool ok = manager_.Activate(mode, selection_ ? selection_() : QStringList());
    QApplication::restoreOverrideCursor();
    add_->setEnabled(manager_.newCategoryEnabled());
    finish_->setText(manager_.finishCaption());
    info_->setText(manager_.labelText());
    fillList();
    if (!ok) {
        hide();
        return false;
    }
    show();
    raise();
    activateWindow();
    return true;
}

void BookmarksWindow::fillList() {
    // Blocking signals keeps clear and setCurrentItem from reaching onSelectionChanged and writing
    // a category back into the manager while the list is rebuilt.
    const QSignalBlocker blocker(categories_);
    categories_->clear();
    for (const QString& name : manager_.categories()) {
        auto* item = new QTreeWidgetItem(categories_, {name});
        // The manager's current category comes up preselected.
        if (name == manager_.current()) categories_->setCurrentItem(item);
    }
}

void BookmarksWindow::onSelectionChanged() {
    const QList<QTreeWidgetItem*> chosen = categories_->selectedItems();
    // Selection is single, so the first selected item is the only one; an empty selection keeps
    // the previous current category.
    if (!chosen.isEmpty()) manager_.setCurrent(chosen.constFirst()->text(0));
}

void BookmarksWindow::finish() {
    // In add mode the dialog closes only when saving succeeds, otherwise it stays open. In import
    // mode it never closes here, and an empty path imports nothing.
    if (manager_.mode() == BookmarkMode::Add) {
        if (manager_.SaveSelection()) accept();
        return;
    }
    const QString file = manager_.ImportPath();
    if (!file.isEmpty() && importCategory_) importCategory_(file);
}
