// The compilation wizard's steps: settings, page changes, the checks of Next, the page 3
// buttons and the finish step.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

#include "compilation/compilationrules.h"
#include "compilation/discicons.h"
#include "compilation/ui/compilationdragsource.h"
#include "compilation/ui/compilationwizard.h"
#include "core/settings/tempfiles.h"
#include "core/util/fileio.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"
#include "tools/report/reportsettingsfile.h"
#include "tools/report/reportwriter.h"
#include "widgets/progressbarreporter.h"

namespace {

// Sets the wait cursor for the life of a scope and restores it when the scope ends, early returns
// included, so each busy pass below pairs one override with one restore.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

const QString kSelectFolder = QStringLiteral("Select Folder...");
const QString kSuccessText = QStringLiteral(
    "The compilation is now ready to burn. You can either drag the Icon below into any CD-Writing software that "
    "supports drag and drop, or click 'Open Folder' and copy the contents of that folder into to the new CD's "
    "Root...Click 'Next>' to create another CD or 'X' to close the Wizard.");
const QString kFailureText = QStringLiteral(
    "The process failed, possibly due to a read/write error, check that there are no 'autorun', 'htm' files etc "
    "set as read only in the compilation root and then click 'Next>' to try again...");

}  // namespace

// Every option is first checked and the browser marked available, so a wizard without stored
// settings (null, or Init empty because storeSettings never ran) starts with all features on;
// stored values then overwrite these.
void CompilationWizard::loadSettings() {
    browserMissing_ = false;
    browserOption_->setEnabled(true);
    showMe_->setEnabled(true);
    for (QCheckBox* option :
         {browserOption_, autorunOption_, iconOption_, playAllOption_, browserAtInsertOption_, indexOption_})
        option->setChecked(true);
    const CompilationSettings* s = env_.settings;
    if (!s || s->Init.isEmpty()) return;
    browserOption_->setChecked(s->CB);
    autorunOption_->setChecked(s->CT);
    iconOption_->setChecked(s->AI);
    playAllOption_->setChecked(s->AB);
    browserAtInsertOption_->setChecked(s->AX);
    indexOption_->setChecked(s->CA);
    // A stored root that is no longer a folder is dropped, which leaves Next disabled on page 1
    // until a new root is picked; a kept root gets a trailing "/" as pickRoot gives it.
    root_ = IsFolder(s->AL) ? s->AL : QString();
    if (!root_.isEmpty() && !root_.endsWith(QLatin1Char('/'))) root_ += QLatin1Char('/');
    // Out-of-range stored indexes are ignored and the combo keeps its current item, e.g. SZ 7
    // against a box of 3 entries.
    if (s->SZ >= 0 && s->SZ < capacityBox_->count()) capacityBox_->setCurrentIndex(s->SZ);
    if (s->IC >= 0 && s->IC < iconBox_->count()) iconBox_->setCurrentIndex(s->IC);
    customIcon_ = s->IFL;
    reportFile_ = s->RFL;
    recent_.clear();
    // Invalid and repeated names are skipped, keeping the stored order of the first occurrences.
    for (const QString& name : s->RI)
        if (IsValidCompilationName(name) && !recent_.contains(name)) recent_ << name;
}

// Runs only after a successful pass; Init "1" is what makes the next loadSettings apply these
// values.
void CompilationWizard::storeSettings() {
    if (!env_.settings) return;
    CompilationSettings& s = *env_.settings;
    s.Init = QStringLiteral("1");
    s.CB = browserOption_->isChecked();
    s.CT = autorunOption_->isChecked();
    s.AI = iconOption_->isChecked();
    s.AB = playAllOption_->isChecked();
    s.AX = browserAtInsertOption_->isChecked();
    s.CA = indexOption_->isChecked();
    s.AL = root_;
    s.SZ = capacityBox_->currentIndex();
    s.IC = iconBox_->currentIndex();
    s.IFL = customIcon_;
    s.RFL = reportFile_;
    // RI has a fixed number of slots: they are filled from recent_ in order and the surplus is
    // blanked, e.g. 4 slots and 2 recent names leave slots 2 and 3 empty; names beyond the slot
    // count are not stored.
    for (std::size_t i = 0; i < s.RI.size(); ++i) s.RI[i] = i < std::size_t(recent_.size()) ? recent_.at(qsizetype(i)) : QString();
    if (env_.saveSettings) env_.saveSettings();
}

