#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The compilation wizard's rules for names, recent names and disc capacities.

constexpr int kCompilationNameMax = 230;
constexpr int kRecentNameCount = 5;
constexpr int kDefaultCapacityIndex = 6;  // "680Mb"

// "100Mb" ... "24Gb", in list order.
const QStringList& CapacityNames();
// The capacity of list entry index in bytes ("680Mb" = 713031680, "4.5Gb" = 4831838208); 0 for
// an index outside the list.
std::int64_t CapacityBytes(int index);

// A name the compilation folder can be made from inside the root, one level deep: not empty,
// not "." or "..", no "/", "\" or ":", at most kCompilationNameMax characters. The same test
// holds for a typed name, a picked folder and a name from the recent list.
bool IsValidCompilationName(const QString& name);
// True when a typed character may go into the name (none of "/", "\" and ":").
bool IsAllowedNameCharacter(QChar c);

// Puts name at the top of the recent names unless it is there already, and keeps the first
// kRecentNameCount entries.
void AddRecentName(QStringList& names, const QString& name);

// The name a folder picked inside root gives: picked with every occurrence of root removed.
// False (name unchanged) when nothing was removed, i.e. the folder is not inside root.
bool NameFromPickedFolder(const QString& picked, const QString& root, QString& name);

// The outcome of checking the copied files against the disc's capacity.
struct CompilationSizeCheck {
    enum Outcome { Fits, NoFiles, TooLarge } outcome = NoFiles;
    std::int64_t total = 0;  // bytes of every file in the folder tree
    int files = 0;
    QString message;  // what to show when the files do not fit; "" otherwise
};
// Every regular file under folder (hidden ones too; linked folders are not entered) counts.
// They fit when their total is below the capacity less one MiB.
CompilationSizeCheck CheckCompilationSize(const QString& folder, int capacityIndex);
// The check's outcome for a known total (files > 0).
CompilationSizeCheck CompareWithCapacity(std::int64_t total, int files, int capacityIndex);
