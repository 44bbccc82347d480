#pragma once

#include <QPointer>
#include <memory>

#include "widgets/tool.h"

class ShutdownMonitor;
class ShutdownMonitorWindow;
class TickSource;

// The shutdown monitor in the tool registry: "Shutdown PC when WinAmp stops playing..."
// checks the player and the system, asks, then shows the monitor modally over the main
// window. After 26 silent ticks the session is saved as at exit and the computer is
// powered off; the program ends only once the system accepted.
class ShutdownTool : public Tool {
public:
    // ticks: the monitor's clock; a one-second timer when none is given.
    explicit ShutdownTool(const ToolContext& context, std::unique_ptr<TickSource> ticks = nullptr);
    ~ShutdownTool() override;
    void run(CommandId command) override;
    void shutDown() override;

    ShutdownMonitor& monitor();
    ShutdownMonitorWindow* window() const;

private:
    ToolContext context_;
    std::unique_ptr<TickSource> ticks_;
    std::unique_ptr<ShutdownMonitor> monitor_;
    QPointer<ShutdownMonitorWindow> window_;
};

// The tool's registry line.
ToolEntry ShutdownToolEntry();
