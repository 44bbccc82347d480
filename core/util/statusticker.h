#pragma once

#include <QString>

// The main window's message panel (status-bar panel 4), as seen by the engine.
class StatusPanel {
public:
    virtual ~StatusPanel() = default;
    // Shows text in the panel; "" clears it.
    virtual void showStatus(const QString& text) = 0;
};

// Counts calls and shows a message every `interval` calls (StatusUpdateInterval), so that
// long passes do not spend their time repainting.
class StatusTicker {
public:
    StatusTicker(StatusPanel* panel, const int* interval) : panel_(panel), interval_(interval) {}
    // Counts one call; when the count reaches the interval shows message and restarts.
    void tick(const QString& message) {
        if (!panel_ || !interval_) return;
        if (++count_ >= *interval_) {
            panel_->showStatus(message);
            count_ = 0;
        }
    }
    void reset() { count_ = 0; }

private:
    StatusPanel* panel_;
    const int* interval_;
    int count_ = 0;
};

// Progress of a long pass over many items (adding files, a rename run, and the tools' walks,
// reports and jobs): the pass reports how far it got and asks whether the user stopped it. The
// window implements it (the progress window "Status", a tool's progress bar) and keeps itself
// painting and answering its Stop or Abort button in setValue; the engine never turns the event
// loop itself.
class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;
    virtual void begin(const QString& caption, int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void end() = 0;
    // True once the user asked the pass to stop; the pass ends after the item in hand.
    virtual bool cancelRequested() const { return false; }
};
