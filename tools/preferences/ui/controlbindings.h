#pragma once

#include <QStringList>
#include <vector>

#include "tools/preferences/settingssnapshot.h"

class QWidget;

// How a control of the preferences shows a key.
enum class BindKind {
    Check,          // a check box: the flag
    CheckInverted,  // a check box showing the opposite of the flag
    OptionPair,     // two option buttons: control for true, other for false
    AlignPair,      // two option buttons: control for 1, other for 2
    Text,           // a text box, trimmed
    Digits,         // a digit-only text box holding a whole number
    Slider,         // a slider, its value itself
    RestoreList,    // the "Restore last playlist if less than:" list: index x 100
    FolderOrAll,    // a folder text and the check (other) that stores "" instead
};

// One control and the key it edits, by section and key of the settings block or of a tool's
// settings group. other names the second control of the kinds that have one.
struct ControlBinding {
    const char* control;
    const char* section;
    const char* key;
    BindKind kind;
    const char* other = nullptr;

    QString path() const { return SettingsPath(QLatin1String(section), QLatin1String(key)); }
};

// Every control of the dialogue bound to a key, page by page. The Playlist View page's font and
// colours are carried by its preview and colour buttons instead (PlaylistViewPage).
const std::vector<ControlBinding>& ControlBindings();

// Puts the value of the binding's key into its controls (found under root by object name);
// a key the snapshot lacks leaves the controls as they are.
void ShowValue(QWidget* root, const ControlBinding& binding, const SettingsSnapshot& values);
// Reads the binding's controls back into values.
void ReadValue(QWidget* root, const ControlBinding& binding, SettingsSnapshot& values);
