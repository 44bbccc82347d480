/*
 * Ties the two update-check fields to their stored keys, both kept as text, and builds the
 * settings group around a default record. The field pointers point into the record passed in.
 */
#include "tools/updatecheck/updatechecksettings.h"

std::vector<SettingsField> UpdateCheckSettingsFields(UpdateCheckSettings& settings) {
    return {{QStringLiteral("SSE"), QStringLiteral("UPDURL"), StoredForm::Text, &settings.UPDURL},
            {QStringLiteral("RF"), QStringLiteral("UPD"), StoredForm::Text, &settings.UPD}};
}

std::unique_ptr<SettingsGroup> MakeUpdateCheckSettingsGroup() {
    return std::make_unique<UpdateCheckSettingsGroup>(QStringLiteral("Update check"), &UpdateCheckSettingsFields,
                                                      UpdateCheckSettings{});
}
