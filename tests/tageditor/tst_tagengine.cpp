// The tag editor's engine over real files: reading a sheet, the copy rules, the update run
// (one tag pasted into ten MP3s and read back with TagLib), the track check, read-only files,
// a write cut short by a file-size limit, and the picture scratch file.

#include <signal.h>
#include <sys/resource.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "richmp3.h"
#include "testenv.h"
#include "tools/tageditor/tagrules.h"
#include "tools/tageditor/tagsheet.h"
#include "tools/tageditor/tagupdate.h"

namespace {

// Everything TagLib reads back from an MP3, to compare files with each other.
struct Mp3Tags {
    bool hasV1 = false, hasV2 = false;
    QStringList v1;                       // title, artist, album, comment, year, track, genre
    std::map<QString, QString> v2texts;   // frame id -> text
    QList<QPair<QString, QString>> comments;
    QString lyrics;
    std::map<int, QByteArray> pictures;  // type -> bytes
    std::map<int, QString> mimes;
};

QString Q(const TagLib::String& s) { return QString::fromStdString(s.to8Bit(true)); }

Mp3Tags ReadBack(const QString& path) {
    Mp3Tags t;
    TagLib::MPEG::File file(PathToBytes(path).constData());
    t.hasV1 = file.hasID3v1Tag();
    t.hasV2 = file.hasID3v2Tag();
    if (t.hasV1) {
        const auto* v1 = file.ID3v1Tag();
        t.v1 << Q(v1->title()) << Q(v1->artist()) << Q(v1->album()) << Q(v1->comment())
             << QString::number(v1->year()) << QString::number(v1->track()) << QString::number(v1->genreNumber());
    }
    if (t.hasV2) {
        for (const auto& [id, frames] : file.ID3v2Tag()->frameListMap()) {
            const QString key = QString::fromLatin1(id.data(), int(id.size()));
            for (auto* frame : frames) {
                if (auto* c = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(frame)) {
                    t.comments.append({Q(c->description()), Q(c->text())});
                } else if (auto* l = dynamic_cast<TagLib::ID3v2::UnsynchronizedLyricsFrame*>(frame)) {
                    t.lyrics = Q(l->text());
                } else if (auto* p = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame)) {
                    t.pictures[int(p->type())] = QByteArray(p->picture().data(), int(p->picture().size()));
                    t.mimes[int(p->type())] = Q(p->mimeType());
                } else if (key.startsWith('T') || key.startsWith('W')) {
                    t.v2texts[key] = Q(frame->toString());
                }
            }
        }
    }
    return t;
}

QSize ImageSize(const QByteArray& bytes) { return QImage::fromData(bytes).size(); }

}  // namespace

class TestTagEngine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void readsEverythingTheEditorShows();
    void pasteIntoTenMp3sAndReadBack();
    void copyRules_data();
    void copyRules();
    void copyButtonsMoveWholeFields();
    void id3v1GenreNotApplicable();
    void trackIsCheckedBeforeAnyFileIsTouched_data();
    void trackIsCheckedBeforeAnyFileIsTouched();
    void mixedTypesFailWithoutWriting();
    void stalePictureIsNeverTaken();
    void readOnlyFile();
    void writeCutShortBySizeLimitIsReported();
    void oggAndFlacPanes();
    void shortcuts_data();
    void shortcuts();
    void urls_data();
    void urls();

private:
    QString copyOf(const QString& fixture, const QString& name);
    QString scratch() const { return m_dir->filePath("krvple_ti.bmp"); }

    AudioComponent m_component;
    MediaInfoService m_media{m_component};
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTagEngine::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_media.BuildGenreList();
    m_media.BuildPictureTypeList();
}

