/*
 * Shows a stay-on-top splash with the program title, the version and a status line, and keeps a
 * wait cursor up while it is shown. showCentred sets the override cursor and flushes painting;
 * finish hides the window and restores the cursor, and the destructor restores it if finish never
 * ran. busy_ keeps each set paired with exactly one restore.
 */
#include "core/ui/splashwindow.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "core/settings/applicationname.h"

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // The splash never takes focus from the window that is active when it appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(24, 20, 24, 16);
    auto* title = new QLabel(QStringLiteral("Karvon Playlist Editor"), frame);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    title->setFont(big);
    version_ = new QLabel(QStringLiteral("Version ") + KrvpleVersionLabel(), frame);
    version_->setObjectName(QStringLiteral("lblVersion"));
    message_ = new QLabel(frame);
    message_->setObjectName(QStringLiteral("lblStatus"));
    message_->setMinimumWidth(360);
    layout->addWidget(title);
    layout->addWidget(version_);
    layout->addSpacing(18);
    layout->addWidget(message_);
    setWindowTitle(QStringLiteral("Karvon Playlist Editor"));
}

SplashWindow::~SplashWindow() {
    if (busy_) QApplication::restoreOverrideCursor();
}

void SplashWindow::showCentred() {
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centred on the primary screen's available area; with no primary screen it keeps its
        // position.
        move(area.center() - rect().center());
    }
    // Override cursors stack, so the flag makes repeated calls push only one wait cursor.
    if (!busy_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busy_ = true;
    }
    show();
    raise();
    repaint();
    // Flushing without user input lets the splash paint during startup work without running queued
    // clicks or keys.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashWindow::finish() {
    hide();
    if (busy_) QApplication::restoreOverrideCursor();
    busy_ = false;
}

void SplashWindow::setMessage(const QString& text) {
    message_->setText(text);
    // A hidden splash only stores the text, which shows on the next showCentred.
    if (isVisible()) {
        message_->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

QString SplashWindow::message() const { return message_->text(); }

QString SplashWindow::versionText() const { return version_->text(); }
