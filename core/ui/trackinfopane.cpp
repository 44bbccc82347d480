/*
 * Builds the track-info frame from left to right: the picture, the "File info" column, three text
 * lines, the close button and the foldable hot-button frame. Image buttons 18-21 sit in the hot
 * frame and button 22 under the picture, all kept in buttons_ with 22 at index 4, and each click
 * is passed on as buttonClicked with the button's number. The "File info" label and the caption
 * act as links through the event filter. The picture reports double-clicks only while a pixmap is
 * shown.
 */
#include "core/ui/trackinfopane.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/imagebutton.h"
#include "widgets/krvicons.h"

namespace {

// The 74-pixel height holds the 64-pixel picture plus the row's 3-pixel top and bottom margins.
constexpr int kPaneHeight = 74;
constexpr int kPictureSize = 64;

QLabel* TextLine(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    // An Ignored horizontal policy, together with word wrap off, lets a long line be cut at the
    // pane's width instead of widening the pane.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

}  // namespace

TrackInfoPane::TrackInfoPane(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("FrameTrackInfo"));
    setAutoFillBackground(true);
    setFixedHeight(kPaneHeight);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setFixedSize(kPictureSize, kPictureSize);
    picture_->setAlignment(Qt::AlignCenter);
    // The filter lets eventFilter see double-clicks on the picture.
    picture_->installEventFilter(this);

    QVBoxLayout* infoColumn = buildInfoColumn();
    QVBoxLayout* lines = buildTextLines();

    close_ = new QToolButton(this);
    close_->setObjectName(QStringLiteral("TrackInfoClose"));
    close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close_->setIconSize(QSize(10, 10));
    close_->setAutoRaise(true);
    close_->setToolTip(QStringLiteral("Hide the track info pane"));
    close_->setFixedSize(14, 14);
    close_->setFocusPolicy(Qt::NoFocus);
    connect(close_, &QToolButton::clicked, this, &TrackInfoPane::closeClicked);

    buildHotFrame();

    // All five slots must already be filled by buildInfoColumn and buildHotFrame, so this loop has
    // to stay after both calls.
    for (ImageButton* b : buttons_) connect(b, &ImageButton::clicked, this, &TrackInfoPane::buttonClicked);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 0, 3);
    row->setSpacing(6);
    row->addWidget(picture_, 0, Qt::AlignVCenter);
    row->addLayout(infoColumn);
    // Only the text lines stretch, so extra width goes to them while the picture, the columns and
    // the hot frame keep their sizes.
    row->addLayout(lines, 1);
    row->addWidget(close_, 0, Qt::AlignTop);
    row->addWidget(hotFrame_);
}

// "File info" and its button under the picture.
QVBoxLayout* TrackInfoPane::buildInfoColumn() {
    // Button 22 is stored at index 4, after buttons 18-21 at indices 0-3; button() maps numbers
    // back the same way.
    buttons_[4] = new ImageButton(22, KrvIcons::ButtonIcon(22),
                                  QStringLiteral("View File Info of the Selected Items..."), this);
    buttons_[4]->setIconSize(24);
    fileInfo_ = new QLabel(QStringLiteral("File info"), this);
    fileInfo_->setObjectName(QStringLiteral("lblFileInfo"));
    // The label shares the button's tooltip because clicking it also emits 22, through
    // eventFilter.
    fileInfo_->setToolTip(buttons_[4]->toolTip());
    fileInfo_->setAlignment(Qt::AlignHCenter);
    QFont small = fileInfo_->font();
    // Shrinks the font to 85% but never below 6 points: 9 pt becomes 7.65 pt and 6.5 pt becomes 6
    // pt.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
    fileInfo_->setFont(small);
    fileInfo_->installEventFilter(this);
    auto* infoColumn = new QVBoxLayout;
    infoColumn->setSpacing(0);
    infoColumn->addWidget(fileInfo_);
    infoColumn->addWidget(buttons_[4], 0, Qt::AlignHCenter);
    infoColumn->addStretch(1);

    return infoColumn;
}

// The file name, title and artist lines.
QVBoxLayout* TrackInfoPane::buildTextLines() {
    file_ = TextLine(this, "lblTIfilename");
    QFont bold = file_->font();
    bold.setBold(true);
    file_->setFont(bold);
    QPalette blue = file_->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
    file_->setPalette(blue);
    title_ = TextLine(this, "lblTItitle");
    artist_ = TextLine(this, "lblTIartist");
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    lines->addWidget(file_);
    lines->addWidget(title_);
    lines->addWidget(artist_);
    lines->addStretch(1);
    return lines;
}

