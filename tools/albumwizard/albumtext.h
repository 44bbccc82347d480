#pragma once

#include <QString>
#include <QStringList>

// The wizard's texts made from names and typed values.

// A file's title as the track list first shows it: the name without its extension, each
// space-separated word with a capital first letter and the rest in lower case.
QString TrackTitleFromPath(const QString& path);

// The folder name a template gives: every "%ALBUM", then "%ARTIST", "%CATNO" and "%LABEL"
// replaced by its value (trimmed of surrounding spaces, "/" turned into "-" so that a value
// can never reach another folder). No other switch is expanded.
QString ExpandFolderSpec(const QString& spec, const QString& artist, const QString& album,
                         const QString& catNumber, const QString& label);

// Why a template cannot name the new folder: it holds "/", or the name it gives is empty, "."
// or "..". "" when it can.
QString FolderSpecProblem(const QString& spec, const QString& expanded);

// The link's web search for a folder name: "-", "[", "]", "(" and ")" removed, then the
// search engine's query address with the rest percent-encoded. "" when nothing remains.
QString CollectionSearchUrl(const QString& folderName);

// "-Ab": every title that contains text (without regard to case) loses each exact-case
// occurrence of it and is trimmed of surrounding spaces. Returns how many titles changed.
int RemoveTextFromTitles(QStringList& titles, const QString& text);

// Swaps the selected rows (sorted positions) one place up (or down) as the step's arrows do:
// nothing moves when the first (last) row is selected. The positions follow their rows.
bool MoveRowsUp(QStringList& titles, QStringList& paths, QList<int>& selected);
bool MoveRowsDown(QStringList& titles, QStringList& paths, QList<int>& selected);
