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
#include <string_view>

#include "core/playlist/mainlist.h"
#include "core/playlist/playlistcolumns.h"
#include "core/settings/recentfiles.h"
#include "core/ui/aboutbox.h"
#include "widgets/imagebutton.h"
#include "widgets/krvicons.h"
#include "core/ui/menustate.h"
#include "core/ui/messagepanel.h"
#include "core/ui/playlistview.h"
#include "core/ui/statusbartexts.h"
#include "widgets/statuswindow.h"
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

namespace {

constexpr int kListMargin = 2;
constexpr int kRecentFileItems = 20;
constexpr int kRecentFolderItems = 10;

// A colour of the settings block: the two system colours map to the desktop palette, any other
// value is 0x00BBGGRR. Other (negative) system colours give an invalid colour: keep the default.
QColor ColourFromSetting(int value, const QPalette& palette) {
    if (value == SystemColourWindowBackground) return palette.color(QPalette::Base);
    if (value == SystemColourWindowText) return palette.color(QPalette::Text);
    if (value < 0) return {};
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QString MenuCaptionText(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

// The command a toolbar or hot button runs ("" for the buttons with their own behaviour).
QString ButtonCommand(int number) {
    static const char* const commands[] = {
        "MEditAddDir",      "MFileOpen",
        "MFileNew",         "",
        "MEditRemove",      "MEditMoveUp",
        "MEditMoveDown",    "MEditPlaySel",
        "MEditPlayList",    "MToolsSearch",
        "MToolsFilter",     "MToolsRename",
        "MToolsEncoder",    "MToolsReport",
        "MToolsM3UWiz",     "MToolsPreferences",
        "MHelpUpdate",      "MHelpWebsite",
        "MEditId3",         "",
        "MEditSelLoc",      "",
        "MEditTagFileInfo",
    };
    return number >= 0 && number <= 22 ? QString::fromLatin1(commands[number]) : QString();
}

}  // namespace

MainWindow::MainWindow(MainList& list, KrvpleSettings& settings, MediaInfoService* media, QWidget* parent)
    : QMainWindow(parent), list_(list), settings_(settings), media_(media) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(MainList::BaseCaption());
    setWindowIcon(KrvIcons::AppIcon());

    central_ = new QWidget(this);
    central_->setObjectName(QStringLiteral("MainClientArea"));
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
        if (position >= 1 && position <= list_.count())
            view_->scrollTo(list_.model()->index(position - 1, 0));
    });
    connect(view_, &PlaylistView::selectionTouched, &list_, &MainList::UpdateSelectionViews);
    connect(view_, &PlaylistView::contextMenuKey, this, &MainWindow::ShowContextMenu);

    scroller_ = new QTimer(this);
    scroller_->setInterval(50);
    connect(scroller_, &QTimer::timeout, this, &MainWindow::tickCaptionScroller);
    scroller_->start();

    shownTexts_ = InitialTrackInfo();
    trackInfo_->setTexts(shownTexts_.FileLine, shownTexts_.TitleLine, shownTexts_.ArtistLine);
    trackInfo_->setContextCaption(shownTexts_.ContextCaption);
    captionScroller_.remember(shownTexts_.FileLine);

    UpdateMenuState();
    UpdateStatusPanels();
    resize(900, 600);
    LayoutWindow();
}

MainWindow::~MainWindow() {
    // The list outlives the window: it must not reach the panels after they are gone.
    if (list_.statusPanel() == messagePanel_) list_.setStatusPanel(nullptr);
    list_.setProgressReporter(nullptr);
    if (busyDepth_ > 0) QApplication::restoreOverrideCursor();
}

// --- Building -------------------------------------------------------------------------------------

QAction* MainWindow::addCommand(QMenu* menu, const QString& name, const QString& caption,
                                const QKeySequence& shortcut) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    if (menu) menu->addAction(a);
    // Also on the window itself, so the shortcuts work with the menu bar hidden.
    addAction(a);
    actions_.insert(name, a);
    a->setEnabled(false);  // until wired
    return a;
}

QMenu* MainWindow::addMenu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    menus_.insert(name, m);
    return m;
}

