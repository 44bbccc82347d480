#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "core/settings/settingsgroup.h"

// The update check's own keys: SSE/UPDURL, the address of the version file (empty: no
// automatic check, and the menu command says so), and RF/UPD, the day of the last check that
// received a version text ("" when there has been none).
struct UpdateCheckSettings {
    QString UPDURL;
    QString UPD;
};

std::vector<SettingsField> UpdateCheckSettingsFields(UpdateCheckSettings& settings);
using UpdateCheckSettingsGroup = RecordSettingsGroup<UpdateCheckSettings>;
std::unique_ptr<SettingsGroup> MakeUpdateCheckSettingsGroup();
