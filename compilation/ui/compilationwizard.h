#pragma once

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QStringList>
#include <functional>
#include <memory>

#include "compilation/compilationbuild.h"
#include "compilation/compilationsettings.h"

class CompilationDragSource;
class DesktopShell;
class MediaInfoService;
class ProgressBarReporter;
class Prompt;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class TempFiles;

// The compilation wizard (wizMP3CD): a root and a name make the compilation folder, the user
// copies the media files in, the wizard checks they fit the disc and adds the browser, the
// index page, the disc icon, the playlist and autorun.inf. Made fresh for each opening.
class CompilationWizard : public QDialog {
    Q_OBJECT
public:
    struct Environment {
        Prompt* prompt = nullptr;
        DesktopShell* shell = nullptr;
        MediaInfoService* media = nullptr;
        TempFiles* tempFiles = nullptr;
        CompilationSettings* settings = nullptr;  // read at opening, written after a success
        std::function<void()> saveSettings;       // writes the settings to the store
        QStringList mediaPatterns;
        QString programDir;  // where the disc browser is found (ends in "/")
        QString dataDir;     // where the settings-file dialogs open
        // Starts a program in a folder; QProcess::startDetached unless replaced.
        std::function<bool(const QString& program, const QString& folder)> startProgram;
        std::function<QDateTime()> clock;  // the current time unless replaced
    };
    explicit CompilationWizard(Environment environment, QWidget* parent = nullptr);
    ~CompilationWizard() override;

    int step() const { return step_; }  // 0 to 3, 4 when finished
    QString compilationFolder() const;
    const CompilationResult& result() const { return result_; }

private:
    QWidget* buildFoldersPage();
    QWidget* buildCopyPage();
    QWidget* buildFeaturesPage();
    QWidget* buildFinishPage();
    QGroupBox* page(const char* caption);
    void fillLists();
    void start();
    void loadSettings();
    void storeSettings();
    void showStep(int step);
    void updateNext();
    void updateOptions();
    void next();
    void back();
    // The steps of Next.
    bool makeCompilationFolder();
    bool checkCompilationFiles();
    void leaveFeatures();
    void closeEvent(QCloseEvent* event) override;
    void finish();
    bool askAboutExistingFiles(CompilationJob& job);
    void showFinished();
    // Page 1.
    void pickRoot();
    void pickName();
    // Page 3.
    void iconChosen(int index);
    void showPreviewPicture(const QImage& image);
    void refreshPreview();
    void showMe();
    void loadReportSettings();
    void useDefaultReport();
    void previewReport();
    void disableBrowser();
    CompilationJob makeJob() const;
    QDateTime now() const;
    QString name() const;

    Environment env_;
    int step_ = 0;
    bool filling_ = false;
    bool busy_ = false;  // a pass runs (the progress bar keeps the window answering): no closing
    bool finishedRun_ = false;
    QString root_;
    QStringList recent_;
    ReportSettings report_;
    QString reportFile_;
    QString customIcon_;
    QImage preview_;
    bool previewWritten_ = false;  // krvple_th.htm of "Preview>" was written by this wizard
    bool browserCopied_ = false;   // krvmp3fb of "Show me.." was written by this wizard
    bool browserMissing_ = false;  // the program folder has no disc browser
    CompilationResult result_;

    QLabel* title_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLineEdit* rootEdit_ = nullptr;
    QPushButton* rootButton_ = nullptr;
    QComboBox* nameBox_ = nullptr;
    QPushButton* nameButton_ = nullptr;
    QComboBox* capacityBox_ = nullptr;
    QCheckBox* browserOption_ = nullptr;
    QPushButton* showMe_ = nullptr;
    QCheckBox* indexOption_ = nullptr;
    QPushButton* loadSettings_ = nullptr;
    QPushButton* useDefault_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QCheckBox* autorunOption_ = nullptr;
    QCheckBox* playAllOption_ = nullptr;
    QCheckBox* browserAtInsertOption_ = nullptr;
    QCheckBox* iconOption_ = nullptr;
    QComboBox* iconBox_ = nullptr;
    QLabel* iconPreview_ = nullptr;
    QLabel* finishText_ = nullptr;
    CompilationDragSource* dragSource_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QProgressBar* previewProgress_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* close_ = nullptr;
    std::unique_ptr<ProgressBarReporter> progressReporter_;
    std::unique_ptr<ProgressBarReporter> previewReporter_;
};
