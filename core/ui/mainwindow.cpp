/*
 * Builds and runs the editor's main window: a toolbar, the playlist view and a track pane placed
 * by hand inside the central widget, three status panels with warning icons plus a message panel,
 * and the menus. The window follows the MainList through its signals: selection changes refresh
 * the menu state, status texts and track pane, busy changes drive a nested wait cursor, and scroll
 * requests move the view. Buttons, menus and the quick-launch palette all run commands through
 * invokeCommand. ApplyKRVPLESettings pushes the settings block into the widgets and CaptureLayout
 * reads them back for saving; a close is refused and reported by signal until closing is allowed.
 */
#include "core/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "core/commands/recentfolders.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/playlistcolumns.h"
#include "core/settings/recentfiles.h"
#include "core/ui/aboutbox.h"
#include "core/ui/elidedlabel.h"
#include "core/ui/menustate.h"
#include "core/ui/messagepanel.h"
#include "core/ui/playlistview.h"
#include "core/ui/quicklaunchpalette.h"
#include "core/ui/statusbartexts.h"
#include "core/ui/trackinfopane.h"
#include "core/ui/windowtoolbar.h"
#include "core/util/listprocessing.h"
#include "core/util/pathtext.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "media/mediarecords.h"
#include "platform/appdirs.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"
#include "widgets/imagebutton.h"
#include "widgets/krvicons.h"
#include "widgets/statuswindow.h"

namespace {

// Gap in pixels on the left and on the right of the list view; LayoutWindow takes it off both
// sides of the client width.
constexpr int kListMargin = 2;

// A colour of the settings block: the two system colours map to the desktop palette, any other
// value is 0x00BBGGRR. Other (negative) system colours give an invalid colour: keep the default.
QColor ColourFromSetting(int value, const QPalette& palette) {
    if (value == SystemColourWindowBackground) return palette.color(QPalette::Base);
    if (value == SystemColourWindowText) return palette.color(QPalette::Text);
    if (value < 0) return {};
    // For example 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    return QColor(ColourRed(value), ColourGreen(value), ColourBlue(value));
}

}  // namespace

// The order of steps matters: the view, pane and toolbar need central_ as their parent, the panels
// must exist before the list is handed messagePanel_ and status_, and the menus must exist before
// wireOwnCommands and UpdateMenuState.
MainWindow::MainWindow(MainList& list, KrvpleSettings& settings, const Services& services, QWidget* parent)
    : QMainWindow(parent), list_(list), settings_(settings), services_(services) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(MainList::BaseCaption());
    setWindowIcon(KrvIcons::AppIcon());

    central_ = new QWidget(this);
    central_->setObjectName(QStringLiteral("MainClientArea"));
    // The filter lets eventFilter relayout whenever the client area itself resizes, which also
    // happens when the menu bar or the status bar is shown or hidden while the window keeps its
    // size.
    central_->installEventFilter(this);
    setCentralWidget(central_);
    buildToolbar();
    view_ = new PlaylistView(list_, central_);
    buildTrackInfo();
    buildStatusBar();
    status_ = new StatusWindow(this);
    buildMenus();
    wireOwnCommands();

    list_.setStatusPanel(messagePanel_);
    list_.setProgressReporter(status_);
    connect(&list_, &MainList::selectionViewsUpdated, this, &MainWindow::onSelectionViewsUpdated);
    connect(&list_, &MainList::busyChanged, this, &MainWindow::setBusy);
    connect(&list_, &MainList::scrollToRowRequested, this, [this](int position) {
        // The list's positions are 1-based: position 0 or count + 1 is dropped, and position 1
        // scrolls to model row 0.
        if (position >= 1 && position <= list_.count())
            view_->scrollTo(list_.model()->index(position - 1, 0));
    });
    // Any touch of the selection in the view makes the list recompute its selection views, which
    // then come back through onSelectionViewsUpdated.
    connect(view_, &PlaylistView::selectionTouched, &list_, &MainList::UpdateSelectionViews);
    connect(view_, &PlaylistView::contextMenuKey, this, &MainWindow::ShowContextMenu);

    // Runs every 50 ms for the whole life of the window and drives tickCaptionScroller on the
    // track pane's file line.
    scroller_ = new QTimer(this);
    scroller_->setInterval(50);
    connect(scroller_, &QTimer::timeout, this, &MainWindow::tickCaptionScroller);
    scroller_->start();

    // Until the first selection refresh the pane shows the initial texts, and the scroller is
    // given the same file line.
    shownTexts_ = InitialTrackInfo();
    trackInfo_->setTexts(shownTexts_.FileLine, shownTexts_.TitleLine, shownTexts_.ArtistLine);
    trackInfo_->setContextCaption(shownTexts_.ContextCaption);
    captionScroller_.remember(shownTexts_.FileLine);

    UpdateMenuState();
    UpdateStatusPanels();
    resize(900, 600);
    // Narrower than the toolbar its buttons would overlap; lower than this the list and the
    // track pane have no room.
    setMinimumSize(std::max(toolbar_->minimumSizeHint().width(), 560), 380);
    // Places the children at once; resizeEvent and the event filter keep them placed afterwards.
    LayoutWindow();
}

