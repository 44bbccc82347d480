// krvmp3fb: the disc browser. Started from the root of a compilation it lists the disc's
// audio files, searches them, opens them with the desktop's player and ends by itself
// 30 seconds after the disc has gone. "--root FOLDER" browses another folder.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "browser/browseroptions.h"
#include "browser/discbrowser.h"
#include "browser/ui/discbrowserwindow.h"
#include "browser/volumeprobe.h"
#include "platform/appdirs.h"
#include "platform/gui/linuxdesktopshell.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("krvmp3fb"));
    const BrowserOptions options = ParseBrowserArguments(QApplication::arguments(), AppDirs::ProgramDir());
    if (!options.ok) {
        std::fprintf(stderr, "%s\n", options.error.toLocal8Bit().constData());
        return 2;
    }
    // Nothing of this process keeps the disc's folder as its working folder.
    QDir::setCurrent(QDir::rootPath());

    StorageVolumeProbe probe;
    LinuxDesktopShell shell;
    DiscBrowser browser(options.root, probe, shell);
    DiscBrowserWindow window(browser);
    window.show();
    browser.start();
    return QApplication::exec();
}
