#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include "tools/rename/renameengine.h"
#include "tools/rename/renamerows.h"
#include "tools/rename/renamesettings.h"

class Prompt;
class ProgressReporter;

// The renaming tool's working state without its widgets: the settings record, the undo
// lists, the error-prevention choices and the enabled state of "&Rename" and "Undo Last",
// and the rename and undo runs over the selected rows. Lives as long as the tool window,
// so "Undo Last" still works after the window was closed and opened again.
class RenameRun : public QObject {
    Q_OBJECT
public:
    RenameRun(RenameRows& rows, Prompt& prompt, RenameTagReader tags, QStringList mediaPatterns,
              QObject* parent = nullptr);

    RenameSettings& settings() { return settings_; }
    const RenameSettings& settings() const { return settings_; }

    // The selected rows' full paths, in list order.
    QStringList selectedPaths() const;
    int selectedCount() const { return int(rows_.selectedRows().size()); }
    const RenameTagReader& tags() const { return tags_; }

    // Opening the tool: reports the selection and enables "&Rename" when there is one;
    // with none shows the notice. Returns the number of selected rows.
    int activate();
    // The "&Rename" button.
    void runRename();
    // The "Undo Last" button.
    void runUndo();

    bool renameEnabled() const { return renameEnabled_; }
    bool undoEnabled() const { return undoEnabled_; }
    bool isBusy() const { return busy_; }
    const QStringList& undoOldPaths() const { return undoOld_; }
    const QStringList& undoNewPaths() const { return undoNew_; }

    // "Supress warning dialogue...".
    bool suppressWarning() const { return suppressWarning_; }
    void setSuppressWarning(bool on);
    // "Short delay before allowing renaming to be repeated..": 4000 ms, else 10 ms.
    bool shortDelay() const { return shortDelay_; }
    void setShortDelay(bool on) { shortDelay_ = on; }
    int reenableDelay() const { return shortDelay_ ? 4000 : 10; }
    // "Allow processing only once".
    bool allowOnce() const { return allowOnce_; }
    void setAllowOnce(bool on);

    // Shows text as the tool's status.
    void setStatus(const QString& text);
    // Where the runs report their progress (the tool's progress bar); may be null.
    void setProgressReporter(ProgressReporter* progress) { progress_ = progress; }

signals:
    void statusChanged(const QString& text);
    void renameEnabledChanged(bool enabled);
    void undoEnabledChanged(bool enabled);
    void suppressWarningChanged(bool on);
    void busyChanged(bool busy);
    // A run starts: the tool shows its page of actions.
    void actionsPageWanted();

private:
    void setRenameEnabled(bool enabled);
    void setUndoEnabled(bool enabled);
    void setBusy(bool busy);
    void startReenableDelay();
    int countMediaFiles(const QString& folder) const;
    // The questions before a run: missing items, and numbering per folder when the rules
    // number the names and the selection spans folders. False when the user stopped it.
    bool confirmMissingItems(const QStringList& selected);
    bool chooseNumbering(const QStringList& selected, bool& perFolder);
    // Renames every selected row by the rules and fills the undo lists; place counts the
    // rows reached. Returns the number of files that got a new name.
    int renameSelectedRows(bool perFolder, int total, int& place);

    RenameRows& rows_;
    Prompt& prompt_;
    RenameTagReader tags_;
    QStringList mediaPatterns_;
    RenameSettings settings_;
    QStringList undoOld_;
    QStringList undoNew_;
    bool suppressWarning_ = false;
    bool shortDelay_ = true;
    bool allowOnce_ = true;
    bool renameEnabled_ = false;
    bool undoEnabled_ = false;
    bool busy_ = false;
    QTimer reenableTimer_;
    ProgressReporter* progress_ = nullptr;
};