MainWindow::~MainWindow() {
    // The list outlives the window: it must not reach the panels after they are gone.
    if (list_.statusPanel() == messagePanel_) list_.setStatusPanel(nullptr);
    list_.setProgressReporter(nullptr);
    // setBusy pushes a single override cursor however deep the nesting, so one restore undoes it
    // when the window goes while still busy.
    if (busyDepth_ > 0) QApplication::restoreOverrideCursor();
}

// --- Building -------------------------------------------------------------------------------------

void MainWindow::buildToolbar() {
    toolbar_ = new WindowToolbar(central_);
    connect(toolbar_, &WindowToolbar::buttonClicked, this, [this](int number) {
        // Button numbers that buttonCommand maps to no command do nothing.
        if (const std::optional<CommandId> command = buttonCommand(number)) invokeCommand(*command);
    });
    connect(toolbar_, &WindowToolbar::hideClicked, this, [this] { setToolbarVisible(false); });
    connect(toolbar_, &WindowToolbar::rightReleased, this, &MainWindow::showToolbarMenu);
}

void MainWindow::buildTrackInfo() {
    trackInfo_ = new TrackInfoPane(central_);
    connect(trackInfo_, &TrackInfoPane::closeClicked, this, [this] { setTrackInfoVisible(false); });
    connect(trackInfo_, &TrackInfoPane::pictureDoubleClicked, this, &MainWindow::openShownPicture);
    connect(trackInfo_, &TrackInfoPane::buttonClicked, this, [this](int number) {
        // Button 19 runs no command: it pops up the Tools menu with its top-left corner at the
        // button's bottom-left corner.
        if (number == 19) {
            ImageButton* b = trackInfo_->button(19);
            menu(MenuId::MTools)->popup(b->mapToGlobal(QPoint(0, b->height())));
        } else if (const std::optional<CommandId> command = buttonCommand(number)) {
            invokeCommand(*command);
        }
    });
    // Wide panes only: the hot-button frame folds by its arrow; the pane itself is 74 px high.
    trackInfo_->setEmbossed(false);
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    const QPixmap warning = KrvIcons::WarningPixmap(16);
    // Preferred widths of the three panels in pixels; the message panel added after them gets
    // stretch 1 and takes the rest of the bar.
    static const int widths[3] = {150, 260, 220};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QWidget(bar);
        panel->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i + 1));
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(2, 0, 2, 0);
        row->setSpacing(3);
        warnings_[i] = new QLabel(panel);
        warnings_[i]->setPixmap(warning);
        warnings_[i]->setToolTip(
            QStringLiteral("The selection has reached the limit set in the preferences"));
        // Every warning icon starts hidden; applyThreshold shows each one when its panel's limit
        // is reached.
        warnings_[i]->hide();
        // The panels ask for their usual widths; in a narrow window they shrink and cut their
        // texts short rather than drawing over each other.
        panels_[i] = new ElidedLabel(widths[i], panel);
        row->addWidget(warnings_[i]);
        row->addWidget(panels_[i], 1);
        bar->addWidget(panel);
    }
    messagePanel_ = new MessagePanel(bar);
    bar->addWidget(messagePanel_, 1);
}

