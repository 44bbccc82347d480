#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

class DesktopShell;
class LocalMounts;
class Prompt;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class RelocationSession;
class RepairRows;
struct RepairEntry;

// The repair tool (frmPurge): duplicate items and missing items of the selected rows, with
// the relocation search and its choice panel. Created once and afterwards only shown and
// hidden, so its choices last until the program ends.
class RepairWindow : public QDialog {
    Q_OBJECT
public:
    // searchFolder is the setting Tools/PDL ("" = every local filesystem), read at each
    // relocation and changed by "Search in...". mainStatus shows a text in the main window's
    // message panel.
    RepairWindow(RepairRows& rows, Prompt& prompt, DesktopShell& shell, const LocalMounts& mounts,
                 QString& searchFolder, std::function<void(const QString&)> mainStatus,
                 QWidget* parent = nullptr);
    ~RepairWindow() override;

    // "Replace/Relocate..." and "Relocate Files...": missing items on, relocated automatically.
    void prepareRelocation();
    // Takes the selection and shows the window; with nothing selected tells the user and
    // stays hidden (false).
    bool showTool();

    QString statusText() const;
    static constexpr int kStatusClearDelay = 3000;

signals:
    // The choice panel waits for Next, Skip or Abort on missing item i (0-based).
    void choosing(int item);
    // The window was closed: the main window refreshes its views.
    void toolClosed();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Choice { None, Next, Skip, Abort };
    QWidget* buildDuplicatePage();
    QWidget* buildMissingPage();
    QWidget* buildResultsPanel();
    void updateEnabling();
    void setStatus(const QString& text);
    void search();
    void runMissingPass();
    void relocate(const std::vector<RepairEntry>& missing);
    bool walk(const QStringList& patterns, QStringList& results);
    void choose(RelocationSession& session);
    Choice waitForChoice(int item);
    void setChoice(Choice choice);
    void chooseSearchFolder();
    void closeTool();

    RepairRows& rows_;
    Prompt& prompt_;
    DesktopShell& shell_;
    const LocalMounts& mounts_;
    QString& searchFolder_;
    std::function<void(const QString&)> mainStatus_;

    QCheckBox* enbDuplicate_ = nullptr;
    QComboBox* dupAction_ = nullptr;
    QComboBox* dupBase_ = nullptr;
    QCheckBox* dupCase_ = nullptr;
    QLabel* dupNote_ = nullptr;
    QCheckBox* enbPurge_ = nullptr;
    QComboBox* missAction_ = nullptr;
    QLabel* missActionLabel_ = nullptr;
    QComboBox* autoRestore_ = nullptr;
    QLabel* autoRestoreLabel_ = nullptr;
    QCheckBox* dontUsePath_ = nullptr;
    QCheckBox* wholeComputer_ = nullptr;
    QPushButton* searchLocation_ = nullptr;
    QLabel* processNote_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* close_ = nullptr;
    QStackedWidget* missingStack_ = nullptr;
    QLineEdit* missingPath_ = nullptr;
    QListWidget* foundPaths_ = nullptr;
    QLabel* report_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    QTimer statusClear_;

    Choice choice_ = Choice::None;
    bool waiting_ = false;
    bool stopWalk_ = false;
    bool busy_ = false;
};
