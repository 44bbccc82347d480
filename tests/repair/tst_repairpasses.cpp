// The duplicate pass (basis x action, case) and the missing pass (select, remove).
#include <QTemporaryDir>
#include <QtTest>

#include "fakerepairrows.h"
#include "testenv.h"
#include "tools/repair/duplicatepass.h"
#include "tools/repair/missingpass.h"

class TestRepairPasses : public QObject {
    Q_OBJECT
private slots:
    void duplicates_data();
    void duplicates();
    void duplicateStatus_data();
    void duplicateStatus();
    void windowsEntriesSplitOnBackslash();
    void missingSelectAndRemove();
};

// The numbers follow the row names: basis 0 is file name, 1 is folder and 2 is full path. Action 0
// selects a whole group, 1 removes a whole group, 2 selects all but the first and 3 removes all
// but the first.
void TestRepairPasses::duplicates_data() {
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("basis");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<std::vector<int>>("chosen");  // selected rows after a select action

    // By name all three rows share "x.mp3", so remove-but-first keeps only row 0. By full path or
    // by folder only rows 0 and 2 match, so row 2 goes. Remove-all by full path drops both copies
    // and leaves "/b/x.mp3".
    const QStringList three{"/a/x.mp3", "/b/x.mp3", "/a/x.mp3"};
    QTest::newRow("name, remove but first")
        << three << 0 << 3 << false << QStringList{"/a/x.mp3"} << std::vector<int>{};
    QTest::newRow("full path, remove but first")
        << three << 2 << 3 << false << QStringList{"/a/x.mp3", "/b/x.mp3"} << std::vector<int>{};
    QTest::newRow("folder, remove but first")
        << three << 1 << 3 << false << QStringList{"/a/x.mp3", "/b/x.mp3"} << std::vector<int>{};
    QTest::newRow("full path, remove all")
        << three << 2 << 1 << false << QStringList{"/b/x.mp3"} << std::vector<int>{};
    // Rows 0, 2 and 3 form one full-path group. Select-all picks the whole group, select-but-first
    // leaves out row 0, and neither touches the list.
    const QStringList group{"/a/1.mp3", "/c/x.mp3", "/a/1.mp3", "/a/1.mp3"};
    QTest::newRow("select all") << group << 2 << 0 << false << group << std::vector<int>{0, 2, 3};
    QTest::newRow("select but first") << group << 2 << 2 << false << group << std::vector<int>{2, 3};
    // Case-insensitive keys fold "X" and "x" together, so row 1 is removed; case-sensitive keys
    // differ, so both rows stay.
    const QStringList cased{"/a/X.mp3", "/a/x.mp3"};
    QTest::newRow("case ignored") << cased << 2 << 3 << false << QStringList{"/a/X.mp3"}
                                  << std::vector<int>{};
    QTest::newRow("case sensitive") << cased << 2 << 3 << true << cased << std::vector<int>{};
}

void TestRepairPasses::duplicates() {
    QFETCH(QStringList, paths);
    QFETCH(int, basis);
    QFETCH(int, action);
    QFETCH(bool, caseSensitive);
    QFETCH(QStringList, left);
    QFETCH(std::vector<int>, chosen);
    FakeRepairRows rows;
    rows.paths = paths;
    // Only selected rows take part in the pass, so every row is selected first.
    rows.selectAll();
    RunDuplicatePass(rows, DuplicateBasis(basis), DuplicateAction(action), caseSensitive);
    QCOMPARE(rows.paths, left);
    // Actions 1 and 3 remove rows. The changed flag must be raised only when a removal really
    // shortened the list, and select actions must leave it down.
    const bool removing = action == 1 || action == 3;
    QCOMPARE(rows.changed, removing && left != paths);
    if (!removing) QCOMPARE(rows.selectedRows(), chosen);
}

// The returned status counts the rows acted on, not the groups: three equal paths give 2 for
// select- or remove-but-first. Select-all (action 0) returns the in-progress text instead of a
// "Done:" line.
void TestRepairPasses::duplicateStatus_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("status");
    const QStringList dup{"/a/1.mp3", "/a/1.mp3", "/a/1.mp3"};
    QTest::newRow("none") << 3 << QStringList{"/a/1.mp3", "/a/2.mp3"}
                          << "Done: No Duplicate Items were found.";
    QTest::newRow("selected") << 2 << dup << "Done: Selected 2 Duplicate Items";
    QTest::newRow("removed") << 3 << dup << "Done: Removed 2 Duplicate Items";
    QTest::newRow("select all keeps") << 0 << dup << "Checking for Duplicate Items...";
}

