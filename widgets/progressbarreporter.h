#pragma once

#include <QPointer>

#include "core/util/statusticker.h"

class QProgressBar;

// A tool window's progress bar as the engine's ProgressReporter. While a pass runs the window
// keeps painting and answering its buttons (a Stop or Abort button calls requestCancel); the
// pass's own commands are disabled by the tool meanwhile.
class ProgressBarReporter : public ProgressReporter {
public:
    explicit ProgressBarReporter(QProgressBar* bar) : bar_(bar) {}

    void begin(const QString& caption, int maximum) override;
    void setValue(int value) override;
    void end() override;
    bool cancelRequested() const override { return cancelled_; }
    void requestCancel() { cancelled_ = true; }

private:
    QPointer<QProgressBar> bar_;
    bool cancelled_ = false;
};