void MainWindow::showToolbarMenu(const QPoint& globalPos) {
    auto* popup = new QMenu(this);
    // A new menu is made on each right-release and deletes itself once closed, so none pile up.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    QAction* prefs = popup->addAction(QStringLiteral("Preferences..."));
    // The entry follows the same rule as the menus: enabled only when the preferences command is
    // wired.
    prefs->setEnabled(isWired(CommandId::MToolsPreferences));
    connect(prefs, &QAction::triggered, this, [this] { invokeCommand(CommandId::MToolsPreferences); });
    popup->popup(globalPos);
}

void MainWindow::ShowContextMenu(const QPoint& globalPos) {
    // Refreshed first so that the enabling in whichever menu opens matches the current selection.
    list_.UpdateSelectionViews();
    // With the quick-launch setting on, the signal reports the click point and the palette, made
    // on first use, opens centred instead of the Edit menu.
    if (settings_.Menu.QL) {
        emit quickLaunchRequested(globalPos);
        quickLaunchPalette()->showCentred();
        return;
    }
    menu(MenuId::MEdit)->popup(globalPos);
}

QuickLaunchPalette* MainWindow::quickLaunchPalette() {
    if (!palette_) {
        // The palette asks isWired for each command, so it enables the same commands the menus do.
        palette_ = new QuickLaunchPalette(settings_, services_.prompt, [this](CommandId id) { return isWired(id); },
                                          this);
        connect(palette_, &QuickLaunchPalette::commandRequested, this, &MainWindow::invokeCommand);
    }
    return palette_;
}

void MainWindow::ShowAbout() {
    AboutBox box(this);
    const QRect o = frameGeometry();
    // Centres the dialog on the main window's frame before it runs modally.
    box.move(o.center() - QPoint(box.width() / 2, box.height() / 2));
    box.exec();
}

// --- Parts ------------------------------------------------------------------------------------------

StatusPanel* MainWindow::messagePanel() { return messagePanel_; }
ProgressReporter* MainWindow::progressWindow() { return status_; }

QString MainWindow::statusPanelText(int panel) const {
    // Indexes 0 to 2 are the three status panels and 3 is the message panel; any other index gives
    // an empty string.
    if (panel >= 0 && panel < 3) return panels_[panel]->text();
    if (panel == 3) return messagePanel_->text();
    return {};
}

bool MainWindow::statusWarningShown(int panel) const {
    return panel >= 0 && panel < 3 && !warnings_[panel]->isHidden();
}

QString MainWindow::contextCaption() const { return trackInfo_->contextCaption()->text(); }

ImageButton* MainWindow::imageButton(int number) const {
    // Numbers below WindowToolbar::kButtonCount belong to the toolbar; every other number is
    // passed on to the track pane.
    if (number >= 0 && number < WindowToolbar::kButtonCount) return toolbar_->button(number);
    return trackInfo_->button(number);
}

bool MainWindow::toolbarVisible() const { return !toolbar_->isHidden(); }
bool MainWindow::statusBarVisible() const { return !statusBar()->isHidden(); }
bool MainWindow::trackInfoVisible() const { return !trackInfo_->isHidden(); }
QRect MainWindow::listGeometry() const { return view_->geometry(); }

// --- Refreshes --------------------------------------------------------------------------------------

void MainWindow::onSelectionViewsUpdated() {
    // Nothing is painted while this runs: every control that changes only asks for a
    // repaint of itself, and the window paints all of them together, once, when control
    // returns to the event loop. Freezing and repainting the whole window instead would
    // repaint the toolbar, the track pane and every visible row on each click.
    UpdateMenuState();
    UpdateStatusPanels();
    if (trackInfoVisible()) UpdateTrackInfo();
    captionScroller_.remember(trackInfo_->fileLine()->text());
}

