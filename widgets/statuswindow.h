#pragma once

#include <QDialog>

#include "core/util/statusticker.h"

class QProgressBar;

// The progress window "Status": a small fixed tool window filled by the progress bar
// lbProgress, shown modeless and centred on its owner while a long pass runs. Its close box does
// nothing while it is shown.
class StatusWindow : public QDialog, public ProgressReporter {
    Q_OBJECT
public:
    explicit StatusWindow(QWidget* owner);

    void begin(const QString& caption, int maximum) override;
    void setValue(int value) override;
    void end() override;

    QProgressBar* progressBar() const { return bar_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QProgressBar* bar_;
    bool running_ = false;
};
