/*
 * Builds the skinned, borderless browser window and wires it both ways to DiscBrowser: typing or
 * clicking in the search box, double-clicks, About and Close go to the browser, and its
 * pageChanged, rowChanged, busyChanged and quitRequested signals refresh the list model, set the
 * wait cursor or close the window. While a scanning page is shown, row updates let pending events
 * run at most every 50 ms so the list can repaint while the scan runs. The window paints its keyed
 * skin itself and moves by a system move where one is available, or else by dragging itself.
 */
#include "browser/ui/discbrowserwindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeView>
#include <QWindow>

#include "browser/browserpage.h"
#include "browser/discbrowser.h"
#include "browser/ui/browserlistmodel.h"
#include "browser/ui/skin.h"
#include "browser/ui/skinbutton.h"

namespace {

// Where the controls lie on the skin (browser/pictures/make-pictures.py draws the frames).
constexpr QRect kTitleArea(146, 36, 330, 34);
constexpr QRect kSearchArea(166, 80, 196, 26);
constexpr QRect kListArea(22, 136, 462, 266);
constexpr QPoint kAboutAt(370, 74);
constexpr QPoint kCloseAt(428, 74);
// Minimum gap in ms between two event passes triggered by row updates during a scan; a new page
// always gets one at once.
constexpr int kRepaintInterval = 50;

}  // namespace

