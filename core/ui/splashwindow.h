#pragma once

#include <QWidget>

class QLabel;

// The window shown while the editor starts: borderless, centred on the screen, with the
// program's name, its version and what start-up is doing. It keeps out of the task bar and
// shows the busy pointer.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);
    ~SplashWindow() override;

    // Shows the splash centred on the primary screen and paints it at once, since start-up
    // keeps the event loop busy until it is done.
    void showCentred();
    // Hides the splash and gives the pointer back.
    void finish();
    void setMessage(const QString& text);
    QString message() const;
    QString versionText() const;

private:
    QLabel* version_ = nullptr;
    QLabel* message_ = nullptr;
    bool busy_ = false;
};
