#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "encoding/encdecsetup.h"
#include "encoding/slotcodes.h"

// The plan of a job: ten command slots per input file by mode and extension, and the
// names of each file's outputs. Pure functions: nothing here touches the disc.

inline constexpr int kSlotsPerFile = 10;

// Appends the slots of one input file to list: ten for ".mp3", ".ogg", ".flac" and ".wav"
// (extension compared in lower case), fewer for any other (eight in decode mode, six in
// the encode modes), which the alignment check then refuses.
void BuildDecodeCommands(const QString& path, const EncDecSetup& setup, std::vector<SlotCode>& list);
void BuildEncodeCommands(JobMode mode, const QString& path, const EncDecSetup& setup,
                         std::vector<SlotCode>& list);
void BuildFileCommands(JobMode mode, const QString& path, const EncDecSetup& setup,
                       std::vector<SlotCode>& list);
// The whole list, files in order. False when its length is not a multiple of ten (a file
// of another type): the job is then refused as a whole.
bool BuildCommandList(JobMode mode, const QStringList& files, const EncDecSetup& setup,
                      std::vector<SlotCode>& list);

// The names of input file number (1-based) of the job, before any move into a sub-folder.
struct PlannedNames {
    QString destination;  // D: the destination folder, or with DII the input's folder
    QString outFile;      // the final long name
    QString sOutFile;     // the name the encoder writes
};
// D is currentDestination, or with DII the folder of inFile (without a trailing "/").
// OutFile = D + "/" + the input's file name with every occurrence of its extension removed
// + the target extension; with DII, without DRF and an input already in the target format,
// "reenc_" goes before its file name. SOutFile = D + "/" + the input's file name without
// its extension and without that stem's last four characters + "_" + number + the target
// extension.
PlannedNames PlanNames(const QString& inFile, std::int64_t number, JobMode mode, const EncDecSetup& setup,
                       const QString& currentDestination);
// The folder of a path without a trailing "/" (the root stays "/").
QString FolderOf(const QString& path);
// The name of the sub-folder the "create folder" option files an output in: the name of
// the input's real parent folder (links and ".." resolved); "root" when that is the root
// or the name would be empty, "." or "..". Never contains "/".
QString SubFolderName(const QString& inFile);
