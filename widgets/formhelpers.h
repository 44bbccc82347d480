#pragma once

#include <QString>

class QLabel;

// Small helpers the tool windows share while building their forms.

// Gives a widget its object name (the name tests and settings find it by) and, when given,
// its tool tip; returns the widget, so it can be made, named and stored in one line.
template <class W>
W* Named(W* widget, const char* name, const char* tip = nullptr) {
    widget->setObjectName(QLatin1String(name));
    if (tip) widget->setToolTip(QLatin1String(tip));
    return widget;
}

// A label whose text wraps at the width of its column.
QLabel* Wrapped(const QString& text);
