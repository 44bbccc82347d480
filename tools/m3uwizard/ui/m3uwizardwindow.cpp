/*
 * Builds the four-step M3U wizard dialog and drives its navigation: mode, a ticked list of the
 * selection's folders, the naming format with a test, and the create page with report, progress
 * bar and Undo. start() resets every page for a new round, and Next calls it again once a run is
 * done. goTo() is the one place that changes page and caption. The naming field writes through to
 * the caller's format string on every edit, and the mode radio ids double as M3UMode values.
 */
#include "tools/m3uwizard/ui/m3uwizardwindow.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/util/foldertokens.h"
#include "core/util/pathtext.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"
#include "widgets/progressbarreporter.h"
#include "widgets/wizardframe.h"
#include "widgets/formhelpers.h"

namespace {

// One caption per page index 0 to 3; goTo() reads it after its bounds check.
const char* const kCaptions[] = {"STEP 1 - Choose Mode...", "STEP 2 - Select Folders...",
                                 "STEP 3 - Select Playlist Naming Format...", "STEP 4 - Create Files..."};
const QString kIntro = QStringLiteral(
    "This Wizard will automatically create M3U files in the folders of all the folders listed in the current "
    "playlist. "
    "Please choose where you would like this process to create the files...");
const QString kReady =
    QStringLiteral("The process is now ready to begin. Click Next> to begin creating the M3U files...");
const QString kDefaultFormat = QStringLiteral("%1-%2");

}  // namespace

// format is held by reference and must outlive the dialog; every edit of the naming field is
// written into it.
M3UWizardWindow::M3UWizardWindow(QStringList selection, Prompt& prompt, DesktopShell& shell, QString& format,
                                 bool showPrompts, QWidget* parent)
    : QDialog(parent),
      selection_(std::move(selection)),
      prompt_(prompt),
      shell_(shell),
      format_(format),
      showPrompts_(showPrompts) {
    setObjectName(QStringLiteral("wizAutoCreate"));
    setWindowTitle(QStringLiteral("Autocreate M3U Playlist Files Wizard"));
    setModal(true);
    // Deleting on close makes each opening a fresh dialog and fires the destroyed signal the tool
    // listens to.
    setAttribute(Qt::WA_DeleteOnClose);
    caption_ = Named(new QLabel, "lblCaption");
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    steps_ = new QStackedWidget;
    steps_->addWidget(buildModeStep());
    steps_->addWidget(buildFolderStep());
    steps_->addWidget(buildNamingStep());
    steps_->addWidget(buildCreateStep());
    const WizardButtons buttons = MakeWizardButtons();
    back_ = buttons.back;
    next_ = buttons.next;
    close_ = buttons.close;
    LayOutWizard(this, caption_, steps_, buttons);
    // goTo() ignores an index below 0, so Back on the first page does nothing even if enabled.
    connect(back_, &QPushButton::clicked, this, [this] { goTo(steps_->currentIndex() - 1); });
    connect(next_, &QPushButton::clicked, this, &M3UWizardWindow::next);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    // Must follow the page builders, because buildCreateStep is what creates progress_.
    progressReporter_ = std::make_unique<ProgressBarReporter>(progress_);
    // start() fills the pages, so it runs only after every widget and the reporter exist.
    start();
}

M3UWizardWindow::~M3UWizardWindow() = default;

QWidget* M3UWizardWindow::buildModeStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    intro_ = Wrapped(kIntro);
    layout->addWidget(intro_);
    modes_ = new QButtonGroup(page);
    const std::pair<const char*, const char*> options[] = {
        {"BaseFolderOnly", "In the base folder where the Media files reside..."},
        {"RootFolderOnly", "In the Relative or highest level folder only..."},
        {"BothFolders", "Create M3U's in both of the above folders..."},
        {"MyFolderOnly", "Just Create absolute M3U's at a location specified..."}};
    // Radio ids 0 to 3 follow the options in order and match the M3UMode values, which lets mode()
    // and setMode() convert by plain cast.
    int id = 0;
    for (const auto& [name, text] : options) {
        auto* option = Named(new QRadioButton(QLatin1String(text)), name);
        modes_->addButton(option, id++);
        layout->addWidget(option);
    }
    modes_->button(0)->setChecked(true);
    // clicked fires on every click, even on an already checked button, so choosing MyFolderOnly
    // again reopens the folder chooser.
    connect(modes_->button(3), &QRadioButton::clicked, this, &M3UWizardWindow::chooseMyFolder);
    layout->addStretch();
    return page;
}

QWidget* M3UWizardWindow::buildFolderStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        Wrapped(QStringLiteral("Please remove the tick from any folders you wish the process not to "
                               "automatically create an M3U file for...")));
    paths_ = Named(new QListWidget, "lstPaths", "List of paths in which the M3U files will be created");
    layout->addWidget(paths_, 1);
    // Double-clicking a folder opens it in the desktop shell; ticking is left to the item's check
    // box.
    connect(paths_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { shell_.explore(item->text()); });
    return page;
}

