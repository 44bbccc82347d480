/*
 * Runs one encoder/decoder job over the playlist's selected rows as a fixed sequence of numbered
 * steps. run() resets all per-job state, starts the log and announces the job, then runSteps()
 * builds the file list, checks folders and encoder programs, builds the slot command list, shows
 * it as task rows, vets every planned output name, and hands each file's slots to the SlotRunner
 * in turn. The SlotObserver overrides turn the runner's reports into Qt signals, and
 * abortRequested lets the runner see the flag that requestAbort sets. After the loop the playlist
 * is updated from newFiles_, and run() closes the log, saves the setup and may show a summary.
 */
#include "encoding/encodejob.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "core/playlist/mainlist.h"
#include "core/util/fileio.h"
#include "core/util/pathtext.h"
#include "encoding/encoderows.h"
#include "encoding/filesafety.h"
#include "encoding/jobplanner.h"
#include "platform/appdirs.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"
#include "platform/settingsstore.h"

namespace {

// Every job start hands the log this header followed by the playlist's base caption.
const QString kLogHeader = QStringLiteral(" [Encoder/Decoder Logfile]===============================");

// A folder text as the job uses it: trimmed, one trailing "/" removed (the root stays).
QString JobFolder(const QString& text) {
    QString folder = text.trimmed();
    // The size check keeps the root intact, so "/" stays "/" while "/music/" becomes "/music";
    // only one slash is chopped, so "/a//" becomes "/a/".
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder;
}

// An encoder path counts only when it names an existing regular file with execute permission; an
// empty path always fails.
bool IsProgram(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isExecutable();
}

// QFileInfo::exists follows links, so a dangling symlink reports false; the isSymLink test still
// counts such a link because its name is taken either way.
bool ExistsAsName(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

}  // namespace

// For example, 3 and "/out/a.mp3" give "3 output file(s) of this job already exist, the first:
// /out/a.mp3", followed by a blank line and the meaning of the three buttons.
QString EncodeJobTexts::ExistingOutputsQuestion(int count, const QString& first) {
    return QString::number(count) + QStringLiteral(" output file(s) of this job already exist, the first: ") +
           first +
           QStringLiteral("\n\nYes replaces them, No skips the files they belong to, Cancel stops the job.");
}

// runner_ receives log_ and this object as its observer; log_ is declared before runner_, so it is
// already constructed when runner_ is built.
EncodeJob::EncodeJob(EncodeRows& rows, Prompt& prompt, QObject* parent)
    : QObject(parent), rows_(rows), prompt_(prompt), runner_(log_, *this) {}

EncodeJob::~EncodeJob() = default;

void EncodeJob::setSettingsStore(SettingsStore* store, const QString& application) {
    store_ = store;
    application_ = application;
}

// An explicit path wins; otherwise "Enc_Dec.log" is appended to the data folder without adding a
// separator, and an empty data folder gives an empty path, which leaves the log off disc.
QString EncodeJob::logPath() const {
    if (!logPath_.isEmpty()) return logPath_;
    const QString data = AppDirs::DataDir();
    return data.isEmpty() ? QString() : data + QStringLiteral("Enc_Dec.log");
}

// The result is stored, so the fallback sticks: a vanished destination becomes defaultDestination
// if that is a folder, else empty.
QString EncodeJob::destinationForOpening(const QString& defaultDestination) {
    if (!IsFolder(currentDestination_))
        currentDestination_ = IsFolder(defaultDestination) ? defaultDestination : QString();
    return currentDestination_;
}

void EncodeJob::setKillDelay(int milliseconds) { runner_.setKillDelay(milliseconds); }

// Ignored when no job runs; run() also resets flags_ at its start, so an abort never carries over
// into the next job.
void EncodeJob::requestAbort() {
    if (!running_) return;
    flags_.abort = true;
    emit indicatorChanged(QStringLiteral("Please Wait while the last job completes..."));
}

// --- SlotObserver ------------------------------------------------------------------------------

void EncodeJob::taskStatus(int row, const QString& text, TaskState state) {
    emit taskStatusChanged(row, text, state);
}
// The overall bar's maximum is the task row count plus one; runSteps sets it to 1 when processing
// starts and back to 0 at the end.
void EncodeJob::overallProgress(int value) { emit overallProgressChanged(value, taskRows_ + 1); }
void EncodeJob::currentProgress(int value, int maximum) { emit currentProgressChanged(value, maximum); }
void EncodeJob::indicator(const QString& text) { emit indicatorChanged(text); }
void EncodeJob::status(const QString& text) { emit statusTextChanged(text); }
void EncodeJob::output(const QString& text) { emit outputReceived(text); }

// --- RunJob --------------------------------------------------------------------------------------

JobOutcome EncodeJob::run(const EncodeJobRequest& request) {
    // Re-entry guard: the event loop keeps running during a job, so a second click on Process
    // could reach run() again.
    if (running_) return JobOutcome::Refused;
    running_ = true;
    request_ = request;
    // Every per-job member is reset here, so getters such as fileList() and newFiles() describe
    // only the last job once it ends.
    flags_ = JobFlags{};
    files_.clear();
    sourcePositions_.clear();
    commands_.clear();
    newFiles_.clear();
    refusals_.clear();
    skipped_.clear();
    taskRows_ = 0;
    processed_ = 0;
    endText_.clear();

    // Step 1: the log (on disc only with OCL).
    log_.start(kLogHeader + MainList::BaseCaption(), request_.setup.OCL ? logPath() : QString());
    // Step 2.
    emit runningChanged(true);
    emit progressPageWanted();
    emit indicatorChanged(QStringLiteral("Creating script for operations - please wait..."));

    // Every return from runSteps, refusals included, comes back here, so the log, the temporary
    // folder, the running flag and the saved setup are always handled.
    const JobOutcome outcome = runSteps();

    // Step 11.
    if (request_.setup.OCL) {
        log_.add(QStringLiteral("PROCESS COMPLETE"));
        log_.finish();
        // The log is opened in the shell only when OCL and OSC are both set and a shell was given.
        if (request_.setup.OSC && shell_) shell_->open(log_.filePath());
    }
    // Releasing the QTemporaryDir removes the job's scratch folder together with the temporary WAV
    // inside it.
    jobFolder_.reset();
    running_ = false;
    emit runningChanged(false);
    // The setup is saved after every job, refused and cancelled ones included.
    if (store_) WriteEncDecSetup(*store_, application_, request_.setup);

    // Step 12.
    if (request_.setup.OSS && processed_ > 0) {
        // Failed files leave an empty entry in newFiles_; for example, 5 entries with 2 empty
        // report "3/5 files".
        const qsizetype created = newFiles_.size() - newFiles_.count(QString());
        prompt_.information(QStringLiteral("Successfully encoded/re-encoded/decoded ") +
                            QString::number(created) + QLatin1Char('/') + QString::number(files_.size()) +
                            QStringLiteral(" files"));
    }
    return outcome;
}

// Steps 3 to 10. It returns Refused or Cancelled before any slot has run; otherwise it returns the
// loop's outcome.
JobOutcome EncodeJob::runSteps() {
    // Step 3.
    buildFileList();
    // Step 4.
    currentDestination_ = JobFolder(request_.destinationText);
    tempFolder_ = JobFolder(request_.tempFolder);
    // The paths are trimmed before startChecks tests them as programs and before they reach the
    // runner.
    request_.encoders.lame = request_.encoders.lame.trimmed();
    request_.encoders.audiocv = request_.encoders.audiocv.trimmed();
    request_.encoders.flac = request_.encoders.flac.trimmed();
    log_.add(QStringLiteral("PROC: Grabbed Current Encoder Settings"));
    // Step 5.
    if (!startChecks()) return JobOutcome::Refused;
    // Step 6: the temporary WAV lives in a folder of this job's own, so two jobs (or two
    // users) never share it.
    jobFolder_ =
        std::make_unique<QTemporaryDir>(JoinPath(tempFolder_, QStringLiteral("krvple-encode-XXXXXX")));
    // Creation fails when the folder cannot be made inside tempFolder_; the same text as for an
    // invalid temporary folder is shown.
    if (!jobFolder_->isValid()) {
        refuse(
            QStringLiteral("The temporary folder specified is not valid! Please check the main application "
                           "settings to correct this."));
        return JobOutcome::Refused;
    }
    // Every file of the job reuses this one WAV name inside the job folder.
    tempWav_ = JoinPath(jobFolder_->path(), QStringLiteral("KPL00.wav"));
    emit currentProgressChanged(0, int(files_.size()));
    emit indicatorChanged(QStringLiteral("Building command list..."));
    // The rest of the job reads commands_ as kSlotsPerFile codes per file, indexed by file times
    // kSlotsPerFile plus the slot.
    if (!BuildCommandList(request_.mode, files_, request_.setup, commands_)) {
        refuse(QStringLiteral("CommandList alignment error. Aborting"));
        return JobOutcome::Refused;
    }
    emit currentProgressChanged(int(files_.size()), int(files_.size()));
    log_.add(QStringLiteral("PROC: Built Command List"));
    showScript();
    // Choosing Cancel at the existing-outputs question ends the job here, before any file is
    // touched.
    if (!checkTargets()) return JobOutcome::Cancelled;

    // Step 7.
    emit overallProgressChanged(1, taskRows_ + 1);
    // The loop starts from clear flags.
    flags_ = JobFlags{};
    runner_.resetTaskRows();
    SlotRunner::Setup setup;
    setup.encoders = request_.encoders;
    setup.mp3 = request_.mp3;
    setup.ogg = request_.ogg;
    setup.flac = request_.flac;
    setup.showConsole = request_.setup.OSC;
    setup.subFolders = request_.setup.CFD;
    // The runner's scratch files go into the job's own folder, which is removed when run() ends.
    setup.scratchFolder = jobFolder_->path();
    setup.tagCopier = &tagCopier_;
    runner_.configure(setup);
    emit indicatorChanged(QStringLiteral("Process started..."));
    log_.add(QStringLiteral("PROC: Started Processing Files"));

    // Step 8.
    for (qsizetype i = 0; i < files_.size(); ++i) {
        processFile(i);
        ++processed_;
        log_.flush();
        // Abort always stops the loop. With ERO, a failed file stops it too, unless its failure is
        // a skip the user chose with No.
        const bool stopOnError = request_.setup.ERO && flags_.error && !skipped_[std::size_t(i)];
        if (stopOnError || flags_.abort) break;
        // Each pass that does not stop the loop clears the error, so after the loop the flag is
        // set only when ERO broke it off.
        flags_.error = false;
    }

    // Step 9.
    updatePlaylist();
    // Step 10.
    if (request_.openFolderAfter && shell_) shell_->explore(currentDestination_);
    emit overallProgressChanged(0, taskRows_ + 1);
    // Abort wins over error. Because of the clearing above, a job without ERO whose files failed
    // still ends with the created count.
    if (flags_.abort)
        endText_ = QStringLiteral("User aborted process.");
    else if (flags_.error)
        endText_ = QStringLiteral("An error occured during processing.");
    else
        endText_ = QStringLiteral("Process completed - created: ") +
                   QString::number(newFiles_.size() - newFiles_.count(QString())) +
                   QStringLiteral(" new files");
    emit indicatorChanged(endText_);
    if (flags_.abort) return JobOutcome::Aborted;
    return flags_.error && request_.setup.ERO ? JobOutcome::StoppedOnError : JobOutcome::Completed;
}

// Refusals always appear as a critical message with only an OK button.
void EncodeJob::refuse(const QString& message) {
    prompt_.message(message, QString(), PromptIcon::Critical, PromptButtons::Ok);
}

// sourcePositions_ keeps the 1-based playlist row of each kept file, so files_[k] and
// sourcePositions_[k] stay paired for the PRS update.
void EncodeJob::buildFileList() {
    const int count = rows_.rowCount();
    emit currentProgressChanged(0, count);
    emit indicatorChanged(QStringLiteral("Building list of files..."));
    const std::vector<int> selected = rows_.selectedRows();
    files_.reserve(qsizetype(selected.size()));
    for (int row : selected) {
        const QString path = rows_.rowPath(row);
        // Inputs that vanished since they were selected are dropped silently.
        if (!QFileInfo(path).isFile()) continue;
        files_.append(path);
        sourcePositions_.push_back(row + 1);
    }
    emit currentProgressChanged(count, count);
}

// The checks run in a fixed order and stop at the first failure, so only one message is shown;
// only the destination failure also asks for the settings page.
bool EncodeJob::startChecks() {
    const QString suffix =
        QStringLiteral(" encoder/decoder! Please check the main application settings to correct this.");
    if (!IsFolder(tempFolder_)) {
        refuse(
            QStringLiteral("The temporary folder specified is not valid! Please check the main application "
                           "settings to correct this."));
        return false;
    }
    if (!IsFolder(currentDestination_)) {
        refuse(
            QStringLiteral("The destination folder specified is not valid! Please check the settings to "
                           "correct this."));
        emit settingsPageWanted();
        return false;
    }
    if (!IsProgram(request_.encoders.audiocv)) {
        refuse(QStringLiteral("Could not find the audiocv") + suffix);
        return false;
    }
    if (!IsProgram(request_.encoders.lame)) {
        refuse(QStringLiteral("Could not find the lame") + suffix);
        return false;
    }
    if (!IsProgram(request_.encoders.flac)) {
        refuse(QStringLiteral("Could not find the flac") + suffix);
        return false;
    }
    return true;
}

// One task row is added per non-Null slot, in file and slot order. For example, two files with 3
// and 2 live slots give taskRows_ 5 and an overall maximum of 6.
void EncodeJob::showScript() {
    emit tasksCleared();
    emit currentProgressChanged(0, int(files_.size()));
    emit indicatorChanged(QStringLiteral("Processing script..."));
    taskRows_ = 0;
    for (qsizetype i = 0; i < files_.size(); ++i) {
        const QString name = GetFileName(files_[i]);
        for (int slot = 0; slot < kSlotsPerFile; ++slot) {
            const SlotCode code = commands_[std::size_t(i * kSlotsPerFile + slot)];
            if (code == SlotCode::Null) continue;
            emit taskAdded(OperationText(code, name));
            ++taskRows_;
        }
    }
    emit currentProgressChanged(int(files_.size()), int(files_.size()));
}

// Before anything runs: outputs that would meet inputs or each other fail their file, and
// outputs that exist already are asked about once. Returns false when the user cancels.
bool EncodeJob::checkTargets() {
    const qsizetype count = files_.size();
    refusals_ = QStringList(count, QString());
    skipped_.assign(std::size_t(count), 0);
    // Two playlist rows naming the same file give that location a count of 2.
    QHash<QString, int> inputs;  // location -> how many inputs are there
    QStringList inputKeys;
    inputKeys.reserve(count);
    for (const QString& file : files_) {
        inputKeys.append(FileLocationKey(file));
        ++inputs[inputKeys.constLast()];
    }
    QSet<QString> claimed;
    std::vector<qsizetype> existing;
    QString firstExisting;
    int existingCount = 0;
    const EncDecSetup& setup = request_.setup;
    for (qsizetype i = 0; i < count; ++i) {
        const QString& in = files_[i];
        const PlannedNames names = PlanNames(in, i + 1, request_.mode, setup, currentDestination_);
        // Targets in order: the short output name, then under CFD the short and final names inside
        // the input's subfolder; the final output name is always last.
        QStringList targets{names.sOutFile};
        QString finalOut = names.outFile;
        if (setup.CFD) {
            const QString folder = JoinPath(names.destination, SubFolderName(in));
            targets << JoinPath(folder, GetFileName(names.sOutFile));
            finalOut = JoinPath(folder, GetFileName(names.outFile));
        }
        targets << finalOut;
        const QString& own = inputKeys[i];
        QStringList keys;
        QString refusal;
        for (qsizetype t = 0; t < targets.size(); ++t) {
            keys << FileLocationKey(targets[t]);
            const QString& key = keys.constLast();
            const bool isFinal = t == targets.size() - 1;
            // Another input (or this one, for a name the encoder writes) is never overwritten.
            const int atKey = inputs.value(key);
            // Holding any other input refuses the key; for example, a count of 2 at this file's
            // own key does. The input's own key is allowed only for the final name.
            if (atKey > (key == own ? 1 : 0) || (key == own && !isFinal))
                refusal = EncodeJobTexts::ReplacesInput();
            else if (claimed.contains(key) && refusal.isEmpty())
                refusal = EncodeJobTexts::DuplicateOutput();
        }
        // A refused file claims none of its names, so it cannot make a later file a duplicate.
        if (!refusal.isEmpty()) {
            refusals_[i] = refusal;
            continue;
        }
        for (const QString& key : keys) claimed.insert(key);
        bool exists = false;
        for (qsizetype t = 0; t < targets.size(); ++t) {
            const bool isFinal = t == targets.size() - 1;
            // The one planned replacement: with DRF the new file replaces its source.
            if (isFinal && keys[t] == own && setup.DRF) continue;
            // existingCount counts names, not files: a file with two existing targets adds 2.
            if (ExistsAsName(targets[t])) {
                if (firstExisting.isEmpty()) firstExisting = targets[t];
                ++existingCount;
                exists = true;
            }
        }
        if (exists) existing.push_back(i);
    }
    if (existing.empty()) return true;
    const PromptAnswer answer =
        prompt_.message(EncodeJobTexts::ExistingOutputsQuestion(existingCount, firstExisting), QString(),
                        PromptIcon::Question, PromptButtons::YesNoCancel);
    // Yes keeps every plan; any answer other than Yes or No is treated as Cancel.
    if (answer == PromptAnswer::Yes) return true;
    if (answer != PromptAnswer::No) return false;
    // Only files with an existing target are skipped; their skipped_ mark lets the ERO check go on
    // past them.
    for (qsizetype i : existing) {
        refusals_[i] = EncodeJobTexts::Skipped();
        skipped_[std::size_t(i)] = 1;
    }
    return true;
}

void EncodeJob::processFile(qsizetype index) {
    const QString& in = files_[index];
    log_.add(QStringLiteral("PROC STARTED: file:") + in);
    // A file that is missing or was refused in checkTargets still enters its slots, but with the
    // error set and its reason; the missing-file reason takes priority.
    if (!QFileInfo::exists(in)) {
        flags_.error = true;
        flags_.reason = QStringLiteral("Input file not found");
    } else if (!refusals_[index].isEmpty()) {
        flags_.error = true;
        flags_.reason = refusals_[index];
    }
    // Under DII the outputs go next to each input, and the new folder stays as currentDestination_
    // after the job.
    if (request_.setup.DII) currentDestination_ = FolderOf(in);
    // index + 1 is the file's 1-based number within the job.
    const PlannedNames names = PlanNames(in, index + 1, request_.mode, request_.setup, currentDestination_);
    SlotFile file;
    file.inFile = in;
    file.sInFile = GetShortPath(in);
    file.outFile = names.outFile;
    file.sOutFile = names.sOutFile;
    file.tempWav = tempWav_;
    file.destination = names.destination;
    log_.add(QStringLiteral("INFILE: ") + file.inFile);
    log_.add(QStringLiteral("SINFILE: ") + file.sInFile);
    log_.add(QStringLiteral("OUTFILE: ") + file.outFile);
    log_.add(QStringLiteral("SOUTFILE: ") + file.sOutFile);
    log_.add(QStringLiteral("PROC: Determine Actions"));
    // This file's slots start at index times kSlotsPerFile; for index 2 that is 2*kSlotsPerFile.
    const std::size_t first = std::size_t(index) * kSlotsPerFile;
    for (int slot = 0; slot < kSlotsPerFile; ++slot)
        log_.add(SlotCodeName(commands_[first + std::size_t(slot)]));

    // The tags are read before any slot can delete the source.
    CopiedTags tags;
    // Tags are not read for a file that has already failed, in DecodeToWav mode, or for .wav
    // inputs of any case. Because tags is local, its address is valid only during the slot loop
    // below.
    bool haveTags = false;
    if (!flags_.error && request_.mode != JobMode::DecodeToWav &&
        GetFileExtension(in).compare(QLatin1String(".wav"), Qt::CaseInsensitive) != 0)
        haveTags = tagCopier_.read(in, tags, jobFolder_->path());
    file.tags = haveTags ? &tags : nullptr;

    for (int slot = 0; slot < kSlotsPerFile; ++slot)
        runner_.runSlot(commands_[first + std::size_t(slot)], file, flags_);
    // The empty entry for a failed file keeps newFiles_ index-aligned with files_ and
    // sourcePositions_.
    newFiles_.append(flags_.error ? QString() : file.outFile);
}

// PAE appends each new file. PRS, used only when PAE is off, replaces each source row at its saved
// position.
void EncodeJob::updatePlaylist() {
    const EncDecSetup& setup = request_.setup;
    bool changed = false;
    if (setup.PAE) {
        emit statusTextChanged(QStringLiteral("Updating playlist with new files at end..."));
        for (const QString& path : newFiles_) {
            if (path.isEmpty()) continue;
            rows_.insertFile(path, 0);
            changed = true;
        }
    } else if (setup.PRS) {
        emit statusTextChanged(QStringLiteral("Replacing source items in playlist with new files..."));
        for (qsizetype k = 0; k < newFiles_.size(); ++k) {
            if (newFiles_[k].isEmpty()) continue;
            // Positions were recorded before any change. Each replacement removes one row and
            // inserts one at the same place, so later positions stay valid.
            const int position = sourcePositions_[std::size_t(k)];
            rows_.removeRow(position);
            rows_.insertFile(newFiles_[k], position);
            changed = true;
        }
    }
    // Listeners are told once, and only when at least one row changed.
    if (changed) {
        rows_.markPlaylistChanged();
        rows_.rowsUpdated();
    }
}
