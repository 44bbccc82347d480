// The real lame, flac and audiocv on one-second WAV files, for every mode and preset, with
// the outputs read back through TagLib: their type, length, layout and the tags they kept.
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "encoding/encodejob.h"
#include "encoding/tagcopy.h"
#include "encodingtesthelpers.h"
#include "fakeencoderows.h"
#include "fakeprompt.h"
#include "media/audiocomponent.h"
#include "testenv.h"

using namespace EncodingTest;

namespace {

// Non-ASCII title, so each tag round trip is checked for keeping Unicode intact.
const QString kTitle = QString::fromUtf8("Tïtle ünicode");
// Written out as the cover file for every source and compared byte for byte with each front cover
// read back.
const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");

// Defaults stay in place when TagLib cannot open a file, so an unreadable output fails on an empty
// type or zero length rather than crashing.
struct ReadBack {
    QString type;
    int milliseconds = 0;
    int channels = 0;
    int rate = 0;
    QString title, artist, album, genre, comment;
    unsigned year = 0, track = 0;
    QByteArray cover;
};

QString Q(const TagLib::String& s) { return QString::fromStdWString(s.toWString()); }

// The type comes from the concrete TagLib file class. Only front-cover pictures are taken: from
// the ID3v2 APIC frames for MP3, the Xiph comment's picture list for Ogg Vorbis, and the file's
// picture list for FLAC. If several front covers exist, the last one wins. Length, channels, rate
// and the generic tag fields are read for any type TagLib opens.
ReadBack Inspect(const QString& path) {
    ReadBack r;
    TagLib::FileRef ref(QFile::encodeName(path).constData());
    if (ref.isNull()) return r;
    TagLib::File* file = ref.file();
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
        r.type = "mp3";
        if (TagLib::ID3v2::Tag* tag = mpeg->ID3v2Tag())
            for (TagLib::ID3v2::Frame* frame : tag->frameListMap()["APIC"])
                if (auto* pic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame))
                    if (pic->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover)
                        r.cover = QByteArray(pic->picture().data(), int(pic->picture().size()));
    } else if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file)) {
        r.type = "ogg";
        for (TagLib::FLAC::Picture* pic : vorbis->tag()->pictureList())
            if (pic->type() == TagLib::FLAC::Picture::FrontCover)
                r.cover = QByteArray(pic->data().data(), int(pic->data().size()));
    } else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        r.type = "flac";
        for (TagLib::FLAC::Picture* pic : flac->pictureList())
            if (pic->type() == TagLib::FLAC::Picture::FrontCover)
                r.cover = QByteArray(pic->data().data(), int(pic->data().size()));
    } else if (dynamic_cast<TagLib::RIFF::WAV::File*>(file)) {
        r.type = "wav";
    }
    if (TagLib::AudioProperties* p = ref.audioProperties()) {
        r.milliseconds = p->lengthInMilliseconds();
        r.channels = p->channels();
        r.rate = p->sampleRate();
    }
    if (TagLib::Tag* tag = ref.tag()) {
        r.title = Q(tag->title());
        r.artist = Q(tag->artist());
        r.album = Q(tag->album());
        r.genre = Q(tag->genre());
        r.comment = Q(tag->comment());
        r.year = tag->year();
        r.track = tag->track();
    }
    return r;
}

// True only when the program starts, finishes within 60 seconds, exits normally and returns 0. A
// timeout or failed start yields false.
bool RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The tagged sources of one run: a WAV and the same sound as MP3, Ogg Vorbis and FLAC, each
// with the same tags and front cover.
struct Sources {
    QString wav, mp3, ogg, flac;
};