void MainWindow::UpdateStatusPanels() {
    // CurrentRow is 0-based, so the + 1 hands ComputeStatusBar a 1-based row number.
    const StatusBarTexts t =
        ComputeStatusBar(list_.clickProps(), list_.count(), list_.CurrentRow() + 1, settings_.SSE);
    for (int i = 0; i < 3; ++i) {
        panels_[i]->setText(t.Panels[std::size_t(i)]);
        applyThreshold(i, t.Warnings[std::size_t(i)]);
    }
}

void MainWindow::applyThreshold(int panel, bool shown) { warnings_[panel]->setVisible(shown); }

void MainWindow::UpdateTrackInfo() {
    // While the pane is hidden nothing is computed; setTrackInfoVisible refreshes it when it is
    // shown again.
    if (!trackInfoVisible()) return;
    const ClickProps& props = list_.clickProps();
    MediaInfo record;
    const MediaInfo* recordPtr = nullptr;
    int mediaType = 0;
    // Stream properties are read only for exactly one selected row whose file exists and only when
    // a media service is present; otherwise ComputeTrackInfo gets a null record and media type 0.
    if (props.SelectedCount == 1 && props.AllExist && services_.media) {
        services_.media->GetMediaInfo(props.LastSelectedPath, record);
        recordPtr = &record;
        mediaType = MediaInfoService::MediaTypeFromExtension(props.LastSelectedPath);
    }
    shownTexts_ = ComputeTrackInfo(props, list_.count(), recordPtr, mediaType, settings_.Menu.HME);
    trackInfo_->setTexts(shownTexts_.FileLine, shownTexts_.TitleLine, shownTexts_.ArtistLine);
    trackInfo_->setContextCaption(shownTexts_.ContextCaption);
    // The old picture is cleared first, so it doesn't linger when neither a tag picture nor a
    // folder image is found.
    trackInfo_->setPicture(QPixmap());
    bool pictureShown = false;
    // A picture from the tag is tried first, and the folder image is only a fallback when no tag
    // picture was shown.
    if (shownTexts_.TryTagPicture) pictureShown = loadTagPicture(props.LastSelectedPath);
    if (!pictureShown && shownTexts_.ShowFolderImage) ShowFolderImage(shownTexts_.Folder);
    refreshEnabling();
}

// The path argument is unused: the picture comes from whatever file the component last loaded, so
// this must follow the GetMediaInfo call in UpdateTrackInfo for the same row.
bool MainWindow::loadTagPicture(const QString&) {
    // GetMediaInfo has just loaded the file into the component.
    AudioComponent& component = services_.media->component();
    if (!component.ExistsID3v2()) return false;
    // The picture passes through a file in the data folder that is removed straight after loading,
    // whether or not the load succeeded.
    const QString file = AppDirs::DataDir() + QStringLiteral("krvple_ti.bmp");
    if (!component.ID3v2LoadPicture(file)) return false;
    QPixmap picture;
    const bool loaded = picture.load(file);
    QFile::remove(file);
    if (!loaded) return false;
    showTrackPicture(picture, QString());
    return true;
}

void MainWindow::ShowFolderImage(const QString& folderPath) {
    // One row gives its folder with "/", several their common folder: the same folder either way.
    const QString folder = folderPath.isEmpty() ? QString() : WithTrailingSlash(folderPath);
    // The folder is scanned only when it differs from the last one; the same folder reuses the
    // cached picture, or the cached lack of one, with no disk access.
    if (folder != lastFolder_) {
        lastFolder_ = folder;
        hasCachedFolderPicture_ = false;
        cachedFolderPicture_ = QPixmap();
        // An empty folder clears the cache and shows nothing.
        if (folder.isEmpty()) return;
        const QDir dir(folder);
        // The extensions are tried in this order, and the first one with any match decides: only
        // the first file of an unsorted listing is loaded, and when it fails no other extension is
        // tried.
        for (const char* extension : {"jpg", "jpeg", "bmp", "gif"}) {
            const QStringList found = dir.entryList({QStringLiteral("*.") + QLatin1String(extension)},
                                                    QDir::Files | QDir::Hidden, QDir::Unsorted);
            if (found.isEmpty()) continue;
            QPixmap picture;
            if (picture.load(dir.filePath(found.first()))) {
                cachedFolderPicture_ = picture;
                hasCachedFolderPicture_ = true;
            }
            break;
        }
    }
    if (hasCachedFolderPicture_)
        showTrackPicture(
            cachedFolderPicture_,
            QStringLiteral("Image found in media files containing folder. Double-Click to view"));
}

