#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "media/mediarecords.h"
#include "tools/tageditor/tagsheet.h"

class MediaInfoService;
class ProgressReporter;

struct TagUpdateOptions {
    // "Allow ReadOnly attributes to be modified": a read-only file is made writable for the
    // write and read-only again afterwards.
    bool allowReadOnly = false;
    // Keep, for each file written, its row information as the write left the file (see
    // TagUpdateResult::rows), so that the edited rows need not read their files again.
    bool keepRows = false;
};

struct TagUpdateResult {
    // Set when the ID3v1 track was refused before any file was touched; the message to show.
    QString refused;
    bool writeFailed = false;      // a tag, comment or picture was not written
    bool attributeFailed = false;  // a read-only attribute could not be cleared or set again
    QStringList failedFiles;       // the files with either mark, in the order written
    // With TagUpdateOptions::keepRows: one entry per file, in order, holding the file's
    // GetMediaInfo answer after a successful write; empty for files not written.
    std::vector<std::optional<MediaInfo>> rows;
    bool anyMark() const { return writeFailed || attributeFailed; }
};

// Writes the sheet to every file of files, as the tag editor's Update and "Update Now" do:
// flags say which tags the write covers (the service's TagWriteFlags are set to them for the
// write and cleared afterwards), editType is the type being edited (one file's code, or the
// common type of several; 0 for mixed types). The tags of the four records come from the
// sheet; with WriteComments or WriteImages an MP3's comments or pictures are replaced by the
// sheet's. Pictures are embedded as bitmaps, from the full-size image. Each file is loaded
// once and saved once (a tag the sheet removes is stripped by a save of its own); a failure
// stops that file's write before its save, marks the result, and the run goes on with the
// next file. Before any file is touched, an ID3v1 tag that will be written must have a track
// of digits no greater than 255.
TagUpdateResult UpdateTagFiles(MediaInfoService& media, const QStringList& files, int editType,
                               const TagSheet& sheet, const TagWriteFlags& flags, const TagUpdateOptions& options,
                               ProgressReporter* progress);

// The messages an update ends with: the error texts of the marks set (write failure first),
// then, after either, the read-only information. Empty when no mark is set.
struct TagUpdateMessages {
    QStringList errors;
    QString information;
};
TagUpdateMessages UpdateMessages(const TagUpdateResult& result);