// The page index is capped at 3, so a step past the last page still shows the finish page; Back
// works only on steps 1 to 3.
void CompilationWizard::showStep(int step) {
    step_ = step;
    pages_->setCurrentIndex(qMin(step, 3));
    back_->setEnabled(step >= 1 && step <= 3);
    // Next is enabled here and updateNext may disable it again, which it does only on step 0.
    next_->setEnabled(true);
    updateNext();
}

void CompilationWizard::updateNext() {
    const bool rootSet = !root_.isEmpty();
    nameBox_->setEnabled(rootSet);
    nameButton_->setEnabled(rootSet);
    // On later steps Next stays as showStep or finish left it.
    if (step_ == 0) next_->setEnabled(rootSet && IsValidCompilationName(name()));
}

// Icon and play-all depend on autorun; the icon box and its preview need both autorun and icon;
// browser-at-insert also needs the browser option and a browser in the program folder; the three
// report buttons follow the index option.
void CompilationWizard::updateOptions() {
    const bool autorun = autorunOption_->isChecked();
    const bool icon = autorun && iconOption_->isChecked();
    iconOption_->setEnabled(autorun);
    playAllOption_->setEnabled(autorun);
    iconBox_->setEnabled(icon);
    iconPreview_->setEnabled(icon);
    iconPreview_->setVisible(icon);
    browserAtInsertOption_->setEnabled(autorun && browserOption_->isChecked() && !browserMissing_);
    showMe_->setEnabled(!browserMissing_);
    const bool index = indexOption_->isChecked();
    for (QPushButton* button : {loadSettings_, useDefault_, previewButton_}) button->setEnabled(index);
}

// Steps 0 and 1 advance only when their check passes; step 2 always advances after removing its
// temporary files; step 3 runs the pass, which sets step 4; from step 4 Next starts a new
// compilation.
void CompilationWizard::next() {
    switch (step_) {
    case 0:
        if (makeCompilationFolder()) showStep(1);
        break;
    case 1:
        if (checkCompilationFiles()) showStep(2);
        break;
    case 2:
        leaveFeatures();
        showStep(3);
        break;
    case 3:
        finish();
        break;
    default:
        start();
        break;
    }
}

void CompilationWizard::back() {
    if (step_ < 1 || step_ > 3) return;
    // Leaving page 3 backwards removes the preview page and browser copy the wizard wrote there.
    if (step_ == 2) leaveFeatures();
    showStep(step_ - 1);
}

void CompilationWizard::closeEvent(QCloseEvent* event) {
    // Closing is refused while a pass runs, because the progress reporting keeps the window
    // answering events.
    if (busy_) {
        event->ignore();
        return;
    }
    if (step_ == 2) leaveFeatures();
    QDialog::closeEvent(event);
}

// An existing folder of that name is reused; mkdir is tried only when no folder exists.
bool CompilationWizard::makeCompilationFolder() {
    const QString folder = compilationFolder();
    if (!IsValidCompilationName(name())) return false;
    if (!QFileInfo(folder).isDir() && !QDir(root_).mkdir(name())) {
        env_.prompt->critical(QStringLiteral("Could not create a new folder for the Image."));
        return false;
    }
    // The typed name is read before the combo is cleared, since clear() discards the edit text; it
    // is then put back over the refilled recent list.
    const QString typed = name();
    AddRecentName(recent_, typed);
    nameBox_->clear();
    nameBox_->addItems(recent_);
    nameBox_->setEditText(typed);
    return true;
}

