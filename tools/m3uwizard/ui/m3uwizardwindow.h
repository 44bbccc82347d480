#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

#include "tools/m3uwizard/m3uwizard.h"

class DesktopShell;
class ProgressBarReporter;
class Prompt;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The M3U auto-create wizard (wizAutoCreate): one playlist per folder of the selection, in the
// folder, in the root folder, in both, or in a chosen folder; Undo deletes the files of the run.
// Made for one opening and discarded when closed.
class M3UWizardWindow : public QDialog {
    Q_OBJECT
public:
    // format: the naming format (AutoWiz/NS), read at opening and left changed for the caller
    // to save. showPrompts: without it, playlists that exist already are skipped unasked.
    M3UWizardWindow(QStringList selection, Prompt& prompt, DesktopShell& shell, QString& format,
                    bool showPrompts, QWidget* parent = nullptr);
    ~M3UWizardWindow() override;

    int step() const;  // 1 to 4
    QStringList reportLines() const;
    const QStringList& createdFiles() const { return created_; }

private:
    QWidget* buildModeStep();
    QWidget* buildFolderStep();
    QWidget* buildNamingStep();
    QWidget* buildCreateStep();
    void start();
    void goTo(int index);
    void next();
    void chooseMyFolder(bool checked);
    void testFormat();
    void create();
    void undo();
    void report(const QStringList& lines);
    M3UMode mode() const;
    void setMode(M3UMode mode);

    QStringList selection_;
    Prompt& prompt_;
    DesktopShell& shell_;
    QString& format_;
    bool showPrompts_;
    QString targetFolder_;
    QString testFolder_;
    QStringList created_;
    bool done_ = false;

    QLabel* caption_ = nullptr;
    QLabel* intro_ = nullptr;
    QStackedWidget* steps_ = nullptr;
    QButtonGroup* modes_ = nullptr;
    QListWidget* paths_ = nullptr;
    QLineEdit* parameters_ = nullptr;
    QLineEdit* testOutput_ = nullptr;
    QLabel* status_ = nullptr;
    QListWidget* report_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* close_ = nullptr;
    std::unique_ptr<ProgressBarReporter> progressReporter_;
};
