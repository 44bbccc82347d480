#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/settings/krvplesettings.h"
#include "encoding/encdecsetup.h"
#include "encoding/slotcodes.h"

class DesktopShell;
class EncodeJob;
class EncodeRows;
class EncoderSettingsPage;
class MainList;
class Prompt;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class SettingsStore;
enum class TaskState;

// What the encoder tool's window takes from the program: the services, the program settings
// (Enc: the encoders, the temporary folder, the default destination, SEF; SSE/STS;
// ShowPrompts), whether this is the first run, and the main window's status line.
struct EncodeWindowContext {
    Prompt* prompt = nullptr;
    DesktopShell* shell = nullptr;
    SettingsStore* store = nullptr;
    const KrvpleSettings* settings = nullptr;
    bool firstRun = false;
    // Where the encoder settings files are loaded and saved by default.
    QString settingsFolder;
    std::function<void(const QString&)> mainStatus;
};

// The encoder/decoder tool window (frmEncodeDecode): the mode page, the settings page with
// its panel stack, and the progress page with the task list and the running encoder's
// output. Created once; afterwards only shown and hidden, so its setup, encoder settings
// and destination last until the program ends. While a job runs the event loop keeps
// turning: the window paints, and Abort is its one working command.
class EncodeDecodeWindow : public QDialog {
    Q_OBJECT
public:
    enum Page { ModePage, SettingsPage, ProgressPage };

    EncodeDecodeWindow(EncodeRows& rows, const EncodeWindowContext& context, QWidget* parent = nullptr);
    ~EncodeDecodeWindow() override;
    static EncodeDecodeWindow* createForMainList(MainList& list, const EncodeWindowContext& context,
                                                 QWidget* parent = nullptr);

    // How the main window opens the tool: on a page, with the mode option and the encoder
    // chosen (encoderIndex -1 keeps the list as it is).
    struct Opening {
        Page page = ModePage;
        bool encode = false;
        int encoderIndex = -1;
    };
    // Shows the tool over the selected rows; with nothing selected tells the user, stays
    // hidden and returns false.
    bool showTool(const Opening& opening);

    // The controls read into the job's records.
    JobMode mode() const;
    EncDecSetup setup() const;
    EncodeJob& job() { return *job_; }
    EncoderSettingsPage* settingsPage() const { return settingsPage_; }
    QString statusText() const;
    static constexpr int kStatusClearDelay = 2000;

    // "&Process", "Abort", "Conversion settings >>".
    void process();
    void abort();
    void estimateDiskSpace();

signals:
    // The tool was closed: the main window refreshes its selection summary.
    void toolClosed();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildModePage();
    QWidget* buildProgressPage();
    void connectJob();
    void loadSetup();
    void modeChanged();
    void setStatus(const QString& text);
    void setRunning(bool running);
    void setTaskStatus(int row, const QString& text, TaskState state);
    void appendOutput(const QString& text);
    // What closing does: the setup saved when tools save on close, the main window told,
    // the progress page cleared, the window hidden.
    void closeTool();

    std::unique_ptr<EncodeRows> ownedRows_;
    EncodeRows& rows_;
    EncodeWindowContext context_;
    EncodeJob* job_ = nullptr;
    bool running_ = false;

    QTabWidget* pages_ = nullptr;
    QRadioButton* encode_ = nullptr;
    QRadioButton* decode_ = nullptr;
    QComboBox* encoder_ = nullptr;
    EncoderSettingsPage* settingsPage_ = nullptr;
    QTreeWidget* tasks_ = nullptr;
    QLabel* indicator_ = nullptr;
    QProgressBar* current_ = nullptr;
    QPlainTextEdit* output_ = nullptr;
    QProgressBar* overall_ = nullptr;
    QPushButton* process_ = nullptr;
    QPushButton* abort_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    QTimer statusClear_;
};
