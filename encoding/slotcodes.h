#pragma once

#include <QString>

// The job mode of the encoder/decoder tool, derived from the window's mode option and
// encoder list whenever it is needed.
enum class JobMode { DecodeToWav, EncodeToMp3, EncodeToOgg, EncodeToFlac };

// "DECODETOWAV", "ENCODETOMP3", "ENCODETOOGG", "ENCODETOFLAC".
QString JobModeCode(JobMode mode);
// ".wav", ".mp3", ".ogg", ".flac".
QString TargetExtension(JobMode mode);
// Decode mode unless encoding is chosen; then the encoder list index 0 MP3, 1 Ogg, 2 FLAC
// (any other index counts as 0, the list's first entry).
JobMode JobModeFromWindow(bool encodeSelected, int encoderIndex);

// The command codes of the planner, ten per input file.
enum class SlotCode {
    Null,
    DecodeMp3ToDest,
    DecodeOggToDest,
    DecodeFlacToDest,
    DecodeWavToDest,
    DecodeMp3ToTemp,
    DecodeOggToTemp,
    DecodeFlacToTemp,
    EncodeTempToMp3,
    EncodeTempToOgg,
    EncodeTempToFlac,
    EncodeMp3ToDest,
    EncodeOggToDest,
    EncodeFlacToDest,
    DeleteTemp,
    DeleteSourceFile,
};

// The code as the log writes it: "DECODE_MP3_TO_DEST", ..., "NULL".
QString SlotCodeName(SlotCode code);
// The task-list text of a slot: the code's prefix, the file name with every occurrence of
// its extension text removed, then the suffix. "" for NULL.
QString OperationText(SlotCode code, const QString& fileName);

// The slot writes the file's destination output (SOutFile, placed afterwards).
bool ProducesDestination(SlotCode code);
// The slot writes the temporary WAV.
bool ProducesTempWav(SlotCode code);
// The slot runs an outside encoder (every decode or encode but the WAV copy).
bool RunsEncoder(SlotCode code);
// The slot writes an MP3, Ogg or FLAC output (the tags of the source are copied to it).
bool EncodesCompressed(SlotCode code);
