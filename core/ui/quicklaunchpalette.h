#pragma once

#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>

#include "core/commands/commandid.h"

class Prompt;
class QCheckBox;
class QLabel;
class QToolButton;
struct KrvpleSettings;

// The quick-launch palette "frmContext": a small borderless window of eight picture buttons
// that start the main tools on the selected rows. The main window shows it, modeless and
// centred on itself, on a right-click over the list while Menu/QL is on. It has no taskbar
// entry and is moved by dragging its top strip. A button whose command nobody handles (its
// tool is not built) is greyed.
class QuickLaunchPalette : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonCount = 8;

    // available tells whether a command can run; settings.Menu.QL is what "Edit Menu" edits.
    QuickLaunchPalette(KrvpleSettings& settings, Prompt* prompt, std::function<bool(CommandId)> available,
                       QWidget* owner);

    // Refreshes the buttons and the check box and shows the palette centred on the owner.
    void showCentred();

    QToolButton* button(int index) const { return buttons_[std::size_t(index)]; }
    QLabel* description() const { return description_; }
    QLabel* heading() const { return heading_; }
    QCheckBox* editMenuBox() const { return editMenu_; }
    // What a click on the background, the heading or the description line does.
    void backgroundClicked();

signals:
    // A button was clicked: the palette has hidden itself, the command is to run.
    void commandRequested(CommandId command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buttonClicked(int index);
    // Press, move and release over the background and labels; the top strip drags.
    bool handleMouse(QWidget* target, QMouseEvent* event);

    KrvpleSettings& settings_;
    Prompt* prompt_;
    std::function<bool(CommandId)> available_;
    QLabel* heading_;
    QLabel* description_;
    QCheckBox* editMenu_;
    std::array<QToolButton*, kButtonCount> buttons_{};
    bool leftDown_ = false;
    bool dragging_ = false;
    bool inStrip_ = false;
    QPoint pressGlobal_;
    QPoint pressOffset_;
};
