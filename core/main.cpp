#include "core/playlist/addstuff.h"
#include "core/playlist/listingcommand.h"
#include "core/playlist/mainlist.h"
#include "core/util/pathtext.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "tools/renamepreviewcommand.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableView>
#include <QTextStream>
#include <cstdio>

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

// Until the main window arrives: the playlist view filled from the names given.
int RunWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    AudioComponent component;
    MediaInfoService media(component);
    MainList list;
    list.setMediaInfoService(&media);
    QStringList names = app.arguments();
    names.removeFirst();
    for (QString& name : names)
        if (IsRelativePath(name) && !name.isEmpty()) name = QDir::current().absoluteFilePath(name);
    for (const QString& name : names) {
        int insertPoint = 0;
        AddStuff(list, name, false, insertPoint);
    }
    list.StatusUpdateInterval = 50;
    list.PlaylistChanged = false;

    QMainWindow window;
    window.setWindowTitle(MainList::BaseCaption());
    auto* view = new QTableView(&window);
    view->setModel(list.model());
    view->setSelectionModel(list.selectionModel());
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->setWordWrap(false);
    for (int c = 0; c < PlaylistColumnCount; ++c) {
        if (PlaylistColumns[c].defaultWidth == 0)
            view->setColumnHidden(c, true);
        else
            view->setColumnWidth(c, PlaylistColumns[c].defaultWidth);
    }
    window.setCentralWidget(view);
    window.resize(1000, 600);
    window.show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2) {
        const QString mode = QString::fromLocal8Bit(argv[1]);
        if (mode == QLatin1String("--list") || mode == QLatin1String("--rename-preview"))
            return RunHeadless(argc, argv, mode);
    }
    return RunWindow(argc, argv);
}
