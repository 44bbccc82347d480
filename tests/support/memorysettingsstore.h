#pragma once

#include "platform/settingsstore.h"

#include <QMap>

// A settings store held in memory, for tests that need no file.
class MemorySettingsStore : public SettingsStore {
public:
    QString read(const QString& application, const QString& section, const QString& key,
                 const QString& defaultValue = QString()) const override;
    bool contains(const QString& application, const QString& section, const QString& key) const override;
    bool write(const QString& application, const QString& section, const QString& key,
               const QString& value) override;
    bool remove(const QString& application, const QString& section, const QString& key) override;

    // Every stored value as "application/section/key" -> value.
    const QMap<QString, QString>& values() const { return values_; }

private:
    static QString id(const QString& application, const QString& section, const QString& key);
    QMap<QString, QString> values_;
};
