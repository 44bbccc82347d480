/*
 * Builds and applies the preferences snapshot. EditableSettings gathers pointer fields, the
 * block's first and then each group's, and indexes them by "SECTION/KEY". snapshot() reads values
 * through those pointers and apply() writes through them, so the block and the groups must outlive
 * the object. DefaultsForDialog computes first-run values on a copy of the block and on
 * temporarily reset groups, then puts back the present values of the exception keys.
 * ClampForControls and the PLSIZE index helpers keep values within what the dialogue's controls
 * can show.
 */
#include "tools/preferences/settingssnapshot.h"

#include <algorithm>

#include "core/settings/applicationname.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/settingsio.h"
#include "platform/settingsstore.h"

namespace {

SettingsValue ValueOf(const SettingsField& field) {
    // field.value holds a pointer of one of the three types. The visit dereferences whichever
    // alternative is held and wraps the value.
    return std::visit([](auto* value) { return SettingsValue(*value); }, field.value);
}

void Assign(const SettingsField& field, const SettingsValue& value) {
    std::visit(
        [&](auto* target) {
            using T = std::remove_pointer_t<decltype(target)>;
            // The value is written only when the snapshot holds the target's own type. A QString
            // sent to an int field, for example, leaves the field unchanged.
            if (const T* given = std::get_if<T>(&value)) *target = *given;
        },
        field.value);
}

void ClampInt(SettingsSnapshot& snapshot, const char* path, int low, int high) {
    auto it = snapshot.find(QLatin1String(path));
    if (it == snapshot.end()) return;
    // A missing path, or a value that is not an int, is left alone.
    if (int* value = std::get_if<int>(&*it)) *value = std::clamp(*value, low, high);
}

}  // namespace