// The hot-button frame: the fold arrow, four buttons and the context caption.
void TrackInfoPane::buildHotFrame() {
    hotFrame_ = new QFrame(this);
    hotFrame_->setObjectName(QStringLiteral("frameHotButton"));
    fold_ = new QToolButton(hotFrame_);
    fold_->setObjectName(QStringLiteral("HotButtonFold"));
    fold_->setArrowType(Qt::RightArrow);
    fold_->setAutoRaise(true);
    fold_->setFixedWidth(kFoldedWidth);
    fold_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    fold_->setFocusPolicy(Qt::NoFocus);
    fold_->setToolTip(QStringLiteral("Fold the hot buttons"));
    // Each click flips the frame between kOpenWidth and kFoldedWidth.
    connect(fold_, &QToolButton::clicked, this, [this] { setHotFrameFolded(!folded_); });
    static const char* const hotTips[] = {
        "View the File Info/Media Tags for the Selected Items...",
        "Tools applicable to the selection...",
        "Open the Relative Containing Folder of the Selected playlist Items...",
        "Execute a Context Sensitive command on the Selected Items...",
    };
    for (int i = 0; i < 4; ++i) {
        // Index i holds button 18+i, and its icon is looked up by that same number.
        buttons_[i] =
            new ImageButton(18 + i, KrvIcons::ButtonIcon(18 + i), QString::fromLatin1(hotTips[i]), hotFrame_);
        buttons_[i]->setIconSize(28);
    }
    caption_ = new QLabel(hotFrame_);
    caption_->setObjectName(QStringLiteral("cmdTIfunction"));
    caption_->setTextFormat(Qt::PlainText);
    caption_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // The caption runs the same context command as button 21, so it shows the fourth tip.
    caption_->setToolTip(QString::fromLatin1(hotTips[3]));
    caption_->setCursor(Qt::PointingHandCursor);
    caption_->installEventFilter(this);
    QFont captionFont = caption_->font();
    captionFont.setUnderline(true);
    caption_->setFont(captionFont);
    auto* hot = new QGridLayout(hotFrame_);
    hot->setContentsMargins(0, 2, 2, 2);
    hot->setHorizontalSpacing(2);
    hot->setVerticalSpacing(0);
    // The arrow spans both rows of column 0, buttons 18-20 sit in row 1 of columns 1-3, and column
    // 4 stacks the caption over button 21 and takes all spare width.
    hot->addWidget(fold_, 0, 0, 2, 1);
    hot->addWidget(buttons_[0], 1, 1, Qt::AlignBottom);
    hot->addWidget(buttons_[1], 1, 2, Qt::AlignBottom);
    hot->addWidget(buttons_[2], 1, 3, Qt::AlignBottom);
    hot->addWidget(caption_, 0, 4);
    hot->addWidget(buttons_[3], 1, 4, Qt::AlignHCenter | Qt::AlignBottom);
    hot->setColumnStretch(4, 1);
    // The frame starts open, which matches folded_ being false.
    hotFrame_->setFixedWidth(kOpenWidth);
}

ImageButton* TrackInfoPane::button(int number) const {
    // For example, number 20 gives buttons_[2]; any number outside 18-22 gives null, which callers
    // have to check.
    if (number >= 18 && number <= 21) return buttons_[number - 18];
    if (number == 22) return buttons_[4];
    return nullptr;
}

void TrackInfoPane::setTexts(const QString& file, const QString& title, const QString& artist) {
    file_->setText(file);
    title_->setText(title);
    artist_->setText(artist);
}

void TrackInfoPane::setContextCaption(const QString& caption) { caption_->setText(caption); }

void TrackInfoPane::setContextCaptionEnabled(bool enabled) {
    caption_->setEnabled(enabled);
    QFont font = caption_->font();
    font.setUnderline(enabled);
    caption_->setFont(font);
    caption_->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TrackInfoPane::setPicture(const QPixmap& picture, const QString& toolTip) {
    // shown_ keeps the unscaled pixmap, so hasPicture, shownPicture and the double-click test all
    // see the original rather than the 64-pixel copy.
    shown_ = picture;
    if (picture.isNull()) {
        picture_->clear();
        picture_->setToolTip(QString());
        return;
    }
    // Scales to fit the label and keeps proportions, e.g. 640x480 becomes 64x48.
    picture_->setPixmap(picture.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture_->setToolTip(toolTip);
}

void TrackInfoPane::setHotFrameFolded(bool folded) {
    folded_ = folded;
    // Button 22 is outside the hot frame, so folding leaves it visible.
    for (ImageButton* b : {buttons_[0], buttons_[1], buttons_[2], buttons_[3]}) b->setVisible(!folded);
    caption_->setVisible(!folded);
    fold_->setArrowType(folded ? Qt::LeftArrow : Qt::RightArrow);
    fold_->setToolTip(folded ? QStringLiteral("Show the hot buttons")
                             : QStringLiteral("Fold the hot buttons"));
    // The fixed width is what narrows the frame; the arrow stays visible inside the 13 pixels.
    hotFrame_->setFixedWidth(folded ? kFoldedWidth : kOpenWidth);
}

void TrackInfoPane::setEmbossed(bool embossed) {
    setFrameStyle(embossed ? (QFrame::Panel | QFrame::Raised) : (QFrame::StyledPanel | QFrame::Plain));
    // This covers button 22 as well as the four hot buttons.
    for (ImageButton* b : buttons_) b->setEmbossed(embossed);
}

bool TrackInfoPane::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // A click counts only when the release lands inside the label, so pressing and then
        // dragging off cancels it, as on a button.
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
            if (watched == fileInfo_) {
                emit buttonClicked(22);
                return true;
            }
            if (watched == caption_) {
                // A disabled caption still consumes the release, but it emits nothing.
                if (caption_->isEnabled()) emit buttonClicked(21);
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == picture_) {
        // Double-clicks on the picture are always consumed but only signalled while a pixmap is
        // shown.
        if (!shown_.isNull()) emit pictureDoubleClicked();
        return true;
    }
    // All other events, and events of other watched objects, get QFrame's default handling.
    return QFrame::eventFilter(watched, event);
}
