#include "tools/tageditor/tagupdate.h"

#include <QFileInfo>

#include "core/util/fileio.h"
#include "core/util/statusticker.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "tools/tageditor/tagrules.h"

namespace {

bool IsReadOnly(const QString& path) {
    return !(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
}

bool SetReadOnly(const QString& path, bool readOnly) {
    AttributeRequest request;
    request.ReadOnly = readOnly ? QStringLiteral("SET") : QStringLiteral("CLEAR");
    return ApplyFileAttributes(path, request);
}

// Replaces the loaded MP3's comments by the sheet's.
bool ReplaceComments(AudioComponent& c, const std::vector<TagComment>& comments) {
    bool ok = c.ID3v2DeleteComments();
    int index = 1;
    for (const TagComment& comment : comments)
        ok = c.ID3v2Comment(index++, QStringLiteral("ENG"), comment.description, comment.text) && ok;
    return ok;
}

// The sheet's 21 pictures as they are embedded: a bitmap of the full-size picture for each
// type that has one, made once for the whole run; an empty entry for the others.
using EmbeddedPictures = std::array<QByteArray, kPictureTypeCount>;

EmbeddedPictures PicturesToEmbed(const TagSheet& sheet) {
    EmbeddedPictures bitmaps;
    for (int type = 0; type < kPictureTypeCount; ++type) {
        const TagPicture& picture = sheet.pictures[size_t(type)];
        if (picture.present()) bitmaps[size_t(type)] = BitmapForm(picture.data);
    }
    return bitmaps;
}

// Replaces the loaded MP3's 21 pictures by the sheet's.
bool ReplacePictures(AudioComponent& c, const TagSheet& sheet, const EmbeddedPictures& bitmaps) {
    bool ok = true;
    for (int type = 0; type < kPictureTypeCount; ++type) {
        if (sheet.pictures[size_t(type)].present())
            ok = c.ID3v2SetPictureWithType(bitmaps[size_t(type)], type) && ok;
        else
            ok = c.ID3v2DeletePictureFrame(type) && ok;
    }
    return ok;
}

// The comments and pictures of an MP3, changed in the loaded file right before the save that
// writes its tags, so that each file is saved once. Empty when the update does not touch
// them, or when it removes the ID3v2 tag that would hold them (the tag stays removed).
MediaInfoService::TagAmendment CommentsAndPictures(const TagSheet& sheet, const TagWriteFlags& flags,
                                                   const EmbeddedPictures& bitmaps) {
    if (!flags.WriteComments && !flags.WriteImages) return {};
    if (flags.WriteId3v2 && !sheet.id3v2.Present) return {};
    return [&sheet, &flags, &bitmaps](AudioComponent& c) {
        if (c.LoadedType() != MediaMp3) return false;
        bool ok = true;
        if (flags.WriteComments) ok = ReplaceComments(c, sheet.comments) && ok;
        if (flags.WriteImages) ok = ReplacePictures(c, sheet, bitmaps) && ok;
        return ok;
    };
}

}  // namespace

TagUpdateResult UpdateTagFiles(MediaInfoService& media, const QStringList& files, int editType,
                               const TagSheet& sheet, const TagWriteFlags& flags, const TagUpdateOptions& options,
                               ProgressReporter* progress) {
    TagUpdateResult result;
    const bool writesTags = flags.WriteId3v1 || flags.WriteId3v2 || flags.WriteOgg || flags.WriteFlac;
    if (editType == MediaMp3 && flags.WriteId3v1 && sheet.id3v1.Present) {
        result.refused = Id3v1TrackProblem(sheet.id3v1.Track);
        if (!result.refused.isEmpty()) return result;
    }
    if (writesTags && editType == MediaUnknown) {
        result.writeFailed = true;
        return result;
    }
    if (writesTags) RecordsFromSheet(sheet, media);
    media.writeFlags = flags;
    const bool mp3 = editType == MediaMp3;
    const EmbeddedPictures bitmaps = mp3 && flags.WriteImages ? PicturesToEmbed(sheet) : EmbeddedPictures{};
    const MediaInfoService::TagAmendment amend =
        mp3 ? CommentsAndPictures(sheet, flags, bitmaps) : MediaInfoService::TagAmendment{};
    if (options.keepRows) result.rows.resize(size_t(files.size()));
    if (progress) progress->begin(QString(), int(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        const QString& file = files.at(i);
        if (progress) progress->setValue(i + 1);
        bool writeFailed = false;
        bool attributeFailed = false;
        bool cleared = false;
        const bool readOnly = IsRegularFile(file) && IsReadOnly(file);
        if (readOnly && !options.allowReadOnly) {
            // The attribute is honoured as it is on the system the tags come from: even a
            // user who could write the file anyway (root) leaves a read-only file alone.
            result.writeFailed = true;
            result.failedFiles << file;
            continue;
        }
        if (readOnly) {
            cleared = SetReadOnly(file, false);
            attributeFailed = !cleared;
        }
        // The tag records are put again for every file: a write stores the track's text back.
        if (writesTags) RecordsFromSheet(sheet, media);
        // One load and one save per file: the comments and pictures join the tags' save (a
        // failure in them stops the write before it), only a removed tag is stripped apart.
        const int written = media.WriteMediaTags(file, amend);
        if (written == MediaNone || written == MediaUnknown) writeFailed = true;
        if (cleared && !SetReadOnly(file, true)) attributeFailed = true;
        if (options.keepRows && !writeFailed) {
            // The write left the file loaded as saved: its row needs no second read.
            MediaInfo info;
            media.GetWrittenMediaInfo(file, info);
            result.rows[size_t(i)] = std::move(info);
        }
        result.writeFailed = result.writeFailed || writeFailed;
        result.attributeFailed = result.attributeFailed || attributeFailed;
        if (writeFailed || attributeFailed) result.failedFiles << file;
        if (progress && progress->cancelRequested()) break;
    }
    media.writeFlags.clear();
    if (progress) progress->end();
    return result;
}

TagUpdateMessages UpdateMessages(const TagUpdateResult& result) {
    TagUpdateMessages messages;
    if (!result.anyMark()) return messages;
    if (result.writeFailed)
        messages.errors << QStringLiteral(
            "Updating some of the tags failed due to an I/O access error\n"
            "Please check files are not in use or Read-Only and try again");
    if (result.attributeFailed)
        messages.errors << QStringLiteral(
            "The process may not have completed successfully because \n"
            "clearing or setting of the file attributes failed. Please check access permissions");
    messages.information = QStringLiteral(
        "If the files were set as Read-Only updating the tags will fail by default\n"
        "Check the options to allow the tag editor to bypass ReadOnly attributes");
    return messages;
}
