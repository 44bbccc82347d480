/*
 * The modal repair dialog has a duplicate page and a missing-items page, and the missing page's
 * stack swaps to a relocation results panel. Search runs the duplicate pass, then the missing
 * pass, on the selected rows. Relocation walks the disk with a progress object that pumps events,
 * then either resolves automatically or asks item by item through a nested event loop that
 * setChoice ends. busy_, stopWalk_, waiting_ and choice_ link the buttons to the running pass.
 * closeTool sets both the abort choice and the stop flag, so any pending wait or walk ends.
 */
#include "tools/repair/ui/repairwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/util/pathtext.h"
#include "core/util/statusticker.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"
#include "tools/repair/duplicatepass.h"
#include "tools/repair/missingpass.h"
#include "tools/repair/relocationsearch.h"
#include "tools/repair/relocationsession.h"

namespace {

const char* const kNote =
    "Note: It is highly recommended to try using Select ALL, or Select ALL but first to check the action of "
    "this "
    "dialogue before using the Remove functions.";

QComboBox* DropDown(const char* name, const QStringList& items, int current) {
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    box->setCurrentIndex(current);
    return box;
}

QCheckBox* CheckBox(const char* name, const char* text, bool checked, const char* tip = nullptr) {
    auto* box = new QCheckBox(QLatin1String(text));
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    if (tip) box->setToolTip(QLatin1String(tip));
    return box;
}

// The folder walk keeps the window painting and answering Close.
class WalkProgress : public ProgressReporter {
public:
    // The flag is held by reference, so a Close that processEvents delivers during the walk is
    // seen at the next cancel poll.
    explicit WalkProgress(const bool& stop) : stop_(stop) {}
    void begin(const QString&, int) override {}
    // Events are pumped once per folder read, so the window repaints and takes clicks while the
    // walk runs.
    void setValue(int) override { QCoreApplication::processEvents(); }
    void end() override {}
    bool cancelRequested() const override { return stop_; }

private:
    const bool& stop_;
};

}  // namespace

