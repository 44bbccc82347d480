// File operations and the folder walk on real files in a temporary folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include "core/util/defaultplayer.h"
#include "core/util/fileio.h"
#include "core/util/statusticker.h"
#include "core/util/textfile.h"
#include "fakeprompt.h"
#include "recordingdesktopshell.h"
#include "testenv.h"

namespace {

// Collects every text a StatusTicker sends, in order, instead of showing it, so a test can compare
// the exact progress messages.
class RecordingPanel : public StatusPanel {
public:
    void showStatus(const QString& text) override { shown << text; }
    QStringList shown;
};

// Cuts base off each path that starts with it and leaves any other entry, such as a marker text
// already in the list, as it is. The test is a plain text prefix match.
QStringList RelativeTo(const QString& base, const QStringList& paths) {
    QStringList out;
    for (const QString& p : paths) out << (p.startsWith(base) ? p.mid(base.size()) : p);
    return out;
}

}  // namespace

// Runs each test against real files in a fresh temporary folder made by init.
class UtilFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void scanFolderOrder();
    void scanFolderFollowsALinkOnce();
    void scanFolderShowsProgress();
    void walkDiskRules();
    void walkDiskStaysOnItsFileSystem();
    void listFilesInFolder();

    void pathQueries();
    void pathInfo();
    void createAndDeleteFiles();
    void renameNeverReplaces();
    void renameAcrossFileSystems();
    void copyAndMoveFiles();
    void copyFolder();
    void deleteFolderStopsAtReadOnlyFile();
    void applyFileAttributes();

    void confirmOverwrite_data();
    void confirmOverwrite();
    void confirmOverwriteWithoutFile();
    void winampDefaultPlayer_data();
    void winampDefaultPlayer();

private:
    // name may hold sub-folders; for example, "music/z/y.mp3" gives the temporary folder followed
    // by /music/z/y.mp3.
    QString path(const QString& name) const { return dir_->path() + QLatin1Char('/') + name; }
    // QVERIFY records a failed write but returns only from this helper, so the calling test goes
    // on after it.
    void touch(const QString& name, const QByteArray& bytes = "x") {
        QVERIFY(TestEnv::writeFile(path(name), bytes));
    }
    // Held by pointer so that init can put a new folder in place before each test. The folder it
    // replaces is destroyed and, by QTemporaryDir's default, removed with its contents.
    std::unique_ptr<QTemporaryDir> dir_;
};

void UtilFilesTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // Every test builds its paths from dir_, so a folder that could not be made fails the test at
    // once.
    QVERIFY(dir_->isValid());
}

void UtilFilesTest::scanFolderOrder() {
    const QString top = path("music");
    for (const char* name : {"b.wav", "c.mp3", "a.mp3", ".hidden.mp3", "D.MP3", "notes.txt", "z/y.mp3",
                             "z/inner/x.wav", "z/a.wav", "B/q.mp3", ".hid/h.mp3", "empty/.keep"})
        touch(QStringLiteral("music/") + QLatin1String(name));
    const QStringList patterns{"*.mp3", "*.wav"};

    QStringList out{"before"};
    // Expected order: the folder's files come first, grouped by pattern order (every mp3 before
    // any wav), and each group is sorted without regard to case (a, c, D). Sub-folders follow,
    // also sorted without regard to case (B before z), and each is walked the same way. Hidden
    // files and folders are skipped, the folder holding only .keep adds nothing, and the entry
    // already in out stays in front.
    ScanFolder(top, patterns, out, true, true);
    QCOMPARE(RelativeTo(top, out), (QStringList{"before", "/a.mp3", "/c.mp3", "/D.MP3", "/b.wav", "/B/q.mp3",
                                                "/z/y.mp3", "/z/a.wav", "/z/inner/x.wav"}));

    out.clear();
    // With recursion off only the top folder is read, and a trailing slash on the folder gives no
    // doubled slash in the results.
    ScanFolder(top + "/", patterns, out, false, true);
    QCOMPARE(RelativeTo(top, out), (QStringList{"/a.mp3", "/c.mp3", "/D.MP3", "/b.wav"}));

    out.clear();
    // A single pattern forms a single group, so all five names are sorted together. notes.txt
    // matches *.*, while .hidden.mp3 is still left out.
    ScanFolder(top, {"*.*"}, out, false, true);
    QCOMPARE(RelativeTo(top, out), (QStringList{"/a.mp3", "/b.wav", "/c.mp3", "/D.MP3", "/notes.txt"}));

    out = QStringList{"kept"};
    // A folder that does not exist appends nothing and leaves out's earlier contents alone.
    ScanFolder(path("missing"), patterns, out, true, true);
    QCOMPARE(out, QStringList{"kept"});
}