void TestRepairPasses::duplicateStatus() {
    QFETCH(int, action);
    QFETCH(QStringList, paths);
    QFETCH(QString, status);
    FakeRepairRows rows;
    rows.paths = paths;
    rows.selectAll();
    QCOMPARE(RunDuplicatePass(rows, DuplicateBasis::FullPath, DuplicateAction(action), false), status);
}

void TestRepairPasses::windowsEntriesSplitOnBackslash() {
    // DuplicateKey treats a backslash as a separator. The file-name key drops the folder and, when
    // case-insensitive, is lower-cased; the folder key keeps the trailing separator and, when
    // case-sensitive, the original case.
    QCOMPARE(DuplicateKey(QStringLiteral("C:\\Music\\Song.MP3"), DuplicateBasis::FileName, false),
             QStringLiteral("song.mp3"));
    QCOMPARE(DuplicateKey(QStringLiteral("C:\\Music\\Song.MP3"), DuplicateBasis::Folder, true),
             QStringLiteral("C:\\Music\\"));
    // Only the selected rows take part, and the positions are those of the list.
    FakeRepairRows rows;
    // Ignoring case, rows 0, 2 and 3 all key as "x.mp3", so row 0 is kept and rows 2 and 3 are
    // removed; row 1 is left out of the pass.
    rows.paths = QStringList{"C:\\a\\x.mp3", "/b/y.mp3", "/home/a/x.mp3", "D:\\c\\X.MP3"};
    rows.selected = {0, 2, 3};
    RunDuplicatePass(rows, DuplicateBasis::FileName, DuplicateAction::RemoveButFirst, false);
    QCOMPARE(rows.paths, (QStringList{"C:\\a\\x.mp3", "/b/y.mp3"}));
}

// Files 1 to 10 are created except 2, 5 and 9, so rows 1, 4 and 8 are missing. The Windows path in
// row 10 never exists here, which gives 4 entries; missing[1].row being 4 shows the entries come
// in row order.
void TestRepairPasses::missingSelectAndRemove() {
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 1; i <= 10; ++i) {
        const QString path = dir.filePath(QStringLiteral("%1.mp3").arg(i));
        if (i != 2 && i != 5 && i != 9) QVERIFY(TestEnv::writeFile(path, "x"));
        paths << path;
    }
    paths << QStringLiteral("C:\\Music\\gone.mp3");
    FakeRepairRows rows;
    rows.paths = paths;
    rows.selectAll();
    const std::vector<RepairEntry> missing = FindMissingEntries(rows);
    QCOMPARE(int(missing.size()), 4);
    QCOMPARE(missing[1].row, 4);

    // Select makes the selection exactly the missing rows and leaves the changed flag down,
    // because the list itself is unchanged.
    QCOMPARE(ApplyMissingAction(rows, missing, MissingAction::Select),
             QStringLiteral("Done: 4 Items Selected"));
    QCOMPARE(rows.selectedRows(), (std::vector<int>{1, 4, 8, 10}));
    QVERIFY(!rows.changed);

    QCOMPARE(ApplyMissingAction(rows, missing, MissingAction::Remove),
             QStringLiteral("Done: 4 Items Removed"));
    QStringList expected = paths;
    // Removing from the highest row down keeps the earlier indexes valid while the expected list
    // is built.
    for (int row : {10, 8, 4, 1}) expected.removeAt(row);
    QCOMPARE(rows.paths, expected);
    QVERIFY(rows.changed);  // the exit question must protect the repaired list

    // A fresh scan over the repaired list, with every row selected, must find nothing missing.
    FakeRepairRows whole;
    whole.paths = expected;
    whole.selectAll();
    QVERIFY(FindMissingEntries(whole).empty());
}

QTEST_GUILESS_MAIN(TestRepairPasses)
#include "tst_repairpasses.moc"
