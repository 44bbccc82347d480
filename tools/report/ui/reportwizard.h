#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

#include "tools/report/reportsettings.h"

class DesktopShell;
class MediaInfoService;
class ProgressBarReporter;
class Prompt;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

// The report wizard (wizReport): five steps that collect the report's settings, then
// WriteReport over the selected rows, the report opened with the desktop's program for it and
// a copy kept where the user wants. Created once and afterwards only shown and hidden.
class ReportWizard : public QDialog {
    Q_OBJECT
public:
    struct Sources {
        std::function<QStringList()> selectedPaths;  // the selected rows' full paths, in list order
        std::function<QStringList()> allPaths;       // every row's, for the title suggestion
    };
    // dataDir (ending in "/") is where the report goes when it cannot go to the items' folder,
    // and where the settings-file dialogs start.
    ReportWizard(Sources sources, Prompt& prompt, DesktopShell& shell, MediaInfoService& media,
                 QString dataDir, QWidget* parent = nullptr);
    ~ReportWizard() override;

    // Shows step 1; with nothing selected tells the user and stays hidden (false).
    bool showTool();

    int step() const;  // 1 to 5
    ReportSettings settingsFromControls() const;
    void showSettings(const ReportSettings& settings);
    QString statusText() const;

private:
    QWidget* buildOptionsStep();
    QWidget* buildColumnsStep();
    QWidget* buildTableStep();
    QWidget* buildTextStep();
    QWidget* buildGenerateStep();
    void goTo(int index);
    void next();
    void back();
    void generate();
    void keepReport(const QString& path, const QString& commonFolder, bool html);
    QString outputFolder(const QStringList& items, bool relative, QString& commonFolder) const;
    void loadSettings();
    void saveSettings();
    void moveColumn(int delta);
    void setStatus(const QString& text);

    Sources sources_;
    Prompt& prompt_;
    DesktopShell& shell_;
    MediaInfoService& media_;
    QString dataDir_;
    QString titleSuggestion_;
    bool generated_ = false;

    QLabel* caption_ = nullptr;
    QStackedWidget* steps_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* close_ = nullptr;
    QComboBox* repType_ = nullptr;
    QLineEdit* title_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QCheckBox* summary_ = nullptr;
    QCheckBox* headers_ = nullptr;
    QTreeWidget* columns_ = nullptr;
    QComboBox* width_ = nullptr;
    QComboBox* border_ = nullptr;
    QComboBox* spacing_ = nullptr;
    QComboBox* padding_ = nullptr;
    QCheckBox* colourTable_ = nullptr;
    QComboBox* fontSizer_ = nullptr;
    QListWidget* fontList_ = nullptr;
    QLabel* preview_ = nullptr;
    QRadioButton* spaceAligned_ = nullptr;
    QRadioButton* comma_ = nullptr;
    QRadioButton* tab_ = nullptr;
    QRadioButton* custom_ = nullptr;
    QLineEdit* delimiter_ = nullptr;
    QCheckBox* saveRel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<ProgressBarReporter> progressReporter_;
};
