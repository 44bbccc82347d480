// The main window's commands: the menus built from the command table, the wiring and enabling
// of every command, the recent-file and recent-folder items, and the commands the window runs
// itself (view toggles, web site, file manager, volume control).
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>

#include "core/commands/recentfolders.h"
#include "core/playlist/mainlist.h"
#include "core/settings/recentfiles.h"
#include "core/ui/mainwindow.h"
#include "core/ui/menustate.h"
#include "core/ui/trackinfopane.h"
#include "core/ui/trackinfotexts.h"
#include "core/ui/windowtoolbar.h"
#include "core/util/listprocessing.h"
#include "core/util/pathtext.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"
#include "widgets/imagebutton.h"

namespace {

// Doubles every '&' so a file or folder name shows it literally instead of Qt reading a mnemonic:
// "Rock & Roll" becomes "Rock && Roll" and is displayed as "Rock & Roll".
QString MenuCaptionText(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

// Must run before any wire(), setWired() or refreshEnabling() call, because those read actions_
// and menus_, which hold null until here. MenuLayout is walked in order, so a submenu item has to
// come before every item that names it as parent.
void MainWindow::buildMenus() {
    for (const CommandInfo& c : Commands()) {
        auto* a = new QAction(QString::fromLatin1(c.caption), this);
        a->setObjectName(QString::fromLatin1(c.name));
        // Only commands with a non-empty shortcut string get a key; PortableText parses the
        // table's text in Qt's platform-independent form.
        if (*c.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(c.shortcut), QKeySequence::PortableText));
            a->setShortcutContext(Qt::WindowShortcut);
        }
        // The View handlers read isChecked() after Qt has toggled the action, so this is the state
        // the toggles start from.
        if (c.checkable) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        // Also on the window itself, so the shortcuts work with the menu bar hidden (and for the
        // commands in no menu, such as the hidden "Show &Properties...").
        addAction(a);
        // wanted_ starts true, so a command comes on the moment it is wired, until UpdateMenuState
        // gives it a value.
        a->setEnabled(false);  // until wired
        actions_[std::size_t(c.id)] = a;
        wanted_[std::size_t(c.id)] = true;
    }
    for (const MenuItem& item : MenuLayout()) {
        // Only a Submenu item copes with a null parent (it goes on the menu bar); Command and
        // Separator items dereference parent.
        QMenu* parent = item.parent == MenuId::None ? nullptr : menu(item.parent);
        switch (item.kind) {
            case MenuItemKind::Submenu: {
                const MenuInfo& info = Menu(MenuId(item.target));
                const QString caption = QString::fromLatin1(info.caption);
                QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
                m->setObjectName(QString::fromLatin1(info.name));
                menus_[std::size_t(info.id)] = m;
                break;
            }
            case MenuItemKind::Command:
                parent->addAction(action(CommandId(item.target)));
                break;
            case MenuItemKind::Separator:
                separators_[std::size_t(item.target)] = parent->addSeparator();
                break;
        }
    }
    // The recent items get their texts from the lists; until then they and their menus are hidden
    // or greyed.
    for (int k = 1; k <= MaxRecentFiles; ++k) action(RecentFileCommand(k))->setVisible(false);
    for (int k = 0; k < RecentFolders::MaxEntries; ++k) action(RecentFolderCommand(k))->setVisible(false);
    menu(MenuId::MFileRecent)->menuAction()->setEnabled(false);
    menu(MenuId::MEditImportRecent)->menuAction()->setEnabled(false);
    setWinampMenuVisible(false);
}

// The Find handler does nothing without a shell, and the other shell commands check for one
// themselves.
void MainWindow::wireOwnCommands() {
    wire(CommandId::MViewToolbar,
         [this] { setToolbarVisible(action(CommandId::MViewToolbar)->isChecked()); });
    wire(CommandId::MViewStatusBar,
         [this] { setStatusBarVisible(action(CommandId::MViewStatusBar)->isChecked()); });
    wire(CommandId::MViewTrackInfo,
         [this] { setTrackInfoVisible(action(CommandId::MViewTrackInfo)->isChecked()); });
    wire(CommandId::MHelpAbout, [this] { ShowAbout(); });
    wire(CommandId::MHelpWebsite, [this] { openWebsite(); });
    wire(CommandId::MToolsFind, [this] {
        if (services_.shell) services_.shell->find();
    });
    wire(CommandId::MToolsExplorer, [this] { exploreAllRows(); });
    wire(CommandId::MToolsVolume, [this] { openVolumeControl(); });
}

