#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "core/settings/krvplesettings.h"

class SettingsStore;

// One key of a settings group: where it lives in the store, how its value is written, and the
// field of the group's record that holds it.
struct SettingsField {
    QString section;
    QString key;
    StoredForm form;
    std::variant<bool*, int*, QString*> value;
};

// A tool's own keys in the settings store (the global block of the main window is
// KrvpleSettings): the record that holds them, its first-run values, and the list of fields
// that reads and writes them. Each tool keeps the sections and keys it always had, in the one
// settings file; the tool decides when it reads and writes its group.
class SettingsGroup {
public:
    virtual ~SettingsGroup() = default;
    // The tool's name, for messages and the preferences.
    virtual QString name() const = 0;
    // Every key of the group, pointing into the group's record, in the order they are read and
    // written.
    virtual std::vector<SettingsField> fields() = 0;
    // Puts the first-run values into the record.
    virtual void setDefaults() = 0;
};

// Reads every key of the group that the store holds under the program's application name; a key
// that is absent or whose text does not convert leaves its field as it is.
void LoadSettingsGroup(const SettingsStore& store, SettingsGroup& group);
// Writes every key of the group in its stored form. True when every write succeeded.
bool SaveSettingsGroup(SettingsStore& store, SettingsGroup& group);

// A group over a plain record: Describe lists the record's fields, Defaults fills a first-run
// record.
template <class Record>
class RecordSettingsGroup : public SettingsGroup {
public:
    using Describe = std::vector<SettingsField> (*)(Record&);
    RecordSettingsGroup(QString name, Describe describe, Record defaults)
        : name_(std::move(name)), describe_(describe), defaults_(std::move(defaults)), record_(defaults_) {}

    QString name() const override { return name_; }
    std::vector<SettingsField> fields() override { return describe_(record_); }
    void setDefaults() override { record_ = defaults_; }
    Record& record() { return record_; }
    const Record& record() const { return record_; }

private:
    QString name_;
    Describe describe_;
    Record defaults_;
    Record record_;
};
