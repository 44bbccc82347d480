// The album/folder wizard on a 20-track album (every file option on, no playlist addition, no
// folder window) against the same file work done by a bare loop: TagLib tag writes, renames,
// the two text files through the same safe-write helper and the artwork copy. A fresh copy of
// the album is made outside the timing for every run.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>

#include "benchpairs.h"
#include "core/util/safewrite.h"
#include "corpus.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "tools/albumwizard/albumrun.h"
#include "tools/albumwizard/albumtext.h"
#include "tools/rename/renamesettingsfile.h"

namespace {

// The album size; refresh copies the first this many corpus files, or fewer when the corpus holds
// fewer.
constexpr int kTracks = 20;

// One temporary directory holds the cover, the rename script and the current album copy. The cover
// and script are made once by the constructor and shared by every round, while refresh replaces
// only the album folder.
struct Album {
    QTemporaryDir dir;
    QString folder;
    QStringList tracks;
    QString artwork;
    QString script;
    QByteArray picture;

    Album() {
        artwork = dir.filePath(QStringLiteral("cover.jpg"));
        // The cover is 4096 bytes of one repeated value; BareLoop puts the same bytes into each
        // MP3's picture frame, so both sides write the same amount of artwork.
        picture = QByteArray(4096, '\x5a');
        QFile cover(artwork);
        if (cover.open(QIODevice::WriteOnly)) cover.write(picture);
        RenameSettings rules;
        rules.DirectRename = true;
        rules.DirectString = QStringLiteral("%TRACKPL %TITLE");
        script = dir.filePath(QStringLiteral("tracks.rps"));
        // The saved rules are what the wizard reads through RenameScript.
        SaveRenameSettings(script, rules);
    }

    // A fresh copy of the first 20 corpus files in a new album folder.
    void refresh(int round) {
        // The folder the last round left, whether under its first name or renamed, is removed
        // first, so only one album is on disc at a time.
        if (!folder.isEmpty()) QDir(folder).removeRecursively();
        folder = dir.filePath(QStringLiteral("album %1").arg(round));
        QDir().mkpath(folder);
        tracks.clear();
        const QStringList& files = Corpus::files();
        for (int i = 0; i < kTracks && i < files.size(); ++i) {
            // Copies are named by index and keep the source suffix: the corpus file at index 3
            // with suffix flac becomes "track 3.flac" in "album N".
            const QString to = folder + QStringLiteral("/track %1.").arg(i) + QFileInfo(files.at(i)).suffix();
            QFile::copy(files.at(i), to);
            tracks << to;
        }
    }
};

// Each round pauses timing to make a fresh album and job, then times planning and the run
// together.
void Wizard(benchmark::State& state) {
    Album album;
    AudioComponent component;
    MediaInfoService media(component);
    // The genre list is built once, before the loop, so its cost stays out of every round.
    media.BuildGenreList();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        album.refresh(++round);
        AlbumJob job;
        job.settings.SourceFolder = album.folder;
        job.settings.Artist = QStringLiteral("Artist");
        job.settings.Album = QStringLiteral("Album");
        job.settings.Label = QStringLiteral("Label");
        job.settings.ArtworkFile = album.artwork;
        job.settings.RenameFiles = true;
        job.settings.RenameScript = album.script;
        job.settings.AddToPlaylist = job.settings.ShowFolder = false;
        job.paths = album.tracks;
        // Titles come from the same helper BareLoop uses, so both sides write the same titles.
        for (const QString& path : album.tracks) job.titles << TrackTitleFromPath(path);
        job.tags = {QStringLiteral("Artist"), QStringLiteral("Album"), QStringLiteral("Label"), QStringLiteral("Rock"), 17,
                    album.artwork};
        state.ResumeTiming();
        AlbumRun::Hooks hooks;
        hooks.media = &media;
        AlbumRun run(job, hooks);
        // Planning sits inside the timed part and counts toward the wizard's time.
        std::vector<AlbumTask> tasks = PlanAlbumTasks(job);
        run.run(tasks);
        benchmark::DoNotOptimize(run.folder());
        state.PauseTiming();
        // The run may leave the album under a new folder name; keeping that name lets the next
        // refresh remove it.
        album.folder = run.folder();
        state.ResumeTiming();
    }
}

// Per track: tags, then a rename to a numbered name; then the playlist, the NFO, the cover copy
// and the folder rename, all in one timed round.
void BareLoop(benchmark::State& state) {
    Album album;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        album.refresh(++round);
        state.ResumeTiming();
        QStringList lines;
        for (int i = 0; i < album.tracks.size(); ++i) {
            const QString& path = album.tracks.at(i);
            const QString title = TrackTitleFromPath(path);
            {
                TagLib::FileRef file(QFile::encodeName(path).constData());
                if (!file.isNull() && file.tag()) {
                    TagLib::Tag* tag = file.tag();
                    tag->setTitle(TagLib::String(title.toStdString(), TagLib::String::UTF8));
                    tag->setTrack(unsigned(i + 1));
                    tag->setArtist("Artist");
                    tag->setAlbum("Album");
                    tag->setComment("Label");
                    tag->setGenre("Rock");
                    // Only MPEG files get the picture frame; other formats get the text tags
                    // alone.
                    if (auto* mp3 = dynamic_cast<TagLib::MPEG::File*>(file.file())) {
                        auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
                        frame->setPicture(TagLib::ByteVector(album.picture.constData(), unsigned(album.picture.size())));
                        // ID3v2Tag(true) makes the tag if the file has none; the tag takes
                        // ownership of the frame.
                        mp3->ID3v2Tag(true)->addFrame(frame);
                    }
                    file.save();
                }
            }
            // The number is padded to two digits: i = 0 gives "01", i = 9 gives "10", so 20 tracks
            // stay two digits wide.
            const QString name = QStringLiteral("%1 %2.").arg(i + 1, 2, 10, QLatin1Char('0')).arg(title) +
                                 QFileInfo(path).suffix();
            QFile::rename(path, album.folder + QLatin1Char('/') + name);
            lines << name;
        }
        // Both text files get the same list of new names.
        WriteLinesFileSafely(album.folder + QStringLiteral("/00-playlist.m3u"), lines);
        WriteLinesFileSafely(album.folder + QStringLiteral("/00-tracks.nfo"), lines);
        QFile cover(album.artwork);
        if (cover.open(QIODevice::ReadOnly)) WriteFileSafely(album.folder + QStringLiteral("/00-cover.jpg"), cover.readAll());
        // For example ".../album 3" becomes ".../album 3 renamed".
        const QString renamed = album.folder + QStringLiteral(" renamed");
        QDir().rename(album.folder, renamed);
        state.PauseTiming();
        album.folder = renamed;
        state.ResumeTiming();
    }
}

// The lambda runs during static initialisation, so the pair is registered before the benchmarks
// start.
const int registered = [] {
    RegisterPair("album_wizard_20_tracks", Wizard, BareLoop, 2,
                 "album wizard on 20 tracks (tags, renames, playlist, NFO, artwork, folder rename) vs a bare loop");
    return 0;
}();

}  // namespace
