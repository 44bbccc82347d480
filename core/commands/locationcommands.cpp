#include "core/commands/locationcommands.h"

#include "core/commands/rowselection.h"
#include "core/util/listprocessing.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"

bool OpenFolder(ListTarget list, DesktopShell& shell) {
    const std::vector<int> selected = SelectedRowList(list.selection, list.model.count());
    if (selected.empty()) return false;
    QStringList paths;
    paths.reserve(qsizetype(selected.size()));
    for (int r : selected) paths << list.model.fullPath(r);
    const QString folder = GetCommonFolder(paths);
    if (folder.isEmpty()) return false;
    return shell.explore(folder);
}

bool ReplaceRelocate(ListTarget list, Prompt& prompt, const RelocateHooks& hooks, QString& lastBrowseFolder) {
    const std::vector<int> selected = SelectedRowList(list.selection, list.model.count());
    if (selected.empty()) return false;
    // Without the repair tool there is no automatic relocation: one row goes straight to
    // the replacement by hand, several rows have nothing to do.
    if (!hooks.openRepairTool && selected.size() > 1) return false;
    bool automatic = bool(hooks.openRepairTool);
    if (automatic && selected.size() == 1)
        automatic = prompt.message(QStringLiteral("Do you want the program to automatically try and relocate this item?"),
                                   QString(), PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
    if (automatic) {
        if (!hooks.openRepairTool) return false;
        hooks.openRepairTool();
        return true;
    }
    // The row replaced is the one selected row, whatever row has the focus: a focus left
    // on another row by a Ctrl+click must not decide which entry disappears.
    const int row = selected.front();
    FileDialogRequest request;
    request.title = QStringLiteral("Relocate Missing Item...");
    request.filter = QStringLiteral("All files (*.*)|*.*|");
    request.proposedName = list.model.row(row).text(ColFilename);
    const QString file = prompt.openFileName(request);
    if (file.isEmpty()) return false;
    lastBrowseFolder = file;
    int insertPoint = row + 2;  // 1-based, just below the row
    if (hooks.addStuff && hooks.addStuff(file, true, insertPoint)) {
        list.model.removeRows(row, 1);
        list.playlistChanged = true;
        return true;
    }
    prompt.critical(QStringLiteral("Unable to add a reference to this file.."));
    return false;
}
