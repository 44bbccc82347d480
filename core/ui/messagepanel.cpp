#include "core/ui/messagepanel.h"

MessagePanel::MessagePanel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("StatusBarPanel4"));
    setTextFormat(Qt::PlainText);
    setMinimumWidth(60);
}

void MessagePanel::showStatus(const QString& text) {
    // Every selection refresh states its message again; an unchanged text needs no paint.
    if (text == this->text()) return;
    setText(text);
    // Long passes show their messages without returning to the event loop.
    repaint();
}
