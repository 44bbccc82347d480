#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include "tools/tageditor/tagsheet.h"

// The tag editor's rules that need no window: the two copy buttons between ID3v1 and ID3v2,
// the check of the ID3v1 track, and what the field shortcuts make of a path or a text.

// "<<Copy from ID3v1" (ID3v2 pane): nothing unless the ID3v1 tag is present; then the ID3v2
// tag becomes present and takes Title, Artist, Album, Year, Track and the ID3v1 genre's name,
// and a non-empty ID3v1 comment is added as a comment row without description.
void CopyId3v1ToId3v2(TagSheet& sheet, const QStringList& genreList);

// "<<Copy from ID3v2" (ID3v1 pane): nothing unless the ID3v2 tag is present; then the ID3v1
// tag becomes present and takes Title, Artist, Album, Year, the track (Id3v1TrackFromId3v2,
// kept when that gives nothing), the genre (Id3v1GenreFromText, kept when nothing matches)
// and the first comment row's text.
void CopyId3v2ToId3v1(TagSheet& sheet, const QStringList& genreList);

// The ID3v1 track an ID3v2 track gives: the text itself when it is a number, else the
// number before the first "/" at position 2 or later ("07/12" gives "07"), else "" ("A/1").
QString Id3v1TrackFromId3v2(const QString& track);

// The ID3v1 genre number whose name is the first of the list to occur in text (both
// lower-cased): "Hard Rock" gives 17 (Rock). -1 when none occurs.
int Id3v1GenreFromText(const QString& text, const QStringList& genreList);

// The ID3v1 genre number shown at a position of the ID3v1 choice list (the 148 names, then
// "N/A") and the other way: 255 is "N/A", as is any number beyond the list.
int Id3v1GenreIdAt(int position, const QStringList& genreList);
int Id3v1GenrePosition(int genreId, const QStringList& genreList);

// The ID3v1 track check made before any file is touched: digits only, at most 255. The
// message to show when the track is refused, "" when it is accepted.
QString Id3v1TrackProblem(const QString& track);

// Double-click on a title: the file name of path in title case, with its extension removed.
QString TitleFromPath(const QString& path);
// Double-click on Artist or Album: the name of the last folder of the common folder.
QString FolderNameShortcut(const QString& commonFolder);

// Double-click on "File URL:" or "Artist URL:": the address to open. http and https
// addresses are taken as they are, a text without a scheme gets "http://" in front, and any
// other scheme (file:, a program's own scheme, ...) gives an empty address: a tag must not be
// able to open a local program or file. Empty for an empty text.
QUrl FieldUrl(const QString& text);
// Double-click on a comment text: the web search for the text, with the query
// percent-encoded. Empty for an empty text.
QUrl WebSearchUrl(const QString& text);
