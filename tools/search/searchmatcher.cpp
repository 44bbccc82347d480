/*
 * Scans the model's rows once, in order, and collects each row whose text in any ticked search
 * column contains the search text. The scan honours case sensitivity and the selection limit.
 */
#include "tools/search/searchmatcher.h"

#include <QStringView>

#include "core/playlist/playlistmodel.h"

std::vector<int> FindMatchingRows(const PlaylistModel& model, const QString& text,
                                  const SearchOptions& options, const std::vector<char>* selected) {
    std::vector<int> matches;
    if (text.isEmpty()) return matches;
    // The ticked columns, looked up once rather than per row.
    std::array<int, SearchColumns.size()> columns{};
    std::size_t columnCount = 0;
    for (std::size_t i = 0; i < SearchColumns.size(); ++i)
        if (options.columns[i]) columns[columnCount++] = SearchColumns[i].column;
    if (columnCount == 0) return matches;

    const Qt::CaseSensitivity cs = options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QStringView needle(text);
    int row = 0;
    for (const PlaylistRow& r : model.rows()) {
        const int at = row++;
        // With the selection limit on and no flags given, every row is skipped.
        if (options.onlySelected &&
            (!selected || std::size_t(at) >= selected->size() || !(*selected)[std::size_t(at)]))
            continue;
        for (std::size_t c = 0; c < columnCount; ++c) {
            // The first hit ends the row's column loop, so each row is listed once.
            if (QStringView(r.texts[std::size_t(columns[c])]).contains(needle, cs)) {
                matches.push_back(at);
                break;
            }
        }
    }
    return matches;
}
