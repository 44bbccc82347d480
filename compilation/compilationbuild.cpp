/*
 * Writes the extra files of a compilation into its folder: a copy of the disc browser, an index
 * report, an icon, a playlist and an autorun file, each subject to the job's options and to
 * whether an existing file may be replaced. A Run holds the job and collects the result while go()
 * calls its stages in a fixed order, reporting status texts and steps 1 to 5. A failed write
 * clears success; then no drag list is built and every file created so far is removed. A failed
 * icon is recorded on its own and does not fail the run.
 */
#include "compilation/compilationbuild.h"

#include <QDir>
#include <QFileInfo>

#include "compilation/discicons.h"
#include "core/util/fileio.h"
#include "core/util/listprocessing.h"
#include "core/util/textfile.h"
#include "tools/report/reportwriter.h"

namespace {

QString InFolder(const CompilationJob& job, const QString& name) { return job.folder + QLatin1Char('/') + name; }

// True when the run may write the file: it is absent, or the user let it be replaced.
bool MayWrite(const CompilationJob& job, const QString& name) {
    return job.replaceExisting || !QFileInfo::exists(InFolder(job, name));
}

class Run {
public:
    Run(const CompilationJob& job, MediaInfoService& media, const CompilationProgress& progress)
        : job_(job), media_(media), progress_(progress) {}
    CompilationResult go();

private:
    void status(const QString& text) {
        if (progress_.status) progress_.status(text);
    }
    void step(int n) {
        if (progress_.step) progress_.step(n);
    }
    // Records a write's outcome: a success adds the file to CreatedFiles.
    void wrote(bool ok, const QString& path) {
        if (ok)
            result_.createdFiles << path;
        else
            result_.success = false;
    }
    void copyBrowser();
    void writeIndex(const QStringList& files);
    void writeAutorun(const QStringList& files);
    bool writeIcon();
    bool writePlaylist(const QStringList& files);

    const CompilationJob& job_;
    MediaInfoService& media_;
    const CompilationProgress& progress_;
    CompilationResult result_;
};

void Run::copyBrowser() {
    status(QStringLiteral("Copying DVD/CD browser Software..."));
    // The status is reported even when the copy is skipped, so the progress text passes through
    // every stage.
    if (!job_.options.copyBrowser || !MayWrite(job_, CompilationFile::Browser)) return;
    wrote(CopyDiscBrowser(job_.browserSource, job_.folder), InFolder(job_, CompilationFile::Browser));
}

void Run::writeIndex(const QStringList& files) {
    // The report settings are a copy, so the job's own stay untouched; the index is always
    // relative, without a description, of type 0 and titled with the job's name and time.
    ReportSettings settings = job_.report;
    settings.RelativeMode = true;
    settings.ReportTitle = CompilationReportTitle(job_.name, job_.now);
    settings.ReportDescription.clear();
    settings.ReportType = 0;
    status(QStringLiteral("Creating a table of Audio File Data..."));
    if (!job_.options.createIndex || !MayWrite(job_, CompilationFile::Index)) return;
    const QString path = InFolder(job_, CompilationFile::Index);
    wrote(WriteReportRelativeTo(path, job_.folder, files, settings, media_, progress_.report, job_.now), path);
}

bool Run::writeIcon() {
    const QString path = InFolder(job_, CompilationFile::Icon);
    // Returning true for a kept icon means the existing icon still goes into the autorun lines.
    if (!MayWrite(job_, CompilationFile::Icon)) return true;  // the user's own icon stays
    bool saved = false;
    // The custom icon is copied only when icon index 0 is chosen and the file ends in .ico in any
    // case; otherwise, or when the copy fails, the preview icon is saved.
    if (job_.iconIndex == 0 && QFileInfo(job_.customIcon).suffix().compare(QStringLiteral("ico"), Qt::CaseInsensitive) == 0)
        saved = CopyFile(job_.customIcon, path);
    if (!saved) saved = SaveDiscIcon(job_.previewIcon, path);
    if (saved)
        result_.createdFiles << path;
    else
        result_.iconFailed = true;
    return saved;
}

bool Run::writePlaylist(const QStringList& files) {
    status(QStringLiteral("Creating CD playlist..."));
    const QString path = InFolder(job_, CompilationFile::Playlist);
    // A playlist kept in place still counts as present for the autorun file.
    if (!MayWrite(job_, CompilationFile::Playlist)) return true;
    QStringList relative = files;
    // The base folder is stripped from a copy, so files stays unchanged for the caller.
    StripBaseFolder(relative, job_.folder);
    const bool ok = WriteLinesFile(path, relative);
    wrote(ok, path);
    return ok;
}

void Run::writeAutorun(const QStringList& files) {
    status(QStringLiteral("Creating the Autorun file..."));
    if (!job_.options.createAutorun) return;
    // With changeIcon off no icon is written; the playlist is attempted whenever autorun is on,
    // even if playAll is off.
    const bool icon = job_.options.changeIcon && writeIcon();
    const bool playlist = writePlaylist(files);
    const QStringList lines = AutorunLines(job_.options, icon, playlist);
    // A list holding only "[autorun]" has no entry, so no file is written and autorunLines stays
    // empty.
    if (lines.size() < 2) return;
    // The lines are recorded before the replace check, so they are reported even when an existing
    // autorun file is kept.
    result_.autorunLines = lines;
    if (!MayWrite(job_, CompilationFile::Autorun)) return;
    const QString path = InFolder(job_, CompilationFile::Autorun);
    wrote(WriteLinesFile(path, lines), path);
}

CompilationResult Run::go() {
    // The media list is scanned once and shared by the index and the playlist.
    const QStringList files = ScanCompilationMedia(job_.folder, job_.mediaPatterns);
    step(1);
    copyBrowser();
    step(2);
    writeIndex(files);
    step(3);
    writeAutorun(files);
    step(4);
    status(QStringLiteral("Building list of files to be copied..."));
    // The drag list is read after all writes, so it includes the files just created.
    if (result_.success) result_.dragList = CompilationRootEntries(job_.folder);
    step(5);
    if (!result_.success) {
        status(QStringLiteral("Process failed, cleaning up..."));
        // Every file this run wrote is removed, including one that replaced an existing file.
        for (const QString& path : std::as_const(result_.createdFiles)) QFile::remove(path);
    }
    return result_;
}

}  // namespace

