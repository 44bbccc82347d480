/*
 * Builds a modal four-page dialog: choose a root folder, name and capacity; copy media into the
 * compilation folder; pick extra features; finish. The constructor fills default startProgram and
 * clock hooks, builds the pages into a stacked widget, wires the shared wizard buttons and makes
 * progress reporters over the two progress bars. Then fillLists populates the capacity and icon
 * combo boxes and start resets every page from the saved settings. filling_ is raised while the
 * code itself fills widgets, and compilationFolder joins root_ with the typed name.
 */
#include "compilation/ui/compilationwizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QValidator>
#include <QVBoxLayout>

#include "compilation/compilationrules.h"
#include "compilation/discicons.h"
#include "compilation/ui/compilationdragsource.h"
#include "platform/desktopshell.h"
#include "widgets/progressbarreporter.h"
#include "widgets/wizardframe.h"
#include "widgets/formhelpers.h"

namespace {

// Adds the widgets left to right and gives stretch 1 only to the one at position stretchAt, so it
// takes the spare width; stretchAt 3 in the features row widens the preview progress bar.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, int stretchAt = 0) {
    auto* row = new QHBoxLayout;
    int i = 0;
    for (QWidget* w : widgets) row->addWidget(w, i++ == stretchAt ? 1 : 0);
    return row;
}

// Typing in the name: "/", "\" and ":" are refused, and nothing beyond 230 characters.
class NameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Returns Invalid rather than Intermediate, so an offending keystroke or paste is refused
    // outright; an empty name passes here and NUL is not checked.
    State validate(QString& input, int&) const override {
        if (input.size() > kCompilationNameMax) return Invalid;
        for (QChar c : input)
            if (!IsAllowedNameCharacter(c)) return Invalid;
        return Acceptable;
    }
};

// The small title label moves the window when dragged with the left button.
class TitleDrag : public QObject {
public:
    using QObject::QObject;
    // On press it stores the cursor's offset from the window's top-left corner, and on each move
    // with the left button down it places the window at cursor minus that offset, so the window
    // follows without jumping. Returning false lets the label still receive the events.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter is installed only on the title label, which is why the watched object can be
        // treated as a widget.
        auto* label = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) offset_ = mouse->globalPosition().toPoint() - label->window()->pos();
        } else if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() & Qt::LeftButton) label->window()->move(mouse->globalPosition().toPoint() - offset_);
        }
        return false;
    }

private:
    QPoint offset_;
};

const QString kFinishIntro = QStringLiteral(
    "The Wizard is now ready to copy and create the files required for you compilation. When the process "
    "completes you should burn all the files and folders in the compilation folder in order for it to work "
    "correctly. You can drag and drop the icon below into your DVD/CD-ROM burning software, or click open "
    "folder to open.");

}  // namespace

CompilationWizard::CompilationWizard(Environment environment, QWidget* parent)
    : QDialog(parent), env_(std::move(environment)) {
    setObjectName(QStringLiteral("wizMP3CD"));
    setWindowTitle(QStringLiteral("CD/DVD-ROM Wizard"));
    setModal(true);
    // Deletion on close makes the tool's QPointer null, so the next run builds a fresh wizard.
    setAttribute(Qt::WA_DeleteOnClose);
    // Hooks left empty by the caller get defaults: start a program detached in the given working
    // folder, and read the current time.
    if (!env_.startProgram)
        env_.startProgram = [](const QString& program, const QString& folder) {
            return QProcess::startDetached(program, {}, folder);
        };
    if (!env_.clock) env_.clock = [] { return QDateTime::currentDateTime(); };
    title_ = Named(new QLabel(QStringLiteral("MP3 CD-ROM Wizard...")), "lblTitle");
    // The filter is parented to the dialog and is deleted with it.
    title_->installEventFilter(new TitleDrag(this));
    pages_ = new QStackedWidget;
    // The order of these calls fixes the stack indices: folders 0, copy 1, features 2, finish 3.
    pages_->addWidget(buildFoldersPage());
    pages_->addWidget(buildCopyPage());
    pages_->addWidget(buildFeaturesPage());
    pages_->addWidget(buildFinishPage());
    const WizardButtons buttons = MakeWizardButtons();
    back_ = buttons.back;
    next_ = buttons.next;
    close_ = buttons.close;
    back_->setToolTip(QStringLiteral("Go back"));
    next_->setToolTip(QStringLiteral("Proceed"));
    close_->setToolTip(QStringLiteral("Close"));
    LayOutWizard(this, title_, pages_, buttons);
    connect(back_, &QPushButton::clicked, this, &CompilationWizard::back);
    connect(next_, &QPushButton::clicked, this, &CompilationWizard::next);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    // The reporters wrap progress_ and previewProgress_, which exist only after buildFinishPage
    // and buildFeaturesPage have run above.
    progressReporter_ = std::make_unique<ProgressBarReporter>(progress_);
    previewReporter_ = std::make_unique<ProgressBarReporter>(previewProgress_);
    // fillLists must come before start, which selects entries in the combo boxes fillLists fills.
    fillLists();
    start();
}

