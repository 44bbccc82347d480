/*
 * Holds the cue point list of one audio file and keeps points_, the data string and the Write
 * button's state in step; every edit re-encodes data_ and emits pointsChanged. A one-second tick
 * asks the player for its position, with at most one request outstanding, and turns the answer
 * into clock signals while the lock is ticked. Seeking is handed to PlayerSeek after the file has
 * been started and the player found again. A generation counter lets stopping the clock discard a
 * reading that arrives afterwards.
 */
#include "player/cuepointtool.h"

#include "core/util/pathtext.h"
#include "platform/playercontrol.h"
#include "platform/prompt.h"
#include "player/ticksource.h"

namespace {

// The largest position a 9-digit point holds.
constexpr qint64 kLargestPoint = 999999999;

}  // namespace

CuePointTool::CuePointTool(PlayerControl& player, Prompt& prompt, TickSource& clockTicks, QObject* parent)
    : QObject(parent), playerControl_(player), prompt_(prompt), clockTicks_(clockTicks), seek_(player, this) {
    clockTicks_.setHandler([this] { onClockTick(); });
}

// The TickSource is held by reference and not owned; stopping it and dropping the handler, which
// captures this, keeps it from calling into this object once destroyed.
CuePointTool::~CuePointTool() {
    clockTicks_.stop();
    clockTicks_.setHandler(nullptr);
}

void CuePointTool::setCredit(const QString& programTitle, const QString& homepage) {
    credit_ = programTitle + QStringLiteral(" (") + homepage + QStringLiteral(")");
}

QString CuePointTool::SeekNoPlayerText() {
    return QStringLiteral("The player must be asociated with M3U files/running!") + QStringLiteral("\n\r") +
           QStringLiteral("   If the player has just loaded please try again.");
}

QString CuePointTool::IntegrationFrameText() { return QStringLiteral("Player Integration"); }

QString CuePointTool::LockText() {
    return QStringLiteral("Lock TPSI clock to the player (Allows seeking in the player to find Cue's)");
}

QString CuePointTool::OneFileOnlyText() {
    return QStringLiteral("The TPSI Tool can only be used with one file at a time");
}

QString CuePointTool::caption() const {
    return playerFound_ ? QStringLiteral("Edit/Recall Cue Points [Player Integration Possible]")
                        : QStringLiteral("Edit/Recall Cue Points");
}

void CuePointTool::Activate(const QString& audioFile) {
    audioFile_ = audioFile;
    Reload();
}

void CuePointTool::Reload() {
    // Write stays disabled unless loadPoints finds valid data.
    setWriteEnabled(false);
    emit firstTabWanted();
    loadPoints();
}

void CuePointTool::loadPoints() {
    points_.clear();
    // The data string always belongs to this file: without valid data it is the empty
    // list's, never the points of the file shown before.
    data_ = CuePoints::Marker();
    const QString line = CuePoints::ReadTpiFile(audioFile_);
    QStringList decoded;
    if (!line.isEmpty() && CuePoints::Decode(line, decoded)) {
        points_ = decoded;
        data_ = line;
        setWriteEnabled(true);
    }
    emit pointsChanged();
}

void CuePointTool::Write() {
    // Re-encoded from the list so the file holds exactly what is shown; Write stays enabled
    // afterwards only while there are points.
    data_ = CuePoints::Encode(points_);
    setWriteEnabled(!points_.isEmpty());
    if (CuePoints::WriteTpiFile(audioFile_, data_, credit_))
        prompt_.information(QStringLiteral("Successfully wrote the Cue points to : ") +
                            GetFileName(audioFile_) + QStringLiteral(".tpi"));
    else
        prompt_.critical(QStringLiteral("Unable to write the TPSI Data file to the Audio file folder"));
}

void CuePointTool::CopyToClipboard(const std::function<void(const QString&)>& setClipboardText) {
    if (setClipboardText) setClipboardText(data_);
    prompt_.information(QStringLiteral("TPSI Data successfully copied to the clipboard"));
}

void CuePointTool::PasteFromClipboard(const QString& clipboardText) {
    if (prompt_.message(QStringLiteral("This will load data into the Tool and Clear the current Cue points"),
                        QString(), PromptIcon::Question, PromptButtons::OkCancel) != PromptAnswer::Ok)
        return;
    if (clipboardText.isEmpty()) return;
    QStringList decoded;
    if (!CuePoints::Decode(clipboardText, decoded)) {
        prompt_.warning(QStringLiteral("Could not parse the TPSI Data string into Cue points"));
        return;
    }
    points_ = decoded;
    // data_ is rebuilt from the decoded points, so extra markers or a trailing line break in the
    // clipboard text do not carry over.
    data_ = CuePoints::Encode(points_);
    setWriteEnabled(true);
    emit pointsChanged();
    emit firstTabWanted();
}

