// The list's cells as painted offscreen: the same pixels as the style's own item painting
// wherever the text fits (colours, selection, dimmed rows, icons, alignment), the selection's
// colours, long texts elided with dots, right-aligned columns and the state icons.
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>

#include "core/playlist/mainlist.h"
#include "core/playlist/playlistcolumns.h"
#include "core/playlist/playlistmodel.h"
#include "core/ui/playlistdelegate.h"
#include "core/ui/playlistview.h"
#include "widgets/krvicons.h"

namespace {

// Every cell through the style's item control, with the same options as the list's delegate.
class StyleItemDelegate : public PlaylistDelegate {
public:
    using PlaylistDelegate::PlaylistDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
    }
};

const QString kLongName = QStringLiteral("a very long file name that the column cannot show whole.mp3");

PlaylistRow MakeRow(const QString& name, int state, bool ghosted, const QString& size) {
    PlaylistRow r;
    r.setText(ColFilename, name);
    r.setText(ColTime, QStringLiteral("3:25"));
    r.setText(ColSize, size);
    r.setText(ColPath, QStringLiteral("/music/album/"));
    r.setText(ColBitrate, QStringLiteral("192"));
    r.setText(ColTitle, QStringLiteral("Title"));
    r.state = std::uint8_t(state);
    r.ghosted = ghosted;
    return r;
}

// The bounding box of the pixels of an area that differ from its background colour.
QRect InkBox(const QImage& image, const QRect& area, const QColor& background) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != background) box |= QRect(x, y, 1, 1);
    return box;
}

bool HasPixel(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

}  // namespace

class TestPlaylistDelegate : public QObject {
    Q_OBJECT

    std::unique_ptr<MainList> list_;
    std::unique_ptr<PlaylistView> view_;

    // Rows: 0 plain, 1 selected, 2 missing (dimmed, warning icon), 3 long name, 4 blue marker.
    void fill() {
        std::vector<PlaylistRow> rows;
        rows.push_back(MakeRow(QStringLiteral("first song.mp3"), RowNormal, false, QStringLiteral("512")));
        rows.push_back(MakeRow(QStringLiteral("second song.mp3"), RowNormal, false, QStringLiteral("4")));
        rows.push_back(MakeRow(QStringLiteral("gone.mp3"), RowMissing, true, QString()));
        rows.push_back(MakeRow(kLongName, RowNormal, false, QStringLiteral("1,234,567,890,123")));
        rows.push_back(MakeRow(QStringLiteral("marked.mp3"), RowBlue, false, QStringLiteral("77")));
        list_->model()->insertRowBlock(0, std::move(rows));
    }

