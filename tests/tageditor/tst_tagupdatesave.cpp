// The tag editor's Update writes each file with one save: the comments and pictures join the
// save of the tags. Checked against the write in steps (comments and pictures saved with the
// ID3v2 tag first, pictures through a scratch file, then the tags) over a table of real
// files and flags, frame for frame; a failure part-way saves nothing; and the rows made from
// the files as the write left them equal rows read afresh.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "core/playlist/mainlist.h"
#include "core/util/safewrite.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "richmp3.h"
#include "testenv.h"
#include "tools/tageditor/mainlisttagrows.h"
#include "tools/tageditor/tagsheet.h"
#include "tools/tageditor/tagupdate.h"

namespace {

// What an MP3 holds: its ID3v1 tag's bytes, its ID3v2 frames (each as TagLib renders it,
// sorted, since the order of frames in a tag carries no meaning) and the bytes between.
struct Mp3Contents {
    QByteArray id3v1;
    QList<QByteArray> id3v2Frames;
    bool hasId3v2 = false;
    QByteArray audio;
};

Mp3Contents ContentsOf(const QString& path) {
    Mp3Contents c;
    const QByteArray bytes = TestEnv::readFile(path);
    TagLib::MPEG::File file(PathToBytes(path).constData());
    qsizetype start = 0;
    qsizetype end = bytes.size();
    if (file.hasID3v1Tag()) {
        c.id3v1 = bytes.right(128);
        end -= 128;
    }
    c.hasId3v2 = file.hasID3v2Tag();
    if (c.hasId3v2) {
        start = qsizetype(file.ID3v2Tag()->header()->completeTagSize());
        for (const TagLib::ID3v2::Frame* frame : file.ID3v2Tag()->frameList()) {
            const TagLib::ByteVector rendered = frame->render();
            c.id3v2Frames << QByteArray(rendered.data(), qsizetype(rendered.size()));
        }
        std::sort(c.id3v2Frames.begin(), c.id3v2Frames.end());
    }
    c.audio = bytes.mid(start, end - start);
    return c;
}

// The write in steps, as the editor did it before: with comments or pictures, the file is
// loaded, they are replaced (each picture saved as a bitmap to a scratch file and embedded
// from there) and the ID3v2 tag saved; then WriteMediaTags writes the tags.
bool WriteInSteps(MediaInfoService& media, const QString& file, const TagSheet& sheet, const TagWriteFlags& flags,
                  const QString& scratch) {
    AudioComponent& c = media.component();
    bool ok = true;
    if (flags.WriteComments || flags.WriteImages) {
        ok = c.ReadMPEGFromFile(file);
        if (flags.WriteComments) {
            ok = c.ID3v2DeleteComments() && ok;
            int index = 1;
            for (const TagComment& comment : sheet.comments)
                ok = c.ID3v2Comment(index++, "ENG", comment.description, comment.text) && ok;
        }
        for (int type = 0; flags.WriteImages && type < kPictureTypeCount; ++type) {
            const TagPicture& picture = sheet.pictures[size_t(type)];
            if (picture.present())
                ok = WriteFileSafely(scratch, BitmapForm(picture.data)) && c.ID3v2SavePictureWithType(scratch, type) &&
                     ok;
            else
                ok = c.ID3v2DeletePictureFrame(type) && ok;
            QFile::remove(scratch);
        }
        ok = c.SaveID3v2ToFile(file) && ok;
    }
    RecordsFromSheet(sheet, media);
    media.writeFlags = flags;
    ok = media.WriteMediaTags(file) != MediaNone && ok;
    media.writeFlags.clear();
    return ok;
}

enum SheetChange { AsRead, Edited, NoId3v1, NoId3v2 };

TagWriteFlags FlagsOf(const QString& names) {
    TagWriteFlags f;
    if (names == "all") {
        f.setAll();
        return f;
    }
    f.WriteId3v1 = names.contains("v1");
    f.WriteId3v2 = names.contains("v2");
    f.WriteComments = names.contains("comments");
    f.WriteImages = names.contains("images");
    return f;
}

bool SameRow(const PlaylistRow& a, const PlaylistRow& b) {
    return a.texts == b.texts && a.state == b.state && a.ghosted == b.ghosted && a.seconds == b.seconds &&
           a.bytes == b.bytes;
}

}  // namespace

class TestTagUpdateSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void oneSaveWritesWhatTheStepsWrote_data();
    void oneSaveWritesWhatTheStepsWrote();
    void failurePartWaySavesNothing();
    void rowsFromTheWriteEqualFreshRows();

private:
    QString copyOf(const QString& fixture, const QString& name);
    QString scratch() const { return m_dir->filePath("krvple_ti.bmp"); }
    TagSheet richSheet();

    AudioComponent m_component;
    MediaInfoService m_media{m_component};
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTagUpdateSave::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestTagUpdateSave::copyOf(const QString& fixture, const QString& name) {
    const QString path = m_dir->filePath(name);
    if (!QFile::copy(TestEnv::fixture(fixture), path)) return QString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// ID3v1, every ID3v2 text field, lyrics, three comments and three pictures (JPEG and PNG).
TagSheet TestTagUpdateSave::richSheet() {
    const QString source = copyOf("cbr_none.mp3", "source.mp3");
    TagSheet sheet;
    if (!RichMp3::Write(source) || ReadTagSheet(m_media, source, scratch(), sheet, nullptr) != MediaMp3)
        qWarning("the rich MP3 could not be made");
    return sheet;
}

void TestTagUpdateSave::oneSaveWritesWhatTheStepsWrote_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("richTarget");  // the target gets the rich tags first
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("flags");
    QTest::newRow("everything into a bare file") << "cbr_none.mp3" << false << int(AsRead) << "all";
    QTest::newRow("everything over a PNG picture") << "cover.mp3" << false << int(AsRead) << "all";
    QTest::newRow("edited over ID3v1 and ID3v2.4") << "cbr_none.mp3" << true << int(Edited) << "all";
    QTest::newRow("ID3v1 removed") << "cbr_both.mp3" << false << int(NoId3v1) << "all";
    QTest::newRow("ID3v2 removed with its comments") << "cbr_none.mp3" << true << int(NoId3v2) << "all";
    QTest::newRow("pictures only") << "cbr_both.mp3" << false << int(Edited) << "images";
    QTest::newRow("comments only") << "vbr_v2.mp3" << false << int(Edited) << "comments";
    QTest::newRow("lyrics pane") << "cbr_v1.mp3" << true << int(Edited) << "v2";
    QTest::newRow("ID3v1 pane") << "cbr_both.mp3" << false << int(AsRead) << "v1";
}

void TestTagUpdateSave::oneSaveWritesWhatTheStepsWrote() {
    QFETCH(QString, fixture);
    QFETCH(bool, richTarget);
    QFETCH(int, change);
    QFETCH(QString, flags);
    TagSheet sheet = richSheet();
    switch (SheetChange(change)) {
        case Edited:
            sheet.id3v2.Title = "Edited title";
            sheet.id3v2.Lyrics = "New lyrics\nline two";
            sheet.id3v1.Title = "A title longer than thirty characters, cut";
            sheet.comments.erase(sheet.comments.begin());
            sheet.comments.push_back({"added", "Added \u4e2d comment"});
            sheet.pictures[4] = TagPicture();
            sheet.pictures[5] = {RichMp3::ImageBytes(20, 10, "PNG", Qt::magenta), "1 KB"};
            break;
        case NoId3v1:
            sheet.id3v1.Present = false;
            break;
        case NoId3v2:
            sheet.id3v2.Present = false;
            break;
        case AsRead:
            break;
    }
    const QString inSteps = copyOf(fixture, "steps.mp3");
    const QString inOne = copyOf(fixture, "one.mp3");
    if (richTarget) QVERIFY(RichMp3::Write(inSteps) && RichMp3::Write(inOne));
    QCOMPARE(TestEnv::readFile(inSteps), TestEnv::readFile(inOne));
    const TagWriteFlags write = FlagsOf(flags);

    QVERIFY(WriteInSteps(m_media, inSteps, sheet, write, scratch()));
    const TagUpdateResult result = UpdateTagFiles(m_media, {inOne}, MediaMp3, sheet, write, {false}, nullptr);
    QVERIFY(!result.anyMark());

    const Mp3Contents expected = ContentsOf(inSteps);
    const Mp3Contents got = ContentsOf(inOne);
    QCOMPARE(got.id3v1, expected.id3v1);
    QCOMPARE(got.hasId3v2, expected.hasId3v2);
    QCOMPARE(got.id3v2Frames.size(), expected.id3v2Frames.size());
    QCOMPARE(got.id3v2Frames, expected.id3v2Frames);
    QCOMPARE(got.audio, expected.audio);
    if (SheetChange(change) == NoId3v2) QVERIFY(!got.hasId3v2);
    if (SheetChange(change) == NoId3v1) QVERIFY(got.id3v1.isEmpty());
}