CompilationWizard::~CompilationWizard() = default;

// Each page is a captioned group box with an empty vertical layout; the builders cast
// box->layout() back to QVBoxLayout to add to it.
QGroupBox* CompilationWizard::page(const char* caption) {
    auto* box = new QGroupBox(QLatin1String(caption));
    new QVBoxLayout(box);
    return box;
}

QWidget* CompilationWizard::buildFoldersPage() {
    QGroupBox* box = page("STEP 1 - Select Folders...");
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    layout->addWidget(Wrapped(QStringLiteral(
        "This Wizard is designed to provide a solution to archiving Media files by maintaining a consistent "
        "compile location, accelerating the process and copying files to create a more interactive CD-ROM...")));
    layout->addWidget(new QLabel(QStringLiteral("Root Folder where the CD-ROM/s will be assembled:")));
    rootEdit_ = Named(new QLineEdit, "txtRoot", "Root folder where the wizard wil create further compilations");
    // The root can only be set through the browse button, not typed.
    rootEdit_->setReadOnly(true);
    rootButton_ = Named(new QPushButton(QStringLiteral("..")), "cmdRoot", "Browse for folder");
    layout->addLayout(Row({rootEdit_, rootButton_}));
    layout->addWidget(new QLabel(QStringLiteral("i.e. temporary folder where CDs will be compiled...")));
    layout->addWidget(new QLabel(QStringLiteral("Name of/folder for the compilation:")));
    nameBox_ = Named(new QComboBox, "cboName",
                     "must be a sub-folder of the folder above, if it doesnt exist it will be created");
    nameBox_->setEditable(true);
    // NoInsert keeps typed names out of the drop-down, which holds only the recent names that
    // start adds.
    nameBox_->setInsertPolicy(QComboBox::NoInsert);
    nameBox_->lineEdit()->setValidator(new NameValidator(nameBox_));
    nameButton_ = Named(new QPushButton(QStringLiteral("..")), "cmdName", "Browse for folder");
    layout->addLayout(Row({nameBox_, nameButton_}));
    layout->addWidget(new QLabel(QStringLiteral("Capacity of the target CD/DVD-ROM:")));
    capacityBox_ = Named(new QComboBox, "cboCapacity", "Approximate size of target disc");
    layout->addWidget(capacityBox_);
    layout->addStretch();
    connect(rootButton_, &QPushButton::clicked, this, &CompilationWizard::pickRoot);
    connect(nameButton_, &QPushButton::clicked, this, &CompilationWizard::pickName);
    // Every change to the name text re-evaluates the Next button.
    connect(nameBox_, &QComboBox::editTextChanged, this, &CompilationWizard::updateNext);
    return box;
}