void UtilFilesTest::scanFolderFollowsALinkOnce() {
    touch("music/a.mp3");
    touch("music/sub/b.mp3");
    touch("elsewhere/c.mp3");
    // up leads back to the top folder, other and other2 both lead to elsewhere, and deeper/back
    // leads back to sub, a folder between the top and the link.
    QVERIFY(QFile::link(path("music"), path("music/sub/up")));
    QVERIFY(QFile::link(path("elsewhere"), path("music/sub/other")));
    QVERIFY(QFile::link(path("elsewhere"), path("music/sub/other2")));
    touch("music/sub/deeper/d.mp3");
    QVERIFY(QFile::link(path("music/sub"), path("music/sub/deeper/back")));
    QStringList out;
    // The sub-folders of sub sort as deeper, other, other2, up. c.mp3 is reached only through
    // other, the first name that leads to elsewhere.
    ScanFolder(path("music"), {"*.mp3"}, out, true, true);
    // A link back up (to the top or to a folder between) is not walked again; a linked
    // folder is walked once.
    QCOMPARE(RelativeTo(path("music"), out),
             (QStringList{"/a.mp3", "/sub/b.mp3", "/sub/deeper/d.mp3", "/sub/other/c.mp3"}));
}

void UtilFilesTest::scanFolderShowsProgress() {
    touch("m/a/1.mp3");
    touch("m/b/2.mp3");
    RecordingPanel panel;
    int interval = 1;
    // interval is passed by address and is set to 2 further down for the second scan, which uses
    // the same ticker.
    StatusTicker ticker(&panel, &interval);
    QStringList out;
    ScanFolder(path("m"), {"*.mp3"}, out, true, true, &ticker);
    // The quiet top level shows nothing; its sub-folders always do.
    QCOMPARE(panel.shown,
             (QStringList{"Reading Directory: " + path("m/a/"), "Reading Directory: " + path("m/b/")}));
    panel.shown.clear();
    interval = 2;
    ScanFolder(path("m"), {"*.mp3"}, out, true, false, &ticker);
    // With interval 2 and the last flag false, only the first of the two sub-folders is reported.
    QCOMPARE(panel.shown, (QStringList{"Reading Directory: " + path("m/a/")}));
}

