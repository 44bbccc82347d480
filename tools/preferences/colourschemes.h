#pragma once

#include <QString>
#include <array>

#include "tools/preferences/interfacesettingsfile.h"

// The seven built-in looks of the main list, in the order of their buttons on the Playlist View
// page. Colours are 0x00BBGGRR or the system colours of the "Default" scheme.
struct ColourScheme {
    const char* button;  // the button's caption
    const char* objectName;
    int background;
    int text;
    int background2;
    bool gridLines;
};

const std::array<ColourScheme, 7>& ColourSchemes();

// The scheme's look: its colours and grid lines with "Tahoma" 8 and no styles.
InterfaceSettings SchemeLook(const ColourScheme& scheme);
