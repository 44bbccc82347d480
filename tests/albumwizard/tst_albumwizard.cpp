// The wizard's tasks over a real album folder: one table of option sets (files on disk, their
// bytes, tags read back with TagLib, task statuses), the folder-name and text helpers, a rename
// the rules cannot make, and files of the collection that exist already.
#include <QTemporaryDir>
#include <QtTest>

#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include "albumfixture.h"
#include "fakeprompt.h"
#include "core/settings/applicationname.h"
#include "media/audiocomponent.h"
#include "platform/inisettingsstore.h"
#include "media/mediainfoservice.h"
#include "recordingdesktopshell.h"
#include "tools/albumwizard/albumrun.h"
#include "tools/albumwizard/albumtext.h"
#include "tools/rename/renamesettingsfile.h"

namespace {

// Goes through TagLib's UTF-8 form (to8Bit(true)) so that tag values can be compared with
// QStringLiteral text.
QString Q(const TagLib::String& text) { return QString::fromStdString(text.to8Bit(true)); }
// Gives a path in the file system's encoding, for TagLib's char-pointer file constructors.
QByteArray F(const QString& path) { return QFile::encodeName(path); }

// Turns each task into "caption=status", for example "Rename Source Folder...=Failed", so a whole
// run can be compared as one list in task order.
QStringList Statuses(const std::vector<AlbumTask>& tasks) {
    QStringList out;
    for (const AlbumTask& task : tasks) out << task.caption + QLatin1Char('=') + AlbumTaskStatusText(task.status);
    return out;
}

}  // namespace

class TestAlbumWizard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void runOptionSets_data();
    void runOptionSets();
    void folderNames_data();
    void folderNames();
    void titleHelpers();
    void renameThatCannotBeMade();
    void existingFilesAreReplacedOnlyWhenAllowed();
    void folderRenameCollision();
    void settingsInTheStore();

private:
    AlbumJob job() const;
    std::vector<AlbumTask> run(const AlbumJob& job, AlbumRun** out = nullptr);

    // A new temporary folder is made in each init, so every test starts from an untouched album.
    std::unique_ptr<QTemporaryDir> dir_;
    QString album_;
    QStringList tracks_;
    QString script_;
    AudioComponent component_;
    // media_ is built on component_, which is declared just above it, so the component already
    // exists when media_ is initialised.
    MediaInfoService media_{component_};
    FakePrompt prompt_;
    RecordingDesktopShell shell_;
    // Folders passed to the addToPlaylist hook, in call order.
    QStringList added_;
    // Keeps the last run alive after run() returns, so tests can read its folder() and paths().
    std::unique_ptr<AlbumRun> last_;
};

void TestAlbumWizard::init() {
    TestEnv::fixturesDir();
    dir_ = std::make_unique<QTemporaryDir>();
    album_ = dir_->filePath(QStringLiteral("Music/incoming album"));
    tracks_ = AlbumFixture::make(album_);
    QCOMPARE(tracks_.size(), 4);
    // The media service's genre list is built before any run that writes genre tags.
    media_.BuildGenreList();
    // A renaming script written by the renaming tool's own writer: track number and title.
    RenameSettings rules;
    rules.DirectRename = true;
    rules.DirectString = QStringLiteral("%TRACKPL %TITLE");
    script_ = dir_->filePath(QStringLiteral("tracks.rps"));
    QVERIFY(SaveRenameSettings(script_, rules));
    // Qt Test uses one object for every test function, so the fake prompt, the shell record and
    // the hook record are reset here.
    prompt_ = FakePrompt{};
    shell_ = RecordingDesktopShell{};
    added_.clear();
}

// A baseline job. Fields not set here keep their AlbumWizardSettings values. CatNumber is cleared,
// so the default folder template gives "A - B [L]".
AlbumJob TestAlbumWizard::job() const {
    AlbumJob job;
    AlbumWizardSettings& s = job.settings;
    s.SourceFolder = album_;
    s.Artist = QStringLiteral("A");
    s.Album = QStringLiteral("B");
    s.Label = QStringLiteral("L");
    s.CatNumber.clear();
    s.RenameScript = script_;
    s.ArtworkFile = album_ + QStringLiteral("/cover.jpg");
    s.AddToPlaylist = s.ShowFolder = false;
    job.paths = tracks_;
    // Titles come from the file names, so "one track.mp3" gives "One Track", which runOptionSets
    // later reads back from the tags.
    for (const QString& path : tracks_) job.titles << TrackTitleFromPath(path);
    // In order: artist, album, label, genre name, genre number and artwork path. The 2 is read
    // back later as the ID3v1 genre number.
    job.tags = {s.Artist, s.Album, s.Label, QStringLiteral("Country"), 2, s.ArtworkFile};
    return job;
}

