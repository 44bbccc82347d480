#pragma once

#include <QString>
#include <QStringList>

// The browser's command line: nothing, or "--root FOLDER" to browse another folder than the
// program's own.
struct BrowserOptions {
    bool ok = false;
    QString root;   // absolute, without a trailing "/" (the root folder "/" stays "/")
    QString error;  // what to tell on standard error when not ok
};

// arguments as the application holds them (the program first, Qt's own options removed);
// programDir the folder of the running program.
BrowserOptions ParseBrowserArguments(const QStringList& arguments, const QString& programDir);
