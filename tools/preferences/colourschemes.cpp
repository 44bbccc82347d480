/*
 * A fixed table of seven named colour schemes for the main list, and the conversion of one scheme
 * into the InterfaceSettings record that describes the list's look.
 */
#include "tools/preferences/colourschemes.h"

#include "core/settings/krvplesettings.h"

const std::array<ColourScheme, 7>& ColourSchemes() {
    // Built once on the first call and handed out by reference, so every caller sees the same
    // array. The "Default" row uses the system colour constants rather than RGB values. The third
    // colour of each row is background2.
    static const std::array<ColourScheme, 7> schemes{{
        {"Default", "cmdSchemeDefault", SystemColourWindowBackground, SystemColourWindowText,
         ColourFromRgb(241, 241, 250), false},
        {"Green LCD", "cmdSchemeGreenLcd", ColourFromRgb(58, 83, 0), ColourFromRgb(196, 223, 0),
         ColourFromRgb(68, 93, 10), false},
        {"Blue Studio", "cmdSchemeBlueStudio", ColourFromRgb(0, 0, 128), ColourFromRgb(0, 0, 255),
         ColourFromRgb(10, 10, 138), false},
        {"Clear", "cmdSchemeClear", ColourFromRgb(191, 191, 191), ColourFromRgb(0, 0, 170),
         ColourFromRgb(201, 201, 201), true},
        {"Pastel", "cmdSchemePastel", ColourFromRgb(128, 0, 255), ColourFromRgb(0, 255, 255),
         ColourFromRgb(140, 0, 255), false},
        {"Old Skool", "cmdSchemeOldSkool", ColourFromRgb(0, 0, 0), ColourFromRgb(255, 128, 0),
         ColourFromRgb(50, 0, 0), false},
        {"DJ", "cmdSchemeDj", ColourFromRgb(29, 56, 56), ColourFromRgb(0, 164, 164),
         ColourFromRgb(39, 66, 66), false},
    }};
    return schemes;
}

// Only the font, grid lines, background and text are taken from the scheme. background2 is dropped
// because InterfaceSettings has no field for it. Bold, italic, strikethrough and underline stay at
// their false defaults.
InterfaceSettings SchemeLook(const ColourScheme& scheme) {
    InterfaceSettings look;
    look.fontName = QStringLiteral("Tahoma");
    look.fontSize = 8;
    look.gridLines = scheme.gridLines;
    look.background = scheme.background;
    look.text = scheme.text;
    return look;
}
