/*
 * Stores settings as one QSettings INI file per application name, each opened lazily by settings()
 * and kept in files_ until flush syncs them all, which the destructor also does. Section and key
 * names are escaped by Encode before they reach QSettings, then matched by exact spelling first
 * and, failing that, without regard to case through storedSection and storedKey, which return the
 * spelling found on disc. write reuses that spelling when one exists, so a value keeps its first
 * capitalisation, and remove deletes every case variant of a key.
 */
#include "platform/inisettingsstore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace {

// QSettings reads "/" in a name as a group separator and "\" as its escaped form; the
// program's section and key codes are plain words, but whatever text a caller gives must
// come back unchanged, so those two characters (and "%", which escapes them) are coded.
QString Encode(const QString& name) {
    // "%" is replaced first; otherwise the "%" of a "%2F" added for a slash would be escaped again
    // into "%252F". Example: "a/b%" becomes "a%2Fb%25".
    QString out = name;
    out.replace(QLatin1Char('%'), QStringLiteral("%25"));
    out.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    out.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return out;
}

// Every value comes back as text whatever type QSettings parsed; a list is rejoined with ", ", so
// "a,b" written by hand reads back as "a, b".
QString ToText(const QVariant& value) {
    // A hand-edited file may hold an unquoted "a, b", which QSettings reads as a list.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

}  // namespace

IniSettingsStore::IniSettingsStore(const QString& configFolder) : folder_(configFolder) {
    // An empty folder falls back to the user's writable generic config location.
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QStringLiteral("/Karvon");
    // filePath simply concatenates folder and file name, so the folder must end with a slash.
    if (!folder_.endsWith(QLatin1Char('/'))) folder_ += QLatin1Char('/');
}

// Pending writes of every opened file are synced before files_ destroys the QSettings objects.
IniSettingsStore::~IniSettingsStore() { flush(); }

QString IniSettingsStore::filePath(const QString& application) const {
    QString name = application;
    // A slash would make a subfolder, so "a/b" is stored as "a_b.ini"; "a/b" and "a_b" therefore
    // share one file.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return folder_ + name + QStringLiteral(".ini");
}

// Creates an application's QSettings on first use and keeps it; const callers can do this because
// files_ is mutable, and the reference returned stays valid since the map owns the object.
QSettings& IniSettingsStore::settings(const QString& application) const {
    auto found = files_.find(application);
    if (found != files_.end()) return *found->second;
    auto s = std::make_unique<QSettings>(filePath(application), QSettings::IniFormat);
    QSettings& ref = *s;
    files_.emplace(application, std::move(s));
    return ref;
}

// An exact match wins; otherwise the first case variant in childGroups order is taken, and ""
// means the section does not exist.
QString IniSettingsStore::storedSection(QSettings& s, const QString& section) const {
    const QString wanted = Encode(section);
    const QStringList groups = s.childGroups();
    if (groups.contains(wanted)) return wanted;
    for (const QString& group : groups)
        if (group.compare(wanted, Qt::CaseInsensitive) == 0) return group;
    return QString();
}

// The group is entered only to list its keys and left again, so the caller's QSettings group state
// is unchanged.
QString IniSettingsStore::storedKey(QSettings& s, const QString& storedSectionName,
                                    const QString& key) const {
    const QString wanted = Encode(key);
    s.beginGroup(storedSectionName);
    const QStringList keys = s.childKeys();
    s.endGroup();
    if (keys.contains(wanted)) return wanted;
    for (const QString& k : keys)
        if (k.compare(wanted, Qt::CaseInsensitive) == 0) return k;
    return QString();
}

QString IniSettingsStore::read(const QString& application, const QString& section, const QString& key,
                               const QString& defaultValue) const {
    QSettings& s = settings(application);
    // The usual case, the spelling the value was written with, needs no search.
    const QString exact = Encode(section) + QLatin1Char('/') + Encode(key);
    if (s.contains(exact)) return ToText(s.value(exact));
    const QString group = storedSection(s, section);
    // A section or key missing under every spelling gives defaultValue.
    if (group.isEmpty()) return defaultValue;
    const QString name = storedKey(s, group, key);
    if (name.isEmpty()) return defaultValue;
    return ToText(s.value(group + QLatin1Char('/') + name));
}

// The same two-step search as read, without fetching the value.
bool IniSettingsStore::contains(const QString& application, const QString& section,
                                const QString& key) const {
    QSettings& s = settings(application);
    if (s.contains(Encode(section) + QLatin1Char('/') + Encode(key))) return true;
    const QString group = storedSection(s, section);
    return !group.isEmpty() && !storedKey(s, group, key).isEmpty();
}

bool IniSettingsStore::write(const QString& application, const QString& section, const QString& key,
                             const QString& value) {
    // Empty names are refused before any file is opened, so no entry without a name is ever
    // written.
    if (application.isEmpty() || section.isEmpty() || key.isEmpty()) return false;
    QSettings& s = settings(application);
    // A read-only file makes write report false instead of dropping the value unnoticed.
    if (!s.isWritable()) return false;
    QString group = storedSection(s, section);
    // A new section or key is stored in the caller's spelling, escaped.
    if (group.isEmpty()) group = Encode(section);
    QString name = storedKey(s, group, key);
    if (name.isEmpty()) name = Encode(key);
    s.setValue(group + QLatin1Char('/') + name, value);
    return true;
}

// A section that does not exist counts as removed.
bool IniSettingsStore::remove(const QString& application, const QString& section, const QString& key) {
    QSettings& s = settings(application);
    const QString group = storedSection(s, section);
    if (group.isEmpty()) return true;
    // An empty key removes the whole section, one case variant of it; the result is true only when
    // no spelling of the section is left.
    if (key.isEmpty()) {
        s.remove(group);
        return storedSection(s, section).isEmpty();
    }
    // Every spelling of the key goes, so a read afterwards finds none.
    s.beginGroup(group);
    const QStringList keys = s.childKeys();
    for (const QString& k : keys)
        if (k.compare(Encode(key), Qt::CaseInsensitive) == 0) s.remove(k);
    s.endGroup();
    // True only when no spelling of the key remains in the group.
    return storedKey(s, group, key).isEmpty();
}

void IniSettingsStore::flush() {
    for (auto& entry : files_) entry.second->sync();
}