QString TestTagEngine::copyOf(const QString& fixture, const QString& name) {
    const QString path = m_dir->filePath(name);
    if (!QFile::copy(TestEnv::fixture(fixture), path)) return QString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// RichMp3::Write fills the bare copy with the tags that every assertion below expects, so the test
// does not depend on a pre-tagged fixture.
void TestTagEngine::readsEverythingTheEditorShows() {
    const QString source = copyOf("cbr_none.mp3", "rich.mp3");
    QVERIFY(RichMp3::Write(source));
    TagSheet sheet;
    // ReadTagSheet returns the media type it found: 1 for these MP3s. In oggAndFlacPanes, 6 is
    // returned for Ogg and 4 for FLAC.
    QCOMPARE(ReadTagSheet(m_media, source, scratch(), sheet, nullptr), 1);
    QVERIFY(sheet.id3v1.Present);
    QCOMPARE(sheet.id3v1.Track, QString("9"));
    QCOMPARE(sheet.id3v1.GenreID, 79);
    QVERIFY(sheet.id3v2.Present);
    QCOMPARE(sheet.id3v2.Title, QString("Rich Title \u00e9\u4e2d"));
    QCOMPARE(sheet.id3v2.Textwriter, QString("Writer\nsecond line"));
    QCOMPARE(sheet.id3v2.ArtistURL, QString("https://example.com/artist"));
    QCOMPARE(sheet.id3v2.Lyrics, QString("La la la\r\nsecond verse"));
    // The rich file holds three comment frames, and the sheet keeps them in file order; index 1 is
    // the one with description "second".
    QCOMPARE(sheet.comments.size(), size_t(3));
    QCOMPARE(sheet.comments[1], (TagComment{"second", "Second\tcomment"}));
    // The pictures as embedded, full size, with their size texts; the others empty.
    QCOMPARE(sheet.pictures[3].data, RichMp3::FrontCover());
    QCOMPARE(ImageSize(sheet.pictures[3].data), QSize(300, 200));
    QVERIFY(sheet.pictures[3].present());
    QCOMPARE(sheet.pictures[0].data, RichMp3::OtherPicture());
    // A picture type the file does not embed reads as not present and with no bytes, not as a
    // leftover from another type.
    QVERIFY(!sheet.pictures[5].present());
    QVERIFY(sheet.pictures[5].data.isEmpty());
    // Reading must leave no scratch file behind, even though the scratch path was handed to
    // ReadTagSheet.
    QVERIFY(!QFile::exists(scratch()));
}

void TestTagEngine::pasteIntoTenMp3sAndReadBack() {
    const QString source = copyOf("cbr_none.mp3", "rich.mp3");
    QVERIFY(RichMp3::Write(source));
    TagSheet copied;
    QCOMPARE(ReadTagSheet(m_media, source, scratch(), copied, nullptr), 1);

    QStringList targets;
    const char* fixtures[] = {"cbr_none.mp3", "cbr_v1.mp3", "cbr_both.mp3", "vbr_v2.mp3", "cover.mp3"};
    // Ten targets cycle through five fixtures with i % 5, so target0 and target5 both start from
    // cbr_none.mp3. Each kind of starting file is written twice, once with a tag already placed by
    // an earlier copy in the same run.
    for (int i = 0; i < 10; ++i) targets << copyOf(fixtures[i % 5], QString("target%1.mp3").arg(i));
    TagWriteFlags all;
    all.setAll();
    const TagUpdateResult result =
        UpdateTagFiles(m_media, targets, 1, copied, all, {false}, nullptr);
    QVERIFY(result.refused.isEmpty());
    QVERIFY(!result.anyMark());
    // The update does not leave its write flags set on the shared MediaInfoService after the run.
    QCOMPARE(m_media.writeFlags.WriteId3v1, false);

    // The reference is the source file as TagLib reads it back, not the sheet. Each target must
    // equal what the source itself stores.
    const Mp3Tags expected = ReadBack(source);
    for (const QString& target : targets) {
        const Mp3Tags got = ReadBack(target);
        QVERIFY(got.hasV1 && got.hasV2);
        QCOMPARE(got.v1, expected.v1);
        QCOMPARE(got.comments, expected.comments);
        QCOMPARE(got.lyrics, expected.lyrics);
        // at() throws std::out_of_range if a target lacks a text frame the source has. Extra text
        // frames in a target are not checked.
        for (const auto& [id, text] : expected.v2texts) QCOMPARE(got.v2texts.at(id), text);
        // The same picture types, each embedded as a bitmap of the full-size picture (cover.mp3's
        // own PNG of type 0 is replaced).
        QCOMPARE(got.pictures.size(), expected.pictures.size());
        for (const auto& [type, bytes] : expected.pictures) {
            // "BM" is the bitmap file signature: every picture is re-embedded as a BMP, whatever
            // format it had in the source.
            QVERIFY(got.pictures.at(type).startsWith("BM"));
            QCOMPARE(got.mimes.at(type), QString("image/bmp"));
            QCOMPARE(ImageSize(got.pictures.at(type)), ImageSize(bytes));
            // Pixel (250, 150) lies inside the 300x200 front cover. A blue channel above 200 there
            // checks the picture's content, not just its size.
            if (type == 3) QVERIFY(QImage::fromData(got.pictures.at(type)).pixelColor(250, 150).blue() > 200);
        }
        // And the row is read as the editor reads it.
        TagSheet again;
        QCOMPARE(ReadTagSheet(m_media, target, scratch(), again, nullptr), 1);
        QCOMPARE(again.id3v2.Lyrics, copied.id3v2.Lyrics);
        QCOMPARE(again.comments, copied.comments);
    }
    QVERIFY(!QFile::exists(scratch()));
}

// Worked rows: "07/12" keeps the part before the slash, leading zero included, and gives "07".
// "A/1" and "/12" give nothing. A genre matches regardless of case ("classic rock" gives 1). Empty
// or unknown genres give -1.
void TestTagEngine::copyRules_data() {
    QTest::addColumn<QString>("v2Track");
    QTest::addColumn<QString>("v1Track");
    QTest::addColumn<QString>("v2Genre");
    QTest::addColumn<int>("genre");
    QTest::newRow("07/12") << "07/12" << "07" << "Hard Rock" << 17;
    QTest::newRow("A/1") << "A/1" << "" << "classic rock" << 1;
    QTest::newRow("3/12") << "3/12" << "3" << "Jazz+Funk" << 5;  // Funk comes first
    QTest::newRow("numeric") << "12" << "12" << "" << -1;
    QTest::newRow("slash first") << "/12" << "" << "Nothing known" << -1;
    QTest::newRow("empty") << "" << "" << "SYNTH POP" << 13;
}

void TestTagEngine::copyRules() {
    QFETCH(QString, v2Track);
    QFETCH(QString, v1Track);
    QFETCH(QString, v2Genre);
    QFETCH(int, genre);
    QCOMPARE(Id3v1TrackFromId3v2(v2Track), v1Track);
    QCOMPARE(Id3v1GenreFromText(v2Genre, m_media.GenreList()), genre);
}

void TestTagEngine::copyButtonsMoveWholeFields() {
    TagSheet sheet;
    sheet.id3v1.Track = "4";
    sheet.id3v1.GenreID = 2;
    // Nothing moves from a tag that is not present.
    CopyId3v2ToId3v1(sheet, m_media.GenreList());
    QVERIFY(!sheet.id3v1.Present);
    // The positional fields are, as the assertions read them: Present, Track "A/1", Title, Artist,
    // Album, four empty fields, Genre "Hard Rock", Year "2010".
    sheet.id3v2 = {true, "A/1", "T2", "Ar2", "Al2", {}, {}, {}, {}, "Hard Rock", "2010"};
    sheet.comments = {{"d", "first text"}, {"e", "second"}};
    CopyId3v2ToId3v1(sheet, m_media.GenreList());
    QVERIFY(sheet.id3v1.Present);
    QCOMPARE(sheet.id3v1.Title, QString("T2"));
    QCOMPARE(sheet.id3v1.Year, QString("2010"));
    QCOMPARE(sheet.id3v1.Track, QString("4"));  // "A/1" gives nothing: kept
    QCOMPARE(sheet.id3v1.GenreID, 17);
    // Only the first comment's text reaches the single ID3v1 comment; its description "d" is
    // dropped.
    QCOMPARE(sheet.id3v1.Comment, QString("first text"));

    sheet.id3v2 = Id3v2Tag();
    sheet.comments.clear();
    // Genre 255 copied to ID3v2 gives an empty genre text. Track "4" and the ID3v1 comment come
    // back as one comment with an empty description.
    sheet.id3v1.GenreID = 255;
    CopyId3v1ToId3v2(sheet, m_media.GenreList());
    QVERIFY(sheet.id3v2.Present);
    QCOMPARE(sheet.id3v2.Track, QString("4"));
    QCOMPARE(sheet.id3v2.Genre, QString());
    QCOMPARE(sheet.comments, (std::vector<TagComment>{{"", "first text"}}));
}

void TestTagEngine::id3v1GenreNotApplicable() {
    const QStringList& genres = m_media.GenreList();
    // Position 148 is the last list entry and maps to ID 255. Other positions map to the same
    // number (17 to 17). Both 150 and 255 map back to position 148.
    QCOMPARE(Id3v1GenreIdAt(148, genres), 255);  // the last entry, "N/A"
    QCOMPARE(Id3v1GenreIdAt(17, genres), 17);
    QCOMPARE(Id3v1GenrePosition(150, genres), 148);
    QCOMPARE(Id3v1GenrePosition(255, genres), 148);
    // Written and read again: N/A stores 255.
    const QString path = copyOf("cbr_v1.mp3", "na.mp3");
    TagSheet sheet;
    QCOMPARE(ReadTagSheet(m_media, path, scratch(), sheet, nullptr), 1);
    sheet.id3v1.GenreID = std::int16_t(Id3v1GenreIdAt(148, genres));
    TagWriteFlags v1;
    v1.WriteId3v1 = true;
    // Only WriteId3v1 is set, so just the ID3v1 tag is rewritten.
    QVERIFY(!UpdateTagFiles(m_media, {path}, 1, sheet, v1, {false}, nullptr).anyMark());
    // Index 6 of Mp3Tags::v1 is the genre number, as ReadBack appends it last.
    QCOMPARE(ReadBack(path).v1.at(6), QString("255"));
}

// Accepted tracks are decimal digits from 0 to 255, leading zeros included. Signs, letters,
// decimals, empty text and 256 are refused.
void TestTagEngine::trackIsCheckedBeforeAnyFileIsTouched_data() {
    QTest::addColumn<QString>("track");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "7a" << false;
    QTest::newRow("negative") << "-1" << false;
    QTest::newRow("decimal") << "1.5" << false;
    QTest::newRow("over 255") << "256" << false;
    QTest::newRow("255") << "255" << true;
    QTest::newRow("leading zero") << "07" << true;
    QTest::newRow("zero") << "0" << true;
}

void TestTagEngine::trackIsCheckedBeforeAnyFileIsTouched() {
    QFETCH(QString, track);
    QFETCH(bool, accepted);
    const QStringList files{copyOf("cbr_both.mp3", "a.mp3"), copyOf("cbr_none.mp3", "b.mp3")};
    // Both files' bytes are joined, so one comparison shows that neither file was touched.
    const QByteArray before = TestEnv::readFile(files[0]) + TestEnv::readFile(files[1]);
    TagSheet sheet;
    sheet.id3v1.Present = true;
    sheet.id3v1.Title = "New";
    sheet.id3v1.Track = track;
    TagWriteFlags all;
    all.setAll();
    // Both files are listed, and the track is invalid for all of them. A refusal must stop the run
    // before the first file is opened for writing.
    const TagUpdateResult result = UpdateTagFiles(m_media, files, 1, sheet, all, {false}, nullptr);
    QCOMPARE(result.refused.isEmpty(), accepted);
    // A refused field is not a write mark: anyMark stays false whether the track is accepted or
    // not.
    QVERIFY(!result.anyMark());
    if (accepted) {
        // The stored track is numeric, so "07" reads back as "7" through toInt.
        QCOMPARE(ReadBack(files[1]).v1.at(5), QString::number(track.toInt()));
    } else {
        QVERIFY(result.refused.contains("Track"));
        // A refused update leaves every byte of both files as it was.
        QCOMPARE(TestEnv::readFile(files[0]) + TestEnv::readFile(files[1]), before);
    }
}

void TestTagEngine::mixedTypesFailWithoutWriting() {
    const QStringList files{copyOf("cbr_both.mp3", "a.mp3"), copyOf("tagged.ogg", "b.ogg")};
    const QByteArray before = TestEnv::readFile(files[0]) + TestEnv::readFile(files[1]);
    TagWriteFlags all;
    all.setAll();
    // An MP3 and an Ogg file under one update with media type 0: the run fails as a whole, with
    // exactly one error message and no byte changed.
    const TagUpdateResult result = UpdateTagFiles(m_media, files, 0, TagSheet(), all, {false}, nullptr);
    QVERIFY(result.writeFailed);
    QCOMPARE(UpdateMessages(result).errors.size(), 1);
    QCOMPARE(TestEnv::readFile(files[0]) + TestEnv::readFile(files[1]), before);
}

void TestTagEngine::stalePictureIsNeverTaken() {
    // A picture left in the scratch file by an earlier file (or run).
    QVERIFY(TestEnv::writeFile(scratch(), RichMp3::BackCover()));
    const QString bare = copyOf("cbr_none.mp3", "bare.mp3");
    TagSheet sheet;
    QCOMPARE(ReadTagSheet(m_media, bare, scratch(), sheet, nullptr), 1);
    // Every picture slot of a file without pictures stays empty, whatever the scratch file holds.
    for (const TagPicture& picture : sheet.pictures) QVERIFY(!picture.present() && picture.data.isEmpty());
    // Nor is it embedded into another file by an update.
    QVERIFY(TestEnv::writeFile(scratch(), RichMp3::BackCover()));
    const QString other = copyOf("cover.mp3", "other.mp3");
    TagWriteFlags images;
    images.WriteImages = true;
    // Only WriteImages is set, and the sheet has no pictures. cover.mp3's own picture is therefore
    // removed, and the stale scratch picture is not embedded in its place.
    QVERIFY(!UpdateTagFiles(m_media, {other}, 1, sheet, images, {false}, nullptr).anyMark());
    QVERIFY(ReadBack(other).pictures.empty());
}

void TestTagEngine::readOnlyFile() {
    const QString path = copyOf("cbr_both.mp3", "ro.mp3");
    // ReadOwner | ReadGroup sets no write bit, so the file is read-only to its owner.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    const QByteArray before = TestEnv::readFile(path);
    TagSheet sheet;
    QCOMPARE(ReadTagSheet(m_media, path, scratch(), sheet, nullptr), 1);
    sheet.id3v2.Title = "Changed";
    TagWriteFlags all;
    all.setAll();

    // With {false} the write fails as an I/O error, not as an attribute error, and the file's
    // bytes stay as they were.
    TagUpdateResult result = UpdateTagFiles(m_media, {path}, 1, sheet, all, {false}, nullptr);
    QVERIFY(result.writeFailed);
    QVERIFY(!result.attributeFailed);
    QCOMPARE(result.failedFiles, QStringList{path});
    const TagUpdateMessages messages = UpdateMessages(result);
    QCOMPARE(messages.errors, QStringList{"Updating some of the tags failed due to an I/O access error\n"
                                          "Please check files are not in use or Read-Only and try again"});
    QVERIFY(messages.information.startsWith("If the files were set as Read-Only"));
    QCOMPARE(TestEnv::readFile(path), before);

    // With {true} the same update succeeds, and afterwards the file again has no owner write bit.
    result = UpdateTagFiles(m_media, {path}, 1, sheet, all, {true}, nullptr);
    QVERIFY(!result.anyMark());
    QCOMPARE(ReadBack(path).v2texts.at("TIT2"), QString("Changed"));
    QVERIFY(!(QFile::permissions(path) & QFile::WriteOwner));
}

void TestTagEngine::writeCutShortBySizeLimitIsReported() {
    const QString path = copyOf("cbr_none.mp3", "limited.mp3");
    const qint64 size = QFileInfo(path).size();
    TagSheet sheet;
    QCOMPARE(ReadTagSheet(m_media, path, scratch(), sheet, nullptr), 1);
    // A picture of some 6 KB: smaller than the limit on its own, but the tag that holds it
    // makes the file grow past the limit.
    sheet.pictures[3].data = RichMp3::ImageBytes(50, 40, "BMP", Qt::blue);
    sheet.pictures[3].sizeText = "6 KB";
    QVERIFY(BitmapForm(sheet.pictures[3].data).size() < size);
    TagWriteFlags images;
    images.WriteImages = true;

    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored so that a write past the limit fails with an error rather than ending the
    // test process.
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    // Only the soft limit is lowered, to the file's size plus 4000 bytes, which leaves rlim_max
    // free to restore it.
    limited.rlim_cur = rlim_t(size + 4000);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const TagUpdateResult result = UpdateTagFiles(m_media, {path}, 1, sheet, images, {false}, nullptr);
    // The limit and the handler are restored before any assertion. A failing QVERIFY returns
    // early, which would leave the limit in force for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);

    QVERIFY(result.writeFailed);
    QCOMPARE(result.failedFiles, QStringList{path});
    // Cut short, but still an MP3 the program reads.
    QVERIFY(QFileInfo(path).size() <= size + 4000);
    QCOMPARE(m_media.ReadMediaInfo(path), 1);
    QVERIFY(m_media.mpeg.Found);
}

void TestTagEngine::oggAndFlacPanes() {
    const QString ogg = copyOf("tagged.ogg", "a.ogg");
    const QString flac = copyOf("tagged.flac", "a.flac");
    TagSheet sheet;
    // The sheet is reused: each read fills only the pane of its own type, so the Ogg title
    // survives the FLAC read.
    QCOMPARE(ReadTagSheet(m_media, ogg, scratch(), sheet, nullptr), 6);
    QCOMPARE(sheet.ogg.Title, QString("Ogg Title"));
    QCOMPARE(ReadTagSheet(m_media, flac, scratch(), sheet, nullptr), 4);
    QCOMPARE(sheet.flac.Genre, QString("Blues"));
    QCOMPARE(sheet.ogg.Title, QString("Ogg Title"));  // the other pane keeps its values
    sheet.ogg.Title = "New Ogg";
    sheet.flac.Description = "Flac comment";
    TagWriteFlags all;
    all.setAll();
    const QString ogg2 = copyOf("bare.ogg", "b.ogg");
    // Both Ogg files take the whole Ogg pane, so the bare file also gets the artist it never had.
    QVERIFY(!UpdateTagFiles(m_media, {ogg, ogg2}, 6, sheet, all, {false}, nullptr).anyMark());
    QVERIFY(!UpdateTagFiles(m_media, {flac}, 4, sheet, all, {false}, nullptr).anyMark());
    for (const QString& path : {ogg, ogg2}) {
        QCOMPARE(m_media.ReadMediaInfo(path), 6);
        QCOMPARE(m_media.oggTag.Title, QString("New Ogg"));
        QCOMPARE(m_media.oggTag.Artist, QString("Ogg Artist"));
    }
    QCOMPARE(m_media.ReadMediaInfo(flac), 4);
    QCOMPARE(m_media.flacTag.Description, QString("Flac comment"));
}

void TestTagEngine::shortcuts_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // Title case runs over the whole path, where only blanks start a word: the letter after
    // the last "/" stays small, as it always did after the last backslash.
    QTest::newRow("plain") << "/music/rock/my good SONG.mp3" << "my Good Song";
    QTest::newRow("upper-case extension") << "/music/THE song.MP3" << "the Song";
    // "a.b" keeps its inner dot and lower case: only ".mp3" is removed, and dots start no word.
    QTest::newRow("dots start no word") << "/music/a.b.mp3" << "a.b";
    // ".mp3" is removed wherever it occurs, not just at the end, so "x.mp3 y.mp3" gives "x Y".
    QTest::newRow("extension inside") << "/music/x.mp3 y.mp3" << "x Y";
    QTest::newRow("blank in folder") << "/my music/Song.flac" << "song";
}

