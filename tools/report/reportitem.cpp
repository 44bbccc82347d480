/*
 * Reads one file into the values of a report row and builds its link. ReadReportItem fills the
 * name and folder columns from the path alone and checks the file once. For an existing file it
 * adds the size and the link, then the stream and tag values that FillTypeValues copies from
 * MediaInfoService for the type code returned by ReadMediaInfo. Column numbers index item.values
 * directly.
 */
#include "tools/report/reportitem.h"

#include <QFileInfo>
#include <QUrl>

#include "core/util/pathtext.h"
#include "core/util/stringprocessing.h"
#include "media/mediainfoservice.h"

namespace {

// Each tag block takes four numbers in a row (title, artist, album, year), so the first block
// spans 13 to 16 and the second spans 17 to 20.
enum Column : int {
    ColName = 1,
    ColFolder,
    ColTime,
    ColSize,
    ColId,
    ColLayer,
    ColBitRate,
    ColSampleRate,
    ColMode,
    ColCrc,
    ColEmphasis,
    ColCopyright,
    ColTag1Title,
    ColTag2Title = 17,
};

// One trailing separator is removed unless the folder is a single character such as "/". A folder
// equal to the common folder shows only its path element 0. Folders under the common folder lose
// that prefix, so with "/music" as the common folder, "/music/rock" gives "rock". A root "/" is
// used as the prefix unchanged, which avoids "//". Folders outside the common folder stay in full.
QString FolderText(const QString& path, const QString& commonFolder) {
    QString folder = GetFolderPath(path);
    if (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    if (commonFolder.isEmpty()) return folder;
    if (folder == commonFolder) return GetPathElement(commonFolder, 0);
    const QString prefix =
        commonFolder == QStringLiteral("/") ? commonFolder : commonFolder + QLatin1Char('/');
    return folder.startsWith(prefix) ? folder.mid(prefix.size()) : folder;
}

void SetTags(ReportItem& item, int first, const QString& title, const QString& artist, const QString& album,
             const QString& year) {
    item.values[std::size_t(first)] = title;
    item.values[std::size_t(first + 1)] = artist;
    item.values[std::size_t(first + 2)] = album;
    item.values[std::size_t(first + 3)] = year;
}

void SetStream(ReportItem& item, const QString& id, const QString& layer, int bitRate, int sampleRate,
               const QString& mode, int duration) {
    item.values[ColId] = id;
    item.values[ColLayer] = layer;
    item.values[ColBitRate] = QString::number(bitRate) + QStringLiteral(" kbps");
    item.values[ColSampleRate] = QString::number(sampleRate) + QStringLiteral(" Hz");
    item.values[ColMode] = mode;
    item.duration = duration;
    item.values[ColCrc] = item.values[ColEmphasis] = item.values[ColCopyright] = QStringLiteral("-");
}

// The fields of m are read for the type code that ReadMediaInfo has just returned, so this must
// follow that call for the same file.
void FillTypeValues(ReportItem& item, int code, MediaInfoService& m) {
    const QString none = QStringLiteral("N/A");
    switch (code) {
        case MediaMp3:
            SetStream(item, QStringLiteral("MPEG Layer 3"), m.mpeg.Layer, m.mpeg.BitRate, m.mpeg.SampleRate,
                      m.mpeg.ChannelMode, m.mpeg.Duration);
            item.values[ColCrc] = YesNo(m.mpeg.ProtectionBit);
            item.values[ColEmphasis] = m.mpeg.Emphasis;
            item.values[ColCopyright] = YesNo(m.mpeg.CopyrightBit);
            SetTags(item, ColTag1Title, m.id3v1.Title, m.id3v1.Artist, m.id3v1.Album, m.id3v1.Year);
            SetTags(item, ColTag2Title, m.id3v2.Title, m.id3v2.Artist, m.id3v2.Album, m.id3v2.Year);
            break;
        case MediaFlac:
            SetStream(item, QStringLiteral("FLAC Format"),
                      QStringLiteral("Ratio: ") + QString::number(m.flac.Ratio) + QLatin1Char('%'),
                      m.flac.Bitrate, m.flac.SampleRate, m.flac.ChannelText, m.flac.Duration);
            // FLAC and OGG each have one tag set, which is written to both tag blocks with N/A as
            // the year.
            SetTags(item, ColTag1Title, m.flacTag.Title, m.flacTag.Artist, m.flacTag.Album, none);
            SetTags(item, ColTag2Title, m.flacTag.Title, m.flacTag.Artist, m.flacTag.Album, none);
            break;
        case MediaWav:
            SetStream(item, QStringLiteral("WAV Format"),
                      QStringLiteral("FormatID: ") + QString::number(m.wav.FormatID), m.wav.Bitrate,
                      m.wav.SampleRate, m.wav.ChannelMode, m.wav.Duration);
            SetTags(item, ColTag1Title, none, none, none, none);
            SetTags(item, ColTag2Title, none, none, none, none);
            break;
        case MediaOgg:
            SetStream(item, QStringLiteral("OGG Vorbis"), none, m.ogg.AverageBitrate, m.ogg.SampleRate,
                      m.ogg.ChannelMode, m.ogg.Duration);
            SetTags(item, ColTag1Title, m.oggTag.Title, m.oggTag.Artist, m.oggTag.Album, none);
            SetTags(item, ColTag2Title, m.oggTag.Title, m.oggTag.Artist, m.oggTag.Album, none);
            break;
        default:
            // Returning here also skips the Time value below.
            return;  // other types: file name, folder, size and link only
    }
    item.values[ColTime] = FormatDuration(double(item.duration));
}

}  // namespace

QString ReportLink(const QString& path, const QString& commonFolder) {
    QString target = path;
    target.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!commonFolder.isEmpty()) {
        const QString prefix =
            commonFolder == QStringLiteral("/") ? commonFolder : commonFolder + QLatin1Char('/');
        if (target.startsWith(prefix))
            return QString::fromLatin1(QUrl::toPercentEncoding(target.mid(prefix.size()), "/"));
    }
    return QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(target, "/"));
}

ReportItem ReadReportItem(const QString& path, const QString& commonFolder, MediaInfoService& media) {
    ReportItem item;
    const QString name = GetFileName(path);
    // The name column is the file name with its extension removed.
    item.values[ColName] = ProperCase(name.left(name.size() - GetFileExtension(name).size()));
    item.values[ColFolder] = FolderText(path, commonFolder);
    // Entries in a Windows form name nothing here; they are reported as missing. One look at
    // the file (no wildcard matching: a name may hold "*").
    const QFileInfo file(path);
    // A missing item keeps "Not found!" as its size and gets no link, size total or type values.
    // ReportFormat then marks the size total with ">".
    item.exists = !HasDrivePrefix(path) && file.isFile();
    if (!item.exists) {
        item.values[ColSize] = QStringLiteral("Not found!");
        return item;
    }
    item.size = file.size();
    item.values[ColSize] = FormatFileSize(item.size);
    item.link = ReportLink(path, commonFolder);
    // FillTypeValues runs only for files that exist, after the size and link are set.
    FillTypeValues(item, media.ReadMediaInfo(path), media);
    return item;
}
