#pragma once

#include <QString>

// The per-user settings store: text values addressed by application name, section and key.
// The desktop implementation is IniSettingsStore; tests use MemorySettingsStore.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text, or defaultValue when the key is absent.
    virtual QString read(const QString& application, const QString& section, const QString& key,
                         const QString& defaultValue = QString()) const = 0;
    virtual bool contains(const QString& application, const QString& section, const QString& key) const = 0;
    // True when the value was stored.
    virtual bool write(const QString& application, const QString& section, const QString& key,
                       const QString& value) = 0;
    // Deletes one key; an empty key deletes the whole section. True when nothing is left of it.
    virtual bool remove(const QString& application, const QString& section, const QString& key) = 0;
    // Writes pending changes through to disc.
    virtual void flush() {}
};
