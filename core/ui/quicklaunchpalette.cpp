/*
 * Builds a frameless tool window of eight buttons laid out from kButtons and turns a click on one
 * of them into commandRequested. The constructor fixes the window size and places every child by
 * absolute geometry. showCentred is to be called before each display, since it works out again
 * which buttons are enabled and reloads the check box from the settings. The heading and
 * description labels pass their mouse events through eventFilter into the same handleMouse the
 * window itself uses; it tracks a press in leftDown_, dragging_, inStrip_ and the press points, so
 * a drag begun on the heading moves the window and a press released without a drag runs
 * backgroundClicked.
 */
#include "core/ui/quicklaunchpalette.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

#include "core/commands/commandtable.h"
#include "core/settings/krvplesettings.h"
#include "platform/prompt.h"
#include "widgets/krvicons.h"

namespace {

struct PaletteButton {
    const char* label;
    const char* description;
};

// In button order; each runs PaletteCommand(index).
constexpr PaletteButton kButtons[QuickLaunchPalette::kButtonCount] = {
    {"Play", "Play the selected files..."},
    {"Tag", "Edit Tags of the selected files..."},
    {"Info", "View information about the selected files..."},
    {"Report", "Generate a report from the selected items..."},
    {"Rename", "Rename the selected items..."},
    {"Convert", "Encode/Decode the selected items..."},
    {"Cue's", "Edit Cue/Seek points within the selected file"},
    {"FolderWz", "Launch the Album/Folder Wizard..."},
};

// The size of the background picture: four buttons a row under the top strip.
constexpr int kWidth = 344;
constexpr int kHeight = 232;
constexpr int kStripHeight = 24;
// Columns step by 82 pixels (76 plus a 6-pixel gap), so the fourth button ends at 10 + 3 × 82 + 76
// = 332 of the 344; rows step by 72.
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 64;

const QString kStartText = QStringLiteral("Select a Function...");
// The start text is shown on every showCentred; the background text appears when the pointer moves
// over the background or a label with no button held.
const QString kBackgroundText = QStringLiteral("Select a function...");

}  // namespace

QuickLaunchPalette::QuickLaunchPalette(KrvpleSettings& settings, Prompt* prompt,
                                       std::function<bool(CommandId)> available, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint),
      settings_(settings),
      prompt_(prompt),
      available_(std::move(available)),
      heading_(new QLabel(QStringLiteral("Quick Launch"), this)),
      description_(new QLabel(kStartText, this)),
      editMenu_(new QCheckBox(QStringLiteral("Edit Menu"), this)) {
    setObjectName(QStringLiteral("frmContext"));
    // The size is fixed because every child is placed by absolute geometry computed from these
    // constants.
    setFixedSize(kWidth, kHeight);
    setMouseTracking(true);

    heading_->setObjectName(QStringLiteral("lblHeading"));
    heading_->setGeometry(0, 0, kWidth, kStripHeight);
    heading_->setIndent(8);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    QPalette onStrip = heading_->palette();
    // The heading text takes the highlighted-text colour because paintEvent fills the strip behind
    // it with the Highlight gradient.
    onStrip.setColor(QPalette::WindowText, onStrip.color(QPalette::HighlightedText));
    heading_->setPalette(onStrip);
    heading_->setCursor(Qt::SizeAllCursor);
    description_->setObjectName(QStringLiteral("lblDesc"));
    description_->setGeometry(10, kStripHeight + 6, kWidth - 20, 20);
    // Filtering the labels gives handleMouse the label a press landed on, so inStrip_ is set only
    // for the heading.
    for (QLabel* label : {heading_, description_}) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }

    for (int i = 0; i < kButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Easybtn%1").arg(i));
        b->setText(QString::fromUtf8(kButtons[i].label));
        b->setIcon(KrvIcons::PaletteIcon(i));
        b->setIconSize(QSize(40, 40));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        // Index i sits in column i % 4 and row i / 4: button 5 lands at x = 10 + 82 = 92, y = 24 +
        // 32 + 72 = 128.
        b->setGeometry(10 + (i % 4) * (kButtonWidth + 6), kStripHeight + 32 + (i / 4) * (kButtonHeight + 8),
                       kButtonWidth, kButtonHeight);
        // The filter sees this button's Enter events and shows its description line.
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, i] { buttonClicked(i); });
        buttons_[std::size_t(i)] = b;
    }

    editMenu_->setObjectName(QStringLiteral("Check1"));
    editMenu_->setToolTip(QStringLiteral("Show the Edit Menu when Right-clicking files in the playlist..."));
    editMenu_->setGeometry(10, kHeight - 30, kWidth - 20, 22);
}

