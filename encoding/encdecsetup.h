#pragma once

#include <QString>
#include <vector>

#include "core/settings/settingsgroup.h"

class SettingsStore;

// The encoder tool's general setup: thirteen flags, each bound to one check or option of
// the destination and file-handling panels. Stored in section "EncDec" of the settings
// store as "True"/"False". The defaults are the window's own.
struct EncDecSetup {
    bool CFD = false;  // sub-folder in the destination named after the input's parent folder
    bool DII = false;  // destination of each file is the folder of its input
    bool DSF = false;  // delete every converted input
    bool DWF = false;  // delete WAV inputs after encoding
    bool DRF = false;  // delete inputs already in the target format
    bool PRS = false;  // playlist: replace the source entries
    bool PAE = true;   // playlist: append the new files
    bool PDU = false;  // playlist: no update
    bool ERO = true;   // on an error: stop after the failing file
    bool ECO = false;  // on an error: go on with the next file
    bool OSS = false;  // summary box at the end
    bool OSC = false;  // encoder output shown live, verbose switches, log opened at the end
    bool OCL = true;   // write Enc_Dec.log

    bool operator==(const EncDecSetup&) const = default;
};

inline constexpr const char* EncDecSection = "EncDec";

// Shown (information icon) when the setup cannot be read.
inline QString EncDecSetupLoadFailedText() {
    return QStringLiteral("Be sure to set the encoder/decoder tool up correctly in the main preferences...");
}

// Reads the keys in the order CFD, DSF, DRF, DWF, DII, ECO, ERO, OCL, OSC, OSS, PAE, PDU,
// PRS. False when a key is missing or not a Boolean text; setup is then left as it was (the
// window's controls stay the setup).
bool ReadEncDecSetup(const SettingsStore& store, const QString& application, EncDecSetup& setup);
// Writes the thirteen keys in the same order as "True"/"False"; a failing write is skipped.
void WriteEncDecSetup(SettingsStore& store, const QString& application, const EncDecSetup& setup);

// The thirteen keys as the tool's settings group (section "EncDec", "True"/"False", the
// order above), for the registry entry's RecordSettingsGroup<EncDecSetup>.
std::vector<SettingsField> EncDecSetupFields(EncDecSetup& setup);
