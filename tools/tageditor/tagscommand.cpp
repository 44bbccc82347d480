/*
 * Implements the two command-line tools on top of the tag editor's own reading and writing code.
 * --tags reads each NAME into a fresh TagSheet through ReadNamed and prints it with TagLines,
 * using the printer for the file's media type. --copy-tags reads FROM once, applies the user's
 * ID3v1-to-ID3v2 copy when set, and then hands that same sheet to UpdateTagFiles for each NAME in
 * turn. Both commands need a QTemporaryDir for the scratch file that pictures pass through, and
 * the folder is removed when it goes out of scope. The overloads without a MediaInfoService build
 * their own component and service before calling the others.
 */
#include "tools/tageditor/tagscommand.h"

#include <QTemporaryDir>

#include "core/settings/krvplesettings.h"
#include "core/settings/settingsio.h"
#include "core/util/fileio.h"
#include "core/util/stringprocessing.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "platform/inisettingsstore.h"
#include "tools/tageditor/tagrules.h"
#include "tools/tageditor/tagsheet.h"
#include "tools/tageditor/tagupdate.h"

namespace {

// Writes the tab-separated lines of --tags. Field and value are escaped, so a TAB or line break
// inside a tag cannot split a line. The section is written as given, so it must be a fixed name
// without those characters.
class TagLines {
public:
    explicit TagLines(QTextStream& out) : out_(out) {}
    void line(const char* section, const QString& field, const QString& value) {
        out_ << section << '\t' << EscapeTagValue(field) << '\t' << EscapeTagValue(value) << '\n';
    }
    void flag(const char* section, const char* field, bool value) { line(section, QLatin1String(field), YesNo(value)); }
    void text(const char* section, const char* field, const QString& value) {
        line(section, QLatin1String(field), value);
    }

private:
    QTextStream& out_;
};

// Prints in a fixed order: ID3v1 with Present first and GenreID as its number, then ID3v2's
// Present and its 17 text fields, the lyrics, one Comment line per comment row (an empty
// description gives an empty field), and one Picture line per present type.
void PrintMp3(TagLines& t, const TagSheet& s, const QStringList& pictureTypes) {
    const char* v1 = "ID3v1";
    t.flag(v1, "Present", s.id3v1.Present);
    t.text(v1, "Track", s.id3v1.Track);
    t.text(v1, "Title", s.id3v1.Title);
    t.text(v1, "Artist", s.id3v1.Artist);
    t.text(v1, "Album", s.id3v1.Album);
    t.text(v1, "Comment", s.id3v1.Comment);
    t.text(v1, "GenreID", QString::number(s.id3v1.GenreID));
    t.text(v1, "Year", s.id3v1.Year);
    const char* v2 = "ID3v2";
    const Id3v2Tag& g = s.id3v2;
    t.flag(v2, "Present", g.Present);
    // The table holds pointers into g rather than copies of the strings; it lives only for this
    // call.
    const std::pair<const char*, const QString*> fields[] = {
        {"Track", &g.Track},         {"Title", &g.Title},
        {"Artist", &g.Artist},       {"Album", &g.Album},
        {"Composer", &g.Composer},   {"OriginalArtist", &g.OriginalArtist},
        {"Copyright", &g.Copyright}, {"Encoder", &g.Encoder},
        {"Genre", &g.Genre},         {"Year", &g.Year},
        {"Textwriter", &g.Textwriter}, {"AudiofileURL", &g.AudiofileURL},
        {"ArtistURL", &g.ArtistURL}, {"Publisher", &g.Publisher},
        {"Category", &g.Category},   {"BPM", &g.BPM},
        {"Mediatype", &g.Mediatype}};
    for (const auto& [name, value] : fields) t.text(v2, name, *value);
    t.text("Lyrics", "Lyrics", g.Lyrics);
    for (const TagComment& comment : s.comments) t.line("Comment", comment.description, comment.text);
    // The type name is looked up by index with value(), so a list shorter than 21 gives an empty
    // name. The printed size is data's byte count, not the sizeText the editor shows.
    for (int type = 0; type < kPictureTypeCount; ++type) {
        const TagPicture& picture = s.pictures[size_t(type)];
        if (picture.present()) t.line("Picture", pictureTypes.value(type), QString::number(picture.data.size()));
    }
}

void PrintOgg(TagLines& t, const OggTag& o) {
    const char* s = "Ogg";
    t.flag(s, "Present", o.Present);
    t.text(s, "Track", o.Track);
    t.text(s, "Title", o.Title);
    t.text(s, "Artist", o.Artist);
    t.text(s, "Album", o.Album);
    t.text(s, "Comment", o.Comment);
    t.text(s, "Genre", o.Genre);
    t.text(s, "Vendor", o.Vendor);
}

void PrintFlac(TagLines& t, const FlacTag& f) {
    const char* s = "FLAC";
    t.flag(s, "Present", f.Present);
    t.text(s, "TrackNumber", f.TrackNumber);
    t.text(s, "Title", f.Title);
    t.text(s, "Artist", f.Artist);
    t.text(s, "Album", f.Album);
    t.text(s, "Description", f.Description);
    t.text(s, "Genre", f.Genre);
    t.text(s, "Copyright", f.Copyright);
}

// Reads a NAME as the tag editor would: the code, or 0 when it is no readable media file.
int ReadNamed(MediaInfoService& media, const QString& name, const QString& pictureFile, TagSheet& sheet) {
    // Anything but a regular file, such as a folder or a missing path, gives 0 without asking the
    // service.
    if (!IsRegularFile(name)) return 0;
    const int code = ReadTagSheet(media, name, pictureFile, sheet, nullptr);
    // MediaNone is folded into 0, so callers test one value for "unreadable"; every other code is
    // returned as ReadMediaInfo gave it.
    return code == MediaNone ? 0 : code;
}

// Every read of a run uses this one name inside the scratch folder; ReadTagPictures deletes the
// file before and after each read.
QString PictureScratch(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("picture.bmp")); }

}  // namespace

