#pragma once

#include <QStringList>
#include <QTextStream>

#include "tools/rename/renameengine.h"

// "krvple30 --rename-preview FILE.rps NAME...": prints, one line per NAME, the name the
// settings of FILE.rps would give it (item number = the name's place, counted from 1, out
// of the number of names). Nothing is renamed. Returns the exit status: 0, or 2 when the
// file cannot be read or was written by another version (the message then goes to err).
int RunRenamePreview(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunRenamePreview(const QStringList& arguments, QTextStream& out, QTextStream& err,
                     const RenameTagReader& tags);
