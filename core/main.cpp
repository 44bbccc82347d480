#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cstring>

#include "core/playlist/listingcommand.h"
#include "core/settings/applicationname.h"
#include "core/ui/maincontroller.h"
#include "core/util/pathbytes.h"
#include "core/util/pathtext.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "platform/allocatortuning.h"
#include "platform/gui/linuxdesktopshell.h"
#include "platform/inisettingsstore.h"
#include "tools/rename/renamepreviewcommand.h"

namespace {

// The headless modes: each prints to standard output (errors to standard error), never opens a
// window and never writes the settings. One row per mode; the first argument picks it.
struct HeadlessMode {
    const char* option;
    const char* arguments;  // as the usage shows them
    int (*run)(const QStringList& arguments, QTextStream& out, QTextStream& err);
};

const HeadlessMode kHeadlessModes[] = {
    {"--list", "FOLDER|PLAYLIST|FILE...",
     [](const QStringList& a, QTextStream& out, QTextStream&) { return RunListCommand(a, out); }},
    {"--rename-preview", "RULES.rps NAME...",
     [](const QStringList& a, QTextStream& out, QTextStream& err) { return RunRenamePreview(a, out, err); }},
};

int RunHeadless(int argc, char** argv, const HeadlessMode& mode) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.removeFirst();  // the program
    arguments.removeFirst();  // the mode
    QTextStream out(stdout);
    QTextStream err(stderr);
    return mode.run(arguments, out, err);
}

// The editor's window. Each element of the argument vector is one name to add, in order;
// relative names are taken against the folder the program was started in, before start-up
// moves the current folder to the last folder used.
int RunWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    // With these names QStandardPaths::AppDataLocation is the data folder the program writes
    // its own files to (~/.local/share/Karvon/Karvon Playlist Editor30/).
    QCoreApplication::setOrganizationName(QStringLiteral("Karvon"));
    QCoreApplication::setApplicationName(KrvpleApplicationName());

    // The names' own bytes (QApplication has taken its options out of argv): a name that is
    // not valid UTF-8 keeps a text that leads back to it. "." components go; ".." is left
    // for the file system to follow.
    QStringList names;
    for (int i = 1; i < argc; ++i) {
        QString name = PathFromBytes(argv[i]);
        if (IsRelativePath(name) && !name.isEmpty()) name = WithTrailingSlash(QDir::currentPath()) + name;
        names << WithoutDotComponents(name);
    }

    AudioComponent component;
    MediaInfoService media(component);
    IniSettingsStore store;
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
    if (argc >= 2)
        for (const HeadlessMode& mode : kHeadlessModes)
            if (std::strcmp(argv[1], mode.option) == 0) return RunHeadless(argc, argv, mode);
    return RunWindow(argc, argv);
}