bool CompilationWizard::checkCompilationFiles() {
    // The size check runs in its own scope so the wait cursor is gone before any warning appears.
    CompilationSizeCheck check;
    {
        BusyCursor busy;
        check = CheckCompilationSize(compilationFolder(), capacityBox_->currentIndex());
    }
    if (check.outcome != CompilationSizeCheck::Fits) {
        env_.prompt->warning(check.message);
        return false;
    }
    // Missing browser software turns off the browser options for this run.
    if (!QFileInfo(env_.programDir + CompilationFile::Browser).isFile()) disableBrowser();
    // No remembered report file gives the defaults; a remembered one that fails to load is
    // forgotten so storeSettings does not save its path again.
    if (reportFile_.isEmpty()) {
        SetCompilationReportDefaults(report_, name());
    } else if (LoadReportSettings(reportFile_, report_)) {
        report_.RelativeMode = true;
    } else {
        env_.prompt->warning(
            QStringLiteral("Could not load the Report Settings used in the previous session, using default."));
        SetCompilationReportDefaults(report_, name());
        reportFile_.clear();
    }
    refreshPreview();
    updateOptions();
    return true;
}

// Only files flagged as written by the wizard are removed, and the flags are reset so a later call
// cannot delete files the user put there.
void CompilationWizard::leaveFeatures() {
    const QString folder = compilationFolder() + QLatin1Char('/');
    if (previewWritten_) QFile::remove(folder + CompilationFile::Preview);
    if (browserCopied_) QFile::remove(folder + CompilationFile::Browser);
    previewWritten_ = browserCopied_ = false;
}

void CompilationWizard::disableBrowser() {
    browserMissing_ = true;
    browserOption_->setChecked(false);
    browserOption_->setEnabled(false);
    browserAtInsertOption_->setChecked(false);
    browserAtInsertOption_->setEnabled(false);
    showMe_->setEnabled(false);
}

// A snapshot of the current choices; replaceExisting is left at its default here and set by
// askAboutExistingFiles.
CompilationJob CompilationWizard::makeJob() const {
    CompilationJob job;
    job.folder = compilationFolder();
    job.name = name();
    job.options.copyBrowser = browserOption_->isChecked();
    job.options.createIndex = indexOption_->isChecked();
    job.options.createAutorun = autorunOption_->isChecked();
    job.options.changeIcon = iconOption_->isChecked();
    job.options.playAll = playAllOption_->isChecked();
    job.options.browserAtInsert = browserAtInsertOption_->isChecked();
    job.browserSource = env_.programDir + CompilationFile::Browser;
    job.report = report_;
    job.iconIndex = iconBox_->currentIndex();
    job.customIcon = customIcon_;
    job.previewIcon = preview_;
    job.mediaPatterns = env_.mediaPatterns;
    job.now = now();
    return job;
}

// Yes replaces the listed files and No keeps them; Cancel returns false, so finish stops before
// any button is disabled.
bool CompilationWizard::askAboutExistingFiles(CompilationJob& job) {
    const QStringList existing = ExistingCompilationFiles(job);
    if (existing.isEmpty()) return true;
    const PromptAnswer answer = env_.prompt->message(
        QStringLiteral("These files are already in the compilation folder:\n\n") + existing.join(QLatin1Char('\n')) +
            QStringLiteral("\n\nDo you want to replace them? (Yes replaces them, No keeps yours, Cancel stops)"),
        QString(), PromptIcon::Question, PromptButtons::YesNoCancel);
    if (answer == PromptAnswer::Cancel) return false;
    job.replaceExisting = answer == PromptAnswer::Yes;
    return true;
}