// Points the hooks at the fakes, plans the tasks from the job and runs them. The playlist hook
// records the folder and always reports success. out receives the run, which last_ keeps alive.
std::vector<AlbumTask> TestAlbumWizard::run(const AlbumJob& job, AlbumRun** out) {
    AlbumRun::Hooks hooks;
    hooks.prompt = &prompt_;
    hooks.media = &media_;
    hooks.shell = &shell_;
    hooks.addToPlaylist = [this](const QString& folder) {
        added_ << folder;
        return true;
    };
    // Replacing last_ destroys the previous run before the new one is made.
    last_ = std::make_unique<AlbumRun>(job, hooks);
    std::vector<AlbumTask> tasks = PlanAlbumTasks(job);
    last_->run(tasks);
    if (out) *out = last_.get();
    return tasks;
}

void TestAlbumWizard::runOptionSets_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("folderName");        // the collection's folder afterwards
    QTest::addColumn<QStringList>("names");         // its track files afterwards, track-list order
    QTest::addColumn<QByteArray>("playlist");       // "" for none
    QTest::addColumn<QStringList>("failed");        // captions of failed tasks

    // The playlist expected when nothing is renamed: the original relative names in the reordered
    // track order, each line ending in CRLF.
    const QByteArray list = "three.ogg\r\none track.mp3\r\ntwo TRACK.mp3\r\nDisc 2/four.flac\r\n";
    // With the script's "%TRACKPL %TITLE", tracks are numbered by list position. So three.ogg,
    // moved to the top, becomes "01 Three.ogg", and the FLAC stays in "Disc 2".
    QTest::newRow("every file option, third row first")
        << "all" << "A - B [L]"
        << QStringList{"01 Three.ogg", "02 One Track.mp3", "03 Two Track.mp3", "Disc 2/04 Four.flac"}
        << QByteArray("01 Three.ogg\r\n02 One Track.mp3\r\n03 Two Track.mp3\r\nDisc 2/04 Four.flac\r\n")
        << QStringList{};
    QTest::newRow("no tag update, playlist only") << "notags" << "incoming album"
                                                  << QStringList{"three.ogg", "one track.mp3", "two TRACK.mp3",
                                                                 "Disc 2/four.flac"}
                                                  << list << QStringList{};
    // A script that cannot be loaded fails one rename task per track. The folder rename, the tags
    // and the playlist still complete.
    QTest::newRow("script that cannot be loaded")
        << "badscript" << "A - B [L]"
        << QStringList{"three.ogg", "one track.mp3", "two TRACK.mp3", "Disc 2/four.flac"} << list
        << QStringList{"Rename File (three.ogg)", "Rename File (one track.mp3)", "Rename File (two TRACK.mp3)",
                       "Rename File (four.flac)"};
    // %TITLE is not a folder field, so "%ARTIST %TITLE" gives "A %TITLE". The playlist is off, so
    // the expected playlist is empty.
    QTest::newRow("genre N/A, artwork removed, template with %TITLE")
        << "na" << "A %TITLE" << QStringList{"three.ogg", "one track.mp3", "two TRACK.mp3", "Disc 2/four.flac"}
        << QByteArray() << QStringList{};
}

