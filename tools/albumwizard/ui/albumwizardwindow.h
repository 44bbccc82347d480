/*
 * Declares the album wizard dialog. It is built from its own copies of an AlbumWizardSettings
 * record and an Environment of injected services, lists and callbacks. It keeps the track paths,
 * titles and task list, which the public accessors expose: the lists as copies and the tasks by
 * const reference. Eight private builders each return one page for the stacked widget. The widget
 * pointers stay null until those builders and the constructor fill them. Navigation, task
 * preparation and the run are private members, and running_ and done_ record the run's state.
 */
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

#include "tools/albumwizard/albumfoldermove.h"
#include "tools/albumwizard/albumjob.h"

class DesktopShell;
class MediaInfoService;
class Prompt;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

// The album/folder wizard (wizMusicManagement): eight steps that tag, rename and file one
// folder of tracks as an album, then run the tasks with a status each. Made for one opening.
class AlbumWizardWindow : public QDialog {
    Q_OBJECT
public:
    // Everything the dialog takes from its caller. The three service pointers default to null and
    // the two std::function callbacks default to empty, so a caller sets each one the dialog is to
    // use.
    struct Environment {
        Prompt* prompt = nullptr;
        DesktopShell* shell = nullptr;
        MediaInfoService* media = nullptr;
        QStringList mediaPatterns;
        QStringList genres;  // the 148 genre names
        QString dataDir;     // where the script chooser starts
        bool allowReadOnly = false;
        // Called with a folder path and returns a bool; it is empty unless the caller supplies it.
        std::function<bool(const QString& folder)> addToPlaylist{};
        // Stores the keyed settings (when the preferences ask for it).
        std::function<void(const AlbumWizardSettings&)> saveSettings{};
        // Defaults to Automatic when the caller leaves it unset.
        MoveMethod moveMethod = MoveMethod::Automatic;
    };

    // Settings and environment are taken by value, so the dialog works on its own copies; the
    // caller's record is not changed through settings().
    AlbumWizardWindow(AlbumWizardSettings settings, Environment environment, QWidget* parent = nullptr);
    ~AlbumWizardWindow() override;

    int step() const;  // 0 to 7; 8 while running and after the run
    const AlbumWizardSettings& settings() const { return settings_; }
    // Takes a folder as "Select folder>" and a drop do. True when it became the collection.
    bool selectFolder(const QString& folder);
    // Both lists are returned by value, so a caller cannot change the dialog's own lists through
    // them.
    QStringList trackTitles() const { return titles_; }
    QStringList trackPaths() const { return paths_; }
    const std::vector<AlbumTask>& tasks() const { return tasks_; }
    QString folderPreview() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildFolderStep();
    QWidget* buildTaggingStep();
    QWidget* buildTracksStep();
    QWidget* buildRenameFilesStep();
    QWidget* buildRenameFolderStep();
    QWidget* buildDestinationStep();
    QWidget* buildOptionsStep();
    QWidget* buildFinishStep();
    void putSettings();
    void readControls();
    void goTo(int index);
    void next();
    void back();
    bool stepIsComplete();
    void prepareTasks();
    void runTasks();
    void showStatus(int task, AlbumTaskStatus status);
    void refreshTracks(const QList<int>& selected = {});
    QList<int> selectedRows() const;
    void moveUp();
    void moveDown();
    void editTitle();
    void removeText();
    void chooseFolder();
    void chooseArtwork();
    void setArtwork(const QString& file);
    void searchWeb();
    void chooseScript();
    void chooseDestination();
    void refreshPreview();
    void shadeFields();
    AlbumJob job() const;

    // The working copy that settings() returns by const reference.
    AlbumWizardSettings settings_;
    Environment env_;
    QStringList paths_;
    QStringList titles_;
    std::vector<AlbumTask> tasks_;
    // Run-state flags, both false until a run starts.
    bool running_ = false;
    bool done_ = false;

    // Null until the step builders and the constructor create the widgets; the dialog's widget
    // tree owns them once they are added to a layout.
    QLabel* caption_ = nullptr;
    QStackedWidget* steps_ = nullptr;
    QLabel* dropTarget_ = nullptr;
    QLineEdit* artist_ = nullptr;
    QLineEdit* album_ = nullptr;
    QLineEdit* label_ = nullptr;
    QLineEdit* catNumber_ = nullptr;
    QComboBox* genre_ = nullptr;
    QPushButton* artwork_ = nullptr;
    QCheckBox* noTags_ = nullptr;
    QTreeWidget* tracks_ = nullptr;
    QRadioButton* renameFiles_ = nullptr;
    QRadioButton* keepFileNames_ = nullptr;
    QLineEdit* script_ = nullptr;
    QRadioButton* renameFolder_ = nullptr;
    QRadioButton* keepFolderName_ = nullptr;
    QLineEdit* folderSpec_ = nullptr;
    QLabel* preview_ = nullptr;
    QRadioButton* move_ = nullptr;
    QRadioButton* stay_ = nullptr;
    QLineEdit* dest_ = nullptr;
    QCheckBox* playlist_ = nullptr;
    QCheckBox* image_ = nullptr;
    QCheckBox* nfo_ = nullptr;
    QCheckBox* showFolder_ = nullptr;
    QCheckBox* addToPlaylist_ = nullptr;
    QTreeWidget* taskList_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* close_ = nullptr;
};
