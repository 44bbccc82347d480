/*
 * Builds the modal command picker around a PlayerCommands object and passes each user action to
 * it. The list widget mirrors commands(), every selection change goes to Select and sets whether
 * "&Insert>" is enabled, and Add or Del edit the store before the list is refilled. showTool calls
 * Activate before filling the list and showing the window. Both ways out, insert and reject, hide
 * the window and then emit commandChosen: the chosen text from insert, an empty string from
 * reject.
 */
#include "player/ui/playercommandwindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

PlayerCommandWindow::PlayerCommandWindow(const QString& dataDir, Prompt& prompt, QWidget* parent)
    : QDialog(parent), commands_(dataDir, prompt) {
    setObjectName(QStringLiteral("frmCommand"));
    setWindowTitle(QStringLiteral("Insert Player Command"));
    setModal(true);
    resize(380, 320);

    auto* note = new QLabel(
        QStringLiteral("Select a Player Command to be inserted into the playlist, use Add or Del to insert or "
                       "remove custom commands depending on the target player. Note: This application does "
                       "not support command interpreting."),
        this);
    note->setWordWrap(true);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstCommands"));
    del_ = new QPushButton(QStringLiteral("- &Del"), this);
    del_->setObjectName(QStringLiteral("cmdDel"));
    add_ = new QPushButton(QStringLiteral("+ &Add"), this);
    add_->setObjectName(QStringLiteral("cmdAdd"));
    close_ = new QPushButton(QStringLiteral("&Close"), this);
    close_->setObjectName(QStringLiteral("cmdClose"));
    insert_ = new QPushButton(QStringLiteral("&Insert>"), this);
    insert_->setObjectName(QStringLiteral("cmdInsert"));
    QFont bold = insert_->font();
    bold.setBold(true);
    insert_->setFont(bold);
    // With autoDefault on, whichever button has focus becomes the default, and Enter would press
    // it. Turning it off on all four stops Enter from firing Insert or Del by accident.
    for (QPushButton* button : {del_, add_, close_, insert_}) button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(del_);
    buttons->addWidget(add_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    buttons->addWidget(insert_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    connect(list_, &QListWidget::itemSelectionChanged, this, &PlayerCommandWindow::selectionMoved);
    connect(list_, &QListWidget::itemDoubleClicked, this, &PlayerCommandWindow::insert);
    connect(add_, &QPushButton::clicked, this, [this] {
        commands_.Add();
        fillList();
    });
    connect(del_, &QPushButton::clicked, this, [this] {
        commands_.Delete(selectedRow());
        fillList();
    });
    connect(insert_, &QPushButton::clicked, this, &PlayerCommandWindow::insert);
    connect(close_, &QPushButton::clicked, this, &PlayerCommandWindow::reject);
}

void PlayerCommandWindow::showTool() {
    commands_.Activate();
    fillList();
    show();
    raise();
    activateWindow();
}

void PlayerCommandWindow::fillList() {
    {
        // Signals are blocked while the list is rebuilt, so clear() and addItems() do not run
        // selectionMoved for each in-between state. It runs once after the blocker's scope ends.
        // No row is selected at that point, so Select gets -1.
        const QSignalBlocker blocker(list_);
        list_->clear();
        list_->addItems(commands_.commands());
    }
    selectionMoved();
}

int PlayerCommandWindow::selectedRow() const {
    const QList<QListWidgetItem*> chosen = list_->selectedItems();
    // Gives -1 when nothing is selected, otherwise the row of the first selected item. The widget
    // keeps QListWidget's default single selection.
    return chosen.isEmpty() ? -1 : list_->row(chosen.constFirst());
}

void PlayerCommandWindow::selectionMoved() {
    commands_.Select(selectedRow());
    insert_->setEnabled(commands_.insertEnabled());
}

void PlayerCommandWindow::insert() {
    const QString command = commands_.Insert(selectedRow());
    // The window is hidden before the signal goes out, so the receiver acts with the dialog
    // already closed.
    hide();
    emit commandChosen(command);
}

void PlayerCommandWindow::reject() {
    // The store is told about the close before the empty string signals that nothing is to be
    // inserted.
    commands_.Close();
    hide();
    emit commandChosen(QString());
}
