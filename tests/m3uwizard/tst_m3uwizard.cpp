// The M3U wizard's engine over a temporary tree: mode x layout, the root fall-back, the
// duplicate-name stop, a playlist that existed before the run, and Undo twice.
#include <QTemporaryDir>
#include <QtTest>

#include "testenv.h"
#include "tools/m3uwizard/m3uwizard.h"

Q_DECLARE_METATYPE(M3UMode)

class TestM3UWizard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void plansAndWrites_data();
    void plansAndWrites();
    void duplicateNamesWriteNothing();
    void noRootFallsBackToBaseFolders();
    void existingPlaylistAndUndoTwice();

private:
    // Joins a path relative to the tree to music_, which already ends in "/", so m("A/1.mp3")
    // gives ".../Music/A/1.mp3".
    QString m(const QString& relative) const { return music_ + relative; }
    // Paths with the tree's folder cut off, "@" for the chosen target folder.
    QStringList relative(QStringList paths) const {
        // Target paths become "@/..." and Music paths lose their prefix, so a target playlist
        // reads "@/A-Music.m3u" and an entry reads "A/1.mp3". The two prefixes are different
        // folders, so the order of the two replacements does not matter.
        for (QString& p : paths) p.replace(target_, QStringLiteral("@/")).replace(music_, QString());
        return paths;
    }
    std::unique_ptr<QTemporaryDir> dir_;
    QString music_;   // ".../Music/"
    QString target_;  // ".../Target/"
};

// Qt Test runs init before every test function, so each test gets a new temporary tree. Resetting
// dir_ removes the previous tree with its files.
void TestM3UWizard::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    music_ = dir_->filePath(QStringLiteral("Music/"));
    target_ = dir_->filePath(QStringLiteral("Target/"));
    // Two songs in A, one in B, and top.mp3 directly in Music itself, which the "root itself" rows
    // need.
    for (const char* f : {"A/1.mp3", "A/2.mp3", "B/3.mp3", "top.mp3"})
        QVERIFY(TestEnv::writeFile(m(QLatin1String(f)), "x"));
    // The target folder has to exist before a MyFolderOnly plan writes into it.
    QDir().mkpath(target_);
}

void TestM3UWizard::plansAndWrites_data() {
    QTest::addColumn<M3UMode>("mode");
    QTest::addColumn<QStringList>("selection");  // relative to Music/
    // Each entry reads "playlist: line|line". Both sides pass through relative(), so the expected
    // strings hold whatever the temporary path is.
    QTest::addColumn<QStringList>("files");      // file: entry|entry...
    const QStringList ab{"A/1.mp3", "B/3.mp3", "A/2.mp3"};
    // With "%1-%2" a playlist takes its own folder's name, then the root's, giving A-Music. In
    // base mode it lies in its own folder and lists bare file names.
    QTest::newRow("base") << M3UMode::BaseFolderOnly << QStringList{"A/1.mp3", "A/2.mp3", "B/3.mp3"}
                          << QStringList{"A/A-Music.m3u: 1.mp3|2.mp3", "B/B-Music.m3u: 3.mp3"};
    // Root mode puts every playlist in Music itself and lists song paths relative to it.
    QTest::newRow("root") << M3UMode::RootFolderOnly << QStringList{"A/1.mp3", "A/2.mp3", "B/3.mp3"}
                          << QStringList{"A-Music.m3u: A/1.mp3|A/2.mp3", "B-Music.m3u: B/3.mp3"};
    // Songs in the root itself get one playlist named Music plus the name of the root's parent,
    // the temporary folder, shown as @TMP. A still gets both its base and its root playlist, three
    // files in all.
    QTest::newRow("both with the root itself")
        << M3UMode::BothFolders << QStringList{"top.mp3", "A/1.mp3"}
        << QStringList{"Music-@TMP.m3u: top.mp3", "A/A-Music.m3u: 1.mp3", "A-Music.m3u: A/1.mp3"};
    QTest::newRow("root with the root itself")
        << M3UMode::RootFolderOnly << QStringList{"top.mp3", "A/1.mp3"}
        << QStringList{"Music-@TMP.m3u: top.mp3", "A-Music.m3u: A/1.mp3"};
    // My-folder playlists go to target_ and hold full paths, which relative() shortens to A/1.mp3.
    QTest::newRow("my folder") << M3UMode::MyFolderOnly << QStringList{"A/1.mp3", "B/3.mp3"}
                               << QStringList{"@/A-Music.m3u: A/1.mp3", "@/B-Music.m3u: B/3.mp3"};
}

