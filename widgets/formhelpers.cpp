/*
 * Makes a parentless word-wrapping QLabel for a form layout to adopt.
 */
#include "widgets/formhelpers.h"

#include <QLabel>

QLabel* Wrapped(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}
