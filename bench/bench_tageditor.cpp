// The tag editor's Update of a pasted tag (ID3v1, the ID3v2 text fields, one comment and one
// picture) on 1,000 selected MP3 rows, the rows read again afterwards, against a bare TagLib
// loop that gives each file the same tags with one save and reads it once more. The editor
// loads and saves each file once too; its save is checked, and the rows are made from the
// files as the save left them.
// Fresh copies of the files are made outside the timing for every run.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/fileref.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include "benchpairs.h"
#include "benchrows.h"
#include "core/playlist/mainlist.h"
#include "corpus.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "tools/tageditor/mainlisttagrows.h"
#include "tools/tageditor/tagsheet.h"
#include "tools/tageditor/tagupdate.h"

namespace {

// Encodes a flat 120 by 120 image as JPEG into memory through a QBuffer that writes into the
// returned array.
QByteArray Jpeg() {
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// The tag pasted onto every row; BareLoop writes the same values by hand, including the comment's
// text and the picture in slot 3.
TagSheet PastedSheet() {
    TagSheet s;
    s.id3v1 = {true, QString(), 0, "Album", "Artist", "Comment", 17, "Title", "7", "2001"};
    s.id3v2.Present = true;
    s.id3v2.Track = "7/12";
    s.id3v2.Title = "Title";
    s.id3v2.Artist = "Artist";
    s.id3v2.Album = "Album";
    s.id3v2.Composer = "Composer";
    s.id3v2.Genre = "Rock";
    s.id3v2.Year = "2001";
    s.id3v2.Publisher = "Publisher";
    s.comments = {{"", "One comment"}};
    s.pictures[3].data = Jpeg();
    s.pictures[3].sizeText = "4 KB";
    return s;
}

// The source is the first corpus path ending in .mp3, and the paths are f0.mp3, f1.mp3 and so on
// in a temporary folder.
struct Files {
    QTemporaryDir dir;
    QString source;
    QStringList paths;
    explicit Files(int count) {
        for (const QString& file : Corpus::files())
            if (file.endsWith(QStringLiteral(".mp3"))) {
                source = file;
                break;
            }
        for (int i = 0; i < count; ++i) paths << dir.filePath(QStringLiteral("f%1.mp3").arg(i));
    }
    // Each old copy is removed first because QFile::copy does not overwrite an existing file; the
    // permissions make every copy readable and writable by its owner, whatever mode it was copied
    // with.
    void refresh() {
        for (const QString& path : paths) {
            QFile::remove(path);
            QFile::copy(source, path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
};

// Setup runs once: the genre list is built, the files are copied and added as rows, and every row
// is selected. Each iteration restores the files while paused, then times gathering the selected
// rows, writing them and reading them back.
void Update(benchmark::State& state) {
    Files files(BenchRows::Scaled(1000));
    AudioComponent component;
    MediaInfoService media(component);
    media.BuildGenreList();
    MainList list;
    list.setMediaInfoService(&media);
    files.refresh();
    for (const QString& path : files.paths) list.AddFile(path, 0, 0);
    // One range from the first to the last row, selected with the Rows flag, so every row is
    // selected in full.
    list.selectionModel()->select(QItemSelection(list.model()->index(0, 0), list.model()->index(list.count() - 1, 0)),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const TagSheet sheet = PastedSheet();
    TagWriteFlags all;
    all.setAll();
    const TagUpdateOptions options{false, true};
    for (auto _ : state) {
        state.PauseTiming();
        files.refresh();
        state.ResumeTiming();
        // Gathered inside the timing on each iteration, from the selection made before the loop.
        const TagEditRows edit = SelectedTagEditRows(list);
        const TagUpdateResult result = UpdateTagFiles(media, edit.files, 1, sheet, all, options, nullptr);
        ReReadTagEditRows(list, edit, result.rows);
        // A marked row counts as a failed write; the benchmark is flagged with an error but the
        // iteration still counts.
        if (result.anyMark()) state.SkipWithError("a write failed");
    }
}

// Passes the text through UTF-8 so TagLib keeps characters beyond Latin-1.
TagLib::String T(const QString& text) { return TagLib::String(text.toStdString(), TagLib::String::UTF8); }

// The picture is converted to its bitmap form once, outside the timing, and written as image/bmp
// to every file.
void BareLoop(benchmark::State& state) {
    Files files(BenchRows::Scaled(1000));
    const TagSheet sheet = PastedSheet();
    const QByteArray bitmap = BitmapForm(sheet.pictures[3].data);
    for (auto _ : state) {
        state.PauseTiming();
        files.refresh();
        state.ResumeTiming();
        for (const QString& path : files.paths) {
            {
                TagLib::MPEG::File file(QFile::encodeName(path).constData());
                // Passing true creates the tag when the file has none, so v1 and v2 are never null
                // here.
                TagLib::ID3v1::Tag* v1 = file.ID3v1Tag(true);
                v1->setTitle("Title");
                v1->setArtist("Artist");
                v1->setAlbum("Album");
                v1->setComment("Comment");
                v1->setYear(2001);
                v1->setTrack(7);
                v1->setGenreNumber(17);
                TagLib::ID3v2::Tag* v2 = file.ID3v2Tag(true);
                const std::pair<const char*, const char*> texts[] = {
                    {"TRCK", "7/12"}, {"TIT2", "Title"}, {"TPE1", "Artist"}, {"TALB", "Album"},
                    {"TCOM", "Composer"}, {"TCON", "Rock"}, {"TDRC", "2001"}, {"TPUB", "Publisher"}};
                for (const auto& [id, text] : texts) {
                    // Removing the old frames before adding leaves exactly one frame per field;
                    // the tag takes ownership of each frame added with addFrame, so none is
                    // deleted here.
                    v2->removeFrames(id);
                    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::Latin1);
                    frame->setText(text);
                    v2->addFrame(frame);
                }
                v2->removeFrames("COMM");
                auto* comment = new TagLib::ID3v2::CommentsFrame();
                comment->setLanguage("ENG");
                comment->setText(T(sheet.comments.front().text));
                v2->addFrame(comment);
                v2->removeFrames("APIC");
                auto* picture = new TagLib::ID3v2::AttachedPictureFrame();
                picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
                picture->setMimeType("image/bmp");
                picture->setPicture(TagLib::ByteVector(bitmap.constData(), unsigned(bitmap.size())));
                v2->addFrame(picture);
                // Writes both the ID3v1 and ID3v2 tags as ID3v2.3 and strips no other tags, in one
                // save per file.
                file.save(TagLib::MPEG::File::AllTags, TagLib::File::StripNone, TagLib::ID3v2::v3);
            }
            // The timed read-back, one extra open per file, matching the editor's re-read of its
            // rows.
            TagLib::FileRef again(QFile::encodeName(path).constData());
            benchmark::DoNotOptimize(again.tag() ? again.tag()->title().size() : 0);
        }
    }
}

// Runs at static initialisation through the immediately invoked lambda; the constant only exists
// to force that call.
const int registered = [] {
    RegisterPair("tag_editor_paste_1000", Update, BareLoop, 3,
                 "tag editor: Update of a pasted tag on 1,000 MP3 rows, rows re-read, vs a bare TagLib loop");
    return 0;
}();

}  // namespace
