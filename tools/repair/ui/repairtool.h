#pragma once

#include <QPointer>
#include <memory>

#include "widgets/tool.h"

class LocalMounts;
class RepairRows;
class RepairWindow;

// The repair tool in the tool registry: "&Repair playlist Tool..." opens it over the
// selected rows; "Relocate Files..." (and Replace/Relocate's automatic relocation) opens it
// with the missing items to be relocated automatically.
class RepairTool : public Tool {
public:
    // mounts: the local filesystems the "whole computer" search walks (the system's when null).
    explicit RepairTool(const ToolContext& context, std::unique_ptr<LocalMounts> mounts = nullptr);
    ~RepairTool() override;
    void run(CommandId command) override;
    void shutDown() override;
    RepairWindow* window() const;

private:
    ToolContext context_;
    std::unique_ptr<LocalMounts> mounts_;
    std::unique_ptr<RepairRows> rows_;
    QPointer<RepairWindow> window_;
};

// The tool's registry line.
ToolEntry RepairToolEntry();