void TestAlbumWizard::runOptionSets() {
    QFETCH(QString, options);
    QFETCH(QString, folderName);
    QFETCH(QStringList, names);
    QFETCH(QByteArray, playlist);
    QFETCH(QStringList, failed);

    AlbumJob j = job();
    // Paths and titles must be moved together. The run numbers tracks by list position, so
    // three.ogg gets track 1.
    j.paths.move(2, 0);  // the third row moved to the top
    j.titles.move(2, 0);
    AlbumWizardSettings& s = j.settings;
    // The row's option name sets the flags. Only "notags" turns off the folder rename, the NFO and
    // the image, and "na" later turns off the playlist and the NFO.
    s.RenameFiles = options == QLatin1String("all") || options == QLatin1String("badscript");
    s.NoTagUpdate = options == QLatin1String("notags");
    s.RenameFolder = options != QLatin1String("notags");
    s.CreateNfo = s.CreateImageFile = options != QLatin1String("notags");
    if (options == QLatin1String("badscript")) s.RenameScript = dir_->filePath(QStringLiteral("missing.rps"));
    if (options == QLatin1String("na")) {
        s.FolderSpec = QStringLiteral("%ARTIST %TITLE");
        s.CreatePlaylist = s.CreateNfo = false;
        s.ArtworkFile.clear();
        // Genre "N/A" with the number 255 and no artwork path, so no picture is written.
        j.tags = {s.Artist, s.Album, s.Label, QStringLiteral("N/A"), 255, QString()};
    }
    // Hashes taken before the run, used by the no-tag-update branch to prove no file was written
    // to.
    const auto before = AlbumFixture::snapshot(album_);

    const std::vector<AlbumTask> tasks = run(j);

    QStringList failures;
    for (const AlbumTask& task : tasks) {
        // Every task must have left Waiting; the caption names any task that did not.
        QVERIFY2(task.status != AlbumTaskStatus::Waiting, qPrintable(task.caption));
        if (task.status == AlbumTaskStatus::Failed) failures << task.caption;
    }
    QCOMPARE(failures, failed);
    // The folder is expected under Music/ with its new or kept name, for example Music/A - B [L].
    const QString folder = dir_->filePath(QStringLiteral("Music/")) + folderName;
    QCOMPARE(last_->folder(), folder);
    QVERIFY(QFileInfo(folder).isDir());
    QStringList actual;
    for (const QString& path : last_->paths()) {
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        actual << QDir(folder).relativeFilePath(path);
    }
    QCOMPARE(actual, names);
    // An empty expectation stands for no playlist file.
    QCOMPARE(TestEnv::readFile(folder + "/00-playlist.m3u"), playlist);
    // When an NFO is made, it holds the same lines as the playlist.
    QCOMPARE(TestEnv::readFile(folder + "/00-tracks.nfo"), s.CreateNfo ? playlist : QByteArray());
    // The cover copy must match the fixture's bytes exactly, and must exist only when image
    // creation is on and an artwork file is set.
    QCOMPARE(TestEnv::readFile(folder + "/00-cover.jpg"),
             s.CreateImageFile && !s.ArtworkFile.isEmpty() ? TestEnv::readFile(TestEnv::fixture("cover.jpg")) : QByteArray());
    // Only the new playlist may differ from the earlier snapshot, and no "Update Tags" task may
    // have been planned.
    if (s.NoTagUpdate) {
        auto after = AlbumFixture::snapshot(folder);
        after.remove(QStringLiteral("00-playlist.m3u"));
        QCOMPARE(after, before);  // no file written to
        QVERIFY(!Statuses(tasks).join(' ').contains("Update Tags"));
        return;
    }
    // Tags read back with TagLib: track = list position, the label in the comment/publisher/description.
    const QString genre = options == QLatin1String("na") ? "N/A" : "Country";
    {
        // After the reorder, index 1 is "one track.mp3" (track 2), index 2 is "two TRACK.mp3"
        // (track 3), index 0 is three.ogg and index 3 is the FLAC.
        TagLib::MPEG::File mp3(F(last_->paths().at(1)).constData());
        QCOMPARE(Q(mp3.ID3v2Tag()->title()), QStringLiteral("One Track"));
        QCOMPARE(mp3.ID3v2Tag()->track(), 2u);
        QCOMPARE(Q(mp3.ID3v2Tag()->artist()), QStringLiteral("A"));
        QCOMPARE(Q(mp3.ID3v2Tag()->album()), QStringLiteral("B"));
        // The label goes into the ID3v2 publisher frame (TPUB) and the ID3v1 comment.
        QCOMPARE(Q(mp3.ID3v2Tag()->frameListMap()["TPUB"].front()->toString()), QStringLiteral("L"));
        QCOMPARE(Q(mp3.ID3v2Tag()->genre()), genre);
        QCOMPARE(Q(mp3.ID3v1Tag()->comment()), QStringLiteral("L"));
        QCOMPARE(Q(mp3.ID3v1Tag()->title()), QStringLiteral("One Track"));
        // The ID3v1 genre number is the job's: 255 in the "na" row and 2 otherwise.
        QCOMPARE(mp3.ID3v1Tag()->genreNumber(), options == "na" ? 255u : 2u);
        // There is one picture frame when artwork was given and none when it was cleared.
        QCOMPARE(mp3.ID3v2Tag()->frameListMap()["APIC"].size(), s.ArtworkFile.isEmpty() ? 0u : 1u);
        // The untagged MP3 got both tags.
        TagLib::MPEG::File bare(F(last_->paths().at(2)).constData());
        // cbr_none.mp3 started with no tags and must now have both versions.
        QVERIFY(bare.hasID3v1Tag() && bare.hasID3v2Tag());
        QCOMPARE(bare.ID3v2Tag()->track(), 3u);
    }
    {
        TagLib::Ogg::Vorbis::File ogg(F(last_->paths().at(0)).constData());
        TagLib::Ogg::XiphComment* tag = ogg.tag();
        QCOMPARE(Q(tag->title()), QStringLiteral("Three"));
        QCOMPARE(tag->track(), 1u);
        // In Vorbis and FLAC comments the label is kept in the DESCRIPTION field.
        QCOMPARE(Q(tag->fieldListMap()["DESCRIPTION"].front()), QStringLiteral("L"));
        QCOMPARE(Q(tag->genre()), genre);
        TagLib::FLAC::File flac(F(last_->paths().at(3)).constData());
        QCOMPARE(Q(flac.xiphComment()->title()), QStringLiteral("Four"));
        QCOMPARE(flac.xiphComment()->track(), 4u);
        QCOMPARE(Q(flac.xiphComment()->fieldListMap()["DESCRIPTION"].front()), QStringLiteral("L"));
    }
}

