// The audio component on real files: what it reads from the MPEG and RIFF headers beside
// TagLib, loading by contents, and the ID3v2 comments, lyrics and pictures.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "media/audiocomponent.h"
#include "media/mpegframeheader.h"
#include "testenv.h"

class TestAudioComponent : public QObject {
    Q_OBJECT

private slots:
    void mpegHeaderFacts_data();
    void mpegHeaderFacts();
    void frameHeaderParsing();
    void wavAndFlacFacts();
    void fileInfoFollowsContents_data();
    void fileInfoFollowsContents();
    void gettersWithNothingLoaded();
    void commentsRoundTrip();
    void lyricsRoundTrip();
    void picturesRoundTrip();
    void saversRefuseAnotherFile();
    void aacStreamsShowTheirId3v2Picture();
    void readOnlyComponentNeverWrites();

private:
    QString copyOf(const QString& fixture);

    // One component is shared by all test functions; each test loads a file first, so the getters
    // reflect that file.
    AudioComponent m_component;
    QTemporaryDir m_dir;
};

// Test functions share m_dir, so a copy left by an earlier test is removed first, because
// QFile::copy does not overwrite an existing file.
QString TestAudioComponent::copyOf(const QString& fixture) {
    const QString path = m_dir.filePath(fixture);
    QFile::remove(path);
    // An empty path marks a failed copy, and the caller's next load then fails.
    if (!QFile::copy(TestEnv::fixture(fixture), path)) return QString();
    // The copy gets owner read and write so the save tests can change it, whatever the fixture's
    // own permissions are.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// clang-format off
void TestAudioComponent::mpegHeaderFacts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("vbr");
    QTest::addColumn<bool>("afterTag");   // the first frame follows an ID3v2 tag
    QTest::addColumn<int>("frameSize");   // 0: not checked (VBR)
    QTest::addColumn<QString>("mode");
    // Layer 3 frames at MPEG 1 are 144 × bitrate / sample rate bytes. So 144 × 128000 / 44100 =
    // 417.9, truncated to 417, and the 64 kbps mono row gives 208.9, truncated to 208.
    QTest::newRow("cbr") << "cbr_none.mp3" << false << false << 417 << "Joint Stereo";
    QTest::newRow("cbr after ID3v2") << "cbr_v2.mp3" << false << true << 417 << "Joint Stereo";
    QTest::newRow("vbr") << "vbr_none.mp3" << true << false << 0 << "Joint Stereo";
    QTest::newRow("mono 64 kbps") << "mono.mp3" << false << false << 208 << "Mono";
}
// clang-format on

void TestAudioComponent::mpegHeaderFacts() {
    QFETCH(QString, file);
    // FileInfo returns the loaded type code; each MPEG fixture here gives 1.
    QCOMPARE(m_component.FileInfo(TestEnv::fixture(file)), 1);
    QVERIFY(m_component.MPEGFound());
    QTEST(m_component.MPEGisVBR(), "vbr");
    QTEST(m_component.GetMPEGChannelMode(), "mode");
    QCOMPARE(m_component.GetMPEGLayer(), QStringLiteral("Layer 3"));
    QCOMPARE(m_component.GetMPEGVersion(), QStringLiteral("MPEG 1.0"));
    QCOMPARE(m_component.GetMPEGEmphasis(), QStringLiteral("None"));
    QCOMPARE(m_component.GetMPEGSampleRate(), 44100);
    QCOMPARE(m_component.GetMPEGDuration(), 1);
    // LAME writes its version into the Info/Xing frame.
    QVERIFY2(m_component.GetMPEGEncoder().startsWith("LAME"), qPrintable(m_component.GetMPEGEncoder()));
    // One second at 1152 samples a frame, plus LAME's own frame and padding.
    QVERIFY(m_component.GetMPEGFrames() >= 38 && m_component.GetMPEGFrames() <= 45);
    QFETCH(int, frameSize);
    if (frameSize) QCOMPARE(m_component.GetMPEGFrameSize(), frameSize);
    QFETCH(bool, afterTag);
    const QByteArray bytes = TestEnv::readFile(TestEnv::fixture(file));
    // The position is a byte offset of the first frame into the whole file.
    const int position = m_component.GetMPEGFramePosition();
    // The position is above zero only when an ID3v2 tag comes first. The byte found there is the
    // 0xFF that starts the frame sync.
    QCOMPARE(position > 0, afterTag);
    QCOMPARE(uchar(bytes.at(position)), uchar(0xFF));
    if (afterTag) QVERIFY(bytes.startsWith("ID3"));
    // A protection bit of 1 means no CRC follows the header.
    QVERIFY(m_component.GetMPEGProtectionBit());  // LAME writes no CRC
    QVERIFY(!m_component.GetMPEGCopyrightBit());
}

