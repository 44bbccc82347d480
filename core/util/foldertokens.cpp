/*
 * Builds file names from a name format: "%TIME" and "%DATE" become the given moment, "%1".."%9"
 * become components of the folder path, and ":", "\", "/" and dashes at either end are then taken
 * off. BuildM3UName puts ".m3u" after that text, and an empty format is first replaced by a
 * nine-level format.
 */
#include "core/util/foldertokens.h"

#include "core/util/pathtext.h"
#include "core/util/stringprocessing.h"

QString ExpandFolderTokens(const QString& format, const QString& folder, const QDateTime& now) {
    const QString time = now.toString(QStringLiteral("hh-mm-ss"));
    const QString date = now.toString(QStringLiteral("MM-dd-yyyy"));
    QString text = format;
    text.replace(QStringLiteral("%TIME"), time);
    text.replace(QStringLiteral("%DATE"), date);
    // "%n" takes GetPathElement(folder, n - 1), so for /music/band/album "%1" is album, "%2" band,
    // "%3" music, and "%4".."%9" are empty.
    for (int n = 1; n <= 9; ++n)
        text.replace(QLatin1Char('%') + QString::number(n), GetPathElement(folder, n - 1));
    // A folder name may itself hold "%n": what is still there after the replacement goes.
    for (int n = 1; n <= 9; ++n) text.remove(QLatin1Char('%') + QString::number(n));
    text = TrimSpaces(text);
    text.remove(QLatin1Char(':'));
    text.remove(QLatin1Char('\\'));
    text.remove(QLatin1Char('/'));
    // With the default format on /music/band/album the text is "------music-band-album-", and
    // trimming the dashes leaves "music-band-album".
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char('-')) ++start;
    qsizetype end = text.size();
    while (end > start && text.at(end - 1) == QLatin1Char('-')) --end;
    return text.mid(start, end - start);
}

QString BuildM3UName(const QString& format, const QString& folder, const QDateTime& now) {
    QString effective = format;
    if (effective.isEmpty()) {
        for (int n = 9; n >= 1; --n) effective += QLatin1Char('%') + QString::number(n) + QLatin1Char('-');
    }
    const QString expanded = ExpandFolderTokens(effective, folder, now);
    return expanded.isEmpty() ? QString() : expanded + QStringLiteral(".m3u");
}
