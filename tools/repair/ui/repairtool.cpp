/*
 * Registers the repair tool and opens its window over the main list. The rows adapter and the
 * window are made on the first run and reused afterwards. run refuses an empty list, switches the
 * window to relocation for the relocate commands, lets the host position it, and shows it.
 */
#include "tools/repair/ui/repairtool.h"

#include "core/playlist/mainlist.h"
#include "core/settings/krvplesettings.h"
#include "platform/localmounts.h"
#include "tools/repair/mainlistrepairrows.h"
#include "tools/repair/ui/repairwindow.h"

RepairTool::RepairTool(const ToolContext& context, std::unique_ptr<LocalMounts> mounts)
    : context_(context), mounts_(mounts ? std::move(mounts) : std::make_unique<SystemLocalMounts>()) {}

// The window is deleted in the body, before the members are destroyed, so rows_ and mounts_
// outlive the window that refers to them. If the QPointer was already cleared, data() is null and
// the delete does nothing.
RepairTool::~RepairTool() { delete window_.data(); }

void RepairTool::run(CommandId command) {
    MainList& list = context_.list;
    if (list.count() == 0) {
        ShowNoItemsWarning(context_.services.prompt);
        return;
    }
    if (!window_) {
        rows_ = std::make_unique<MainListRepairRows>(list);
        window_ = new RepairWindow(*rows_, *context_.services.prompt, *context_.services.shell, *mounts_,
                                   context_.settings.Tools.PDL, context_.showStatus, context_.mainWindow);
    }
    // The settings are switched to relocation before showTool, which refreshes the enabling.
    if (command == CommandId::MRelocateAuto || command == CommandId::Mreloc) window_->prepareRelocation();
    if (context_.positionForm) context_.positionForm(window_);
    window_->showTool();
}

void RepairTool::shutDown() {
    if (window_) window_->hide();
}

ToolEntry RepairToolEntry() {
    return {QStringLiteral("Repair"),
            {CommandId::MToolsFilter, CommandId::MRelocateAuto},
            {},
            [](const ToolContext& context) { return std::make_unique<RepairTool>(context); }};
}

RepairWindow* RepairTool::window() const { return window_.data(); }