void TestM3UWizard::plansAndWrites() {
    QFETCH(M3UMode, mode);
    QFETCH(QStringList, selection);
    QFETCH(QStringList, files);
    // The rows name songs relative to Music, but the engine takes absolute paths.
    for (QString& s : selection) s.prepend(music_);
    const QStringList folders = M3UWizardFolders(selection);
    // Target and format are passed in every mode, but only the MyFolderOnly row writes into the
    // target.
    const M3UPlan plan = PlanM3UFiles(selection, folders, mode, target_, QStringLiteral("%1-%2"));
    QVERIFY(!plan.failed);
    const M3URunResult run = WriteM3UFiles(plan, {});
    // The temporary folder's name changes with every run. It is swapped for @TMP so the rows can
    // name the root's parent.
    const QString tmpName = QFileInfo(dir_->path()).fileName();
    QStringList actual;
    for (const QString& path : run.created) {
        QString content = QString::fromUtf8(TestEnv::readFile(path));
        // Every playlist line ends in CRLF, the last one included. Chopping the final pair before
        // splitting keeps an empty last entry out of the list.
        QVERIFY(content.endsWith(QStringLiteral("\r\n")));
        content.chop(2);
        actual << relative({path}).first().replace(tmpName, QStringLiteral("@TMP")) + QStringLiteral(": ") +
                      relative(content.split(QStringLiteral("\r\n"))).join(QLatin1Char('|'));
    }
    QCOMPARE(actual, files);
    QCOMPARE(run.written, files.size());
    // Only the last four report lines are fixed; the earlier ones depend on the plan.
    QCOMPARE(
        run.report.mid(run.report.size() - 4),
        (QStringList{"PROCESS COMPLETE!", QString::number(files.size()) + " Files Requested",
                     QString::number(files.size()) + " Files written OK", "0 Files could not be created"}));
}

void TestM3UWizard::duplicateNamesWriteNothing() {
    const QStringList selection{m("A/1.mp3"), m("B/3.mp3")};
    // "%2" alone names every root playlist after the root, so both A and B plan Music/Music.m3u.
    // The duplicate search catches this before anything is written.
    const M3UPlan plan = PlanM3UFiles(selection, M3UWizardFolders(selection), M3UMode::RootFolderOnly, {},
                                      QStringLiteral("%2"));
    QVERIFY(plan.failed);
    QCOMPARE(plan.report.mid(0, 7),
             (QStringList{"Searching for Root Folder...", "Root Folder found as: " + m("").chopped(1),
                          "Building a list of files to be created...", m("Music.m3u"), m("Music.m3u"),
                          "Searching for duplicates...", "Duplicate Filenames found..."}));
    QCOMPARE(plan.report.last(), QStringLiteral("name. E.G %1. Click Next> to continue."));

    // A folder listed twice (items of A, B, then A again) repeats its name as well.
    const QStringList alternating{m("A/1.mp3"), m("B/3.mp3"), m("A/2.mp3")};
    // M3UWizardFolders keeps the order of the selection and adds a folder each time the songs
    // change folder, so A comes back as a third entry.
    QCOMPARE(M3UWizardFolders(alternating), (QStringList{m("A/"), m("B/"), m("A/")}));
    // Two A entries plan A/A.m3u twice, so the plan fails.
    QVERIFY(
        PlanM3UFiles(alternating, M3UWizardFolders(alternating), M3UMode::BaseFolderOnly, {}, "%1").failed);
    // With an empty folder list nothing is planned and nothing can collide, so the report ends
    // normally. Duplicates come from the folder list, not from the songs.
    QVERIFY(PlanM3UFiles(alternating, {}, M3UMode::BaseFolderOnly, {}, "%1")
                .report.endsWith("PROCESS COMPLETE!"));
}

