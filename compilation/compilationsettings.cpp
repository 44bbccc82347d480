/*
 * Maps each CompilationSettings member to a key in the "MP3CDWiz" section, with the form it is
 * stored in, so a generic record settings group can load and save the struct through pointers into
 * it.
 */
#include "compilation/compilationsettings.h"

// The fields point into s, so the returned list is usable only while that record lives.
std::vector<SettingsField> CompilationSettingsFields(CompilationSettings& s) {
    const QString section = QStringLiteral("MP3CDWiz");
    std::vector<SettingsField> fields{
        {section, QStringLiteral("Init"), StoredForm::Text, &s.Init},
        {section, QStringLiteral("CB"), StoredForm::CheckValue, &s.CB},
        {section, QStringLiteral("CT"), StoredForm::CheckValue, &s.CT},
        {section, QStringLiteral("AI"), StoredForm::CheckValue, &s.AI},
        {section, QStringLiteral("AB"), StoredForm::CheckValue, &s.AB},
        {section, QStringLiteral("AX"), StoredForm::CheckValue, &s.AX},
        {section, QStringLiteral("CA"), StoredForm::CheckValue, &s.CA},
        {section, QStringLiteral("AL"), StoredForm::Text, &s.AL},
        {section, QStringLiteral("SZ"), StoredForm::Number, &s.SZ},
        {section, QStringLiteral("IC"), StoredForm::Number, &s.IC},
        {section, QStringLiteral("IFL"), StoredForm::Text, &s.IFL},
        {section, QStringLiteral("RFL"), StoredForm::Text, &s.RFL},
    };
    // Recent names are stored as RI1 to RI5, numbered from one, and the count follows the array's
    // size.
    for (std::size_t i = 0; i < s.RI.size(); ++i)
        fields.push_back({section, QStringLiteral("RI") + QString::number(i + 1), StoredForm::Text, &s.RI[i]});
    return fields;
}

// The group starts from a default-constructed record, with capacity index 6 and icon index 8.
std::unique_ptr<SettingsGroup> MakeCompilationSettingsGroup() {
    return std::make_unique<CompilationSettingsGroup>(QStringLiteral("Compilation wizard"),
                                                      &CompilationSettingsFields, CompilationSettings{});
}
