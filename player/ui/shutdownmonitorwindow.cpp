/*
 * Builds the fixed-size modal monitor window and wires it in both directions. The pause and abort
 * buttons call ShutdownMonitor slots. The monitor's label, progress, caption and hide signals
 * update the widgets. showMonitor starts the monitor and then copies its current label, progress
 * and caption, so the widgets are right at once instead of waiting for the next signal. Escape and
 * the close box are also handed to the monitor.
 */
#include "player/ui/shutdownmonitorwindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "player/shutdownmonitor.h"

ShutdownMonitorWindow::ShutdownMonitorWindow(ShutdownMonitor& monitor, QWidget* parent)
    : QDialog(parent), monitor_(monitor) {
    setObjectName(QStringLiteral("frmEXWIN"));
    // Fixed border, no minimise or maximise button, no title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString());
    setModal(true);
    setFixedSize(kWidth, kHeight);

    auto* heading = new QLabel(ShutdownMonitor::HeadingText(), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setAlignment(Qt::AlignCenter);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("prgSHUTDOWN"));
    // The bar uses the monitor's own maximum, so values from progressChanged go to setValue
    // unchanged.
    progress_->setRange(0, ShutdownMonitor::kProgressMaximum);
    progress_->setTextVisible(false);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("lblStatus"));
    pause_ = new QPushButton(QStringLiteral("&Pause>"), this);
    pause_->setObjectName(QStringLiteral("cmdPause"));
    pause_->setToolTip(QStringLiteral("Pause/Resume Monitoring."));
    pause_->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(label_, 1);
    row->addWidget(pause_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(progress_);
    layout->addLayout(row);

    // Outside the client area: reached only by its access key.
    abort_ = new QPushButton(QStringLiteral("&X"), this);
    abort_->setObjectName(QStringLiteral("cmdAbort"));
    abort_->setToolTip(QStringLiteral("Abort process."));
    abort_->setAutoDefault(false);
    // x = kWidth + 20 = 365 puts the button 20 pixels to the right of the fixed 345-pixel width.
    abort_->setGeometry(kWidth + 20, 0, 30, 25);

    connect(pause_, &QPushButton::clicked, &monitor_, &ShutdownMonitor::TogglePause);
    connect(abort_, &QPushButton::clicked, &monitor_, &ShutdownMonitor::Abort);
    connect(&monitor_, &ShutdownMonitor::labelChanged, label_, &QLabel::setText);
    connect(&monitor_, &ShutdownMonitor::progressChanged, progress_, &QProgressBar::setValue);
    connect(&monitor_, &ShutdownMonitor::pauseCaptionChanged, pause_, &QPushButton::setText);
    // The window hides here rather than closing, so a hide the monitor asks for does not run
    // closeEvent or call Close on the monitor.
    connect(&monitor_, &ShutdownMonitor::hideWanted, this, &QWidget::hide);
}

void ShutdownMonitorWindow::showMonitor() {
    monitor_.Show();
    label_->setText(monitor_.label());
    progress_->setValue(monitor_.progress());
    pause_->setText(monitor_.pauseCaption());
    show();
    raise();
    activateWindow();
}

// QDialog::reject would close the dialog. Here Escape only asks the monitor to abort, and the
// window hides only if the monitor then asks for it.
void ShutdownMonitorWindow::reject() { monitor_.Abort(); }

void ShutdownMonitorWindow::closeEvent(QCloseEvent* event) {
    // Once the power-off is under way the window stays until the system answers.
    if (monitor_.state() == ShutdownMonitor::State::ShuttingDown) {
        event->ignore();
        return;
    }
    // In every other state the monitor is closed first, and then the base handler accepts the
    // close.
    monitor_.Close();
    QDialog::closeEvent(event);
}
