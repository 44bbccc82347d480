#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "player/cuepoints.h"
#include "player/playerseek.h"

class PlayerControl;
class Prompt;
class TickSource;

// "Edit/Recall Cue Points" without its widgets: the cue points of one audio file, their
// .tpi file and data string, seeking the player to a point, and the clock that follows
// the player. The window shows points() (each with ClockText), enables "&Write" as
// writeEnabled() says, and follows the player state and clock this engine announces.
// Playing the file ("Preview", and before a seek) is the window's: it hands a function
// that plays the selection.
class CuePointTool : public QObject {
    Q_OBJECT
public:
    // clockTicks: the tool's one-second clock (TimerTickSource(1000) in the program).
    CuePointTool(PlayerControl& player, Prompt& prompt, TickSource& clockTicks, QObject* parent = nullptr);
    ~CuePointTool() override;

    // The credit line of written .tpi files: "Encoded with: " + title + " (" + homepage + ")".
    void setCredit(const QString& programTitle, const QString& homepage);
    // How long a seek waits for the player to report that it plays (10 s).
    void setSeekWaitLimit(int ms) { seek_.setWaitLimit(ms); }

    // Each activation, for the file worked on: "&Write" disabled, first tab, Reload.
    void Activate(const QString& audioFile);
    // The toolbar's Reload: "&Write" disabled, first tab, the points of the file's .tpi
    // file (none when it has no valid data).
    void Reload();
    // The toolbar's Write: writes the .tpi file beside the audio file and says how it went.
    void Write();
    // "Copy to Clipboard": setClipboardText gets the data string.
    void CopyToClipboard(const std::function<void(const QString&)>& setClipboardText);
    // "Paste from Clipboard" of the clipboard's text, after asking; Cancel, an empty
    // clipboard or data that is refused change nothing.
    void PasteFromClipboard(const QString& clipboardText);
    // "+ Add New Cue point to list >>". False when the point was already there or is 0.
    bool AddPoint(int hours, int minutes, int seconds);
    // "Remove Selected".
    void RemovePoint(int row);
    // "Clr All", after asking.
    void ClearAll();
    // "Seek to and Play Selected>>" for row (the first when row is no row): stops the
    // player, plays the file through playFile, finds the player and, once it plays,
    // jumps to the point.
    void SeekToAndPlay(int row, const std::function<void()>& playFile);

    // The clock runs while the window is shown.
    void setClockRunning(bool running);
    // "Lock TPSI clock to the player".
    void setLockTicked(bool ticked);

    const QString& audioFile() const { return audioFile_; }
    const QStringList& points() const { return points_; }
    const QString& dataString() const { return data_; }
    bool writeEnabled() const { return writeEnabled_; }
    bool playerFound() const { return playerFound_; }
    bool lockTicked() const { return lockTicked_; }
    CuePoints::Clock clock() const { return clock_; }
    QString caption() const;
    PlayerSeek& seek() { return seek_; }

    // Fixed texts that name the player, and the notice for a selection of several rows.
    static QString SeekNoPlayerText();
    static QString IntegrationFrameText();
    static QString LockText();
    static QString OneFileOnlyText();

signals:
    void pointsChanged();
    void writeEnabledChanged(bool enabled);
    void firstTabWanted();
    // The player appeared or vanished: caption, the lock's enabled state (and, when it
    // vanished, its tick) and "Seek to and Play Selected>>" follow.
    void playerStateChanged(bool found);
    void lockTickedChanged(bool ticked);
    // The clock lists show this position.
    void clockChanged(int hours, int minutes, int seconds);

private:
    void loadPoints();
    void onClockTick();
    void setPlayerFound(bool found);
    void setWriteEnabled(bool enabled);
    void pointsEdited();

    PlayerControl& playerControl_;
    Prompt& prompt_;
    TickSource& clockTicks_;
    PlayerSeek seek_;
    QString credit_;
    QString audioFile_;
    QStringList points_;
    QString data_ = CuePoints::Marker();
    bool writeEnabled_ = false;
    bool lockTicked_ = true;
    bool playerFound_ = false;
    QString player_;  // the player last found: its unique bus name
    CuePoints::Clock clock_;
    bool readingPending_ = false;
    int generation_ = 0;
};