// Buttons are disabled and busy_ set before the pass, so neither Next, Back nor closing can
// interrupt it; Back stays disabled afterwards and Next is re-enabled by showFinished.
void CompilationWizard::finish() {
    CompilationJob job = makeJob();
    if (!askAboutExistingFiles(job)) return;
    next_->setEnabled(false);
    back_->setEnabled(false);
    close_->setEnabled(false);
    busy_ = true;
    {
        BusyCursor busy;
        CompilationProgress progress;
        progress.status = [this](const QString& text) { status_->setText(text); };
        progress.step = [this](int n) {
            // The range is set on every call, so the bar always counts 5 stages whatever it was
            // showing before.
            progress_->setRange(0, 5);
            progress_->setValue(n);
        };
        progress.report = progressReporter_.get();
        result_ = CreateCompilation(job, *env_.media, progress);
        if (result_.success) {
            status_->setText(QStringLiteral("Saving your settings..."));
            // Settings are written only on success, so a failed pass leaves the stored choices as
            // they were.
            storeSettings();
        }
        progress_->setValue(0);
    }
    busy_ = false;
    close_->setEnabled(true);
    showFinished();
}

// An icon failure is reported separately, whether the pass as a whole succeeded or not.
void CompilationWizard::showFinished() {
    if (result_.iconFailed)
        env_.prompt->warning(QStringLiteral("Could not save the disc icon \"setup.ico\" in the compilation folder."));
    if (result_.success) {
        status_->setText(QStringLiteral("Done: The process completed successfully."));
        finishText_->setText(kSuccessText);
        dragSource_->setItems(result_.dragList, name(), preview_);
    } else {
        status_->setText(QStringLiteral("Done: Process failed, any files created were removed."));
        finishText_->setText(kFailureText);
    }
    // step_ is set directly rather than through showStep, so page 3 stays visible and the next
    // Next calls start().
    step_ = 4;
    next_->setEnabled(true);
    close_->setFocus();
}

void CompilationWizard::pickRoot() {
    QString folder = env_.prompt->browseForFolder(kSelectFolder, false, root_);
    // A cancelled dialog keeps the current root.
    if (folder.isEmpty()) return;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    root_ = folder;
    rootEdit_->setText(root_);
    updateNext();
}

void CompilationWizard::pickName() {
    QString picked = env_.prompt->browseForFolder(kSelectFolder, false, root_);
    if (picked.isEmpty()) return;
    while (picked.size() > 1 && picked.endsWith(QLatin1Char('/'))) picked.chop(1);
    QString candidate;
    if (!NameFromPickedFolder(picked, root_, candidate) || !IsValidCompilationName(candidate)) {
        env_.prompt->information(QStringLiteral("The build folder must be a sub-folder of the Root specified..."));
        return;
    }
    nameBox_->setEditText(candidate);
}

