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

// Progress of a long pass (the progress window "Status" implements it).
class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;
    virtual void begin(const QString& caption, int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void end() = 0;
};
