/*
 * Turns the browser's command line into a root folder or an error text. Only "--root FOLDER" and
 * "--root=FOLDER" are accepted, at most once and with a non-empty value. Without them the
 * program's own folder is browsed.
 */
#include "browser/browseroptions.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString Usage() { return QStringLiteral("usage: krvmp3fb [--root FOLDER]"); }

// The path is made absolute before it is cleaned: from "/media/cd", "sub/./x/" becomes
// "/media/cd/sub/x".
QString CleanFolder(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

}  // namespace

BrowserOptions ParseBrowserArguments(const QStringList& arguments, const QString& programDir) {
    BrowserOptions options;
    QString root;
    bool rootGiven = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        QString value;
        if (argument == QLatin1String("--root")) {
            if (i + 1 >= arguments.size()) {
                options.error = QStringLiteral("krvmp3fb: --root needs a folder\n") + Usage();
                return options;
            }
            value = arguments.at(++i);
        } else if (argument.startsWith(QLatin1String("--root="))) {
            // "--root=" is seven characters long, so a bare "--root=" leaves an empty value and
            // fails the check below.
            value = argument.mid(7);
        } else {
            options.error =
                QStringLiteral("krvmp3fb: unknown argument: ") + argument + QLatin1Char('\n') + Usage();
            return options;
        }
        // A second --root, or an empty value, returns only the usage text.
        if (rootGiven || value.isEmpty()) {
            options.error = Usage();
            return options;
        }
        rootGiven = true;
        root = value;
    }
    if (!rootGiven) {
        options.root = CleanFolder(programDir);
        // The cleaned root is filled in even when ok is false, but callers stop on the error.
        options.ok = !programDir.isEmpty();
        if (!options.ok) options.error = QStringLiteral("krvmp3fb: the program's folder is unknown");
        return options;
    }
    // A relative root is checked against the current folder, before anything changes it.
    if (!QFileInfo(root).isDir()) {
        options.error = QStringLiteral("krvmp3fb: not a folder: ") + root;
        return options;
    }
    options.root = CleanFolder(root);
    options.ok = true;
    return options;
}
