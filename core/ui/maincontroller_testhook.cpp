// A hook through which the end-to-end tests drive the real program. It does nothing unless
// main() finds KRV_TEST_SCRIPT naming a script file; the script then runs once, right after
// start-up. One command a line; blank lines and lines starting with "#" are skipped:
//
//   trigger NAME       runs the menu command NAME as its toolbar button would (MFileExit, ...)
//   dump-rows PATH     writes the full path of every row to PATH, one a line (UTF-8, LF)
//
// Nothing here can open a dialog by itself; a command that asks a question still does.
#include <QFile>
#include <QTextStream>

#include "core/commands/commandtable.h"
#include "core/ui/maincontroller.h"
#include "core/ui/mainwindow.h"

bool MainController::runTestScript(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QString command = line.section(QLatin1Char(' '), 0, 0);
        const QString argument = line.section(QLatin1Char(' '), 1).trimmed();
        if (command == QLatin1String("trigger")) {
            if (const std::optional<CommandId> id = CommandFromName(argument); id && window_)
                window_->invokeCommand(*id);
        } else if (command == QLatin1String("dump-rows")) {
            QFile out(argument);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) continue;
            QByteArray text;
            for (int r = 1; r <= list_.count(); ++r) text += list_.FullPath(r).toUtf8() + '\n';
            out.write(text);
        }
        if (exiting_) break;
    }
    return true;
}
