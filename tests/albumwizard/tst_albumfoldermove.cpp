// Moving the collection folder can never lose it: destinations inside the collection are
// refused with every file intact, a move on one file system is a rename, a move across file
// systems is a verified copy, and a copy that fails (a file-size limit) leaves the original
// whole and no partial copy behind. Merging into a folder that exists is asked first.
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "albumfixture.h"
#include "fakeprompt.h"
#include "tools/albumwizard/albumfoldermove.h"
#include "tools/albumwizard/albumrun.h"

class TestAlbumFolderMove : public QObject {
    Q_OBJECT
private slots:
    void init();
    void destinationsInsideTheCollectionAreRefused_data();
    void destinationsInsideTheCollectionAreRefused();
    void moveOnOneFileSystem_data();
    void moveOnOneFileSystem();
    void existingTargetIsMergedOnlyWhenAllowed();
    void moveAcrossFileSystems();
    void failedCopyLeavesTheOriginalWhole();

private:
    std::vector<AlbumTask> runMove(const QString& dest);

    std::unique_ptr<QTemporaryDir> dir_;
    QString album_;
    FakePrompt prompt_;
};

void TestAlbumFolderMove::init() {
    TestEnv::fixturesDir();
    dir_ = std::make_unique<QTemporaryDir>();
    album_ = dir_->filePath(QStringLiteral("Music/Album"));
    QCOMPARE(AlbumFixture::make(album_).size(), 4);
    prompt_ = FakePrompt{};
}

std::vector<AlbumTask> TestAlbumFolderMove::runMove(const QString& dest) {
    AlbumJob job;
    job.settings.SourceFolder = album_;
    job.settings.DestFolder = dest;
    job.settings.MoveFolder = true;
    job.settings.NoTagUpdate = true;
    job.settings.RenameFolder = job.settings.CreatePlaylist = job.settings.CreateNfo = false;
    job.settings.AddToPlaylist = job.settings.ShowFolder = false;
    AlbumRun::Hooks hooks;
    hooks.prompt = &prompt_;
    AlbumRun run(job, hooks);
    std::vector<AlbumTask> tasks = PlanAlbumTasks(job);
    run.run(tasks);
    return tasks;
}

void TestAlbumFolderMove::destinationsInsideTheCollectionAreRefused_data() {
    QTest::addColumn<QString>("dest");  // relative to the temporary folder
    QTest::newRow("the collection itself") << "Music/Album";
    QTest::newRow("its own sub-folder") << "Music/Album/Disc 2";
    QTest::newRow("through a link to its sub-folder") << "link";
    QTest::newRow("its parent: the target is the collection") << "Music";
    QTest::newRow("a path with .. back into it") << "Music/Album/Disc 2/..";
    QTest::newRow("not a folder") << "Music/Album/cover.jpg";
}

void TestAlbumFolderMove::destinationsInsideTheCollectionAreRefused() {
    QFETCH(QString, dest);
    QVERIFY(QFile::link(album_ + "/Disc 2", dir_->filePath("link")));
    const auto before = AlbumFixture::snapshot(dir_->path());
    const QString destination = dir_->filePath(dest);
    QVERIFY(!MoveDestinationProblem(album_, destination).isEmpty());
    const std::vector<AlbumTask> tasks = runMove(destination);
    QCOMPARE(tasks.at(0).status, AlbumTaskStatus::Failed);
    QCOMPARE(prompt_.messages().size(), 1);  // the reason, in a message
    // The tree move itself refuses a target inside the source as well.
    QVERIFY(!MoveFolderTree(album_, album_ + "/Disc 2/Album", MoveMethod::AlwaysCopy));
    QVERIFY(!MoveFolderTree(album_, dir_->filePath("link/Album")));
    QCOMPARE(AlbumFixture::snapshot(dir_->path()), before);
}

void TestAlbumFolderMove::moveOnOneFileSystem_data() {
    QTest::addColumn<bool>("copy");
    QTest::newRow("rename") << false;
    QTest::newRow("verified copy") << true;
}