// clang-format off
void TestAudioComponent::frameHeaderParsing()
{
    // The version is given times ten, so 10, 20 and 25 stand for MPEG 1, 2 and 2.5. Invalid rows
    // leave the other fields unchecked.
    struct Case {
        QByteArray bytes;
        bool valid;
        int version, layer, bitrate, rate, length;
    };
    // The lengths follow the usual formulas. MPEG 1 layers 2 and 3 use 144 × bitrate / rate, plus
    // 1 when padded, so 417 becomes 418. MPEG 2 and 2.5 layer 3 use 72: 72 × 80000 / 22050 = 261
    // and 72 × 80000 / 11025 = 522. Layer 1 uses (12 × bitrate / rate) × 4, which gives 78 × 4 =
    // 312.
    const Case cases[] = {
        {QByteArray::fromHex("fffb9064"), true, 10, 3, 128, 44100, 417},
        {QByteArray::fromHex("fffb9264"), true, 10, 3, 128, 44100, 418},  // padded
        {QByteArray::fromHex("fff39064"), true, 20, 3, 80, 22050, 261},   // MPEG 2
        {QByteArray::fromHex("ffe39064"), true, 25, 3, 80, 11025, 522},   // MPEG 2.5
        {QByteArray::fromHex("fffd9064"), true, 10, 2, 160, 44100, 522},  // layer 2
        {QByteArray::fromHex("ffff9064"), true, 10, 1, 288, 44100, 312},  // layer 1
        {QByteArray::fromHex("fffb0064"), false, 0, 0, 0, 0, 0},         // free format
        {QByteArray::fromHex("fffbf064"), false, 0, 0, 0, 0, 0},         // bad bitrate
        {QByteArray::fromHex("fffb9c64"), false, 0, 0, 0, 0, 0},         // bad rate
        {QByteArray::fromHex("fff99064"), false, 0, 0, 0, 0, 0},         // layer bits 00
        {QByteArray::fromHex("ff7b9064"), false, 0, 0, 0, 0, 0},         // no sync
    };
    for (const Case& c : cases) {
        // parse reads a four-byte header through the pointer, and each case holds exactly four
        // bytes.
        const MpegFrameHeader h =
            MpegFrameHeader::parse(reinterpret_cast<const unsigned char*>(c.bytes.constData()));
        QCOMPARE(h.Valid, c.valid);
        // An invalid header's other fields carry no meaning, so only Valid is compared.
        if (!c.valid)
            continue;
        QCOMPARE(h.Version, c.version);
        QCOMPARE(h.Layer, c.layer);
        QCOMPARE(h.BitRate, c.bitrate);
        QCOMPARE(h.SampleRate, c.rate);
        QCOMPARE(h.FrameLength, c.length);
    }
}
// clang-format on

