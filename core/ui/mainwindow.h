#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "core/commands/commandtable.h"
#include "core/playlist/services.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/windowplacement.h"
#include "core/ui/trackinfotexts.h"

class AboutBox;
class ImageButton;
class MainList;
class MediaInfoService;
class MessagePanel;
class PlaylistView;
class QuickLaunchPalette;
class ProgressReporter;
class QAction;
class QLabel;
class QMenu;
class QTimer;
class StatusPanel;
class StatusWindow;
class TrackInfoPane;
class WindowToolbar;

// The main window "Main": menu bar, toolbar strip (top or bottom), the playlist view,
// the track-info pane with its hot-button frame, and the four-panel status bar.
//
// The window presents the list; it runs no list command itself. Menus, toolbar and hot buttons
// are built from the command table, one QAction per command (action(CommandId::MEditMoveUp)). A
// command does something only once it is wired: an action nobody wired stays disabled, so no
// entry pretends to work. The controller wires the playlist commands and the registered tools'
// commands; the window wires only the commands the table gives to it (the View toggles, the
// about box, Help > "Visit Karvon Website...", Tools > Shortcuts).
//
// The toolbar, hot-button and track-info buttons run their command through invokeCommand(),
// which calls the handler even while the menu item is disabled (a toolbar button is never
// greyed by the selection); the handlers check their own preconditions.
//
// After every MainList::UpdateSelectionViews the window refreshes the menu enabling, the
// status-bar panels, the threshold pictures and the track-info pane. A left click or a key
// release on the list runs UpdateSelectionViews.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Any service may be absent (no tag picture without media, no desktop commands without a
    // shell). list and settings outlive the window.
    MainWindow(MainList& list, KrvpleSettings& settings, const Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- Commands -----------------------------------------------------------------------------
    // Every command of the command table (core/commands/commandtable.h) is a QAction named after
    // its menu object name; the menus are built from the table's layout.
    QAction* action(CommandId id) const { return actions_[std::size_t(id)]; }
    QMenu* menu(MenuId id) const { return menus_[std::size_t(id)]; }

    // Connects handler to the command's triggered signal and marks it wired. Returns the action.
    template <class F>
    QAction* wire(CommandId id, F&& handler) {
        QAction* a = action(id);
        connectTriggered(a, std::function<void()>(std::forward<F>(handler)));
        setWired(id, true);
        return a;
    }
    // Marks a command as handled (or not); unwired commands stay disabled.
    void setWired(CommandId id, bool wired = true);
    bool isWired(CommandId id) const { return wired_[std::size_t(id)]; }
    // Runs a wired command as the toolbar does: its handler is called even while the menu item
    // is disabled. Nothing happens for an unwired command.
    void invokeCommand(CommandId id);

    // --- Parts of the window -------------------------------------------------------------------
    PlaylistView* listView() const { return view_; }
    // Status-bar panel 4; MainList shows its messages here.
    StatusPanel* messagePanel();
    // The progress window "Status".
    ProgressReporter* progressWindow();
    StatusWindow* statusWindow() const { return status_; }
    TrackInfoPane* trackInfoPane() const { return trackInfo_; }
    // Panel texts 1-4 and whether panels 1-3 show their warning picture (index 0-3 / 0-2).
    QString statusPanelText(int panel) const;
    bool statusWarningShown(int panel) const;
    // The caption of the context command (button 21) and the command it runs.
    QString contextCaption() const;
    // The eighteen toolbar buttons (0-17), the hot buttons (18-21) and button 22.
    ImageButton* imageButton(int number) const;
    bool toolbarVisible() const;
    bool statusBarVisible() const;
    bool trackInfoVisible() const;
    // The list's geometry inside the central area (for tests of the layout).
    QRect listGeometry() const;

    // --- Refreshes (run after every MainList::UpdateSelectionViews) ---------------------------
    void UpdateMenuState();
    // UpdateStatusBar and the threshold pictures.
    void UpdateStatusPanels();
    // Only while the pane is visible.
    void UpdateTrackInfo();
    // Shows the first picture of folder (jpg, jpeg, bmp, gif), cached per folder.
    void ShowFolderImage(const QString& folder);
    // The window title: BaseCaption, with " [file name]" for a current playlist.
    void UpdateCaption();

    // --- Settings and placement ----------------------------------------------------------------
    // Applies the settings block to the window: menus, toolbar and its alignment,
    // status bar, colours, font, grid, hot tracking, column widths and positions, placement, the
    // recent files menu and the track-info pane; then lays the window out.
    void ApplyKRVPLESettings();
    // The window's present state for CaptureWindowState / SaveFormState.
    MainWindowLayout CaptureLayout() const;
    // The screen the window is on.
    ScreenMetrics screenMetrics() const;
    // CaptureWindowState: copies the window's state into the settings block.
    void CaptureWindowState();
    // Rebuilds "&Recent Files" from settings.RecentFiles (RCount, RPath).
    void RebuildRecentMenu();
    // Rebuilds Edit > Import > "Recent Folders" from the recent-folder list (oldest first, at most
    // ten): item K (0..9) shows entry 10 - K, so the newest is the topmost visible item.
    void RebuildRecentFolderMenu(const QStringList& recentFolders);
    // Tools > "W&inAmp" and its separator, shown when the default player is Winamp.
    void setWinampMenuVisible(bool visible);
    // Places a tool window beside or over the main window; failures leave it.
    void PositionForm(QWidget* tool);
    // Busy pointer on the window (list and progress window).
    void setBusy(bool busy);
    // Shows the toolbar / status bar / track-info pane, keeping the View check marks in step.
    void setToolbarVisible(bool visible);
    void setStatusBarVisible(bool visible);
    void setTrackInfoVisible(bool visible);
    // Lays the window out again (after a drop, after showing or hiding a part).
    void LayoutWindow();

    // The right button was released over the list without moving anything: UpdateSelectionViews,
    // then the quick-launch palette (Menu/QL on: quickLaunchRequested) or the Edit menu as a
    // pop-up at globalPos.
    void ShowContextMenu(const QPoint& globalPos);
    // The quick-launch palette, made on first use; its buttons run their commands here.
    QuickLaunchPalette* quickLaunchPalette();
    // The about box (modal).
    void ShowAbout();

    // Lets the next close go through (after the controller decided to exit).
    void allowClose() { closeAllowed_ = true; }

    // The maker's web page (toolbar button 17, Help > "Visit Karvon Website...").
    static QString WebsiteAddress();

signals:
    // The window's close box: the event is ignored; the controller asks QuerySaveChanges and,
    // to exit, calls allowClose() and close() (or quits the application).
    void closeRequested();
    // Right-click release with Menu/QL on: show the quick-launch palette.
    void quickLaunchRequested(const QPoint& globalPos);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectTriggered(QAction* action, std::function<void()> handler);
    void buildMenus();
    void buildToolbar();
    void buildTrackInfo();
    void buildStatusBar();
    void wireOwnCommands();
    void refreshEnabling();
    // The command a toolbar button (0-17) or hot button (18-22) runs at present; none for the
    // buttons with a behaviour of their own.
    std::optional<CommandId> buttonCommand(int number) const;
    void onSelectionViewsUpdated();
    void openWebsite();
    void exploreAllRows();
    void openVolumeControl();
    void showToolbarMenu(const QPoint& globalPos);
    void tickCaptionScroller();
    void applyThreshold(int panel, bool shown);
    void showTrackPicture(const QPixmap& picture, const QString& tooltip);
    void openShownPicture();
    bool loadTagPicture(const QString& path);

    MainList& list_;
    KrvpleSettings& settings_;
    Services services_;

    std::array<QAction*, kCommandCount> actions_{};
    std::array<QMenu*, kMenuCount> menus_{};
    std::array<bool, kCommandCount> wired_{};
    // The enabled state the selection asks for; the action is enabled when this and wired.
    std::array<bool, kCommandCount> wanted_{};
    // The separators shown and hidden with the selection or the default player, by SeparatorId.
    std::array<QAction*, 4> separators_{};

    PlaylistView* view_ = nullptr;
    WindowToolbar* toolbar_ = nullptr;
    TrackInfoPane* trackInfo_ = nullptr;
    QWidget* central_ = nullptr;
    MessagePanel* messagePanel_ = nullptr;
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
    QLabel* warnings_[3] = {nullptr, nullptr, nullptr};
    StatusWindow* status_ = nullptr;
    QuickLaunchPalette* palette_ = nullptr;
    QTimer* scroller_ = nullptr;
    CaptionScroller captionScroller_;

    TrackInfoTexts shownTexts_;
    QString lastFolder_;
    QPixmap cachedFolderPicture_;
    bool hasCachedFolderPicture_ = false;
    int busyDepth_ = 0;
    bool closeAllowed_ = false;
};