// Makes a one-second WAV and encodes it with lame (128 kbps), audiocv and flac. One AudioComponent
// is then reloaded per format to write the same tags and the cover as picture type 3, which
// Inspect reads as the front cover. Any failing step returns false at once; cover.png is removed
// only after all three files are saved.
bool MakeSources(const QString& folder, Sources& s) {
    QDir().mkpath(folder);
    s.wav = folder + "/tone.wav";
    s.mp3 = folder + "/tagged mp3.mp3";
    s.ogg = folder + "/tagged ogg.ogg";
    s.flac = folder + "/tagged flac.flac";
    if (!TestEnv::writeFile(s.wav, SineWav(1.0))) return false;
    const QString cover = folder + "/cover.png";
    if (!TestEnv::writeFile(cover, kPng)) return false;
    if (!RunProgram("/usr/bin/lame", {"-S", "-b", "128", s.wav, s.mp3})) return false;
    if (!RunProgram(AudiocvProgram(), {"-q", s.wav, s.ogg})) return false;
    if (!RunProgram("/usr/bin/flac", {"-s", "-f", s.wav, "--output-name=" + s.flac})) return false;
    AudioComponent c;
    if (!c.ReadMPEGFromFile(s.mp3)) return false;
    c.SetID3v2Title(kTitle);
    c.SetID3v2Artist("Artist");
    c.SetID3v2Album("Album");
    c.SetID3v2Year("2001");
    c.SetID3v2Track("7");
    c.SetID3v2Genre("Rock");
    c.ID3v2Comment(1, "eng", QString(), "A comment");
    if (!c.ID3v2SavePictureWithType(cover, 3) || !c.SaveID3v2ToFile(s.mp3)) return false;
    if (!c.ReadOggFromFile(s.ogg)) return false;
    c.SetOggTitle(kTitle);
    c.SetOggArtist("Artist");
    c.SetOggAlbum("Album");
    c.SetOggDate("2001");
    c.SetOggTrack("7");
    c.SetOggGenre("Rock");
    c.SetOggComment("A comment");
    if (!c.XiphSavePictureWithType(cover, 3) || !c.SaveOggtoFile(s.ogg)) return false;
    if (!c.ReadFLACFromFile(s.flac)) return false;
    c.SetFLACTitle(kTitle);
    c.SetFLACArtist("Artist");
    c.SetFLACAlbum("Album");
    c.SetFLACDate("2001");
    c.SetFLACTrackNumber("7");
    c.SetFLACGenre("Rock");
    c.SetFLACComment("A comment");
    if (!c.XiphSavePictureWithType(cover, 3) || !c.SaveFLACCommentsToFile(s.flac)) return false;
    c.Unload();
    QFile::remove(cover);
    return true;
}

}  // namespace

// All sources live in dir_ and are built once in initTestCase, so every test reads the same files
// and the folder also serves as each job's temp folder.
class RealEncodersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sourcesCarryTheirTags();
    void everyModeAndPreset_data();
    void everyModeAndPreset();
    void reencodeReplacesTheSourceAndKeepsTags();
    void failedTagCopyShowsInTheOutputPane();

private:
    // One job over the four sources; the outputs by source name.
    QStringList runJob(const EncodeJobRequest& request, const QString& dest, QStringList* output = nullptr);

    QTemporaryDir dir_;
    Sources sources_;
};

// Only lame and flac are checked here before the whole case is skipped; a failure of audiocv shows
// up later as a failed MakeSources.
void RealEncodersTest::initTestCase() {
    if (!QFile::exists("/usr/bin/lame") || !QFile::exists("/usr/bin/flac"))
        QSKIP("lame and flac are not installed");
    QVERIFY(MakeSources(dir_.path() + "/src", sources_));
}

// The first loop checks the tags through TagLib directly. The second checks that the engine's
// TagCopier sees the same values and cover, and the WAV source yields false because it has no
// tags.
void RealEncodersTest::sourcesCarryTheirTags() {
    for (const QString& path : {sources_.mp3, sources_.ogg, sources_.flac}) {
        const ReadBack r = Inspect(path);
        QCOMPARE(r.title, kTitle);
        QCOMPARE(r.year, 2001u);
        QCOMPARE(r.cover, kPng);
    }
    // Read through the engine's tag copier, as a job reads them before any slot runs.
    TagCopier copier;
    for (const QString& path : {sources_.mp3, sources_.ogg, sources_.flac}) {
        CopiedTags tags;
        QVERIFY(copier.read(path, tags, dir_.path()));
        QCOMPARE(tags.Title, kTitle);
        QCOMPARE(tags.Artist, QStringLiteral("Artist"));
        QCOMPARE(tags.Album, QStringLiteral("Album"));
        QCOMPARE(tags.Year, QStringLiteral("2001"));
        QCOMPARE(tags.Track, QStringLiteral("7"));
        QCOMPARE(tags.Genre, QStringLiteral("Rock"));
        QCOMPARE(tags.Comment, QStringLiteral("A comment"));
        QCOMPARE(tags.FrontCover, kPng);
    }
    CopiedTags none;
    QVERIFY(!copier.read(sources_.wav, none, dir_.path()));
}

