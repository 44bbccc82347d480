// The wizard's run: planning, the question about playlists that exist already, writing, Undo.
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "platform/prompt.h"
#include "tools/m3uwizard/ui/m3uwizardwindow.h"
#include "widgets/progressbarreporter.h"

// Both buttons are disabled while planning and writing, and only Next is enabled again, so Back
// stays off after a run.
void M3UWizardWindow::create() {
    next_->setEnabled(false);
    back_->setEnabled(false);
    QStringList requested;
    for (int i = 0; i < paths_->count(); ++i)
        if (paths_->item(i)->checkState() == Qt::Checked) requested << paths_->item(i)->text();
    const M3UPlan plan = PlanM3UFiles(selection_, requested, mode(), targetFolder_, parameters_->text());
    report(plan.report);
    // done_ is set before the failure check, so Next restarts the wizard even when planning
    // failed.
    done_ = true;
    next_->setEnabled(true);
    if (plan.failed) return;
    // A playlist that was there before the run is replaced only with the user's consent.
    QStringList skip = ExistingPlannedFiles(plan);
    // Without prompts, skip keeps every existing playlist, so those files are left untouched
    // unasked.
    if (!skip.isEmpty() && showPrompts_) {
        const PromptAnswer answer = prompt_.message(
            QStringLiteral("These playlist files exist already:\r\n") + skip.join(QStringLiteral("\r\n")) +
                QStringLiteral("\r\n\r\nYes: replace them all. No: skip them. Cancel: write nothing."),
            QString(), PromptIcon::Question, PromptButtons::YesNoCancel);
        if (answer == PromptAnswer::Cancel) {
            report({QStringLiteral("Cancelled: no file was written.")});
            return;
        }
        // Yes clears skip so that all existing files are replaced; No keeps the list, so they are
        // skipped.
        if (answer == PromptAnswer::Yes) skip.clear();
    }
    const M3URunResult run = WriteM3UFiles(plan, skip, progressReporter_.get());
    report(run.report);
    created_ = run.created;
    status_->setText(
        QStringLiteral("Process Complete, Click Next> to repeat the Wizard. If you wish to delete the files "
                       "created click Undo."));
    // Undo is offered only when at least one file was written.
    undo_->setEnabled(run.written >= 1);
    progress_->setValue(0);
    // The mode is set back to BaseFolderOnly after a MyFolderOnly run, so a later round has to
    // pick the target folder again through the radio's click.
    if (mode() == M3UMode::MyFolderOnly) setMode(M3UMode::BaseFolderOnly);
}

void M3UWizardWindow::undo() {
    if (prompt_.message(QStringLiteral("Delete all files created?"), QString(), PromptIcon::Question,
                        PromptButtons::YesNoCancel) != PromptAnswer::Yes)
        return;
    const M3UUndoResult result = UndoM3UFiles(created_, progressReporter_.get());
    report(result.report);
    // Undo stays enabled when some deletions failed, so it can be retried. created_ is not pruned,
    // so a retry reports the files already deleted as not deleted.
    if (result.deleted == created_.size()) undo_->setEnabled(false);
}
