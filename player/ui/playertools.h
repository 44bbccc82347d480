#pragma once

#include <QPointer>
#include <memory>

#include "widgets/tool.h"

class BookmarksWindow;
class CuePointWindow;
class PlayerCommandWindow;
class TickSource;

// "Manage Bookmarks": "Add Selected Items..." and "Add to Bookmarks" save the selection into a
// category (modal); "Import/Edit Category..." and the "Bookmarks" import command append a
// category to the playlist (the main window stays usable).
class BookmarksTool : public Tool {
public:
    explicit BookmarksTool(const ToolContext& context) : context_(context) {}
    ~BookmarksTool() override;
    void run(CommandId command) override;
    void shutDown() override;
    BookmarksWindow* window() const;

private:
    ToolContext context_;
    QPointer<BookmarksWindow> window_;
};

// "Insert Player Command...": the command chosen in the window becomes a command row at the
// end of the playlist.
class PlayerCommandTool : public Tool {
public:
    explicit PlayerCommandTool(const ToolContext& context) : context_(context) {}
    ~PlayerCommandTool() override;
    void run(CommandId command) override;
    void shutDown() override;
    PlayerCommandWindow* window() const;

private:
    ToolContext context_;
    QPointer<PlayerCommandWindow> window_;
};

// "Edit/Recall Cue's...": the cue points of the one selected file.
class CuePointsTool : public Tool {
public:
    // clockTicks: the window's clock; a one-second timer when none is given.
    explicit CuePointsTool(const ToolContext& context, std::unique_ptr<TickSource> clockTicks = nullptr);
    ~CuePointsTool() override;
    void run(CommandId command) override;
    void shutDown() override;
    CuePointWindow* window() const;

private:
    ToolContext context_;
    std::unique_ptr<TickSource> clockTicks_;
    QPointer<CuePointWindow> window_;
};

// The tools' registry lines.
ToolEntry BookmarksToolEntry();
ToolEntry PlayerCommandToolEntry();
ToolEntry CuePointsToolEntry();