QString CompilationReportTitle(const QString& name, const QDateTime& now) {
    // Gives "name - Created: hh:mm:ss [MM-dd-yyyy]", with the time first and the month before the
    // day.
    return name + QStringLiteral(" - Created: ") + now.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" [") +
           now.toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral("]");
}

QStringList ScanCompilationMedia(const QString& folder, const QStringList& patterns) {
    QStringList files;
    ScanFolder(folder, patterns, files, true, true);
    return files;
}

QStringList AutorunLines(const CompilationOptions& options, bool iconExists, bool playlistExists) {
    QStringList lines{QStringLiteral("[autorun]")};
    // The icon line needs both the option and a present icon; the browser line needs
    // browserAtInsert and copyBrowser but not a copied file, so playAll and browserAtInsert
    // together give two open= lines.
    if (options.changeIcon && iconExists) lines << QStringLiteral("icon=") + CompilationFile::Icon;
    if (options.playAll && playlistExists) lines << QStringLiteral("open=start ") + CompilationFile::Playlist;
    if (options.browserAtInsert && options.copyBrowser) lines << QStringLiteral("open=start ") + CompilationFile::Browser;
    return lines;
}

QStringList ExistingCompilationFiles(const CompilationJob& job) {
    const CompilationOptions& o = job.options;
    QStringList names;
    // The candidate names follow the options, with the icon, playlist and autorun only when
    // autorun is on; only those already in the folder are returned.
    if (o.copyBrowser) names << CompilationFile::Browser;
    if (o.createIndex) names << CompilationFile::Index;
    if (o.createAutorun) {
        if (o.changeIcon) names << CompilationFile::Icon;
        names << CompilationFile::Playlist << CompilationFile::Autorun;
    }
    QStringList existing;
    for (const QString& name : std::as_const(names))
        if (QFileInfo::exists(InFolder(job, name))) existing << name;
    return existing;
}

bool CopyDiscBrowser(const QString& source, const QString& folder) {
    const QString dest = folder + QLatin1Char('/') + CompilationFile::Browser;
    // A missing or non-regular source fails before anything is written.
    if (!IsRegularFile(source) || !CopyFile(source, dest)) return false;
    const QFileDevice::Permissions run =
        QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // The copy keeps its current permissions, gains whichever execute bits the source had, and
    // always gets owner and user execute.
    return QFile::setPermissions(dest, QFile::permissions(dest) | (QFile::permissions(source) & run) |
                                           QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

QStringList CompilationRootEntries(const QString& folder) {
    const QDir dir(folder);
    QStringList entries;
    // Hidden and system entries are included and the dot entries left out, sorted by name, each
    // given as a full path.
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        entries << folder + QLatin1Char('/') + name;
    return entries;
}

CompilationResult CreateCompilation(const CompilationJob& job, MediaInfoService& media,
                                    const CompilationProgress& progress) {
    // Each call uses a fresh Run, so no result carries over between jobs.
    return Run(job, media, progress).go();
}