// The disk walk keeps the add-folder walk's order, but never follows a linked folder,
// lists only regular files (a link to one counts) and measures each.
void UtilFilesTest::walkDiskRules() {
    // Each file gets its own size so the sizes list can be checked: b.wav 4 bytes, a.mp3 5, c.ogg
    // 20000 and d.FLAC 0. e.mp3 has touch's default of 1 byte.
    touch("disc/b.wav", "wave");
    touch("disc/a.mp3", "12345");
    touch("disc/sub/c.ogg", QByteArray(20000, 'c'));
    touch("disc/sub/inner/d.FLAC", "");
    touch("elsewhere/e.mp3");
    QVERIFY(QFile::link(path("elsewhere"), path("disc/sub/linked")));
    QVERIFY(QFile::link(path("disc"), path("disc/sub/up")));
    QVERIFY(QFile::link(path("elsewhere/e.mp3"), path("disc/sub/link.mp3")));
    // A link whose target does not exist carries an .mp3 name yet is no regular file, so it must
    // not be listed.
    QVERIFY(QFile::link(path("missing.mp3"), path("disc/sub/dangling.mp3")));
    // A named pipe matches *.mp3 by name but is no regular file, so the walk leaves it out, and
    // the link to it named pipelink.wav as well.
    QCOMPARE(::mkfifo(QFile::encodeName(path("disc/pipe.mp3")).constData(), 0600), 0);
    QVERIFY(QFile::link(path("disc/pipe.mp3"), path("disc/sub/pipelink.wav")));

    QStringList out;
    QList<std::int64_t> sizes;
    QStringList read;
    // The callback gets each folder that is read, with a trailing slash and the top first; linked
    // and up are never read.
    WalkDisk(path("disc"), {"*.mp3", "*.ogg", "*.flac", "*.wav"}, out, sizes,
             [&](const QString& folder) { read << folder; });
    QCOMPARE(RelativeTo(path("disc"), out),
             (QStringList{"/a.mp3", "/b.wav", "/sub/link.mp3", "/sub/c.ogg", "/sub/inner/d.FLAC"}));
    // Sizes line up one to one with out. link.mp3 reports 1, the size of the file it leads to, and
    // d.FLAC matches *.flac despite its upper-case extension.
    QCOMPARE(sizes, (QList<std::int64_t>{5, 4, 1, 20000, 0}));
    QCOMPARE(RelativeTo(path("disc"), read), (QStringList{"/", "/sub/", "/sub/inner/"}));

    out.clear();
    sizes.clear();
    WalkDisk(path("nothing here"), {"*.mp3"}, out, sizes);
    // A missing folder and a path naming a file each append nothing to either list.
    WalkDisk(path("disc/a.mp3"), {"*.mp3"}, out, sizes);
    QVERIFY(out.isEmpty() && sizes.isEmpty());
}

// /dev holds devices and, on most systems, /dev/shm as a file system of its own: the walk
// of /dev opens none of the devices and leaves the other file system out.
void UtilFilesTest::walkDiskStaysOnItsFileSystem() {
    // The XXXXXX part is replaced to give a unique name; an invalid result means /dev/shm cannot
    // be used.
    QTemporaryDir other(QStringLiteral("/dev/shm/krv-walk-XXXXXX"));
    if (!other.isValid()) QSKIP("no /dev/shm");
    struct stat dev {}, shm {};
    QVERIFY(::stat("/dev", &dev) == 0);
    QVERIFY(::stat("/dev/shm", &shm) == 0);
    // An equal st_dev means one file system, where this test would prove nothing.
    if (dev.st_dev == shm.st_dev) QSKIP("/dev/shm is on the same file system as /dev");
    QVERIFY(TestEnv::writeFile(other.path() + "/song.mp3", "x"));
    QStringList out;
    QList<std::int64_t> sizes;
    // A walk that starts on the other file system still lists its file; only crossing into it from
    // a parent folder is excluded.
    WalkDisk(other.path(), {"*.mp3"}, out, sizes);
    QCOMPARE(out, QStringList{other.path() + "/song.mp3"});
    out.clear();
    sizes.clear();
    WalkDisk(QStringLiteral("/dev"), {"*.mp3", "*.*"}, out, sizes);
    QVERIFY2(!out.join('\n').contains(QLatin1String("/dev/shm/")), qPrintable(out.join('\n')));
    // Each listed entry still has exactly one size.
    QCOMPARE(sizes.size(), out.size());
}

