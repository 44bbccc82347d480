#pragma once

#include <QPointer>
#include <memory>

#include "widgets/tool.h"

class PreferencesDialog;
class SettingsGroup;

// The preferences in the tool registry: Tools > "Preferences..." shows the dialogue modally over
// the main window. The dialogue is made once and afterwards only shown and hidden.
class PreferencesTool : public Tool {
public:
    explicit PreferencesTool(const ToolContext& context);
    ~PreferencesTool() override;
    void run(CommandId command) override;
    void shutDown() override;
    PreferencesDialog* dialog();

private:
    std::vector<SettingsGroup*> groups();

    ToolContext context_;
    // The update address's key when no registered tool keeps it: read from the store at each
    // opening and written on Apply.
    std::unique_ptr<SettingsGroup> updateAddress_;
    QPointer<PreferencesDialog> dialog_;
};

ToolEntry PreferencesToolEntry();