// --- Commands -------------------------------------------------------------------------------------

void MainWindow::connectTriggered(QAction* action, std::function<void()> handler) {
    // The connection lives in this window's context, so it ends when the window is destroyed. The
    // triggered checked flag is dropped, and handlers read the action's state themselves.
    connect(action, &QAction::triggered, this, [handler = std::move(handler)](bool) { handler(); });
}

// Each call reruns refreshEnabling over every command and button, so the buttons follow the wiring
// at once.
void MainWindow::setWired(CommandId id, bool wired) {
    wired_[std::size_t(id)] = wired;
    refreshEnabling();
}

// Emitting triggered directly bypasses QAction::trigger(), which ignores a disabled action. The
// current checked state is passed without toggling it.
void MainWindow::invokeCommand(CommandId id) {
    if (!isWired(id)) return;
    QAction* a = action(id);
    // As a toolbar button: the handler runs whether or not the menu item is enabled.
    emit a->triggered(a->isChecked());
}

// Button 3 saves with relative paths while SSE.SActi is set, and button 21 follows the command
// that matches the caption now shown. nullopt marks a button with a behaviour of its own, which
// refreshEnabling greys.
std::optional<CommandId> MainWindow::buttonCommand(int number) const {
    if (number == 3 && settings_.SSE.SActi) return CommandId::MFileSaveRel;
    if (number == 21) return ContextCommand(trackInfo_->contextCaption()->text());
    return ButtonCommand(number);
}

// A menu action needs both wanted and wired, but a button needs only wired, so the selection never
// greys a button.
void MainWindow::refreshEnabling() {
    for (int i = 0; i < kCommandCount; ++i)
        actions_[std::size_t(i)]->setEnabled(wanted_[std::size_t(i)] && wired_[std::size_t(i)]);
    // Buttons are greyed only while nobody handles their command.
    for (int i = 0; i < WindowToolbar::kButtonCount; ++i) {
        const std::optional<CommandId> command = buttonCommand(i);
        toolbar_->button(i)->setEnabled(command && isWired(*command));
    }
    // Button 21 also greys its caption label, using the same test.
    for (int i = 18; i <= 22; ++i) {
        if (i == 19) continue;  // the tools menu
        const std::optional<CommandId> command = buttonCommand(i);
        trackInfo_->button(i)->setEnabled(command && isWired(*command));
        if (i == 21) trackInfo_->setContextCaptionEnabled(command && isWired(*command));
    }
}

QString MainWindow::WebsiteAddress() { return QStringLiteral("http://www.karvon.com/"); }

void MainWindow::openWebsite() {
    if (services_.shell) services_.shell->open(WebsiteAddress());
}

// Fills the list's file array, takes the folder the files share and clears the array again, so no
// array is left behind. An empty result opens nothing.
void MainWindow::exploreAllRows() {
    DesktopShell* shell = services_.shell;
    if (!shell) return;
    list_.DestroyFileArray();
    list_.SaveFileArrayFromList(true);
    const QString folder = GetCommonFolder(list_.FileArray);
    list_.DestroyFileArray();
    if (!folder.isEmpty()) shell->explore(folder);
}

// The mixer program is looked up on PATH and started detached, so the window does not wait for it.
// A missing program or a failed start ends in a message, shown only when a prompt service exists.
void MainWindow::openVolumeControl() {
    const QString mixer = QStandardPaths::findExecutable(QStringLiteral("pavucontrol"));
    if (!mixer.isEmpty() && QProcess::startDetached(mixer, {})) return;
    if (Prompt* prompt = services_.prompt)
        prompt->information(
            QStringLiteral("No volume control program was found. Install pavucontrol to use this command."));
}