void UtilFilesTest::listFilesInFolder() {
    touch("f/Song.mp3");
    touch("f/other.MP3");
    touch("f/.secret.mp3");
    const QStringList media{"*.mp3"};
    QStringList out;
    // The pattern matches without regard to case (other.MP3), and the results are sorted the same
    // way (other before Song). The hidden .secret.mp3 is not listed.
    ListFilesInFolder(path("f"), "*.mp3", out, media);
    QCOMPARE(out, (QStringList{path("f/other.MP3"), path("f/Song.mp3")}));
    out.clear();
    // An exact name works too, and the trailing slash on the folder is not doubled in the result.
    ListFilesInFolder(path("f") + "/", "Song.mp3", out, media);
    QCOMPARE(out, QStringList{path("f/Song.mp3")});
    out.clear();
    ListFilesInFolder(path("f"), "song.mp3", out, media);  // names are exact here
    // A hidden file is not listed even when asked for by its exact name, and a missing folder
    // appends nothing.
    ListFilesInFolder(path("f"), ".secret.mp3", out, media);
    ListFilesInFolder(path("nowhere"), "*.mp3", out, media);
    QVERIFY(out.isEmpty());
    // ? and * work in the same call; other.MP3 does not match because it does not start with S.
    ListFilesInFolder(path("f"), "S*.mp?", out, media);
    QCOMPARE(out, QStringList{path("f/Song.mp3")});
}

void UtilFilesTest::pathQueries() {
    touch("d/a.mp3", "12345");
    // An empty path does not exist. A last element holding * or ? counts as existing when at least
    // one entry matches it.
    QVERIFY(!PathExists(""));
    QVERIFY(PathExists(path("d/a.mp3")));
    QVERIFY(PathExists(path("d")));
    QVERIFY(PathExists(path("d/*.mp3")));
    QVERIFY(PathExists(path("d/?.mp3")));
    QVERIFY(!PathExists(path("d/*.ogg")));
    QVERIFY(!PathExists(path("d/b.mp3")));
    QVERIFY(IsFolder(path("d")));
    QVERIFY(!IsFolder(path("d/a.mp3")));
    QVERIFY(!IsFolder(""));
    QCOMPARE(GetFileSize(path("d/a.mp3")), 5);
    // A folder and a missing path both give 0, so a 0 alone does not tell an empty file from
    // either of them.
    QCOMPARE(GetFileSize(path("d")), 0);
    QCOMPARE(GetFileSize(path("d/none")), 0);
    // An existing path comes back unchanged; a missing one gives an empty text.
    QCOMPARE(GetShortPath(path("d/a.mp3")), path("d/a.mp3"));
    QCOMPARE(GetShortPath(path("d/none")), "");
}

void UtilFilesTest::pathInfo() {
    touch("d/Track.MP3");
    PathInfo info;
    QString text = path("d/");
    // GetPathInfo rewrites the caller's text, dropping the trailing slash, and fills Path with
    // that same text.
    QVERIFY(GetPathInfo(text, info));
    QCOMPARE(text, path("d"));
    QCOMPARE(info.Path, path("d"));
    QVERIFY(info.Exists && info.IsFolder && !info.IsFile);

    text = path("d/Track.MP3");
    QVERIFY(GetPathInfo(text, info));
    QVERIFY(info.Exists && info.IsFile && !info.IsFolder);
    // The extension is reported in lower case even though the name on disk is upper case.
    QCOMPARE(info.Extension, ".mp3");

    text = "C:\\Music\\";
    // The drive path does not exist here. It is still normalised (drive letter lowered, trailing
    // backslash dropped), and every field the call before had set is cleared.
    QVERIFY(!GetPathInfo(text, info));
    QCOMPARE(text, "c:\\Music");
    QVERIFY(!info.Exists && !info.IsFile && !info.IsFolder);
    QCOMPARE(info.Extension, "");
}