// preview_ keeps the full image used for the job and the drag source; only the label gets a 32 by
// 32 copy with its aspect ratio kept.
void CompilationWizard::showPreviewPicture(const QImage& image) {
    preview_ = image;
    iconPreview_->setPixmap(
        QPixmap::fromImage(image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Index 0 is the custom-icon entry and 1 upwards are built-in icons; an unreadable custom file
// falls back to the default icon.
void CompilationWizard::refreshPreview() {
    const int index = iconBox_->currentIndex();
    if (index >= 1) {
        showPreviewPicture(BuiltInDiscIcon(index));
        return;
    }
    const QImage custom(customIcon_);
    if (!custom.isNull()) {
        showPreviewPicture(custom);
        return;
    }
    // filling_ marks the index change as the wizard's own, so iconChosen does not open a file
    // dialog for it.
    filling_ = true;
    iconBox_->setCurrentIndex(kDefaultDiscIcon);
    filling_ = false;
    showPreviewPicture(BuiltInDiscIcon(kDefaultDiscIcon));
}

// Choosing index 0 asks for an .ico file; a cancelled or unreadable choice switches back to the
// default icon, and customIcon_ changes only when the image loads.
void CompilationWizard::iconChosen(int index) {
    if (filling_) return;
    if (index >= 1) {
        showPreviewPicture(BuiltInDiscIcon(index));
        return;
    }
    FileDialogRequest request;
    request.proposedName = QStringLiteral("*.ico");
    request.filter = QStringLiteral("Icons (*.ico)|*.ico|");
    request.defaultExtension = QStringLiteral("ico");
    const QString file = env_.prompt->openFileName(request);
    const QImage image = file.isEmpty() || !IsRegularFile(file) ? QImage() : QImage(file);
    if (image.isNull()) {
        iconBox_->setCurrentIndex(kDefaultDiscIcon);
        return;
    }
    showPreviewPicture(image);
    customIcon_ = file;
}

void CompilationWizard::showMe() {
    const QString folder = compilationFolder();
    const QString copy = folder + QLatin1Char('/') + CompilationFile::Browser;
    // A browser the user put there is started as it is, never replaced.
    bool ok = QFileInfo(copy).isFile() && !browserCopied_;
    if (!ok) {
        ok = CopyDiscBrowser(env_.programDir + CompilationFile::Browser, folder);
        // Once set, the flag stays true, so leaveFeatures still removes the copy after a later
        // failed copy.
        browserCopied_ = browserCopied_ || ok;
    }
    if (!ok) {
        env_.prompt->critical(QStringLiteral(
            "Failed to locate the browser software, it may not be installed correctly or not packaged with this "
            "program, please contact the program vendor..."));
        disableBrowser();
        return;
    }
    env_.startProgram(copy, folder);
}

// The file is read into a copy so a failed read leaves report_ unchanged; the title, description
// and type are then reset for this compilation.
void CompilationWizard::loadReportSettings() {
    FileDialogRequest request;
    request.proposedName = QStringLiteral("*.rpt");
    request.filter = QStringLiteral("Report Settings (*.rpt)|*.rpt|");
    request.defaultExtension = QStringLiteral("rpt");
    request.startFolder = env_.dataDir;
    const QString file = env_.prompt->openFileName(request);
    if (file.isEmpty()) return;
    ReportSettings loaded = report_;
    if (!LoadReportSettings(file, loaded)) {
        env_.prompt->warning(QStringLiteral("Could not read the file!"));
        return;
    }
    loaded.RelativeMode = true;
    loaded.ReportTitle = name();
    loaded.ReportDescription.clear();
    loaded.ReportType = 0;
    report_ = loaded;
    reportFile_ = file;
}

// reportFile_ is left as it is, so a file loaded earlier is still remembered by storeSettings.
void CompilationWizard::useDefaultReport() { SetCompilationReportDefaults(report_, name()); }

void CompilationWizard::previewReport() {
    const QString folder = compilationFolder();
    const QString path = folder + QLatin1Char('/') + CompilationFile::Preview;
    // A page of that name that the wizard did not write is the user's: asked about first.
    if (!previewWritten_ && ConfirmOverwrite(path, *env_.prompt)) return;
    bool ok = false;
    busy_ = true;
    // The whole window is disabled and busy_ set while the page is written, so no other button or
    // close can run meanwhile.
    setEnabled(false);
    {
        BusyCursor busy;
        previewProgress_->show();
        ReportSettings settings = report_;
        settings.ReportTitle = CompilationReportTitle(name(), now());
        const QStringList files = ScanCompilationMedia(folder, env_.mediaPatterns);
        ok = WriteReportRelativeTo(path, folder, files, settings, *env_.media, previewReporter_.get(), now());
        previewProgress_->hide();
    }
    setEnabled(true);
    busy_ = false;
    if (!ok) return;
    // Marked as the wizard's own, so leaveFeatures deletes it; it is also registered as a
    // temporary file before being opened.
    previewWritten_ = true;
    if (env_.tempFiles) env_.tempFiles->Add(path);
    if (env_.shell) env_.shell->open(path);
}
