/*
 * Builds the name and value rows of the tag editor's file information list. For one file it shows
 * the name, folder and size, reads media info through the service and appends rows for the
 * detected format. For several files it summarizes the selection from a ClickProps and picks a
 * common media type. Both functions hand back editType through a reference, which the caller keeps
 * as its editing type.
 */
#include "tools/tageditor/taginforows.h"

#include "core/playlist/clickprops.h"
#include "core/util/fileio.h"
#include "core/util/pathtext.h"
#include "core/util/stringprocessing.h"
#include "media/mediainfoservice.h"

namespace {

QString Kbps(int rate) { return QString::number(rate) + QStringLiteral(" kbps"); }
QString Hz(int rate) { return QString::number(rate) + QStringLiteral(" Hz"); }

// The format helpers read the fields the service filled in its last ReadMediaInfo call, and each
// appends its rows in a fixed order.
void MpegRows(const MpegInfo& m, std::vector<InfoRow>& rows) {
    rows.push_back({"Duration", FormatDuration(m.Duration)});
    rows.push_back({"Bitrate", Kbps(m.BitRate) + (m.IsVBR ? QStringLiteral(" VBR") : QString())});
    rows.push_back({"Samplerate", Hz(m.SampleRate)});
    rows.push_back({"ChannelMode", m.ChannelMode});
    rows.push_back({"Emphasis", m.Emphasis});
    rows.push_back({"Encoder", m.Encoder});
    rows.push_back({"Frame Position", QString::number(m.FramePosition)});
    rows.push_back({"Frames", QString::number(m.Frames)});
    rows.push_back({"FrameSize", QString::number(m.FrameSize)});
    rows.push_back({"Layer", m.Layer});
    rows.push_back({"Version", m.Version});
}

void FlacRows(const FlacInfo& f, std::vector<InfoRow>& rows) {
    rows.push_back({"Duration", FormatDuration(f.Duration)});
    rows.push_back({"Bitrate", QString::number(f.Bitrate) + QStringLiteral("kbps")});
    rows.push_back({"Samplerate", Hz(f.SampleRate)});
    rows.push_back({"ChannelMode", f.ChannelText});
    rows.push_back({"Bits/Sample", QString::number(f.BitsPerSample)});
    rows.push_back({"Channels", QString::number(f.Channels)});
    // The compression ratio is shown followed by a percent sign.
    rows.push_back({"Comp Ratio", QString::number(f.Ratio) + QLatin1Char('%')});
    rows.push_back({"Samples", QString::number(f.Samples)});
}

void WavRows(const WavInfo& w, std::vector<InfoRow>& rows) {
    rows.push_back({"Duration", FormatDuration(w.Duration)});
    rows.push_back({"Bitrate", Kbps(w.Bitrate)});
    rows.push_back({"Samplerate", Hz(w.SampleRate)});
    rows.push_back({"ChannelMode", w.ChannelMode});
    rows.push_back({"Bits/Sample", QString::number(w.BitsPerSample)});
    rows.push_back({"BlockAlign", QString::number(w.BlockAlign)});
    rows.push_back({"FormatID", QString::number(w.FormatID)});
    rows.push_back({"HeaderSize", QString::number(w.HeaderSize)});
}

void OggRows(const OggInfo& o, std::vector<InfoRow>& rows) {
    rows.push_back({"Duration", FormatDuration(o.Duration)});
    rows.push_back({"Average Bitrate", Kbps(o.AverageBitrate)});
    rows.push_back({"Nominal Bitrate", Kbps(o.NominalBitrate)});
    rows.push_back({"Samplerate", Hz(o.SampleRate)});
    rows.push_back({"ChannelMode", o.ChannelMode});
}

}  // namespace

std::vector<InfoRow> SingleFileInfoRows(MediaInfoService& media, const QString& path, const QString& folder,
                                        int& editType) {
    std::vector<InfoRow> rows;
    // Bold rows with an empty value serve as section headings.
    rows.push_back({"Basic Info", QString(), true});
    rows.push_back({"FileName", GetFileName(path)});
    rows.push_back({"Path", folder});
    // When the path is not a regular file, the rows stop after the error row: no size is shown, no
    // media is read and editType is not touched.
    if (!IsRegularFile(path)) {
        rows.push_back({"Error", "Cannot read from file..."});
        return rows;
    }
    rows.push_back({"File Size", FormatFileSize(GetFileSize(path))});
    // The returned code selects the rows below; the same call fills media.mpeg, flac, wav and ogg,
    // which the helpers read.
    editType = media.ReadMediaInfo(path);
    // Only codes 0 to 9 get a Media Type row; any other code, such as -1, skips it but still gets
    // the next heading.
    if (editType >= 0 && editType <= 9) rows.push_back({"Media Type", MediaInfoService::MediaTypeLongName(editType)});
    rows.push_back({"Media File Info", QString(), true});
    // A type without a helper gets the heading with no rows under it.
    switch (editType) {
        case MediaMp3: MpegRows(media.mpeg, rows); break;
        case MediaFlac: FlacRows(media.flac, rows); break;
        case MediaWav: WavRows(media.wav, rows); break;
        case MediaOgg: OggRows(media.ogg, rows); break;
        default: break;
    }
    return rows;
}

std::vector<InfoRow> SeveralFilesInfoRows(const ClickProps& p, int& editType) {
    std::vector<InfoRow> rows;
    rows.push_back({"Multiple Files Selected", QString(), true});
    rows.push_back({"Items Selected", QString::number(p.SelectedCount)});
    // SelectedBytes is widened to 64 bits for FormatFileSize.
    rows.push_back({"Total Size of Items", FormatFileSize(std::int64_t(p.SelectedBytes))});
    rows.push_back({"Total Time of Items", FormatDuration(p.SelectedSeconds)});
    rows.push_back({"Relative Folder", p.CommonFolder});
    rows.push_back({"All Items Exist", YesNo(p.AllExist)});
    rows.push_back({"All Items of same Type", YesNo(p.AllOneType)});
    editType = MediaUnknown;
    if (p.AllOneType) {
        // Checks MP3, then Ogg, then FLAC, and otherwise takes WAV: when AllOneType holds but none
        // of the three flags is set, the type is WAV.
        editType = p.AllMp3 ? MediaMp3 : p.AllOgg ? MediaOgg : p.AllFlac ? MediaFlac : MediaWav;
        rows.push_back({"All of extension type", MediaInfoService::MediaTypeLongName(editType)});
    }
    // Seven blank rows push the message block below the summary.
    for (int i = 0; i < 7; ++i) rows.push_back({});
    // A missing file takes precedence over the type check; the last branch adds one more blank row
    // before its warning.
    if (!p.AllExist) {
        rows.push_back({"!!Warning!!", "Not all items in the selection", true});
        rows.push_back({"", "are pointed to correctly. The tags for"});
        rows.push_back({"", "these items cannot be updated"});
    } else if (p.AllOneType) {
        rows.push_back({"Note:", "To update the tags of multiple items", true});
        rows.push_back({"", "paste a tag from one file to many,"});
        rows.push_back({"", "or create a new tag for the files"});
    } else {
        rows.push_back({});
        rows.push_back({"!!Warning!!", "The Tag Editor can only update", true});
        rows.push_back({"", "multiple files if they are of the same"});
        rows.push_back({"", "media type. Please check the selection"});
    }
    return rows;
}