RepairWindow::RepairWindow(RepairRows& rows, Prompt& prompt, DesktopShell& shell, const LocalMounts& mounts,
                           QString& searchFolder, std::function<void(const QString&)> mainStatus,
                           QWidget* parent)
    : QDialog(parent),
      rows_(rows),
      prompt_(prompt),
      shell_(shell),
      mounts_(mounts),
      searchFolder_(searchFolder),
      mainStatus_(std::move(mainStatus)) {
    setObjectName(QStringLiteral("frmPurge"));
    setWindowTitle(QStringLiteral("Repair Playlist Tool"));
    setModal(true);
    auto* pages = new QTabWidget;
    pages->addTab(buildDuplicatePage(), QStringLiteral("Duplicate Items"));
    // Page 0 of the stack is the settings page and page 1 the results panel. choose switches to 1,
    // while showTool and relocate return to 0.
    missingStack_ = new QStackedWidget;
    missingStack_->addWidget(buildMissingPage());
    missingStack_->addWidget(buildResultsPanel());
    pages->addTab(missingStack_, QStringLiteral("Missing Items"));

    search_ = new QPushButton(QStringLiteral("&Search"));
    search_->setObjectName(QStringLiteral("CmdSearch"));
    QFont bold = search_->font();
    bold.setBold(true);
    search_->setFont(bold);
    close_ = new QPushButton(QStringLiteral("&Close"));
    close_->setObjectName(QStringLiteral("CmdClose"));
    report_ = new QLabel(QStringLiteral("Twiddling Thumbs..."));
    report_->setObjectName(QStringLiteral("lbReport"));
    report_->setFrameShape(QFrame::StyledPanel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(report_, 1);
    buttons->addWidget(search_);
    buttons->addWidget(close_);
    auto* statusBar = new QStatusBar;
    statusBar->setSizeGripEnabled(false);
    statusPanel_ = new QLabel;
    statusPanel_->setObjectName(QStringLiteral("StatusPanel"));
    statusBar->addWidget(statusPanel_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);
    // Turning off autoDefault on every button built so far means no button becomes the dialog's
    // default when it takes focus.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

    // Each setStatus restarts the single-shot timer, so the status panel clears once
    // kStatusClearDelay passes without new text. report_ keeps its text.
    statusClear_.setSingleShot(true);
    statusClear_.setInterval(kStatusClearDelay);
    connect(&statusClear_, &QTimer::timeout, statusPanel_, &QLabel::clear);
    // The pages were built above, so these widget pointers are set before being connected.
    for (QCheckBox* box : {enbDuplicate_, enbPurge_, wholeComputer_})
        connect(box, &QCheckBox::toggled, this, &RepairWindow::updateEnabling);
    connect(missAction_, &QComboBox::currentIndexChanged, this, &RepairWindow::updateEnabling);
    connect(search_, &QPushButton::clicked, this, &RepairWindow::search);
    connect(close_, &QPushButton::clicked, this, &RepairWindow::closeTool);
    connect(searchLocation_, &QPushButton::clicked, this, &RepairWindow::chooseSearchFolder);
    updateEnabling();
}

RepairWindow::~RepairWindow() = default;

QWidget* RepairWindow::buildDuplicatePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    enbDuplicate_ =
        CheckBox("EnbDuplicate", "Search for and process Duplicate Items in the Selection", false);
    // The item order matches DuplicateAction's values, because search() casts the index straight
    // to the enum. Index 3 (remove all but first) is the default.
    dupAction_ = DropDown(
        "DupAction",
        {"Select All Duplicate Items in the selection", "Remove All Duplicate Items in the selection",
         "Select All but first of Duplicate Items", "Remove All but first of Duplicate Items (recommended)"},
        3);
    // The item order matches DuplicateBasis (file name 0, folder 1, full path 2), and the full
    // path is the default.
    dupBase_ =
        DropDown("DupBase",
                 {"Filename Only (Any Items with the same Filename)", "Path Only (One Item from each Folder)",
                  "Full Path (Items that are present more than once)"},
                 2);
    dupCase_ = CheckBox("DupCase", "Case Sensitive matching", false,
                        "for matching the filenames exactly of duplicate items");
    dupNote_ = new QLabel(QLatin1String(kNote));
    dupNote_->setWordWrap(true);
    layout->addWidget(enbDuplicate_);
    layout->addWidget(dupAction_);
    layout->addWidget(new QLabel(QStringLiteral("When searching for Duplicate Items, Compare the:")));
    layout->addWidget(dupBase_);
    layout->addWidget(dupCase_);
    layout->addWidget(dupNote_);
    layout->addStretch();
    return page;
}

QWidget* RepairWindow::buildMissingPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    enbPurge_ = CheckBox("EnbPurge", "Search for and process Missing Items in the Selection", false);
    // The item order matches MissingAction (Select 0, Remove 1, Relocate 2). updateEnabling and
    // runMissingPass both rely on index 2 being Relocate.
    missAction_ =
        DropDown("MissAction",
                 {"Select All Missing Items in the selection", "Remove All Missing Items in the selection",
                  "Relocate Missing Items Automatically"},
                 1);
    missActionLabel_ = new QLabel(QStringLiteral("Action:"));
    autoRestoreLabel_ = new QLabel(QStringLiteral("When Relocating Missing Items:"));
    // relocate treats index 1 as automatic resolution and any other index as asking item by item.
    autoRestore_ = DropDown("chkAutoRestore",
                            {"Let me choose the correct Folder from those that match",
                             "Automatically guess the correct Folder and update the items"},
                            0);
    // Checked by default, which means useFolder is false and patterns are bare file names.
    dontUsePath_ = CheckBox("DontUsePath", "Exclude playlist folder info (E.g. Album Name)", true,
                            "If any path info is available in the playlist it will be ignored");
    wholeComputer_ = CheckBox("chkSearchWholeComputer", "Search all folders/drives on the computer", false);
    searchLocation_ = new QPushButton(QStringLiteral("Search in..."));
    searchLocation_->setObjectName(QStringLiteral("cmdSearchLocation"));
    searchLocation_->setToolTip(QStringLiteral("Customize where the process will search..."));
    processNote_ = new QLabel(QStringLiteral("Search results will be shown after clicking &Process"));
    auto* note = new QLabel(QLatin1String(kNote));
    note->setWordWrap(true);
    auto* where = new QHBoxLayout;
    where->addWidget(wholeComputer_, 1);
    where->addWidget(searchLocation_);
    layout->addWidget(enbPurge_);
    layout->addWidget(missActionLabel_);
    layout->addWidget(missAction_);
    layout->addWidget(autoRestoreLabel_);
    layout->addWidget(autoRestore_);
    layout->addWidget(dontUsePath_);
    layout->addLayout(where);
    layout->addWidget(processNote_);
    layout->addWidget(note);
    layout->addStretch();
    return page;
}

