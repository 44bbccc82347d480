#pragma once

#include <QString>
#include <map>
#include <memory>

#include "platform/settingsstore.h"

class QSettings;

// The settings store on this desktop: one INI file per application name,
// <XDG config>/Karvon/<application>.ini, with the section as the INI group. Sections and
// keys are looked up without regard to case, as the program's settings always were: a key
// written as "WkDir" is found as "Wkdir", and rewriting it keeps the spelling on disc.
class IniSettingsStore : public SettingsStore {
public:
    // configFolder "" means the user's XDG config folder + "/Karvon/".
    explicit IniSettingsStore(const QString& configFolder = QString());
    ~IniSettingsStore() override;

    QString read(const QString& application, const QString& section, const QString& key,
                 const QString& defaultValue = QString()) const override;
    bool contains(const QString& application, const QString& section, const QString& key) const override;
    bool write(const QString& application, const QString& section, const QString& key,
               const QString& value) override;
    bool remove(const QString& application, const QString& section, const QString& key) override;
    void flush() override;

    // The INI file that holds an application's settings.
    QString filePath(const QString& application) const;

private:
    QSettings& settings(const QString& application) const;
    // The spelling on disc of a section ("" when absent) and of a key in it.
    QString storedSection(QSettings& s, const QString& section) const;
    QString storedKey(QSettings& s, const QString& storedSection, const QString& key) const;

    QString folder_;
    mutable std::map<QString, std::unique_ptr<QSettings>> files_;
};
