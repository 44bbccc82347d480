/*
 * Turns the capacity table into names and byte counts, validates compilation names, keeps the
 * recent-name list and checks a folder tree's size against a chosen capacity. CheckCompilationSize
 * walks the tree to sum the sizes of regular files and passes the total to CompareWithCapacity,
 * which looks the capacity up through CapacityBytes. The name list is built once on first use;
 * nothing else is shared between the functions.
 */
#include "compilation/compilationrules.h"

#include <QDirIterator>
#include <QFileInfo>
#include <iterator>

#include "core/util/stringprocessing.h"

namespace {

constexpr std::int64_t kMiB = 1048576;
constexpr std::int64_t kGiB = 1073741824;

// The list's entries in tenths of a unit, so "4.5Gb" stays exact.
struct Capacity {
    const char* name;
    std::int64_t tenths;
    std::int64_t unit;
};
// Entries are picked by position, so the capacity index stored in settings and selected in the
// combo box depends on this order; kDefaultCapacityIndex 6 is "680Mb" only because of where that
// entry sits.
constexpr Capacity kCapacities[] = {
    {"100Mb", 1000, kMiB}, {"200Mb", 2000, kMiB}, {"400Mb", 4000, kMiB}, {"600Mb", 6000, kMiB},
    {"640Mb", 6400, kMiB}, {"650Mb", 6500, kMiB}, {"680Mb", 6800, kMiB}, {"700Mb", 7000, kMiB},
    {"800Mb", 8000, kMiB}, {"1Gb", 10, kGiB},     {"2Gb", 20, kGiB},     {"4.5Gb", 45, kGiB},
    {"8Gb", 80, kGiB},     {"16Gb", 160, kGiB},   {"18Gb", 180, kGiB},   {"24Gb", 240, kGiB},
};

}  // namespace

const QStringList& CapacityNames() {
    // Built once, on the first call, from the table; every later call returns a reference to the
    // same list.
    static const QStringList names = [] {
        QStringList list;
        for (const Capacity& c : kCapacities) list << QLatin1String(c.name);
        return list;
    }();
    return names;
}

std::int64_t CapacityBytes(int index) {
    // An index outside the table gives 0, so CompareWithCapacity reports TooLarge for any folder
    // holding files, because no total is below 0 - kMiB.
    if (index < 0 || index >= int(std::size(kCapacities))) return 0;
    const Capacity& c = kCapacities[index];
    // Multiplying before dividing keeps the tenths exact: 45 * 1073741824 / 10 = 4831838208 for
    // "4.5Gb", and 6800 * 1048576 / 10 = 713031680 for "680Mb".
    return c.tenths * c.unit / 10;
}

bool IsAllowedNameCharacter(QChar c) {
    return c != QLatin1Char('/') && c != QLatin1Char('\\') && c != QLatin1Char(':');
}

bool IsValidCompilationName(const QString& name) {
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
    if (name.size() > kCompilationNameMax) return false;
    for (QChar c : name)
        if (!IsAllowedNameCharacter(c) || c == QChar(0)) return false;
    return true;
}

void AddRecentName(QStringList& names, const QString& name) {
    // A name already in the list keeps its place; only a new name goes to the front, and trimming
    // drops the oldest entries from the end.
    if (!names.contains(name)) names.prepend(name);
    while (names.size() > kRecentNameCount) names.removeLast();
}

bool NameFromPickedFolder(const QString& picked, const QString& root, QString& name) {
    // Root may appear anywhere in picked, and remove deletes every occurrence: root "/discs/" and
    // picked "/discs/Party" give "Party".
    if (root.isEmpty() || !picked.contains(root)) return false;
    QString rest = picked;
    rest.remove(root);
    name = rest;
    return true;
}

CompilationSizeCheck CompareWithCapacity(std::int64_t total, int files, int capacityIndex) {
    CompilationSizeCheck check;
    check.total = total;
    check.files = files;
    // An empty folder is reported before the capacity is looked up, whatever the index.
    if (files == 0) {
        check.outcome = CompilationSizeCheck::NoFiles;
        check.message = QStringLiteral("You must add at least one file to the compilation.");
        return check;
    }
    const std::int64_t capacity = CapacityBytes(capacityIndex);
    // One MiB is kept free: for "680Mb" (713031680 bytes) the files fit only when their total is
    // below 711983104 bytes.
    if (total < capacity - kMiB) {
        check.outcome = CompilationSizeCheck::Fits;
        return check;
    }
    check.outcome = CompilationSizeCheck::TooLarge;
    // The excess is measured against that reduced limit, so a total of exactly 711983104 bytes on
    // "680Mb" reports 0 over.
    check.message = QStringLiteral("The total size of all the files is ") +
                    FormatFileSize(total - capacity + kMiB) +
                    QStringLiteral(" more than the capacity of the CD-ROM!\nRemove some of the files and try again...");
    return check;
}

CompilationSizeCheck CheckCompilationSize(const QString& folder, int capacityIndex) {
    std::int64_t total = 0;
    int files = 0;
    // Hidden and system files count too; without FollowSymlinks the iterator does not descend into
    // linked folders.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (!info.isFile()) continue;  // FIFOs, sockets and devices are not burnt
        total += info.size();
        ++files;
    }
    return CompareWithCapacity(total, files, capacityIndex);
}
