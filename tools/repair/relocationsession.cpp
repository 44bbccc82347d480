/*
 * Holds the missing entries, the search results and one resolution per entry, and turns the chosen
 * resolutions into row replacements. Candidates and guesses are recomputed from results_ on each
 * call. resolve fills resolutions_, where an empty string means unresolved, and apply reads them
 * back.
 */
#include "tools/repair/relocationsession.h"

#include <QFileInfo>

#include "tools/repair/relocationsearch.h"

namespace {

// Windows-style entries get "/" separators so that their tails compare with the found paths.
QString Slashes(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }

}  // namespace

RelocationSession::RelocationSession(std::vector<RepairEntry> missing, QStringList results, bool useFolder)
    : missing_(std::move(missing)),
      results_(std::move(results)),
      useFolder_(useFolder),
      resolutions_(missing_.size()) {}

std::vector<int> RelocationSession::candidates(int i) const {
    const QString path = Slashes(missing(i).path);
    std::vector<int> found;
    for (int r = 0; r < results_.size(); ++r) {
        const QString& result = results_.at(r);
        const QString tail = useFolder_ ? EntryFolderName(result) + QLatin1Char('/') + EntryFileName(result)
                                        : EntryFileName(result);
        // The leading "/" forces a whole-name match: "x/song.mp3" ends with "/song.mp3", but
        // "x/mysong.mp3" does not.
        if (path.endsWith(QLatin1Char('/') + tail, Qt::CaseInsensitive)) found.push_back(r);
    }
    return found;
}

int RelocationSession::guess(int i) const {
    const std::vector<int> found = candidates(i);
    if (found.empty()) return -1;
    const QString path = missing(i).path.toLower();
    for (int r : found)
        if (path.contains(EntryFolderName(results_.at(r)).toLower())) return r;
    return found.front();
}

void RelocationSession::resolve(int i, int result) {
    // An out-of-range index, such as guess's -1, leaves every item unresolved.
    if (result < 0 || result >= results_.size()) return;
    const QString& chosen = results_.at(result);
    resolutions_[std::size_t(i)] = chosen;
    const QString oldFolder = EntryFolder(missing(i).path);
    const QString newFolder = EntryFolder(chosen);
    // Only later items are carried along, and only when that file exists in the new folder. For
    // example, resolving "D:\Old\a.mp3" to "/m/new/a.mp3" also moves "D:\Old\b.mp3" to
    // "/m/new/b.mp3" if that is a file.
    for (int j = i + 1; j < missingCount(); ++j) {
        if (isResolved(j) || EntryFolder(missing(j).path) != oldFolder) continue;
        const QString moved = newFolder + EntryFileName(missing(j).path);
        if (QFileInfo(moved).isFile()) resolutions_[std::size_t(j)] = moved;
    }
}

void RelocationSession::resolveAutomatically() {
    for (int i = 0; i < missingCount(); ++i)
        if (!isResolved(i)) resolve(i, guess(i));
}

int RelocationSession::apply(RepairRows& rows) const {
    int restored = 0;
    for (int i = 0; i < missingCount(); ++i) {
        if (!isResolved(i)) continue;
        // Each replacement removes one row and inserts one at the same position, so the rows
        // stored for later items keep their numbers.
        rows.removeRow(missing(i).row);
        rows.insertFile(resolution(i), missing(i).row);
        ++restored;
    }
    if (restored > 0) rows.markPlaylistChanged();
    rows.rowsUpdated();
    return restored;
}
