/*
 * Connects the report wizard to the main list. run creates the wizard on first use and shows the
 * same one again later. It hands the wizard functions that read the selected or all paths from the
 * list each time they are called. The wizard uses the main window's media service, or one the tool
 * builds itself when the context has none.
 */
#include "tools/report/ui/reporttool.h"

#include "core/playlist/mainlist.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "platform/appdirs.h"
#include "tools/report/ui/reportwizard.h"

ReportTool::ReportTool(const ToolContext& context) : context_(context) {
    if (!context_.services.media) {
        ownComponent_ = std::make_unique<AudioComponent>();
        ownMedia_ = std::make_unique<MediaInfoService>(*ownComponent_);
    }
}

// The wizard's parent is the main window, so the tool deletes it itself. If the main window
// already deleted it, the QPointer is null and this does nothing.
ReportTool::~ReportTool() { delete window_.data(); }

void ReportTool::run(CommandId) {
    MainList& list = context_.list;
    if (list.count() == 0) {
        ShowNoItemsWarning(context_.services.prompt);
        return;
    }
    if (!window_) {
        ReportWizard::Sources sources;
        sources.selectedPaths = [&list] {
            QStringList paths;
            for (int row : list.SelectedRows()) paths << list.model()->fullPath(row);
            return paths;
        };
        sources.allPaths = [&list] {
            QStringList paths;
            for (int row = 0; row < list.count(); ++row) paths << list.model()->fullPath(row);
            return paths;
        };
        window_ = new ReportWizard(sources, *context_.services.prompt, *context_.services.shell,
                                   context_.services.media ? *context_.services.media : *ownMedia_,
                                   AppDirs::DataDir(), context_.mainWindow);
    }
    if (context_.positionForm) context_.positionForm(window_);
    window_->showTool();
}

void ReportTool::shutDown() {
    if (window_) window_->hide();
}

ToolEntry ReportToolEntry() {
    return {QStringLiteral("Report"), {CommandId::MToolsReport}, {}, [](const ToolContext& context) {
                return std::make_unique<ReportTool>(context);
            }};
}

ReportWizard* ReportTool::window() const { return window_.data(); }