void TestAlbumWizard::folderNames_data() {
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("catNumber");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    // The padded artist " A " is trimmed, and the empty catalogue number leaves "[L]".
    QTest::newRow("default, empty cat no") << "%ARTIST - %ALBUM [%LABEL%CATNO]" << " A " << "" << "A - B [L]" << false;
    QTest::newRow("cat no") << "%ARTIST - %ALBUM [%LABEL%CATNO]" << "A" << "X1" << "A - B [LX1]" << false;
    // A slash inside a value becomes "-", but a slash written in the template is kept and the name
    // is then refused.
    QTest::newRow("slash in a value") << "%ARTIST - %ALBUM" << "AC/DC" << "" << "AC-DC - B" << false;
    QTest::newRow("%TITLE kept") << "%TITLE %ARTIST" << "A" << "" << "%TITLE A" << false;
    QTest::newRow("slash in the template") << "%ARTIST/%ALBUM" << "A" << "" << "A/B" << true;
    QTest::newRow("dot dot") << "%ARTIST" << ".." << "" << ".." << true;
    // A catalogue number of only a space expands to an empty name, which is refused.
    QTest::newRow("empty") << "%CATNO" << "A" << " " << "" << true;
}

void TestAlbumWizard::folderNames() {
    QFETCH(QString, spec);
    QFETCH(QString, artist);
    QFETCH(QString, catNumber);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    // The arguments are the template, artist, album, catalogue number and label; album and label
    // are fixed as "B" and "L".
    const QString expanded = ExpandFolderSpec(spec, artist, QStringLiteral("B"), catNumber, QStringLiteral("L"));
    QCOMPARE(expanded, name);
    // FolderSpecProblem gives a non-empty reason exactly for the rows marked refused.
    QCOMPARE(!FolderSpecProblem(spec, expanded).isEmpty(), refused);
    if (!refused) return;
    // The run refuses it too and leaves the folder where it was.
    AlbumJob j = job();
    j.settings.FolderSpec = spec;
    j.settings.Artist = artist;
    j.settings.CatNumber = catNumber;
    // With the tags, playlist, NFO and image off, the folder rename is the only planned task, so
    // the status list has one entry.
    j.settings.NoTagUpdate = true;
    j.settings.CreatePlaylist = j.settings.CreateNfo = j.settings.CreateImageFile = false;
    const auto before = AlbumFixture::snapshot(dir_->path());
    const std::vector<AlbumTask> tasks = run(j);
    QCOMPARE(Statuses(tasks), QStringList{"Rename Source Folder...=Failed"});
    QCOMPARE(AlbumFixture::snapshot(dir_->path()), before);
}

