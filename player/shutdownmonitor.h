#pragma once

#include <QObject>
#include <QString>
#include <functional>

class PlayerControl;
class PowerOffControl;
class Prompt;
class TickSource;

// The shutdown monitor: powers the computer off once the player has been silent for 26
// ticks of its one-second clock. A tick counts as silent unless the player reports a
// position of 1000 ms or more (a paused player that still reports its place counts as
// playing; a stopped one, and the first second of a track, do not).
//
// The monitor binds to the player found when it is shown: that player leaving the bus
// ends the monitoring with a warning, never with a power-off. A refused or failed
// power-off is reported and the program stays open. The window (player/ui) shows the
// label, progress and button caption this engine announces.
class ShutdownMonitor : public QObject {
    Q_OBJECT
public:
    enum class State { Hidden, Monitoring, Halted, ShuttingDown };

    // Range of the progress bar, and the count of silent ticks that powers off.
    static constexpr int kProgressMaximum = 25;
    static constexpr int kSilentTicksToPowerOff = 26;

    // ticks: the one-second clock (TimerTickSource(1000) in the program).
    ShutdownMonitor(PlayerControl& player, PowerOffControl& power, Prompt& prompt, TickSource& ticks,
                    QObject* parent = nullptr);
    ~ShutdownMonitor() override;

    // What is saved before the power-off, as at a normal exit (the session state, and
    // the clean-exit mark).
    void setStateSaver(std::function<void()> saveState) { saveState_ = std::move(saveState); }

    // The menu command: finds the player, asks the system whether it may power off, asks
    // the user, then querySaveChanges (the question asked at exit; false stops). When
    // everything agrees, emits showWanted and the window shows itself and calls Show.
    void Start(std::function<bool()> querySaveChanges);
    // The window is being shown: a fresh count, bound to the player running now.
    void Show();
    // "&Pause>" / "&Resume>".
    void TogglePause();
    // "&X": stops monitoring and hides the window.
    void Abort();
    // The window was closed by its close box: stops monitoring.
    void Close();

    State state() const { return state_; }
    int silentTicks() const { return silentTicks_; }
    const QString& label() const { return label_; }
    int progress() const { return progress_; }
    const QString& pauseCaption() const { return pauseCaption_; }
    // Unique bus name of the player watched, "" when none.
    const QString& player() const { return player_; }

    // The fixed texts.
    static QString HeadingText();
    static QString NoPlayerText();
    static QString PluginHintText();
    static QString ConfirmText();
    static QString PlayerGoneText();
    static QString PowerOffRefusedText();
    static QString PowerOffFailedText(const QString& reason);
    static QString CountdownText(int silentTicks);
    static QString ShuttingDownText();

signals:
    void showWanted();
    void hideWanted();
    void labelChanged(const QString& text);
    void progressChanged(int value);
    void pauseCaptionChanged(const QString& caption);
    // The power-off was accepted: the program ends now, its state already saved.
    void programEndWanted();

private:
    void onTick();
    void onReading(bool playing, bool gone);
    void powerOff();
    void setLabel(const QString& text);
    void setProgress(int value);
    void setPauseCaption(const QString& caption);

    PlayerControl& playerControl_;
    PowerOffControl& power_;
    Prompt& prompt_;
    TickSource& ticks_;
    std::function<void()> saveState_;
    State state_ = State::Hidden;
    QString player_;
    int silentTicks_ = 0;
    int playingStep_ = 0;
    bool readingPending_ = false;
    // Raised whenever monitoring stops or starts over, so a late answer to an earlier tick
    // is dropped.
    int generation_ = 0;
    bool starting_ = false;
    QString label_;
    int progress_ = 0;
    QString pauseCaption_;
};