QWidget* RepairWindow::buildResultsPanel() {
    auto* panel = new QGroupBox(QStringLiteral("Relocation of Missing Items..."));
    panel->setObjectName(QStringLiteral("frameResults"));
    auto* layout = new QVBoxLayout(panel);
    missingPath_ = new QLineEdit;
    missingPath_->setObjectName(QStringLiteral("MissingPath"));
    missingPath_->setReadOnly(true);
    foundPaths_ = new QListWidget;
    foundPaths_->setObjectName(QStringLiteral("FoundPaths"));
    foundPaths_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* abort = new QPushButton(QStringLiteral("Abort"));
    abort->setObjectName(QStringLiteral("AbortPath"));
    abort->setToolTip(QStringLiteral("Stop attempting to restore missing items"));
    auto* skip = new QPushButton(QStringLiteral("Skip>"));
    skip->setObjectName(QStringLiteral("SkipPath"));
    auto* next = new QPushButton(QStringLiteral("&Next>"));
    next->setObjectName(QStringLiteral("NxtPath"));
    next->setToolTip(QStringLiteral("Move to the next folder of missing items that has been found"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(abort);
    buttons->addWidget(skip);
    buttons->addWidget(next);
    layout->addWidget(new QLabel(QStringLiteral("Missing playlist item: (and/or folder)")));
    layout->addWidget(missingPath_);
    layout->addWidget(new QLabel(
        QStringLiteral("Folder/s found that contains missing item/s: (select, then click Next>)")));
    layout->addWidget(foundPaths_, 1);
    layout->addLayout(buttons);
    // These buttons act only while choose is waiting, because setChoice ignores them at other
    // times.
    connect(abort, &QPushButton::clicked, this, [this] { setChoice(Choice::Abort); });
    connect(skip, &QPushButton::clicked, this, [this] { setChoice(Choice::Skip); });
    connect(next, &QPushButton::clicked, this, [this] { setChoice(Choice::Next); });
    connect(foundPaths_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Only candidate items carry a folder in UserRole + 1. The "No Suggestions" line has none,
        // so double-clicking it does nothing.
        const QString folder = item->data(Qt::UserRole + 1).toString();
        if (!folder.isEmpty()) shell_.explore(folder);
    });
    return panel;
}

void RepairWindow::updateEnabling() {
    const bool purge = enbPurge_->isChecked();
    // The relocation options need the missing pass enabled and Relocate chosen.
    const bool relocating = purge && missAction_->currentIndex() == 2;
    missAction_->setEnabled(purge);
    missActionLabel_->setEnabled(purge);
    for (QWidget* w : std::initializer_list<QWidget*>{autoRestore_, autoRestoreLabel_, dontUsePath_,
                                                      wholeComputer_, processNote_})
        w->setEnabled(relocating);
    // With the whole computer chosen, RelocationRoots ignores the search folder, so its button is
    // disabled.
    searchLocation_->setEnabled(relocating && !wholeComputer_->isChecked());
    const bool dup = enbDuplicate_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{dupAction_, dupBase_, dupCase_, dupNote_})
        w->setEnabled(dup);
    // Search stays off while a search runs and when neither pass is enabled.
    search_->setEnabled(!busy_ && (dup || purge));
}

void RepairWindow::setStatus(const QString& text) {
    report_->setText(text);
    statusPanel_->setText(text);
    statusClear_.start();
}

// The text is read from report_, which the clear timer never empties.
QString RepairWindow::statusText() const { return report_->text(); }

void RepairWindow::prepareRelocation() {
    enbPurge_->setChecked(true);
    missAction_->setCurrentIndex(2);
    updateEnabling();
}

