#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// A picture on the skin that acts as a button, with its caption label below it. Pressing
// the left button on the picture or on the caption shows the picture with a border until
// the button is released; releasing over it is a click.
class SkinButton : public QWidget {
    Q_OBJECT
public:
    SkinButton(const QPixmap& picture, const QString& caption, QWidget* parent = nullptr);
    bool isPressed() const { return pressed_; }
    QString caption() const { return caption_; }
    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect pictureRect() const;

    QPixmap picture_;
    QString caption_;
    bool pressed_ = false;
};