// Backslash is escaped too, so the escapes can be undone without ambiguity: the two characters
// backslash and t print as three (\\t), while a TAB prints as the two characters \t.
QString EscapeTagValue(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
            case '\\': escaped += QLatin1String("\\\\"); break;
            case '\t': escaped += QLatin1String("\\t"); break;
            case '\r': escaped += QLatin1String("\\r"); break;
            case '\n': escaped += QLatin1String("\\n"); break;
            default: escaped += c;
        }
    }
    return escaped;
}

int RunTagsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    AudioComponent component;
    MediaInfoService media(component);
    return RunTagsCommand(arguments, out, err, media);
}

int RunTagsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, MediaInfoService& media) {
    if (arguments.isEmpty()) {
        err << "krvple30: --tags needs at least one NAME\n";
        return 2;
    }
    // Filled before the loop, because PrintMp3 takes the picture names from PictureTypeList.
    media.BuildPictureTypeList();
    const QTemporaryDir scratch;
    int status = 0;
    TagLines lines(out);
    for (const QString& name : arguments) {
        // A fresh sheet per NAME, so comments or pictures of one file never show in the next
        // file's lines.
        TagSheet sheet;
        // Without a valid scratch folder no file is read: code stays 0, so every NAME is reported
        // unreadable and the status becomes 1.
        const int code = scratch.isValid() ? ReadNamed(media, name, PictureScratch(scratch), sheet) : 0;
        if (code == 0) {
            err << "krvple30: " << name << ": not a readable media file\n";
            status = 1;
            continue;
        }
        lines.line("file", QString(), name);
        // Only the section that matches the code is printed; any other code prints the file line
        // alone.
        if (code == MediaMp3) PrintMp3(lines, sheet, media.PictureTypeList());
        if (code == MediaOgg) PrintOgg(lines, sheet.ogg);
        if (code == MediaFlac) PrintFlac(lines, sheet.flac);
    }
    out.flush();
    err.flush();
    return status;
}

int RunCopyTagsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // The settings start from the defaults and are then loaded from the INI store; nothing here
    // saves them.
    KrvpleSettings settings;
    ApplyDefaults(settings, QString());
    const IniSettingsStore store;
    LoadSettings(store, settings);
    AudioComponent component;
    MediaInfoService media(component);
    return RunCopyTagsCommand(arguments, out, err, media, settings);
}

int RunCopyTagsCommand(const QStringList& arguments, QTextStream&, QTextStream& err, MediaInfoService& media,
                       const KrvpleSettings& settings) {
    if (arguments.size() < 2) {
        err << "krvple30: --copy-tags needs FROM and at least one NAME\n";
        return 2;
    }
    // CopyId3v1ToId3v2 needs the genre names to turn the ID3v1 genre number into a name.
    media.BuildGenreList();
    media.BuildPictureTypeList();
    const QTemporaryDir scratch;
    // Unlike --tags, a missing scratch folder ends the command with 2 before FROM is read.
    if (!scratch.isValid()) {
        err << "krvple30: no temporary folder for the pictures\n";
        return 2;
    }
    const QString pictureFile = PictureScratch(scratch);
    const QString& from = arguments.first();
    TagSheet sheet;
    // FROM's type code decides both the type check on each NAME and which records UpdateTagFiles
    // writes.
    const int type = ReadNamed(media, from, pictureFile, sheet);
    if (type == 0) {
        err << "krvple30: " << from << ": not a readable media file\n";
        return 1;
    }
    // Update with "Auto-Copy ID3v1 tag to ID3v2 on update" copies first, as the window does.
    if (type == MediaMp3 && settings.SSE.IAU) CopyId3v1ToId3v2(sheet, media.GenreList());
    // Every write flag is set, so each NAME's tags, comments and pictures are all replaced. For an
    // MP3, this also deletes the picture types and comments that FROM lacks.
    TagWriteFlags all;
    all.setAll();
    TagUpdateOptions options;
    options.allowReadOnly = settings.SSE.MRT;
    int status = 0;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& name = arguments.at(i);
        // The NAME is not read first: only its extension is compared with the type read from FROM.
        if (MediaInfoService::MediaTypeFromExtension(name) != type) {
            err << "krvple30: " << name << ": not of the same type as " << from << ", refused\n";
            status = 1;
            continue;
        }
        // Each NAME gets its own call with a one-file list, so every error can be tied to that
        // name; the sheet and options are shared.
        const TagUpdateResult result = UpdateTagFiles(media, {name}, type, sheet, all, options, nullptr);
        // refused comes from the ID3v1 track check, which depends only on the sheet and would
        // refuse every NAME alike, so the command stops at once with 1.
        if (!result.refused.isEmpty()) {
            err << "krvple30: " << result.refused << '\n';
            err.flush();
            return 1;
        }
        const TagUpdateMessages messages = UpdateMessages(result);
        if (messages.errors.isEmpty()) continue;
        status = 1;
        // Error texts contain line breaks; they become spaces so each error stays on one line. The
        // information text is never printed.
        for (const QString& text : messages.errors)
            err << "krvple30: " << name << ": " << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
    }
    err.flush();
    return status;
}
