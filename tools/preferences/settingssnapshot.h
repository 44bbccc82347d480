#pragma once

#include <QHash>
#include <QString>
#include <variant>
#include <vector>

#include "core/settings/settingsgroup.h"

class SettingsStore;
struct KrvpleSettings;

// The preferences work on a copy: a snapshot of values by section and key, taken from the
// settings block and the tools' settings groups, put into the controls, read back from them and
// written into the block and the groups on Apply.
using SettingsValue = std::variant<bool, int, QString>;
using SettingsSnapshot = QHash<QString, SettingsValue>;

// "SECTION/KEY", the snapshot's key.
QString SettingsPath(const QString& section, const QString& key);

// Every key of the block, pointing into settings (VisitSettingsBlock order).
std::vector<SettingsField> BlockFields(KrvpleSettings& settings);

// The keys the preferences may edit: the whole block and every key of the tools' groups. A key
// found in both belongs to the block; a key in several groups to the first.
class EditableSettings {
public:
    EditableSettings(KrvpleSettings& block, std::vector<SettingsGroup*> groups);

    const SettingsField* find(const QString& section, const QString& key) const;
    // True for a key held by one of the tools' groups rather than the block.
    bool inGroup(const QString& section, const QString& key) const;
    // The present value of every key.
    SettingsSnapshot snapshot() const;
    // Writes the values of snapshot into the keys that exist here; others are ignored.
    void apply(const SettingsSnapshot& snapshot);
    // Writes the given group-held keys to the store (the block reaches the store at exit).
    bool storeGroupKeys(SettingsStore& store, const QStringList& paths) const;
    const std::vector<SettingsGroup*>& groups() const { return groups_; }

private:
    std::vector<SettingsField> fields_;
    QHash<QString, int> index_;  // path -> fields_
    QHash<QString, bool> fromGroup_;
    std::vector<SettingsGroup*> groups_;
};

// The first-run values of every editable key: the block's ApplyDefaults and each group's
// setDefaults (the groups are left as they were). The controls "Restore Defaults" leaves alone
// keep their values from current (RestoreDefaultsExceptions).
SettingsSnapshot DefaultsForDialog(const KrvpleSettings& current, const std::vector<SettingsGroup*>& groups,
                                   const QString& programDir);
// The keys that keep their present state through "Restore Defaults".
const QStringList& RestoreDefaultsExceptions();

// Brings values a hand-edited settings file may hold within what the controls can show: PLSIZE
// 0..1000, SHUFFLEINT 1..10, Align 1 or 2 (anything else is 1), the limit numbers 0..99999
// (items) and 0..999999 (size, time).
void ClampForControls(SettingsSnapshot& snapshot);

// "Restore last playlist if less than:" lists "Dont Restore" and 100 to 1000 Items: the index is
// PLSIZE / 100 rounded down, within 0..10.
int PlsizeIndex(int plsize);
int PlsizeFromIndex(int index);