void MainWindow::showTrackPicture(const QPixmap& picture, const QString& tooltip) {
    trackInfo_->setPicture(picture, tooltip);
}

void MainWindow::openShownPicture() {
    if (!trackInfo_->hasPicture()) return;
    // The shown picture is written as BMP to the same file name the tag picture uses and opened by
    // the desktop shell, when one is present.
    const QString file = AppDirs::DataDir() + QStringLiteral("krvple_ti.bmp");
    if (!trackInfo_->shownPicture().save(file, "BMP")) return;
    if (services_.shell) services_.shell->open(file);
}

void MainWindow::tickCaptionScroller() {
    QLabel* line = trackInfo_->fileLine();
    const QString next = captionScroller_.tick(line->text());
    // The label is set only when the text changes, so the 50 ms ticks do not repaint an unchanged
    // line.
    if (next != line->text()) line->setText(next);
}

void MainWindow::UpdateCaption() { setWindowTitle(list_.WindowCaption()); }

// --- Visibility and layout ------------------------------------------------------------------------

void MainWindow::setToolbarVisible(bool visible) {
    // Each of the visibility setters keeps three things in step: the widget, the menu check mark
    // and the settings block field, then relays out the client area.
    toolbar_->setVisible(visible);
    action(CommandId::MViewToolbar)->setChecked(visible);
    settings_.VE.TA = visible;
    LayoutWindow();
}

void MainWindow::setStatusBarVisible(bool visible) {
    statusBar()->setVisible(visible);
    action(CommandId::MViewStatusBar)->setChecked(visible);
    settings_.VE.SA = visible;
    LayoutWindow();
}

void MainWindow::setTrackInfoVisible(bool visible) {
    trackInfo_->setVisible(visible);
    action(CommandId::MViewTrackInfo)->setChecked(visible);
    settings_.SSE.TIP = visible;
    // The pane is refreshed on showing because UpdateTrackInfo does nothing while it is hidden.
    if (visible) UpdateTrackInfo();
    LayoutWindow();
}

void MainWindow::LayoutWindow() {
    // QMainWindow keeps the menu bar and the status bar outside the client area, so the area's
    // height is already H - S: hiding the status bar grows the list by its height.
    const int w = central_->width();
    const int h = central_->height();
    // ToolB.Align 2 puts the toolbar at the bottom; any other value puts it at the top.
    const bool top = settings_.ToolB.Align != 2;
    const int t = toolbarVisible() ? toolbar_->sizeHint().height() : 0;
    const int i = trackInfoVisible() ? trackInfo_->height() : 0;
    const int listHeight = h - t - i;
    // When the client area has no width or no room for the list, the widgets keep their old
    // places. For example h 500, t 30, i 74 give a list 396 high: at the top the toolbar takes 0
    // to 30, the list 30 to 426 and the pane starts at 426; at the bottom the list starts at 0,
    // the pane at 396 and the toolbar at 470.
    if (w <= 0 || listHeight <= 0) return;
    if (t > 0) toolbar_->setGeometry(0, top ? 0 : h - t, w, t);
    const int listTop = top ? t : 0;
    view_->setGeometry(kListMargin, listTop, std::max(0, w - 2 * kListMargin), listHeight);
    if (i > 0) trackInfo_->setGeometry(0, listTop + listHeight, w, i);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayoutWindow();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == central_ && event->type() == QEvent::Resize) LayoutWindow();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closeAllowed_) {
        event->accept();
        return;
    }
    // A refused close leaves the window open; closeRequested hands the decision to the listener,
    // which closes the window again after allowing it.
    event->ignore();
    emit closeRequested();
}

// --- Settings ----------------------------------------------------------------------------------------

