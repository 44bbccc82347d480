/*
 * Builds the toolbar strip: eighteen image buttons numbered 0-17 with tooltips from ToolTip,
 * spaced into groups, then a stretch and a hide button at the right. Button clicks go out as
 * buttonClicked with the button's number. A right-button release over the strip itself goes out as
 * rightReleased with its global position.
 */
#include "core/ui/windowtoolbar.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

#include "widgets/imagebutton.h"
#include "widgets/krvicons.h"

QString WindowToolbar::ToolTip(int number) {
    static const char* const tips[kButtonCount] = {
        "Add Folders/Files to the current playlist...",
        "Open an Existing playlist...",
        "Create a New playlist...",
        "Save the current playlist...",
        "Remove Selected Items...",
        "Move Selected Items Up...",
        "Move Selected Items Down...",
        "Preview Selected Items...",
        "Preview playlist...",
        "Search the current playlist...",
        "Repair the playlist (Duplicate/Missing Items)...",
        "Rename files within the current playlist...",
        "Encode/Decode the Selected Items...",
        "Generate a Report for the Selected Items...",
        "Automatically create Playlists for the for the Selected playlist Items...",
        "Open the Settings dialogue...",
        "Check for Updates...",
        "View the Help file...",
    };
    // Negative numbers and numbers from 18 up give an empty string instead of reading past the
    // table.
    return number >= 0 && number < kButtonCount ? QString::fromLatin1(tips[number]) : QString();
}

WindowToolbar::WindowToolbar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Toolbar1"));
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(1);
    // Groups as the strip shows them: list files, list edits, preview, tools, settings and help.
    static const int groupEnds[] = {3, 6, 8, 14};
    // An 8-pixel gap follows buttons 3, 6, 8 and 14, which makes the groups 0-3, 4-6, 7-8, 9-14
    // and 15-17.
    for (int i = 0; i < kButtonCount; ++i) {
        // The button's number is its index, and that is what clicked carries on to buttonClicked.
        auto* b = new ImageButton(i, KrvIcons::ButtonIcon(i), ToolTip(i), this);
        b->setObjectName(QStringLiteral("Toolbar1Button%1").arg(i));
        connect(b, &ImageButton::clicked, this, &WindowToolbar::buttonClicked);
        buttons_[std::size_t(i)] = b;
        row->addWidget(b);
        for (int end : groupEnds)
            if (i == end) row->addSpacing(8);
    }
    row->addStretch(1);
    hide_ = new QToolButton(this);
    hide_->setObjectName(QStringLiteral("Toolbar1Hide"));
    hide_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    hide_->setIconSize(QSize(10, 10));
    hide_->setAutoRaise(true);
    hide_->setToolTip(QStringLiteral("Hide the toolbar"));
    hide_->setFixedSize(14, 14);
    hide_->setFocusPolicy(Qt::NoFocus);
    connect(hide_, &QToolButton::clicked, this, &WindowToolbar::hideClicked);
    row->addWidget(hide_, 0, Qt::AlignTop);
    // The height is fixed only after every child is added, so it comes from the finished layout's
    // hint.
    setFixedHeight(sizeHint().height());
}

ImageButton* WindowToolbar::button(int number) const {
    // Gives null for any number outside 0-17.
    return number >= 0 && number < kButtonCount ? buttons_[std::size_t(number)] : nullptr;
}

void WindowToolbar::setEmbossed(bool embossed) {
    // Unembossed, the strip has no frame at all, unlike the track pane's plain styled panel.
    setFrameStyle(embossed ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
    for (ImageButton* b : buttons_) b->setEmbossed(embossed);
}

void WindowToolbar::mousePressEvent(QMouseEvent* event) {
    // Taking the right press makes the release come back here for the menu.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void WindowToolbar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The position is global so that a menu can open at the pointer without mapping it.
        emit rightReleased(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    // Releases of the other buttons keep QFrame's handling.
    QFrame::mouseReleaseEvent(event);
}
