/*
 * Refuses an empty list, otherwise creates the single search window on first use and shows it.
 */
#include "tools/search/ui/searchtool.h"

#include "core/playlist/mainlist.h"
#include "tools/search/ui/searchwindow.h"

// QPointer is null when the window has already been destroyed with its parent, so the delete then
// does nothing.
SearchTool::~SearchTool() { delete window_.data(); }

void SearchTool::run(CommandId) {
    MainList& list = context_.list;
    if (list.count() == 0) {
        ShowNoItemsWarning(context_.services.prompt);
        return;
    }
    if (!window_) {
        const auto invoke = context_.invokeCommand;
        window_ = new SearchWindow(
            list,
            [invoke] {
                if (invoke) invoke(CommandId::MEditPlaySel);
            },
            context_.mainWindow);
    }
    // Only a hidden window is positioned, so one already open stays where the user left it.
    if (!window_->isVisible() && context_.positionForm) context_.positionForm(window_);
    window_->showTool();
}

void SearchTool::shutDown() {
    if (window_) window_->hide();
}

ToolEntry SearchToolEntry() {
    return {QStringLiteral("Search"), {CommandId::MToolsSearch}, {}, [](const ToolContext& context) {
                return std::make_unique<SearchTool>(context);
            }};
}

SearchWindow* SearchTool::window() const { return window_.data(); }