ScreenMetrics MainWindow::screenMetrics() const {
    ScreenMetrics m;
    // Falls back to the primary screen; with no screen at all the metrics keep their default
    // values.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return m;
    m.WidthPx = s->availableGeometry().width();
    m.HeightPx = s->availableGeometry().height();
    m.DpiX = s->logicalDotsPerInchX();
    m.DpiY = s->logicalDotsPerInchY();
    return m;
}

void MainWindow::ApplyKRVPLESettings() {
    // The state is saved and dropped to normal so that resize and move act on the normal geometry;
    // the same state is set back at the end.
    const Qt::WindowStates state = windowState();
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        setWindowState(Qt::WindowNoState);
    const MainWindowLayout layout = LayoutFromSettings(settings_, screenMetrics());

    menuBar()->setVisible(layout.MenuVisible);
    toolbar_->setVisible(layout.ToolbarVisible);
    action(CommandId::MViewToolbar)->setChecked(layout.ToolbarVisible);
    statusBar()->setVisible(layout.StatusBarVisible);
    action(CommandId::MViewStatusBar)->setChecked(layout.StatusBarVisible);

    QPalette pal = view_->palette();
    const QPalette base = QApplication::palette(view_);
    const QColor background = ColourFromSetting(settings_.TableB.BC, base);
    const QColor text = ColourFromSetting(settings_.TableB.FC, base);
    // An invalid colour from the setting falls back to the application's palette for the view.
    pal.setColor(QPalette::Base, background.isValid() ? background : base.color(QPalette::Base));
    pal.setColor(QPalette::Text, text.isValid() ? text : base.color(QPalette::Text));
    // "2 Color Table": the second background colour on every second row.
    const QColor second = ColourFromSetting(settings_.TableB.MC, base);
    pal.setColor(QPalette::AlternateBase, second.isValid() ? second : base.color(QPalette::AlternateBase));
    view_->setPalette(pal);
    view_->setAlternatingRowColors(settings_.TableB.AC);

    toolbar_->setEmbossed(layout.Embossed);
    trackInfo_->setEmbossed(layout.Embossed);

    QFont font = QApplication::font(view_);
    // An empty font name or a size of 0 or below keeps the application's family or size, while the
    // four style flags are always set from the block.
    if (!settings_.TableFont.Name.isEmpty()) font.setFamily(settings_.TableFont.Name);
    if (settings_.TableFont.Size > 0) font.setPointSize(settings_.TableFont.Size);
    font.setBold(settings_.TableFont.Bold);
    font.setItalic(settings_.TableFont.Italic);
    font.setStrikeOut(settings_.TableFont.Strikethrough);
    font.setUnderline(settings_.TableFont.Underline);
    view_->setFont(font);
    // Recomputed after the font so that the rows fit the new text height.
    view_->updateRowHeight();

    view_->setShowGrid(layout.GridLines);
    view_->setHotTracking(layout.HotTracking);

    QHeaderView* header = view_->horizontalHeader();
    for (int c = 0; c < PlaylistColumnCount; ++c)
        view_->setColumnWidthOrHide(c, layout.ColumnWidths[std::size_t(c)]);
    // Display positions: move each column to its place, left to right.
    std::array<int, PlaylistColumnCount> byPosition{};
    // Slots no column claims stay -1 and are skipped. Layout positions are 1-based: {2, 1, 3}
    // gives byPosition {1, 0, 2}. If two columns claim one slot, the later column wins; a column
    // left out keeps whatever place the moves leave it.
    byPosition.fill(-1);
    for (int c = 0; c < PlaylistColumnCount; ++c) {
        const int p = layout.ColumnPositions[std::size_t(c)] - 1;
        if (p >= 0 && p < PlaylistColumnCount) byPosition[std::size_t(p)] = c;
    }
    for (int p = 0; p < PlaylistColumnCount; ++p) {
        const int c = byPosition[std::size_t(p)];
        // Filling slots left to right keeps the earlier ones in place, because moving a column to
        // p only shifts the sections at p and after.
        if (c >= 0 && header->visualIndex(c) != p) header->moveSection(header->visualIndex(c), p);
    }

    if (layout.Width > 0 && layout.Height > 0) {
        const QSize frameExtra = frameGeometry().size() - size();
        // The layout holds the outer frame size, so the frame's extra is taken off to get the
        // client size, with 200 by 150 as the floor; width 900 with 10 pixels of frame gives 890.
        resize(std::max(200, layout.Width - frameExtra.width()),
               std::max(150, layout.Height - frameExtra.height()));
        // move places the frame's top-left corner, matching the frame left and top CaptureLayout
        // stores for a normal window.
        move(layout.Left, layout.Top);
    }
    RebuildRecentMenu();
    trackInfo_->setVisible(layout.TrackInfoVisible);
    action(CommandId::MViewTrackInfo)->setChecked(layout.TrackInfoVisible);
    // Enabling is refreshed after the track pane's visibility is set.
    refreshEnabling();
    LayoutWindow();
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) setWindowState(state);
}

