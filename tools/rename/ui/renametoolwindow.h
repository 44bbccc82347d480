#pragma once

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "tools/rename/renameengine.h"

class MainList;
class MediaInfoService;
class ProgressBarReporter;
class Prompt;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class RenameRows;
class RenameRun;
class RenameSettingsPage;

// The batch renaming tool (frmRenameTool). Created once and afterwards only shown and
// hidden, so its settings, undo lists and check boxes last until the program ends. The
// main window places it (PositionForm) and calls showTool(); the tool is modal over it.
//
// Its status text shows on the actions page and in the first status-bar panel, which
// clears itself 3000 ms after the last change.
class RenameToolWindow : public QDialog {
    Q_OBJECT
public:
    // mainStatus shows a text in the main window's message panel.
    RenameToolWindow(RenameRows& rows, Prompt& prompt, RenameTagReader tags, QStringList mediaPatterns,
                     std::function<void(const QString&)> mainStatus, QWidget* parent = nullptr);
    ~RenameToolWindow() override;
    // The tool over the main list's selected rows, reading tags through media and counting
    // files by the list's MediaPatterns.
    static RenameToolWindow* createForMainList(MainList& list, MediaInfoService* media, Prompt& prompt,
                                               std::function<void(const QString&)> mainStatus,
                                               QWidget* parent = nullptr);

    // Reads the selection and shows the tool on its actions page; with nothing selected
    // tells the user and stays hidden (returns false).
    bool showTool();

    RenameRun& run() { return *run_; }
    RenameSettingsPage* settingsPage() const { return settingsPage_; }
    QString statusText() const;
    QString statusPanelText() const;
    static constexpr int kStatusClearDelay = 3000;

signals:
    // The tool was closed: the main window refreshes its track-info pane.
    void toolClosed();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setStatus(const QString& text);
    void fillActionList();

    std::unique_ptr<RenameRows> ownedRows_;
    RenameRun* run_ = nullptr;
    std::function<void(const QString&)> mainStatus_;
    QTabWidget* pages_ = nullptr;
    QTreeWidget* actionList_ = nullptr;
    QLabel* report_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* process_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* close_ = nullptr;
    RenameSettingsPage* settingsPage_ = nullptr;
    QTimer statusClear_;
    std::unique_ptr<ProgressBarReporter> progressReporter_;
};
