/*
 * Carries out the command slots of one input file. runSlot takes the file's SlotFile and JobFlags
 * by reference; once flags.error is set, later calls with those flags skip the work. Each slot is
 * logged and shown as a task row through the observer, then performed (an outside program run
 * through QProcess in a nested event loop, a copy or a delete). It is then judged by exit status
 * and output size, and a good output is moved into its sub-folder and final name and gets the
 * source's tags. A 50 ms timer drives the estimated progress and the abort. configure must come
 * first, since program paths and options come from setup_.
 */
#include "encoding/slotrunner.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "core/util/fileio.h"
#include "core/util/pathtext.h"
#include "core/util/stringprocessing.h"
#include "encoding/filesafety.h"
#include "encoding/joblog.h"
#include "encoding/jobplanner.h"
#include "encoding/tagcopy.h"

namespace {

// Twenty ticks a second: startWatch multiplies seconds by 20 and tick divides by 1000 / kTickMs,
// so both must change together.
constexpr int kTickMs = 50;

// Failure reasons, shown after "Failed - " in the task row.
const QString kProcessError = QStringLiteral("The process returned an error");
const QString kNoOutput = QStringLiteral("The outputfile does not exist or incorrect size");
const QString kAborted = QStringLiteral("User aborted process.");

QString TrueFalse(bool flag) { return flag ? QStringLiteral("True") : QStringLiteral("False"); }

bool IsPresent(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

// 0 for a folder or a missing file, so the output check treats both as no output.
std::int64_t SizeOf(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

}  // namespace

SlotRunner::SlotRunner(JobLog& log, SlotObserver& observer, QObject* parent)
    : QObject(parent), log_(log), observer_(observer) {
    watchTimer_.setInterval(kTickMs);
    connect(&watchTimer_, &QTimer::timeout, this, &SlotRunner::tick);
    // Single shot: tick starts it after asking the program to terminate, and it kills the program
    // only if it is still running when it fires.
    killTimer_.setSingleShot(true);
    connect(&killTimer_, &QTimer::timeout, this, [this] {
        if (process_ && process_->state() != QProcess::NotRunning) process_->kill();
    });
}

void SlotRunner::configure(const Setup& setup) { setup_ = setup; }

// Splits at spaces and drops empty parts, so "-d -f -F " gives three arguments; an option value
// with a space in it would become two. Paths are appended afterwards as whole arguments.
QStringList SlotRunner::SplitArguments(const QString& text) {
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void SlotRunner::runSlot(SlotCode code, SlotFile& file, JobFlags& flags) {
    log_.add(QStringLiteral("PROC: Operation: ") + SlotCodeName(code));
    int row = -1;
    // NULL slots get no task row and no progress step, so taskRow_ advances once per non-NULL slot
    // across calls.
    if (code != SlotCode::Null) {
        row = taskRow_++;
        observer_.taskStatus(row, QStringLiteral("Processing..."), TaskState::Processing);
        observer_.overallProgress(row + 2);
    }
    // Reset per slot: a watched name or failure left from the previous slot would otherwise be
    // judged again here.
    watched_.clear();
    processFailed_ = false;
    bool placed = false;

    // After Abort nothing more of the file is converted or deleted (a clean-up of the
    // temporary WAV still runs): the file fails, and its source stays.
    if (!flags.error && flags.abort && code != SlotCode::Null && code != SlotCode::DeleteTemp) {
        flags.error = true;
        flags.reason = kAborted;
    }

    // Once flags.error is set, later slots skip performSlot, yet judgeOutput still runs and
    // removes the temporary WAV.
    if (!flags.error) {
        flags.reason.clear();
        placed = performSlot(code, file, flags);
    }
    judgeOutput(code, placed, file, flags);

    if (row >= 0) {
        if (flags.error)
            observer_.taskStatus(row, QStringLiteral("Failed - ") + flags.reason, TaskState::Failed);
        else
            observer_.taskStatus(row, QStringLiteral("Completed"), TaskState::Completed);
    }
    stopWatch();
    log_.add(QStringLiteral("ERROR RESULT: FLGError:") + TrueFalse(flags.error) +
             QStringLiteral(" FLGAbort:") + TrueFalse(flags.abort));
    if (flags.error || flags.abort) log_.add(QStringLiteral("ERROR: Process Aborted or Failed!"));
}

// Returns true for slots whose output lands at SOutFile and must then be placed; temporary WAVs
// and deletes return false.
bool SlotRunner::performSlot(SlotCode code, SlotFile& file, JobFlags& flags) {
    bool placed = false;
    switch (code) {
        case SlotCode::DecodeMp3ToTemp:
            watched_ = file.tempWav;
            runProgram(Runner::DecodeMP3, file.sInFile, file.tempWav, file, flags);
            break;
        case SlotCode::DecodeOggToTemp:
            watched_ = file.tempWav;
            runProgram(Runner::DecodeOGG, file.sInFile, file.tempWav, file, flags);
            break;
        case SlotCode::DecodeFlacToTemp:
            watched_ = file.tempWav;
            runProgram(Runner::DecodeFLAC, file.sInFile, file.tempWav, file, flags);
            break;
        case SlotCode::DecodeWavToDest:
            watched_ = file.sOutFile;
            placed = true;
            copyMediaFile(file.sInFile, file.sOutFile, file, flags);
            break;
        case SlotCode::DecodeMp3ToDest:
        case SlotCode::DecodeOggToDest:
        case SlotCode::DecodeFlacToDest: {
            watched_ = file.sOutFile;
            placed = true;
            const Runner runner = code == SlotCode::DecodeMp3ToDest   ? Runner::DecodeMP3
                                  : code == SlotCode::DecodeOggToDest ? Runner::DecodeOGG
                                                                      : Runner::DecodeFLAC;
            runProgram(runner, file.sInFile, file.sOutFile, file, flags);
            break;
        }
        case SlotCode::EncodeTempToMp3:
        case SlotCode::EncodeTempToOgg:
        case SlotCode::EncodeTempToFlac:
        case SlotCode::EncodeMp3ToDest:
        case SlotCode::EncodeOggToDest:
        case SlotCode::EncodeFlacToDest: {
            watched_ = file.sOutFile;
            placed = true;
            const bool fromTemp = code == SlotCode::EncodeTempToMp3 ||
                                  code == SlotCode::EncodeTempToOgg || code == SlotCode::EncodeTempToFlac;
            const Runner runner =
                (code == SlotCode::EncodeTempToMp3 || code == SlotCode::EncodeMp3ToDest)
                    ? Runner::EncodeMP3
                : (code == SlotCode::EncodeTempToOgg || code == SlotCode::EncodeOggToDest)
                    ? Runner::EncodeOGG
                    : Runner::EncodeFLAC;
            // Encodes from the temporary WAV after a decode, or straight from a WAV input.
            runProgram(runner, fromTemp ? file.tempWav : file.sInFile, file.sOutFile, file, flags);
            break;
        }
        case SlotCode::DeleteTemp:
            // A temporary WAV that is already gone also counts as an error, as QFile::remove then
            // returns false.
            if (!QFile::remove(file.tempWav)) flags.error = true;
            break;
        case SlotCode::DeleteSourceFile:
            // Compared as files: an OutFile typed with "//" or reached through a link is
            // still the source, and then the source is the new file. A source already
            // gone (deleted by this job) is no failure.
            if (!IsSameFile(file.outFile, file.inFile) && IsPresent(file.inFile) &&
                !QFile::remove(file.inFile))
                flags.error = true;
            break;
        case SlotCode::Null:
            break;
    }
    return placed;
}

void SlotRunner::judgeOutput(SlotCode code, bool placed, SlotFile& file, JobFlags& flags) {
    // Judging the output: the exit status as well as the file. A program that failed or
    // was stopped leaves nothing behind, whatever it wrote.
    if (processFailed_) {
        flags.error = true;
        flags.reason = kProcessError;
        // Never removes the input itself, even when the output name resolves to it.
        if (!IsSameFile(watched_, file.inFile)) RemoveFileIfPresent(watched_);
    } else if (!watched_.isEmpty() && SizeOf(watched_) <= 0) {
        flags.error = true;
        flags.reason = kNoOutput;
        if (IsPresent(watched_) && !IsSameFile(watched_, file.inFile)) RemoveFileIfPresent(watched_);
    }
    if (!flags.error && placed) {
        place(file, flags);
        // Only after a successful placement, since the tags are written to the placed OutFile.
        if (!flags.error && EncodesCompressed(code)) copyTags(file);
    }
    // On any error or abort the temporary WAV is removed, whichever slot failed.
    if (flags.abort || flags.error) RemoveFileIfPresent(file.tempWav);
}

bool SlotRunner::clearOutput(const QString& in, const QString& out, const SlotFile& file) {
    // QFileInfo::exists follows links and is false for a dangling one; isSymLink catches that case
    // so such a link is removed too.
    if (!QFileInfo::exists(out) && !QFileInfo(out).isSymLink()) return true;
    // An output name that is the input itself is never deleted to make room.
    if (IsSameFile(out, in) || IsSameFile(out, file.inFile)) return false;
    return RemoveFileIfPresent(out);
}

void SlotRunner::runProgram(Runner runner, const QString& in, const QString& out, const SlotFile& file,
                            JobFlags& flags) {
    // Clearing first matters: a leftover file at the output name would pass the size check even if
    // the program wrote nothing.
    if (!clearOutput(in, out, file)) {
        flags.error = true;
        return;
    }
    if (!IsPresent(in)) {
        flags.error = true;
        return;
    }
    QString program, name;
    // speed is megabytes per second for the time estimate: startWatch turns the input's size into
    // MB / speed seconds.
    double speed = 1;
    QStringList arguments;
    QStringList lines;
    const bool console = setup_.showConsole;
    switch (runner) {
        case Runner::DecodeMP3:
            program = setup_.encoders.lame;
            name = QStringLiteral("DecodeMP3");
            speed = 0.5;
            arguments = SplitArguments(QStringLiteral("--decode")) << in << out;
            break;
        case Runner::EncodeMP3:
            program = setup_.encoders.lame;
            name = QStringLiteral("EncodeMP3");
            speed = 1.5;
            arguments = SplitArguments(BuildMP3Args(setup_.mp3, console, &lines)) << in << out;
            break;
        case Runner::DecodeOGG:
            program = setup_.encoders.audiocv;
            name = QStringLiteral("DecodeOGG");
            speed = 0.7;
            arguments = QStringList{in, out};
            break;
        case Runner::EncodeOGG:
            program = setup_.encoders.audiocv;
            name = QStringLiteral("EncodeOGG");
            speed = 2;
            arguments = SplitArguments(BuildOGGArgs(setup_.ogg, console, &lines)) << in << out;
            break;
        case Runner::DecodeFLAC:
            program = setup_.encoders.flac;
            name = QStringLiteral("DecodeFLAC");
            speed = 0.5;
            arguments = SplitArguments(QStringLiteral("-d -f -F "))
                        << in << QStringLiteral("--output-name=") + out;
            break;
        case Runner::EncodeFLAC:
            program = setup_.encoders.flac;
            name = QStringLiteral("EncodeFLAC");
            speed = 1.5;
            arguments = SplitArguments(BuildFLACArgs(setup_.flac, console, &lines))
                        << in << QStringLiteral("--output-name=") + out;
            break;
    }
    // Lines the argument builders return are logged before the run.
    for (const QString& line : lines) log_.add(line);

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(FolderOf(program));
    // Merged channels send the program's error output through readyReadStandardOutput too; stdin
    // is the null device, so a program that reads input sees end of file instead of waiting.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    connect(&process, &QProcess::readyReadStandardOutput, this,
            [this, &process] { observer_.output(QString::fromLocal8Bit(process.readAllStandardOutput())); });
    process.start();
    // -1 waits without a timeout; a program that cannot start sets the error and is never waited
    // for.
    const bool started = process.waitForStarted(-1);
    if (!started)
        flags.error = true;
    else
        startWatch(double(BytesToMegabytes(double(SizeOf(in)))), speed);
    log_.add(QStringLiteral("PROC: ") + name + QLatin1Char(' ') + in + QStringLiteral("->") + out +
             QStringLiteral(" :") + TrueFalse(flags.error));
    // The log on disc shows what runs while it runs.
    log_.flush();
    if (!started) return;
    // process_ points at this local object only while waitForProgram runs; clearing it keeps tick
    // and the kill timer from touching it after it is destroyed.
    process_ = &process;
    waitForProgram();
    process_ = nullptr;
    // Output that arrived after the last readyRead signal is still shown.
    const QByteArray rest = process.readAllStandardOutput();
    if (!rest.isEmpty()) observer_.output(QString::fromLocal8Bit(rest));
}

void SlotRunner::waitForProgram() {
    terminating_ = false;
    QEventLoop loop;
    // The loop ends on finished, or on an error once the program is no longer running; an error
    // while it still runs does not end the wait.
    connect(process_, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(process_, &QProcess::errorOccurred, &loop, [&loop, this] {
        if (process_->state() == QProcess::NotRunning) loop.quit();
    });
    // A program that ended before the connections were made has no signal left to wait for, so the
    // loop is not entered.
    if (process_->state() != QProcess::NotRunning) loop.exec();
    // Stopped so a kill scheduled for this program cannot fire during a later one.
    killTimer_.stop();
    // A run terminated on abort counts as failed even with exit code 0, as do a crash and a
    // non-zero code.
    processFailed_ =
        terminating_ || process_->exitStatus() == QProcess::CrashExit || process_->exitCode() != 0;
}

void SlotRunner::copyMediaFile(const QString& in, const QString& out, const SlotFile& file, JobFlags& flags) {
    // Errors when the output cannot be cleared, the input is missing or the copy fails.
    if (!clearOutput(in, out, file)) {
        flags.error = true;
    } else if (IsPresent(in)) {
        if (!CopyFile(in, out)) flags.error = true;
        startWatch(double(BytesToMegabytes(double(SizeOf(in)))), 6);
    } else {
        flags.error = true;
    }
    log_.add(QStringLiteral("PROC: CopyMediaFile ") + in + QStringLiteral("->") + out + QStringLiteral(" :") +
             TrueFalse(flags.error));
}

void SlotRunner::place(SlotFile& file, JobFlags& flags) {
    // With subFolders the output moves to destination/<parent folder name> first, and OutFile
    // follows it there.
    if (setup_.subFolders) {
        const QString folder = JoinPath(file.destination, SubFolderName(file.inFile));
        if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
            // The output stays where the encoder wrote it: nothing is replaced, nothing lost.
            flags.error = true;
            flags.reason = QStringLiteral("Could not move file to output directory");
            return;
        }
        const QString target = JoinPath(folder, GetFileName(file.sOutFile));
        if (!IsSameFile(target, file.sOutFile)) {
            // existed only chooses which failure text is shown.
            const bool existed = QFileInfo::exists(target);
            if (!ReplaceFileWith(file.sOutFile, target)) {
                flags.error = true;
                flags.reason = existed
                                   ? QStringLiteral("Could not replace a file already in destination folder")
                                   : QStringLiteral("Could not move file to output directory");
                return;
            }
        }
        // From here both names point into the sub-folder, so the rename below happens there.
        file.sOutFile = target;
        file.outFile = JoinPath(folder, GetFileName(file.outFile));
    }
    // Renaming back to the long name replaces an old OutFile in one step; an OutFile that is
    // the new file itself (typed differently) is left alone.
    if (IsSameFile(file.sOutFile, file.outFile) &&
        FileLocationKey(file.sOutFile) == FileLocationKey(file.outFile))
        return;
    const bool existed = QFileInfo::exists(file.outFile);
    if (!ReplaceFileWith(file.sOutFile, file.outFile)) {
        flags.error = true;
        flags.reason = existed
                           ? QStringLiteral("Could not delete a file to be replaced already in destination")
                           : QStringLiteral("Couldnt rename file back to original format");
    }
}

void SlotRunner::copyTags(const SlotFile& file) {
    // Nothing to do without a copier or with no or empty tags; a write failure is only shown as
    // output and does not fail the slot.
    if (!setup_.tagCopier || !file.tags || file.tags->isEmpty()) return;
    const QString failure = setup_.tagCopier->write(file.outFile, *file.tags, setup_.scratchFolder);
    if (!failure.isEmpty())
        observer_.output(QStringLiteral("Tags not copied to ") + file.outFile + QStringLiteral(": ") +
                         failure + QLatin1Char('\n'));
}

void SlotRunner::startWatch(double megabytes, double speed) {
    // Example: a 10 MB input at speed 1.5 gives 10 / 1.5 * 20 = 133.3, rounded to 133 ticks, about
    // 6.7 s.
    expectedTicks_ = RoundHalfEven(megabytes / speed * 20);
    observer_.currentProgress(0, 100);
    ticks_ = 0;
    watchTimer_.start();
}

void SlotRunner::stopWatch() {
    // Returns early when idle, so an unused watch sends no progress reset.
    if (!watchTimer_.isActive() && ticks_ == 0) return;
    watchTimer_.stop();
    observer_.currentProgress(0, 100);
    ticks_ = 0;
}

void SlotRunner::tick() {
    ++ticks_;
    const bool abort = observer_.abortRequested();
    // Past the estimate only "Finishing" is shown; an estimate of 0 (an empty input) lands here on
    // the first tick, so the division below never sees zero.
    if (expectedTicks_ < ticks_) {
        observer_.indicator(QStringLiteral("Finishing current process..."));
    } else {
        if (!abort)
            observer_.indicator(QStringLiteral("Estimated remaining process time: ") +
                                FormatDuration(double((expectedTicks_ - ticks_) / (1000 / kTickMs))));
        observer_.currentProgress(int(double(ticks_) / double(expectedTicks_) * 100), 100);
    }
    // Shows the growing output's size once it has any bytes.
    if (!watched_.isEmpty()) {
        const std::int64_t size = SizeOf(watched_);
        if (size > 0)
            observer_.status(QStringLiteral("Creating: ") + GetFileName(watched_) + QStringLiteral(" [") +
                             FormatFileSize(size) + QLatin1Char(']'));
    }
    // Abort stops the running program: asked to end first, killed when it does not.
    if (abort && process_ && process_->state() != QProcess::NotRunning && !terminating_) {
        // terminating_ makes terminate happen once per run and marks the run as failed in
        // waitForProgram.
        terminating_ = true;
        process_->terminate();
        killTimer_.start(killDelay_);
    }
}
