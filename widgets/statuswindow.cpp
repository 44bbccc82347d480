/*
 * Shows a small non-modal progress window over its owner while a pass runs, driven through the
 * ProgressReporter calls begin, setValue and end in that order. running_ is set between begin and
 * end, and while it is set closeEvent refuses to close; Escape is ignored at all times. Each
 * update repaints at once instead of waiting for the event loop.
 */
#include "widgets/statuswindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

StatusWindow::StatusWindow(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint), bar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("Status"));
    setModal(false);
    bar_->setObjectName(QStringLiteral("lbProgress"));
    bar_->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(bar_);
    setFixedSize(320, 40);
}

void StatusWindow::begin(const QString& caption, int maximum) {
    setWindowTitle(caption);
    // A negative maximum becomes 0, and a 0-to-0 range makes QProgressBar show a busy indicator.
    bar_->setRange(0, std::max(maximum, 0));
    bar_->setValue(0);
    running_ = true;
    // The close box is off while a pass runs.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    if (QWidget* owner = parentWidget()) {
        const QRect o = owner->frameGeometry();
        // Centres the window on the owner's frame.
        move(o.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    setCursor(Qt::BusyCursor);
    // repaint paints now, because the pass may not return to the event loop.
    repaint();
}

void StatusWindow::setValue(int value) {
    // QProgressBar ignores values outside its range, so the value is clamped to the range set in
    // begin instead.
    bar_->setValue(std::clamp(value, bar_->minimum(), bar_->maximum()));
    repaint();
}

void StatusWindow::end() {
    running_ = false;
    unsetCursor();
    hide();
    // Restored after hide, when the flag change no longer affects visibility.
    setWindowFlag(Qt::WindowCloseButtonHint, true);
}

void StatusWindow::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void StatusWindow::keyPressEvent(QKeyEvent* event) {
    // Escape would close a dialog; the pass decides when this window goes.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