void QuickLaunchPalette::showCentred() {
    for (int i = 0; i < kButtonCount; ++i) {
        const std::optional<CommandId> command = PaletteCommand(i);
        // A button is enabled only if its index maps to a command, available_ is non-empty and it
        // returns true; an empty available_ disables all eight.
        buttons_[std::size_t(i)]->setEnabled(command && available_ && available_(*command));
    }
    // The check box shows the inverse of Menu.QL: checked means the right-click palette is off.
    editMenu_->setChecked(!settings_.Menu.QL);
    description_->setText(kStartText);
    if (QWidget* owner = parentWidget()) {
        // Under Wayland the compositor places the window; elsewhere it opens over the owner.
        const QRect o = owner->frameGeometry();
        move(o.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

void QuickLaunchPalette::buttonClicked(int index) {
    // Hidden before the signal, so slots that run the command find the palette already gone.
    hide();
    if (const std::optional<CommandId> command = PaletteCommand(index)) emit commandRequested(*command);
}

void QuickLaunchPalette::backgroundClicked() {
    // The note appears only when the box is checked, that is, when this click turns the palette
    // off.
    if (editMenu_->isChecked() && prompt_)
        prompt_->information(QStringLiteral(
            "Right-clicking to show the Quick-Launch dialogue can be enabled in the program main options"));
    settings_.Menu.QL = !editMenu_->isChecked();
    hide();
}

bool QuickLaunchPalette::eventFilter(QObject* watched, QEvent* event) {
    // Enter is checked for every watched object but matches only buttons; returning false leaves
    // the normal hover handling in place.
    if (event->type() == QEvent::Enter) {
        for (int i = 0; i < kButtonCount; ++i)
            if (watched == buttons_[std::size_t(i)])
                description_->setText(QString::fromUtf8(kButtons[i].description));
        return false;
    }
    // Everything else from the buttons passes through untouched.
    if (watched != heading_ && watched != description_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return handleMouse(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

bool QuickLaunchPalette::handleMouse(QWidget* target, QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() != Qt::LeftButton) return false;
        leftDown_ = true;
        dragging_ = false;
        inStrip_ = target == heading_;
        pressGlobal_ = global;
        // The offset from the frame's top-left keeps the grabbed point under the pointer while the
        // window is moved by hand.
        pressOffset_ = global - frameGeometry().topLeft();
        return true;
    case QEvent::MouseMove:
        if (!leftDown_) {
            description_->setText(kBackgroundText);
            return false;
        }
        // A drag starts only from a press on the heading, once the pointer has moved the drag
        // distance: with a distance of 10, moving 6 right and 4 down is enough.
        if (inStrip_ && !dragging_ &&
            (global - pressGlobal_).manhattanLength() >= QApplication::startDragDistance()) {
            dragging_ = true;
            // The window system moves the window where it can (the only way under Wayland).
            if (QWindow* handle = windowHandle(); handle && handle->startSystemMove()) {
                // The window system now owns the move; clearing leftDown_ makes a later release
                // return false instead of counting as a click.
                leftDown_ = false;
                return true;
            }
        }
        // Without a system move, the window follows the pointer by hand.
        if (dragging_) move(global - pressOffset_);
        return true;
    case QEvent::MouseButtonRelease: {
        if (event->button() != Qt::LeftButton || !leftDown_) return false;
        leftDown_ = false;
        // dragging_ is set only from the heading, so a press on the description line followed by
        // any movement still counts as a click.
        const bool clicked = !dragging_;
        dragging_ = false;
        if (clicked) backgroundClicked();
        return true;
    }
    default:
        return false;
    }
}

void QuickLaunchPalette::mouseMoveEvent(QMouseEvent* event) {
    if (!handleMouse(this, event)) QWidget::mouseMoveEvent(event);
}

void QuickLaunchPalette::mousePressEvent(QMouseEvent* event) {
    if (!handleMouse(this, event)) QWidget::mousePressEvent(event);
}

void QuickLaunchPalette::mouseReleaseEvent(QMouseEvent* event) {
    if (!handleMouse(this, event)) QWidget::mouseReleaseEvent(event);
}

void QuickLaunchPalette::keyPressEvent(QKeyEvent* event) {
    // Escape hides without touching the settings, unlike a background click.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QuickLaunchPalette::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    QLinearGradient body(0, 0, 0, height());
    body.setColorAt(0, pal.color(QPalette::Window).lighter(108));
    body.setColorAt(1, pal.color(QPalette::Window).darker(106));
    p.fillRect(rect(), body);
    QLinearGradient strip(0, 0, width(), 0);
    strip.setColorAt(0, pal.color(QPalette::Highlight));
    strip.setColorAt(1, pal.color(QPalette::Highlight).lighter(150));
    p.fillRect(QRect(0, 0, width(), kStripHeight), strip);
    p.setPen(pal.color(QPalette::Dark));
    // The -1 adjustment keeps the 1-pixel border inside the widget's rectangle.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
