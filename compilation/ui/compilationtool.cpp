/*
 * Registers the compilation wizard as a tool and opens it on demand. Each run builds the wizard's
 * Environment from the ToolContext and keeps a guarded pointer to the one open wizard. When the
 * context carries no media service, the tool supplies its own AudioComponent and a
 * MediaInfoService built on it.
 */
#include "compilation/ui/compilationtool.h"

#include "compilation/compilationsettings.h"
#include "compilation/ui/compilationwizard.h"
#include "core/playlist/mainlist.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "platform/appdirs.h"
#include "platform/settingsstore.h"

CompilationTool::CompilationTool(const ToolContext& context) : context_(context) {
    if (!context_.services.media) {
        // The component is created before the service that takes a reference to it, and members
        // are destroyed in reverse declaration order, so the service goes before the component.
        ownComponent_ = std::make_unique<AudioComponent>();
        ownMedia_ = std::make_unique<MediaInfoService>(*ownComponent_);
    }
}

// The wizard deletes itself on close, which nulls the QPointer, so this delete does nothing then
// and removes it only while it is still open.
CompilationTool::~CompilationTool() { delete window_.data(); }

CompilationWizard* CompilationTool::window() const { return window_.data(); }

void CompilationTool::run(CommandId) {
    // A second run while the wizard is open does nothing, and without a prompt service no wizard
    // opens at all.
    if (window_ || !context_.services.prompt) return;  // already open
    auto* group = static_cast<CompilationSettingsGroup*>(context_.settingsGroup);
    CompilationWizard::Environment env;
    env.prompt = context_.services.prompt;
    env.shell = context_.services.shell;
    env.media = context_.services.media ? context_.services.media : ownMedia_.get();
    env.tempFiles = &context_.tempFiles;
    env.settings = group ? &group->record() : nullptr;
    SettingsStore* store = context_.services.store;
    // Saving is offered only when both a settings group and a store exist; the lambda captures raw
    // pointers, so both must outlive the wizard.
    if (group && store) env.saveSettings = [store, group] { SaveSettingsGroup(*store, *group); };
    env.mediaPatterns = context_.list.MediaPatterns;
    env.programDir = AppDirs::ProgramDir();
    // An empty data folder in the context falls back to the platform's data folder.
    env.dataDir = context_.dataDir.isEmpty() ? AppDirs::DataDir() : context_.dataDir;
    window_ = new CompilationWizard(std::move(env), context_.mainWindow);
    if (context_.positionForm) context_.positionForm(window_);
    window_->show();
}

void CompilationTool::shutDown() {
    if (window_) window_->close();
}

ToolEntry CompilationToolEntry() {
    return {QStringLiteral("Compilation wizard"),
            {CommandId::MToolsCompilation},
            &MakeCompilationSettingsGroup,
            [](const ToolContext& context) { return std::make_unique<CompilationTool>(context); }};
}
