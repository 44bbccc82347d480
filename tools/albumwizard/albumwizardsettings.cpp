/*
 * Maps the wizard's stored choices to keys in the "FolderWiz" section and reads them back when the
 * wizard opens. AlbumWizardSettingsFields lists each key with its stored form and a pointer into
 * the given record. The list is therefore only usable while that record lives. Both the settings
 * group and the loader work through it.
 */
#include "tools/albumwizard/albumwizardsettings.h"

#include "core/settings/applicationname.h"
#include "core/settings/settingsio.h"
#include "platform/settingsstore.h"

namespace {

QString Section() { return QStringLiteral("FolderWiz"); }

}  // namespace

std::vector<SettingsField> AlbumWizardSettingsFields(AlbumWizardSettings& s) {
    const QString section = Section();
    auto flag = [&](const char* key, bool& value) {
        // Flags are stored as "True"/"False" text, other fields as plain text.
        return SettingsField{section, QLatin1String(key), StoredForm::TrueFalse, &value};
    };
    auto text = [&](const char* key, QString& value) {
        return SettingsField{section, QLatin1String(key), StoredForm::Text, &value};
    };
    return {text("DFR", s.DestFolder),     flag("RFS", s.RenameFiles),     flag("RFR", s.RenameFolder),
            text("RFSL", s.RenameScript),  text("RFSFS", s.FolderSpec),    flag("MFD", s.MoveFolder),
            flag("PCCP", s.CreatePlaylist), flag("PCCI", s.CreateImageFile), flag("PCSF", s.ShowFolder),
            flag("PCAP", s.AddToPlaylist), flag("PCCN", s.CreateNfo),      flag("INU", s.NoTagUpdate)};
}

std::unique_ptr<SettingsGroup> MakeAlbumWizardSettingsGroup() {
    return std::make_unique<AlbumWizardSettingsGroup>(QStringLiteral("Album/folder wizard"),
                                                      &AlbumWizardSettingsFields, AlbumWizardSettings{});
}

AlbumWizardSettings LoadAlbumWizardSettings(const SettingsStore* store, bool firstRun) {
    AlbumWizardSettings settings;
    // A first run or a missing store gives the record's own defaults.
    if (firstRun || !store) return settings;
    const QString app = KrvpleApplicationName();
    AlbumWizardSettings loaded;
    // Artist, Album and Label have no keys, so they start empty instead of with their "New ..."
    // defaults when stored settings are used.
    loaded.Artist.clear();
    loaded.Album.clear();
    loaded.Label.clear();
    for (const SettingsField& field : AlbumWizardSettingsFields(loaded)) {
        if (!store->contains(app, field.section, field.key)) {
            // One missing flag key abandons all stored values, while a missing text key keeps that
            // field's initial value.
            if (field.form == StoredForm::TrueFalse) return settings;
            continue;
        }
        const QString value = store->read(app, field.section, field.key);
        if (auto* flag = std::get_if<bool*>(&field.value)) {
            // A flag text that cannot be converted also abandons the stored values.
            if (!FromStoredText(value, field.form, **flag)) return settings;
        } else if (auto* text = std::get_if<QString*>(&field.value)) {
            **text = value.left(kAlbumWizardPathLimit);
        }
    }
    return loaded;
}
