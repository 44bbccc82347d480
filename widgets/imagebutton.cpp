/*
 * Paints a fixed-size icon button with a flat, raised or sunken frame and emits clicked with its
 * number. The mouse handlers track two flags: leftDown_ means a left press began here, and
 * pressed_ means the pointer is still inside. Moving out and back in toggles the sunken look, and
 * only a left release inside while pressed emits clicked. Hover, set by the enter and leave
 * events, raises the frame and picks the Active icon mode; embossed keeps the raised frame without
 * hover.
 */
#include "widgets/imagebutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

ImageButton::ImageButton(int number, const QIcon& icon, const QString& toolTip, QWidget* parent)
    : QWidget(parent), number_(number), icon_(icon) {
    setToolTip(toolTip);
    setAttribute(Qt::WA_Hover);
    // Clicking the button never takes keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ImageButton::setIconSize(int size) {
    iconSize_ = size;
    updateGeometry();
    update();
}

void ImageButton::setEmbossed(bool embossed) {
    embossed_ = embossed;
    update();
}

// Leaves four pixels of margin on each side for the frame; the default 24-pixel icon gives a 32 by
// 32 button.
QSize ImageButton::sizeHint() const { return QSize(iconSize_ + 8, iconSize_ + 8); }

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Shrunk by one pixel so the right and bottom lines fall inside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (pressed_) {
        // The pressed border: dark on the top and left, light on the bottom and right.
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    } else if (hover_ || embossed_) {
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    // Disabled wins over hover; a hovered, enabled button shows the Active picture.
    const QIcon::Mode mode = isEnabled() ? (hover_ ? QIcon::Active : QIcon::Normal) : QIcon::Disabled;
    const QPixmap pm = icon_.pixmap(QSize(iconSize_, iconSize_), devicePixelRatioF(), mode);
    QRect target(QPoint(0, 0), QSize(iconSize_, iconSize_));
    target.moveCenter(rect().center());
    // While sunken, the icon shifts one pixel down and right to match the pressed frame.
    if (pressed_) target.translate(1, 1);
    p.drawPixmap(target, pm);
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        leftDown_ = true;
        pressed_ = true;
        update();
    }
    // A press of any button is accepted, so this widget receives the matching release, which
    // mouseReleaseEvent may still pass on.
    event->accept();
}

void ImageButton::mouseMoveEvent(QMouseEvent* event) {
    if (leftDown_) {
        // Dragging off the button raises it again and dragging back sinks it, without ending the
        // press.
        const bool inside = rect().contains(event->position().toPoint());
        if (inside != pressed_) {
            pressed_ = inside;
            update();
        }
    }
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && leftDown_) {
        leftDown_ = false;
        // pressed_ says the pointer was inside at the last move, and the position check confirms
        // it at the release itself.
        const bool act = pressed_ && rect().contains(event->position().toPoint());
        pressed_ = false;
        update();
        // Emitted last, after the button is already back in its released state.
        if (act) emit clicked(number_);
        event->accept();
        return;
    }
    // Right releases travel on to the strip (the toolbar's "Preferences..." menu).
    event->ignore();
}

void ImageButton::enterEvent(QEnterEvent*) {
    hover_ = true;
    update();
}

void ImageButton::leaveEvent(QEvent*) {
    // Leaving does not clear pressed_; mouseMoveEvent does that while the left button is held.
    hover_ = false;
    update();
}
