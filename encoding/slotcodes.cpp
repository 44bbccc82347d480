/*
 * Translates job modes and slot codes into the texts the job shows and logs, and classifies slot
 * codes for the runner. Mode texts come from switches. Slot texts come from the kCodes table,
 * which TextOf searches. The predicates group the codes by what a slot writes.
 */
#include "encoding/slotcodes.h"

#include "core/util/pathtext.h"

QString JobModeCode(JobMode mode) {
    switch (mode) {
        case JobMode::DecodeToWav:
            return QStringLiteral("DECODETOWAV");
        case JobMode::EncodeToMp3:
            return QStringLiteral("ENCODETOMP3");
        case JobMode::EncodeToOgg:
            return QStringLiteral("ENCODETOOGG");
        case JobMode::EncodeToFlac:
            return QStringLiteral("ENCODETOFLAC");
    }
    // Reached only by a value outside the four modes; the result is then empty.
    return QString();
}

QString TargetExtension(JobMode mode) {
    switch (mode) {
        case JobMode::DecodeToWav:
            return QStringLiteral(".wav");
        case JobMode::EncodeToMp3:
            return QStringLiteral(".mp3");
        case JobMode::EncodeToOgg:
            return QStringLiteral(".ogg");
        case JobMode::EncodeToFlac:
            return QStringLiteral(".flac");
    }
    return QString();
}

JobMode JobModeFromWindow(bool encodeSelected, int encoderIndex) {
    if (!encodeSelected) return JobMode::DecodeToWav;
    if (encoderIndex == 1) return JobMode::EncodeToOgg;
    if (encoderIndex == 2) return JobMode::EncodeToFlac;
    // Index 0 and any index other than 1 or 2 give MP3.
    return JobMode::EncodeToMp3;
}

namespace {

// One row per slot code: name is the logged code, and prefix and suffix wrap the file name in the
// task list.
struct CodeText {
    SlotCode code;
    const char* name;
    const char* prefix;
    const char* suffix;
};

constexpr CodeText kCodes[] = {
    {SlotCode::Null, "NULL", "", ""},
    {SlotCode::DecodeMp3ToDest, "DECODE_MP3_TO_DEST", "[Input] MP3->New WAV [Dest] (", ".mp3)"},
    {SlotCode::DecodeOggToDest, "DECODE_OGG_TO_DEST", "[Input] OGG->New WAV [Dest] (", ".ogg)"},
    {SlotCode::DecodeFlacToDest, "DECODE_FLAC_TO_DEST", "[Input] FLAC->New WAV [Dest] (", ".flac)"},
    {SlotCode::DecodeWavToDest, "DECODE_WAV_TO_DEST", "[Input] WAV->New WAV [Dest] (", ".wav)"},
    {SlotCode::DecodeMp3ToTemp, "DECODE_MP3_TO_TEMP", "[Input] MP3->New WAV [Temp] (", ".mp3)"},
    {SlotCode::DecodeOggToTemp, "DECODE_OGG_TO_TEMP", "[Input] OGG->New WAV [Temp] (", ".ogg)"},
    {SlotCode::DecodeFlacToTemp, "DECODE_FLAC_TO_TEMP", "[Input] FLAC->New WAV [Temp] (", ".flac)"},
    {SlotCode::EncodeTempToMp3, "ENCODE_TEMP_TO_MP3", "[Temp] WAV->New MP3 [Dest] (", ".mp3)"},
    {SlotCode::EncodeTempToOgg, "ENCODE_TEMP_TO_OGG", "[Temp] WAV->New OGG [Dest] (", ".ogg)"},
    {SlotCode::EncodeTempToFlac, "ENCODE_TEMP_TO_FLAC", "[Temp] WAV->New FLAC [Dest] (", ".flac)"},
    {SlotCode::EncodeMp3ToDest, "ENCODE_MP3_TO_DEST", "[Input] WAV->New MP3 [Dest] (", ".mp3)"},
    {SlotCode::EncodeOggToDest, "ENCODE_OGG_TO_DEST", "[Input] WAV->New OGG [Dest] (", ".ogg)"},
    {SlotCode::EncodeFlacToDest, "ENCODE_FLAC_TO_DEST", "[Input] WAV->New FLAC [Dest] (", ".flac)"},
    {SlotCode::DeleteTemp, "DELETE_TEMP", "[Dest] Clean-up & Rename (", ")"},
    {SlotCode::DeleteSourceFile, "DELETE_SOURCEFILE", "[Input]Delete (", ")"},
};

const CodeText& TextOf(SlotCode code) {
    for (const CodeText& entry : kCodes)
        if (entry.code == code) return entry;
    // A code missing from the table falls back to the NULL row: its name logs as "NULL" and its
    // task text is the bare stem.
    return kCodes[0];
}

}  // namespace

QString SlotCodeName(SlotCode code) { return QString::fromLatin1(TextOf(code).name); }

QString OperationText(SlotCode code, const QString& fileName) {
    if (code == SlotCode::Null) return QString();
    const CodeText& text = TextOf(code);
    // The suffix carries the code's own extension, not the file's: DecodeMp3ToDest with "Song.mp3"
    // gives "[Input] MP3->New WAV [Dest] (Song.mp3)", and DeleteTemp gives "[Dest] Clean-up &
    // Rename (Song)".
    return QString::fromLatin1(text.prefix) + FileNameWithoutExtension(fileName) +
           QString::fromLatin1(text.suffix);
}

// True for the ten slots that write SOutFile, which the runner then places under OutFile.
bool ProducesDestination(SlotCode code) {
    switch (code) {
        case SlotCode::DecodeMp3ToDest:
        case SlotCode::DecodeOggToDest:
        case SlotCode::DecodeFlacToDest:
        case SlotCode::DecodeWavToDest:
        case SlotCode::EncodeTempToMp3:
        case SlotCode::EncodeTempToOgg:
        case SlotCode::EncodeTempToFlac:
        case SlotCode::EncodeMp3ToDest:
        case SlotCode::EncodeOggToDest:
        case SlotCode::EncodeFlacToDest:
            return true;
        default:
            return false;
    }
}

bool ProducesTempWav(SlotCode code) {
    return code == SlotCode::DecodeMp3ToTemp || code == SlotCode::DecodeOggToTemp ||
           code == SlotCode::DecodeFlacToTemp;
}

bool RunsEncoder(SlotCode code) {
    // Every slot that writes an output except the WAV copy, which the runner does itself with
    // CopyFile.
    return (ProducesDestination(code) || ProducesTempWav(code)) && code != SlotCode::DecodeWavToDest;
}

// Only encodes into MP3, Ogg or FLAC; a decode writes WAV and gets no tag copy.
bool EncodesCompressed(SlotCode code) {
    switch (code) {
        case SlotCode::EncodeTempToMp3:
        case SlotCode::EncodeTempToOgg:
        case SlotCode::EncodeTempToFlac:
        case SlotCode::EncodeMp3ToDest:
        case SlotCode::EncodeOggToDest:
        case SlotCode::EncodeFlacToDest:
            return true;
        default:
            return false;
    }
}
