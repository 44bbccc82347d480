// The browser's window offscreen over a temporary disc: its shape, texts, pages, search
// box, double-click, picture buttons and dragging, with a recording desktop shell.
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QtTest>

#include "browser/discbrowser.h"
#include "browser/ui/browserlistmodel.h"
#include "browser/ui/discbrowserwindow.h"
#include "browser/ui/skin.h"
#include "browser/ui/skinbutton.h"
#include "recordingdesktopshell.h"
#include "testdisc.h"

namespace {

// A picture from rows of text: ' ' is the key colour (the top-left character must be one),
// any other character a visible pixel.
QImage Picture(const QStringList& rows) {
    // Rows are read by index up to the first row's length, so no row may be shorter; skinRegion
    // pads them first. Red 20 and green 30 keep every visible pixel apart from the magenta key,
    // while blue varies with the column.
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           rows.at(y).at(x) == QLatin1Char(' ') ? qRgb(255, 0, 255) : qRgb(20, 30, 60 + x));
    return image;
}

// Sends the event straight to the widget. Its button is always the left one, while buttons is the
// state after the event, so a release passes Qt::NoButton. Local and window positions are both
// local; the screen position is mapped from the widget.
void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons) {
    const QPointF global = widget->mapToGlobal(QPointF(local));
    QMouseEvent event(type, QPointF(local), QPointF(local), global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

class BrowserWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void skinRegion_data();
    void skinRegion();
    void shapeAndTexts();
    void pagesSearchAndDoubleClick();
    void pictureButtons();
    void draggedBySkinAndTitle();

private:
    void open();

    std::unique_ptr<TestDisc> disc_;
    // Shared with every browser open() builds; tests switch state.readable off to make the disc
    // unreadable, and the object outlives each slot.
    StubVolumeProbe probe_;
    RecordingDesktopShell shell_;
    std::unique_ptr<DiscBrowser> browser_;
    std::unique_ptr<DiscBrowserWindow> window_;
};

void BrowserWindowTest::init() {
    // Skips the slot before any disc is built when the audio fixtures are absent.
    if (!QFile::exists(TestEnv::fixture(QStringLiteral("stereo.wav")))) QSKIP("audio fixtures missing");
    disc_ = std::make_unique<TestDisc>();
    QVERIFY(disc_->makeSample());
    // The shell outlives each slot, so paths opened by an earlier test are dropped here.
    shell_.opened.clear();
}

// The window was built on *browser_, so it goes first.
void BrowserWindowTest::cleanup() {
    window_.reset();
    browser_.reset();
}

// Each call replaces any browser and window left from before, and returns once the first scan has
// put the summary page up.
void BrowserWindowTest::open() {
    browser_ = std::make_unique<DiscBrowser>(disc_->root(), probe_, shell_);
    browser_->setIntervals(10, 60000, 1000);
    window_ = std::make_unique<DiscBrowserWindow>(*browser_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    browser_->start();
    // QTRY_COMPARE keeps processing events until the header turns to Summary or the wait times
    // out.
    QTRY_COMPARE(window_->listModel()->header(), QStringLiteral("Summary"));
}

void BrowserWindowTest::skinRegion_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("opaque area touching the right edge")
        << QStringList{"      ", "  ####", "######", "   ## "};
    QTest::newRow("two runs in a row, a hole") << QStringList{" ## ##", " #  # ", " #### "};
    QTest::newRow("nothing visible") << QStringList{"   ", "   "};
    QTest::newRow("one pixel") << QStringList{" ", " #"};  // widths differ: the first row decides
}

void BrowserWindowTest::skinRegion() {
    QFETCH(QStringList, rows);
    const int width = int(rows.first().size());
    // Each row is padded with key spaces or cut to the first row's width, so Picture never reads
    // past a row's end.
    for (QString& row : rows) row = row.leftJustified(width, QLatin1Char(' '), true);
    const QImage picture = Picture(rows);
    const QRegion region = SkinRegion(picture);
    const QImage transparent = SkinPixmap(picture).toImage();
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < width; ++x) {
            const bool visible = rows.at(y).at(x) != QLatin1Char(' ');
            QVERIFY2(region.contains(QPoint(x, y)) == visible,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            QCOMPARE(qAlpha(transparent.pixel(x, y)) != 0, visible);
        }
    // The column just past the picture stays outside the region, which matters where visible
    // pixels reach the right edge.
    QVERIFY(!region.contains(QPoint(width, 1)));
}

void BrowserWindowTest::shapeAndTexts() {
    open();
    DiscBrowserWindow& w = *window_;
    const QImage skin(QStringLiteral(":/browser/skin.png"));
    QVERIFY(!skin.isNull());
    QCOMPARE(w.size(), skin.size());
    QCOMPARE(w.objectName(), QStringLiteral("Spawn"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Browse CD-ROM..."));
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w.testAttribute(Qt::WA_TranslucentBackground));
    // Cut from the skin: its corner and the disc's hole are not part of the window, the
    // list and the buttons are.
    const QRegion mask = w.mask();
    QCOMPARE(mask, SkinRegion(skin));
    QVERIFY(!mask.contains(QPoint(0, 0)));
    QVERIFY(!mask.contains(QPoint(66, 66)));
    // Each child's whole rectangle must lie inside the mask; the child's object name is reported
    // on failure.
    for (QWidget* child : {static_cast<QWidget*>(w.list()), static_cast<QWidget*>(w.searchBox()),
                           static_cast<QWidget*>(w.titleLabel()), static_cast<QWidget*>(w.closeButton()),
                           static_cast<QWidget*>(w.aboutButton())})
        QVERIFY2(mask.contains(child->geometry()), qPrintable(child->objectName()));

    QCOMPARE(w.titleLabel()->text(), QStringLiteral("MP3-DVD/CDROM Browser v3.0"));
    QCOMPARE(w.searchBox()->objectName(), QStringLiteral("SearchText"));
    QCOMPARE(w.searchBox()->toolTip(), QStringLiteral("Search file, folder and id3 infos.."));
    QCOMPARE(w.list()->objectName(), QStringLiteral("MainList"));
    QCOMPARE(w.closeButton()->caption(), QStringLiteral("Close"));
    QCOMPARE(w.aboutButton()->caption(), QStringLiteral("About"));
    const QAbstractItemModel* model = w.list()->model();
    QCOMPARE(model->columnCount(), 3);
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Size"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Folder"));
    QVERIFY(!model->headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(!w.windowIcon().isNull());
}

void BrowserWindowTest::pagesSearchAndDoubleClick() {
    open();
    DiscBrowserWindow& w = *window_;
    QAbstractItemModel* model = w.list()->model();
    // Thirteen summary rows: index 4 is the bold total of six audio files, index 1 is red and
    // index 9 has no font of its own.
    QCOMPARE(model->rowCount(), 13);
    QCOMPARE(model->index(4, 0).data().toString(), QStringLiteral("Total Audio files found: 6"));
    QVERIFY(model->index(4, 0).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(model->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(200, 0, 0));
    QVERIFY(!model->index(9, 0).data(Qt::FontRole).isValid());

    // The search page is checked without waiting, so it is built as each typed character changes
    // the text.
    QTest::keyClicks(w.searchBox(), QStringLiteral("live"));
    QCOMPARE(w.listModel()->header(), QStringLiteral("Filename"));
    // Six rows: the searched text at index 1, the single match at index 3 with its folder relative
    // to the disc root in column 2, and the count at index 5.
    QCOMPARE(model->rowCount(), 6);
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Searched for: live..."));
    const QModelIndex file = model->index(3, 0);
    QCOMPARE(file.data().toString(), QStringLiteral("x.flac"));
    QCOMPARE(model->index(3, 2).data().toString(), QStringLiteral("Rock/Live"));
    QVERIFY(!file.data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(!model->index(1, 0).data(Qt::DecorationRole).isValid());
    QCOMPARE(model->index(5, 0).data().toString(), QStringLiteral("Found: 1 Item..."));

    // Double-clicking a title row opens nothing; a file row opens its file.
    const auto doubleClick = [&](const QModelIndex& index) {
        // Aims at the centre of the column-0 cell; a full click comes before the double click on
        // the same spot.
        const QPoint at = w.list()->visualRect(index).center();
        QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(w.list()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    doubleClick(model->index(1, 0));
    QVERIFY(shell_.opened.isEmpty());
    doubleClick(file);
    QCOMPARE(shell_.opened, QStringList{disc_->path("Rock/Live/x.flac")});

    // The about page, then a click in the search box brings the search back; an emptied
    // box gives the summary.
    QTest::mouseClick(w.aboutButton(), Qt::LeftButton);
    QCOMPARE(w.listModel()->header(), QStringLiteral("About"));
    QTest::mouseClick(w.searchBox(), Qt::LeftButton);
    QCOMPARE(w.listModel()->header(), QStringLiteral("Filename"));
    w.searchBox()->clear();
    QCOMPARE(w.listModel()->header(), QStringLiteral("Summary"));

    // The waiting page keeps the header shown before and counts down in its fourth row.
    probe_.state.readable = false;
    // The waiting page is checked at once, without the event loop, and the header stays Summary.
    browser_->checkDisc();
    QCOMPARE(w.listModel()->header(), QStringLiteral("Summary"));
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Waiting for DVD/CD-ROM..."));
    browser_->countdownTick();
    QCOMPARE(model->index(3, 0).data().toString(), QStringLiteral("Closing program in:29 seconds..."));
}

void BrowserWindowTest::pictureButtons() {
    open();
    DiscBrowserWindow& w = *window_;
    SkinButton* about = w.aboutButton();
    SkinButton* close = w.closeButton();
    // Centred across the button, four pixels above its bottom edge, on the caption.
    const QPoint caption(about->width() / 2, about->height() - 4);

    // Pressed on its caption: the picture shows its border until the release.
    QTest::mousePress(about, Qt::LeftButton, Qt::NoModifier, caption);
    QVERIFY(about->isPressed());
    QCOMPARE(w.listModel()->header(), QStringLiteral("Summary"));
    QTest::mouseRelease(about, Qt::LeftButton, Qt::NoModifier, caption);
    QVERIFY(!about->isPressed());
    QCOMPARE(w.listModel()->header(), QStringLiteral("About"));

    // Released away from Close: nothing; a right click: nothing; a click: the window closes.
    QTest::mousePress(close, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(close->isPressed());
    // Released 30 pixels left of the button, outside it, so the press ends without closing.
    QTest::mouseRelease(close, Qt::LeftButton, Qt::NoModifier, QPoint(-30, 5));
    QVERIFY(!close->isPressed());
    QTest::mouseClick(close, Qt::RightButton);
    QVERIFY(w.isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!w.isVisible());

    // The end of the countdown closes the window too.
    open();
    probe_.state.readable = false;
    browser_->checkDisc();
    // Running the ticks by hand ends the countdown without any timer.
    for (int i = 0; i < DiscBrowser::kCountdownSeconds; ++i) browser_->countdownTick();
    QVERIFY(!window_->isVisible());
    // init does not reset the probe, so later slots would otherwise start with an unreadable disc.
    probe_.state.readable = true;
}

void BrowserWindowTest::draggedBySkinAndTitle() {
    open();
    DiscBrowserWindow& w = *window_;
    // The position is read back after move, so the expected places follow what the window system
    // gave.
    w.move(100, 100);
    const QPoint start = w.pos();
    // On the skin between the search row and the list.
    const QPoint onSkin(300, 122);
    QVERIFY(w.mask().contains(onSkin));
    // No child sits there, so the press reaches the window itself.
    QCOMPARE(w.childAt(onSkin), nullptr);
    SendMouse(&w, QEvent::MouseButtonPress, onSkin, Qt::LeftButton);
    SendMouse(&w, QEvent::MouseMove, onSkin + QPoint(30, 20), Qt::LeftButton);
    SendMouse(&w, QEvent::MouseButtonRelease, onSkin + QPoint(30, 20), Qt::NoButton);
    QTRY_COMPARE(w.pos(), start + QPoint(30, 20));
    // Once released, moving the mouse leaves the window where it is.
    SendMouse(&w, QEvent::MouseMove, onSkin + QPoint(80, 80), Qt::NoButton);
    QCOMPARE(w.pos(), start + QPoint(30, 20));

    // The title label is part of the title bar.
    QLabel* title = w.titleLabel();
    // The press goes to the label in its own coordinates while the move and release go to the
    // window, so pressing the title must start the window's drag.
    SendMouse(title, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    // The press point in window coordinates moved by (-50, 5); added to the earlier (30, 20) that
    // gives start + (-20, 25).
    SendMouse(&w, QEvent::MouseMove, title->geometry().topLeft() + QPoint(10, 10) + QPoint(-50, 5),
              Qt::LeftButton);
    SendMouse(&w, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::NoButton);
    QTRY_COMPARE(w.pos(), start + QPoint(-20, 25));
}

QTEST_MAIN(BrowserWindowTest)
#include "tst_browserwindow.moc"