void TestAudioComponent::wavAndFlacFacts() {
    QCOMPARE(m_component.FileInfo(TestEnv::fixture("stereo.wav")), 5);
    QVERIFY(m_component.WAVisValid());
    QCOMPARE(m_component.GetWAVFormatID(), 1);
    // 44100 samples × 2 channels × 2 bytes = 176400 bytes a second, and one sample of both
    // channels takes 4 bytes, the block align.
    QCOMPARE(m_component.GetWAVBytesPerSecond(), 176400);
    QCOMPARE(m_component.GetWAVBlockAlign(), 4);
    QCOMPARE(m_component.GetWAVBitsPerSample(), 16);
    // 44 bytes is the plain RIFF header: the RIFF chunk header, a 16-byte fmt chunk, and the data
    // chunk header.
    QCOMPARE(m_component.GetWAVHeaderSize(), 44);
    QCOMPARE(m_component.GetWAVSampleRate(), 44100);
    QCOMPARE(m_component.GetWAVChannelMode(), QStringLiteral("Stereo"));
    QCOMPARE(m_component.GetWAVDuration(), 1.0);

    // 458640 samples / 44100 Hz = 10.4 seconds.
    QCOMPARE(m_component.FileInfo(TestEnv::fixture("mono104.flac")), 4);
    QVERIFY(m_component.FLACisValid());
    QCOMPARE(m_component.GetFLACSamples(), std::int64_t(458640));
    QCOMPARE(m_component.GetFLACChannels(), 1);
    QCOMPARE(m_component.GetFLACBitsPerSample(), 16);
    QCOMPARE(m_component.GetFLACDuration(), 10.4);
    // A sine compresses well: the file is a fraction of the 917,280 raw bytes.
    const double ratio = m_component.GetFLACRatio();
    // The raw size is 458640 samples × 1 channel × 2 bytes = 917280, and the ratio is the file's
    // size as a percentage of it.
    const double expected = QFile(TestEnv::fixture("mono104.flac")).size() * 100.0 / 917280.0;
    QVERIFY(qAbs(ratio - expected) < 0.01);
}

// clang-format off
void TestAudioComponent::fileInfoFollowsContents_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    // Every row gives the file a misleading name or none, so the code has to come from the bytes:
    // FLAC 4, MPEG 1, Ogg 6, WAV 5, and 0 when nothing is recognised.
    QTest::newRow("flac named mp3") << "tagged.flac" << "a.mp3" << 4;
    QTest::newRow("mp3 named ogg") << "cbr_v2.mp3" << "b.ogg" << 1;
    QTest::newRow("ogg named wav") << "tagged.ogg" << "c.wav" << 6;
    QTest::newRow("wav without extension") << "stereo.wav" << "d" << 5;
    // A text file and an empty file are recognised as nothing, whatever their extension.
    QTest::newRow("text named wma") << "any.wma" << "e.wma" << 0;
    QTest::newRow("empty") << "empty.mp3" << "f.mp3" << 0;
}
// clang-format on

void TestAudioComponent::fileInfoFollowsContents() {
    QFETCH(QString, fixture);
    QFETCH(QString, name);
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    QVERIFY(QFile::copy(TestEnv::fixture(fixture), path));
    QTEST(m_component.FileInfo(path), "code");
    QFETCH(int, code);
    QCOMPARE(m_component.LoadedType(), code);
    // The file name is only checked when something was loaded.
    if (code) QCOMPARE(m_component.LoadedFileName(), path);
}

void TestAudioComponent::gettersWithNothingLoaded() {
    AudioComponent fresh;
    QVERIFY(!fresh.MPEGFound());
    QCOMPARE(fresh.GetMPEGBitRate(), 0);
    QVERIFY(fresh.GetMPEGLayer().isEmpty());
    QVERIFY(!fresh.ExistsID3v1());
    QVERIFY(!fresh.ExistsID3v2());
    QVERIFY(fresh.ID3v2Title().isEmpty());
    // With nothing loaded, the genre ID is 255, not 0.
    QCOMPARE(fresh.ID3v1GenreID(), 255);
    QCOMPARE(fresh.ID3v2Comments(), 0);
    QVERIFY(!fresh.OggIsValid());
    QVERIFY(fresh.FLACTitle().isEmpty());
    fresh.SetID3v2Title("nowhere to go");  // harmless without a file
    fresh.SetFLACTitle("nowhere to go");
    // Saving with nothing loaded fails, and extracting a picture creates no output file.
    QVERIFY(!fresh.SaveID3v2ToFile(m_dir.filePath("none.mp3")));
    QVERIFY(!fresh.ID3v2LoadPicture(m_dir.filePath("none.png")));
    QVERIFY(!QFile::exists(m_dir.filePath("none.png")));
}

