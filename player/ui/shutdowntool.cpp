/*
 * Owns the shutdown monitor and its window. The monitor is created on first use; the window is
 * created only when the monitor emits showWanted. The monitor is built from the context's player,
 * power-off and prompt and from the tick source held here, and run checks that all three context
 * parts exist before calling Start. When programEndWanted arrives, the window is hidden and
 * endProgram is called if it is set.
 */
#include "player/ui/shutdowntool.h"

#include "core/playlist/mainlist.h"
#include "core/playlist/playlistwriter.h"
#include "player/shutdownmonitor.h"
#include "player/ticksource.h"
#include "player/ui/shutdownmonitorwindow.h"

ShutdownTool::ShutdownTool(const ToolContext& context, std::unique_ptr<TickSource> ticks)
    : context_(context), ticks_(std::move(ticks)) {
    if (!ticks_) ticks_ = std::make_unique<TimerTickSource>(1000);
}

ShutdownTool::~ShutdownTool() {
    // The window holds a reference to the monitor, so the window is deleted before the monitor is
    // reset.
    delete window_.data();
    monitor_.reset();
}

ShutdownMonitorWindow* ShutdownTool::window() const { return window_; }

ShutdownMonitor& ShutdownTool::monitor() {
    if (!monitor_) {
        monitor_ = std::make_unique<ShutdownMonitor>(context_.player(), context_.powerOff(),
                                                     *context_.services.prompt, *ticks_);
        monitor_->setStateSaver(context_.saveSession);
        // Both connections use the monitor as their context, so they go away when monitor_ is
        // reset.
        QObject::connect(monitor_.get(), &ShutdownMonitor::programEndWanted, monitor_.get(), [this] {
            if (window_) window_->hide();
            if (context_.endProgram) context_.endProgram();
        });
        QObject::connect(monitor_.get(), &ShutdownMonitor::showWanted, monitor_.get(), [this] {
            if (!window_) window_ = new ShutdownMonitorWindow(*monitor_, context_.mainWindow);
            if (context_.positionForm) context_.positionForm(window_);
            window_->showMonitor();
        });
    }
    return *monitor_;
}

void ShutdownTool::run(CommandId) {
    if (!context_.services.prompt || !context_.player || !context_.powerOff) return;
    // Start gets a callback, not a result, so the save-changes question is asked only when the
    // monitor calls it.
    monitor().Start([this] { return QuerySaveChanges(context_.list, context_.services, true); });
}

void ShutdownTool::shutDown() {
    if (monitor_) monitor_->Close();
    if (window_) window_->hide();
}

ToolEntry ShutdownToolEntry() {
    return {QStringLiteral("Shutdown monitor"),
            {CommandId::MToolsShutdown},
            {},
            [](const ToolContext& context) { return std::make_unique<ShutdownTool>(context); }};
}
