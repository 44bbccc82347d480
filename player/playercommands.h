#pragma once

#include <QString>
#include <QStringList>

class Prompt;

// "Insert Player Command" without its widgets: the user's list of player commands, kept
// in "commands.txt" in the data folder (one command per line), and the command chosen to
// become a playlist row. The window shows commands() and enables "&Insert>" as
// insertEnabled() says; a non-empty result of Insert goes to the playlist's
// AddPLSCommand.
class PlayerCommands {
public:
    PlayerCommands(const QString& dataDir, Prompt& prompt);

    // Path of "commands.txt".
    const QString& filePath() const { return path_; }

    // Each activation: the list from the file (its non-empty lines), or, without a file,
    // the warning about the experimental editor and an empty list.
    void Activate();
    const QStringList& commands() const { return commands_; }
    bool insertEnabled() const { return insertEnabled_; }

    // A row was selected (or none: -1).
    void Select(int row);
    // "+ &Add": asks for the command and appends a non-empty answer.
    void Add();
    // "- &Del": removes a row.
    void Delete(int row);
    // "&Insert>" (or a double-click): saves the list and returns the command of the row
    // ("" when none).
    QString Insert(int row);
    // "&Close": saves the list.
    void Close();

    static QString WriteFailedText(const QString& path);

private:
    void Save();

    QString path_;
    Prompt& prompt_;
    QStringList commands_;
    bool insertEnabled_ = false;
};
