/*
 * Builds the batch renaming dialog: an actions tab listing, in processing order, the operations
 * derived from the current settings, and a settings tab, both over one RenameRun that does the
 * work. The buttons call into the run, and the run's signals drive the status text, the enabling
 * of Rename and Undo, the busy lockout and the return to the actions tab. Each status text goes to
 * both the report label and the status panel, and only the panel is cleared by a single-shot
 * timer.
 */
#include "tools/rename/ui/renametoolwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/playlist/mainlist.h"
#include "media/mediainfoservice.h"
#include "tools/rename/mainlistrenamerows.h"
#include "tools/rename/renameactions.h"
#include "tools/rename/renamerun.h"
#include "widgets/toolwindowframe.h"
#include "tools/rename/renametagreader.h"
#include "tools/rename/ui/renamesettingspage.h"
#include "widgets/progressbarreporter.h"

RenameToolWindow::RenameToolWindow(RenameRows& rows, Prompt& prompt, RenameTagReader tags,
                                   QStringList mediaPatterns, std::function<void(const QString&)> mainStatus,
                                   QWidget* parent)
    : QDialog(parent), mainStatus_(std::move(mainStatus)) {
    setObjectName(QStringLiteral("frmRenameTool"));
    setWindowTitle(QStringLiteral("Batch Renaming Tool"));
    setModal(true);
    resize(560, 600);
    // The run is parented to the dialog, so Qt deletes it with the window. It holds rows by
    // reference, so the caller must keep rows alive; createForMainList does this through
    // ownedRows_.
    run_ = new RenameRun(rows, prompt, std::move(tags), std::move(mediaPatterns), this);

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("Pages"));

    auto* actionsPage = new QWidget;
    auto* actionsLayout = new QVBoxLayout(actionsPage);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Actions per File:")));
    top->addStretch();
    auto* shortcut = new QPushButton(QStringLiteral("Renaming settings >>"));
    shortcut->setObjectName(QStringLiteral("cmdSettingShtrcut"));
    top->addWidget(shortcut);
    actionsLayout->addLayout(top);
    actionList_ = new QTreeWidget;
    actionList_->setObjectName(QStringLiteral("TestList"));
    actionList_->setHeaderLabels({QStringLiteral("Cmd"), QStringLiteral("Operation to be carried out")});
    actionList_->setRootIsDecorated(false);
    actionList_->setUniformRowHeights(true);
    // Keeps the Cmd column narrow so the operation text gets most of the width.
    actionList_->header()->resizeSection(0, 48);
    actionsLayout->addWidget(actionList_, 1);
    report_ = new QLabel;
    report_->setObjectName(QStringLiteral("lbReport"));
    report_->setToolTip(
        QStringLiteral("Status: If some items were not processed they did not get filtered or could not be "
                       "renamed (In use?)..."));
    report_->setFrameShape(QFrame::StyledPanel);
    actionsLayout->addWidget(report_);
    pages_->addTab(actionsPage, QStringLiteral("Actions"));

    // The page edits the same run's settings that fillActionList reads.
    settingsPage_ = new RenameSettingsPage(*run_, prompt);
    pages_->addTab(settingsPage_, QStringLiteral("Renaming Settings"));

    process_ = new QPushButton(QStringLiteral("&Rename"));
    process_->setObjectName(QStringLiteral("CmdProcess"));
    process_->setToolTip(QStringLiteral("Proceed and Rename Files in the Playlist..."));
    QFont bold = process_->font();
    bold.setBold(true);
    process_->setFont(bold);
    // Rename and Undo start disabled; only the run's enable signals turn them on.
    process_->setEnabled(false);
    close_ = new QPushButton(QStringLiteral("&Close"));
    close_->setObjectName(QStringLiteral("CmdClose"));
    close_->setToolTip(QStringLiteral("Close this Dialogue"));
    undo_ = new QPushButton(QStringLiteral("Undo Last"));
    undo_->setObjectName(QStringLiteral("CmdUndo"));
    undo_->setEnabled(false);
    // Enter in a text box must never press "&Rename".
    const ToolWindowFrame frame =
        LayOutToolWindow(this, pages_, {process_, undo_}, close_, QStringLiteral("ProgressBar"));
    progress_ = frame.progress;
    statusPanel_ = frame.statusPanel;

    // Every setStatus restarts this timer, so the panel clears kStatusClearDelay ms (3000) after
    // the latest message, not the first.
    statusClear_.setSingleShot(true);
    statusClear_.setInterval(kStatusClearDelay);
    connect(&statusClear_, &QTimer::timeout, statusPanel_, &QLabel::clear);

    connect(shortcut, &QPushButton::clicked, this, [this] { pages_->setCurrentWidget(settingsPage_); });
    // Coming back to the actions tab (index 0) rebuilds the list so it reflects any edits made on
    // the settings tab.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0) fillActionList();
    });
    connect(process_, &QPushButton::clicked, run_, &RenameRun::runRename);
    connect(undo_, &QPushButton::clicked, run_, &RenameRun::runUndo);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    connect(run_, &RenameRun::statusChanged, this, &RenameToolWindow::setStatus);
    connect(run_, &RenameRun::renameEnabledChanged, process_, &QPushButton::setEnabled);
    connect(run_, &RenameRun::undoEnabledChanged, undo_, &QPushButton::setEnabled);
    // The window owns the reporter; the run only gets a raw pointer, which stays valid as long as
    // the window exists.
    progressReporter_ = std::make_unique<ProgressBarReporter>(progress_);
    run_->setProgressReporter(progressReporter_.get());
    connect(run_, &RenameRun::busyChanged, this, [this](bool busy) {
        // The run reads the settings and lists as it goes: nothing may change them meanwhile.
        close_->setEnabled(!busy);
        settingsPage_->setEnabled(!busy);
        // Undo comes back only if the run still has something to undo, because going busy switched
        // it off regardless.
        undo_->setEnabled(!busy && run_->undoEnabled());
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    // setCurrentIndex emits nothing when the tab is already current, so in that case the list is
    // filled directly; otherwise the currentChanged handler fills it.
    connect(run_, &RenameRun::actionsPageWanted, this, [this] {
        if (pages_->currentIndex() == 0)
            fillActionList();
        else
            pages_->setCurrentIndex(0);
    });
}

RenameToolWindow::~RenameToolWindow() = default;

RenameToolWindow* RenameToolWindow::createForMainList(MainList& list, MediaInfoService* media, Prompt& prompt,
                                                      std::function<void(const QString&)> mainStatus,
                                                      QWidget* parent) {
    // A null media service gives the rows no cache and the tag reader a null service.
    auto rows = std::make_unique<MainListRenameRows>(list, media ? media->cache() : nullptr);
    auto* window = new RenameToolWindow(*rows, prompt, MediaInfoTagReader(media), list.MediaPatterns,
                                        std::move(mainStatus), parent);
    // The window now owns the rows, so they live as long as the run that refers to them.
    window->ownedRows_ = std::move(rows);
    return window;
}

QString RenameToolWindow::statusText() const { return report_->text(); }
QString RenameToolWindow::statusPanelText() const { return statusPanel_->text(); }

void RenameToolWindow::setStatus(const QString& text) {
    // The report label keeps the text; only the status panel is cleared by the timer.
    report_->setText(text);
    statusPanel_->setText(text);
    statusClear_.start();
}

void RenameToolWindow::fillActionList() {
    // The list is rebuilt from scratch each time, and its items are added in one batch.
    actionList_->clear();
    const QList<RenameActionRow> rows = RenameActionList(run_->settings());
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const RenameActionRow& row : rows) items.append(new QTreeWidgetItem({row.Cmd, row.Operation}));
    actionList_->addTopLevelItems(items);
    setStatus(QStringLiteral("Listed the current renaming operations in order of processing..."));
}

bool RenameToolWindow::showTool() {
    // activate reads the selection. A count of zero keeps the window hidden and returns false.
    if (run_->activate() == 0) {
        hide();
        return false;
    }
    // Same pattern as actionsPageWanted: this fills the list exactly once, whichever tab was
    // current.
    if (pages_->currentIndex() == 0)
        fillActionList();
    else
        pages_->setCurrentIndex(0);
    show();
    raise();
    activateWindow();
    return true;
}

// Escape goes through close() so the busy check in closeEvent applies to it as well.
void RenameToolWindow::reject() { close(); }

void RenameToolWindow::closeEvent(QCloseEvent* event) {
    // A run in progress yields to the event loop; closing then would leave it unseen.
    if (run_->isBusy()) {
        event->ignore();
        return;
    }
    event->accept();
    // The window is only hidden, not destroyed, so RenameTool can show it again with its state
    // intact.
    hide();
    if (mainStatus_) mainStatus_(QStringLiteral("Ready..."));
    // RenameTool connects this signal to MainList::UpdateSelectionViews.
    emit toolClosed();
}
