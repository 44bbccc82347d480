/*
 * Computes a file's new name from RenameSettings and can rename the file on disk. RenameByRules
 * splits the path into folder, base and extension and rewrites the base step by step. It then
 * strips characters a name cannot hold and either returns the new name or renames the file. Tag
 * data comes only from the RenameTagReader passed in, and only for existing files whose path has a
 * folder. widthRef is shared by reference with the caller, which sees the raised width.
 */
#include "tools/rename/renameengine.h"

#include "core/util/fileio.h"
#include "core/util/pathtext.h"
#include "core/util/stringprocessing.h"
#include "core/util/foldertokens.h"

namespace {

// Only an existing file with a folder is read: a bare name is the test box's sample and
// must not pick up whatever file of that name lies in the current folder.
bool IsReadableFile(const QString& path) {
    if (GetFolderPath(path).isEmpty()) return false;
    return IsRegularFile(path);
}


// For example, a widthRef of 3 becomes 10, while 25 stays 25.
void RaiseWidth(int& widthRef) {
    if (widthRef <= 9) widthRef = 10;
}

// A letter starts a word only after ASCII whitespace, a NUL or the text start. Punctuation does
// not count, so "a-b" becomes "A-b".
bool StartsWord(QChar previous) {
    switch (previous.unicode()) {
        case ' ':
        case '\t':
        case '\n':
        case '\v':
        case '\f':
        case '\r':
        case 0:
            return true;
        default:
            return false;
    }
}

// Every letter is forced into a case: upper at the start of a word, lower elsewhere. For example,
// "hELLO wORLD" gives "Hello World". Characters that are not letters are left alone.
QString CapitaliseWords(const QString& text) {
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (!c.isLetter()) continue;
        out[i] = (i == 0 || StartsWord(out.at(i - 1))) ? c.toUpper() : c.toLower();
    }
    return out;
}

// The first n characters of text, counted as code points: a surrogate pair is one
// character and is never cut in two.
QString LeftCodePoints(const QString& text, int n) {
    // units counts the UTF-16 units to keep. A high surrogate followed by a low one advances by 2,
    // and a lone surrogate by 1. For example, n = 1 on a text starting with an emoji keeps both of
    // its units.
    qsizetype units = 0;
    for (int counted = 0; counted < n && units < text.size(); ++counted)
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size() &&
                  text.at(units + 1).isLowSurrogate())
                     ? 2
                     : 1;
    return text.left(units);
}

}  // namespace

QString RenamePreviewFolder() {
    QString folder = QStringLiteral("/");
    for (int n = 1; n <= 10; ++n)
        folder += QStringLiteral("subfolder") + QString::number(n) + QLatin1Char('/');
    return folder;
}

bool RenameUsesNumbers(const RenameSettings& settings) {
    return settings.AddNumbers ||
           (settings.DirectRename &&
            settings.DirectString.contains(QStringLiteral("%TRACKPL"), Qt::CaseInsensitive));
}

QString ExpandRenameFormat(const QString& format, const QString& path, int number, int& widthRef,
                           const RenameTagReader& tags, const QDateTime& now) {
    QString track = QStringLiteral("TAGTRACK");
    QString title = QStringLiteral("TAGTITLE");
    QString artist = QStringLiteral("TAGARTIST");
    QString album = QStringLiteral("TAGALBUM");
    // These contains() checks ignore case, and "%TRACKPL" also matches "%TRACK". So a format
    // holding only the number token still reads the tag when the file exists.
    const bool wantsTags = format.contains(QStringLiteral("%TRACK"), Qt::CaseInsensitive) ||
                           format.contains(QStringLiteral("%TITLE"), Qt::CaseInsensitive) ||
                           format.contains(QStringLiteral("%ARTIST"), Qt::CaseInsensitive) ||
                           format.contains(QStringLiteral("%ALBUM"), Qt::CaseInsensitive);
    if (wantsTags && tags && IsReadableFile(path)) {
        MediaInfo info;
        tags(path, info);
        track = info.Track;
        title = info.Title;
        artist = info.Artist;
        album = info.Album;
    }
    // The width is raised on every call, even when the format has no "%TRACKPL".
    RaiseWidth(widthRef);
    const QString padded = PadNumber(number, widthRef);
    // Folder tokens are expanded first, against path's folder. The replace() calls after this are
    // case-sensitive, so only upper-case tokens are substituted.
    QString result = ExpandFolderTokens(format, GetFolderPath(path), now);
    // "%TRACKPL" first, or it would be read as "%TRACK" followed by "PL".
    result.replace(QStringLiteral("%TRACKPL"), padded);
    result.replace(QStringLiteral("%TRACK"), track);
    result.replace(QStringLiteral("%TITLE"), title);
    result.replace(QStringLiteral("%ARTIST"), artist);
    result.replace(QStringLiteral("%ALBUM"), album);
    return result;
}

