#pragma once

#include <QPointer>

#include "widgets/tool.h"

class M3UWizardWindow;

// The M3U auto-create wizard in the tool registry: "&Autocreate M3U's Wizard..." and the info
// pane's "Create M3U's..." open it over the selected rows. Its naming format is the settings
// group AutoWiz/NS, written at close when tools save their settings.
class M3UWizardTool : public Tool {
public:
    explicit M3UWizardTool(const ToolContext& context) : context_(context) {}
    ~M3UWizardTool() override;
    void run(CommandId command) override;
    void shutDown() override;
    M3UWizardWindow* window() const;

private:
    ToolContext context_;
    QString format_;
    QPointer<M3UWizardWindow> window_;
};

ToolEntry M3UWizardToolEntry();