QString SettingsPath(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

std::vector<SettingsField> BlockFields(KrvpleSettings& settings) {
    std::vector<SettingsField> fields;
    VisitSettingsBlock(settings,
                       [&](const QString& section, const QString& key, StoredForm form, auto& field) {
                           // Each field stores a pointer into settings, so the vector is valid
                           // only while settings lives.
                           fields.push_back(SettingsField{section, key, form, &field});
                       });
    return fields;
}

EditableSettings::EditableSettings(KrvpleSettings& block, std::vector<SettingsGroup*> groups)
    : fields_(BlockFields(block)), groups_(std::move(groups)) {
    // The block's keys are indexed first. A group key whose path is already indexed is skipped, so
    // the block wins over the groups and an earlier group wins over a later one.
    for (int i = 0; i < int(fields_.size()); ++i)
        index_.insert(SettingsPath(fields_[i].section, fields_[i].key), i);
    for (SettingsGroup* group : groups_) {
        if (!group) continue;
        for (SettingsField& field : group->fields()) {
            const QString path = SettingsPath(field.section, field.key);
            if (index_.contains(path)) continue;
            fields_.push_back(field);
            index_.insert(path, int(fields_.size()) - 1);
            fromGroup_.insert(path, true);
        }
    }
}

const SettingsField* EditableSettings::find(const QString& section, const QString& key) const {
    const auto it = index_.constFind(SettingsPath(section, key));
    // The index holds positions in fields_, which is not resized after construction, so the
    // returned pointer stays valid for the object's lifetime.
    return it == index_.constEnd() ? nullptr : &fields_[std::size_t(*it)];
}

bool EditableSettings::inGroup(const QString& section, const QString& key) const {
    // value() yields false for an unknown path, so block keys and absent keys both report false.
    return fromGroup_.value(SettingsPath(section, key));
}

SettingsSnapshot EditableSettings::snapshot() const {
    SettingsSnapshot values;
    for (const SettingsField& field : fields_)
        values.insert(SettingsPath(field.section, field.key), ValueOf(field));
    return values;
}

void EditableSettings::apply(const SettingsSnapshot& snapshot) {
    for (auto it = snapshot.begin(); it != snapshot.end(); ++it) {
        const auto found = index_.constFind(it.key());
        // Paths that are not indexed are skipped.
        if (found != index_.constEnd()) Assign(fields_[std::size_t(*found)], it.value());
    }
}

bool EditableSettings::storeGroupKeys(SettingsStore& store, const QStringList& paths) const {
    const QString application = KrvpleApplicationName();
    bool allWritten = true;
    for (const QString& path : paths) {
        // Block keys and unknown paths are skipped here, so index_.value is only read for paths
        // known to belong to a group.
        if (!fromGroup_.value(path)) continue;
        const SettingsField& field = fields_[std::size_t(index_.value(path))];
        const QString text =
            std::visit([&](auto* value) { return StoredText(*value, field.form); }, field.value);
        // A failed write is recorded and the loop goes on. The store is flushed once after all the
        // writes.
        if (!store.write(application, field.section, field.key, text)) allWritten = false;
    }
    store.flush();
    return allWritten;
}

const QStringList& RestoreDefaultsExceptions() {
    static const QStringList paths{
        QStringLiteral("SSE/TIP"),
        QStringLiteral("Menu/HME"),
        QStringLiteral("SSE/IAU"),
        QStringLiteral("SSE/STS"),
        SettingsPath(QLatin1String(ShowPromptsSection), QLatin1String(ShowPromptsKey)),
        QStringLiteral("SSE/MRT"),
        QStringLiteral("Menu/QL"),
    };
    return paths;
}

SettingsSnapshot DefaultsForDialog(const KrvpleSettings& current, const std::vector<SettingsGroup*>& groups,
                                   const QString& programDir) {
    // ApplyDefaults runs on a copy, so the live block is never changed. The temporary
    // EditableSettings is used only while that copy exists.
    KrvpleSettings defaults = current;
    ApplyDefaults(defaults, programDir);
    SettingsSnapshot values = EditableSettings(defaults, {}).snapshot();
    for (SettingsGroup* group : groups) {
        if (!group) continue;
        // A group hands out its first-run values only by taking them; its present ones go back.
        std::vector<SettingsField> fields = group->fields();
        // The group's present values are saved by position before setDefaults overwrites them.
        std::vector<SettingsValue> present;
        for (const SettingsField& field : fields) present.push_back(ValueOf(field));
        group->setDefaults();
        for (const SettingsField& field : group->fields()) {
            const QString path = SettingsPath(field.section, field.key);
            // A group default is added only for a path the block has not already filled, which
            // matches the priority EditableSettings uses.
            if (!values.contains(path)) values.insert(path, ValueOf(field));
        }
        fields = group->fields();
        // Fields are fetched again after setDefaults and restored position by position, up to the
        // shorter of the two lists.
        for (std::size_t i = 0; i < fields.size() && i < present.size(); ++i) Assign(fields[i], present[i]);
    }
    KrvpleSettings kept = current;
    const SettingsSnapshot now = EditableSettings(kept, {}).snapshot();
    // The exception keys take the values from current, overriding the defaults computed above.
    for (const QString& path : RestoreDefaultsExceptions()) values.insert(path, now.value(path));
    return values;
}

void ClampForControls(SettingsSnapshot& snapshot) {
    ClampInt(snapshot, "SSE/PLSIZE", 0, 1000);
    ClampInt(snapshot, "SSE/SHUFFLEINT", 1, 10);
    ClampInt(snapshot, "SSE/PLTCP", 0, 99999);
    ClampInt(snapshot, "SSE/PLTSP", 0, 999999);
    ClampInt(snapshot, "SSE/PLTTP", 0, 999999);
    auto align = snapshot.find(QStringLiteral("ToolB/Align"));
    if (align != snapshot.end())
        if (int* value = std::get_if<int>(&*align); value && *value != 2) *value = 1;
}

// Examples: 550 gives index 5, 1200 is clamped to 1000 and gives 10, and -5 gives 0.
int PlsizeIndex(int plsize) { return std::clamp(plsize, 0, 1000) / 100; }

// The inverse, in steps of 100: index 3 gives 300, and 12 is clamped to 10 and gives 1000.
int PlsizeFromIndex(int index) { return std::clamp(index, 0, 10) * 100; }
