/*
 * Turns the program's arguments into a request and writes the three texts it can print: the usage,
 * the version line and a roff manual page. The caller supplies the modes, each with an option,
 * arguments and a summary. The usage and the manual both list them first, then --help, --version
 * and --, from the shared OptionLines so the two stay in step. ParseCommandLine returns as soon as
 * it meets help, version, the hidden manual option or an error; otherwise it collects names to the
 * end.
 */
#include "core/util/commandline.h"

#include <algorithm>

namespace {

const QString kProgram = QStringLiteral("krvple30");
const QString kNames = QStringLiteral("[FILE|FOLDER|PLAYLIST]...");
const QString kHelpSummary = QStringLiteral("show this help and exit");
const QString kVersionSummary = QStringLiteral("show the name and version and exit");
const QString kSeparatorSummary = QStringLiteral("end the options: the arguments after it are names");
const QString kHiddenManPage = QStringLiteral("--man-page");  // used by the build, not shown

struct OptionLine {
    QString option;
    QString arguments;
    QString summary;
};

// The options the usage and the manual list, the modes first.
QList<OptionLine> OptionLines(const QList<CommandLineMode>& modes) {
    QList<OptionLine> lines;
    for (const CommandLineMode& mode : modes) lines.append({mode.option, mode.arguments, mode.summary});
    lines.append({QStringLiteral("--help"), QString(), kHelpSummary});
    lines.append({QStringLiteral("--version"), QString(), kVersionSummary});
    lines.append({QStringLiteral("--"), QString(), kSeparatorSummary});
    return lines;
}

int ModeIndex(const QString& option, const QList<CommandLineMode>& modes) {
    // The first mode with a matching option wins; -1 means no match.
    for (int i = 0; i < modes.size(); ++i)
        if (modes.at(i).option == option) return i;
    return -1;
}

// Text for roff: backslashes and hyphens escaped, and a line that would start with a
// control character kept as text.
QString Roff(const QString& text) {
    QString out = text;
    // Backslashes are escaped first so the backslashes added for hyphens are not escaped again:
    // "a-b\c" becomes "a\-b\ec".
    out.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    out.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    // Only the start of the whole text is checked, so ".m3u" becomes "\&.m3u".
    if (out.startsWith(QLatin1Char('.')) || out.startsWith(QLatin1Char('\'')))
        out.prepend(QStringLiteral("\\&"));
    return out;
}

}  // namespace

CommandLineRequest ParseCommandLine(const QStringList& arguments, const QList<CommandLineMode>& modes) {
    CommandLineRequest request;
    // optionCount starts as the full count and is cut to the index of "--" when one is met: for
    // "a", "--", "b" it becomes 1, and the names are a and b.
    request.optionCount = int(arguments.size());
    bool ended = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // After "--" every argument is a name, even one starting with "--". Before it, anything
        // without the double dash is a name too, so "-x" is taken as a name.
        if (ended || !argument.startsWith(QLatin1String("--"))) {
            request.names << argument;
            continue;
        }
        // A second "--" is a name, because ended is tested first.
        if (argument == QLatin1String("--")) {
            ended = true;
            request.optionCount = i;
            continue;
        }
        // Help, version and the manual return fresh requests, which drops any names or mode
        // already seen.
        if (argument == QLatin1String("--help")) return {CommandLineRequest::Help};
        if (argument == QLatin1String("--version")) return {CommandLineRequest::Version};
        if (argument == kHiddenManPage) return {CommandLineRequest::ManPage};
        const int mode = ModeIndex(argument, modes);
        // A mode counts only as the very first argument. There it sets kind and mode and parsing
        // goes on; anywhere later it is an error.
        if (mode >= 0 && i == 0) {
            request.kind = CommandLineRequest::Mode;
            request.mode = mode;
            continue;
        }
        CommandLineRequest error{CommandLineRequest::Error};
        // A known mode out of place gets its own message; any other unknown double-dash argument
        // is unrecognized.
        error.error = mode >= 0 ? QStringLiteral("%1: option '%2' must come first").arg(kProgram, argument)
                                : QStringLiteral("%1: unrecognized option '%2'").arg(kProgram, argument);
        return error;
    }
    return request;
}