QWidget* CompilationWizard::buildCopyPage() {
    QGroupBox* box = page("STEP 2 - Copy Files...");
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    layout->addWidget(Wrapped(QStringLiteral("Now copy the Media files into the compilation...")));
    layout->addWidget(Wrapped(QStringLiteral(
        "Click the 'Open Folder' button, then drag and drop all the files you wish to be present on the DVD/CD "
        "into the DVD/CD compilation folder.")));
    layout->addWidget(Wrapped(QStringLiteral(
        "It is recommended that you maintain consistency and support for portable MP3 players by creating "
        "folders for each ALBUM of MP3 files. E.G   ARTIST- ALBUM\\Track.mp3....   This improves navigation and "
        "allows you to archive the CD into a database of Albums or a Music Library etc.at a later date...")));
    auto* open = Named(new QPushButton(QStringLiteral("Open Folder")), "cmdOpenFolder",
                       "Open folder to enable files to be added");
    layout->addWidget(open, 0, Qt::AlignLeft);
    layout->addWidget(Wrapped(QStringLiteral("Click 'Next>' when you have finished copying the files...")));
    layout->addStretch();
    connect(open, &QPushButton::clicked, this, [this] {
        // The folder is root_ plus the current name, read when the button is clicked.
        if (env_.shell) env_.shell->explore(compilationFolder());
    });
    return box;
}

QWidget* CompilationWizard::buildFeaturesPage() {
    QGroupBox* box = page("STEP 3 - DVD/CD-ROM Files...");
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    layout->addWidget(Wrapped(QStringLiteral("Now choose any extra features you want adding to the DVD/CD-ROM...")));
    browserOption_ = Named(new QCheckBox(QStringLiteral("Copy Media Browsing Software to the DVD/CD-ROM")), "chkBrowser");
    showMe_ = Named(new QPushButton(QStringLiteral("Show me..")), "cmdShowMe",
                    "Copy an interactive MP3 file browser to the compilation");
    layout->addLayout(Row({browserOption_, showMe_}));
    indexOption_ = Named(new QCheckBox(QStringLiteral("Create a table of the tag and file data for all compilation files.")),
                         "chkIndex", "Automatically generate a report with the report generator and copy it to the compilation");
    layout->addWidget(indexOption_);
    loadSettings_ = Named(new QPushButton(QStringLiteral("Load Settings")), "cmdLoadSettings");
    useDefault_ = Named(new QPushButton(QStringLiteral("Use Default")), "cmdUseDefault");
    previewButton_ = Named(new QPushButton(QStringLiteral("Preview>")), "cmdPreview");
    previewProgress_ = Named(new QProgressBar, "prgPreview");
    previewProgress_->setTextVisible(false);
    previewProgress_->setMaximumHeight(8);
    previewProgress_->hide();
    layout->addLayout(Row({loadSettings_, useDefault_, previewButton_, previewProgress_}, 3));
    autorunOption_ = Named(new QCheckBox(QStringLiteral("Create an Autorun.inf file for the compilation")), "chkAutorun",
                           "Add shell capability to the CD-DOM");
    layout->addWidget(autorunOption_);
    playAllOption_ = Named(new QCheckBox(QStringLiteral("Start playing the entire DVD/CD when inserted")), "chkPlayAll");
    browserAtInsertOption_ =
        Named(new QCheckBox(QStringLiteral("Load the Media Browser software when  inserted")), "chkBrowserAtInsert");
    iconOption_ = Named(new QCheckBox(QStringLiteral("Change DVD/CD-ROM Icon")), "chkIcon",
                        "Specify an icon for the CD when it is viewed in explorer");
    iconBox_ = Named(new QComboBox, "cboIcon");
    iconPreview_ = Named(new QLabel, "imgIcon");
    iconPreview_->setFixedSize(40, 40);
    iconPreview_->setAlignment(Qt::AlignCenter);
    auto* sub = new QVBoxLayout;
    sub->setContentsMargins(24, 0, 0, 0);
    sub->addWidget(playAllOption_);
    sub->addWidget(browserAtInsertOption_);
    sub->addLayout(Row({iconOption_, iconBox_, iconPreview_}, 3));
    layout->addLayout(sub);
    layout->addStretch();
    // Only these four boxes re-run updateOptions; toggling play-all or browser-at-insert does not.
    for (QCheckBox* option : {browserOption_, indexOption_, autorunOption_, iconOption_})
        connect(option, &QCheckBox::toggled, this, &CompilationWizard::updateOptions);
    connect(iconBox_, &QComboBox::currentIndexChanged, this, &CompilationWizard::iconChosen);
    connect(showMe_, &QPushButton::clicked, this, &CompilationWizard::showMe);
    connect(loadSettings_, &QPushButton::clicked, this, &CompilationWizard::loadReportSettings);
    connect(useDefault_, &QPushButton::clicked, this, &CompilationWizard::useDefaultReport);
    connect(previewButton_, &QPushButton::clicked, this, &CompilationWizard::previewReport);
    return box;
}