void MainWindow::buildMenus() {
    using K = QKeySequence;
    const auto S = [](const char* text) { return QString::fromLatin1(text); };

    QMenu* file = addMenu(nullptr, S("MFile"), S("&File"));
    addCommand(file, S("MFileNew"), S("&New"), K(Qt::CTRL | Qt::Key_N));
    addCommand(file, S("MFileOpen"), S("&Open..."), K(Qt::CTRL | Qt::Key_O));
    addCommand(file, S("MFileImport"), S("&Import..."), K(Qt::CTRL | Qt::Key_I));
    file->addSeparator();
    addCommand(file, S("MFileSave"), S("&Save"), K(Qt::CTRL | Qt::Key_S));
    addCommand(file, S("MFileSaveAs"), S("Save &As..."));
    addCommand(file, S("MFileSaveRel"), S("Save to Relative Folder..."));
    file->addSeparator();
    QMenu* recent = addMenu(file, S("MFileRecent"), S("&Recent Files"));
    for (int k = 1; k <= kRecentFileItems; ++k) {
        QAction* a = addCommand(recent, QStringLiteral("MFileRecent%1").arg(k), QString());
        a->setVisible(false);
    }
    recent->menuAction()->setEnabled(false);
    file->addSeparator();
    addCommand(file, S("MFileExit"), S("E&xit"), K(Qt::CTRL | Qt::Key_X));

    QMenu* edit = addMenu(nullptr, S("MEdit"), S("&Edit"));
    QMenu* play = addMenu(edit, S("MEditPlay"), S("Play"));
    addCommand(play, S("MEditPlaySel"), S("&Play Selected"), K(Qt::SHIFT | Qt::Key_F1));
    addCommand(play, S("MEditPlayLoc"), S("Play From"), K(Qt::SHIFT | Qt::Key_F2));
    addCommand(play, S("MEditPlayFol"), S("Play Folder"), K(Qt::SHIFT | Qt::Key_F3));
    addCommand(play, S("MEditPlayList"), S("Play List"), K(Qt::SHIFT | Qt::Key_F4));
    edit->addSeparator();
    addCommand(edit, S("MEditAddDir"), S("&Add Items..."), K(Qt::Key_F2));
    addCommand(edit, S("MEditRemove"), S("&Remove Items"), K(Qt::Key_Delete));
    edit->addSeparator();
    addCommand(edit, S("MEditMoveUp"), S("Move &Up"), K(Qt::Key_F3));
    addCommand(edit, S("MEditMoveDown"), S("Move &Down"), K(Qt::Key_F4));
    edit->addSeparator();

    QMenu* sel = addMenu(edit, S("MEditSel"), S("&Selection"));
    addCommand(sel, S("MEditSelAll"), S("Select &All"), K(Qt::CTRL | Qt::Key_A));
    addCommand(sel, S("MEditSelNone"), S("Select &None"), K(Qt::CTRL | Qt::Key_U));
    addCommand(sel, S("MEditSelFol"), S("Select in Folder"), K(Qt::CTRL | Qt::Key_K));
    sel->addSeparator();
    addCommand(sel, S("MEditSelTop"), S("Move to &Top"), K(Qt::CTRL | Qt::Key_T));
    addCommand(sel, S("MEditSelBottom"), S("Move to &Bottom"), K(Qt::CTRL | Qt::Key_B));
    sel->addSeparator();
    addCommand(sel, S("MEditSelInv"), S("In&vert Selection"), K(Qt::CTRL | Qt::Key_Z));
    addCommand(sel, S("MEditSelRnd"), S("&Random Selection"), K(Qt::CTRL | Qt::Key_R));
    addCommand(sel, S("MEditSelAlt"), S("Alternate Selection"), K(Qt::CTRL | Qt::Key_J));
    addCommand(sel, S("MEditSelShuffle"), S("Shuffle Selection"));
    sel->addSeparator();
    addCommand(sel, S("MEditSelSave"), S("Save as Playlist..."));
    addCommand(sel, S("MEditSelLoc"), S("Open &Folder..."), K(Qt::CTRL | Qt::Key_F));
    addCommand(sel, S("MEditSelImport"), S("Im&port Folder"));
    addCommand(sel, S("MEditDelFiles"), S("Delete &Files"));
    sel->addSeparator();
    QMenu* mark = addMenu(sel, S("MEditSeMark"), S("Add &Marker"));
    addCommand(mark, S("MEditSeMarkBlue"), S("Blue"), K(Qt::SHIFT | Qt::Key_Insert));
    addCommand(mark, S("MEditSeMarkGreen"), S("Green"));
    addCommand(mark, S("MEditSeMarkRed"), S("Red"));
    addCommand(sel, S("MEditSeUnMark"), S("Remove Marker"), K(Qt::SHIFT | Qt::Key_Delete));
    addCommand(sel, S("MEditSelectMark"), S("Select Marked Items"));

    QMenu* tools = addMenu(edit, S("MEditTools"), S("Tools"));
    QMenu* encode = addMenu(tools, S("MEditEncode"), S("Encode/Decode selected..."));
    addCommand(encode, S("MEditEncodeTool"), S("Encode/Decoder Tool..."));
    encode->addSeparator();
    addCommand(encode, S("MEditEncodeMp3"), S("Encode/Re-encode as MP3 Audio..."));
    addCommand(encode, S("MEditEncodeOgg"), S("Encode/Re-encode as OGG Vorbis..."));
    addCommand(encode, S("MEditEncodeFlac"), S("Encode/Re-encode as FLAC Audio..."));
    encode->addSeparator();
    addCommand(encode, S("MEditDecodeWav"), S("Decode audio files to WAV format..."));
    tagsSeparator_ = tools->addSeparator();
    QMenu* tags = addMenu(tools, S("MEditTags"), S("Edit &Tags..."));
    addCommand(tags, S("MEditId3"), S("Tag Editor tool..."), K(Qt::SHIFT | Qt::Key_F5));
    addCommand(tags, S("MEditManageImages"), S("Manage Images..."));
    addCommand(tools, S("MEditId3tpsi"), S("Edit/Recall Cue's..."));
    addCommand(tools, S("MEditBatchRename"), S("Rename selected..."));
    addCommand(edit, S("MEditAddBookmarks"), S("Add to Bookmarks"));
    edit->addSeparator();
    QMenu* import = addMenu(edit, S("MEditImport"), S("Import"));
    QMenu* recentFolders = addMenu(import, S("MEditImportRecent"), S("Recent Folders"));
    for (int k = 0; k < kRecentFolderItems; ++k) {
        QAction* a = addCommand(recentFolders, QStringLiteral("MEditImportRecent%1").arg(k), QString());
        a->setVisible(false);
    }
    recentFolders->menuAction()->setEnabled(false);
    addCommand(import, S("MEditImportLocation"), S("Location"));
    addCommand(import, S("MEditImportPlaylist"), S("Playlist"));
    addCommand(import, S("MEditImportBookmarks"), S("Bookmarks"));
    relocSeparator_ = edit->addSeparator();
    addCommand(edit, S("Mreloc"), S("Replace/Relocate..."));
    edit->addSeparator();
    addCommand(edit, S("MEditTagFileInfo"), S("File Properties..."));
    // The hidden item: only its shortcut is used. It is kept out of the menus (an invisible
    // action would lose its shortcut) and lives on the window.
    addCommand(nullptr, S("MEditShowProps"), S("Show &Properties..."), K(Qt::SHIFT | Qt::Key_F6));

    QMenu* view = addMenu(nullptr, S("MView"), S("&View"));
    for (const char* name : {"MViewToolbar", "MViewStatusBar", "MViewTrackInfo"}) {
        const char* caption = name == std::string_view("MViewToolbar")     ? "&Toolbar"
                              : name == std::string_view("MViewStatusBar") ? "&StatusBar"
                                                                           : "Track &Info Pane";
        QAction* a = addCommand(view, S(name), S(caption));
        a->setCheckable(true);
        a->setChecked(true);
    }
    view->addSeparator();
    QMenu* sort = addMenu(view, S("MViewSort"), S("Sort"));
    static const struct {
        const char* name;
        const char* caption;
    } sorts[] = {
        {"MViewSortFilename", "by &Filename"},
        {"MViewSortLength", "by &Length"},
        {"MViewSortSize", "by &Size"},
        {"MViewSortFolder", "by Fol&der"},
        {"MViewSortID", "by &ID"},
        {"MViewSortLayer", "by La&yer"},
        {"MViewSortBitrate", "by &Bitrate"},
        {"MViewSortSamplerate", "by S&amplerate"},
        {"MViewSortMode", "by &Mode"},
        {"MViewSortTitle", "by &Title"},
        {"MViewSortArtist", "by &Artist"},
        {"MViewSortAlbum", "by &Album"},
        {"MViewSortOriginal", "by &Original Order"},
    };
    for (const auto& s : sorts) addCommand(sort, S(s.name), S(s.caption));
    view->addSeparator();
    addCommand(view, S("MViewProperties"), S("Playlist Properties..."));
    addCommand(view, S("MViewRefresh"), S("Refresh"), K(Qt::Key_F5));

    QMenu* toolsMenu = addMenu(nullptr, S("MTools"), S("&Tools"));
    addCommand(toolsMenu, S("MToolsSearch"), S("&Search Tool..."), K(Qt::CTRL | Qt::Key_F3));
    addCommand(toolsMenu, S("MToolsFilter"), S("&Repair playlist Tool..."), K(Qt::CTRL | Qt::Key_F1));
    addCommand(toolsMenu, S("MToolsRename"), S("&Batch renaming Tool..."), K(Qt::CTRL | Qt::Key_F2));
    addCommand(toolsMenu, S("MToolsEncoder"), S("Encoder/Decoder Tool"));
    toolsMenu->addSeparator();
    QMenu* wizards = addMenu(toolsMenu, S("MToolsWizards"), S("&Wizards"));
    addCommand(wizards, S("MToolsReport"), S("&Generate Report Wizard..."), K(Qt::CTRL | Qt::Key_G));
    addCommand(wizards, S("MToolsM3UWiz"), S("&Autocreate M3U's Wizard..."), K(Qt::CTRL | Qt::Key_Q));
    addCommand(wizards, S("MToolsMusicManagement"), S("&Album/Folder Wizard..."));
    addCommand(wizards, S("MToolsCompilation"), S("&Create DVD/CD-ROM Wizard..."), K(Qt::CTRL | Qt::Key_D));
    QMenu* bookmarks = addMenu(toolsMenu, S("MToolsBookmarks"), S("Bookmarks"));
    addCommand(bookmarks, S("MToolsBookmarkAdd"), S("Add Selected Items..."));
    addCommand(bookmarks, S("MToolsBookmarkEdit"), S("Import/Edit Category..."));
    addCommand(toolsMenu, S("MToolsPlayerCommand"), S("Insert Player Command..."));
    winampSeparator_ = toolsMenu->addSeparator();
    QMenu* winamp = addMenu(toolsMenu, S("MToolsWinamp"), S("W&inAmp"));
    addCommand(winamp, S("MToolsImportWinamp"), S("Import WinAmp Bookmark File"));
    addCommand(winamp, S("MToolsSaveWinamp"), S("Save As WinAmp Bookmark File"));
    addCommand(winamp, S("MToolsLocateBookmark"), S("Use different Bookmark File..."));
    winamp->addSeparator();
    addCommand(winamp, S("MToolsShutdown"), S("Shutdown PC when WinAmp stops playing..."));
    setWinampMenuVisible(false);
    toolsMenu->addSeparator();
    QMenu* shortcuts = addMenu(toolsMenu, S("MToolsShortcuts"), S("Shortcuts"));
    addCommand(shortcuts, S("MToolsFind"), S("Find Files..."));
    addCommand(shortcuts, S("MToolsExplorer"), S("Explorer..."));
    addCommand(shortcuts, S("MToolsVolume"), S("Volume Control..."));
    toolsMenu->addSeparator();
    addCommand(toolsMenu, S("MToolsPreferences"), S("Preferences..."));

    QMenu* help = addMenu(nullptr, S("MHelp"), S("&Help"));
    addCommand(help, S("MHelpWebsite"), S("Visit Karvon Website..."));
    addCommand(help, S("MHelpUpdate"), S("Check for an Update..."));
    help->addSeparator();
    addCommand(help, S("MHelpAbout"), S("&About..."));

    // Not in a menu: the info pane's "Relocate Files...".
    addCommand(nullptr, S("MRelocateAuto"), S("Relocate Files..."));
}

