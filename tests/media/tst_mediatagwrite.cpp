// Writing tag records back to copies of real files, and reading them again.

#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "testenv.h"

// The service is built on the one AudioComponent, and genreBeyondTheListReadsAsNone writes through
// that component and then reads through the service. The tests therefore see the component state
// the service's last read left behind.
class TestMediaTagWrite : public QObject {
    Q_OBJECT

private slots:
    void init();
    void id3v1RoundTrip();
    void id3v2RoundTrip();
    void id3v1TextsAreWindows1252();
    void id3v1TrackMustBeANumber_data();
    void id3v1TrackMustBeANumber();
    void id3v1TrackIsCut_data();
    void id3v1TrackIsCut();
    void removingTags();
    void genreBeyondTheListReadsAsNone();
    void oggRoundTripAndRemoval();
    void flacRoundTripNeverRemoves();
    void writesOnlyWhatTheFlagsSay();
    void failuresAnswer100();
    void amendmentJoinsTheOneSave();
    void failedAmendmentSavesNothing();

private:
    QString copyOf(const QString& fixture, const QString& name = QString());

    // m_component is declared before m_service, so it is constructed first and the reference
    // m_service receives points at a live object. Swapping the two declarations would hand over a
    // component not yet constructed.
    AudioComponent m_component;
    MediaInfoService m_service{m_component};
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMediaTagWrite::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The test object, and with it m_service, lives across all test functions, and the service
    // never resets its write flags itself. Clearing them here keeps one test's flags out of the
    // next; tag fields are not reset and are handled per test.
    m_service.writeFlags.clear();
}

