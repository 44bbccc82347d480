/*
 * Registers the statistics tool and creates its window on first run. The window is held in a
 * QPointer, which becomes null if the window is destroyed elsewhere, and is then created again.
 */
#include "tools/stats/ui/statstool.h"

#include "core/playlist/mainlist.h"
#include "tools/stats/ui/statswindow.h"

StatsTool::~StatsTool() { delete window_.data(); }

void StatsTool::run(CommandId) {
    MainList& list = context_.list;
    // An empty list shows a warning instead of the window.
    if (list.count() == 0) {
        ShowNoItemsWarning(context_.services.prompt);
        return;
    }
    // Without a desktop shell no window is made, because StatsWindow needs one.
    if (!context_.services.shell) return;
    if (!window_)
        window_ = new StatsWindow(list, *context_.services.shell,
                                  context_.dataDir + QStringLiteral("krvple_lp.m3u"), context_.mainWindow);
    if (context_.positionForm) context_.positionForm(window_);
    window_->showTool();
}

void StatsTool::shutDown() {
    if (window_) window_->hide();
}

ToolEntry StatsToolEntry() {
    return {QStringLiteral("Playlist statistics"),
            {CommandId::MViewProperties},
            {},
            [](const ToolContext& context) { return std::make_unique<StatsTool>(context); }};
}

StatsWindow* StatsTool::window() const { return window_.data(); }