void TestAlbumFolderMove::moveOnOneFileSystem() {
    QFETCH(bool, copy);
    const auto before = AlbumFixture::snapshot(album_);
    struct stat original {};
    QCOMPARE(::stat(QFile::encodeName(album_ + "/three.ogg").constData(), &original), 0);
    const QString dest = dir_->filePath("Dest");
    QVERIFY(QDir().mkpath(dest));
    QVERIFY(MoveDestinationProblem(album_, dest).isEmpty());
    QVERIFY(MoveFolderTree(album_, dest + "/Album", copy ? MoveMethod::AlwaysCopy : MoveMethod::Automatic));
    QVERIFY(!QFileInfo::exists(album_));
    QCOMPARE(AlbumFixture::snapshot(dest + "/Album"), before);
    struct stat moved {};
    QCOMPARE(::stat(QFile::encodeName(dest + "/Album/three.ogg").constData(), &moved), 0);
    QCOMPARE(moved.st_ino == original.st_ino, !copy);  // a rename keeps the very file
    QCOMPARE(QDir(dest).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Album"});
}

void TestAlbumFolderMove::existingTargetIsMergedOnlyWhenAllowed() {
    const QString dest = dir_->filePath("Dest");
    QVERIFY(TestEnv::writeFile(dest + "/Album/other.txt", "other"));
    const auto before = AlbumFixture::snapshot(dir_->path());
    prompt_.queueAnswer(PromptAnswer::No);
    QCOMPARE(runMove(dest).at(0).status, AlbumTaskStatus::Failed);
    QCOMPARE(prompt_.shown().at(0).buttons, PromptButtons::YesNo);
    QCOMPARE(AlbumFixture::snapshot(dir_->path()), before);

    const auto album = AlbumFixture::snapshot(album_);
    prompt_.queueAnswer(PromptAnswer::Yes);
    QCOMPARE(runMove(dest).at(0).status, AlbumTaskStatus::Complete);
    auto merged = AlbumFixture::snapshot(dest + "/Album");
    QVERIFY(merged.remove("other.txt") == 1);
    QCOMPARE(merged, album);
    QVERIFY(!QFileInfo::exists(album_));
}

void TestAlbumFolderMove::moveAcrossFileSystems() {
    // /dev/shm is a memory file system on most machines; the temporary folder is not.
    struct stat shm {}, here {};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(QFile::encodeName(dir_->path()).constData(), &here) != 0 ||
        shm.st_dev == here.st_dev || ::access("/dev/shm", W_OK) != 0)
        QSKIP("no second file system to move to");
    QTemporaryDir other(QStringLiteral("/dev/shm/krvple-album-XXXXXX"));
    QVERIFY(other.isValid());
    const auto before = AlbumFixture::snapshot(album_);
    const std::vector<AlbumTask> tasks = runMove(other.path());
    QCOMPARE(tasks.at(0).status, AlbumTaskStatus::Complete);
    QVERIFY(!QFileInfo::exists(album_));
    QCOMPARE(AlbumFixture::snapshot(other.path() + "/Album"), before);
    QCOMPARE(QDir(other.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Album"});
}

void TestAlbumFolderMove::failedCopyLeavesTheOriginalWhole() {
    // A child process whose files may not grow past 20,000 bytes copies the album (its FLAC
    // track is larger): the copy fails part way.
    const QString dest = dir_->filePath("Dest");
    QVERIFY(QDir().mkpath(dest));
    const auto before = AlbumFixture::snapshot(dir_->path());
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{20000, 20000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool moved = MoveFolderTree(album_, dest + "/Album", MoveMethod::AlwaysCopy);
        ::_exit(moved ? 1 : 0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);  // the move reported its failure
    QCOMPARE(AlbumFixture::snapshot(dir_->path()), before);
    QCOMPARE(QDir(dest).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

QTEST_GUILESS_MAIN(TestAlbumFolderMove)
#include "tst_albumfoldermove.moc"