MainWindowLayout MainWindow::CaptureLayout() const {
    MainWindowLayout layout;
    // In a minimized, maximized or full-screen state the normal geometry is stored as it is, with
    // no frame extra added; otherwise the frame's position and outer size are stored.
    const bool special = windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    const QRect frame = frameGeometry();
    const QRect normal = special ? normalGeometry() : geometry();
    const QSize extra = frame.size() - geometry().size();
    layout.Left = special ? normal.left() : frame.left();
    layout.Top = special ? normal.top() : frame.top();
    layout.Width = normal.width() + (special ? 0 : extra.width());
    layout.Height = normal.height() + (special ? 0 : extra.height());
    layout.MenuVisible = !menuBar()->isHidden();
    layout.ToolbarVisible = toolbarVisible();
    // Every align other than 2 is stored as 1.
    layout.ToolbarAlign = settings_.ToolB.Align == 2 ? 2 : 1;
    layout.StatusBarVisible = statusBarVisible();
    layout.TrackInfoVisible = trackInfoVisible();
    layout.Embossed = settings_.ToolB.ThreeD;
    layout.GridLines = view_->showGrid();
    // Hot tracking is read back from the view's mouse tracking.
    layout.HotTracking = view_->hasMouseTracking();
    const QHeaderView* header = view_->horizontalHeader();
    for (int c = 0; c < PlaylistColumnCount; ++c) {
        layout.ColumnWidths[std::size_t(c)] = view_->shownColumnWidth(c);
        // visualIndex is 0-based; the + 1 stores the 1-based positions that ApplyKRVPLESettings
        // reads.
        layout.ColumnPositions[std::size_t(c)] = header->visualIndex(c) + 1;
    }
    return layout;
}

// The leading :: selects the free function, which writes the captured layout and screen metrics
// into the settings block.
void MainWindow::CaptureWindowState() { ::CaptureWindowState(CaptureLayout(), screenMetrics(), settings_); }

void MainWindow::PositionForm(QWidget* tool) {
    if (!tool) return;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect screenRect = s->geometry();
    // Both frames are made relative to the screen's top-left for the placement and moved back by
    // the same offset afterwards.
    const QRect main = frameGeometry().translated(-screenRect.topLeft());
    QRect toolFrame = tool->frameGeometry();
    // A tool not yet shown may report a frame without decoration, so its size is used instead, and
    // a frame with no size falls back to its sizeHint.
    if (!tool->isVisible() && toolFrame.size() != tool->size()) toolFrame.setSize(tool->size());
    if (toolFrame.width() <= 0 || toolFrame.height() <= 0) toolFrame.setSize(tool->sizeHint());
    const WindowRect placed =
        ::PositionForm({main.left(), main.top(), main.width(), main.height()},
                       {toolFrame.left(), toolFrame.top(), toolFrame.width(), toolFrame.height()},
                       screenRect.width(), screenRect.height());
    tool->move(placed.Left + screenRect.left(), placed.Top + screenRect.top());
}

void MainWindow::setBusy(bool busy) {
    if (busy) {
        // Calls nest: only the first true sets the wait cursor and only the matching last false
        // restores it, so true, true, false keeps it showing; a false at depth 0 is ignored.
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        if (--busyDepth_ == 0) QApplication::restoreOverrideCursor();
    }
}