bool RepairWindow::showTool() {
    // Each show starts on the settings page, even if an earlier relocation was left on the results
    // panel.
    missingStack_->setCurrentIndex(0);
    updateEnabling();
    const std::size_t selected = rows_.selectedRows().size();
    // With nothing selected, the window warns and closes instead of showing. closeTool also hides
    // it and sets the stop flags.
    if (selected == 0) {
        setStatus(QStringLiteral("Nothing Selected..."));
        search_->setEnabled(false);
        prompt_.warning(QStringLiteral("Please select some items to be processed first..."));
        closeTool();
        return false;
    }
    setStatus(QString::number(selected) + QStringLiteral(" Items Selected."));
    show();
    raise();
    activateWindow();
    return true;
}

void RepairWindow::search() {
    // busy_ keeps Search disabled through any updateEnabling during the pass. Resetting stopWalk_
    // keeps an earlier Close from stopping this walk.
    busy_ = true;
    stopWalk_ = false;
    search_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (enbDuplicate_->isChecked()) {
        // The pass returns its own final text, which replaces this one.
        setStatus(QStringLiteral("Checking for Duplicate Items..."));
        setStatus(RunDuplicatePass(rows_, DuplicateBasis(dupBase_->currentIndex()),
                                   DuplicateAction(dupAction_->currentIndex()), dupCase_->isChecked()));
    }
    // Because it runs after the duplicate pass, the missing pass snapshots the selection that pass
    // left behind. For the select actions, that is just the duplicates.
    if (enbPurge_->isChecked()) runMissingPass();
    // Several branches of the missing pass restore the cursor earlier, so it is restored here only
    // if it is still set.
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    busy_ = false;
    close_->setEnabled(true);
    updateEnabling();
}

void RepairWindow::runMissingPass() {
    setStatus(QStringLiteral("Searching Selection for Missing Files..."));
    const std::vector<RepairEntry> missing = FindMissingEntries(rows_);
    if (missing.empty()) {
        // The wait cursor is taken down before the modal message is shown.
        QApplication::restoreOverrideCursor();
        prompt_.information(QStringLiteral("There are no missing items in this selection"));
        return;
    }
    const auto action = MissingAction(missAction_->currentIndex());
    if (action == MissingAction::Relocate)
        relocate(missing);
    else
        setStatus(ApplyMissingAction(rows_, missing, action));
}

bool RepairWindow::walk(const QStringList& patterns, QStringList& results) {
    WalkProgress progress(stopWalk_);
    RelocationWalk walk;
    walk.progress = &progress;
    walk.folderVisited = [this](const QString& folder, int count) {
        // count % 50 == 1 fires on the 1st, 51st, 101st folder and so on, so the main status
        // changes once every 50 folders.
        if (count % 50 == 1 && mainStatus_) mainStatus_(QStringLiteral("Reading Directory: ") + folder);
    };
    // searchFolder_ refers to the setting that RepairTool passes in, so a folder chosen with
    // "Search in..." is kept there.
    const QStringList roots = RelocationRoots(searchFolder_.trimmed(), wholeComputer_->isChecked(), mounts_);
    return SearchForMissing(roots, patterns, results, walk);
}

void RepairWindow::relocate(const std::vector<RepairEntry>& missing) {
    const int n = int(missing.size());
    setStatus(QStringLiteral("Searching for ") + QString::number(n) + QStringLiteral(" Missing Items..."));
    QStringList patterns;
    for (const RepairEntry& entry : missing)
        patterns << SearchPattern(entry.path, !dontUsePath_->isChecked());
    QStringList results;
    // Close stays enabled during the walk and stops it.
    const bool completed = walk(patterns, results);
    if (!completed || results.isEmpty()) {
        // A stopped walk shows no message, only the status. The cursor is then restored by
        // search().
        if (completed) {
            QApplication::restoreOverrideCursor();
            prompt_.information(
                QStringLiteral("No search results. Please check the search settings, or relocate "
                               "the items manually"));
        }
        setStatus(QStringLiteral("No Items were found to match..."));
        return;
    }
    QApplication::restoreOverrideCursor();
    // Search stays disabled while items are chosen, and search() re-enables it through
    // updateEnabling once relocate returns.
    search_->setEnabled(false);
    setStatus(QString::number(results.size()) + QStringLiteral(" Items were returned by the Search..."));
    // useFolder is taken from the same box as the patterns, so candidates compare the same tail
    // pieces that were searched for.
    RelocationSession session(missing, results, !dontUsePath_->isChecked());
    if (autoRestore_->currentIndex() == 1)
        session.resolveAutomatically();
    else
        choose(session);
    missingPath_->clear();
    foundPaths_->clear();
    setStatus(QStringLiteral("Updating Playlist with relocated items..."));
    // Apply runs after an Abort as well, so the items resolved before the abort are still
    // restored.
    const int restored = session.apply(rows_);
    missingStack_->setCurrentIndex(0);
    const QString k = QString::number(restored), total = QString::number(n);
    // The message appears only when something was restored, while the status is always set.
    if (restored >= 1)
        prompt_.information(QStringLiteral("Successfully restored ") + k + QStringLiteral(" of ") + total +
                            QStringLiteral(" missing items"));
    setStatus(k + QStringLiteral("/") + total + QStringLiteral(" Items were restored..."));
}

