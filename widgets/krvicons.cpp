#include "widgets/krvicons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kSize = 32;

// Freedesktop theme names for the image buttons, in button order.
const char* const kThemeNames[23] = {
    "list-add",                // 0 Add Items
    "document-open",           // 1 Open
    "document-new",            // 2 New
    "document-save",           // 3 Save
    "list-remove",             // 4 Remove
    "go-up",                   // 5 Move Up
    "go-down",                 // 6 Move Down
    "media-playback-start",    // 7 Preview selected
    "media-skip-forward",      // 8 Preview playlist
    "edit-find",               // 9 Search
    "edit-find-replace",       // 10 Repair
    "edit-rename",             // 11 Rename
    "media-record",            // 12 Encode/Decode
    "x-office-document",       // 13 Report
    "folder-new",              // 14 Auto M3U
    "preferences-system",      // 15 Settings
    "system-software-update",  // 16 Updates
    "help-browser",            // 17 Help
    "document-properties",     // 18 Tags
    "preferences-other",       // 19 Tools
    "folder-open",             // 20 Open Folder
    "system-run",              // 21 Context command
    "dialog-information",      // 22 File info
};

QPixmap Canvas(int size = kSize) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    return pm;
}

void Setup(QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }

QPen Pen(const QColor& c, double w = 2.0) {
    QPen pen(c, w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void Page(QPainter& p, const QColor& fill = QColor(250, 250, 250)) {
    QPainterPath path;
    path.moveTo(7, 3);
    path.lineTo(20, 3);
    path.lineTo(26, 9);
    path.lineTo(26, 29);
    path.lineTo(7, 29);
    path.closeSubpath();
    p.setPen(Pen(QColor(90, 90, 100), 1.5));
    p.setBrush(fill);
    p.drawPath(path);
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
}

void Folder(QPainter& p, const QColor& fill = QColor(240, 196, 80)) {
    QPainterPath path;
    path.moveTo(3, 8);
    path.lineTo(12, 8);
    path.lineTo(15, 11);
    path.lineTo(29, 11);
    path.lineTo(29, 27);
    path.lineTo(3, 27);
    path.closeSubpath();
    p.setPen(Pen(QColor(150, 110, 30), 1.5));
    p.setBrush(fill);
    p.drawPath(path);
}

void Arrow(QPainter& p, bool up, const QColor& c) {
    QPolygonF head;
    if (up)
        head << QPointF(16, 4) << QPointF(27, 16) << QPointF(20, 16) << QPointF(20, 28) << QPointF(12, 28)
             << QPointF(12, 16) << QPointF(5, 16);
    else
        head << QPointF(16, 28) << QPointF(27, 16) << QPointF(20, 16) << QPointF(20, 4) << QPointF(12, 4)
             << QPointF(12, 16) << QPointF(5, 16);
    p.setPen(Pen(c.darker(140), 1.5));
    p.setBrush(c);
    p.drawPolygon(head);
}

void Play(QPainter& p, const QRectF& r, const QColor& c) {
    QPolygonF tri;
    tri << r.topLeft() << QPointF(r.right(), r.center().y()) << r.bottomLeft();
    p.setPen(Pen(c.darker(140), 1.5));
    p.setBrush(c);
    p.drawPolygon(tri);
}

void Lens(QPainter& p) {
    p.setPen(Pen(QColor(60, 60, 70), 3));
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(QPointF(13, 13), 8, 8);
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
}

void Glyph(QPainter& p, const QString& text, const QColor& c, int pixelSize,
           const QRectF& r = QRectF(0, 0, kSize, kSize)) {
    QFont f;
    f.setBold(true);
    f.setPixelSize(pixelSize);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

void Lines(QPainter& p, double x0, double x1, double top, int count, double step = 4.0) {
    p.setPen(Pen(QColor(110, 110, 130), 1.5));
    for (int i = 0; i < count; ++i) p.drawLine(QPointF(x0, top + i * step), QPointF(x1, top + i * step));
}

void Gear(QPainter& p, const QPointF& c, double r, const QColor& colour) {
    p.setPen(Pen(colour.darker(150), 1.5));
    p.setBrush(colour);
    QPainterPath path;
    for (int i = 0; i < 16; ++i) {
        const double angle = i * 3.14159265358979 / 8.0;
        const double radius = (i % 2 == 0) ? r : r * 0.75;
        const QPointF pt(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    path.addEllipse(c, r * 0.3, r * 0.3);
    p.drawPath(path);
}

QPixmap DrawButton(int number) {
    QPixmap pm = Canvas();
    QPainter p(&pm);
    Setup(p);
    const QColor green(60, 170, 80), red(210, 60, 60), blue(60, 120, 210);
    switch (number) {
        case 0:  // Add items: a folder with a plus
            Folder(p);
            p.setPen(Pen(green.darker(120), 4));
            p.drawLine(QPointF(22, 14), QPointF(22, 26));
            p.drawLine(QPointF(16, 20), QPointF(28, 20));
            break;
        case 1:  // Open: an open folder
            Folder(p);
            p.setPen(Pen(QColor(150, 110, 30), 1.5));
            p.setBrush(QColor(250, 220, 120));
            p.drawPolygon(QPolygonF()
                          << QPointF(7, 15) << QPointF(31, 15) << QPointF(27, 27) << QPointF(3, 27));
            break;
        case 2:  // New: a blank page with a star
            Page(p);
            p.setPen(Pen(QColor(230, 170, 20), 2.5));
            p.drawLine(QPointF(8, 8), QPointF(14, 14));
            p.drawLine(QPointF(14, 8), QPointF(8, 14));
            break;
        case 3: {  // Save: a disc
            p.setPen(Pen(QColor(40, 60, 110), 1.5));
            p.setBrush(blue);
            p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
            p.setBrush(QColor(240, 240, 245));
            p.drawRect(QRectF(9, 5, 14, 9));
            p.setBrush(QColor(40, 60, 110));
            p.drawRect(QRectF(10, 19, 12, 8));
            break;
        }
        case 4:  // Remove: a red cross
            p.setPen(Pen(red, 5));
            p.drawLine(QPointF(8, 8), QPointF(24, 24));
            p.drawLine(QPointF(24, 8), QPointF(8, 24));
            break;
        case 5:
            Arrow(p, true, green);
            break;
        case 6:
            Arrow(p, false, green);
            break;
        case 7:
            Play(p, QRectF(8, 5, 18, 22), green);
            break;
        case 8:  // Preview playlist: play over lines
            Lines(p, 4, 16, 8, 5);
            Play(p, QRectF(16, 8, 13, 16), green);
            break;
        case 9:
            Lens(p);
            break;
        case 10:  // Repair: a wrench
            p.setPen(Pen(QColor(90, 90, 100), 5));
            p.drawLine(QPointF(8, 24), QPointF(20, 12));
            p.setBrush(Qt::NoBrush);
            p.setPen(Pen(QColor(90, 90, 100), 4));
            p.drawArc(QRectF(16, 4, 12, 12), 200 * 16, 270 * 16);
            break;
        case 11:  // Rename: "Ab" with a caret
            Glyph(p, QStringLiteral("Ab"), blue.darker(130), 16, QRectF(0, 0, 26, 32));
            p.setPen(Pen(QColor(40, 40, 40), 2));
            p.drawLine(QPointF(27, 7), QPointF(27, 25));
            break;
        case 12: {  // Encode/Decode: two arrows round a wave
            p.setPen(Pen(blue, 2.5));
            QPainterPath wave;
            wave.moveTo(3, 16);
            for (int x = 3; x <= 29; x += 2) wave.lineTo(x, 16 + 7 * std::sin((x - 3) / 26.0 * 6.2831 * 2));
            p.drawPath(wave);
            p.setPen(Pen(red, 2.5));
            p.drawLine(QPointF(20, 5), QPointF(28, 5));
            p.drawLine(QPointF(24, 2), QPointF(28, 5));
            break;
        }
        case 13:  // Report: a page with lines
            Page(p);
            Lines(p, 10, 23, 13, 4);
            break;
        case 14:  // Auto M3U: a folder with a list
            Folder(p);
            Lines(p, 8, 24, 15, 3, 4);
            break;
        case 15:
            Gear(p, QPointF(16, 16), 13, QColor(150, 155, 170));
            break;
        case 16: {  // Updates: a globe
            p.setPen(Pen(blue.darker(130), 1.5));
            p.setBrush(QColor(150, 200, 240));
            p.drawEllipse(QPointF(16, 16), 12, 12);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(16, 16), 5, 12);
            p.drawLine(QPointF(4, 16), QPointF(28, 16));
            break;
        }
        case 17:  // Help
            p.setPen(Pen(blue.darker(130), 1.5));
            p.setBrush(blue);
            p.drawEllipse(QPointF(16, 16), 13, 13);
            Glyph(p, QStringLiteral("?"), Qt::white, 20);
            break;
        case 18:  // Tags: a label
            p.setPen(Pen(QColor(150, 110, 30), 1.5));
            p.setBrush(QColor(250, 220, 120));
            p.drawPolygon(QPolygonF() << QPointF(4, 10) << QPointF(20, 10) << QPointF(28, 16)
                                      << QPointF(20, 22) << QPointF(4, 22));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(20, 16), 2, 2);
            break;
        case 19:  // Tools: a gear and a wrench
            Gear(p, QPointF(12, 12), 9, QColor(150, 155, 170));
            p.setPen(Pen(QColor(90, 90, 100), 4));
            p.drawLine(QPointF(16, 28), QPointF(28, 16));
            break;
        case 20:
            Folder(p);
            break;
        case 21:  // Context command: a lightning bolt
            p.setPen(Pen(QColor(160, 110, 10), 1.5));
            p.setBrush(QColor(250, 200, 40));
            p.drawPolygon(QPolygonF() << QPointF(18, 2) << QPointF(7, 18) << QPointF(15, 18)
                                      << QPointF(12, 30) << QPointF(25, 13) << QPointF(17, 13));
            break;
        case 22:  // File info
            p.setPen(Pen(blue.darker(130), 1.5));
            p.setBrush(blue);
            p.drawEllipse(QPointF(16, 16), 13, 13);
            Glyph(p, QStringLiteral("i"), Qt::white, 20);
            break;
        default:
            break;
    }
    return pm;
}

QPixmap DrawState(int state) {
    QPixmap pm = Canvas(16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    auto note = [&p](const QColor& c) {
        p.setPen(Pen(c.darker(130), 1.2));
        p.setBrush(c);
        p.drawEllipse(QPointF(5.5, 12), 3, 2.4);
        p.drawLine(QPointF(8.4, 12), QPointF(8.4, 3));
        p.drawLine(QPointF(8.4, 3), QPointF(13, 5));
    };
    auto marker = [&p](const QColor& c) {
        p.setPen(Pen(c.darker(150), 1.2));
        p.setBrush(c);
        p.drawEllipse(QPointF(8, 8), 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 110));
        p.drawEllipse(QPointF(6.5, 6), 2.5, 1.8);
    };
    switch (state) {
        case 1:
            note(QColor(70, 110, 170));
            break;  // normal
        case 2:     // missing: a faded note with a red cross
            note(QColor(170, 170, 170));
            p.setPen(Pen(QColor(210, 50, 50), 2));
            p.drawLine(QPointF(9, 9), QPointF(15, 15));
            p.drawLine(QPointF(15, 9), QPointF(9, 15));
            break;
        case 3:
            marker(QColor(50, 110, 230));
            break;  // blue
        case 4:
            marker(QColor(40, 170, 70));
            break;  // green
        case 5:
            marker(QColor(220, 50, 50));
            break;  // red
        case 6:     // command: a prompt
            p.setPen(Pen(QColor(60, 60, 60), 1.2));
            p.setBrush(QColor(40, 40, 48));
            p.drawRoundedRect(QRectF(1, 2, 14, 12), 2, 2);
            p.setPen(Pen(QColor(120, 230, 120), 1.5));
            p.drawLine(QPointF(4, 5), QPointF(7, 8));
            p.drawLine(QPointF(7, 8), QPointF(4, 11));
            p.drawLine(QPointF(8.5, 11), QPointF(12, 11));
            break;
        default:
            break;
    }
    return pm;
}

}  // namespace

namespace KrvIcons {

QIcon ButtonIcon(int number) {
    if (number < 0 || number > 22) return {};
    static QHash<int, QIcon> cache;
    auto it = cache.find(number);
    if (it != cache.end()) return *it;
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(kThemeNames[number]));
    if (icon.isNull() || icon.pixmap(24).isNull()) icon = QIcon(DrawButton(number));
    cache.insert(number, icon);
    return icon;
}

QIcon StateIcon(int state) {
    if (state < 1 || state > 6) return {};
    static QHash<int, QIcon> cache;
    auto it = cache.find(state);
    if (it != cache.end()) return *it;
    QIcon icon(DrawState(state));
    cache.insert(state, icon);
    return icon;
}

QPixmap WarningPixmap(int size) {
    const QIcon themed = QIcon::fromTheme(QStringLiteral("dialog-warning"));
    QPixmap pm = themed.isNull() ? QPixmap() : themed.pixmap(size);
    if (!pm.isNull()) return pm;
    pm = QPixmap(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(Pen(QColor(150, 100, 0), 1.0));
    p.setBrush(QColor(250, 200, 30));
    p.drawPolygon(QPolygonF() << QPointF(s / 2, 1) << QPointF(s - 1, s - 1) << QPointF(1, s - 1));
    p.setPen(Pen(Qt::black, std::max(1.5, s / 9)));
    p.drawLine(QPointF(s / 2, s * 0.38), QPointF(s / 2, s * 0.66));
    p.drawPoint(QPointF(s / 2, s * 0.82));
    return pm;
}

QPixmap AboutPicture() {
    QPixmap pm(420, 240);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 240);
    g.setColorAt(0, QColor(30, 50, 100));
    g.setColorAt(1, QColor(10, 15, 35));
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(QColor(120, 160, 230), 2));
    p.drawRect(pm.rect().adjusted(1, 1, -2, -2));
    QFont f;
    f.setBold(true);
    f.setPixelSize(30);
    p.setFont(f);
    p.setPen(QColor(240, 240, 255));
    p.drawText(QRect(0, 40, 420, 40), Qt::AlignCenter, QStringLiteral("[Karvon]"));
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(QColor(180, 200, 240));
    p.drawText(QRect(0, 85, 420, 30), Qt::AlignCenter, QStringLiteral("Playlist Editor"));
    // A few notes as decoration.
    for (int i = 0; i < 5; ++i) {
        const double x = 60 + i * 75, y = 140 + (i % 2) * 10;
        p.setPen(QPen(QColor(120, 160, 230), 2));
        p.setBrush(QColor(120, 160, 230));
        p.drawEllipse(QPointF(x, y + 14), 6, 4.5);
        p.drawLine(QPointF(x + 5.5, y + 14), QPointF(x + 5.5, y - 6));
    }
    return pm;
}

QIcon AppIcon() {
    QPixmap pm = Canvas(64);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 40, 90), 2));
    p.setBrush(QColor(50, 100, 190));
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 10, 10);
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24, 44), 8, 6);
    p.drawLine(QPointF(31, 44), QPointF(31, 14));
    p.drawLine(QPointF(31, 14), QPointF(46, 20));
    return QIcon(pm);
}

}  // namespace KrvIcons
