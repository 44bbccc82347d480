#pragma once

#include <QDialog>

#include "player/playercommands.h"

class QListWidget;
class QPushButton;

// "Insert Player Command" (frmCommand): the user's list of player commands, kept in
// "commands.txt" of the data folder, and the one to insert into the playlist. The window
// is modal; when it hides it announces the chosen command ("" for none).
class PlayerCommandWindow : public QDialog {
    Q_OBJECT
public:
    PlayerCommandWindow(const QString& dataDir, Prompt& prompt, QWidget* parent = nullptr);

    // Each opening: the list from the file, "&Insert>" disabled.
    void showTool();

    PlayerCommands& commands() { return commands_; }

signals:
    // The window closed: command is the one to insert, "" when none.
    void commandChosen(const QString& command);

public slots:
    void reject() override;

private:
    void fillList();
    int selectedRow() const;
    void selectionMoved();
    void insert();

    PlayerCommands commands_;
    QListWidget* list_ = nullptr;
    QPushButton* del_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* insert_ = nullptr;
};
