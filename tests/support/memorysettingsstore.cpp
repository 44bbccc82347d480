/*
 * Keeps every setting in one map under a flat "application/section/key" string built by id, so
 * read, contains, write and remove all meet on the same key. The public values() map therefore
 * shows exactly what a test wrote.
 */
#include "memorysettingsstore.h"

QString MemorySettingsStore::id(const QString& application, const QString& section, const QString& key) {
    return application + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

QString MemorySettingsStore::read(const QString& application, const QString& section, const QString& key,
                                  const QString& defaultValue) const {
    return values_.value(id(application, section, key), defaultValue);
}

bool MemorySettingsStore::contains(const QString& application, const QString& section, const QString& key) const {
    return values_.contains(id(application, section, key));
}

bool MemorySettingsStore::write(const QString& application, const QString& section, const QString& key,
                                const QString& value) {
    // insert replaces any earlier value for the same key, and writing to memory cannot fail, hence
    // the constant true.
    values_.insert(id(application, section, key), value);
    return true;
}

bool MemorySettingsStore::remove(const QString& application, const QString& section, const QString& key) {
    // An empty key removes the whole section: every entry whose key starts with
    // "application/section/" is erased, and the trailing '/' keeps section "A" from also clearing
    // section "AB".
    if (!key.isEmpty()) {
        values_.remove(id(application, section, key));
        return true;
    }
    const QString prefix = application + QLatin1Char('/') + section + QLatin1Char('/');
    for (auto it = values_.begin(); it != values_.end();) {
        // erase returns the iterator after the removed entry, so the loop only advances by itself
        // when nothing was erased.
        if (it.key().startsWith(prefix)) it = values_.erase(it);
        else ++it;
    }
    return true;
}
