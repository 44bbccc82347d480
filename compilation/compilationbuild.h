#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

#include "tools/report/reportsettings.h"

class MediaInfoService;
class ProgressReporter;

// The finish step of the compilation wizard: the files it adds to a compilation folder.

// The names of the files the finish step may write, in the compilation folder.
namespace CompilationFile {
inline const QString Browser = QStringLiteral("krvmp3fb");
inline const QString Index = QStringLiteral("FileIndex.htm");
inline const QString Icon = QStringLiteral("setup.ico");
inline const QString Playlist = QStringLiteral("playlist.m3u");
inline const QString Autorun = QStringLiteral("autorun.inf");
inline const QString Preview = QStringLiteral("krvple_th.htm");
}  // namespace CompilationFile

struct CompilationOptions {
    bool copyBrowser = true;
    bool createIndex = true;
    bool createAutorun = true;
    bool changeIcon = true;
    bool playAll = true;
    bool browserAtInsert = true;
};

struct CompilationJob {
    QString folder;  // the compilation folder, without a trailing "/"
    QString name;    // the compilation's name (the index page's title)
    CompilationOptions options;
    QString browserSource;  // the disc browser to copy (ProgramDir + "krvmp3fb")
    ReportSettings report;
    int iconIndex = 8;    // 0 custom, 1 to 50 built in
    QString customIcon;   // the custom icon's file (index 0)
    QImage previewIcon;   // the picture shown in the preview: saved when no ".ico" is copied
    QStringList mediaPatterns;
    QDateTime now = QDateTime::currentDateTime();
    // False: files of the list above that are in the folder already are kept as they are
    // (the user's own), and this run does not write them.
    bool replaceExisting = true;
};

struct CompilationResult {
    bool success = true;
    bool iconFailed = false;   // the icon could be neither copied nor saved
    QStringList createdFiles;  // what this run wrote (removed again on failure)
    QStringList dragList;      // the folder's root entries, after a success
    QStringList autorunLines;  // the lines of autorun.inf ("" when not asked for)
};

// Status texts and the step count (0 to 5) while the step runs; report carries the index
// page's progress.
struct CompilationProgress {
    std::function<void(const QString&)> status;
    std::function<void(int)> step;
    ProgressReporter* report = nullptr;
};

// "Party 2005 - Created: 21:04:17 [12-10-2026]".
QString CompilationReportTitle(const QString& name, const QDateTime& now);
// The media files of the compilation folder tree, in the order of a folder scan.
QStringList ScanCompilationMedia(const QString& folder, const QStringList& patterns);
// The lines of autorun.inf for the options, given which of its files exist.
QStringList AutorunLines(const CompilationOptions& options, bool iconExists, bool playlistExists);
// The files of this job's options that are in the folder already.
QStringList ExistingCompilationFiles(const CompilationJob& job);
// Copies the disc browser into folder as "krvmp3fb", executable. False when it failed.
bool CopyDiscBrowser(const QString& source, const QString& folder);
// Every entry (file or folder) of the folder's root, by name.
QStringList CompilationRootEntries(const QString& folder);

// Writes the compilation's files; a failing write marks the run failed, the other steps
// still run, and on failure every file in createdFiles is deleted again.
CompilationResult CreateCompilation(const CompilationJob& job, MediaInfoService& media,
                                    const CompilationProgress& progress = {});