DiscBrowserWindow::DiscBrowserWindow(DiscBrowser& browser, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      browser_(browser),
      model_(new BrowserListModel(this)),
      title_(new QLabel(this)),
      list_(new QTreeView(this)),
      search_(new QLineEdit(this)),
      about_(new SkinButton(QPixmap(QStringLiteral(":/browser/about.png")), QStringLiteral("About"), this)),
      close_(new SkinButton(QPixmap(QStringLiteral(":/browser/close.png")), QStringLiteral("Close"), this)) {
    setObjectName(QStringLiteral("Spawn"));
    setWindowTitle(QStringLiteral("Browse CD-ROM..."));
    setWindowIcon(QIcon(QStringLiteral(":/browser/disc48.png")));

    // The skin's key colour is painted transparent (a compositor shows the shape); the mask
    // shapes input, and the window itself where there is no compositor.
    const QImage skin(QStringLiteral(":/browser/skin.png"));
    setAttribute(Qt::WA_TranslucentBackground);
    skin_ = SkinPixmap(skin);
    // The fixed size equals the skin picture's, so the painted pixmap and the mask cover the
    // window exactly.
    setFixedSize(skin.size());
    setMask(SkinRegion(skin));

    title_->setObjectName(QStringLiteral("lblTitle"));
    title_->setText(BrowserTitle());
    title_->setGeometry(kTitleArea);
    title_->setAlignment(Qt::AlignCenter);
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(15);
    title_->setFont(titleFont);
    title_->setStyleSheet(QStringLiteral("color: #f2f5ff; background: transparent;"));

    search_->setObjectName(QStringLiteral("SearchText"));
    search_->setToolTip(QStringLiteral("Search file, folder and id3 infos.."));
    search_->setGeometry(kSearchArea);
    search_->setFrame(false);
    // The filter lets eventFilter see presses in the search box.
    search_->installEventFilter(this);
    // Every text change, including clearing the box, goes straight to the browser; "" brings back
    // the summary.
    connect(search_, &QLineEdit::textChanged, &browser_, &DiscBrowser::applySearchText);

    list_->setObjectName(QStringLiteral("MainList"));
    list_->setGeometry(kListArea);
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setIconSize(QSize(16, 16));
    list_->header()->setSectionsMovable(false);
    list_->header()->setStretchLastSection(true);
    list_->header()->resizeSection(0, 250);
    list_->header()->resizeSection(1, 80);
    // A double-click previews the whole selection, not only the clicked row.
    connect(list_, &QTreeView::doubleClicked, this, [this] { previewSelected(); });

    about_->setObjectName(QStringLiteral("picAbout"));
    close_->setObjectName(QStringLiteral("picClose"));
    about_->setGeometry(QRect(kAboutAt, QSize(56, 56)));
    close_->setGeometry(QRect(kCloseAt, QSize(56, 56)));
    connect(about_, &SkinButton::clicked, &browser_, &DiscBrowser::showAbout);
    connect(close_, &SkinButton::clicked, this, &QWidget::close);

    // The signals carry no page; the window reads page() itself each time.
    connect(&browser_, &DiscBrowser::pageChanged, this, &DiscBrowserWindow::showPage);
    connect(&browser_, &DiscBrowser::rowChanged, this, &DiscBrowserWindow::showRow);
    connect(&browser_, &DiscBrowser::busyChanged, this, &DiscBrowserWindow::setBusy);
    connect(&browser_, &DiscBrowser::quitRequested, this, &QWidget::close);
    sinceRepaint_.start();
}

// Each busy(true) not yet matched pushed an override cursor; popping them all keeps the wait
// cursor from outliving the window.
DiscBrowserWindow::~DiscBrowserWindow() {
    while (busyDepth_ > 0) setBusy(false);
}

void DiscBrowserWindow::showPage() {
    model_->setPage(browser_.page());
    // A new scanning page is painted at once; later row updates are throttled.
    if (browser_.page().kind == PageKind::Scanning) repaintDuringScan(true);
}

void DiscBrowserWindow::showRow(int row) {
    // Rows beyond the current page are ignored.
    if (row < 0 || row >= browser_.page().rows.size()) return;
    model_->setRow(row, browser_.page().rows.at(row));
    if (browser_.page().kind == PageKind::Scanning) repaintDuringScan(false);
}

void DiscBrowserWindow::repaintDuringScan(bool now) {
    // Example: row updates 20 ms and 60 ms after the last pass: the one at 20 is skipped, the one
    // at 60 processes events and restarts the clock.
    if (!now && sinceRepaint_.elapsed() < kRepaintInterval) return;
    sinceRepaint_.restart();
    // Paint and other events run, but user input stays queued until the event loop runs normally
    // again.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DiscBrowserWindow::setBusy(bool busy) {
    if (busy) {
        // Each busy(true) pushes an override cursor and each busy(false) pops one; busyDepth_
        // keeps an unmatched busy(false) from popping a cursor this window never pushed.
        ++busyDepth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        --busyDepth_;
        QApplication::restoreOverrideCursor();
    }
}

void DiscBrowserWindow::previewSelected() {
    QList<int> rows;
    // selectedRows gives one index per selected row in selection order; sorting hands the rows to
    // the browser from top to bottom.
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    for (const QModelIndex& index : selected) rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    browser_.previewRows(rows);
}

bool DiscBrowserWindow::eventFilter(QObject* watched, QEvent* event) {
    // A click in the search box applies its text again (back from the about page).
    if (watched == search_ && event->type() == QEvent::MouseButtonPress)
        browser_.applySearchText(search_->text());
    // The filter does not consume the press, so the box still gets its focus and cursor placement.
    return QWidget::eventFilter(watched, event);
}

void DiscBrowserWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Source mode writes the skin's transparent pixels as they are instead of blending them over
    // what was there.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(0, 0, skin_);
}

void DiscBrowserWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The skin and the title are the window's title bar. Under Wayland only the compositor
    // can move a window; elsewhere the window follows the mouse when it has to.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    dragging_ = true;
    // Example: press at global (500, 300) with the frame at (400, 250): offset (100, 50), so a
    // move to (520, 310) puts the window at (420, 260).
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void DiscBrowserWindow::mouseMoveEvent(QMouseEvent* event) {
    // The window moves only while the left button is held, so a release missed outside the window
    // does not leave it dragging.
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset_);
}

void DiscBrowserWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}
