/*
 * Builds the modal cue-point dialog around a CuePointTool: a points tab with hour, minute and
 * second lists, an options tab and a vertical toolbar whose actions are forwarded to tool_. Data
 * flows back through tool_'s signals, which refill the points list, enable Write, switch tabs,
 * update the title and checkbox, and set the clock lists. activate reads the playlist's last
 * selected path and hands it to tool_.Activate, and Up and Down move the playlist selection one
 * row and then activate again. The tool's clock runs only while the window is shown.
 */
#include "player/ui/cuepointwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/playlist/mainlist.h"
#include "core/playlist/playlistwriter.h"
#include "core/settings/krvplesettings.h"
#include "platform/gui/qtprompt.h"

namespace {

// Items run from 0 to last and are padded to two digits (7 becomes "07"), so an item's index
// equals its value, which is what the add button and clockChanged rely on.
QComboBox* ClockList(QWidget* parent, const char* name, int last) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (int value = 0; value <= last; ++value) box->addItem(QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')));
    return box;
}

// Without auto-default, Enter does not press whichever button last had focus.
QPushButton* Button(QWidget* parent, const QString& text, const char* name) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// *services.prompt is dereferenced here, so services must carry a prompt before the window is
// built.
CuePointWindow::CuePointWindow(MainList& list, const Services& services, const KrvpleSettings& settings,
                               PlayerControl& player, TickSource& clockTicks, QWidget* parent)
    : QDialog(parent),
      list_(list),
      services_(services),
      settings_(settings),
      tool_(player, *services.prompt, clockTicks) {
    setObjectName(QStringLiteral("frmTPSI"));
    setModal(true);
    resize(470, 400);
    tool_.setCredit(QtPrompt::ProgramTitle(), Homepage());

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabTPSI"));
    tabs_->addTab(makePointsPage(), QStringLiteral("TPSI Cue/Seek Points"));
    tabs_->addTab(makeOptionsPage(), QStringLiteral("TPSI Options"));
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("stbTPSI"));
    status_->setSizeGripEnabled(false);