void TestAlbumWizard::titleHelpers() {
    // Words are title-cased from the file name without its extension, and the leading track number
    // is kept.
    QCOMPARE(TrackTitleFromPath("/m/01 the BEST song.mp3"), QStringLiteral("01 The Best Song"));
    QCOMPARE(TrackTitleFromPath("/m/no extension"), QStringLiteral("No Extension"));
    QStringList titles{"Artist - One", "two", "ARTIST - three artist", "  artist  "};
    // Removal is case-sensitive and trims the result. The first call changes one title and returns
    // 1. The second strips "artist" from the last two titles, leaving "ARTIST - three" and "".
    QCOMPARE(RemoveTextFromTitles(titles, "Artist - "), 1);
    QCOMPARE(titles, (QStringList{"One", "two", "ARTIST - three artist", "  artist  "}));
    RemoveTextFromTitles(titles, "artist");
    QCOMPARE(titles, (QStringList{"One", "two", "ARTIST - three", ""}));
    QStringList paths{"a", "b", "c", "d"}, names = paths;
    QList<int> selected{1, 3};
    // Rows 1 and 3 each swap with the row above, and the selection follows to 0 and 2. A second
    // move up fails because row 0 is selected, and moving down restores the order.
    QVERIFY(MoveRowsUp(names, paths, selected));
    QCOMPARE(paths, (QStringList{"b", "a", "d", "c"}));
    QCOMPARE(selected, (QList<int>{0, 2}));
    QVERIFY(!MoveRowsUp(names, paths, selected));  // the first row is selected
    QVERIFY(MoveRowsDown(names, paths, selected));
    QCOMPARE(paths, (QStringList{"a", "b", "c", "d"}));
    // "-", brackets and parentheses are dropped, so "Artist - Album" leaves two spaces (%20%20).
    // The rest is percent-encoded, with "&" as %26 and "#" as %23.
    QCOMPARE(CollectionSearchUrl("Artist - Album [Label] (2001) & more#1"),
             QStringLiteral("https://www.google.com/search?hl=en&q=Artist%20%20Album%20Label%202001%20%26%20more%231"));
    // When nothing is left after stripping, the URL is empty.
    QCOMPARE(CollectionSearchUrl("-[]()"), QString());
}

void TestAlbumWizard::renameThatCannotBeMade() {
    // The rules name the second track "02 Two Track.mp3", which exists already: that rename fails
    // and the file keeps its name; a file already named right is complete.
    QVERIFY(AlbumFixture::copyFixture("cbr_none.mp3", album_ + "/02 Two Track.mp3"));
    // The third track is renamed in advance to "03 Three.ogg", the name the rules give it at
    // position 3, so its rename has nothing to do and is Complete.
    QVERIFY(QFile::rename(tracks_.at(2), album_ + "/03 Three.ogg"));
    tracks_[2] = album_ + "/03 Three.ogg";
    AlbumJob j = job();
    j.paths = tracks_;
    j.titles[2] = QStringLiteral("Three");
    j.settings.RenameFiles = true;
    j.settings.RenameFolder = j.settings.CreatePlaylist = j.settings.CreateNfo = j.settings.CreateImageFile = false;
    const std::vector<AlbumTask> tasks = run(j);
    QStringList renames = Statuses(tasks).filter("Rename File");
    QCOMPARE(renames, (QStringList{"Rename File (one track.mp3)=Complete", "Rename File (two TRACK.mp3)=Failed",
                                   "Rename File (03 Three.ogg)=Complete", "Rename File (four.flac)=Complete"}));
    // A failed rename leaves the run's path for that track unchanged.
    QCOMPARE(last_->paths().at(1), tracks_.at(1));
    QVERIFY(QFileInfo::exists(tracks_.at(1)));
    QCOMPARE(last_->paths().at(2), album_ + "/03 Three.ogg");
}

void TestAlbumWizard::existingFilesAreReplacedOnlyWhenAllowed() {
    QVERIFY(TestEnv::writeFile(album_ + "/00-playlist.m3u", "old list\r\n"));
    QVERIFY(TestEnv::writeFile(album_ + "/00-tracks.nfo", "old nfo\r\n"));
    AlbumJob j = job();
    j.settings.NoTagUpdate = true;
    j.settings.RenameFolder = j.settings.CreateImageFile = false;
    // Answers are used in the order the questions come: the playlist first, then the NFO.
    prompt_.queueAnswer(PromptAnswer::No);   // keep the playlist
    prompt_.queueAnswer(PromptAnswer::Yes);  // replace the track list
    const std::vector<AlbumTask> tasks = run(j);
    // Refusing the replacement fails that task. The NFO is rewritten, starting with the first
    // track's name.
    QCOMPARE(Statuses(tasks), (QStringList{"Create Playlist...=Failed", "Create NFO file...=Complete"}));
    QCOMPARE(prompt_.messages(), (QStringList{album_ + "/00-playlist.m3u exists, do you want to replace it?",
                                              album_ + "/00-tracks.nfo exists, do you want to replace it?"}));
    QCOMPARE(TestEnv::readFile(album_ + "/00-playlist.m3u"), QByteArray("old list\r\n"));
    QVERIFY(TestEnv::readFile(album_ + "/00-tracks.nfo").startsWith("one track.mp3\r\n"));
}