QString RenameByRules(const RenameSettings& settings, const QString& path, int number, int& widthRef,
                      bool apply, const RenameTagReader& tags, const QDateTime& now) {
    const QString folder = GetFolderPath(path);
    const QString name = GetFileName(path);
    QString extension = GetFileExtension(name);
    QString base = name;
    // The extension text is taken off the name to leave the base. With no extension, the base is
    // the whole name.
    if (!extension.isEmpty()) base.remove(extension, Qt::CaseSensitive);

    if (settings.DirectRename) {
        // A bare name is given RenamePreviewFolder() so that the folder tokens show something in
        // the preview.
        const QString source = folder.isEmpty() ? RenamePreviewFolder() + name : path;
        base = ExpandRenameFormat(TrimSpaces(settings.DirectString), source, number, widthRef, tags, now);
    }
    if (settings.LowerExtension) extension = extension.toLower();
    // With no readable file or no reader, the placeholder is used as it is. After a read, a field
    // the tag lacks adds "-". For example, "01", "Song" and "-" join to "01-Song--", and removing
    // "--" leaves "01-Song". If every field is empty, the result is "", which later returns path.
    if (settings.TagRename) {
        QString joined = QStringLiteral("TagTrack-TagTitle-TagArtist");
        if (IsReadableFile(path) && tags) {
            MediaInfo info;
            tags(path, info);
            joined = info.Track + QLatin1Char('-') + info.Title + QLatin1Char('-') + info.Artist;
        }
        // Nothing but the "-" placeholders: the tag holds nothing useful, keep the name.
        if (joined != QStringLiteral("-----") && joined != QStringLiteral("---"))
            base = joined.remove(QStringLiteral("--"));
    }
    // Slots run in order, each on the previous result. A non-empty find replaces every
    // case-sensitive match, and an empty find appends the with text. For example, find "" with
    // "_live" turns "song" into "song_live".
    for (int slot = 0; slot < kRenameRuleSlots; ++slot) {
        if (!settings.RuleActive[slot]) continue;
        if (!settings.FindText[slot].isEmpty())
            base.replace(settings.FindText[slot], settings.WithText[slot], Qt::CaseSensitive);
        else
            base += settings.WithText[slot];
    }
    // Only the ASCII digits 0 to 9 are dropped. Other numeric characters stay.
    if (settings.RemoveNumbers) {
        QString kept;
        kept.reserve(base.size());
        for (const QChar c : std::as_const(base))
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) kept += c;
        base = kept;
    }
    if (settings.Capitalise) base = CapitaliseWords(base);
    if (settings.LowerFilename) base = base.toLower();
    // An empty base becomes just the padded number. Otherwise the number is joined to the base
    // with "-" at the chosen end.
    if (settings.AddNumbers) {
        RaiseWidth(widthRef);
        const QString padded = PadNumber(number, widthRef);
        if (base.isEmpty())
            base = padded;
        else
            base =
                settings.NumbersAtStart ? padded + QLatin1Char('-') + base : base + QLatin1Char('-') + padded;
    }
    // A negative length leaves the base untouched. Trimming comes after this cut, so the result
    // can be shorter than TruncateLength.
    if (settings.Truncate && settings.TruncateLength >= 0) base = LeftCodePoints(base, settings.TruncateLength);
    base = TrimSpaces(base);
    base.remove(QChar(0));  // no file name can hold it
    base.remove(QLatin1Char(':'));
    base.remove(QLatin1Char('\\'));
    base.remove(QLatin1Char('/'));

    // An empty base after all the steps keeps the original path, with or without apply.
    if (base.isEmpty()) return path;
    // A preview returns only the base and extension, without the folder.
    if (!apply) return base + extension;
    const QString target = folder + base + extension;
    // A name that comes out unchanged is never passed to RenameFile.
    if (target == path) return path;
    // A failed rename gives the old path back, so callers can tell success by comparing the result
    // with path.
    return RenameFile(path, target) ? target : path;
}