void UtilFilesTest::createAndDeleteFiles() {
    QVERIFY(CreateFolder(path("new")));
    // Creating a folder that already exists counts as a failure.
    QVERIFY(!CreateFolder(path("new")));
    QVERIFY(!CreateFolder(path("a/b/c")));  // one level only
    touch("new/1.tmp");
    touch("new/2.tmp");
    touch("new/keep.mp3");
    QVERIFY(DeleteFile(path("new/1.tmp")));
    QVERIFY(!QFile::exists(path("new/1.tmp")));
    QVERIFY(!DeleteFile(path("new/1.tmp")));
    // A wildcard deletes the matches, here only 2.tmp, and leaves other files alone; once nothing
    // matches, the same call fails.
    QVERIFY(DeleteFile(path("new/*.tmp")));
    QVERIFY(!QFile::exists(path("new/2.tmp")));
    QVERIFY(QFile::exists(path("new/keep.mp3")));
    QVERIFY(!DeleteFile(path("new/*.tmp")));
    // A folder and an empty path are both refused.
    QVERIFY(!DeleteFile(path("new")));
    QVERIFY(!DeleteFile(""));
}

void UtilFilesTest::renameNeverReplaces() {
    touch("r/old.mp3", "old");
    touch("r/taken.mp3", "taken");
    // Renaming onto a name that is taken fails without touching either file.
    QVERIFY(!RenameFile(path("r/old.mp3"), path("r/taken.mp3")));
    QCOMPARE(TestEnv::readFile(path("r/taken.mp3")), QByteArray("taken"));
    QCOMPARE(TestEnv::readFile(path("r/old.mp3")), QByteArray("old"));

    QVERIFY(RenameFile(path("r/old.mp3"), path("r/Old.MP3")));  // letter case only
    QVERIFY(!QFile::exists(path("r/old.mp3")));
    QCOMPARE(TestEnv::readFile(path("r/Old.MP3")), QByteArray("old"));

    // A letter-case change onto a link to the file, or onto a second hard link of it, is
    // another entry: refused, and both names stay as they were.
    touch("r/Song.mp3", "audio");
    // A relative link named song.mp3 that points at Song.mp3 in the same folder; the two names
    // differ only in letter case.
    QVERIFY(QFile::link(QStringLiteral("Song.mp3"), path("r/song.mp3")));
    QVERIFY(!RenameFile(path("r/song.mp3"), path("r/Song.mp3")));
    QVERIFY(!QFileInfo(path("r/Song.mp3")).isSymLink());
    QCOMPARE(TestEnv::readFile(path("r/Song.mp3")), QByteArray("audio"));
    QVERIFY(QFileInfo(path("r/song.mp3")).isSymLink());
    QVERIFY(!RenameFile(path("r/Song.mp3"), path("r/song.mp3")));
    QCOMPARE(TestEnv::readFile(path("r/song.mp3")), QByteArray("audio"));
    QVERIFY(QFile::remove(path("r/song.mp3")));
    // A hard link: both names now lead to the same file data, yet RenameFile and MoveFile still
    // refuse the case-only change.
    QVERIFY(::link(QFile::encodeName(path("r/Song.mp3")).constData(),
                   QFile::encodeName(path("r/song.mp3")).constData()) == 0);
    QVERIFY(!RenameFile(path("r/song.mp3"), path("r/Song.mp3")));
    QVERIFY(!MoveFile(path("r/song.mp3"), path("r/Song.mp3")));
    QVERIFY(QFile::exists(path("r/song.mp3")) && QFile::exists(path("r/Song.mp3")));

    QVERIFY(QDir().mkpath(path("r/sub")));
    // Renaming into another existing folder works; a missing source or a missing target folder
    // fails.
    QVERIFY(RenameFile(path("r/Old.MP3"), path("r/sub/moved.mp3")));
    QCOMPARE(TestEnv::readFile(path("r/sub/moved.mp3")), QByteArray("old"));
    QVERIFY(!RenameFile(path("r/missing.mp3"), path("r/x.mp3")));
    QVERIFY(!RenameFile(path("r/sub/moved.mp3"), path("r/nofolder/x.mp3")));
}

