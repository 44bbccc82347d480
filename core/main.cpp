#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <csignal>
#include <cstdio>

#include "core/playlist/listingcommand.h"
#include "core/settings/applicationname.h"
#include "core/settings/mediacachesetting.h"
#include "core/ui/maincontroller.h"
#include "core/util/commandline.h"
#include "core/util/pathbytes.h"
#include "core/util/pathtext.h"
#include "media/audiocomponent.h"
#include "media/mediacachesweeper.h"
#include "media/mediainfoservice.h"
#include "platform/allocatortuning.h"
#include "platform/gui/linuxdesktopshell.h"
#include "platform/inisettingsstore.h"
#include "tools/rename/renamepreviewcommand.h"
#include "tools/report/reportcommand.h"
#include "tools/tageditor/tagscommand.h"
#include "widgets/krvicons.h"

namespace {

// The headless modes: each prints to standard output (errors to standard error), never opens a
// window and never writes the settings. One row per mode; the first argument picks it. The
// usage of --help and the manual page krvple30.1 are made from this table.
struct HeadlessMode {
    const char* option;
    const char* arguments;  // as the usage shows them
    const char* summary;    // one line for --help and the manual page
    int (*run)(const QStringList& arguments, QTextStream& out, QTextStream& err);
};

// --list reads the media cache but never writes it.
int RunList(const QStringList& names, QTextStream& out) {
    AudioComponent component(AudioComponent::Access::ReadOnly);
    MediaInfoService media(component);
    MediaInfoCache cache;
    const IniSettingsStore store;
    UseMediaCache(store, MediaInfoCache::Mode::ReadOnly, cache, media);
    return RunListCommand(names, out, &media);
}

const HeadlessMode kHeadlessModes[] = {
    {"--list", "FOLDER|PLAYLIST|FILE...", "one line per row: state, ghosted, the 15 columns",
     [](const QStringList& a, QTextStream& out, QTextStream&) { return RunList(a, out); }},
    {"--rename-preview", "RULES.rps NAME...", "what the renaming rules make of each name",
     [](const QStringList& a, QTextStream& out, QTextStream& err) { return RunRenamePreview(a, out, err); }},
    {"--report", "SETTINGS.rpt OUTPUT NAME...", "a report of the named items with the settings file's settings",
     [](const QStringList& a, QTextStream&, QTextStream& err) { return RunReportCommand(a, err); }},
    {"--tags", "NAME...", "every tag field the tag editor shows, one section/field/value line each",
     [](const QStringList& a, QTextStream& out, QTextStream& err) { return RunTagsCommand(a, out, err); }},
    {"--copy-tags", "FROM NAME...", "copies every tag, comment and picture of FROM to each NAME",
     [](const QStringList& a, QTextStream& out, QTextStream& err) { return RunCopyTagsCommand(a, out, err); }},
};

QList<CommandLineMode> ModeLines() {
    QList<CommandLineMode> lines;
    for (const HeadlessMode& mode : kHeadlessModes)
        lines.append({QString::fromUtf8(mode.option), QString::fromUtf8(mode.arguments),
                      QString::fromUtf8(mode.summary)});
    return lines;
}

void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

int RunHeadless(int argc, char** argv, const HeadlessMode& mode, const QStringList& names) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return mode.run(names, out, err);
}

// The editor's window. Each element of the argument vector is one name to add, in order;
// relative names are taken against the folder the program was started in, before start-up
// moves the current folder to the last folder used. Only the arguments before "--" are shown
// to Qt, which takes its own options (-platform, -style...) out of them; those after it are
// names as they are.
int RunWindow(int argc, char** argv, const CommandLineRequest& request) {
    int qtArgc = 1 + request.optionCount;
    QApplication app(qtArgc, argv);
    // With these names QStandardPaths::AppDataLocation is the data folder the program writes
    // its own files to (~/.local/share/Karvon/Karvon Playlist Editor30/).
    QCoreApplication::setOrganizationName(QStringLiteral("Karvon"));
    QCoreApplication::setApplicationName(KrvpleApplicationName());
    // The installed desktop entry's name: task bars under Wayland and X11 find the entry, its
    // name and its icon through it.
    QGuiApplication::setDesktopFileName(QStringLiteral(KRV_DESKTOP_ID));
    // The installed icon's picture, for every window (X11 task bars show the window's own).
    QApplication::setWindowIcon(KrvIcons::AppIcon());

    // The names' own bytes, so that a name that is not valid UTF-8 keeps a text that leads
    // back to it: those Qt left of the first part (it takes its options out of argv), then
    // those after "--".
    QStringList names;
    for (int i = 1; i < qtArgc; ++i) names << PathFromBytes(argv[i]);
    for (int i = 1 + request.optionCount + 1; i < argc; ++i) names << PathFromBytes(argv[i]);
    for (QString& name : names) name = AbsoluteFromCurrentFolder(name);

    MediaInfoCache cache;  // outlives every reader of the service
    AudioComponent component;
    MediaInfoService media(component);
    IniSettingsStore store;
    UseMediaCache(store, MediaInfoCache::Mode::ReadWrite, cache, media);
    const MediaCacheSweeper sweeper(media.cache() ? media.cache()->fileName() : QString());
    LinuxDesktopShell shell;
    MainController controller(store, shell, &media);
    QObject::connect(&controller, &MainController::exited, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    controller.start(names);
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    TuneAllocator();
    // Tags are written in place: a write past a file-size limit must fail with an error the
    // write reports, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const QList<CommandLineMode> modes = ModeLines();
    const CommandLineRequest request = ParseCommandLine(arguments, modes);
    switch (request.kind) {
        case CommandLineRequest::Help:
            Print(stdout, UsageText(modes));
            return 0;
        case CommandLineRequest::Version:
            Print(stdout, VersionText(KrvpleVersionLabel()));
            return 0;
        case CommandLineRequest::ManPage:
            Print(stdout, ManPageText(modes, KrvpleVersionLabel()));
            return 0;
        case CommandLineRequest::Error:
            Print(stderr, request.error + QLatin1Char('\n') + UsageText(modes));
            return 2;
        case CommandLineRequest::Mode:
            return RunHeadless(argc, argv, kHeadlessModes[request.mode], request.names);
        case CommandLineRequest::Window:
            break;
    }
    return RunWindow(argc, argv, request);
}