// Rows are listed as WAV, MP3, Ogg, FLAC, so output index 0 always comes from the WAV source. The
// request is copied from `base`, then its encoders (lame, audiocv, flac in that order), temp
// folder, destination and four setup flags are overwritten. The destination folder is created
// before the run. Prompt messages are printed as warnings rather than failing the test. The
// returned list is the job's new files.
QStringList RealEncodersTest::runJob(const EncodeJobRequest& base, const QString& dest, QStringList* output) {
    FakeEncodeRows rows;
    rows.setAll({sources_.wav, sources_.mp3, sources_.ogg, sources_.flac});
    FakePrompt prompt;
    EncodeJob job(rows, prompt);
    job.setLogPath(dir_.path() + "/Enc_Dec.log");
    if (output)
        QObject::connect(&job, &EncodeJob::outputReceived, [output](const QString& t) { *output << t; });
    EncodeJobRequest request = base;
    request.encoders = {"/usr/bin/lame", AudiocvProgram(), "/usr/bin/flac"};
    request.tempFolder = dir_.path();
    QDir().mkpath(dest);
    request.destinationText = dest;
    request.setup.ECO = true;
    request.setup.ERO = false;
    request.setup.PAE = false;
    request.setup.PDU = true;
    job.run(request);
    if (!prompt.messages().isEmpty()) qWarning() << prompt.messages();
    return job.newFiles();
}

// Expected layout per row: MP3 preset 1 gives mono at 22050 Hz, Ogg preset 1 gives mono at 44100
// Hz, and every other row gives stereo at 44100 Hz. FLAC rows cover presets 0 to 2 only.
void RealEncodersTest::everyModeAndPreset_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::newRow("decode") << int(JobMode::DecodeToWav) << 0 << 2 << 44100;
    for (int preset = 0; preset <= 4; ++preset)
        QTest::addRow("mp3 preset %d", preset)
            << int(JobMode::EncodeToMp3) << preset << (preset == 1 ? 1 : 2) << (preset == 1 ? 22050 : 44100);
    for (int preset = 0; preset <= 4; ++preset)
        QTest::addRow("ogg preset %d", preset)
            << int(JobMode::EncodeToOgg) << preset << (preset == 1 ? 1 : 2) << 44100;
    for (int preset = 0; preset <= 2; ++preset)
        QTest::addRow("flac preset %d", preset) << int(JobMode::EncodeToFlac) << preset << 2 << 44100;
}

// The same preset number is applied to the MP3, Ogg and FLAC settings alike. Each row writes to
// its own folder, named from the data tag with spaces turned into dashes, so rows never overwrite
// each other's outputs.
void RealEncodersTest::everyModeAndPreset() {
    QFETCH(int, mode);
    QFETCH(int, preset);
    QFETCH(int, channels);
    QFETCH(int, rate);
    EncodeJobRequest request;
    request.mode = JobMode(mode);
    ApplyMp3Preset(preset, request.mp3);
    ApplyOggPreset(preset, request.ogg);
    ApplyFlacPreset(preset, request.flac);
    const QString dest = dir_.path() + "/out-" + QString(QTest::currentDataTag()).replace(' ', '-');
    const QStringList outputs = runJob(request, dest);
    QCOMPARE(outputs.size(), 4);
    // The extension without its dot is the type name Inspect reports, for example ".ogg" gives
    // "ogg".
    const QString type = TargetExtension(JobMode(mode)).mid(1);
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(!outputs[i].isEmpty(), qPrintable(QString::number(i)));
        const ReadBack r = Inspect(outputs[i]);
        QCOMPARE(r.type, type);
        // The tone lasts one second; the 950–1150 ms window allows for encoder padding.
        QVERIFY2(r.milliseconds >= 950 && r.milliseconds <= 1150,
                 qPrintable(QString::number(r.milliseconds)));
        QCOMPARE(r.channels, channels);
        QCOMPARE(r.rate, rate);
        // Index 0 is the WAV source, and in decode mode every output is WAV, so neither is checked
        // for tags.
        const bool tagged = i > 0 && mode != int(JobMode::DecodeToWav);
        if (!tagged) {
            // WAV outputs stay untouched, and a WAV source has no tags to give.
            QCOMPARE(r.title, QString());
            continue;
        }
        QCOMPARE(r.title, kTitle);
        QCOMPARE(r.artist, QStringLiteral("Artist"));
        QCOMPARE(r.album, QStringLiteral("Album"));
        QCOMPARE(r.year, 2001u);
        QCOMPARE(r.track, 7u);
        QCOMPARE(r.genre, QStringLiteral("Rock"));
        QCOMPARE(r.comment, QStringLiteral("A comment"));
        QCOMPARE(r.cover, kPng);
    }
    // The sources are all still there, and nothing is left in the temporary folder.
    for (const QString& source : {sources_.wav, sources_.mp3, sources_.ogg, sources_.flac})
        QVERIFY(QFile::exists(source));
    // The job's temporary work folders match this pattern; an empty list means each run removed
    // its own.
    QCOMPARE(QDir(dir_.path()).entryList({"krvple-encode-*"}, QDir::Dirs), QStringList());
}

