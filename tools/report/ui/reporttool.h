#pragma once

#include <QPointer>
#include <memory>

#include "widgets/tool.h"

class AudioComponent;
class MediaInfoService;
class ReportWizard;

// The report wizard in the tool registry: "&Generate Report Wizard..." opens it over the
// selected rows.
class ReportTool : public Tool {
public:
    explicit ReportTool(const ToolContext& context);
    ~ReportTool() override;
    void run(CommandId command) override;
    void shutDown() override;
    ReportWizard* window() const;

private:
    ToolContext context_;
    QPointer<ReportWizard> window_;
    // A reader of its own when the main window has none (a list without media information).
    std::unique_ptr<AudioComponent> ownComponent_;
    std::unique_ptr<MediaInfoService> ownMedia_;
};

ToolEntry ReportToolEntry();
