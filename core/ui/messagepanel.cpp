#include "core/ui/messagepanel.h"

MessagePanel::MessagePanel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("StatusBarPanel4"));
    setTextFormat(Qt::PlainText);
    setMinimumWidth(60);
}

void MessagePanel::showStatus(const QString& text) {
    setText(text);
    // Long passes show their messages without returning to the event loop.
    repaint();
}
