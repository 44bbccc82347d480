/*
 * Keeps the user's player commands in memory while the editor is open and saves them to
 * commands.txt. Activate loads the file, Add and Delete edit only the list, and Insert and Close
 * write the whole list back, reporting a failed write. Insert also hands one command to the
 * caller.
 */
#include "player/playercommands.h"

#include <QFileInfo>

#include "core/util/pathtext.h"
#include "core/util/safewrite.h"
#include "core/util/textfile.h"
#include "platform/prompt.h"

PlayerCommands::PlayerCommands(const QString& dataDir, Prompt& prompt)
    : path_(WithTrailingSlash(dataDir) + QStringLiteral("commands.txt")), prompt_(prompt) {}

QString PlayerCommands::WriteFailedText(const QString& path) {
    return QStringLiteral("Could not save the player commands to ") + path + QStringLiteral(".");
}

void PlayerCommands::Activate() {
    insertEnabled_ = false;
    commands_.clear();
    const QFileInfo file(path_);
    // A file that exists but is not regular, or cannot be read, gives an empty list without the
    // warning; the warning is only for a missing file.
    if (file.exists() || file.isSymLink()) {
        QStringList lines;
        // Only a regular file is read: a pipe or device of that name would never end.
        if (file.isFile() && ReadLinesFile(lines, path_))
            for (const QString& line : std::as_const(lines))
                if (!line.isEmpty()) commands_ << line;
        return;
    }
    prompt_.warning(
        QStringLiteral("Note the commands editor is experimental, and that using commands within the "
                       "playlist may cause other "
                       "tools to function incorrectly. Use the command editor only as a final tool before "
                       "saving the playlist "
                       "for use."));
}

void PlayerCommands::Select(int row) { insertEnabled_ = row >= 0 && row < commands_.size(); }

void PlayerCommands::Add() {
    QString command;
    if (!prompt_.input(
            QStringLiteral("Enter the syntax of new command...e.g. STOP, LOAD, SHUTDOWN, etc. Note that "
                           "using the commands editor will result in missing playlist items being "
                           "indicated in the main application."),
            QStringLiteral("Add NEW command..."), QString(), command) ||
        command.isEmpty())
        return;
    commands_ << command;
}

void PlayerCommands::Delete(int row) {
    if (row < 0 || row >= commands_.size()) return;
    commands_.removeAt(row);
    // Deleting a row leaves insertEnabled_ as it was unless the list is now empty.
    if (commands_.isEmpty()) insertEnabled_ = false;
}

QString PlayerCommands::Insert(int row) {
    // Saved before the row is read, so edits made with Add and Delete reach the file even when the
    // row is invalid and "" is returned.
    Save();
    return row >= 0 && row < commands_.size() ? commands_.at(row) : QString();
}

void PlayerCommands::Close() { Save(); }

void PlayerCommands::Save() {
    if (!WriteLinesFileSafely(path_, commands_)) prompt_.critical(WriteFailedText(path_));
}