void TestAudioComponent::commentsRoundTrip() {
    const QString path = copyOf("cbr_v2.mp3");
    QVERIFY(m_component.ReadMPEGFromFile(path));
    QCOMPARE(m_component.ID3v2Comments(), 0);
    // Comment indexes start at 1; setting 1 and then 2 on an empty list adds them in that order.
    QVERIFY(m_component.ID3v2Comment(1, "ENG", "first", "one"));
    QVERIFY(m_component.ID3v2Comment(2, "ENG", QString::fromUtf8("zweite ü"), QString::fromUtf8("two ♫")));
    QVERIFY(m_component.ID3v2Comment(9, "ENG", "", "three"));  // past the end: appended
    // After saving, the ASCII strings appear as language, description, one NUL and text. The next
    // check finds them with an explicit size of 12, because the literal holds a NUL that would
    // otherwise end it.
    QVERIFY(m_component.SaveID3v2ToFile(path));
    // On disk for every other reader at once, not only for the component.
    QVERIFY(TestEnv::readFile(path).contains(QByteArray("ENGfirst\0one", 12)));

    // Reloading replaces the in-memory edits with what the file holds, so the counts below come
    // from disk.
    QVERIFY(m_component.ReadMPEGFromFile(path));
    QCOMPARE(m_component.ID3v2Comments(), 3);
    QCOMPARE(m_component.ID3v2CommentDescription(1), QStringLiteral("first"));
    QCOMPARE(m_component.ID3v2CommentText(1), QStringLiteral("one"));
    QCOMPARE(m_component.ID3v2CommentDescription(2), QString::fromUtf8("zweite ü"));
    QCOMPARE(m_component.ID3v2CommentText(2), QString::fromUtf8("two ♫"));
    QCOMPARE(m_component.ID3v2CommentText(3), QStringLiteral("three"));
    // Index 4 lies past the three comments and index 0 before the first, and both give empty text.
    QVERIFY(m_component.ID3v2CommentText(4).isEmpty());
    QVERIFY(m_component.ID3v2CommentText(0).isEmpty());
    QCOMPARE(m_component.ID3v2Title(), QStringLiteral("Cbr Title"));  // the rest untouched

    // Replacing the list as the tag editor does: delete all, then add again.
    QVERIFY(m_component.ID3v2DeleteComments());
    QVERIFY(m_component.ID3v2Comment(1, "ENG", "only", "this"));
    QVERIFY(m_component.SaveID3v2ToFile(path));
    QVERIFY(m_component.ReadMPEGFromFile(path));
    QCOMPARE(m_component.ID3v2Comments(), 1);
    QCOMPARE(m_component.ID3v2CommentText(1), QStringLiteral("this"));
}

void TestAudioComponent::lyricsRoundTrip() {
    const QString path = copyOf("cbr_none.mp3");
    QVERIFY(m_component.ReadMPEGFromFile(path));
    QVERIFY(!m_component.ExistsID3v2());
    const QString text = QString::fromUtf8("La la la\r\nsecond line ✓");
    // The file has no ID3v2 tag, so saving a lyric creates one.
    QVERIFY(m_component.ID3v2Lyric(1, "ENG", "", text));
    QVERIFY(m_component.SaveID3v2ToFile(path));
    QVERIFY(m_component.ReadMPEGFromFile(path));
    QVERIFY(m_component.ExistsID3v2());
    // The CRLF and the non-ASCII characters survive the round trip unchanged.
    QCOMPARE(m_component.ID3v2LyricText(1), text);
    QVERIFY(m_component.ID3v2LyricText(2).isEmpty());
}

