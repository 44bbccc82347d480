/*
 * Builds the wizard's texts and edits its track list. It makes titles from file names and folder
 * names from a template, builds a web-search address, cleans titles in bulk and moves selected
 * rows. The row movers swap titles and paths together, so the two lists stay aligned by position.
 * They also update the selected positions, so the window can select the moved rows again.
 */
#include "tools/albumwizard/albumtext.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>

#include "core/util/pathtext.h"

QString TrackTitleFromPath(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // Requiring dot > 0 keeps a name such as ".mp3", whose only dot comes first, whole; "a.b.mp3"
    // keeps "a.b".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return ProperCase(dot > 0 ? name.left(dot) : name);
}

namespace {

QString FolderValue(const QString& value) {
    QString text = value.trimmed();
    text.replace(QLatin1Char('/'), QLatin1Char('-'));
    return text;
}

}  // namespace

QString ExpandFolderSpec(const QString& spec, const QString& artist, const QString& album,
                         const QString& catNumber, const QString& label) {
    QString name = spec;
    // Example: the default template with artist " A/B ", album "X", label "L" and catalogue number
    // "01" gives "A-B - X [L01]".
    name.replace(QLatin1String("%ALBUM"), FolderValue(album));
    name.replace(QLatin1String("%ARTIST"), FolderValue(artist));
    name.replace(QLatin1String("%CATNO"), FolderValue(catNumber));
    name.replace(QLatin1String("%LABEL"), FolderValue(label));
    return name;
}

QString FolderSpecProblem(const QString& spec, const QString& expanded) {
    // Only the template is checked for "/", since the values already had theirs turned into "-".
    if (spec.contains(QLatin1Char('/')))
        return QStringLiteral("The folder name cannot contain \"/\": the template must name one folder.");
    if (expanded.isEmpty()) return QStringLiteral("The folder name is empty.");
    if (expanded == QLatin1String(".") || expanded == QLatin1String(".."))
        return QStringLiteral("The folder name cannot be \".\" or \"..\".");
    if (expanded.contains(QChar(0))) return QStringLiteral("The folder name cannot contain a null character.");
    return QString();
}

QString CollectionSearchUrl(const QString& folderName) {
    QString query = folderName;
    // Example: "Artist - Album [CAT01]" becomes "Artist  Album CAT01" before trimming is tested
    // and encoding is done.
    for (const char* piece : {"-", "[", "]", "(", ")"}) query.remove(QLatin1String(piece));
    if (query.trimmed().isEmpty()) return QString();
    return QStringLiteral("https://www.google.com/search?hl=en&q=") +
           QString::fromLatin1(QUrl::toPercentEncoding(query));
}

int RemoveTextFromTitles(QStringList& titles, const QString& text) {
    if (text.isEmpty()) return 0;
    int changed = 0;
    for (QString& title : titles) {
        // Example: text "Artist" turns "Artist - Song" into "- Song". A title holding only
        // "ARTIST" matches the test but keeps its letters, and counts only if trimming changed it.
        if (!title.contains(text, Qt::CaseInsensitive)) continue;
        const QString before = title;
        title.remove(text, Qt::CaseSensitive);
        title = title.trimmed();
        if (title != before) ++changed;
    }
    return changed;
}

bool MoveRowsUp(QStringList& titles, QStringList& paths, QList<int>& selected) {
    // Sorting makes the swaps run top-down, so adjacent rows [2,3] move as one block: 2 swaps with
    // 1, then 3 with 2, leaving the selection [1,2].
    std::sort(selected.begin(), selected.end());
    if (selected.isEmpty() || selected.first() <= 0) return false;
    for (int& row : selected) {
        titles.swapItemsAt(row, row - 1);
        paths.swapItemsAt(row, row - 1);
        --row;
    }
    return true;
}

bool MoveRowsDown(QStringList& titles, QStringList& paths, QList<int>& selected) {
    std::sort(selected.begin(), selected.end());
    // Swaps bottom-up for the same reason; a selection that holds the last row moves nothing.
    if (selected.isEmpty() || selected.last() >= titles.size() - 1) return false;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        titles.swapItemsAt(*it, *it + 1);
        paths.swapItemsAt(*it, *it + 1);
        ++*it;
    }
    return true;
}
