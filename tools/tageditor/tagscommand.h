#pragma once

#include <QStringList>
#include <QTextStream>

class MediaInfoService;
struct KrvpleSettings;

// "krvple30 --tags NAME...": for each NAME a block of lines, "file<TAB><TAB>PATH" and then one
// "section<TAB>field<TAB>value" line for every field the tag editor shows for the file's type
// (sections ID3v1, ID3v2, Comment, Lyrics, Picture, Ogg, FLAC; fields named as the media
// records; a comment's field is its description, a picture's its type name with the size in
// bytes as value). Values escape "\", TAB, CR and LF as \\, \t, \r, \n. A WAV file (and the
// other types without editable tags) prints its file line only. A NAME that is not a readable
// media file is reported on err and makes the status 1; the others are printed all the same.
int RunTagsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunTagsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, MediaInfoService& media);

// "krvple30 --copy-tags FROM NAME...": copies every tag of FROM, with its comments and
// pictures, to each NAME, as Copy, Paste and Update do in the tag editor (with the user's
// "Auto-Copy ID3v1 tag to ID3v2 on update" and "Allow ReadOnly attributes to be modified";
// the settings are read, never written). A NAME of another type than FROM is refused. Each
// failure is reported on err; the status is 0 when every write succeeded, else 1 (also for a
// FROM that cannot be read); 2 for a command line without FROM and NAME.
int RunCopyTagsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunCopyTagsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, MediaInfoService& media,
                       const KrvpleSettings& settings);

// A value as the --tags lines show it: "\" TAB CR LF escaped.
QString EscapeTagValue(const QString& value);