bool CuePointTool::AddPoint(int hours, int minutes, int seconds) {
    const qint64 ms = CuePoints::ClockMilliseconds(hours, minutes, seconds);
    // Refuses zero and negative results and anything past nine digits: 277:46:40 is 1000000000 ms
    // and is refused. Points are appended in the order added, not sorted.
    if (ms <= 0 || ms > kLargestPoint) return false;
    const QString point = CuePoints::PointText(ms);
    if (points_.contains(point)) return false;
    points_ << point;
    pointsEdited();
    return true;
}

void CuePointTool::RemovePoint(int row) {
    if (row < 0 || row >= points_.size()) return;
    points_.removeAt(row);
    pointsEdited();
}

void CuePointTool::ClearAll() {
    if (points_.isEmpty()) return;
    if (prompt_.message(QStringLiteral("Are you sure you want to remove all TPSI references?"), QString(),
                        PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes)
        return;
    points_.clear();
    pointsEdited();
}

void CuePointTool::pointsEdited() {
    data_ = CuePoints::Encode(points_);
    setWriteEnabled(!points_.isEmpty());
    emit pointsChanged();
}

void CuePointTool::SeekToAndPlay(int row, const std::function<void()>& playFile) {
    if (points_.isEmpty()) return;
    // An out-of-range row falls back to the first point rather than failing.
    if (row < 0 || row >= points_.size()) row = 0;
    const qint64 ms = points_.at(row).toLongLong();
    if (!player_.isEmpty()) playerControl_.StopPlayback(player_);
    if (playFile) playFile();
    // Found again: playing the file may have started the player.
    const QString player = playerControl_.LocatePlayerWindow();
    if (player.isEmpty()) {
        prompt_.critical(SeekNoPlayerText());
        return;
    }
    player_ = player;
    // PlayerSeek waits for the player to report playing before it jumps to ms.
    seek_.Start(player, ms);
}

void CuePointTool::setClockRunning(bool running) {
    if (running) {
        if (!clockTicks_.isActive()) clockTicks_.start();
        return;
    }
    clockTicks_.stop();
    // Bumping generation_ makes any reading still in flight be ignored. Clearing readingPending_
    // lets the next tick after a restart ask again.
    ++generation_;
    readingPending_ = false;
}

void CuePointTool::setLockTicked(bool ticked) {
    if (lockTicked_ == ticked) return;
    lockTicked_ = ticked;
    emit lockTickedChanged(ticked);
}

void CuePointTool::onClockTick() {
    // Only one reading is outstanding at a time; ticks that arrive while it is pending are
    // dropped.
    if (readingPending_) return;
    if (player_.isEmpty()) player_ = playerControl_.LocatePlayerWindow();
    if (player_.isEmpty()) {
        setPlayerFound(false);
        return;
    }
    readingPending_ = true;
    const int generation = generation_;
    playerControl_.RequestReading(player_, this, [this, generation](const PlayerReading& reading) {
        // A reply requested before setClockRunning(false) carries an old generation and is
        // discarded.
        if (generation != generation_) return;
        readingPending_ = false;
        if (reading.outcome == PlayerReading::Outcome::Gone) {
            player_.clear();
            setPlayerFound(false);
            return;
        }
        setPlayerFound(true);
        // A player that answers at all keeps playerFound true. The clock only moves when the lock
        // is ticked and the outcome is Answered; other outcomes leave clock_ as it was.
        if (!lockTicked_ || reading.outcome != PlayerReading::Outcome::Answered) return;
        clock_ = CuePoints::ClockFromPosition(reading.outputTime);
        emit clockChanged(clock_.hours, clock_.minutes, clock_.seconds);
    });
}

void CuePointTool::setPlayerFound(bool found) {
    // Losing the player always unticks the lock, even when it was already marked lost, so the lock
    // cannot stay ticked without a player.
    if (!found) setLockTicked(false);
    if (playerFound_ == found) return;
    playerFound_ = found;
    emit playerStateChanged(found);
}

void CuePointTool::setWriteEnabled(bool enabled) {
    // The signal fires only on a real change.
    if (writeEnabled_ == enabled) return;
    writeEnabled_ = enabled;
    emit writeEnabledChanged(enabled);
}
