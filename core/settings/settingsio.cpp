/*
 * Converts settings fields to and from their stored texts and runs the whole-block load and save
 * through VisitSettingsBlock, which hands each field, with its section, key and stored form, to
 * one lambda. Loading reads only the keys the store contains. It leaves a field unchanged when its
 * text fails to convert, then repairs DefSName, RCount and the menu's visibility. Saving writes
 * every field, flushes once at the end and reports whether each write succeeded.
 */
#include "settingsio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/settings/applicationname.h"
#include "platform/settingsstore.h"

namespace {

// Whole numbers as the stored texts hold them; a decimal text is rounded half to even, as the
// original program's conversions did. Out-of-range values do not convert.
bool ParseNumber(const QString& text, int& value) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    // An exact integer text takes this path; toInt fails on texts such as "2.5" or "1e3", which
    // fall through to the floating-point parse below.
    const int whole = trimmed.toInt(&ok);
    if (ok) {
        value = whole;
        return true;
    }
    const double real = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(real)) return false;
    // For example "2.5" gives 2, "3.5" gives 4 and "-0.5" gives 0.
    const double rounded = std::nearbyint(real);  // default rounding mode: half to even
    // The range is checked on the double before the cast, because converting an out-of-range
    // double to int is undefined; "3e9" returns false and leaves value as it was.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) return false;
    value = int(rounded);
    return true;
}

}  // namespace

QString StoredText(bool value, StoredForm form) {
    // CheckValue form stores a flag as "1" or "0"; every other form uses the words True and False.
    if (form == StoredForm::CheckValue) return value ? QStringLiteral("1") : QStringLiteral("0");
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString StoredText(int value, StoredForm) { return QString::number(value); }

QString StoredText(const QString& value, StoredForm) { return value; }

bool FromStoredText(const QString& text, StoredForm form, bool& value) {
    if (form == StoredForm::CheckValue) {
        int number = 0;
        if (!ParseNumber(text, number)) return false;
        // In CheckValue form only exactly 1 reads as true, so "2" or "-1" give false, unlike the
        // word form below, where any non-zero number is true.
        value = number == 1;
        return true;
    }
    const QString word = text.trimmed();
    // Words match regardless of case, so "true" and "FALSE" convert too.
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    // A number also converts to a flag: anything but 0 is true.
    int number = 0;
    if (!ParseNumber(word, number)) return false;
    value = number != 0;
    return true;
}

bool FromStoredText(const QString& text, StoredForm, int& value) { return ParseNumber(text, value); }

bool FromStoredText(const QString& text, StoredForm, QString& value) {
    // Text fields take the stored text verbatim, without trimming, and never fail.
    value = text;
    return true;
}

void LoadSettings(const SettingsStore& store, KrvpleSettings& settings) {
    const QString application = KrvpleApplicationName();
    VisitSettingsBlock(settings,
                       [&](const QString& section, const QString& key, StoredForm form, auto& field) {
                           // An absent key is skipped, so the caller's starting value survives. A
                           // present key whose text does not convert also leaves the field
                           // unchanged, because the conversion's result is ignored.
                           if (!store.contains(application, section, key)) return;
                           FromStoredText(store.read(application, section, key), form, field);
                       });
    if (settings.SSE.DefSName.isEmpty()) settings.SSE.DefSName = QStringLiteral("%0");
    // A stored RCount of -3 becomes 0, and one above MaxRecentFiles becomes MaxRecentFiles.
    settings.SSE.RCount = std::clamp(settings.SSE.RCount, 0, MaxRecentFiles);
    // A window with neither menu nor toolbar would leave the user no way to any command.
    if (!settings.Menu.Visible && !settings.VE.TA) settings.Menu.Visible = true;
}

bool SaveSettings(SettingsStore& store, const KrvpleSettings& settings) {
    const QString application = KrvpleApplicationName();
    bool allWritten = true;
    VisitSettingsBlock(settings,
                       [&](const QString& section, const QString& key, StoredForm form, const auto& field) {
                           // A failed write does not stop the rest; it only clears allWritten, and
                           // the remaining keys are still written.
                           if (!store.write(application, section, key, StoredText(field, form)))
                               allWritten = false;
                       });
    // Flushed once, after all keys; the returned value reflects only the individual writes.
    store.flush();
    return allWritten;
}