// With DII and DRF on an MP3→MP3 job, the output replaces the source in place, as the "DII DRF"
// name row plans. The folder ends up holding only song.mp3. One channel proves it was re-encoded
// with preset 1, and the title and cover prove the tags were carried over.
void RealEncodersTest::reencodeReplacesTheSourceAndKeepsTags() {
    const QString folder = dir_.path() + "/replace";
    QDir().mkpath(folder);
    const QString mp3 = folder + "/song.mp3";
    QVERIFY(QFile::copy(sources_.mp3, mp3));
    FakeEncodeRows rows;
    rows.setAll({mp3});
    FakePrompt prompt;
    EncodeJob job(rows, prompt);
    job.setLogPath(dir_.path() + "/Enc_Dec.log");
    EncodeJobRequest request;
    request.mode = JobMode::EncodeToMp3;
    ApplyMp3Preset(1, request.mp3);
    request.encoders = {"/usr/bin/lame", AudiocvProgram(), "/usr/bin/flac"};
    request.tempFolder = dir_.path();
    request.destinationText = dir_.path();
    request.setup.DII = true;
    request.setup.DRF = true;
    QCOMPARE(job.run(request), JobOutcome::Completed);
    QVERIFY(prompt.messages().isEmpty());
    QCOMPARE(job.newFiles(), QStringList{mp3});
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"song.mp3"});
    const ReadBack r = Inspect(mp3);
    QCOMPARE(r.channels, 1);
    QCOMPARE(r.title, kTitle);
    QCOMPARE(r.cover, kPng);
}

void RealEncodersTest::failedTagCopyShowsInTheOutputPane() {
    // An "encoder" that writes 16 bytes of nothing: the output is no MP3, its tags cannot be
    // written. The file still counts (its size is right), the pane says so, the log does not.
    FakeEncoders fakes;
    // Set only for this job's run, so the fake encoders produce the tiny output described above;
    // it is cleared once the run returns.
    qputenv("KRV_FAKE_MODE", "small");
    FakeEncodeRows rows;
    rows.setAll({sources_.flac});
    FakePrompt prompt;
    EncodeJob job(rows, prompt);
    job.setLogPath(dir_.path() + "/Enc_Dec.log");
    QStringList pane;
    QObject::connect(&job, &EncodeJob::outputReceived, [&](const QString& t) { pane << t; });
    EncodeJobRequest request;
    request.mode = JobMode::EncodeToMp3;
    request.encoders = {fakes.lame, fakes.audiocv, fakes.flac};
    request.tempFolder = dir_.path();
    const QString dest = dir_.path() + "/garbage";
    QDir().mkpath(dest);
    request.destinationText = dest;
    QCOMPARE(job.run(request), JobOutcome::Completed);
    qunsetenv("KRV_FAKE_MODE");
    // The output name is the source stem with the MP3 extension, placed in the destination folder.
    QCOMPARE(job.newFiles(), QStringList{dest + "/tagged flac.mp3"});
    QVERIFY2(pane.join("").contains("Tags not copied to " + dest + "/tagged flac.mp3: "),
             qPrintable(pane.join("")));
    // The failed tag copy appears only in the pane. The log holds neither a Tags line nor an error
    // result, so the job still ends as completed.
    QVERIFY(job.logLines().filter("Tags").isEmpty());
    QVERIFY(job.logLines().filter("ERROR RESULT: FLGError:True").isEmpty());
}

QTEST_GUILESS_MAIN(RealEncodersTest)
#include "tst_realencoders.moc"
