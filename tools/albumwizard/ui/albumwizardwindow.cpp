/*
 * A modal dialog that walks through eight stacked steps and then carries out the album tasks.
 * putSettings copies the settings into the controls at construction, and readControls copies them
 * back on each Next and on close. Next stays disabled on step 1 until selectFolder fills paths_.
 * Next on the seventh page plans the tasks, and Next on the last page runs them through AlbumRun.
 * running_ blocks navigation and closing during the run; afterwards done_ makes Next restart at
 * step 1 with the same settings.
 */
#include "tools/albumwizard/ui/albumwizardwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/util/fileio.h"
#include "core/util/pathtext.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"
#include "tools/albumwizard/albumrun.h"
#include "tools/albumwizard/albumtext.h"
#include "widgets/wizardframe.h"

namespace {

// Indexed by stack position, so the order must match the order of the addWidget calls in the
// constructor.
const char* const kCaptions[] = {"STEP 1 - Select Folder",
                                 "STEP 2 - Tagging: Compilation Name...",
                                 "STEP 3 - Tagging: Track Names...",
                                 "STEP 4 - Rename: Files in collection",
                                 "STEP 5 - Rename: Folder Containing Files",
                                 "STEP 6 - Destination for collection",
                                 "STEP 7 - Other Options",
                                 "STEP 8 - Finish Wizard"};
// kLastStep is the index of the finish page. step() reports kRunStep while tasks run or after they
// finish, which tells the run apart from merely showing that page.
constexpr int kLastStep = 7;
constexpr int kRunStep = 8;

// A path the wizard takes from a chooser: absolute, local, not a network name.
bool IsUsablePath(const QString& path) {
    // A leading slash means an absolute path.
    return !path.isEmpty() && path.startsWith(QLatin1Char('/')) && !IsNetworkPath(path);
}

// Strips trailing slashes but keeps a lone "/". For example, "/music//" becomes "/music", while
// "/" stays "/".
QString WithoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

// The trailing slash is removed first because QFileInfo("/music/").fileName() is empty.
QString FolderName(const QString& folder) { return QFileInfo(WithoutTrailingSlash(folder)).fileName(); }

// A busy pointer for the time of a pass.
struct BusyPointer {
    // Restores the cursor when the scope ends, including on early return.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

AlbumWizardWindow::AlbumWizardWindow(AlbumWizardSettings settings, Environment environment, QWidget* parent)
    : QDialog(parent), settings_(std::move(settings)), env_(std::move(environment)) {
    setObjectName(QStringLiteral("wizMusicManagement"));
    setWindowTitle(QStringLiteral("Album/Folder Wizard"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    caption_ = new QLabel;
    caption_->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    steps_ = new QStackedWidget;
    steps_->addWidget(buildFolderStep());
    steps_->addWidget(buildTaggingStep());
    steps_->addWidget(buildTracksStep());
    steps_->addWidget(buildRenameFilesStep());
    steps_->addWidget(buildRenameFolderStep());
    steps_->addWidget(buildDestinationStep());
    steps_->addWidget(buildOptionsStep());
    steps_->addWidget(buildFinishStep());
    const WizardButtons buttons = MakeWizardButtons();
    back_ = buttons.back;
    next_ = buttons.next;
    close_ = buttons.close;
    QFont nextFont = next_->font();
    nextFont.setBold(true);
    next_->setFont(nextFont);
    connect(back_, &QPushButton::clicked, this, &AlbumWizardWindow::back);
    connect(next_, &QPushButton::clicked, this, &AlbumWizardWindow::next);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    LayOutWizard(this, caption_, steps_, buttons);
    // Genres go in before putSettings so its range check can keep GenreIndex. With three genres,
    // "N/A" lands at index 3.
    for (const QString& name : env_.genres) genre_->addItem(name);
    genre_->addItem(QStringLiteral("N/A"));
    putSettings();
    goTo(0);
    next_->setEnabled(false);
}

AlbumWizardWindow::~AlbumWizardWindow() = default;

// Returns the stack index on normal pages, or kRunStep while tasks run or after they finish.
int AlbumWizardWindow::step() const { return done_ || running_ ? kRunStep : steps_->currentIndex(); }

void AlbumWizardWindow::putSettings() {
    const AlbumWizardSettings& s = settings_;
    artist_->setText(s.Artist);
    album_->setText(s.Album);
    label_->setText(s.Label);
    catNumber_->setText(s.CatNumber);
    // An out-of-range index falls back to 0. For example, 40 with 10 items gives 0.
    genre_->setCurrentIndex(s.GenreIndex >= 0 && s.GenreIndex < genre_->count() ? s.GenreIndex : 0);
    noTags_->setChecked(s.NoTagUpdate);
    // An artwork file that no longer exists is dropped rather than shown.
    setArtwork(QFileInfo(s.ArtworkFile).isFile() ? s.ArtworkFile : QString());
    script_->setText(s.RenameScript);
    (s.RenameFiles ? renameFiles_ : keepFileNames_)->setChecked(true);
    folderSpec_->setText(s.FolderSpec);
    (s.RenameFolder ? renameFolder_ : keepFolderName_)->setChecked(true);
    dest_->setText(s.DestFolder);
    (s.MoveFolder ? move_ : stay_)->setChecked(true);
    playlist_->setChecked(s.CreatePlaylist);
    image_->setChecked(s.CreateImageFile);
    nfo_->setChecked(s.CreateNfo);
    showFolder_->setChecked(s.ShowFolder);
    addToPlaylist_->setChecked(s.AddToPlaylist);
    shadeFields();
    refreshPreview();
}

// The reverse of putSettings. SourceFolder is not read from a control; selectFolder and runTasks
// set it.
void AlbumWizardWindow::readControls() {
    AlbumWizardSettings& s = settings_;
    s.Artist = artist_->text();
    s.Album = album_->text();
    s.Label = label_->text();
    s.CatNumber = catNumber_->text();
    s.GenreIndex = genre_->currentIndex();
    s.NoTagUpdate = noTags_->isChecked();
    const QString artwork = artwork_->property("file").toString();
    // The path is checked again, so a file deleted since it was chosen is stored as empty.
    s.ArtworkFile = QFileInfo(artwork).isFile() ? artwork : QString();
    s.RenameScript = script_->text();
    s.RenameFiles = renameFiles_->isChecked();
    s.FolderSpec = folderSpec_->text();
    s.RenameFolder = renameFolder_->isChecked();
    s.DestFolder = dest_->text();
    s.MoveFolder = move_->isChecked();
    s.CreatePlaylist = playlist_->isChecked();
    s.CreateImageFile = image_->isChecked();
    s.CreateNfo = nfo_->isChecked();
    s.ShowFolder = showFolder_->isChecked();
    s.AddToPlaylist = addToPlaylist_->isChecked();
}

void AlbumWizardWindow::goTo(int index) {
    steps_->setCurrentIndex(index);
    caption_->setText(QLatin1String(kCaptions[index]));
    back_->setEnabled(index > 0);
    // Back is disabled only on step 1. Next on step 1 is enabled only once a folder has supplied
    // paths.
    next_->setEnabled(index > 0 || !paths_.isEmpty());
}

// Returns false and changes nothing if the path is not absolute and local, is not a folder, or
// holds no media. On success it replaces paths_, makes one title per path, refreshes the track
// list and drop label, and records SourceFolder. With a prompt it also warns at 100 or more files
// and reports the count.
bool AlbumWizardWindow::selectFolder(const QString& chosen) {
    const QString folder = WithoutTrailingSlash(chosen);
    if (!IsUsablePath(folder) || !IsFolder(folder)) return false;
    QStringList found;
    {
        // The busy pointer covers only the scan and is restored before any message box appears.
        BusyPointer busy;
        ScanFolder(folder, env_.mediaPatterns, found, true, false);
    }
    Prompt* prompt = env_.prompt;
    if (found.isEmpty()) {
        if (prompt) prompt->warning(QStringLiteral("The folder selected does not contain any supported media file types"));
        return false;
    }
    paths_ = found;
    titles_.clear();
    for (const QString& path : paths_) titles_ << TrackTitleFromPath(path);
    refreshTracks();
    dropTarget_->setText(FolderName(folder));
    settings_.SourceFolder = folder;
    next_->setEnabled(true);
    if (!prompt) return true;
    if (paths_.size() >= 100)
        prompt->warning(QStringLiteral("Over 100 files have been found in this folder and/or 2nd level "
                                       "subdirectories...\rIts recommended that you check this folder represents an "
                                       "Album, CD, EP, etc. before proceeding..."));
    prompt->information(QString::number(paths_.size()) + QStringLiteral(" media files found in the collection"));
    return true;
}

void AlbumWizardWindow::chooseFolder() {
    // Without a prompt nothing happens. An empty result from the browser is refused by
    // selectFolder's path check.
    if (!env_.prompt) return;
    selectFolder(env_.prompt->browseForFolder(QStringLiteral("Select the source folder for the collection..."), false,
                                              settings_.SourceFolder));
}

void AlbumWizardWindow::next() {
    if (running_) return;
    // Restarting clears the task plan but keeps paths_ and settings_, which runTasks pointed at
    // where the collection ended up.
    if (done_) {  // start again with the current settings
        done_ = false;
        tasks_.clear();
        taskList_->clear();
        close_->setEnabled(true);
        goTo(0);
        return;
    }
    const int index = steps_->currentIndex();
    // Controls are read before stepIsComplete because its checks look at settings_. For example,
    // Next on index 6 passes the checks, goes to index 7 and calls prepareTasks.
    readControls();
    refreshPreview();
    if (index == kLastStep) {
        runTasks();
        return;
    }
    if (!stepIsComplete()) return;
    goTo(index + 1);
    if (index + 1 == kLastStep) prepareTasks();
}

void AlbumWizardWindow::back() {
    if (running_) return;
    // Leaving the finished state through Back clears done_, so Next moves forward again instead of
    // restarting.
    if (done_) {
        done_ = false;
        close_->setEnabled(true);
    }
    const int index = steps_->currentIndex();
    if (index > 0) goTo(index - 1);
}

// Names that would send the folder elsewhere, and destinations that would move the
// collection into itself, are refused on their step.
bool AlbumWizardWindow::stepIsComplete() {
    const int index = steps_->currentIndex();
    QString problem;
    // Index 4 is the folder-rename step and index 5 is the destination step. Each check runs only
    // when its option is on, and a non-empty message blocks the step.
    if (index == 4 && settings_.RenameFolder) {
        const AlbumWizardSettings& s = settings_;
        problem = FolderSpecProblem(s.FolderSpec, ExpandFolderSpec(s.FolderSpec, s.Artist, s.Album, s.CatNumber, s.Label));
    } else if (index == 5 && settings_.MoveFolder) {
        problem = MoveDestinationProblem(settings_.SourceFolder, settings_.DestFolder);
    }
    if (problem.isEmpty()) return true;
    if (env_.prompt) env_.prompt->warning(problem, windowTitle());
    return false;
}

// Builds a snapshot of settings_, paths_ and titles_. A genre index outside env_.genres still
// passes the combo's text but passes 255 as the index. For example, with three genres, "N/A" at
// index 3 gives 255 with the text "N/A".
AlbumJob AlbumWizardWindow::job() const {
    AlbumJob job;
    job.settings = settings_;
    job.paths = paths_;
    job.titles = titles_;
    const int genre = settings_.GenreIndex;
    const bool known = genre >= 0 && genre < env_.genres.size();
    job.tags = {settings_.Artist, settings_.Album, settings_.Label, genre_->itemText(genre), known ? genre : 255,
                settings_.ArtworkFile};
    job.allowReadOnly = env_.allowReadOnly;
    return job;
}

// Puts one row per task with an empty status. The range is at least 1, because a 0-to-0 range
// would make QProgressBar show a busy indicator.
void AlbumWizardWindow::prepareTasks() {
    tasks_ = PlanAlbumTasks(job());
    taskList_->clear();
    for (const AlbumTask& task : tasks_) taskList_->addTopLevelItem(new QTreeWidgetItem({task.caption, QString()}));
    progress_->setRange(0, std::max<int>(1, int(tasks_.size())));
    progress_->setValue(0);
}

void AlbumWizardWindow::showStatus(int task, AlbumTaskStatus status) {
    // Row numbers match task indexes because prepareTasks adds one row per task in order.
    QTreeWidgetItem* item = taskList_->topLevelItem(task);
    if (!item) return;
    item->setText(1, AlbumTaskStatusText(status));
    const QColor colour = status == AlbumTaskStatus::Processing ? QColor(0, 0, 128)
                          : status == AlbumTaskStatus::Complete ? QColor(0, 128, 0)
                                                                 : QColor(Qt::red);
    item->setForeground(1, colour);
    taskList_->scrollToItem(item);
    // Any status other than Processing counts as finished for progress. Task 2 finishing sets the
    // value to 3.
    if (status != AlbumTaskStatus::Processing) progress_->setValue(task + 1);
    // The window keeps painting between tasks; the user's input waits (Close and Next are off).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void AlbumWizardWindow::runTasks() {
    // All three buttons go off, and running_ makes next, back and closeEvent ignore input until
    // the run ends.
    running_ = true;
    close_->setEnabled(false);
    next_->setEnabled(false);
    back_->setEnabled(false);
    {
        BusyPointer busy;
        AlbumRun::Hooks hooks;
        hooks.prompt = env_.prompt;
        hooks.media = env_.media;
        hooks.shell = env_.shell;
        hooks.addToPlaylist = env_.addToPlaylist;
        hooks.moveMethod = env_.moveMethod;
        hooks.statusChanged = [this](int task, AlbumTaskStatus status) { showStatus(task, status); };
        // The run gets a fresh job, so it works from the settings read on this last Next.
        AlbumRun run(job(), hooks);
        run.run(tasks_);
        // The collection now lives where the run left it.
        paths_ = run.paths();
        settings_.SourceFolder = run.folder();
    }
    // Settings are saved after every run. Next is then enabled to restart, while Back stays off.
    if (env_.saveSettings) env_.saveSettings(settings_);
    running_ = false;
    done_ = true;
    close_->setEnabled(true);
    next_->setEnabled(true);
    back_->setEnabled(false);
}

void AlbumWizardWindow::closeEvent(QCloseEvent* event) {
    // Closing is refused mid-run. Otherwise the controls are read first, so edits on the current
    // step are saved as well.
    if (running_) {
        event->ignore();
        return;
    }
    readControls();
    if (env_.saveSettings) env_.saveSettings(settings_);
    QDialog::closeEvent(event);
}
