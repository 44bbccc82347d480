/*
 * Builds the bottom of a tool window under its main widget and returns the progress bar and status
 * panel it creates, for the caller to drive during a pass.
 */
#include "widgets/toolwindowframe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

ToolWindowFrame LayOutToolWindow(QWidget* window, QWidget* main, const QList<QPushButton*>& leading,
                                 QPushButton* last, const QString& progressName) {
    ToolWindowFrame frame;
    frame.progress = new QProgressBar;
    frame.progress->setObjectName(progressName);
    frame.progress->setTextVisible(false);
    // Range 0 to 1 at value 0 shows an empty bar until the caller sets a real range.
    frame.progress->setRange(0, 1);
    frame.progress->setValue(0);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : leading) buttons->addWidget(button);
    // Stretch 1 lets the bar fill the width left between the leading buttons and the last.
    buttons->addWidget(frame.progress, 1);
    buttons->addWidget(last);

    auto* statusBar = new QStatusBar;
    statusBar->setSizeGripEnabled(false);
    frame.statusPanel = new QLabel;
    frame.statusPanel->setObjectName(QStringLiteral("StatusPanel"));
    statusBar->addWidget(frame.statusPanel, 1);

    auto* layout = new QVBoxLayout(window);
    layout->addWidget(main, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);

    // Runs after the layout is installed, since only then are the added buttons children of window
    // and found here.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    return frame;
}
