#pragma once

#include <QPointer>

#include "widgets/tool.h"

class SearchWindow;

// The search tool in the tool registry: "&Search Tool..." (and the toolbar's "Search the
// current playlist...") opens the modeless search window.
class SearchTool : public Tool {
public:
    explicit SearchTool(const ToolContext& context) : context_(context) {}
    ~SearchTool() override;
    void run(CommandId command) override;
    void shutDown() override;
    SearchWindow* window() const;

private:
    ToolContext context_;
    QPointer<SearchWindow> window_;
};

// The tool's registry line.
ToolEntry SearchToolEntry();