    auto* body = new QHBoxLayout;
    // The pages are built first and wireTool runs after the toolbar, because wireTool connects
    // write_ and lock_, and showPlayerState uses lock_ and seek_; the toolbar itself is found
    // again by its object name.
    makeToolbar(this);
    body->addWidget(findChild<QToolBar*>(QStringLiteral("tbrTPSI")));
    body->addWidget(tabs_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(status_);

    wireTool();
    setWindowTitle(tool_.caption());
    showPlayerState(tool_.playerFound());
}

QString CuePointWindow::Homepage() { return QStringLiteral("http://www.karvon.com/"); }

QWidget* CuePointWindow::makePointsPage() {
    auto* page = new QWidget;
    hours_ = ClockList(page, "cboHr", 23);
    minutes_ = ClockList(page, "cboMn", 59);
    seconds_ = ClockList(page, "cboSec", 59);
    auto* add = Button(page, QStringLiteral("+ Add New Cue point to list >>"), "cmdAddCue");
    points_ = new QTreeWidget(page);
    points_->setObjectName(QStringLiteral("lstCues"));
    points_->setHeaderLabels({QStringLiteral("Offset [mS]"), QStringLiteral("Offset [HrMnSec]")});
    points_->setRootIsDecorated(false);
    points_->setSelectionMode(QAbstractItemView::SingleSelection);
    position_ = new QLineEdit(page);
    position_->setObjectName(QStringLiteral("txtPosition"));
    position_->setReadOnly(true);
    auto* remove = Button(page, QStringLiteral("Remove Selected"), "cmdRemoveCue");
    seek_ = Button(page, QStringLiteral("Seek to and Play Selected>>"), "cmdSeek");
    auto* clear = Button(page, QStringLiteral("Clr All"), "cmdClearCues");

    auto* clock = new QHBoxLayout;
    clock->addWidget(hours_);
    clock->addWidget(minutes_);
    clock->addWidget(seconds_);
    clock->addWidget(add, 1);
    auto* seekRow = new QHBoxLayout;
    seekRow->addWidget(new QLabel(QStringLiteral("Seek Position/Track:"), page));
    seekRow->addWidget(position_);
    seekRow->addWidget(remove);
    seekRow->addWidget(seek_);
    seekRow->addWidget(clear);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Set seek position within Audio file: (HrMnSec)"), page));
    layout->addLayout(clock);
    layout->addWidget(new QLabel(QStringLiteral("List of Cue/Seek Points linked to file:"), page));
    layout->addWidget(points_, 1);
    layout->addLayout(seekRow);

    connect(add, &QPushButton::clicked, this, [this] {
        // The combo indexes pass straight through as hours, minutes and seconds.
        tool_.AddPoint(hours_->currentIndex(), minutes_->currentIndex(), seconds_->currentIndex());
    });
    connect(points_, &QTreeWidget::itemSelectionChanged, this, &CuePointWindow::showPosition);
    // Enter or a double-click plays the point.
    connect(points_, &QTreeWidget::itemActivated, this, &CuePointWindow::playSelection);
    // With no selection, -1 is handed to the tool.
    connect(remove, &QPushButton::clicked, this, [this] { tool_.RemovePoint(selectedPoint()); });
    connect(seek_, &QPushButton::clicked, this, &CuePointWindow::playSelection);
    connect(clear, &QPushButton::clicked, &tool_, &CuePointTool::ClearAll);
    return page;
}

QWidget* CuePointWindow::makeOptionsPage() {
    auto* page = new QWidget;
    auto* integration = new QGroupBox(CuePointTool::IntegrationFrameText(), page);
    lock_ = new QCheckBox(CuePointTool::LockText(), integration);
    lock_->setObjectName(QStringLiteral("chkLock"));
    // The checkbox starts from the tool's state; later changes arrive through lockTickedChanged.
    lock_->setChecked(tool_.lockTicked());
    (new QVBoxLayout(integration))->addWidget(lock_);

    auto* data = new QGroupBox(QStringLiteral("TPSI Seek/Cue point Data"), page);
    auto* explain = new QLabel(
        QStringLiteral("The cue points can be copied to the clipboard as one line of text, and pasted back "
                       "from it, to pass them to another file or another copy of the program."),
        data);
    explain->setWordWrap(true);
    auto* copy = Button(data, QStringLiteral("Copy to Clipboard"), "cmdCopy");
    auto* paste = Button(data, QStringLiteral("Paste from Clipboard"), "cmdPaste");
    auto* dataLayout = new QVBoxLayout(data);
    dataLayout->addWidget(explain);
    auto* dataButtons = new QHBoxLayout;
    dataButtons->addWidget(copy);
    dataButtons->addWidget(paste);
    dataLayout->addLayout(dataButtons);

    auto* note = new QLabel(
        QStringLiteral("NOTE: Please remember that if you move or rename the Audio file, you must also move "
                       "and rename the .TPI cue points file to the same name and location as the Audio file. "
                       "TPSI is stored in a seperate file ending with the extension .TPI"),
        page);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(integration);
    layout->addWidget(data);
    layout->addWidget(note);
    layout->addStretch(1);

    connect(lock_, &QCheckBox::toggled, &tool_, &CuePointTool::setLockTicked);
    connect(copy, &QPushButton::clicked, this, [this] {
        // The tool builds the text and the window only supplies the way to put it on the
        // clipboard.
        tool_.CopyToClipboard([](const QString& text) { QGuiApplication::clipboard()->setText(text); });
    });
    connect(paste, &QPushButton::clicked, this,
            [this] { tool_.PasteFromClipboard(QGuiApplication::clipboard()->text()); });
    return page;
}

void CuePointWindow::makeToolbar(QWidget* host) {
    auto* bar = new QToolBar(host);
    bar->setObjectName(QStringLiteral("tbrTPSI"));
    bar->setOrientation(Qt::Vertical);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [bar](const QString& text, const QString& tip, const char* name) {
        QAction* action = bar->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(tip);
        return action;
    };
    QAction* reload = add(QStringLiteral("Reload"), QStringLiteral("Reload the TPSI data..."), "actReload");
    QAction* copy = add(QStringLiteral("Copy"), QStringLiteral("Copy the TPSI data..."), "actCopy");
    QAction* paste = add(QStringLiteral("Paste"), QStringLiteral("Paste the TPSI data..."), "actPaste");
    write_ = add(QStringLiteral("&Write"), QStringLiteral("Write the TPSI data..."), "actWrite");
    QAction* preview = add(QStringLiteral("Preview"), QStringLiteral("Preview file..."), "actPreview");
    QAction* up = add(QStringLiteral("Up"), QStringLiteral("Navigate UP the playlist..."), "actUp");
    QAction* down = add(QStringLiteral("Down"), QStringLiteral("Navigate DOWN the playlist..."), "actDown");
    QAction* close = add(QStringLiteral("Close"), QStringLiteral("Close the this dialogue..."), "actClose");
    // Write stays disabled until the tool emits writeEnabledChanged.
    write_->setEnabled(false);

    connect(reload, &QAction::triggered, &tool_, &CuePointTool::Reload);
    connect(copy, &QAction::triggered, this, [this] {
        tool_.CopyToClipboard([](const QString& text) { QGuiApplication::clipboard()->setText(text); });
    });
    connect(paste, &QAction::triggered, this,
            [this] { tool_.PasteFromClipboard(QGuiApplication::clipboard()->text()); });
    connect(write_, &QAction::triggered, &tool_, &CuePointTool::Write);
    connect(preview, &QAction::triggered, this, [this] { PrevM3U(list_, services_, PlayMode::Selected); });
    connect(up, &QAction::triggered, this, [this] { moveSelection(-1); });
    connect(down, &QAction::triggered, this, [this] { moveSelection(1); });
    // Close only hides the dialog; hideEvent then stops the tool's clock.
    connect(close, &QAction::triggered, this, &QWidget::hide);
}

void CuePointWindow::wireTool() {
    connect(&tool_, &CuePointTool::pointsChanged, this, &CuePointWindow::fillPoints);
    connect(&tool_, &CuePointTool::writeEnabledChanged, write_, &QAction::setEnabled);
    connect(&tool_, &CuePointTool::firstTabWanted, this, [this] { tabs_->setCurrentIndex(0); });
    connect(&tool_, &CuePointTool::playerStateChanged, this, &CuePointWindow::showPlayerState);
    connect(&tool_, &CuePointTool::lockTickedChanged, this, [this](bool ticked) {
        // Blocking stops setChecked from firing toggled and sending the same value back into
        // setLockTicked.
        const QSignalBlocker blocker(lock_);
        lock_->setChecked(ticked);
    });
    connect(&tool_, &CuePointTool::clockChanged, this, [this](int hours, int minutes, int seconds) {
        // Only the hour is clamped to the list: 30 would select 23.
        hours_->setCurrentIndex(qBound(0, hours, hours_->count() - 1));
        minutes_->setCurrentIndex(minutes);
        seconds_->setCurrentIndex(seconds);
    });
}

void CuePointWindow::showTool() {
    // The window is loaded for the current file before it becomes visible.
    activate();
    show();
    raise();
    activateWindow();
}

void CuePointWindow::activate() {
    list_.UpdateSelectionViews();
    // Each activation resets the clock lists to 00:00:00.
    for (QComboBox* box : {hours_, minutes_, seconds_}) box->setCurrentIndex(0);
    // When the TLM setting is on, every activation also runs PrevM3U on the selection.
    if (settings_.Tools.TLM) PrevM3U(list_, services_, PlayMode::Selected);
    const QString file = list_.clickProps().LastSelectedPath;
    status_->showMessage(file);
    tool_.Activate(file);
}

void CuePointWindow::moveSelection(int step) {
    // The move starts from the last selected row, or from the current row when nothing is
    // selected. For example, rows {3, 5} with step 1 go from 5 to 6, which does nothing in a list
    // of 6 rows. A negative current row does nothing either.
    const std::vector<int> selected = list_.SelectedRows();
    const int from = selected.empty() ? list_.CurrentRow() : selected.back();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= list_.count()) return;
    // The one row below or above becomes the whole selection.
    list_.selectionModel()->setCurrentIndex(list_.model()->index(to, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The signal carries the target row plus one: row 6 is sent as 7.
    emit list_.scrollToRowRequested(to + 1);
    // Reactivating loads the newly selected file's cue points into the tool.
    activate();
}

void CuePointWindow::playSelection() {
    // The tool receives the selected index and a callback that plays the selection; the tool
    // decides whether and when to call it.
    tool_.SeekToAndPlay(selectedPoint(), [this] { PrevM3U(list_, services_, PlayMode::Selected); });
}

void CuePointWindow::fillPoints() {
    {
        // The blocker ends with the inner block, and showPosition then runs once, clearing the
        // position because the rebuilt list has no selection.
        const QSignalBlocker blocker(points_);
        points_->clear();
        // Each point string fills the millisecond column as it stands, and CuePoints::ClockText
        // fills the clock column from it.
        for (const QString& point : tool_.points())
            new QTreeWidgetItem(points_, {point, CuePoints::ClockText(point)});
    }
    showPosition();
}

int CuePointWindow::selectedPoint() const {
    const QList<QTreeWidgetItem*> chosen = points_->selectedItems();
    // Returns the top-level index of the selected item, or -1 when nothing is selected.
    return chosen.isEmpty() ? -1 : points_->indexOfTopLevelItem(chosen.constFirst());
}

void CuePointWindow::showPosition() {
    const int row = selectedPoint();
    // The position shown is one-based: row 0 displays "1", and no selection displays nothing.
    position_->setText(row < 0 ? QString() : QString::number(row + 1));
}

void CuePointWindow::showPlayerState(bool found) {
    setWindowTitle(tool_.caption());
    // The lock option and the seek button work only while a player has been found.
    lock_->setEnabled(found);
    seek_->setEnabled(found);
}

void CuePointWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The clock starts after the base show handling and stops before the base hide handling, so it
    // runs only while the window is visible.
    tool_.setClockRunning(true);
}

void CuePointWindow::hideEvent(QHideEvent* event) {
    tool_.setClockRunning(false);
    QDialog::hideEvent(event);
}
