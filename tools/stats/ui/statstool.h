#pragma once

#include <QPointer>

#include "widgets/tool.h"

class StatsWindow;

// The playlist statistics in the tool registry: "Playlist Properties..." shows them.
class StatsTool : public Tool {
public:
    explicit StatsTool(const ToolContext& context) : context_(context) {}
    ~StatsTool() override;
    void run(CommandId command) override;
    void shutDown() override;
    StatsWindow* window() const;

private:
    ToolContext context_;
    QPointer<StatsWindow> window_;
};

// The tool's registry line.
ToolEntry StatsToolEntry();