// Copies a fixture into the test folder, under its own name or under name, and returns an empty
// string if the copy fails. Owner read and write are set so a copy can be tagged whatever the
// fixture's permissions, and failuresAnswer100 can later take write access away again.
QString TestMediaTagWrite::copyOf(const QString& fixture, const QString& name) {
    const QString path = m_dir->filePath(name.isEmpty() ? fixture : name);
    if (!QFile::copy(TestEnv::fixture(fixture), path)) return QString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void TestMediaTagWrite::id3v1RoundTrip() {
    const QString path = copyOf("cbr_none.mp3");
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    QVERIFY(!m_service.id3v1.Present);
    // The tag is reset to defaults, because fields from earlier tests remain in the service.
    m_service.id3v1 = Id3v1Tag();
    m_service.id3v1.Present = true;
    m_service.id3v1.Title = "Written Title";
    m_service.id3v1.Artist = "Written Artist";
    m_service.id3v1.Album = "Written Album";
    m_service.id3v1.Comment = "A comment";
    m_service.id3v1.Year = "1987";
    m_service.id3v1.Track = "12";
    m_service.id3v1.GenreID = 9;
    m_service.writeFlags.WriteId3v1 = true;
    QCOMPARE(m_service.WriteMediaTags(path), 1);

    // The fields are cleared and the file is read again, so every value checked below comes from
    // the file, not from memory.
    m_service.id3v1 = Id3v1Tag();
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    QVERIFY(m_service.id3v1.Present);
    QVERIFY(!m_service.id3v2.Present);
    QCOMPARE(m_service.id3v1.Title, QStringLiteral("Written Title"));
    QCOMPARE(m_service.id3v1.Artist, QStringLiteral("Written Artist"));
    QCOMPARE(m_service.id3v1.Album, QStringLiteral("Written Album"));
    QCOMPARE(m_service.id3v1.Comment, QStringLiteral("A comment"));
    QCOMPARE(m_service.id3v1.Year, QStringLiteral("1987"));
    QCOMPARE(m_service.id3v1.Track, QStringLiteral("12"));
    QCOMPARE(m_service.id3v1.GenreID, std::int16_t(9));
    QCOMPARE(m_service.id3v1.GenreText, QStringLiteral("Metal"));
    QCOMPARE(m_service.id3v1.Version, std::int16_t(11));
    // ID3v1 is a fixed 128-byte block at the end of the file. Adding one to an untagged file must
    // grow it by exactly 128 bytes, leaving the audio before it alone.
    QCOMPARE(QFile(path).size(), QFile(TestEnv::fixture("cbr_none.mp3")).size() + 128);

    MediaInfo info;
    // The file has no ID3v2 tag, so GetMediaInfo's Title and Track come from the ID3v1 tag just
    // written.
    QCOMPARE(m_service.GetMediaInfo(path, info), 1);
    QCOMPARE(info.Title, QStringLiteral("Written Title"));
    QCOMPARE(info.Track, QStringLiteral("12"));
}

void TestMediaTagWrite::id3v2RoundTrip() {
    // cbr_v1.mp3 already carries an ID3v1 tag titled "Cbr Title", which must survive a write
    // limited to ID3v2.
    const QString path = copyOf("cbr_v1.mp3");
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    Id3v2Tag tag;
    tag.Present = true;
    tag.Track = "3/12";
    tag.Title = QString::fromUtf8("Ünïcödé title – ♫");
    tag.Artist = "Artist";
    tag.Album = "Album";
    tag.Composer = "Composer";
    tag.OriginalArtist = "Original";
    tag.Copyright = "(c) Someone";
    tag.Encoder = "Encoded by me";
    tag.Genre = "Hard Rock";
    tag.Year = "2004";
    tag.Textwriter = "Lyricist";
    tag.AudiofileURL = "http://example.org/file";
    tag.ArtistURL = "http://example.org/artist";
    tag.Publisher = "Label";
    tag.Category = "Grouping";
    tag.BPM = "120";
    tag.Mediatype = "CD";
    tag.Lyrics = QString::fromUtf8("First line\nSecond line ✓");
    m_service.id3v2 = tag;
    m_service.writeFlags.WriteId3v2 = true;
    QCOMPARE(m_service.WriteMediaTags(path), 1);

    m_service.id3v2 = Id3v2Tag();
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    const Id3v2Tag& back = m_service.id3v2;
    QVERIFY(back.Present);
    QCOMPARE(back.Track, tag.Track);
    QCOMPARE(back.Title, tag.Title);
    QCOMPARE(back.Artist, tag.Artist);
    QCOMPARE(back.Album, tag.Album);
    QCOMPARE(back.Composer, tag.Composer);
    QCOMPARE(back.OriginalArtist, tag.OriginalArtist);
    QCOMPARE(back.Copyright, tag.Copyright);
    QCOMPARE(back.Encoder, tag.Encoder);
    QCOMPARE(back.Genre, tag.Genre);
    QCOMPARE(back.Year, tag.Year);
    QCOMPARE(back.Textwriter, tag.Textwriter);
    QCOMPARE(back.AudiofileURL, tag.AudiofileURL);
    QCOMPARE(back.ArtistURL, tag.ArtistURL);
    QCOMPARE(back.Publisher, tag.Publisher);
    QCOMPARE(back.Category, tag.Category);
    QCOMPARE(back.BPM, tag.BPM);
    QCOMPARE(back.Mediatype, tag.Mediatype);
    QCOMPARE(back.Lyrics, tag.Lyrics);
    // The ID3v1 tag was not part of the write and is still there.
    QVERIFY(m_service.id3v1.Present);
    QCOMPARE(m_service.id3v1.Title, QStringLiteral("Cbr Title"));

    // Emptied fields and lyrics disappear from the tag.
    m_service.id3v2.Lyrics.clear();
    m_service.id3v2.Composer.clear();
    // WriteId3v2 is still set from the first write, and the remaining fields come from the reread.
    // This second write therefore sends the same tag with only Lyrics and Composer emptied.
    QCOMPARE(m_service.WriteMediaTags(path), 1);
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    QVERIFY(m_service.id3v2.Lyrics.isEmpty());
    QVERIFY(m_service.id3v2.Composer.isEmpty());
    QCOMPARE(m_service.id3v2.Artist, QStringLiteral("Artist"));
}

void TestMediaTagWrite::id3v1TextsAreWindows1252() {
    const QString path = copyOf("cbr_none.mp3");
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    m_service.id3v1.Present = true;
    m_service.id3v1.Title = QString::fromUtf8("€ “Zoë” – ♫");
    m_service.id3v1.Track = "1";
    m_service.writeFlags.WriteId3v1 = true;
    QCOMPARE(m_service.WriteMediaTags(path), 1);
    const QByteArray bytes = TestEnv::readFile(path);
    // An ID3v1 tag starts with a 3-byte marker followed by the 30-byte title, so size minus 125 is
    // the title's first byte. These 11 bytes are the title in Windows-1252, with the last
    // character, which has no form there, written as '?'.
    QCOMPARE(bytes.mid(bytes.size() - 125, 11), QByteArray("\x80 \x93Zo\xeb\x94 \x96 ?"));
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    // Reading back decodes the same code page, so only the character that became '?' is lost.
    QCOMPARE(m_service.id3v1.Title, QString::fromUtf8("€ “Zoë” – ?"));
}

// clang-format off
void TestMediaTagWrite::id3v1TrackMustBeANumber_data()
{
    QTest::addColumn<QString>("track");
    // These rows are an empty text, letters, and "07/12" with a slash. id3v2RoundTrip stores
    // "3/12" as an ID3v2 track, but the ID3v1 track must be a plain number.
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("07/12") << "07/12";
}
// clang-format on

// A track text that is no number makes the whole write fail with the reported 100, and
// nothing, not even the ID3v2 part, reaches the file.
void TestMediaTagWrite::id3v1TrackMustBeANumber() {
    QFETCH(QString, track);
    // cbr_both.mp3 carries both tags, so the byte comparison would show a partial write of either
    // one.
    const QString path = copyOf("cbr_both.mp3");
    const QByteArray before = TestEnv::readFile(path);
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    m_service.id3v1.Title = "Changed";
    m_service.id3v1.Track = track;
    m_service.id3v2.Title = "Changed too";
    m_service.writeFlags.WriteId3v1 = true;
    m_service.writeFlags.WriteId3v2 = true;
    QCOMPARE(m_service.WriteMediaTags(path), 100);
    QCOMPARE(TestEnv::readFile(path), before);
}

// clang-format off
void TestMediaTagWrite::id3v1TrackIsCut_data()
{
    // Each row pairs the track text given with the text stored. A fraction keeps its whole part,
    // surrounding spaces go, and a value above 30000 becomes 0.
    QTest::addColumn<QString>("track");
    QTest::addColumn<QString>("stored");
    QTest::newRow("whole part") << "7.9" << "7";
    QTest::newRow("spaces") << " 5 " << "5";
    QTest::newRow("above 30000") << "30001" << "0";
}
// clang-format on

void TestMediaTagWrite::id3v1TrackIsCut() {
    QFETCH(QString, track);
    const QString path = copyOf("cbr_v1.mp3");
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    m_service.id3v1.Track = track;
    m_service.writeFlags.WriteId3v1 = true;
    QCOMPARE(m_service.WriteMediaTags(path), 1);
    // Nothing is read again before this check. The write itself puts the stored form back into
    // id3v1.Track, which QTEST compares with the "stored" column.
    QTEST(m_service.id3v1.Track, "stored");
}

void TestMediaTagWrite::removingTags() {
    const QString path = copyOf("cbr_both.mp3");
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    m_service.id3v1.Present = false;
    m_service.id3v2.Present = false;
    m_service.writeFlags.WriteId3v1 = true;
    m_service.writeFlags.WriteId3v2 = true;
    QCOMPARE(m_service.WriteMediaTags(path), 1);
    // Removing both tags from cbr_both.mp3 must give cbr_none.mp3 byte for byte, so removal
    // deletes the tag bytes completely and leaves nothing behind.
    QCOMPARE(TestEnv::readFile(path), TestEnv::readFile(TestEnv::fixture("cbr_none.mp3")));

    MediaInfo info;
    QCOMPARE(m_service.GetMediaInfo(path, info), 1);
    QVERIFY(!m_service.id3v1.Present);
    QVERIFY(!m_service.id3v2.Present);
    // Without any tag, GetMediaInfo reports "-" as the title and "0" as the track. The duration
    // still comes from the audio itself.
    QCOMPARE(info.Title, QStringLiteral("-"));
    QCOMPARE(info.Track, QStringLiteral("0"));
    QCOMPARE(info.Duration, 1);
}

void TestMediaTagWrite::genreBeyondTheListReadsAsNone() {
    const QString path = copyOf("cbr_v1.mp3");
    QVERIFY(m_component.ReadMPEGFromFile(path));
    // The value goes in through the component and its own save, so 200 reaches the file unchanged
    // by the service.
    m_component.SetID3v1GenreID(200);
    QVERIFY(m_component.SaveID3v1ToFile(path));
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    // The service's read refilled the shared component, which still reports the raw 200. The
    // service's own field maps a value beyond the list to 255.
    QCOMPARE(m_component.ID3v1GenreID(), 200);
    QCOMPARE(m_service.id3v1.GenreID, std::int16_t(255));

    // 147 is the last name of the list and stays as it is.
    m_component.SetID3v1GenreID(147);
    QVERIFY(m_component.SaveID3v1ToFile(path));
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    QCOMPARE(m_service.id3v1.GenreID, std::int16_t(147));

    // "No genre" written as 255 reads back as 255.
    m_service.id3v1.GenreID = 255;
    m_service.writeFlags.WriteId3v1 = true;
    QCOMPARE(m_service.WriteMediaTags(path), 1);
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    QCOMPARE(m_service.id3v1.GenreID, std::int16_t(255));
    QVERIFY(m_service.id3v1.GenreText.isEmpty());
}

void TestMediaTagWrite::oggRoundTripAndRemoval() {
    const QString path = copyOf("bare.ogg");
    // ReadMediaInfo answers 6 for this Ogg fixture, and every write to the file is expected to
    // answer the same code.
    QCOMPARE(m_service.ReadMediaInfo(path), 6);
    const QString vendor = m_service.oggTag.Vendor;
    OggTag tag;
    tag.Present = true;
    tag.Album = "Ogg Album";
    tag.Artist = QString::fromUtf8("Björk");
    tag.Comment = "Comment";
    tag.Description = "Description";
    tag.Genre = "Ambient";
    tag.Performer = "Performer";
    tag.Title = "Title";
    tag.Track = "4";
    // Vendor is set but not written, and the reread below must still show the vendor captured
    // before the write.
    tag.Vendor = "ignored";
    m_service.oggTag = tag;
    m_service.writeFlags.WriteOgg = true;
    QCOMPARE(m_service.WriteMediaTags(path), 6);

    m_service.oggTag = OggTag();
    QCOMPARE(m_service.ReadMediaInfo(path), 6);
    const OggTag& back = m_service.oggTag;
    QCOMPARE(back.Album, tag.Album);
    QCOMPARE(back.Artist, tag.Artist);
    QCOMPARE(back.Comment, tag.Comment);
    QCOMPARE(back.Description, tag.Description);
    QCOMPARE(back.Genre, tag.Genre);
    QCOMPARE(back.Performer, tag.Performer);
    QCOMPARE(back.Title, tag.Title);
    QCOMPARE(back.Track, tag.Track);
    QCOMPARE(back.Vendor, vendor);  // the encoder's own string stays
    QCOMPARE(m_service.ogg.Duration, 1);

    // WriteOgg is still set from the first write, so marking the tag absent removes the comments.
    // GetMediaInfo then falls back to "-".
    m_service.oggTag.Present = false;
    QCOMPARE(m_service.WriteMediaTags(path), 6);
    MediaInfo info;
    QCOMPARE(m_service.GetMediaInfo(path, info), 6);
    QCOMPARE(info.Title, QStringLiteral("-"));
    QCOMPARE(info.Artist, QStringLiteral("-"));
}

void TestMediaTagWrite::flacRoundTripNeverRemoves() {
    const QString path = copyOf("tagged.flac");
    // ReadMediaInfo answers 4 for this FLAC fixture.
    QCOMPARE(m_service.ReadMediaInfo(path), 4);
    FlacTag tag;
    tag.Present = true;
    tag.Album = "A";
    tag.Artist = "B";
    tag.Contact = "C";
    tag.Copyright = "D";
    tag.Description = "E";
    tag.Genre = "F";
    tag.Location = "G";
    tag.Organization = "H";
    tag.Performer = "I";
    tag.Title = QString::fromUtf8("J – ü");
    tag.TrackNumber = "11";
    tag.Version = "K";
    m_service.flacTag = tag;
    m_service.writeFlags.WriteFlac = true;
    QCOMPARE(m_service.WriteMediaTags(path), 4);

    m_service.flacTag = FlacTag();
    QCOMPARE(m_service.ReadMediaInfo(path), 4);
    const FlacTag& back = m_service.flacTag;
    QVERIFY(back.Present);
    QCOMPARE(back.Album, tag.Album);
    QCOMPARE(back.Artist, tag.Artist);
    QCOMPARE(back.Contact, tag.Contact);
    QCOMPARE(back.Copyright, tag.Copyright);
    QCOMPARE(back.Description, tag.Description);
    QCOMPARE(back.Genre, tag.Genre);
    QCOMPARE(back.Location, tag.Location);
    QCOMPARE(back.Organization, tag.Organization);
    QCOMPARE(back.Performer, tag.Performer);
    QCOMPARE(back.Title, tag.Title);
    QCOMPARE(back.TrackNumber, tag.TrackNumber);
    QCOMPARE(back.Version, tag.Version);
    // Samples is read from the audio, so an unchanged 44100 after the write shows the stream info
    // survived the tag rewrite.
    QCOMPARE(m_service.flac.Samples, std::int64_t(44100));

    // Not present: nothing is written and nothing removed.
    const QByteArray before = TestEnv::readFile(path);
    m_service.flacTag.Present = false;
    m_service.flacTag.Title = "Never written";
    QCOMPARE(m_service.WriteMediaTags(path), 4);
    QCOMPARE(TestEnv::readFile(path), before);
}

void TestMediaTagWrite::writesOnlyWhatTheFlagsSay() {
    const QString mp3 = copyOf("cbr_both.mp3");
    const QString wav = copyOf("stereo.wav");
    const QString wma = copyOf("any.wma");
    // For each format, no flag is set, so WriteMediaTags must return the same code ReadMediaInfo
    // gave and leave the file byte for byte unchanged, despite the edited titles.
    for (const QString& path : {mp3, wav, wma}) {
        const QByteArray before = TestEnv::readFile(path);
        const int code = m_service.ReadMediaInfo(path);
        m_service.id3v1.Title = m_service.id3v2.Title = "Not to be written";
        m_service.writeFlags.clear();
        QCOMPARE(m_service.WriteMediaTags(path), code);
        QCOMPARE(TestEnv::readFile(path), before);
    }
    // The service leaves the flags as they were: clearing them is the caller's part.
    m_service.writeFlags.setAll();
    // With every flag set, the WAV copy answers 5, and the flags are all still set afterwards.
    QCOMPARE(m_service.WriteMediaTags(wav), 5);
    QVERIFY(m_service.writeFlags.WriteFlac && m_service.writeFlags.WriteImages);
}

void TestMediaTagWrite::failuresAnswer100() {
    m_service.writeFlags.setAll();
    // A missing file, an M4A file and a damaged MP3 each make the write answer 100, with every
    // flag set.
    QCOMPARE(m_service.WriteMediaTags(m_dir->filePath("missing.mp3")), 100);
    QCOMPARE(m_service.WriteMediaTags(copyOf("song.m4a")), 100);
    // A damaged MP3 cannot be tagged, and says so.
    QCOMPARE(m_service.WriteMediaTags(copyOf("garbage.mp3")), 100);

    if (::geteuid() == 0) QSKIP("read-only files are writable for root");
    const QString path = copyOf("cbr_v1.mp3");
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    // Only owner read is left, so opening the copy for writing fails.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    QCOMPARE(m_service.WriteMediaTags(path), 100);
}

void TestMediaTagWrite::amendmentJoinsTheOneSave() {
    const QString path = copyOf("cbr_none.mp3");
    const QString picture = m_dir->filePath("cover.jpg");
    const QByteArray image = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(3000, 'j');
    QVERIFY(TestEnv::writeFile(picture, image));
    // edit changes the service's fields and flags, while embed adds a picture through the
    // component. RewriteMediaTags combines both into a single save and answers 1.
    const auto edit = [](MediaInfoService& s) {
        s.id3v1.Present = s.id3v2.Present = true;
        s.id3v1.Title = "Version one";
        s.id3v2.Title = "Version two";
        s.writeFlags.WriteId3v1 = s.writeFlags.WriteId3v2 = true;
    };
    const auto embed = [&](AudioComponent& c) { return c.ID3v2SavePictureWithType(picture, 3); };
    QCOMPARE(m_service.RewriteMediaTags(path, edit, embed), 1);
    // A missing file answers 100 with the same edit and embed.
    QCOMPARE(m_service.RewriteMediaTags(m_dir->filePath("missing.mp3"), edit, embed), 100);

    // Both tags are cleared before the reread, so the titles checked below come from the file.
    m_service.id3v1 = Id3v1Tag();
    m_service.id3v2 = Id3v2Tag();
    QCOMPARE(m_service.ReadMediaInfo(path), 1);
    QCOMPARE(m_service.id3v1.Title, QString("Version one"));
    QCOMPARE(m_service.id3v2.Title, QString("Version two"));
    const QString out = m_dir->filePath("out.jpg");
    // The picture stored under type 3 is read back into out.jpg and must match the embedded bytes
    // exactly.
    QVERIFY(m_component.ID3v2LoadPictureWithType(out, 3));
    QCOMPARE(TestEnv::readFile(out), image);
}

void TestMediaTagWrite::failedAmendmentSavesNothing() {
    // For an MP3, an Ogg and a FLAC file, an amendment that fails makes the whole write answer
    // 100. The tag edits made before it must not reach the file either.
    for (const char* fixture : {"cbr_both.mp3", "tagged.ogg", "tagged.flac"}) {
        const QString path = copyOf(fixture);
        const QByteArray before = TestEnv::readFile(path);
        const int code = m_service.ReadMediaInfo(path);
        // The three fixtures answer 1, 4 and 6. The fixture name goes with a failure so the
        // failing format can be told apart.
        QVERIFY2(code == 1 || code == 4 || code == 6, fixture);
        // The same title is set on every tag kind, so whichever tag the format uses carries a
        // change that a partial save would show.
        m_service.id3v1.Title = m_service.id3v2.Title = m_service.oggTag.Title = m_service.flacTag.Title = "Changed";
        m_service.writeFlags.setAll();
        QCOMPARE(m_service.WriteMediaTags(path, [](AudioComponent&) { return false; }), 100);
        QVERIFY2(TestEnv::readFile(path) == before, fixture);
    }
}

QTEST_GUILESS_MAIN(TestMediaTagWrite)
#include "tst_mediatagwrite.moc"
