/*
 * Loads and stores the thirteen EncDecSetup flags as True/False texts and lists them as settings
 * fields. All three functions go through VisitKeys, which fixes one key order and binds each key
 * to its field, so reading, writing and the field list always use the same names.
 */
#include "encoding/encdecsetup.h"

#include "core/settings/settingsio.h"
#include "platform/settingsstore.h"

namespace {

// Templated on Setup so that one key list serves a const setup when writing and a mutable one when
// reading and binding.
template <class Setup, class Visit>
void VisitKeys(Setup& s, Visit visit) {
    visit("CFD", s.CFD);
    visit("DSF", s.DSF);
    visit("DRF", s.DRF);
    visit("DWF", s.DWF);
    visit("DII", s.DII);
    visit("ECO", s.ECO);
    visit("ERO", s.ERO);
    visit("OCL", s.OCL);
    visit("OSC", s.OSC);
    visit("OSS", s.OSS);
    visit("PAE", s.PAE);
    visit("PDU", s.PDU);
    visit("PRS", s.PRS);
}

}  // namespace

bool ReadEncDecSetup(const SettingsStore& store, const QString& application, EncDecSetup& setup) {
    const QString section = QLatin1String(EncDecSection);
    // Reads into a copy, so a failure partway through leaves the caller's setup untouched.
    EncDecSetup read = setup;
    bool ok = true;
    VisitKeys(read, [&](const char* key, bool& flag) {
        // After the first missing or unreadable key, the remaining keys are skipped.
        if (!ok) return;
        const QString name = QLatin1String(key);
        if (!store.contains(application, section, name) ||
            !FromStoredText(store.read(application, section, name), StoredForm::TrueFalse, flag))
            ok = false;
    });
    if (ok) setup = read;
    return ok;
}

void WriteEncDecSetup(SettingsStore& store, const QString& application, const EncDecSetup& setup) {
    const QString section = QLatin1String(EncDecSection);
    VisitKeys(setup, [&](const char* key, const bool& flag) {
        store.write(application, section, QLatin1String(key), StoredText(flag, StoredForm::TrueFalse));
    });
}

std::vector<SettingsField> EncDecSetupFields(EncDecSetup& setup) {
    std::vector<SettingsField> fields;
    const QString section = QLatin1String(EncDecSection);
    VisitKeys(setup, [&](const char* key, bool& flag) {
        // Each field points into setup, so setup must outlive the returned fields.
        fields.push_back({section, QLatin1String(key), StoredForm::TrueFalse, &flag});
    });
    return fields;
}
