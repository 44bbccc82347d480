#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "core/playlist/listingcommand.h"
#include "core/settings/applicationname.h"
#include "core/ui/maincontroller.h"
#include "core/util/pathtext.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "platform/allocatortuning.h"
#include "platform/gui/linuxdesktopshell.h"
#include "platform/inisettingsstore.h"
#include "tools/rename/renamepreviewcommand.h"

namespace {

// The headless modes print to standard output and never open a window or touch the
// settings.
int RunHeadless(int argc, char** argv, const QString& mode) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.removeFirst();  // the program
    arguments.removeFirst();  // the mode
    QTextStream out(stdout);
    if (mode == QLatin1String("--list")) return RunListCommand(arguments, out);
    return RunRenamePreview(arguments, out);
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

    QStringList names = app.arguments();
    names.removeFirst();
    for (QString& name : names)
        if (IsRelativePath(name) && !name.isEmpty()) name = QDir::current().absoluteFilePath(name);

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
    if (argc >= 2) {
        const QString mode = QString::fromLocal8Bit(argv[1]);
        if (mode == QLatin1String("--list") || mode == QLatin1String("--rename-preview"))
            return RunHeadless(argc, argv, mode);
    }
    return RunWindow(argc, argv);
}
