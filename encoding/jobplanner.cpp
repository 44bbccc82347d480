/*
 * Turns a job's input files into command slots, ten per file, and computes the names of each
 * file's outputs. KindOf classifies a path by its lower-cased extension. BuildFileCommands picks
 * the decode or encode layout by mode, and both layouts append to the one list that
 * BuildCommandList clears first and checks for alignment afterwards. PlanNames only builds
 * strings; SubFolderName also asks the file system for the parent folder's real path.
 */
#include "encoding/jobplanner.h"

#include <QDir>
#include <QFileInfo>

#include "core/util/pathtext.h"
#include "encoding/filesafety.h"

namespace {

enum class Kind { Mp3, Ogg, Flac, Wav, Other };

// Compared in lower case, so "Song.MP3" is Mp3; every other extension is Other.
Kind KindOf(const QString& path) {
    const QString extension = GetFileExtension(GetFileName(path)).toLower();
    if (extension == QLatin1String(".mp3")) return Kind::Mp3;
    if (extension == QLatin1String(".ogg")) return Kind::Ogg;
    if (extension == QLatin1String(".flac")) return Kind::Flac;
    if (extension == QLatin1String(".wav")) return Kind::Wav;
    return Kind::Other;
}

// Fills a file's remaining slots with NULL; the runner shows no task row for these.
void Pad(std::vector<SlotCode>& list, int count) {
    list.insert(list.end(), std::size_t(count), SlotCode::Null);
}

}  // namespace

void BuildDecodeCommands(const QString& path, const EncDecSetup& setup, std::vector<SlotCode>& list) {
    const SlotCode sourceDelete = setup.DSF ? SlotCode::DeleteSourceFile : SlotCode::Null;
    const Kind kind = KindOf(path);
    // Another type gets just eight slots, so the total can stop being a multiple of ten: an MP3
    // and a text file give 10 + 8 = 18.
    if (kind == Kind::Other) {
        list.push_back(sourceDelete);
        Pad(list, 7);
        return;
    }
    switch (kind) {
        case Kind::Mp3:
            list.push_back(SlotCode::DecodeMp3ToDest);
            break;
        case Kind::Ogg:
            list.push_back(SlotCode::DecodeOggToDest);
            break;
        case Kind::Flac:
            list.push_back(SlotCode::DecodeFlacToDest);
            break;
        default:
            list.push_back(SlotCode::DecodeWavToDest);
            break;
    }
    // DRF or DWF deletes a WAV input in slot 2; otherwise slot 2 is NULL and slot 3 holds the DSF
    // delete, so 1 + 1 + 1 + 7 = 10 slots.
    const bool wavDelete = kind == Kind::Wav && (setup.DRF || setup.DWF);
    list.push_back(wavDelete ? SlotCode::DeleteSourceFile : SlotCode::Null);
    // A WAV input whose delete is already planned in slot 2 is deleted once: a
    // second DELETE_SOURCEFILE could only fail on a file that is gone.
    list.push_back(wavDelete ? SlotCode::Null : sourceDelete);
    Pad(list, 7);
}