void UtilFilesTest::renameAcrossFileSystems() {
    QTemporaryDir other(QStringLiteral("/dev/shm/krv-util-XXXXXX"));
    if (!other.isValid()) QSKIP("no second file system in /dev/shm");
    struct stat here {}, there {};
    QVERIFY(::stat(QFile::encodeName(dir_->path()).constData(), &here) == 0);
    QVERIFY(::stat(QFile::encodeName(other.path()).constData(), &there) == 0);
    if (here.st_dev == there.st_dev) QSKIP("/dev/shm is on the same file system");
    touch("x/a.mp3", "moved");
    touch("x/b.mp3", "stays");
    QVERIFY(TestEnv::writeFile(other.path() + "/b.mp3", "taken"));
    // Renaming works across file systems: the source is gone and its content arrives intact.
    QVERIFY(RenameFile(path("x/a.mp3"), other.path() + "/a.mp3"));
    QVERIFY(!QFile::exists(path("x/a.mp3")));
    QCOMPARE(TestEnv::readFile(other.path() + "/a.mp3"), QByteArray("moved"));
    // A taken name on the other file system is still refused, and both files keep their contents.
    QVERIFY(!RenameFile(path("x/b.mp3"), other.path() + "/b.mp3"));
    QCOMPARE(TestEnv::readFile(other.path() + "/b.mp3"), QByteArray("taken"));
    QCOMPARE(TestEnv::readFile(path("x/b.mp3")), QByteArray("stays"));
}

void UtilFilesTest::copyAndMoveFiles() {
    touch("c/src.mp3", "source");
    touch("c/dest.mp3", "older and longer");
    // CopyFile replaces an existing target. The exact comparison shows the target is cut to the
    // new length, with no tail of the longer old content left.
    QVERIFY(CopyFile(path("c/src.mp3"), path("c/dest.mp3")));
    QCOMPARE(TestEnv::readFile(path("c/dest.mp3")), QByteArray("source"));
    QVERIFY(CopyFile(path("c/src.mp3"), path("c/new.mp3")));
    // A missing source fails and creates no target file.
    QVERIFY(!CopyFile(path("c/none.mp3"), path("c/new2.mp3")));
    QVERIFY(!QFile::exists(path("c/new2.mp3")));
    // Copying a file onto itself is refused and leaves the file intact.
    QVERIFY(!CopyFile(path("c/src.mp3"), path("c/src.mp3")));
    QCOMPARE(TestEnv::readFile(path("c/src.mp3")), QByteArray("source"));

    touch("c/locked.mp3", "locked");
    QVERIFY(QFile::setPermissions(path("c/locked.mp3"), QFileDevice::ReadOwner | QFileDevice::ReadUser));
    // A target without write permission is refused and keeps its content.
    QVERIFY(!CopyFile(path("c/src.mp3"), path("c/locked.mp3")));
    QCOMPARE(TestEnv::readFile(path("c/locked.mp3")), QByteArray("locked"));

    // MoveFile refuses the existing target that CopyFile replaced above.
    QVERIFY(!MoveFile(path("c/src.mp3"), path("c/dest.mp3")));
    QVERIFY(MoveFile(path("c/src.mp3"), path("c/moved.mp3")));
    QVERIFY(!QFile::exists(path("c/src.mp3")));
    // The source is gone after the move, so moving it a second time fails.
    QVERIFY(!MoveFile(path("c/src.mp3"), path("c/again.mp3")));
}

