/*
 * Shows the about picture with two text lines drawn over it, which a 100 ms timer scrolls left one
 * character per tick. Each line is a string that loses its first character at every step and is
 * rebuilt from its source text once it runs empty, so both lines loop for as long as the box is
 * open. Only the first kVisibleChars * 2 characters of each are drawn.
 */
#include "core/ui/aboutbox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "core/playlist/mainlist.h"
#include "core/settings/applicationname.h"
#include "widgets/krvicons.h"

namespace {

// Half the drawn length: both lines show kVisibleChars * 2 characters, and the lower text starts
// with kVisibleChars spaces, so the caption first appears halfway along.
constexpr int kVisibleChars = 44;

QString Acknowledgements() {
    return QStringLiteral(
        "   Thanks to everyone who sent in ideas, bug reports and playlists. Tags and stream "
        "properties are read with TagLib; encoding runs through LAME, FLAC and Ogg Vorbis; "
        "windows by Qt.   ");
}

}  // namespace

QString AboutBox::UpperPattern() {
    return QStringLiteral(":. . .. ' . : ;  .. .   . .  ' ' :; . . .   .   .  ; * . . . ");
}

QString AboutBox::LowerText() {
    return QString(kVisibleChars, QLatin1Char(' ')) + MainList::BaseCaption() + QStringLiteral(" Build:") +
           QString::number(KrvpleRevision) + Acknowledgements();
}

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    setFixedSize(KrvIcons::AboutPicture().size());
    // Three copies give the upper line a longer run before it has to be rebuilt.
    upper_ = UpperPattern().repeated(3);
    lower_ = LowerText();
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &AboutBox::step);
    timer_->start();
}

QString AboutBox::upperLine() const { return upper_.left(kVisibleChars * 2); }
QString AboutBox::lowerLine() const { return lower_.left(kVisibleChars * 2); }

void AboutBox::step() {
    upper_.remove(0, 1);
    // An emptied line restarts from its full text, so the scroll jumps back to the start rather
    // than wrapping.
    if (upper_.isEmpty()) upper_ = UpperPattern().repeated(3);
    lower_.remove(0, 1);
    if (lower_.isEmpty()) lower_ = LowerText();
    update();
}

// Any mouse button closes the box with an accepted result.
void AboutBox::mousePressEvent(QMouseEvent*) { accept(); }

void AboutBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, KrvIcons::AboutPicture());
    QFont f = font();
    // A fixed-pitch font makes each one-character step the same width, so the scroll moves evenly.
    f.setFamily(QStringLiteral("monospace"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(QColor(150, 180, 240));
    // The rows at y 175 and 200 are fixed offsets into the picture, inset 10 pixels on each side.
    p.drawText(QRect(10, 175, width() - 20, 20), Qt::AlignLeft | Qt::AlignVCenter, upperLine());
    p.setPen(QColor(230, 235, 255));
    p.drawText(QRect(10, 200, width() - 20, 20), Qt::AlignLeft | Qt::AlignVCenter, lowerLine());
}