void BuildEncodeCommands(JobMode mode, const QString& path, const EncDecSetup& setup,
                         std::vector<SlotCode>& list) {
    const Kind kind = KindOf(path);
    if (kind == Kind::Other || mode == JobMode::DecodeToWav) {
        Pad(list, 6);
        return;
    }
    const Kind target = mode == JobMode::EncodeToMp3   ? Kind::Mp3
                        : mode == JobMode::EncodeToOgg ? Kind::Ogg
                                                       : Kind::Flac;
    const SlotCode encodeTemp = target == Kind::Mp3   ? SlotCode::EncodeTempToMp3
                                : target == Kind::Ogg ? SlotCode::EncodeTempToOgg
                                                      : SlotCode::EncodeTempToFlac;
    // A WAV input needs no temporary WAV: one encode to the destination, an optional source delete
    // and eight NULLs.
    if (kind == Kind::Wav) {
        list.push_back(target == Kind::Mp3   ? SlotCode::EncodeMp3ToDest
                       : target == Kind::Ogg ? SlotCode::EncodeOggToDest
                                             : SlotCode::EncodeFlacToDest);
        list.push_back(setup.DWF || setup.DSF ? SlotCode::DeleteSourceFile : SlotCode::Null);
        Pad(list, 8);
        return;
    }
    // Compressed input: decode to temp, encode from temp, delete temp, the source-delete slot,
    // then six NULLs, 4 + 6 = 10.
    list.push_back(kind == Kind::Mp3   ? SlotCode::DecodeMp3ToTemp
                   : kind == Kind::Ogg ? SlotCode::DecodeOggToTemp
                                       : SlotCode::DecodeFlacToTemp);
    list.push_back(encodeTemp);
    list.push_back(SlotCode::DeleteTemp);
    // Re-encoding into the same format also honours DRF; a change of format deletes the source
    // only with DSF.
    const bool deleteSource = kind == target ? (setup.DRF || setup.DSF) : setup.DSF;
    list.push_back(deleteSource ? SlotCode::DeleteSourceFile : SlotCode::Null);
    Pad(list, 6);
}

void BuildFileCommands(JobMode mode, const QString& path, const EncDecSetup& setup,
                       std::vector<SlotCode>& list) {
    if (mode == JobMode::DecodeToWav)
        BuildDecodeCommands(path, setup, list);
    else
        BuildEncodeCommands(mode, path, setup, list);
}

bool BuildCommandList(JobMode mode, const QStringList& files, const EncDecSetup& setup,
                      std::vector<SlotCode>& list) {
    list.clear();
    list.reserve(std::size_t(files.size()) * kSlotsPerFile);
    for (const QString& file : files) BuildFileCommands(mode, file, setup, list);
    // Each known file adds exactly ten, so a remainder means some file had another type.
    return list.size() % kSlotsPerFile == 0;
}

QString FolderOf(const QString& path) {
    QString folder = GetFolderPath(path);
    if (folder.isEmpty()) return QString();
    return NormalizePath(folder);
}

PlannedNames PlanNames(const QString& inFile, std::int64_t number, JobMode mode, const EncDecSetup& setup,
                       const QString& currentDestination) {
    PlannedNames names;
    names.destination = setup.DII ? FolderOf(inFile) : currentDestination;
    const QString target = TargetExtension(mode);
    const QString name = GetFileName(inFile);
    // Example: "Song Title.mp3", number 3, EncodeToOgg gives OutFile D/"Song Title.ogg" and
    // SOutFile D/"Song T_3.ogg".
    names.outFile = JoinPath(names.destination, FileNameWithoutExtension(name) + target);
    // With DII the folder is the input's own, so an input already in the target format (extension
    // compared ignoring case) would get back its own name there; "reenc_" keeps the two apart.
    if (setup.DII && !setup.DRF && GetFileExtension(name).compare(target, Qt::CaseInsensitive) == 0)
        names.outFile =
            JoinPath(FolderOf(names.outFile), QStringLiteral("reenc_") + GetFileName(names.outFile));
    const QString extension = GetFileExtension(name);
    QString stem = extension.isEmpty() ? name : name.left(name.size() - extension.size());
    // A stem of four or fewer characters becomes empty: "ab.wav", number 1, gives "_1.wav".
    stem.chop(std::min<qsizetype>(4, stem.size()));
    names.sOutFile = JoinPath(names.destination, stem + QLatin1Char('_') + QString::number(number) + target);
    return names;
}

QString SubFolderName(const QString& inFile) {
    const QString root = QStringLiteral("root");
    QString folder = QFileInfo(inFile).absolutePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty()) folder = canonical;
    folder = QDir::cleanPath(folder);
    const QString name = QFileInfo(folder).fileName();
    // The root has no file name: "/a.mp3" gives "root", "/music/Rock/a.mp3" gives "Rock".
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')))
        return root;
    return name;
}
