#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>

#include "encoding/encodersettings.h"
#include "encoding/slotcodes.h"

class JobLog;
class TagCopier;
struct CopiedTags;

// The locations of the three outside programs (settings Enc/LME, ACV, FLC).
struct EncoderPaths {
    QString lame;
    QString audiocv;
    QString flac;
};

// The current input file of a job as the slots see and change it. Outside programs are
// given these paths as they are (the short form of a path is the path itself).
struct SlotFile {
    QString inFile;
    QString sInFile;
    QString outFile;   // a move into a sub-folder replaces it
    QString sOutFile;  // likewise
    QString tempWav;
    QString destination;               // D
    const CopiedTags* tags = nullptr;  // written into the file's MP3, Ogg and FLAC outputs
};

// The job's flags, shared by the planner and the runner.
struct JobFlags {
    bool error = false;
    bool abort = false;
    QString reason;  // of the current failure; "" when the step names none
};

enum class TaskState { Processing, Completed, Failed };

// What a running slot reports, and where it learns of Abort.
class SlotObserver {
public:
    virtual ~SlotObserver() = default;
    // A task row's status ("Processing...", "Completed", "Failed - " + reason); row is
    // 0-based, and the window brings it into view.
    virtual void taskStatus(int row, const QString& text, TaskState state) = 0;
    virtual void overallProgress(int value) = 0;
    virtual void currentProgress(int value, int maximum) = 0;
    virtual void indicator(const QString& text) = 0;
    virtual void status(const QString& text) = 0;
    // Output of the running encoder, and notes for the output pane (a failed tag copy).
    virtual void output(const QString& text) = 0;
    // Polled every 50 ms while an outside program runs.
    virtual bool abortRequested() const = 0;
};

// Runs one command slot of the current file (RunSlot): starts the outside program with an
// argument list, waits in an event loop (the window keeps painting and answering Abort)
// with the estimate of the remaining time, judges the output by the exit status and the
// file's size, places it under its final name, copies the tags, marks the task row and
// writes the job's log lines.
class SlotRunner : public QObject {
    Q_OBJECT
public:
    SlotRunner(JobLog& log, SlotObserver& observer, QObject* parent = nullptr);

    struct Setup {
        EncoderPaths encoders;
        MP3Settings mp3;
        OGGSettings ogg;
        FLACSettings flac;
        bool showConsole = false;  // OSC: verbose switches
        bool subFolders = false;   // CFD
        QString scratchFolder;     // the job's private folder
        TagCopier* tagCopier = nullptr;
    };
    void configure(const Setup& setup);
    const Setup& setup() const { return setup_; }

    // The task-row counter (rows of non-NULL slots so far).
    void resetTaskRows() { taskRow_ = 0; }
    int taskRows() const { return taskRow_; }

    // After Abort, how long a terminated program gets before it is killed.
    void setKillDelay(int milliseconds) { killDelay_ = milliseconds; }

    void runSlot(SlotCode code, SlotFile& file, JobFlags& flags);

    // The argument list of a program started with its argument text: split at
    // blanks (empty pieces dropped), the file paths appended as their own arguments.
    static QStringList SplitArguments(const QString& text);

private:
    // Runs the slot's own work (a program, a copy or a delete); true when it makes the
    // file's output, which is then judged and placed.
    bool performSlot(SlotCode code, SlotFile& file, JobFlags& flags);
    // Judges the output by the exit status and the file, places it and copies the tags;
    // removes the temporary WAV after a failure or Abort.
    void judgeOutput(SlotCode code, bool placed, SlotFile& file, JobFlags& flags);
    enum class Runner { DecodeMP3, EncodeMP3, DecodeOGG, EncodeOGG, DecodeFLAC, EncodeFLAC };
    void runProgram(Runner runner, const QString& in, const QString& out, const SlotFile& file,
                    JobFlags& flags);
    void copyMediaFile(const QString& in, const QString& out, const SlotFile& file, JobFlags& flags);
    bool clearOutput(const QString& in, const QString& out, const SlotFile& file);
    void waitForProgram();
    void place(SlotFile& file, JobFlags& flags);
    void copyTags(const SlotFile& file);
    void startWatch(double megabytes, double speed);
    void stopWatch();
    void tick();

    JobLog& log_;
    SlotObserver& observer_;
    Setup setup_;
    int taskRow_ = 0;
    int killDelay_ = 3000;

    QProcess* process_ = nullptr;
    bool processFailed_ = false;
    bool terminating_ = false;
    QTimer watchTimer_;
    QTimer killTimer_;
    std::int64_t expectedTicks_ = 0;
    std::int64_t ticks_ = 0;
    QString watched_;
};
