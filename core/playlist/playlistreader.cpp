#include "core/playlist/playlistreader.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstring>

#include "core/util/fileio.h"
#include "core/util/mediapatterns.h"
#include "core/util/pathbytes.h"
#include "core/util/pathtext.h"
#include "core/util/textfile.h"

NameKind ClassifyName(QString& name, const QStringList& mediaPatterns) {
    PathInfo info;
    if (!GetPathInfo(name, info)) return NameKind::None;
    if (info.IsFolder) return NameKind::Folder;
    if (!info.IsFile) return NameKind::None;
    if (IsMediaExtension(info.Extension, mediaPatterns)) return NameKind::MediaFile;
    // ".m3u8" is the same format; the reader takes UTF-8 (or Windows-1252) in both.
    if (info.Extension == QLatin1String(".m3u") || info.Extension == QLatin1String(".m3u8") ||
        info.Extension == QLatin1String(".bm") || info.Extension == QLatin1String(".lst"))
        return NameKind::LinePlaylist;
    if (info.Extension == QLatin1String(".pls")) return NameKind::PlsPlaylist;
    return NameKind::None;
}

bool SetPlaylistBaseFolder(const QString& playlistPath) {
    QString path = playlistPath;
    NormalizePath(path);
    QString folder = GetFolderPath(path);
    if (folder.isEmpty()) return false;
    if (folder.size() > 1) folder.chop(1);  // the root stays "/"
    return QDir::setCurrent(folder);
}

QString PlaylistEntryFromText(const QString& text) {
    QString entry = text;
    if (entry.size() >= 2 && entry.at(1) == QLatin1Char(':')) {
        entry[0] = entry.at(0).toLower();
        return entry;
    }
    // A network name (\\server\share\...) is kept as written: the network test knows it by
    // its backslashes, and a save writes it back unchanged.
    if (IsRelativePath(entry) && !entry.startsWith(QLatin1String("\\\\")))
        entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return entry;
}

namespace {

// False for a text holding NUL, CR or LF: no entry of a line file can name such a file
// (a NUL ends the name the system sees, so another file would be found).
bool IsOneLineName(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() == 0 || c.unicode() == '\r' || c.unicode() == '\n') return false;
    return true;
}

// An entry of other characters that names no file may be one whose bytes on disc are its
// Windows-1252 bytes (a name that is not valid UTF-8, as a playlist written with it holds
// it): when those bytes name a file, the entry is that file's text (PathFromBytes).
QString EntryOnDisk(QStringView entry) {
    bool ascii = true;
    for (const QChar c : entry) ascii = ascii && c.unicode() < 0x80;
    if (ascii || HasDrivePrefix(entry.toString()) || entry.startsWith(QLatin1String("\\\\")))
        return entry.toString();
    struct stat st {};
    if (::stat(PathToBytes(entry).constData(), &st) == 0) return entry.toString();
    const QByteArray bytes = EncodeWindows1252(entry.toString());
    if (!bytes.contains('?') && ::stat(bytes.constData(), &st) == 0) return PathFromBytes(bytes);
    return entry.toString();
}

QStringList ExtensionTexts(const QStringList& mediaPatterns) {
    QStringList texts;
    texts.reserve(mediaPatterns.size());
    for (const QString& pattern : mediaPatterns) texts << PatternExtension(pattern);
    return texts;
}

bool HoldsAnyOf(const QString& text, const QStringList& extensions) {
    for (const QString& ext : extensions)
        if (!ext.isEmpty() && text.contains(ext)) return true;
    return false;
}

// Whether HoldsAnyOf(line.toLower(), extensions) would be true, without the lower-cased
// copy of every line of a big playlist. Extensions that are plain ASCII starting with "."
// can only match at a dot of the line, so only those places are compared, letter by
// letter; a line with other characters (whose lower case may be longer or plain ASCII)
// takes the copy.
class ExtensionMatcher {
public:
    explicit ExtensionMatcher(const QStringList& extensions) : extensions_(extensions) {
        for (const QString& ext : extensions) {
            if (ext.isEmpty()) continue;
            if (!ext.startsWith(QLatin1Char('.'))) dotted_ = false;
            for (const QChar c : ext)
                if (c.unicode() >= 0x80) dotted_ = false;
        }
    }

