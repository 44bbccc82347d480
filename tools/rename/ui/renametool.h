#pragma once

#include <QPointer>

#include "widgets/tool.h"

class RenameToolWindow;

// The batch renaming tool in the tool registry: "&Batch renaming Tool..." and "Rename
// selected..." open its window over the selected rows, when the list has rows.
class RenameTool : public Tool {
public:
    explicit RenameTool(const ToolContext& context) : context_(context) {}
    ~RenameTool() override;
    void run(CommandId command) override;
    void shutDown() override;

private:
    ToolContext context_;
    QPointer<RenameToolWindow> window_;
};

// The tool's registry line.
ToolEntry RenameToolEntry();