QWidget* CompilationWizard::buildFinishPage() {
    QGroupBox* box = page("STEP 4 - Finish");
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    finishText_ = Named(Wrapped(kFinishIntro), "lblFinish");
    layout->addWidget(finishText_);
    dragSource_ = new CompilationDragSource;
    layout->addWidget(dragSource_);
    progress_ = Named(new QProgressBar, "prgFinish");
    layout->addWidget(progress_);
    auto* open = Named(new QPushButton(QStringLiteral("Open Folder")), "cmdOpenCompilation", "Open compilation folder");
    layout->addWidget(open, 0, Qt::AlignLeft);
    status_ = Named(Wrapped(QString()), "lblStatus");
    layout->addWidget(status_);
    layout->addStretch();
    connect(open, &QPushButton::clicked, this, [this] {
        if (env_.shell) env_.shell->explore(compilationFolder());
    });
    return box;
}

void CompilationWizard::fillLists() {
    // Adding the first item to an empty combo box selects it and emits currentIndexChanged, which
    // reaches iconChosen while filling_ is true.
    filling_ = true;
    capacityBox_->addItems(CapacityNames());
    iconBox_->addItem(QStringLiteral("Custom"));
    // Combo index equals icon index: 0 is "Custom" and index n is built-in icon n, matching the
    // job's iconIndex range of 0 to 50.
    for (int n = 1; n <= kBuiltInDiscIconCount; ++n) iconBox_->addItem(QString::number(n));
    filling_ = false;
}

void CompilationWizard::start() {
    filling_ = true;
    step_ = 0;
    finishedRun_ = false;
    // Defaults are selected before loadSettings runs, so anything it sets takes precedence over
    // them.
    capacityBox_->setCurrentIndex(kDefaultCapacityIndex);
    iconBox_->setCurrentIndex(kDefaultDiscIcon);
    loadSettings();
    // The drop-down is rebuilt from recent_ and the edit text cleared, so each run starts with no
    // name typed.
    nameBox_->clear();
    nameBox_->addItems(recent_);
    nameBox_->setEditText(QString());
    rootEdit_->setText(root_);
    filling_ = false;
    // refreshPreview runs after filling_ has dropped, once the loaded values are in the widgets.
    refreshPreview();
    finishText_->setText(kFinishIntro);
    dragSource_->clearItems();
    status_->setText(QStringLiteral("Click 'Next>' to create the files requested for your Media file DVD/CD-ROM..."));
    progress_->setValue(0);
    showStep(0);
    // updateOptions runs last, after the page is shown, so it reads the option boxes as loaded
    // above.
    updateOptions();
}

QString CompilationWizard::name() const { return nameBox_->currentText(); }

// No separator is inserted, so root_ must end with one for the name to be a subfolder: root_
// "/discs/" and name "Party" give "/discs/Party".
QString CompilationWizard::compilationFolder() const { return root_ + name(); }

// Time comes from the clock hook, so a clock passed in the Environment replaces the current time.
QDateTime CompilationWizard::now() const { return env_.clock(); }