void RepairWindow::choose(RelocationSession& session) {
    for (int i = 0; i < session.missingCount(); ++i) {
        // Items already resolved, including those carried along by an earlier resolve, are passed
        // over without a question.
        if (session.isResolved(i)) continue;
        missingPath_->setText(session.missing(i).path);
        foundPaths_->clear();
        const std::vector<int> candidates = session.candidates(i);
        const int guess = session.guess(i);
        for (int r : candidates) {
            const QString folder = EntryFolder(session.results().at(r));
            auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), folder, foundPaths_);
            item->setData(Qt::UserRole, r);
            item->setData(Qt::UserRole + 1, folder);
            // The guess is preselected, so clicking Next without touching the list takes the
            // guess.
            if (r == guess) item->setSelected(true);
        }
        if (candidates.empty())
            new QListWidgetItem(
                style()->standardIcon(QStyle::SP_MessageBoxWarning),
                QStringLiteral("No Suggestions... You may have to relocate this item manually"), foundPaths_);
        missingStack_->setCurrentIndex(1);
        const Choice choice = waitForChoice(i);
        if (choice == Choice::Abort) return;
        // Skip leaves the item unresolved and moves on.
        if (choice != Choice::Next) continue;
        int chosen = -1;
        for (int row = 0; row < foundPaths_->count(); ++row)
            if (foundPaths_->item(row)->isSelected() && foundPaths_->item(row)->data(Qt::UserRole).isValid())
                chosen = foundPaths_->item(row)->data(Qt::UserRole).toInt();
        if (chosen >= 0) session.resolve(i, chosen);
    }
}

RepairWindow::Choice RepairWindow::waitForChoice(int item) {
    choice_ = Choice::None;
    waiting_ = true;
    emit choosing(item);
    // The window stays responsive while the user chooses; Next, Skip, Abort or Close end the wait.
    QEventLoop loop;
    while (choice_ == Choice::None) loop.processEvents(QEventLoop::WaitForMoreEvents);
    waiting_ = false;
    return choice_;
}

void RepairWindow::setChoice(Choice choice) {
    // Outside a wait the click is ignored, and each wait resets choice_ to None anyway.
    if (waiting_) choice_ = choice;
}

void RepairWindow::chooseSearchFolder() {
    const QString chosen = prompt_.browseForFolder(
        QStringLiteral("Select Local Folder to search for missing items..."), false, searchFolder_);
    // An absolute local path is kept; anything else (cancelled, a network path) means every drive.
    searchFolder_ = chosen.startsWith(QLatin1Char('/')) && !IsNetworkPath(chosen) ? chosen : QString();
}

void RepairWindow::closeTool() {
    setStatus(QStringLiteral("Twiddling Thumbs..."));
    // The Abort ends a pending choice, and the stop flag ends a walk after its current folder.
    // Both do nothing when nothing is running.
    setChoice(Choice::Abort);
    stopWalk_ = true;
    rows_.rowsUpdated();
    hide();
    emit toolClosed();
}

// Escape comes through here and only hides the dialog, so RepairTool reuses the same window on its
// next run.
void RepairWindow::reject() { closeTool(); }

void RepairWindow::closeEvent(QCloseEvent* event) {
    // The close is accepted and handled like the Close button, so waits and walks end the same
    // way.
    event->accept();
    closeTool();
}