void TestAlbumWizard::folderRenameCollision() {
    // A folder already holds the name the rename would give, and it has its own file.
    const QString taken = dir_->filePath(QStringLiteral("Music/A - B [L]"));
    QVERIFY(QDir().mkpath(taken));
    QVERIFY(TestEnv::writeFile(taken + "/keep.txt", "keep"));
    const QString dest = dir_->filePath(QStringLiteral("Dest"));
    QVERIFY(QDir().mkpath(dest));
    AlbumJob j = job();
    j.settings.NoTagUpdate = true;
    j.settings.CreatePlaylist = j.settings.CreateNfo = j.settings.CreateImageFile = false;
    j.settings.MoveFolder = j.settings.AddToPlaylist = j.settings.ShowFolder = true;
    j.settings.DestFolder = dest;
    const auto before = AlbumFixture::snapshot(album_);
    const std::vector<AlbumTask> tasks = run(j);
    // The failed rename does not stop the later tasks, which all get the folder under its old
    // name.
    QCOMPARE(Statuses(tasks), (QStringList{"Rename Source Folder...=Failed", "Move Source Folder...=Complete",
                                           "Add to playlist...=Complete", "Open dest folder...=Complete"}));
    // The original folder was moved under its own name; the taken folder is untouched.
    const QString moved = dest + "/incoming album";
    QCOMPARE(AlbumFixture::snapshot(moved), before);
    QVERIFY(!QFileInfo::exists(album_));
    QCOMPARE(TestEnv::readFile(taken + "/keep.txt"), QByteArray("keep"));
    // The playlist hook and the shell both receive the moved path, not the source path.
    QCOMPARE(added_, QStringList{moved});
    QCOMPARE(shell_.explored, QStringList{moved});
}

void TestAlbumWizard::settingsInTheStore() {
    // The real settings file in a temporary folder: written by the group, read back at the next
    // opening; a missing flag key gives every field its first-run value.
    IniSettingsStore store(dir_->filePath(QStringLiteral("config")));
    // An empty store gives first-run values, such as the artist "New Artist".
    QCOMPARE(LoadAlbumWizardSettings(&store, false).Artist, QStringLiteral("New Artist"));  // nothing stored
    auto group = MakeAlbumWizardSettingsGroup();
    // The group hands out its record through the concrete type, so the values set here are what
    // SaveSettingsGroup writes.
    auto& record = static_cast<AlbumWizardSettingsGroup&>(*group).record();
    record.MoveFolder = true;
    record.DestFolder = QStringLiteral("/music/library");
    record.FolderSpec = QStringLiteral("%ALBUM");
    QVERIFY(SaveSettingsGroup(store, *group));
    const QString app = KrvpleApplicationName();
    // The group writes under the "FolderWiz" section of the application's name, with the boolean
    // written as "True".
    QCOMPARE(store.read(app, "FolderWiz", "MFD"), QStringLiteral("True"));
    QCOMPARE(store.read(app, "FolderWiz", "RFSFS"), QStringLiteral("%ALBUM"));
    AlbumWizardSettings loaded = LoadAlbumWizardSettings(&store, false);
    QVERIFY(loaded.MoveFolder);
    QCOMPARE(loaded.DestFolder, QStringLiteral("/music/library"));
    QCOMPARE(loaded.FolderSpec, QStringLiteral("%ALBUM"));
    QCOMPARE(loaded.Artist, QString());  // fields without a key start empty on later runs
    // With true as the second argument, Artist gets its first-run value again even though the
    // store has keys.
    QCOMPARE(LoadAlbumWizardSettings(&store, true).Artist, QStringLiteral("New Artist"));
    // After "maybe" is stored under PCCN, MoveFolder and FolderSpec load as their first-run
    // values, not the saved ones.
    QVERIFY(store.write(app, "FolderWiz", "PCCN", "maybe"));
    loaded = LoadAlbumWizardSettings(&store, false);
    QVERIFY(!loaded.MoveFolder);
    QCOMPARE(loaded.FolderSpec, QStringLiteral("%ARTIST - %ALBUM [%LABEL%CATNO]"));
}

// No window is created, so the GUI-less test main is enough.
QTEST_GUILESS_MAIN(TestAlbumWizard)
#include "tst_albumwizard.moc"
