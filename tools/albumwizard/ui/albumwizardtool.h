#pragma once

#include <QPointer>

#include "tools/albumwizard/albumwizardsettings.h"
#include "widgets/tool.h"

class AlbumWizardWindow;

// The album/folder wizard in the tool registry: "&Album/Folder Wizard..." opens it, with the
// folder of the selection chosen when the selected rows lie in one folder. Its keys are the
// settings group FolderWiz, written when the wizard closes and after each run when tools save
// their settings.
class AlbumWizardTool : public Tool {
public:
    explicit AlbumWizardTool(const ToolContext& context) : context_(context) {}
    ~AlbumWizardTool() override;
    void run(CommandId command) override;
    void shutDown() override;
    AlbumWizardWindow* window() const;

private:
    ToolContext context_;
    QPointer<AlbumWizardWindow> window_;
    AlbumWizardSettings initial_;  // as read at the first opening
    AlbumWizardSettings session_;  // the keyed choices, kept while the program runs
    bool loaded_ = false;
};

ToolEntry AlbumWizardToolEntry();
