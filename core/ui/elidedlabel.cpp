/*
 * Draws the label's text itself, cut short with "..." to fit the content area, while QLabel keeps
 * the full text. The width hint is at least preferredWidth, and the minimum width is just the
 * ellipsis.
 */
#include "core/ui/elidedlabel.h"

#include <QPainter>
#include <algorithm>

ElidedLabel::ElidedLabel(int preferredWidth, QWidget* parent) : QLabel(parent), preferredWidth_(preferredWidth) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize ElidedLabel::sizeHint() const {
    QSize size = QLabel::sizeHint();
    size.setWidth(std::max(size.width(), preferredWidth_));
    return size;
}

QSize ElidedLabel::minimumSizeHint() const {
    QSize size = QLabel::minimumSizeHint();
    // The minimum width ignores the text, so a layout may shrink the label down to the ellipsis
    // plus its margins.
    size.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("...")) + 2 * margin());
    return size;
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The margin is taken off again inside contentsRect, so the elided text never runs into the
    // margin.
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(area, int(alignment()) | Qt::TextSingleLine, shown);
}