void UtilFilesTest::copyFolder() {
    touch("tree/a.mp3", "new a");
    touch("tree/.hidden", "h");
    touch("tree/sub/b.mp3", "b");
    touch("copy/a.mp3", "old a");
    touch("copy/own.txt", "own");
    // Copying into an existing folder merges the two: a.mp3 is overwritten, the target's own.txt
    // stays, hidden files are copied and sub-folders follow.
    QVERIFY(CopyFolder(path("tree"), path("copy")));
    QCOMPARE(TestEnv::readFile(path("copy/a.mp3")), QByteArray("new a"));
    QCOMPARE(TestEnv::readFile(path("copy/sub/b.mp3")), QByteArray("b"));
    QCOMPARE(TestEnv::readFile(path("copy/.hidden")), QByteArray("h"));
    QCOMPARE(TestEnv::readFile(path("copy/own.txt")), QByteArray("own"));
    // A trailing slash on the source is accepted, and the target folder is created along with its
    // missing parent.
    QVERIFY(CopyFolder(path("tree/"), path("fresh/deeper")));
    QVERIFY(QFile::exists(path("fresh/deeper/sub/b.mp3")));
    // Into itself would never end.
    QVERIFY(!CopyFolder(path("tree"), path("tree/sub/again")));
    // The refusal comes before anything is created inside the tree.
    QVERIFY(!QFile::exists(path("tree/sub/again")));
    // A missing source folder fails.
    QVERIFY(!CopyFolder(path("none"), path("x")));
}