void TestAudioComponent::picturesRoundTrip() {
    const QByteArray png = TestEnv::readFile(TestEnv::fixture("cover.png"));
    QVERIFY(!png.isEmpty());
    // The output's extension does not matter: the picture bytes are written as they are stored,
    // here PNG.
    const QString out = m_dir.filePath("krvple_ti.bmp");

    QVERIFY(m_component.FileInfo(TestEnv::fixture("cover.mp3")) == 1);
    QVERIFY(m_component.ExistsID3v2());
    QVERIFY(m_component.ID3v2LoadPicture(out));
    QCOMPARE(TestEnv::readFile(out), png);
    QFile::remove(out);
    QVERIFY(m_component.ID3v2LoadPictureWithType(out, 0));  // lame embeds as "Other"
    QCOMPARE(TestEnv::readFile(out), png);
    QFile::remove(out);
    // cover.mp3 has no type 3 picture, so that call fails and writes nothing. 21 lies past the
    // ID3v2 picture types, which run from 0 to 20.
    QVERIFY(!m_component.ID3v2LoadPictureWithType(out, 3));
    QVERIFY(!QFile::exists(out));
    QVERIFY(!m_component.ID3v2LoadPictureWithType(out, 21));

    // Embed two pictures in a file without any, replace one, delete the other.
    const QString path = copyOf("cbr_v1.mp3");
    const QString image = m_dir.filePath("image.png");
    QVERIFY(TestEnv::writeFile(image, png));
    QVERIFY(m_component.ReadMPEGFromFile(path));
    // Types 0 and 20 sit at both ends of that range.
    QVERIFY(m_component.ID3v2SavePictureWithType(image, 0));
    QVERIFY(m_component.ID3v2SavePictureWithType(image, 20));
    // A missing image file is refused.
    QVERIFY(!m_component.ID3v2SavePictureWithType(m_dir.filePath("no-such.png"), 5));
    QVERIFY(m_component.SaveID3v2ToFile(path));

    QVERIFY(m_component.ReadMPEGFromFile(path));
    QVERIFY(m_component.ID3v2LoadPictureWithType(out, 0));
    QCOMPARE(TestEnv::readFile(out), png);
    QVERIFY(m_component.ID3v2LoadPictureWithType(out, 20));
    // A second payload, different from the PNG, so that the replacement shows after the reload.
    const QByteArray other = QByteArray("BM") + QByteArray(60, '\x01');
    QVERIFY(TestEnv::writeFile(image, other));
    // Saving type 0 again replaces the picture of that type rather than adding a second one.
    QVERIFY(m_component.ID3v2SavePictureWithType(image, 0));  // replaces type 0
    QVERIFY(m_component.ID3v2DeletePictureFrame(20));
    QVERIFY(m_component.SaveID3v2ToFile(path));

    QVERIFY(m_component.ReadMPEGFromFile(path));
    QVERIFY(m_component.ID3v2LoadPictureWithType(out, 0));
    QCOMPARE(TestEnv::readFile(out), other);
    // Type 20 was deleted before the save, so loading it fails.
    QVERIFY(!m_component.ID3v2LoadPictureWithType(m_dir.filePath("gone.png"), 20));
    // The ID3v1 tag of the file was never touched.
    QVERIFY(m_component.ExistsID3v1());
    QCOMPARE(m_component.ID3v1Title(), QStringLiteral("Cbr Title"));
}

void TestAudioComponent::saversRefuseAnotherFile() {
    const QString a = copyOf("cbr_v1.mp3");
    const QString b = copyOf("cbr_none.mp3");
    const QByteArray before = TestEnv::readFile(b);
    QVERIFY(m_component.ReadMPEGFromFile(a));
    m_component.SetID3v1Title("for a only");
    // Saving to a path other than the loaded file fails, and b stays byte for byte as it was.
    QVERIFY(!m_component.SaveID3v1ToFile(b));
    QVERIFY(!m_component.SaveFLACCommentsToFile(a));  // loaded as MPEG, not FLAC
    QCOMPARE(TestEnv::readFile(b), before);
    // The same file under another spelling of its path is the loaded file.
    QVERIFY(m_component.SaveID3v1ToFile(m_dir.path() + "/./cbr_v1.mp3"));
}