QWidget* M3UWizardWindow::buildNamingStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Wrapped(
        QStringLiteral("Now choose the naming convention that should be applied to the M3U files created.")));
    layout->addWidget(Wrapped(QStringLiteral(
        "%1 will give the lowest level folder name, %2 the next highest etc. You can insert any user text "
        "you wish to "
        "add to the playlist name. Insert %TIME or %DATE to add the time/date to the playlist name.")));
    parameters_ = Named(new QLineEdit, "Parameters");
    auto* test = Named(new QPushButton(QStringLiteral("Test")), "CmdTest", "Test the naming format");
    testOutput_ = Named(new QLineEdit, "TestOutput", "Resultant M3U filename");
    testOutput_->setReadOnly(true);
    auto* row = new QHBoxLayout;
    row->addWidget(parameters_, 1);
    row->addWidget(test);
    layout->addLayout(row);
    layout->addWidget(testOutput_);
    layout->addWidget(
        Wrapped(QStringLiteral("If you leave this box blank the playlist name will be based on the names of "
                               "all the subfolders up to the root...")));
    layout->addStretch();
    connect(test, &QPushButton::clicked, this, &M3UWizardWindow::testFormat);
    // Keeps the caller's format string in step with the field, including text set by start() and
    // testFormat().
    connect(parameters_, &QLineEdit::textChanged, this, [this](const QString& text) { format_ = text; });
    return page;
}

QWidget* M3UWizardWindow::buildCreateStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    status_ = Named(Wrapped(kReady), "lblStatus");
    report_ = Named(new QListWidget, "lstReport", "Processing report");
    progress_ = Named(new QProgressBar, "ProgressBar");
    progress_->setTextVisible(false);
    undo_ = Named(new QPushButton(QStringLiteral("Undo")), "cmdUndo",
                  "Delete all the files created by the process");
    auto* row = new QHBoxLayout;
    row->addWidget(progress_, 1);
    row->addWidget(undo_);
    layout->addWidget(status_);
    layout->addWidget(report_, 1);
    layout->addLayout(row);
    connect(undo_, &QPushButton::clicked, this, &M3UWizardWindow::undo);
    return page;
}

// Page index 0 to 3 reported as step 1 to 4.
int M3UWizardWindow::step() const { return steps_->currentIndex() + 1; }

QStringList M3UWizardWindow::reportLines() const {
    QStringList lines;
    for (int i = 0; i < report_->count(); ++i) lines << report_->item(i)->text();
    return lines;
}

M3UMode M3UWizardWindow::mode() const { return M3UMode(modes_->checkedId()); }

void M3UWizardWindow::setMode(M3UMode mode) { modes_->button(int(mode))->setChecked(true); }

// Resets everything a previous round left behind, including created_, so Undo only ever acts on
// the latest run.
void M3UWizardWindow::start() {
    done_ = false;
    goTo(0);
    progress_->setRange(0, 1);
    progress_->setValue(0);
    next_->setEnabled(true);
    if (selection_.isEmpty()) {
        next_->setEnabled(false);
        prompt_.warning(
            QStringLiteral("Please select the items to be included in auto-playlist creation..."));
    }
    // Setting the text also writes it back into format_ through the textChanged handler.
    parameters_->setText(format_);
    paths_->clear();
    report_->clear();
    testOutput_->clear();
    created_.clear();
    undo_->setEnabled(false);
    status_->setText(kReady);
    const QStringList folders = M3UWizardFolders(selection_);
    for (const QString& folder : folders) {
        // Every folder starts ticked; create() plans only the ticked ones.
        auto* item = new QListWidgetItem(folder, paths_);
        item->setCheckState(Qt::Checked);
    }
    // The first folder serves as the sample for the Test button; an empty list leaves the built-in
    // sample path in use.
    testFolder_ = folders.isEmpty() ? QString() : folders.first();
    const bool any = !folders.isEmpty();
    intro_->setText(
        any ? kIntro
            : QStringLiteral("Please check the selected items are pointed to correctly to continue..."));
    // With no existing folders, the modes and Next are disabled, so the wizard cannot advance and
    // the intro asks the user to check the selection.
    for (QAbstractButton* option : modes_->buttons()) option->setEnabled(any);
    if (!any) next_->setEnabled(false);
}

void M3UWizardWindow::goTo(int index) {
    // Indexes outside 0 to 3 are ignored, which keeps kCaptions in range.
    if (index < 0 || index > 3) return;
    steps_->setCurrentIndex(index);
    caption_->setText(QLatin1String(kCaptions[index]));
    back_->setEnabled(index > 0);
}

// After a run, Next starts a new round; on the last page it runs create(), otherwise it moves one
// page on.
void M3UWizardWindow::next() {
    if (done_) {
        start();
        return;
    }
    if (steps_->currentIndex() < 3)
        goTo(steps_->currentIndex() + 1);
    else
        create();
}

// Unticking calls in with checked false and is ignored.
void M3UWizardWindow::chooseMyFolder(bool checked) {
    if (!checked) return;
    const QString folder =
        prompt_.browseForFolder(QStringLiteral("Select Folder for M3Us to be written..."), false, QString());
    // A cancelled chooser gives an empty folder, and the mode goes back to BaseFolderOnly, because
    // MyFolderOnly would have no target.
    if (folder.isEmpty()) {
        setMode(M3UMode::BaseFolderOnly);
        return;
    }
    targetFolder_ = WithTrailingSlash(folder);
}

// Example: format "%1-%2" applied to the sample path is shown in the read-only field. An empty
// result counts as invalid and puts the default format back, which also resets format_.
void M3UWizardWindow::testFormat() {
    const QString folder =
        testFolder_.isEmpty() ? QStringLiteral("c:\\test\\mp3s\\artist\\title") : testFolder_;
    const QString name = BuildM3UName(parameters_->text(), folder);
    testOutput_->setText(name);
    if (name.isEmpty()) {
        prompt_.warning(QStringLiteral("The resultant File name will not be valid."));
        parameters_->setText(kDefaultFormat);
    }
}

// Lines are appended, never replaced, and the last one is selected and scrolled into view; an
// empty list leaves the selection alone.
void M3UWizardWindow::report(const QStringList& lines) {
    report_->addItems(lines);
    if (report_->count() > 0) {
        report_->setCurrentRow(report_->count() - 1);
        report_->scrollToBottom();
    }
}
