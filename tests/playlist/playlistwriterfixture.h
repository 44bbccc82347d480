// A list over a temporary folder with the real media service, a fake prompt and the
// recording desktop shell, for the tests of saving, the save question and the play commands.
#pragma once

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <cstdio>
#include <utility>

#include "core/playlist/addstuff.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/playlistreader.h"
#include "core/playlist/playlistwriter.h"
#include "core/playlist/services.h"
#include "core/util/foldertokens.h"
#include "core/util/fileio.h"
#include "core/util/mediapatterns.h"
#include "core/util/pathbytes.h"
#include "core/util/textfile.h"
#include "fakeprompt.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "platform/appdirs.h"
#include "recordingdesktopshell.h"
#include "testenv.h"

// These filters are written as description|patterns pairs. The first covers all four playlist
// formats plus All Files, and the second covers only M3U plus All Files.
inline const QString kAllFilter = QStringLiteral(
    "M3U Playlist Files (*.m3u;*.m3u8)|*.m3u;*.m3u8|PLS Playlist Files (*.pls)|*.pls|"
    "Bookmark Files (*.bm)|*.bm|List Files (*.lst)|*.lst|All Files (*.*)|*.*");
inline const QString kRelativeFilter =
    QStringLiteral("M3U Playlist Files (*.m3u;*.m3u8)|*.m3u;*.m3u8|All Files (*.*)|*.*");
inline const QString kCannotBeRelative = QStringLiteral(
    "This playlist cannot be saved to a relative directory because it points to files at different Root "
    "locations or items that are pointed to incorrectly.");
inline const QString kPlsAbsolute = QStringLiteral("A PLS type playlist can only be saved with absolute paths.");

// Reads a saved file into lines through ReadLinesFile, so that saved playlists can be compared
// line by line.
inline QStringList Lines(const QString& path) {
    QStringList lines;
    ReadLinesFile(lines, path);
    return lines;
}


// setUp must run first. It makes a new temporary folder and makes it the process's current folder,
// so relative names resolve inside it, and tearDown restores the folder that was current before.
struct PlaylistWriterFixture {
    QString path(const QString& name) const { return dir_->filePath(name); }
    QString write(const QString& name, const QByteArray& bytes = "audio") {
        TestEnv::writeFile(path(name), bytes);
        return path(name);
    }
    QString copyFixture(const QString& fixture, const QString& name) {
        const QByteArray bytes = TestEnv::readFile(TestEnv::fixture(fixture));
        if (bytes.isEmpty()) return {};
        return write(name, bytes);
    }
    // Each list must be given the media service before files are added to it.
    void setUpList(MainList& list) { list.setMediaInfoService(media_.get()); }
    Services services() { return {&prompt_, &shell_, media_.get(), nullptr}; }
    // Saves every row, then every row selected (which goes through the file array); the
    // two files' bytes, or nothing when a save failed.
    std::pair<QByteArray, QByteArray> saveAllThenSelection(MainList& list) {
        // A file name is queued before each SavePlaylist call, because every save asks for one.
        // The first save covers all rows and the second covers the selection.
        prompt_.queueFileName(path("all.m3u"));
        const bool all = SavePlaylist(list, services(), true, false, true);
        // Selecting every row makes the second save cover the same rows as the first, but by way
        // of the selection.
        list.SelectRange(0, list.count());
        prompt_.queueFileName(path("selected.m3u"));
        const bool selected = SavePlaylist(list, services(), true, false, false);
        // If either save fails, the pair is empty, so a caller cannot tell which save failed.
        if (!all || !selected) return {};
        return {TestEnv::readFile(path("all.m3u")), TestEnv::readFile(path("selected.m3u"))};
    }
    void addFiles(MainList& list, const QStringList& names) {
        // A name that contains ':' is added as given, for example a scheme-prefixed name. Any
        // other name is placed in the temporary folder.
        for (const QString& n : names) list.AddFile(n.contains(QLatin1Char(':')) ? n : path(n), 0, 0);
    }

    // Held by pointer so that each setUp can replace it with a new folder. Replacing it deletes
    // the previous folder.
    std::unique_ptr<QTemporaryDir> dir_;
    AudioComponent component_;
    // Built in setUp from component_, which is declared before it.
    std::unique_ptr<MediaInfoService> media_;
    FakePrompt prompt_;
    RecordingDesktopShell shell_;
    QString startFolder_;

    void setUp() {
        startFolder_ = QDir::currentPath();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QDir::setCurrent(dir_->path());
        media_ = std::make_unique<MediaInfoService>(component_);
        prompt_ = FakePrompt();
        shell_ = RecordingDesktopShell();
    }
    void tearDown() { QDir::setCurrent(startFolder_); }
};
