/*
 * Adds batch renaming to the tool registry. The window is created on first use and kept
 * afterwards, and a QPointer holds it so it reads null if the window is destroyed elsewhere.
 */
#include "tools/rename/ui/renametool.h"

#include "core/playlist/mainlist.h"
#include "tools/rename/ui/renametoolwindow.h"

// Deleting a null pointer does nothing, so this is harmless if the window is already gone.
RenameTool::~RenameTool() { delete window_.data(); }

void RenameTool::run(CommandId) {
    MainList& list = context_.list;
    // With an empty list there is nothing to rename: the user is warned and no window is built.
    if (list.count() == 0) {
        ShowNoItemsWarning(context_.services.prompt);
        return;
    }
    // The window is built only on the first run, so later runs reuse its settings and undo state.
    if (!window_) {
        window_ =
            RenameToolWindow::createForMainList(list, context_.services.media, *context_.services.prompt,
                                                context_.showStatus, context_.mainWindow);
        QObject::connect(window_, &RenameToolWindow::toolClosed, &list, &MainList::UpdateSelectionViews);
    }
    context_.positionForm(window_);
    window_->showTool();
}

void RenameTool::shutDown() {
    if (window_) window_->hide();
}

ToolEntry RenameToolEntry() {
    // Two menu commands lead to the same tool.
    return {QStringLiteral("Batch renaming"),
            {CommandId::MToolsRename, CommandId::MEditBatchRename},
            {},
            [](const ToolContext& context) { return std::make_unique<RenameTool>(context); }};
}