void UtilFilesTest::deleteFolderStopsAtReadOnlyFile() {
    touch("del/a.mp3");
    touch("del/sub/locked.mp3");
    // Only owner read is left. The sub-folder stays writable, and POSIX allows removing a
    // read-only file from a writable folder, so the refusal comes from DeleteFolder itself.
    QVERIFY(QFile::setPermissions(path("del/sub/locked.mp3"), QFileDevice::ReadOwner));
    QVERIFY(!DeleteFolder(path("del")));
    // The failed call also leaves a.mp3 in place.
    QVERIFY(QFile::exists(path("del/a.mp3")));
    QVERIFY(
        QFile::setPermissions(path("del/sub/locked.mp3"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Once the file is writable again, the folder goes with all its contents, trailing slash or
    // not. Deleting it a second time, or deleting an empty path, fails.
    QVERIFY(DeleteFolder(path("del/")));
    QVERIFY(!QFile::exists(path("del")));
    QVERIFY(!DeleteFolder(path("del")));
    QVERIFY(!DeleteFolder(""));
}

void UtilFilesTest::applyFileAttributes() {
    touch("attr.mp3");
    const QString file = path("attr.mp3");
    // Of the five entries, "SET" in the second clears the owner write bit and "CLEAR" there
    // restores it. "SET" in the other four positions leaves the bit cleared and the file in place.
    QVERIFY(ApplyFileAttributes(file, {"", "SET", "", "", ""}));
    QVERIFY(!(QFile::permissions(file) & QFileDevice::WriteOwner));
    QVERIFY(ApplyFileAttributes(file, {"SET", "", "SET", "SET", "SET"}));  // keeps read-only
    QVERIFY(!(QFile::permissions(file) & QFileDevice::WriteOwner));
    QVERIFY(ApplyFileAttributes(file, {"", "CLEAR", "", "", ""}));
    QVERIFY(QFile::permissions(file) & QFileDevice::WriteOwner);
    QVERIFY(QFile::exists(file));
    // A missing file fails.
    QVERIFY(!ApplyFileAttributes(path("missing"), {"", "SET", "", "", ""}));
}

void UtilFilesTest::confirmOverwrite_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("declined");
    // Only Yes lets the caller go on; No and Cancel both count as declined, so ConfirmOverwrite
    // returns true for them.
    QTest::newRow("yes") << int(PromptAnswer::Yes) << false;
    QTest::newRow("no") << int(PromptAnswer::No) << true;
    QTest::newRow("cancel") << int(PromptAnswer::Cancel) << true;
}

void UtilFilesTest::confirmOverwrite() {
    QFETCH(int, answer);
    QFETCH(bool, declined);
    touch("exists.m3u");
    FakePrompt prompt;
    prompt.queueAnswer(PromptAnswer(answer));
    QCOMPARE(ConfirmOverwrite(path("exists.m3u"), prompt), declined);
    QCOMPARE(prompt.shown().size(), 1);
    // Exactly one question is asked, with this text, a question icon and Yes, No and Cancel
    // buttons.
    QCOMPARE(prompt.last().text, path("exists.m3u") + " exists, do you want to replace it?");
    QCOMPARE(prompt.last().icon, PromptIcon::Question);
    QCOMPARE(prompt.last().buttons, PromptButtons::YesNoCancel);
}

void UtilFilesTest::confirmOverwriteWithoutFile() {
    touch("plain");
    FakePrompt prompt;
    // When there is no file to replace, because the name is new or its parent is a plain file, the
    // result is false and no question is asked.
    QVERIFY(!ConfirmOverwrite(path("new.m3u"), prompt));
    QVERIFY(!ConfirmOverwrite(path("plain/below.m3u"), prompt));
    // A name that cannot be examined is not written.
    QVERIFY(ConfirmOverwrite(path(QString(300, 'x')), prompt));
    QVERIFY(ConfirmOverwrite("", prompt));
    // None of these four calls asks anything.
    QVERIFY(prompt.shown().isEmpty());
}

void UtilFilesTest::winampDefaultPlayer_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("bookmarks");
    QTest::addColumn<bool>("winamp");
    QTest::addColumn<QString>("bookmarksAfter");
    // The rows pair an associated program with an expected result. An empty bookmarks text becomes
    // winamp.bm in the program's folder when the result is true and stays empty when it is false;
    // a bookmarks path that is already set is kept.
    QTest::newRow("winamp") << "/opt/Winamp/winamp"
                            << "" << true << "/opt/Winamp/winamp.bm";
    QTest::newRow("studio") << "/opt/Studio/run"
                            << "" << true << "/opt/Studio/winamp.bm";
    QTest::newRow("audacious keeps path") << "/usr/bin/audacious"
                                          << "/home/u/my.bm" << true << "/home/u/my.bm";
    QTest::newRow("mpris player") << "/usr/bin/vlc"
                                  << "" << true << "/usr/bin/winamp.bm";
    QTest::newRow("other program") << "/usr/bin/gedit"
                                   << "" << false << "";
    QTest::newRow("name only inside a folder") << "/opt/vlc-tools/convert"
                                               << "" << false << "";
    QTest::newRow("none") << ""
                          << "" << false << "";
}

void UtilFilesTest::winampDefaultPlayer() {
    QFETCH(QString, program);
    QFETCH(QString, bookmarks);
    QFETCH(bool, winamp);
    QFETCH(QString, bookmarksAfter);
    RecordingDesktopShell shell;
    shell.associated = program;
    QString found = QStringLiteral("stale");
    // The folder is passed with a trailing slash here and without one below. found is overwritten
    // with the associated program in every row, even when the result is false or the program is
    // empty.
    QCOMPARE(IsWinampDefaultPlayer(shell, dir_->path() + "/", bookmarks, &found), winamp);
    QCOMPARE(bookmarks, bookmarksAfter);
    QCOMPARE(found, program);
    // The shell is asked which program opens krvple_tp.m3u in the given folder. That file is first
    // written holding only "#" and a CR LF.
    QCOMPARE(shell.asked, QStringList{path("krvple_tp.m3u")});
    QCOMPARE(TestEnv::readFile(path("krvple_tp.m3u")), QByteArray("#\r\n"));
    // An existing playlist there is left as it is.
    touch("krvple_tp.m3u", "/m/a.mp3\r\n");
    // The found pointer is optional and is left out here.
    IsWinampDefaultPlayer(shell, dir_->path(), bookmarks);
    QCOMPARE(TestEnv::readFile(path("krvple_tp.m3u")), QByteArray("/m/a.mp3\r\n"));
}

QTEST_GUILESS_MAIN(UtilFilesTest)
#include "tst_utilfiles.moc"