QString UsageText(const QList<CommandLineMode>& modes) {
    // Continuation lines are indented by the seven characters of "Usage: " so they line up under
    // the program name.
    const QString indent(QStringLiteral("Usage: ").size(), QLatin1Char(' '));
    QString text = QStringLiteral("Usage: %1 [--] %2\n").arg(kProgram, kNames);
    for (const CommandLineMode& mode : modes)
        text += indent + QStringLiteral("%1 %2 %3\n").arg(kProgram, mode.option, mode.arguments);
    text += indent + kProgram + QStringLiteral(" --help | --version\n\n");
    text += QStringLiteral(
        "Opens the playlist editor with the files, folders and playlists (.m3u, .m3u8, .pls, .bm,\n"
        ".lst) given added to the list, in order. The modes below print to standard output and\n"
        "open no window.\n\nOptions:\n");
    const QList<OptionLine> lines = OptionLines(modes);
    // The width is that of the longest "option arguments" head; an option "--x" with the argument
    // "FILE" counts 3+1+4 = 8.
    qsizetype width = 0;
    for (const OptionLine& line : lines) {
        const qsizetype w = line.option.size() + (line.arguments.isEmpty() ? 0 : line.arguments.size() + 1);
        width = std::max(width, w);
    }
    for (const OptionLine& line : lines) {
        QString head = line.option;
        if (!line.arguments.isEmpty()) head += QLatin1Char(' ') + line.arguments;
        // Each head is padded to width+2, so every summary starts two columns past the longest
        // head, and leftJustified never cuts a head because the width was taken from all of them.
        text += QStringLiteral("  ") + head.leftJustified(width + 2) + line.summary + QLatin1Char('\n');
    }
    return text;
}

QString VersionText(const QString& version) {
    return QStringLiteral("Karvon Playlist Editor ") + version + QLatin1Char('\n');
}

QString ManPageText(const QList<CommandLineMode>& modes, const QString& version) {
    QString page;
    // The version passes through Roff, so any hyphens in it are escaped.
    page += QStringLiteral(".TH KRVPLE30 1 \"\" \"krvple30 %1\" \"User Commands\"\n").arg(Roff(version));
    page += QStringLiteral(".SH NAME\nkrvple30 \\- Karvon Playlist Editor, an editor of audio playlists\n");
    page += QStringLiteral(".SH SYNOPSIS\n.B krvple30\n[\\fB\\-\\-\\fR] ") +
            QStringLiteral("[\\fIFILE\\fR|\\fIFOLDER\\fR|\\fIPLAYLIST\\fR]...\n");
    for (const CommandLineMode& mode : modes)
        page += QStringLiteral(".br\n.B krvple30 %1\n%2\n").arg(Roff(mode.option), Roff(mode.arguments));
    page += QStringLiteral(".br\n.B krvple30 \\-\\-help\n|\n.B \\-\\-version\n");
    page += QStringLiteral(
        ".SH DESCRIPTION\n"
        "Opens the editor's window and adds the names given to the playlist, in order: audio files,\n"
        "folders (searched for audio files) and playlists (.m3u, .m3u8, .pls, .bm, .lst).\n"
        "Relative names are taken against the folder the program was started in.\n"
        "The modes print to standard output, errors to standard error, open no window and\n"
        "never write the settings.\n");
    page += QStringLiteral(".SH OPTIONS\n");
    // The options come from the same OptionLines as the usage, so both list the same entries in
    // the same order.
    for (const OptionLine& line : OptionLines(modes)) {
        // The tag of .TP is one line: the option in bold, its arguments in italics.
        page += QStringLiteral(".TP\n\\fB%1\\fR").arg(Roff(line.option));
        if (!line.arguments.isEmpty()) page += QStringLiteral(" \\fI%1\\fR").arg(Roff(line.arguments));
        page += QLatin1Char('\n') + Roff(line.summary) + QLatin1Char('\n');
    }
    page += QStringLiteral(
        ".SH EXIT STATUS\n0 on success; 2 for an unrecognized option, after the usage on standard error.\n");
    page += QStringLiteral(
        ".SH FILES\n"
        ".TP\n.I ~/.config/Karvon/Karvon Playlist Editor30.ini\n"
        "The settings (under $XDG_CONFIG_HOME when it is set).\n"
        ".TP\n.I ~/.local/share/Karvon/Karvon Playlist Editor30/\n"
        "DataDir, the editor's own folder (under $XDG_DATA_HOME when it is set): the last playlist\n"
        "(krvple_lp.m3u), the playlist handed to the player for previews (krvple_tp.m3u) and the\n"
        "picture of the track pane.\n"
        ".TP\n.I ~/.config/autostart/krvple_lp.desktop\n"
        "The autostart entry that opens the last playlist when the desktop session starts, kept\n"
        "while that setting is on.\n");
    page += QStringLiteral(".SH SEE ALSO\n.BR xdg\\-open (1)\n");
    return page;
}