    bool lowerHoldsAny(const QString& line) const {
        if (!dotted_) return HoldsAnyOf(line.toLower(), extensions_);
        const char16_t* data = reinterpret_cast<const char16_t*>(line.constData());
        const qsizetype n = line.size();
        for (qsizetype i = 0; i < n; ++i)
            if (data[i] >= 0x80) return HoldsAnyOf(line.toLower(), extensions_);
        return asciiHoldsAny(data, n);
    }

    // The same for a line of plain ASCII bytes.
    bool lowerHoldsAny(const char* line, qsizetype n) const {
        if (!dotted_) return HoldsAnyOf(QString::fromLatin1(line, n).toLower(), extensions_);
        return asciiHoldsAny(line, n);
    }

private:
    // Compares at every dot of a plain ASCII line, A-Z taken as a-z.
    template <typename Char>
    bool asciiHoldsAny(const Char* data, qsizetype n) const {
        for (qsizetype i = 0; i < n; ++i) {
            if constexpr (sizeof(Char) == 1) {
                const void* dot = std::memchr(data + i, '.', std::size_t(n - i));
                if (!dot) return false;
                i = static_cast<const Char*>(dot) - data;
            } else if (data[i] != Char('.')) {
                continue;
            }
            for (const QString& ext : extensions_) {
                const qsizetype m = ext.size();
                if (m == 0 || i + m > n) continue;
                qsizetype k = 1;
                for (; k < m; ++k) {
                    char16_t c = char16_t(data[i + k]);
                    if (c >= u'A' && c <= u'Z') c = char16_t(c + (u'a' - u'A'));
                    if (c != ext.at(k).unicode()) break;
                }
                if (k == m) return true;
            }
        }
        return false;
    }

    const QStringList& extensions_;
    bool dotted_ = true;
};

// The entries of the plain ASCII lines from data to end, appended to out; data is the start
// of a line. Lines end at CR LF, lone CR or lone LF. The next LF is looked up once and
// kept, so a file of lone CRs is not searched to its end for every line.
void AppendAsciiEntries(const char* data, const char* end, const ExtensionMatcher& matcher, PathArray& out) {
    const char* lf = nullptr;
    const char* p = data;
    while (p < end) {
        if (!lf || lf < p) {
            lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            if (!lf) lf = end;
        }
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', std::size_t(lf - p)));
        const char* lineEnd = cr ? cr : lf;
        const qsizetype n = lineEnd - p;
        // A substring test on purpose: the line's extension is not parsed. A NUL names no
        // file (the system would stop at it and find another): the line is not understood.
        if (n > 0 && *p != '#' && matcher.lowerHoldsAny(p, n) && !std::memchr(p, '\0', std::size_t(n))) {
            // An entry starting with "/" is kept as it is.
            if (*p == '/')
                out.appendLatin1(p, n);
            else
                out << PlaylistEntryFromText(QString::fromLatin1(p, n));
        }
        if (lineEnd == end) break;
        p = (cr && cr + 1 == lf && lf != end) ? lf + 1 : lineEnd + 1;
    }
}

// Bytes read at a time: the chunk stays in the processor's cache while its entries are made.
constexpr qsizetype kReadChunk = 256 * 1024;

enum class AsciiRead { Done, NotAscii, Failed };

