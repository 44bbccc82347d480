#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The editor's command line: which request the arguments make, and the usage and manual page
// texts. Both texts are made from the same list of headless modes, so a mode added to the
// program's table shows in --help and in krvple30.1 alike.

struct CommandLineMode {
    QString option;     // "--list"
    QString arguments;  // as the usage shows them: "FOLDER|PLAYLIST|FILE..."
    QString summary;    // one line: what the mode prints
};

struct CommandLineRequest {
    enum Kind { Window, Mode, Help, Version, ManPage, Error } kind = Window;
    int mode = -1;      // for Mode: the index of the mode in the list
    QStringList names;  // the names given, without the options and "--"
    QString error;      // for Error: the message, without the usage
    // The number of leading arguments before "--" (all of them when there is none): only
    // those are shown to the toolkit, whose own options (-platform, -style...) they may hold.
    int optionCount = 0;
};

// Reads the arguments (without the program's name). A mode's option is taken as the first
// argument only; --help and --version anywhere before "--"; any other argument starting with
// "--" before "--" is an error. "--" itself ends the options and is dropped.
CommandLineRequest ParseCommandLine(const QStringList& arguments, const QList<CommandLineMode>& modes);

// "Usage: krvple30 ..." with a line for each mode and the options, ending in a new line.
QString UsageText(const QList<CommandLineMode>& modes);
// "Karvon Playlist Editor 3.051"
QString VersionText(const QString& version);
// The manual page krvple30.1 in roff, with the modes, the options and the files the editor keeps.
QString ManPageText(const QList<CommandLineMode>& modes, const QString& version);
