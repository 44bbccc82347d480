/*
 * Hosts three tools. Each one creates its window on its first run, keeps it in a QPointer and
 * deletes it in its destructor, so a window destroyed elsewhere only leaves the pointer null. Each
 * run returns early when there is no prompt service; otherwise it places the window through the
 * optional positionForm callback and shows it, and shutDown only hides the window. The bookmarks
 * window gets two callbacks into the main list, the command window's choice reaches the list
 * through a signal, and the cue window uses a clock that the tool owns.
 */
#include "player/ui/playertools.h"

#include "core/playlist/addstuff.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/refreshscope.h"
#include "platform/prompt.h"
#include "player/cuepointtool.h"
#include "player/ticksource.h"
#include "player/ui/bookmarkswindow.h"
#include "player/ui/cuepointwindow.h"
#include "player/ui/playercommandwindow.h"

BookmarksTool::~BookmarksTool() { delete window_.data(); }

BookmarksWindow* BookmarksTool::window() const { return window_; }

void BookmarksTool::run(CommandId command) {
    MainList& list = context_.list;
    if (!context_.services.prompt) return;
    // Only the two add commands need a non-empty playlist; the edit and import commands open the
    // window even on an empty list.
    const bool adding = command == CommandId::MToolsBookmarkAdd || command == CommandId::MEditAddBookmarks;
    if (adding && list.count() == 0) {
        ShowNoItemsWarning(context_.services.prompt);
        return;
    }
    if (!window_) {
        // The window calls this when it needs the selection. The file array is cleared and rebuilt
        // from the list before it is read, so each call sees the current selection.
        const auto selection = [&list] {
            list.DestroyFileArray();
            list.SaveFileArrayFromList(false);
            return list.FileArray.toStringList();
        };
        const auto import = [&list](const QString& file) {
            RefreshScope refresh(list);
            // The category goes one past the current count, so a five-row list inserts at 6.
            // PlaylistChanged is set only when AddStuff reports success.
            int insertPoint = list.count() + 1;
            if (AddStuff(list, file, true, insertPoint)) list.PlaylistChanged = true;
            list.UpdateSelectionViews();
        };
        window_ = new BookmarksWindow(context_.dataDir, *context_.services.prompt, selection, import,
                                      context_.mainWindow);
    }
    if (context_.positionForm) context_.positionForm(window_);
    window_->showTool(adding ? BookmarkMode::Add : BookmarkMode::Import);
}

void BookmarksTool::shutDown() {
    if (window_) window_->hide();
}

PlayerCommandTool::~PlayerCommandTool() { delete window_.data(); }

PlayerCommandWindow* PlayerCommandTool::window() const { return window_; }

void PlayerCommandTool::run(CommandId) {
    if (!context_.services.prompt) return;
    if (!window_) {
        window_ = new PlayerCommandWindow(context_.dataDir, *context_.services.prompt, context_.mainWindow);
        MainList& list = context_.list;
        // The list is the connection's context, so the connection is dropped if the list is
        // destroyed first. An empty command means the window closed without a choice.
        QObject::connect(window_, &PlayerCommandWindow::commandChosen, &list, [&list](const QString& command) {
            if (command.isEmpty()) return;
            list.AddPLSCommand(command, 0);
            list.PlaylistChanged = true;
            list.UpdateSelectionViews();
        });
    }
    if (context_.positionForm) context_.positionForm(window_);
    window_->showTool();
}

void PlayerCommandTool::shutDown() {
    if (window_) window_->hide();
}

CuePointsTool::CuePointsTool(const ToolContext& context, std::unique_ptr<TickSource> clockTicks)
    : context_(context), clockTicks_(std::move(clockTicks)) {
    // A tick source that is passed in replaces this default one-second timer.
    if (!clockTicks_) clockTicks_ = std::make_unique<TimerTickSource>(1000);
}

CuePointsTool::~CuePointsTool() { delete window_.data(); }

CuePointWindow* CuePointsTool::window() const { return window_; }

void CuePointsTool::run(CommandId) {
    MainList& list = context_.list;
    if (!context_.services.prompt || !context_.player) return;
    // Exactly one selected row is needed: with none the command does nothing, and with more than
    // one it shows the one-file notice.
    const std::size_t selected = list.SelectedRows().size();
    if (selected == 0) return;
    if (selected > 1) {
        context_.services.prompt->information(CuePointTool::OneFileOnlyText());
        return;
    }
    if (!window_)
        window_ = new CuePointWindow(list, context_.services, context_.settings, context_.player(), *clockTicks_,
                                     context_.mainWindow);
    if (context_.positionForm) context_.positionForm(window_);
    window_->showTool();
}

void CuePointsTool::shutDown() {
    if (window_) window_->hide();
}

ToolEntry BookmarksToolEntry() {
    return {QStringLiteral("Bookmark categories"),
            {CommandId::MToolsBookmarkAdd, CommandId::MEditAddBookmarks, CommandId::MToolsBookmarkEdit,
             CommandId::MEditImportBookmarks},
            {},
            [](const ToolContext& context) { return std::make_unique<BookmarksTool>(context); }};
}

ToolEntry PlayerCommandToolEntry() {
    return {QStringLiteral("Player commands"),
            {CommandId::MToolsPlayerCommand},
            {},
            [](const ToolContext& context) { return std::make_unique<PlayerCommandTool>(context); }};
}

ToolEntry CuePointsToolEntry() {
    return {QStringLiteral("Cue points"),
            {CommandId::MEditId3tpsi},
            {},
            [](const ToolContext& context) { return std::make_unique<CuePointsTool>(context); }};
}
