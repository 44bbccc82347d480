/*
 * Registers the M3U wizard as a tool and opens at most one wizard window over the selected rows.
 * The naming format is read from the settings group into format_. The window edits format_ through
 * a reference, and the window's destroyed signal copies it back into the group and saves it when
 * tools are to store their settings.
 */
#include "tools/m3uwizard/ui/m3uwizardtool.h"

#include "core/playlist/mainlist.h"
#include "core/settings/krvplesettings.h"
#include "tools/m3uwizard/m3uwizardsettings.h"
#include "tools/m3uwizard/ui/m3uwizardwindow.h"

// window_ is a QPointer, so it is null once the window has been destroyed, and the delete then
// does nothing.
M3UWizardTool::~M3UWizardTool() { delete window_.data(); }

void M3UWizardTool::run(CommandId) {
    MainList& list = context_.list;
    if (list.count() == 0) {
        ShowNoItemsWarning(context_.services.prompt);
        return;
    }
    // A second run while the window is open does nothing; window_ becomes null again when the
    // dialog deletes itself on close.
    if (window_) return;  // already open
    auto* group = static_cast<M3UWizardSettingsGroup*>(context_.settingsGroup);
    // Without a group the built-in "%1-%2" is used, and nothing is saved back at close.
    format_ = group ? group->record().NS : QStringLiteral("%1-%2");
    QStringList selection;
    for (int row : list.SelectedRows()) selection << list.model()->fullPath(row);
    window_ = new M3UWizardWindow(selection, *context_.services.prompt, *context_.services.shell, format_,
                                  context_.settings.ShowPrompts, context_.mainWindow);
    // format_ outlives the window because the tool owns it. The window's edits land there
    // directly, so this handler only copies the final text into the record.
    QObject::connect(window_, &QObject::destroyed, &list, [this, group] {
        if (!group) return;
        group->record().NS = format_;
        if (context_.settings.SSE.STS && context_.services.store)
            SaveSettingsGroup(*context_.services.store, *group);
    });
    if (context_.positionForm) context_.positionForm(window_);
    window_->show();
}

// Closing triggers the dialog's delete-on-close, which fires the destroyed handler that saves the
// format.
void M3UWizardTool::shutDown() {
    if (window_) window_->close();
}

ToolEntry M3UWizardToolEntry() {
    return {QStringLiteral("M3U auto-create wizard"),
            {CommandId::MToolsM3UWiz},
            &MakeM3UWizardSettingsGroup,
            [](const ToolContext& context) { return std::make_unique<M3UWizardTool>(context); }};
}

M3UWizardWindow* M3UWizardTool::window() const { return window_.data(); }