// ReadM3ULines(SplitLines(DecodeText(the file's bytes))) for a file of plain ASCII bytes
// (nearly every playlist): the file is read a chunk at a time, the lines are tested on the
// bytes, and only the entries become texts. A line cut by the end of a chunk is kept for
// the next; a CR LF cut in two reads as a line end and an empty line, which is skipped like
// every empty line. Stops at the first byte above 0x7F.
AsciiRead ReadAsciiM3U(QFile& file, const QStringList& mediaPatterns, PathArray& out) {
    const QStringList extensions = ExtensionTexts(mediaPatterns);
    const ExtensionMatcher matcher(extensions);
    const qint64 size = file.size();
    QByteArray buffer(kReadChunk, Qt::Uninitialized);
    qsizetype kept = 0;  // an unfinished line at the start of buffer
    bool first = true;
    for (;;) {
        if (kept == buffer.size()) buffer.resize(buffer.size() * 2);  // a line longer than the buffer
        char* const data = buffer.data();
        const qint64 got = file.read(data + kept, buffer.size() - kept);
        if (got < 0) return AsciiRead::Failed;
        if (got == 0) {
            // The last line needs no line end.
            AppendAsciiEntries(data, data + kept, matcher, out);
            return AsciiRead::Done;
        }
        if (!IsPlainAscii(QByteArrayView(data + kept, got))) return AsciiRead::NotAscii;
        const qsizetype filled = kept + got;
        if (first && size > filled) {
            // Room for about as many entries as the file has lines, judged by this chunk.
            first = false;
            const qsizetype lines = std::count(data, data + filled, '\n');
            if (lines > 0) out.reserve(qsizetype(size / filled) * lines + lines, size);
        }
        qsizetype done = filled;
        while (done > 0 && data[done - 1] != '\n' && data[done - 1] != '\r') --done;
        AppendAsciiEntries(data, data + done, matcher, out);
        kept = filled - done;
        std::memmove(data, data + done, std::size_t(kept));
    }
}

}  // namespace

bool ReadM3ULines(const QStringList& lines, const QStringList& mediaPatterns, PathArray& out) {
    const QStringList extensions = ExtensionTexts(mediaPatterns);
    const ExtensionMatcher matcher(extensions);
    const qsizetype before = out.size();
    out.reserve(lines.size());
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // A substring test on purpose: the line's extension is not parsed.
        if (!matcher.lowerHoldsAny(line) || !IsOneLineName(line)) continue;
        out << PlaylistEntryFromText(line);
    }
    return out.size() > before;
}

bool ReadM3UPlaylist(const QString& path, const QStringList& mediaPatterns, PathArray& out) {
    const qsizetype before = out.size();
    {
        QFile file;
        // Unbuffered: the chunks are the buffer.
        if (!OpenRegularFile(file, path, QIODevice::Unbuffered)) return false;
        const AsciiRead read = ReadAsciiM3U(file, mediaPatterns, out);
        if (read == AsciiRead::Done) return out.size() > before;
        // Nothing is appended from a file that cannot be read, nor twice from one that is
        // read again below.
        out.truncate(before);
        if (read == AsciiRead::Failed) return false;
    }
    // Other bytes: the whole file decoded as text.
    QStringList lines;
    if (!ReadLinesFile(lines, path)) return false;
    PathArray decoded;
    if (!ReadM3ULines(lines, mediaPatterns, decoded)) return false;
    for (QStringView entry : decoded) out << EntryOnDisk(entry);
    return true;
}

bool ParsePLSLines(const QStringList& lines, const QStringList& mediaPatterns, PathArray& out) {
    const QStringList extensions = ExtensionTexts(mediaPatterns);
    for (const QString& line : lines) {
        if (!line.toLower().contains(QLatin1String("file"))) continue;
        qsizetype equals = -1;
        for (qsizetype i = 0; i + 1 < line.size(); ++i) {
            if (line.at(i) == QLatin1Char('=')) {
                equals = i;
                break;
            }
        }
        if (equals < 0) continue;
        const QString value = line.mid(equals + 1);
        if (!HoldsAnyOf(value, extensions) || !IsOneLineName(value)) continue;
        out << PlaylistEntryFromText(value);
    }
    return !out.isEmpty();
}

bool ParsePLSPlaylist(const QString& path, const QStringList& mediaPatterns, PathArray& out) {
    QStringList lines;
    if (!ReadLinesFile(lines, path)) return !out.isEmpty();
    PathArray decoded;
    ParsePLSLines(lines, mediaPatterns, decoded);
    for (QStringView entry : decoded) out << EntryOnDisk(entry);
    return !out.isEmpty();
}