// Rows 0 and rows-1 decide Move Up and Move Down. Commands that ComputeMenuState leaves without a
// value keep both their wanted_ entry and their enabled state.
void MainWindow::UpdateMenuState() {
    const int rows = list_.count();
    const QItemSelectionModel* sel = list_.selectionModel();
    const bool first = rows > 0 && sel->isRowSelected(0, QModelIndex());
    const bool last = rows > 0 && sel->isRowSelected(rows - 1, QModelIndex());
    const MenuState state = ComputeMenuState(list_.clickProps(), rows, first, last, settings_.Menu.HME);
    for (int i = 0; i < kCommandCount; ++i) {
        const std::optional<bool> wanted = state.Commands[std::size_t(i)];
        if (!wanted) continue;
        wanted_[std::size_t(i)] = *wanted;
        actions_[std::size_t(i)]->setEnabled(*wanted && wired_[std::size_t(i)]);
    }
    for (int i = 0; i < kMenuCount; ++i)
        if (const std::optional<bool> wanted = state.Menus[std::size_t(i)])
            menus_[std::size_t(i)]->menuAction()->setEnabled(*wanted);
    action(CommandId::Mreloc)->setVisible(state.RelocateVisible);
    // Several rows are relocated by the repair tool only: without it the entry is greyed.
    const bool relocatable =
        list_.clickProps().SelectedCount <= 1 || wired_[std::size_t(CommandId::MRelocateAuto)];
    wanted_[std::size_t(CommandId::Mreloc)] = relocatable;
    action(CommandId::Mreloc)->setEnabled(relocatable && wired_[std::size_t(CommandId::Mreloc)]);
    separators_[std::size_t(SeparatorId::BeforeRelocate)]->setVisible(state.RelocateVisible);
    separators_[std::size_t(SeparatorId::BeforeTags)]->setVisible(state.TagsSeparatorVisible);
}

void MainWindow::RebuildRecentMenu() {
    // Slot k of the menu is items[k - 1] because the recent-file commands count from 1; RCount and
    // RPath decide each caption and whether it is shown.
    const auto items = RecentMenuItems(settings_.RecentFiles, settings_.SSE.RCount, settings_.SSE.RPath);
    for (int k = 1; k <= MaxRecentFiles; ++k) {
        QAction* a = action(RecentFileCommand(k));
        const RecentMenuItem& item = items[std::size_t(k - 1)];
        a->setText(MenuCaptionText(item.Caption));
        a->setVisible(item.Visible);
    }
    menu(MenuId::MFileRecent)->menuAction()->setEnabled(!settings_.RecentFiles.isEmpty());
}

void MainWindow::RebuildRecentFolderMenu(const QStringList& recentFolders) {
    const int count = int(recentFolders.size());
    for (int k = 0; k < RecentFolders::MaxEntries; ++k) {
        QAction* a = action(RecentFolderCommand(k));
        // With 3 folders and ten slots, k = 7, 8, 9 show entries 3, 2, 1, so the newest is the
        // topmost visible item and items 0 to 6 stay hidden.
        const int entry = RecentFolders::MaxEntries - k;  // 1-based, oldest first
        if (entry <= count) {
            const QString& name = recentFolders[entry - 1];
            // Without RPath the caption is path element 0 of the name, and the whole name is used
            // if that element comes out empty.
            QString caption = settings_.SSE.RPath ? name : GetPathElement(name, 0);
            if (caption.isEmpty()) caption = name;
            a->setText(MenuCaptionText(caption));
            a->setVisible(true);
        } else {
            a->setText(QString());
            a->setVisible(false);
        }
    }
    menu(MenuId::MEditImportRecent)->menuAction()->setEnabled(count > 0);
}

// The submenu and the separator before it are shown and hidden together, so no stray separator
// remains.
void MainWindow::setWinampMenuVisible(bool visible) {
    menu(MenuId::MToolsWinamp)->menuAction()->setVisible(visible);
    separators_[std::size_t(SeparatorId::BeforeWinamp)]->setVisible(visible);
}
