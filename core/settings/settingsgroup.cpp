/*
 * Moves a tool's settings group between the store and its record. Each field's variant pointer is
 * visited and converted with FromStoredText and StoredText according to its StoredForm.
 */
#include "core/settings/settingsgroup.h"

#include "core/settings/applicationname.h"
#include "core/settings/settingsio.h"
#include "platform/settingsstore.h"

void LoadSettingsGroup(const SettingsStore& store, SettingsGroup& group) {
    const QString application = KrvpleApplicationName();
    for (const SettingsField& field : group.fields()) {
        // Checking contains first keeps an absent key from overwriting the field with the text
        // read for a missing key.
        if (!store.contains(application, field.section, field.key)) continue;
        const QString text = store.read(application, field.section, field.key);
        // The pointers from fields() point into the group's record, so they are valid only while
        // the group lives.
        std::visit([&](auto* value) { FromStoredText(text, field.form, *value); }, field.value);
    }
}

bool SaveSettingsGroup(SettingsStore& store, SettingsGroup& group) {
    const QString application = KrvpleApplicationName();
    bool allWritten = true;
    for (const SettingsField& field : group.fields()) {
        const QString text =
            std::visit([&](auto* value) { return StoredText(*value, field.form); }, field.value);
        // A failed write does not stop the loop, and the store is still flushed afterwards.
        if (!store.write(application, field.section, field.key, text)) allWritten = false;
    }
    store.flush();
    return allWritten;
}
