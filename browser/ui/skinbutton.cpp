/*
 * Draws a picture centred at the top with its caption below, and turns a left press followed by a
 * left release inside the widget into clicked(); pressed_ holds between the two and makes
 * paintEvent draw a border around the picture.
 */
#include "browser/ui/skinbutton.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kCaptionHeight = 16;
constexpr int kBorder = 2;
}  // namespace

SkinButton::SkinButton(const QPixmap& picture, const QString& caption, QWidget* parent)
    : QWidget(parent), picture_(picture), caption_(caption) {
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(11);
    setFont(f);
}

QSize SkinButton::sizeHint() const {
    // As wide as the picture plus its borders or the caption plus 4 px, whichever is larger; a 48
    // px picture and a 60 px caption give 64 wide and 48 + 4 + 16 = 68 high.
    return QSize(qMax(picture_.width() + 2 * kBorder, fontMetrics().horizontalAdvance(caption_) + 4),
                 picture_.height() + 2 * kBorder + kCaptionHeight);
}

QRect SkinButton::pictureRect() const {
    return QRect((width() - picture_.width()) / 2, kBorder, picture_.width(), picture_.height());
}

void SkinButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect pictureArea = pictureRect();
    p.drawPixmap(pictureArea.topLeft(), picture_);
    if (pressed_) {
        p.setPen(QPen(QColor(230, 238, 255), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(pictureArea).adjusted(-1.5, -1.5, 1.5, 1.5), 4, 4);
    }
    p.setPen(QColor(225, 232, 248));
    // The caption band starts 2 px below the picture's last row and spans the full width.
    p.drawText(QRect(0, pictureArea.bottom() + kBorder, width(), kCaptionHeight), Qt::AlignCenter, caption_);
}

void SkinButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    update();
}

void SkinButton::mouseReleaseEvent(QMouseEvent* event) {
    // A release with no press on this widget is ignored.
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    update();
    // Releasing outside the widget only clears the border; no click is emitted.
    if (rect().contains(event->position().toPoint())) emit clicked();
}