void TestM3UWizard::noRootFallsBackToBaseFolders() {
    // A Windows-style path lies outside the tree and contributes no folder.
    const QStringList selection{m("A/1.mp3"), QStringLiteral("C:\\Music\\x.mp3")};
    const QStringList folders = M3UWizardFolders(selection);
    QCOMPARE(folders, QStringList{m("A/")});
    // No root can be found, so the engine gives up root mode and plans as BaseFolderOnly instead,
    // which plan.mode reports.
    const M3UPlan plan = PlanM3UFiles(selection, folders, M3UMode::RootFolderOnly, {}, QStringLiteral("%1"));
    QCOMPARE(plan.mode, M3UMode::BaseFolderOnly);
    QCOMPARE(plan.report.mid(0, 3),
             (QStringList{"Searching for Root Folder...", "Could not parse Root Folder, Changing mode...",
                          "Set mode: Create M3Us in Base folder only..."}));
    QCOMPARE(plan.files.size(), std::size_t(1));
    QCOMPARE(plan.files[0].path, m("A/A.m3u"));
}

void TestM3UWizard::existingPlaylistAndUndoTwice() {
    const QStringList selection{m("A/1.mp3"), m("B/3.mp3")};
    // This playlist sits on the very path that base mode with "%1" plans for B.
    QVERIFY(TestEnv::writeFile(m("B/B.m3u"), "mine\r\n"));
    const M3UPlan plan =
        PlanM3UFiles(selection, M3UWizardFolders(selection), M3UMode::BaseFolderOnly, {}, "%1");
    // Only planned paths that already exist on disk are listed, so A/A.m3u is absent.
    const QStringList existing = ExistingPlannedFiles(plan);
    QCOMPARE(existing, QStringList{m("B/B.m3u")});

    // The second argument lists planned paths to leave alone.
    const M3URunResult run = WriteM3UFiles(plan, existing);  // "Skip existing"
    QCOMPARE(run.created, QStringList{m("A/A.m3u")});
    QCOMPARE(TestEnv::readFile(m("B/B.m3u")), QByteArray("mine\r\n"));

    // Undo gets only run.created, so B.m3u, which the run skipped, is not among the files to
    // delete.
    const M3UUndoResult undo = UndoM3UFiles(run.created);
    QCOMPARE(undo.deleted, 1);
    QVERIFY(!QFileInfo::exists(m("A/A.m3u")));
    QVERIFY(QFileInfo::exists(m("B/B.m3u")));  // never written by the run, never deleted
    QCOMPARE(undo.report, (QStringList{"User request UNDO....", "Successfully Deleted file: " + m("A/A.m3u"),
                                       "PROCESS COMPLETE!", "1 Files Requested", "1 Files deleted OK",
                                       "0 Files could not be deleted [in use, missing?]"}));
    // The file is already gone, so a second Undo counts it as not deleted and says so in the line
    // after the heading.
    const M3UUndoResult again = UndoM3UFiles(run.created);
    QCOMPARE(again.deleted, 0);
    QCOMPARE(again.report.at(1), "Could not Delete file: " + m("A/A.m3u"));

    // "Replace all": the old playlist is replaced and belongs to the run's Undo.
    const M3URunResult replaced = WriteM3UFiles(plan, {});
    // An empty skip list writes every planned file, the existing one included, and both count as
    // created.
    QCOMPARE(replaced.created, (QStringList{m("A/A.m3u"), m("B/B.m3u")}));
    QCOMPARE(TestEnv::readFile(m("B/B.m3u")), QByteArray("3.mp3\r\n"));
}

QTEST_GUILESS_MAIN(TestM3UWizard)
#include "tst_m3uwizard.moc"
