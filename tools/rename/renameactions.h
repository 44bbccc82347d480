#pragma once

#include <QList>
#include <QString>

#include "tools/rename/renamesettings.h"

// Texts the renaming tool shows for a settings record: its rule rows and the list of
// operations in the order the engine carries them out.

// "Replace 'F' with 'W'", "Add 'W'" or "Remove 'F'"; "" for an unused pair.
QString RuleRowText(const QString& findText, const QString& withText);

struct RenameActionRow {
    QString Cmd;  // "1", "2", ... and ">>" for the rename itself
    QString Operation;
};
QList<RenameActionRow> RenameActionList(const RenameSettings& settings);
