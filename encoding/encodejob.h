#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "encoding/encdecsetup.h"
#include "encoding/encodersettings.h"
#include "encoding/joblog.h"
#include "encoding/slotcodes.h"
#include "encoding/slotrunner.h"
#include "encoding/tagcopy.h"

class DesktopShell;
class EncodeRows;
class Prompt;
class SettingsStore;

// Everything a job takes from the window and the program settings when "&Process" is
// clicked: the window reads its controls into this record.
struct EncodeJobRequest {
    JobMode mode = JobMode::DecodeToWav;
    EncDecSetup setup;
    MP3Settings mp3;
    OGGSettings ogg;
    FLACSettings flac;
    QString destinationText;       // the destination text box
    EncoderPaths encoders;         // Enc/LME, ACV, FLC
    QString tempFolder;            // Enc/TEMP
    bool openFolderAfter = false;  // Enc/SEF
};

enum class JobOutcome {
    Completed,       // every file tried
    StoppedOnError,  // ERO after a failed file
    Aborted,         // Abort seen
    Refused,         // a start check or the alignment check failed: nothing ran
    Cancelled,       // the question about existing outputs was cancelled: nothing ran
};

// The job's own texts for the failures it adds to the old tool's.
namespace EncodeJobTexts {
// A second input whose output is already an output of this job.
inline QString DuplicateOutput() {
    return QStringLiteral("The output file is already used by another file of this job");
}
// An output that would replace an input file of this job.
inline QString ReplacesInput() {
    return QStringLiteral("The output file would replace an input file of this job");
}
// An input whose existing output the user chose to keep.
inline QString Skipped() { return QStringLiteral("Skipped: the output file already exists"); }
// After Abort, the rest of the current file.
inline QString Aborted() { return QStringLiteral("User aborted process."); }
// The one question before a job whose outputs exist already.
QString ExistingOutputsQuestion(int count, const QString& first);
}  // namespace EncodeJobTexts

// The encoder/decoder job (RunJob and what it calls): the file list, the command slots,
// the file names, the loop over the files with ERO, ECO and Abort, the playlist update
// and the log. Lives as long as the tool window; CurrentDestination lives with it.
//
// The window connects the signals to its progress page and calls run() from "&Process"
// and requestAbort() from "Abort". While run() works the event loop keeps running (each
// outside program is awaited in a QEventLoop), so the window paints and answers Abort.
class EncodeJob : public QObject, private SlotObserver {
    Q_OBJECT
public:
    EncodeJob(EncodeRows& rows, Prompt& prompt, QObject* parent = nullptr);
    ~EncodeJob() override;

    // Optional services: the shell opens the destination (SEF) and the log (OCL with OSC);
    // the store receives the setup at the end of every job (SaveEncDecSetup).
    void setDesktopShell(DesktopShell* shell) { shell_ = shell; }
    void setSettingsStore(SettingsStore* store, const QString& application);
    // Where Enc_Dec.log is written; DataDir + "Enc_Dec.log" unless set.
    void setLogPath(const QString& path) { logPath_ = path; }
    QString logPath() const;
    // After Abort, how long a terminated encoder gets before it is killed (3000 ms).
    void setKillDelay(int milliseconds);

    // The whole job. Returns when it has ended; the window stays responsive meanwhile.
    JobOutcome run(const EncodeJobRequest& request);
    bool isRunning() const { return running_; }

    // The destination of the tool: set by every job from the text box and, with DII, to
    // the folder of each input as the job goes. Never stored in the settings.
    QString currentDestination() const { return currentDestination_; }
    void setCurrentDestination(const QString& folder) { currentDestination_ = folder; }
    // Opening the tool window: a CurrentDestination that is no existing
    // folder becomes defaultDestination (Enc/DEST) when that is one, else "". Returns the
    // result; when it is not empty the window puts it into the destination text box.
    QString destinationForOpening(const QString& defaultDestination);

    // What the last job did.
    const QStringList& logLines() const { return log_.lines(); }
    const QStringList& fileList() const { return files_; }
    const std::vector<int>& sourcePositions() const { return sourcePositions_; }
    const std::vector<SlotCode>& commandList() const { return commands_; }
    const QStringList& newFiles() const { return newFiles_; }
    const EncodeJobRequest& request() const { return request_; }
    // The progress indicator's text at the end of the job.
    QString endText() const { return endText_; }

public slots:
    // "Abort": sets the abort flag; the running encoder is stopped at the next poll.
    void requestAbort();

signals:
    // A job starts (true) or ends (false): the window disables or enables its pages and
    // buttons and its close box, and shows the busy pointer.
    void runningChanged(bool running);
    void progressPageWanted();
    // The destination check failed.
    void settingsPageWanted();
    // The task list: cleared, one row per non-NULL slot, then each row's status.
    void tasksCleared();
    void taskAdded(const QString& text);
    void taskStatusChanged(int row, const QString& text, TaskState state);
    void indicatorChanged(const QString& text);
    void currentProgressChanged(int value, int maximum);
    void overallProgressChanged(int value, int maximum);
    void statusTextChanged(const QString& text);
    // The running encoder's output as it comes, and notes for the output pane.
    void outputReceived(const QString& text);

private:
    // SlotObserver
    void taskStatus(int row, const QString& text, TaskState state) override;
    void overallProgress(int value) override;
    void currentProgress(int value, int maximum) override;
    void indicator(const QString& text) override;
    void status(const QString& text) override;
    void output(const QString& text) override;
    bool abortRequested() const override { return flags_.abort; }

    JobOutcome runSteps();
    void buildFileList();
    bool startChecks();
    void showScript();
    bool checkTargets();
    void processFile(qsizetype index);
    void updatePlaylist();
    void refuse(const QString& message);

    EncodeRows& rows_;
    Prompt& prompt_;
    DesktopShell* shell_ = nullptr;
    SettingsStore* store_ = nullptr;
    QString application_;
    QString logPath_;

    EncodeJobRequest request_;
    QString currentDestination_;
    QString tempFolder_;
    std::unique_ptr<QTemporaryDir> jobFolder_;
    QString tempWav_;
    QStringList files_;
    std::vector<int> sourcePositions_;
    std::vector<SlotCode> commands_;
    QStringList newFiles_;
    // Per file: a reason it is refused before its slots run, and whether that is a skip
    // the user chose (which does not stop the job under ERO).
    QStringList refusals_;
    std::vector<char> skipped_;
    JobFlags flags_;
    JobLog log_;
    SlotRunner runner_;
    TagCopier tagCopier_;
    int taskRows_ = 0;
    int processed_ = 0;
    bool running_ = false;
    QString endText_;
};
