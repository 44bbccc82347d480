#pragma once

#include <QPointer>

#include "widgets/tool.h"

class TagEditorWindow;

// The tag editor in the tool registry: "Tag Editor tool..." and "Manage Images..." open its
// window on "Media File Tags", "File Properties..." and "Show &Properties..." on "File
// Information", over the selected rows.
class TagEditorTool : public Tool {
public:
    explicit TagEditorTool(const ToolContext& context) : context_(context) {}
    ~TagEditorTool() override;
    void run(CommandId command) override;
    // Hides the window and deletes the picture file left for a viewer.
    void shutDown() override;

    TagEditorWindow* window() const;

private:
    ToolContext context_;
    QPointer<TagEditorWindow> window_;
};

// The tool's registry line.
ToolEntry TagEditorToolEntry();
