#include "widgets/progressbarreporter.h"

#include <QCoreApplication>
#include <QProgressBar>

void ProgressBarReporter::begin(const QString&, int maximum) {
    cancelled_ = false;
    if (!bar_) return;
    bar_->setRange(0, qMax(maximum, 1));
    bar_->setValue(0);
}

void ProgressBarReporter::setValue(int value) {
    if (bar_) bar_->setValue(value);
    // The pass runs inside a click handler: let the window repaint and take a Stop click.
    QCoreApplication::processEvents();
}

void ProgressBarReporter::end() {
    if (bar_) bar_->setValue(0);
}