    QImage grab() {
        QCoreApplication::processEvents();
        return view_->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRect cell(int row, int column) const { return view_->visualRect(list_->model()->index(row, column)); }
    QColor colour(QPalette::ColorRole role) const { return view_->palette().color(QPalette::Active, role); }

private slots:
    void init() {
        list_ = std::make_unique<MainList>();
        view_ = std::make_unique<PlaylistView>(*list_);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(12);
        font.setBold(true);
        view_->setFont(font);
        view_->updateRowHeight();
        view_->resize(1200, 300);
        fill();
        list_->selectionModel()->select(list_->model()->index(1, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
        QCOMPARE(view_->devicePixelRatio(), 1.0);
    }
    void cleanup() {
        view_.reset();
        list_.reset();
    }

    void sameAsTheStyleWhereTextFits() {
        const QFont bold = view_->font();
        for (const bool alternate : {false, true}) {
            // The plain application font on the second pass.
            view_->setFont(alternate ? QApplication::font() : bold);
            view_->updateRowHeight();
            view_->setAlternatingRowColors(alternate);
            const QImage ours = grab();
            view_->setItemDelegate(new StyleItemDelegate(view_.get()));
            const QImage style = grab();
            view_->setItemDelegate(new PlaylistDelegate(view_.get()));
            QCOMPARE(ours.size(), style.size());
            int compared = 0;
            for (int row = 0; row < list_->count(); ++row)
                for (int column = 0; column < PlaylistColumnCount; ++column) {
                    if (row == 3 && (column == ColFilename || column == ColSize)) continue;  // elided
                    const QRect r = cell(row, column).intersected(ours.rect());
                    if (r.isEmpty()) continue;
                    ++compared;
                    QVERIFY2(ours.copy(r) == style.copy(r),
                             qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
                }
            QVERIFY(compared > 20);
        }
    }

    void narrowCellsKeepTheirInkInside() {
        // The icon is wider than its column and the time's text cannot fit: neither may reach
        // the next columns.
        view_->setColumnWidth(ColFilename, 8);
        view_->setColumnWidth(ColTime, 12);
        QFont italic = view_->font();
        italic.setItalic(true);
        for (const QFont& font : {view_->font(), italic}) {
            view_->setFont(font);
            const QImage ours = grab();
            view_->setItemDelegate(new StyleItemDelegate(view_.get()));
            const QImage style = grab();
            view_->setItemDelegate(new PlaylistDelegate(view_.get()));
            for (int row = 0; row < list_->count(); ++row)
                for (const int column : {ColFilename, ColSize, ColPath}) {
                    if (row == 3 && column == ColSize) continue;  // elided
                    const QRect r = cell(row, column);
                    QVERIFY2(ours.copy(r) == style.copy(r),
                             qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
                }
        }
    }

    void selectedRowUsesTheHighlightColours() {
        const QImage image = grab();
        const QRect selected = cell(1, ColPath);
        const QRect plain = cell(0, ColPath);
        // Clear of the text at the cell's right end: the row's background.
        QCOMPARE(image.pixelColor(selected.right() - 2, selected.center().y()), colour(QPalette::Highlight));
        QCOMPARE(image.pixelColor(plain.right() - 2, plain.center().y()), colour(QPalette::Base));
        QVERIFY(HasPixel(image, selected, colour(QPalette::HighlightedText)));
        QVERIFY(!HasPixel(image, selected, colour(QPalette::Text)));
        QVERIFY(HasPixel(image, plain, colour(QPalette::Text)));
        QVERIFY(!HasPixel(image, plain, colour(QPalette::Highlight)));
    }

    void longTextIsElidedWithDots() {
        const QImage image = grab();
        const QRect r = cell(3, ColFilename);
        const QColor base = colour(QPalette::Base);
        const QRect ink = InkBox(image, r, base);
        QVERIFY(!ink.isEmpty());
        // The text stops short of the cell's edge instead of being cut by it, and runs up to
        // the end of the room it has.
        QVERIFY2(ink.right() < r.right() - 1, qPrintable(QString::number(r.right() - ink.right())));
        QVERIFY2(ink.right() > r.right() - 16, qPrintable(QString::number(r.right() - ink.right())));
        // It ends in dots: the last few pixels of ink sit low on the line, well under the
        // height of the letters.
        const int dotsWidth = QFontMetrics(view_->font()).horizontalAdvance(QStringLiteral("\u2026")) / 2;
        const QRect tail = InkBox(image, QRect(ink.right() - dotsWidth, r.top(), dotsWidth + 1, r.height()), base);
        QVERIFY(!tail.isEmpty());
        QVERIFY2(tail.height() * 3 < ink.height(),
                 qPrintable(QStringLiteral("%1 of %2").arg(tail.height()).arg(ink.height())));
        QVERIFY(tail.bottom() >= ink.bottom() - ink.height() / 3);
        // The whole text shows again once the column is wide enough.
        view_->setColumnWidth(ColFilename, 900);
        const QImage wide = grab();
        QVERIFY(InkBox(wide, cell(3, ColFilename), base).width() > ink.width() + 40);
    }

    void rightAlignedColumnEndsAtItsRightMargin() {
        const QImage image = grab();
        const QColor base = colour(QPalette::Base);
        for (const int row : {0, 3, 4}) {  // short texts and one elided
            const QRect r = cell(row, ColSize);
            const QRect ink = InkBox(image, r, base);
            QVERIFY(!ink.isEmpty());
            QVERIFY2(ink.right() >= r.right() - 8 && ink.right() < r.right() - 1,
                     qPrintable(QStringLiteral("row %1: %2").arg(row).arg(r.right() - ink.right())));
        }
        // A short text leaves the left of its cell empty; a left-aligned column is the mirror.
        QVERIFY(InkBox(image, cell(4, ColSize), base).left() > cell(4, ColSize).left() + 30);
        const QRect bitrate = cell(0, ColBitrate);
        QVERIFY(InkBox(image, bitrate, base).left() < bitrate.left() + 8);
        QVERIFY(InkBox(image, bitrate, base).right() < bitrate.right() - 30);
    }

    void stateIconsInTheFirstColumn() {
        const QImage image = grab();
        const QColor base = colour(QPalette::Base);
        const auto shows = [&](int row, const QPixmap& icon) {
            QImage expected(16, 16, QImage::Format_RGB32);
            expected.fill(base);
            QPainter(&expected).drawPixmap(0, 0, icon);
            const QRect r = cell(row, ColFilename);
            for (int dy = 0; dy + 16 <= r.height(); ++dy)
                for (int dx = 0; dx <= 8; ++dx)
                    if (image.copy(r.left() + dx, r.top() + dy, 16, 16) == expected) return true;
            return false;
        };
        QVERIFY(shows(2, KrvIcons::StateIcon(RowMissing).pixmap(16, QIcon::Disabled)));
        QVERIFY(!shows(2, KrvIcons::StateIcon(RowNormal).pixmap(16, QIcon::Disabled)));
        QVERIFY(shows(4, KrvIcons::StateIcon(RowBlue).pixmap(16)));
        QVERIFY(shows(0, KrvIcons::StateIcon(RowNormal).pixmap(16)));
        // The missing row's text is dimmed: neither the text colour nor the background.
        const QRect name = cell(2, ColFilename);
        const QRect text(name.left() + 24, name.top(), name.width() - 24, name.height());
        QVERIFY(!HasPixel(image, text, colour(QPalette::Text)));
        QVERIFY(!InkBox(image, text, base).isEmpty());
    }
};

QTEST_MAIN(TestPlaylistDelegate)
#include "tst_playlistdelegate.moc"
