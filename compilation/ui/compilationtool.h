#pragma once

#include <QPointer>
#include <memory>

#include "widgets/tool.h"

class AudioComponent;
class CompilationWizard;
class MediaInfoService;

// The compilation wizard in the tool registry: "&Create DVD/CD-ROM Wizard..." opens it, made
// fresh, modal over the main window.
class CompilationTool : public Tool {
public:
    explicit CompilationTool(const ToolContext& context);
    ~CompilationTool() override;
    void run(CommandId command) override;
    void shutDown() override;
    CompilationWizard* window() const;

private:
    ToolContext context_;
    QPointer<CompilationWizard> window_;
    // A reader of its own when the main window has none.
    std::unique_ptr<AudioComponent> ownComponent_;
    std::unique_ptr<MediaInfoService> ownMedia_;
};

ToolEntry CompilationToolEntry();
