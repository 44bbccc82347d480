/*
 * Drives auto-shutdown: the tick source calls onTick, which asks PlayerControl for one reading at
 * a time, and onReading turns each answer into a playing or silent count. When that count reaches
 * kSilentTicksToPowerOff, powerOff hands the request to PowerOffControl. Start runs the permission
 * and confirmation questions before the window is shown. Show, TogglePause, Abort and Close reset
 * or stop the count, raising generation_ so that a reading callback still under way sees a changed
 * value and is ignored. The window follows only the labelChanged, progressChanged and
 * pauseCaptionChanged signals, each sent only when its value really changes.
 */
#include "player/shutdownmonitor.h"

#include "platform/playercontrol.h"
#include "platform/poweroffcontrol.h"
#include "platform/prompt.h"
#include "player/ticksource.h"

namespace {

// A position below this (ms) counts as silence: nothing plays, or a track has only
// just begun.
constexpr qint64 kPlayingThresholdMs = 1000;

// The "&" marks the mnemonic letter of the button caption, as Qt buttons read it.
const QString kPause = QStringLiteral("&Pause>");
const QString kResume = QStringLiteral("&Resume>");
const QString kMonitoring = QStringLiteral("Monitoring...");
const QString kHalted = QStringLiteral("Halted...");

}  // namespace

ShutdownMonitor::ShutdownMonitor(PlayerControl& player, PowerOffControl& power, Prompt& prompt,
                                 TickSource& ticks, QObject* parent)
    : QObject(parent), playerControl_(player), power_(power), prompt_(prompt), ticks_(ticks) {
    // The handler captures this, which is why the destructor has to clear it again.
    ticks_.setHandler([this] { onTick(); });
}

// ticks_ is only referenced, not owned, so it can outlive the monitor; stopping it and dropping
// the handler keeps a later tick from calling into a destroyed object.
ShutdownMonitor::~ShutdownMonitor() {
    ticks_.stop();
    ticks_.setHandler(nullptr);
}

QString ShutdownMonitor::HeadingText() {
    return QStringLiteral("Auto-Shutdown - Monitoring player activity...");
}
QString ShutdownMonitor::NoPlayerText() {
    return QStringLiteral("Could not find the player running on the system.");
}
QString ShutdownMonitor::PluginHintText() {
    return QStringLiteral("If you are running a player, you may need its MPRIS 2 plugin installed.");
}
QString ShutdownMonitor::ConfirmText() {
    return QStringLiteral("The computer will be shut down when the player stops playing for 25 seconds.");
}
QString ShutdownMonitor::PlayerGoneText() {
    return QStringLiteral(
        "The player was detected to be no longer running on the system, the process will halt.");
}
QString ShutdownMonitor::PowerOffRefusedText() {
    return QStringLiteral(
        "The system does not allow this program to power the computer off, so the computer cannot be shut "
        "down when the player stops playing.");
}
QString ShutdownMonitor::PowerOffFailedText(const QString& reason) {
    QString text = QStringLiteral("The computer could not be powered off. The playlist editor stays open.");
    // A non-empty reason is appended after a blank line; an empty reason leaves the fixed text
    // unchanged.
    if (!reason.isEmpty()) text += QStringLiteral("\n\n") + reason;
    return text;
}
QString ShutdownMonitor::ShuttingDownText() { return QStringLiteral("Shutting Down the computer..."); }
// The countdown runs from the progress range: silentTicks 2 gives 25 - 2, "Shutting down in 23
// Seconds...", and silentTicks 25 gives 0.
QString ShutdownMonitor::CountdownText(int silentTicks) {
    return QStringLiteral("Shutting down in ") + QString::number(kProgressMaximum - silentTicks) +
           QStringLiteral(" Seconds...");
}

void ShutdownMonitor::Start(std::function<bool()> querySaveChanges) {
    // The questions below wait for the system and the user; a second click meanwhile
    // starts nothing.
    if (starting_ || state_ == State::ShuttingDown) return;
    if (playerControl_.LocatePlayerWindow().isEmpty()) {
        prompt_.warning(NoPlayerText());
        prompt_.information(PluginHintText());
        return;
    }
    // The guard is set only once a player has been found, and the callback clears it first thing,
    // so every outcome frees it, a refusal included.
    starting_ = true;
    // Asked now, so a user whose system refuses is told before leaving the machine.
    power_.CanPowerOff(
        this, [this, querySaveChanges = std::move(querySaveChanges)](PowerOffPermission permission) {
            starting_ = false;
            if (!PowerOffAllowed(permission)) {
                prompt_.warning(PowerOffRefusedText());
                return;
            }
            if (prompt_.message(ConfirmText(), QString(), PromptIcon::Question, PromptButtons::OkCancel) !=
                PromptAnswer::Ok)
                return;
            // An empty querySaveChanges counts as agreement.
            if (querySaveChanges && !querySaveChanges()) return;
            emit showWanted();
        });
}

