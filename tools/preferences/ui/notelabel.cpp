/*
 * Sizes the label once from a wrapping width of averageChars_ average characters and caches the
 * result in size_. changeEvent clears the cache on a font, style or contents-rect change, so the
 * next sizeHint measures again.
 */
#include "tools/preferences/ui/notelabel.h"

#include <QEvent>
#include <algorithm>

NoteLabel::NoteLabel(const QString& text, int averageChars, QWidget* parent)
    : QLabel(text, parent), averageChars_(averageChars) {
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize NoteLabel::sizeHint() const {
    if (size_.isValid()) return size_;
    const QMargins margins = contentsMargins();
    const int extra = 2 * margin();
    // Example: 7-pixel characters and the default 72 give 504 pixels. One word wider than that
    // widens the hint.
    const int width = fontMetrics().averageCharWidth() * averageChars_;
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, width, 100000),
                                                  Qt::AlignLeft | Qt::TextWordWrap, this->text());
    size_ = QSize(std::max(width, text.width()) + margins.left() + margins.right() + extra,
                  text.height() + margins.top() + margins.bottom() + extra);
    return size_;
}

void NoteLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::ContentsRectChange)
        size_ = QSize();
    QLabel::changeEvent(event);
}