void MainWindow::buildToolbar() {
    toolbar_ = new WindowToolbar(central_);
    connect(toolbar_, &WindowToolbar::buttonClicked, this, [this](int number) {
        if (number == 3) {
            invokeCommand(settings_.SSE.SActi ? QStringLiteral("MFileSaveRel") : QStringLiteral("MFileSave"));
            return;
        }
        invokeCommand(ButtonCommand(number));
    });
    connect(toolbar_, &WindowToolbar::hideClicked, this, [this] { setToolbarVisible(false); });
    connect(toolbar_, &WindowToolbar::rightReleased, this, &MainWindow::showToolbarMenu);
}

void MainWindow::buildTrackInfo() {
    trackInfo_ = new TrackInfoPane(central_);
    connect(trackInfo_, &TrackInfoPane::closeClicked, this, [this] { setTrackInfoVisible(false); });
    connect(trackInfo_, &TrackInfoPane::pictureDoubleClicked, this, &MainWindow::openShownPicture);
    connect(trackInfo_, &TrackInfoPane::buttonClicked, this, [this](int number) {
        if (number == 19) {
            ImageButton* b = trackInfo_->button(19);
            menus_.value(QStringLiteral("MTools"))->popup(b->mapToGlobal(QPoint(0, b->height())));
        } else if (number == 21) {
            runContextCommand();
        } else {
            invokeCommand(ButtonCommand(number));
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
        warnings_[i]->hide();
        panels_[i] = new QLabel(panel);
        panels_[i]->setTextFormat(Qt::PlainText);
        row->addWidget(warnings_[i]);
        row->addWidget(panels_[i], 1);
        panel->setMinimumWidth(widths[i]);
        bar->addWidget(panel);
    }
    messagePanel_ = new MessagePanel(bar);
    bar->addWidget(messagePanel_, 1);
}

void MainWindow::wireOwnCommands() {
    wire(QStringLiteral("MViewToolbar"),
         [this] { setToolbarVisible(action(QStringLiteral("MViewToolbar"))->isChecked()); });
    wire(QStringLiteral("MViewStatusBar"),
         [this] { setStatusBarVisible(action(QStringLiteral("MViewStatusBar"))->isChecked()); });
    wire(QStringLiteral("MViewTrackInfo"),
         [this] { setTrackInfoVisible(action(QStringLiteral("MViewTrackInfo"))->isChecked()); });
    wire(QStringLiteral("MHelpAbout"), [this] { ShowAbout(); });
    wire(QStringLiteral("MHelpWebsite"), [this] { openWebsite(); });
    wire(QStringLiteral("MToolsFind"), [this] {
        if (DesktopShell* shell = list_.desktopShell()) shell->find();
    });
    wire(QStringLiteral("MToolsExplorer"), [this] { exploreAllRows(); });
    wire(QStringLiteral("MToolsVolume"), [this] { openVolumeControl(); });
}

// --- Commands -------------------------------------------------------------------------------------

QAction* MainWindow::action(const QString& commandName) const { return actions_.value(commandName); }

QStringList MainWindow::commandNames() const {
    QStringList names = actions_.keys();
    names.sort();
    return names;
}

QMenu* MainWindow::menu(const QString& menuName) const { return menus_.value(menuName); }

void MainWindow::connectTriggered(QAction* action, std::function<void()> handler) {
    connect(action, &QAction::triggered, this, [handler = std::move(handler)](bool) { handler(); });
}

void MainWindow::setWired(const QString& commandName, bool wired) {
    if (!actions_.contains(commandName)) return;
    if (wired)
        wired_.insert(commandName);
    else
        wired_.remove(commandName);
    refreshEnabling();
}

bool MainWindow::isWired(const QString& commandName) const { return wired_.contains(commandName); }

void MainWindow::invokeCommand(const QString& commandName) {
    QAction* a = action(commandName);
    if (!a || !isWired(commandName)) return;
    // As a toolbar button: the handler runs whether or not the menu item is enabled.
    emit a->triggered(a->isChecked());
}

void MainWindow::setCommandEnabled(const QString& name, bool enabled) {
    if (QAction* a = actions_.value(name)) {
        wanted_.insert(name, enabled);
        a->setEnabled(enabled && wired_.contains(name));
    } else if (QMenu* m = menus_.value(name)) {
        m->menuAction()->setEnabled(enabled);
    }
}

void MainWindow::refreshEnabling() {
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it)
        it.value()->setEnabled(wanted_.value(it.key(), true) && wired_.contains(it.key()));
    // Buttons are greyed only while nobody handles their command.
    for (int i = 0; i < WindowToolbar::kButtonCount; ++i) {
        QString command = ButtonCommand(i);
        if (i == 3)
            command = settings_.SSE.SActi ? QStringLiteral("MFileSaveRel") : QStringLiteral("MFileSave");
        toolbar_->button(i)->setEnabled(isWired(command));
    }
    for (int i = 18; i <= 22; ++i) {
        QString command = ButtonCommand(i);
        if (i == 19) continue;
        if (i == 21) command = ContextCommandName(trackInfo_->contextCaption()->text());
        trackInfo_->button(i)->setEnabled(isWired(command));
    }
}

void MainWindow::runContextCommand() {
    invokeCommand(ContextCommandName(trackInfo_->contextCaption()->text()));
}

QString MainWindow::WebsiteAddress() { return QStringLiteral("http://www.karvon.com/"); }

void MainWindow::openWebsite() {
    if (DesktopShell* shell = list_.desktopShell()) shell->open(WebsiteAddress());
}

void MainWindow::exploreAllRows() {
    DesktopShell* shell = list_.desktopShell();
    if (!shell) return;
    list_.DestroyFileArray();
    list_.SaveFileArrayFromList(true);
    const QString folder = GetCommonFolder(list_.FileArray);
    list_.DestroyFileArray();
    if (!folder.isEmpty()) shell->explore(folder);
}

void MainWindow::openVolumeControl() {
    const QString mixer = QStandardPaths::findExecutable(QStringLiteral("pavucontrol"));
    if (!mixer.isEmpty() && QProcess::startDetached(mixer, {})) return;
    if (Prompt* prompt = list_.prompt())
        prompt->information(
            QStringLiteral("No volume control program was found. Install pavucontrol to use this command."));
}

void MainWindow::showToolbarMenu(const QPoint& globalPos) {
    auto* popup = new QMenu(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    QAction* prefs = popup->addAction(QStringLiteral("Preferences..."));
    prefs->setEnabled(isWired(QStringLiteral("MToolsPreferences")));
    connect(prefs, &QAction::triggered, this, [this] { invokeCommand(QStringLiteral("MToolsPreferences")); });
    popup->popup(globalPos);
}

void MainWindow::ShowContextMenu(const QPoint& globalPos) {
    list_.UpdateSelectionViews();
    if (settings_.Menu.QL) {
        emit quickLaunchRequested(globalPos);
        return;
    }
    menus_.value(QStringLiteral("MEdit"))->popup(globalPos);
}

void MainWindow::ShowAbout() {
    AboutBox box(this);
    const QRect o = frameGeometry();
    box.move(o.center() - QPoint(box.width() / 2, box.height() / 2));
    box.exec();
}

// --- Parts ------------------------------------------------------------------------------------------

StatusPanel* MainWindow::messagePanel() { return messagePanel_; }
ProgressReporter* MainWindow::progressWindow() { return status_; }

QString MainWindow::statusPanelText(int panel) const {
    if (panel >= 0 && panel < 3) return panels_[panel]->text();
    if (panel == 3) return messagePanel_->text();
    return {};
}

bool MainWindow::statusWarningShown(int panel) const {
    return panel >= 0 && panel < 3 && !warnings_[panel]->isHidden();
}

QString MainWindow::contextCaption() const { return trackInfo_->contextCaption()->text(); }

ImageButton* MainWindow::imageButton(int number) const {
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

void MainWindow::UpdateMenuState() {
    const int rows = list_.count();
    const QItemSelectionModel* sel = list_.selectionModel();
    const bool first = rows > 0 && sel->isRowSelected(0, QModelIndex());
    const bool last = rows > 0 && sel->isRowSelected(rows - 1, QModelIndex());
    const MenuState state = ComputeMenuState(list_.clickProps(), rows, first, last, settings_.Menu.HME);
    for (auto it = state.Enabled.cbegin(); it != state.Enabled.cend(); ++it)
        setCommandEnabled(it.key(), it.value());
    action(QStringLiteral("Mreloc"))->setVisible(state.RelocateVisible);
    relocSeparator_->setVisible(state.RelocateVisible);
    tagsSeparator_->setVisible(state.TagsSeparatorVisible);
}

void MainWindow::UpdateStatusPanels() {
    const StatusBarTexts t =
        ComputeStatusBar(list_.clickProps(), list_.count(), list_.CurrentRow() + 1, settings_.SSE);
    for (int i = 0; i < 3; ++i) {
        panels_[i]->setText(t.Panels[std::size_t(i)]);
        applyThreshold(i, t.Warnings[std::size_t(i)]);
    }
}

void MainWindow::applyThreshold(int panel, bool shown) { warnings_[panel]->setVisible(shown); }

void MainWindow::UpdateTrackInfo() {
    if (!trackInfoVisible()) return;
    const ClickProps& props = list_.clickProps();
    MediaInfo record;
    const MediaInfo* recordPtr = nullptr;
    int mediaType = 0;
    if (props.SelectedCount == 1 && props.AllExist && media_) {
        media_->GetMediaInfo(props.LastSelectedPath, record);
        recordPtr = &record;
        mediaType = MediaInfoService::MediaTypeFromExtension(props.LastSelectedPath);
    }
    shownTexts_ = ComputeTrackInfo(props, list_.count(), recordPtr, mediaType, settings_.Menu.HME);
    trackInfo_->setTexts(shownTexts_.FileLine, shownTexts_.TitleLine, shownTexts_.ArtistLine);
    trackInfo_->setContextCaption(shownTexts_.ContextCaption);
    trackInfo_->setPicture(QPixmap());
    bool pictureShown = false;
    if (shownTexts_.TryTagPicture) pictureShown = loadTagPicture(props.LastSelectedPath);
    if (!pictureShown && shownTexts_.ShowFolderImage) ShowFolderImage(shownTexts_.Folder);
    refreshEnabling();
}

bool MainWindow::loadTagPicture(const QString&) {
    // GetMediaInfo has just loaded the file into the component.
    AudioComponent& component = media_->component();
    if (!component.ExistsID3v2()) return false;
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
    if (folder != lastFolder_) {
        lastFolder_ = folder;
        hasCachedFolderPicture_ = false;
        cachedFolderPicture_ = QPixmap();
        if (folder.isEmpty()) return;
        const QDir dir(folder);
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
    const QString file = AppDirs::DataDir() + QStringLiteral("krvple_ti.bmp");
    if (!trackInfo_->shownPicture().save(file, "BMP")) return;
    if (DesktopShell* shell = list_.desktopShell()) shell->open(file);
}

void MainWindow::tickCaptionScroller() {
    QLabel* line = trackInfo_->fileLine();
    const QString next = captionScroller_.tick(line->text());
    if (next != line->text()) line->setText(next);
}

void MainWindow::UpdateCaption() { setWindowTitle(list_.WindowCaption()); }

// --- Visibility and layout ------------------------------------------------------------------------

void MainWindow::setToolbarVisible(bool visible) {
    toolbar_->setVisible(visible);
    action(QStringLiteral("MViewToolbar"))->setChecked(visible);
    settings_.VE.TA = visible;
    LayoutWindow();
}

void MainWindow::setStatusBarVisible(bool visible) {
    statusBar()->setVisible(visible);
    action(QStringLiteral("MViewStatusBar"))->setChecked(visible);
    settings_.VE.SA = visible;
    LayoutWindow();
}

void MainWindow::setTrackInfoVisible(bool visible) {
    trackInfo_->setVisible(visible);
    action(QStringLiteral("MViewTrackInfo"))->setChecked(visible);
    settings_.SSE.TIP = visible;
    if (visible) UpdateTrackInfo();
    LayoutWindow();
}

void MainWindow::LayoutWindow() {
    // QMainWindow keeps the menu bar and the status bar outside the client area, so the area's
    // height is already H - S: hiding the status bar grows the list by its height.
    const int w = central_->width();
    const int h = central_->height();
    const bool top = settings_.ToolB.Align != 2;
    const int t = toolbarVisible() ? toolbar_->sizeHint().height() : 0;
    const int i = trackInfoVisible() ? trackInfo_->height() : 0;
    const int listHeight = h - t - i;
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
    event->ignore();
    emit closeRequested();
}

// --- Settings ----------------------------------------------------------------------------------------

ScreenMetrics MainWindow::screenMetrics() const {
    ScreenMetrics m;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return m;
    m.WidthPx = s->availableGeometry().width();
    m.HeightPx = s->availableGeometry().height();
    m.DpiX = s->logicalDotsPerInchX();
    m.DpiY = s->logicalDotsPerInchY();
    return m;
}

void MainWindow::ApplyKRVPLESettings() {
    const Qt::WindowStates state = windowState();
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        setWindowState(Qt::WindowNoState);
    const MainWindowLayout layout = LayoutFromSettings(settings_, screenMetrics());

    menuBar()->setVisible(layout.MenuVisible);
    toolbar_->setVisible(layout.ToolbarVisible);
    action(QStringLiteral("MViewToolbar"))->setChecked(layout.ToolbarVisible);
    statusBar()->setVisible(layout.StatusBarVisible);
    action(QStringLiteral("MViewStatusBar"))->setChecked(layout.StatusBarVisible);

    QPalette pal = view_->palette();
    const QPalette base = QApplication::palette(view_);
    const QColor background = ColourFromSetting(settings_.TableB.BC, base);
    const QColor text = ColourFromSetting(settings_.TableB.FC, base);
    pal.setColor(QPalette::Base, background.isValid() ? background : base.color(QPalette::Base));
    pal.setColor(QPalette::Text, text.isValid() ? text : base.color(QPalette::Text));
    view_->setPalette(pal);

    toolbar_->setEmbossed(layout.Embossed);
    trackInfo_->setEmbossed(layout.Embossed);

    QFont font = QApplication::font(view_);
    if (!settings_.TableFont.Name.isEmpty()) font.setFamily(settings_.TableFont.Name);
    if (settings_.TableFont.Size > 0) font.setPointSize(settings_.TableFont.Size);
    font.setBold(settings_.TableFont.Bold);
    font.setItalic(settings_.TableFont.Italic);
    font.setStrikeOut(settings_.TableFont.Strikethrough);
    font.setUnderline(settings_.TableFont.Underline);
    view_->setFont(font);
    view_->updateRowHeight();

    view_->setShowGrid(layout.GridLines);
    view_->setHotTracking(layout.HotTracking);

    QHeaderView* header = view_->horizontalHeader();
    for (int c = 0; c < PlaylistColumnCount; ++c)
        view_->setColumnWidthOrHide(c, layout.ColumnWidths[std::size_t(c)]);
    // Display positions: move each column to its place, left to right.
    std::array<int, PlaylistColumnCount> byPosition{};
    byPosition.fill(-1);
    for (int c = 0; c < PlaylistColumnCount; ++c) {
        const int p = layout.ColumnPositions[std::size_t(c)] - 1;
        if (p >= 0 && p < PlaylistColumnCount) byPosition[std::size_t(p)] = c;
    }
    for (int p = 0; p < PlaylistColumnCount; ++p) {
        const int c = byPosition[std::size_t(p)];
        if (c >= 0 && header->visualIndex(c) != p) header->moveSection(header->visualIndex(c), p);
    }

    if (layout.Width > 0 && layout.Height > 0) {
        const QSize frameExtra = frameGeometry().size() - size();
        resize(std::max(200, layout.Width - frameExtra.width()),
               std::max(150, layout.Height - frameExtra.height()));
        move(layout.Left, layout.Top);
    }
    RebuildRecentMenu();
    trackInfo_->setVisible(layout.TrackInfoVisible);
    action(QStringLiteral("MViewTrackInfo"))->setChecked(layout.TrackInfoVisible);
    refreshEnabling();
    LayoutWindow();
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) setWindowState(state);
}

MainWindowLayout MainWindow::CaptureLayout() const {
    MainWindowLayout layout;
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
    layout.ToolbarAlign = settings_.ToolB.Align == 2 ? 2 : 1;
    layout.StatusBarVisible = statusBarVisible();
    layout.TrackInfoVisible = trackInfoVisible();
    layout.Embossed = settings_.ToolB.ThreeD;
    layout.GridLines = view_->showGrid();
    layout.HotTracking = view_->hasMouseTracking();
    const QHeaderView* header = view_->horizontalHeader();
    for (int c = 0; c < PlaylistColumnCount; ++c) {
        layout.ColumnWidths[std::size_t(c)] = view_->shownColumnWidth(c);
        layout.ColumnPositions[std::size_t(c)] = header->visualIndex(c) + 1;
    }
    return layout;
}

void MainWindow::CaptureWindowState() { ::CaptureWindowState(CaptureLayout(), screenMetrics(), settings_); }

void MainWindow::RebuildRecentMenu() {
    const auto items = RecentMenuItems(settings_.RecentFiles, settings_.SSE.RCount, settings_.SSE.RPath);
    for (int k = 1; k <= kRecentFileItems; ++k) {
        QAction* a = action(QStringLiteral("MFileRecent%1").arg(k));
        const RecentMenuItem& item = items[std::size_t(k - 1)];
        a->setText(MenuCaptionText(item.Caption));
        a->setVisible(item.Visible);
    }
    menus_.value(QStringLiteral("MFileRecent"))->menuAction()->setEnabled(!settings_.RecentFiles.isEmpty());
}

void MainWindow::RebuildRecentFolderMenu(const QStringList& recentFolders) {
    const int count = int(recentFolders.size());
    for (int k = 0; k < kRecentFolderItems; ++k) {
        QAction* a = action(QStringLiteral("MEditImportRecent%1").arg(k));
        const int entry = kRecentFolderItems - k;  // 1-based, oldest first
        if (entry <= count) {
            const QString& name = recentFolders[entry - 1];
            QString caption = settings_.SSE.RPath ? name : GetPathElement(name, 0);
            if (caption.isEmpty()) caption = name;
            a->setText(MenuCaptionText(caption));
            a->setVisible(true);
        } else {
            a->setText(QString());
            a->setVisible(false);
        }
    }
    menus_.value(QStringLiteral("MEditImportRecent"))->menuAction()->setEnabled(count > 0);
}

void MainWindow::setWinampMenuVisible(bool visible) {
    menus_.value(QStringLiteral("MToolsWinamp"))->menuAction()->setVisible(visible);
    winampSeparator_->setVisible(visible);
}

void MainWindow::PositionForm(QWidget* tool) {
    if (!tool) return;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect screenRect = s->geometry();
    const QRect main = frameGeometry().translated(-screenRect.topLeft());
    QRect toolFrame = tool->frameGeometry();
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
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        if (--busyDepth_ == 0) QApplication::restoreOverrideCursor();
    }
}