void TestTagEngine::shortcuts() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TitleFromPath(path), title);
    // The trailing slash is ignored, and the last folder name is taken as written.
    QCOMPARE(FolderNameShortcut("/music/Best Of/"), QString("Best Of"));
}

void TestTagEngine::urls_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");
    QTest::newRow("http") << "http://example.com/a?b=1" << "http://example.com/a?b=1";
    QTest::newRow("https") << "HTTPS://example.com/" << "https://example.com/";
    QTest::newRow("no scheme") << "example.com/band" << "http://example.com/band";
    QTest::newRow("file") << "file:///etc/passwd" << "";
    QTest::newRow("local path") << "/usr/bin/xterm" << "";
    QTest::newRow("other scheme") << "javascript:alert(1)" << "";
    QTest::newRow("program scheme") << "steam://run/1" << "";
    QTest::newRow("empty") << "" << "";
}

void TestTagEngine::urls() {
    QFETCH(QString, text);
    QFETCH(QString, url);
    QCOMPARE(FieldUrl(text).toString(), url);
    // The query is percent-encoded: "/" becomes %2F, " " becomes %20, "&" becomes %26 and "#"
    // becomes %23. Only the tail is checked, so the host is not pinned.
    const QByteArray search = WebSearchUrl("AC/DC & friends #1").toEncoded();
    QVERIFY(search.endsWith("/search?hl=en&q=AC%2FDC%20%26%20friends%20%231"));
    QVERIFY(WebSearchUrl("").isEmpty());
}

QTEST_GUILESS_MAIN(TestTagEngine)
#include "tst_tagengine.moc"
