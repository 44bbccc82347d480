/*
 * Binds the single text field AutoWiz/NS to an M3UWizardSettings record and registers it as a
 * group named after the tool, starting from the default record.
 */
#include "tools/m3uwizard/m3uwizardsettings.h"

std::vector<SettingsField> M3UWizardSettingsFields(M3UWizardSettings& settings) {
    return {{QStringLiteral("AutoWiz"), QStringLiteral("NS"), StoredForm::Text, &settings.NS}};
}

std::unique_ptr<SettingsGroup> MakeM3UWizardSettingsGroup() {
    return std::make_unique<M3UWizardSettingsGroup>(QStringLiteral("M3U auto-create wizard"),
                                                    &M3UWizardSettingsFields, M3UWizardSettings{});
}