void ShutdownMonitor::Show() {
    if (state_ == State::ShuttingDown) return;
    // Stopping the ticks, raising generation_ and clearing readingPending_ together discard any
    // reading still under way, so the fresh count really starts from zero.
    ticks_.stop();
    ++generation_;
    readingPending_ = false;
    silentTicks_ = 0;
    playingStep_ = 0;
    setProgress(0);
    setPauseCaption(kPause);
    setLabel(kMonitoring);
    player_ = playerControl_.LocatePlayerWindow();
    // With no player found, the state becomes Halted, player_ stays empty and no ticks start.
    state_ = State::Halted;
    if (!player_.isEmpty()) {
        state_ = State::Monitoring;
        ticks_.start();
    }
}

void ShutdownMonitor::TogglePause() {
    if (state_ == State::Hidden || state_ == State::ShuttingDown) return;
    ++generation_;
    readingPending_ = false;
    // The direction of the toggle is decided by whether ticks_ is running, not by state_.
    if (ticks_.isActive()) {
        ticks_.stop();
        state_ = State::Halted;
        setPauseCaption(kResume);
        setLabel(kHalted);
    } else {
        state_ = State::Monitoring;
        ticks_.start();
        setPauseCaption(kPause);
        setLabel(kMonitoring);
    }
}

void ShutdownMonitor::Abort() {
    if (state_ == State::ShuttingDown) return;
    Close();
    emit hideWanted();
}

void ShutdownMonitor::Close() {
    if (state_ == State::ShuttingDown) return;
    ticks_.stop();
    ++generation_;
    readingPending_ = false;
    state_ = State::Hidden;
}

void ShutdownMonitor::onTick() {
    // The bar shows the count from before this tick's reading, so it trails the label by one
    // reading.
    setProgress(silentTicks_);
    // One question to the player at a time: a slow answer makes the ticks meanwhile
    // count for nothing rather than pile up.
    if (readingPending_) return;
    readingPending_ = true;
    const int generation = generation_;
    playerControl_.RequestReading(player_, this, [this, generation](const PlayerReading& reading) {
        // An answer to a question asked before a stop or restart leaves every field untouched.
        if (generation != generation_) return;
        readingPending_ = false;
        if (!ticks_.isActive()) return;
        const bool gone = reading.outcome == PlayerReading::Outcome::Gone;
        // Gone, or any other outcome that is not Answered, counts as silent, and so does a
        // position under 1000 ms: 999 ms is silent, 1000 ms is playing.
        const bool playing =
            reading.outcome == PlayerReading::Outcome::Answered && reading.outputTime >= kPlayingThresholdMs;
        onReading(playing, gone);
    });
}

void ShutdownMonitor::onReading(bool playing, bool gone) {
    if (gone) {
        ticks_.stop();
        ++generation_;
        state_ = State::Hidden;
        prompt_.warning(PlayerGoneText());
        emit hideWanted();
        return;
    }
    if (playing) {
        // playingStep_ cycles 1, 2, 3, 4, 1, so the label shows one to four dots; any playing
        // reading resets the silent count to zero.
        playingStep_ = playingStep_ % 4 + 1;
        setLabel(QStringLiteral("Playing") + QString(playingStep_, QLatin1Char('.')));
        silentTicks_ = 0;
        return;
    }
    // The first two silent readings in a row leave the label as it is. The third one (count 2)
    // shows 23 seconds. The 26th one shows 0 and raises the count to 26, which powers off.
    if (silentTicks_ > 1) setLabel(CountdownText(silentTicks_));
    ++silentTicks_;
    if (silentTicks_ >= kSilentTicksToPowerOff) powerOff();
}

void ShutdownMonitor::powerOff() {
    setLabel(ShuttingDownText());
    ticks_.stop();
    ++generation_;
    // ShuttingDown is set before the state saver runs and before the request goes out, so Start,
    // Show, TogglePause, Abort and Close all return at once until the answer arrives.
    state_ = State::ShuttingDown;
    if (saveState_) saveState_();
    power_.PowerOff(this, [this](bool accepted, const QString& reason) {
        if (accepted) {
            emit programEndWanted();
            return;
        }
        // After a refusal the ticks are already stopped and the count is left as it was; the next
        // Show resets it.
        state_ = State::Hidden;
        prompt_.critical(PowerOffFailedText(reason));
        emit hideWanted();
    });
}

void ShutdownMonitor::setLabel(const QString& text) {
    // Each of these setters emits only on a real change; because label_ and pauseCaption_ start
    // empty, the first Show emits both.
    if (label_ == text) return;
    label_ = text;
    emit labelChanged(text);
}

void ShutdownMonitor::setProgress(int value) {
    if (progress_ == value) return;
    progress_ = value;
    emit progressChanged(value);
}

void ShutdownMonitor::setPauseCaption(const QString& caption) {
    if (pauseCaption_ == caption) return;
    pauseCaption_ = caption;
    emit pauseCaptionChanged(caption);
}