// The track-info pane shows the ID3v2 picture of AAC streams too, which TagLib has no
// reader for.
void TestAudioComponent::aacStreamsShowTheirId3v2Picture() {
    const QByteArray mp3 = TestEnv::readFile(TestEnv::fixture("cover.mp3"));
    const auto* p = reinterpret_cast<const uchar*>(mp3.constData());
    // The ID3v2 size is a synchsafe integer, seven bits from each of four bytes, and it excludes
    // the 10-byte header. For example, size bytes 00 00 02 01 give 2 × 128 + 1 = 257, so the tag
    // spans 267 bytes.
    const int tagSize = 10 + ((p[6] << 21) | (p[7] << 14) | (p[8] << 7) | p[9]);
    const QByteArray adts = QByteArray::fromHex("fff15080") + QByteArray(400, '\0');
    const QString path = m_dir.filePath("stream.aac");
    // Only the tag is kept from the MP3, followed by the ADTS bytes, so the file is an AAC stream
    // with an ID3v2 tag in front.
    QVERIFY(TestEnv::writeFile(path, mp3.left(tagSize) + adts));
    // Such a stream loads with code 8.
    QCOMPARE(m_component.FileInfo(path), 8);
    QVERIFY(m_component.ExistsID3v2());
    QCOMPARE(m_component.ID3v2Title(), QStringLiteral("Cover Title"));
    const QString out = m_dir.filePath("aac.png");
    QVERIFY(m_component.ID3v2LoadPicture(out));
    QCOMPARE(TestEnv::readFile(out), TestEnv::readFile(TestEnv::fixture("cover.png")));
    QVERIFY(!m_component.SaveID3v2ToFile(path));  // read only: the editor tags MP3 files alone

    const QString bare = m_dir.filePath("bare.aac");
    // The same stream without a tag still loads as 8, with no ID3v2.
    QVERIFY(TestEnv::writeFile(bare, adts));
    QCOMPARE(m_component.FileInfo(bare), 8);
    QVERIFY(!m_component.ExistsID3v2());
}

// A component made for reading only reads as the other does, answers false to every save
// and leaves the file as it was; a FIFO is refused without waiting for a writer.
void TestAudioComponent::readOnlyComponentNeverWrites() {
    AudioComponent reader(AudioComponent::Access::ReadOnly);
    struct Case {
        const char* file;
        int type;
    };
    // One MPEG file with ID3v2, one Ogg and one FLAC, each with the code FileInfo gives for it.
    for (const Case& c : {Case{"cbr_v2.mp3", 1}, Case{"tagged.ogg", 6}, Case{"tagged.flac", 4}}) {
        const QString path = copyOf(c.file);
        const QByteArray before = TestEnv::readFile(path);
        QCOMPARE(reader.FileInfo(path), c.type);
        QCOMPARE(m_component.FileInfo(path), c.type);
        // Concatenating the three titles compares whichever one the loaded format fills, without
        // naming it. The next check makes sure one is filled.
        QCOMPARE(reader.ID3v2Title() + reader.OggTitle() + reader.FLACTitle(),
                 m_component.ID3v2Title() + m_component.OggTitle() + m_component.FLACTitle());
        QVERIFY(!(reader.ID3v2Title() + reader.OggTitle() + reader.FLACTitle()).isEmpty());
        // The setters still change the title in memory, and the saves below have to refuse to
        // write it.
        reader.SetID3v2Title("changed");
        reader.SetOggTitle("changed");
        reader.SetFLACTitle("changed");
        QVERIFY(!reader.SaveID3v2ToFile(path));
        QVERIFY(!reader.SaveID3v1ToFile(path));
        QVERIFY(!reader.RemoveID3v2FromFile(path));
        QVERIFY(!reader.SaveOggtoFile(path));
        QVERIFY(!reader.RemoveOGGFromFile(path));
        QVERIFY(!reader.SaveFLACCommentsToFile(path));
        QCOMPARE(TestEnv::readFile(path), before);
    }
    const QString fifo = m_dir.filePath("pipe.mp3");
    // mkfifo returns 0 on success, and mode 0600 gives the owner read and write.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for reading blocks until a writer appears, and none ever does here. So a
    // prompt 0 shows the component does not wait on it.
    QCOMPARE(reader.FileInfo(fifo), 0);
    QVERIFY(!reader.ReadMPEGFromFile(fifo));
}

QTEST_GUILESS_MAIN(TestAudioComponent)
#include "tst_audiocomponent.moc"
