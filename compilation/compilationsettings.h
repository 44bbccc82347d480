#pragma once

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "core/settings/settingsgroup.h"

// The compilation wizard's keys, section "MP3CDWiz". Written only after a successful finish.
struct CompilationSettings {
    QString Init;       // "1" once the keys were saved
    bool CB = true;     // copy the browser
    bool CT = true;     // create autorun.inf
    bool AI = true;     // change the disc icon
    bool AB = true;     // start playing the whole disc when inserted
    bool AX = true;     // load the browser when inserted
    bool CA = true;     // create the index table
    QString AL;         // root folder
    int SZ = 6;         // capacity index
    int IC = 8;         // icon index (0 = "Custom")
    QString IFL;        // custom icon path
    QString RFL;        // report settings file path
    std::array<QString, 5> RI{};  // the recent names, newest first ("" for an empty place)
};

std::vector<SettingsField> CompilationSettingsFields(CompilationSettings& settings);
using CompilationSettingsGroup = RecordSettingsGroup<CompilationSettings>;
std::unique_ptr<SettingsGroup> MakeCompilationSettingsGroup();