void TestTagUpdateSave::failurePartWaySavesNothing() {
    TagSheet sheet = richSheet();
    sheet.id3v2.Title = "Never written";
    // Bytes that are no image stay as they are; these are over the 16 MiB a picture may have,
    // so embedding them fails after the tags and comments were already put.
    sheet.pictures[7] = {QByteArray(17 * 1024 * 1024, 'x'), "17 MB"};
    const QStringList files{copyOf("cbr_both.mp3", "a.mp3"), copyOf("vbr_v2.mp3", "b.mp3")};
    const QByteArray before = TestEnv::readFile(files[0]) + TestEnv::readFile(files[1]);
    TagWriteFlags all;
    all.setAll();
    const TagUpdateResult result = UpdateTagFiles(m_media, files, MediaMp3, sheet, all, {false}, nullptr);
    QVERIFY(result.writeFailed);
    QCOMPARE(result.failedFiles, files);
    QCOMPARE(TestEnv::readFile(files[0]) + TestEnv::readFile(files[1]), before);
}

void TestTagUpdateSave::rowsFromTheWriteEqualFreshRows() {
    TagSheet sheet = richSheet();
    // No ID3v2 tag: the rows show the ID3v1 texts as stored (cut to 30 characters, Latin-1).
    sheet.id3v2.Present = false;
    sheet.id3v1.Title = "\u4e2d A title longer than thirty characters";
    sheet.id3v1.Artist = "Art\u00e9ist";
    const QStringList fixtures{"cbr_none.mp3", "cbr_v1.mp3", "cbr_both.mp3", "vbr_v2.mp3", "cover.mp3"};
    MainList list;
    list.setMediaInfoService(&m_media);
    for (int i = 0; i < fixtures.size(); ++i) list.AddFile(copyOf(fixtures[i], QString("f%1.MP3").arg(i)), 0, 0);
    // A read-only file is not written and is read again.
    const QString readOnly = copyOf("cbr_both.mp3", "ro.mp3");
    list.AddFile(readOnly, 0, 0);
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    // The opened picture in the scratch file stays as it is.
    QVERIFY(TestEnv::writeFile(scratch(), RichMp3::BackCover()));
    list.selectionModel()->select(QItemSelection(list.model()->index(0, 0), list.model()->index(list.count() - 1, 0)),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const TagEditRows edit = SelectedTagEditRows(list);
    QCOMPARE(edit.files.size(), fixtures.size() + 1);

    for (bool id3v2 : {false, true}) {
        sheet.id3v2.Present = id3v2;
        TagWriteFlags all;
        all.setAll();
        TagUpdateOptions options{false};
        options.keepRows = true;
        const TagUpdateResult result = UpdateTagFiles(m_media, edit.files, MediaMp3, sheet, all, options, nullptr);
        QCOMPARE(result.failedFiles, QStringList{readOnly});
        QCOMPARE(result.rows.size(), size_t(edit.files.size()));
        QVERIFY(!result.rows.back().has_value());
        ReReadTagEditRows(list, edit, result.rows);
        for (size_t i = 0; i < edit.rows.size(); ++i) {
            const int row = edit.rows[i];
            QVERIFY(i + 1 == edit.rows.size() || result.rows[i].has_value());
            const PlaylistRow fresh = list.MakeRow(edit.files.at(int(i)), row + 1);
            QVERIFY2(SameRow(list.model()->row(row), fresh), qPrintable(edit.files.at(int(i))));
        }
        const QString title = list.model()->row(0).text(ColTitle);
        if (id3v2)
            QCOMPARE(title, sheet.id3v2.Title);
        else
            QCOMPARE(title.size(), 30);
    }
    QCOMPARE(TestEnv::readFile(scratch()), RichMp3::BackCover());
}

QTEST_GUILESS_MAIN(TestTagUpdateSave)
#include "tst_tagupdatesave.moc"
