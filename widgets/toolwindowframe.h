#pragma once

#include <QList>

class QLabel;
class QProgressBar;
class QPushButton;
class QString;
class QWidget;

// The bottom of a tool window that runs a pass over the list (renaming, encoding): a row of
// buttons with a progress bar stretched between the leading ones and the last, and a status
// bar with one panel ("StatusPanel"), under the window's main widget.
struct ToolWindowFrame {
    QProgressBar* progress = nullptr;
    QLabel* statusPanel = nullptr;
};

// Lays window out and returns the progress bar (named progressName, empty, no text) and the
// status panel. No button of the window is a default button, so Enter in a text box never
// starts the pass.
ToolWindowFrame LayOutToolWindow(QWidget* window, QWidget* main, const QList<QPushButton*>& leading,
                                 QPushButton* last, const QString& progressName);
