#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "core/settings/settingsgroup.h"

// The wizard's own key: AutoWiz/NS, the naming format.
struct M3UWizardSettings {
    QString NS = QStringLiteral("%1-%2");
};

std::vector<SettingsField> M3UWizardSettingsFields(M3UWizardSettings& settings);
using M3UWizardSettingsGroup = RecordSettingsGroup<M3UWizardSettings>;
std::unique_ptr<SettingsGroup> MakeM3UWizardSettingsGroup();
