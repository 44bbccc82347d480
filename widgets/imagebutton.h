#pragma once

#include <QIcon>
#include <QWidget>

// An image button of the toolbar strip, hot-button frame and track-info pane: a picture that
// shows a pressed border while the left button is held on it and acts on release, only when the
// press was made with the left button and the release is over it.
class ImageButton : public QWidget {
    Q_OBJECT
public:
    ImageButton(int number, const QIcon& icon, const QString& toolTip, QWidget* parent = nullptr);
    int number() const { return number_; }
    bool isPressed() const { return pressed_; }
    void setIconSize(int size);
    void setEmbossed(bool embossed);
    QSize sizeHint() const override;

signals:
    void clicked(int number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int number_;
    QIcon icon_;
    int iconSize_ = 24;
    bool pressed_ = false;
    bool leftDown_ = false;
    bool hover_ = false;
    bool embossed_ = false;
};
