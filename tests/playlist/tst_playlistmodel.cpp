/*
 * Tests PlaylistModel: its fixed column table, the values each data role returns, and the block
 * insert, remove, move, reorder, edit and swap operations. Row order is checked through the
 * filename column, and running totals through the hidden length and size columns.
 * QAbstractItemModelTester and QItemSelectionModel show that each change sends model signals that
 * keep selections on the right rows. Large removals go through the background disposal that
 * FinishRowDisposal completes, and a data-driven case pins down how WholeNumberFromText turns text
 * into a count.
 */
#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

#include "core/playlist/playlistmodel.h"
#include "core/playlist/rowdisposal.h"

namespace {

// The seconds and bytes are stored as text in ColHiddenLen and ColHiddenSize, and the model's
// totals are read from those columns: MakeRow("a.mp3", 187, 4096) gives totals of 187 and 4096 in
// dataRoles.
PlaylistRow MakeRow(const QString& name, int seconds = 0, int bytes = 0) {
    PlaylistRow r;
    r.setText(ColFilename, name);
    r.setText(ColPath, QStringLiteral("/music/"));
    r.setText(ColHiddenLen, QString::number(seconds));
    r.setText(ColHiddenSize, QString::number(bytes));
    return r;
}

// Filenames in model order, so each test can compare the row order after an operation with one
// list.
QStringList Names(const PlaylistModel& m) {
    QStringList out;
    for (const PlaylistRow& r : m.rows()) out << r.text(ColFilename);
    return out;
}

// Every row is 1 second and 10 bytes, so totalSeconds equals the row count and totalBytes equals
// ten times the count.
std::vector<PlaylistRow> Rows(const QStringList& names) {
    std::vector<PlaylistRow> rows;
    for (const QString& n : names) rows.push_back(MakeRow(n, 1, 10));
    return rows;
}

}  // namespace

class TestPlaylistModel : public QObject {
    Q_OBJECT
private slots:
    void columnTable();
    void dataRoles();
    void blockOperationsKeepModelContract();
    void removeScatteredRowsKeepsSelection();
    void reorderMovesSelection();
    void bigRemovalsKeepTheRowsThatStay();
    void swapKeepsSelectionAndTotals();
    void wholeNumberFromText_data();
    void wholeNumberFromText();
};

void TestPlaylistModel::columnTable() {
    PlaylistModel m;
    QCOMPARE(m.columnCount(), 15);
    const QStringList expected{"Filename",   "Time",           "Size",       "Path",   "ID",
                               "Layer",      "Bitrate",        "Samplerate", "Mode",   "HiddenLen",
                               "HiddenSize", "Original Order", "Title",      "Artist", "Album"};
    // The two hidden columns get width 0.
    const std::array<int, 15> widths{255, 60, 80, 400, 80, 80, 80, 100, 100, 0, 0, 50, 200, 200, 200};
    for (int c = 0; c < 15; ++c) {
        QCOMPARE(m.headerData(c, Qt::Horizontal).toString(), expected[c]);
        QCOMPARE(DefColumnWidths()[std::size_t(c)], widths[std::size_t(c)]);
    }
    QVERIFY(PlaylistColumns[ColTime].alignment & Qt::AlignRight);
    QVERIFY(PlaylistColumns[ColSize].alignment & Qt::AlignRight);
    QVERIFY(PlaylistColumns[ColPath].alignment & Qt::AlignLeft);
}

void TestPlaylistModel::dataRoles() {
    PlaylistModel m;
    PlaylistRow r = MakeRow("a.mp3", 187, 4096);
    r.state = RowMissing;
    r.ghosted = true;
    m.appendRow(r);
    const QModelIndex i = m.index(0, ColFilename);
    QCOMPARE(m.data(i).toString(), QStringLiteral("a.mp3"));
    // StateRole gives RowMissing as the integer 2.
    QCOMPARE(m.data(i, PlaylistModel::StateRole).toInt(), 2);
    QCOMPARE(m.data(i, PlaylistModel::GhostedRole).toBool(), true);
    // FullPathRole joins ColPath and ColFilename: "/music/" followed by "a.mp3".
    QCOMPARE(m.data(i, PlaylistModel::FullPathRole).toString(), QStringLiteral("/music/a.mp3"));
    QCOMPARE(m.data(m.index(0, ColTime), Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(m.headerData(ColSize, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(m.totalSeconds(), 187);
    QCOMPARE(m.totalBytes(), 4096);
}

void TestPlaylistModel::blockOperationsKeepModelContract() {
    PlaylistModel m;
    // The tester checks every signal and index the model emits against the item-model contract,
    // and QtTest mode turns a violation into a test failure.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    // A five-row block sends a single rowsInserted signal, not one per row.
    m.insertRowBlock(0, Rows({"a", "b", "c", "d", "e"}));
    QCOMPARE(inserted.count(), 1);
    m.insertRowBlock(1, Rows({"x", "y"}));
    QCOMPARE(Names(m), (QStringList{"a", "x", "y", "b", "c", "d", "e"}));
    QCOMPARE(inserted.count(), 2);
    // Seven rows of 1 second each.
    QCOMPARE(m.totalSeconds(), 7);

    // The list is unsorted and holds a duplicate 1 and an out-of-range 99, yet only rows 1, 2 and
    // 4 go: 1 and 2 form one run and 4 another. Four rows remain, so totalBytes is 4 × 10 = 40.
    m.removeRowList({4, 1, 2, 99, 1});  // "x", "y", "c": two runs
    QCOMPARE(Names(m), (QStringList{"a", "b", "d", "e"}));
    QCOMPARE(m.totalBytes(), 40);

    // The destination follows the Qt convention of naming the row that the moved rows land before,
    // counted before the move. Moving row 0 to 4 therefore makes "d" the last row, index 3.
    QVERIFY(m.moveRows({}, 2, 2, {}, 0));  // d, e to the top
    QCOMPARE(Names(m), (QStringList{"d", "e", "a", "b"}));
    QVERIFY(m.moveRows({}, 0, 1, {}, 4));  // d to the bottom
    QCOMPARE(Names(m), (QStringList{"e", "a", "b", "d"}));

    // Entry i names the old row that becomes new row i. Before the call the order is e, a, b, d,
    // so {3, 2, 1, 0} gives d, b, a, e.
    QVERIFY(m.reorder({3, 2, 1, 0}));
    QCOMPARE(Names(m), (QStringList{"d", "b", "a", "e"}));
    // A list that names a row twice is not a permutation and is refused.
    QVERIFY(!m.reorder({0, 0, 1, 2}));

    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // All four rows, 0 to 3, are edited under one dataChanged. The totals are recomputed from the
    // new lengths: 0 + 10 + 20 + 30 = 60.
    m.editRows(0, 3, [](PlaylistRow& r, int i) { r.texts[ColHiddenLen] = QString::number(i * 10); });
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m.totalSeconds(), 60);
    // Empty text counts as 0, so removing row 1's 10 seconds leaves 50.
    m.setText(1, ColHiddenLen, QStringLiteral(""));
    QCOMPARE(m.totalSeconds(), 50);

    m.clear();
    QCOMPARE(m.count(), 0);
    QCOMPARE(m.totalSeconds(), 0);
}

void TestPlaylistModel::removeScatteredRowsKeepsSelection() {
    PlaylistModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.insertRowBlock(0, Rows({"a", "b", "c", "d", "e", "f"}));
    QItemSelectionModel sel(&m);
    sel.select(m.index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);  // d
    sel.select(m.index(5, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);  // f
    sel.setCurrentIndex(m.index(5, 0), QItemSelectionModel::NoUpdate);
    // "d" and "f" slide from rows 3 and 5 to rows 1 and 2, and the selection and current index
    // follow them.
    m.removeRowList({0, 2, 4});
    QCOMPARE(Names(m), (QStringList{"b", "d", "f"}));
    QVERIFY(sel.isRowSelected(1, {}));
    QVERIFY(sel.isRowSelected(2, {}));
    QVERIFY(!sel.isRowSelected(0, {}));
    QCOMPARE(sel.currentIndex().row(), 2);
}

void TestPlaylistModel::reorderMovesSelection() {
    PlaylistModel m;
    m.insertRowBlock(0, Rows({"a", "b", "c"}));
    QItemSelectionModel sel(&m);
    sel.select(m.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The selection of "a" follows the row from position 0 to position 2.
    QVERIFY(m.reorder({1, 2, 0}));
    QCOMPARE(Names(m), (QStringList{"b", "c", "a"}));
    QVERIFY(sel.isRowSelected(2, {}));
    QVERIFY(!sel.isRowSelected(0, {}));
}

// Batches this big are freed by the background thread while the list goes on; the rows
// that stay share their folder text with the removed ones.
void TestPlaylistModel::bigRemovalsKeepTheRowsThatStay() {
    constexpr int n = 20000;
    PlaylistModel m;
    std::vector<PlaylistRow> block;
    for (int i = 0; i < n; ++i) block.push_back(MakeRow(QString::number(i), 1, 10));
    m.insertRowBlock(0, std::move(block));
    std::vector<int> odd;
    for (int i = 1; i < n; i += 2) odd.push_back(i);
    // Removing the odd rows leaves the 10000 even names 0, 2, …, 19998. Removing the first 5000 of
    // those drops 0 to 9998, which leaves 5000 rows from "10000" to "19998".
    m.removeRowList(odd);                            // scattered: gathered, then one block
    m.removeRows(0, 5000);                           // one block
    QCOMPARE(m.count(), n / 2 - 5000);
    QCOMPARE(m.row(0).text(ColFilename), QString::number(10000));
    QCOMPARE(m.row(m.count() - 1).text(ColFilename), QString::number(n - 2));
    // The path text is still readable after the rows that shared it were handed off for freeing.
    QCOMPARE(m.row(7).text(ColPath), QStringLiteral("/music/"));
    QCOMPARE(m.totalSeconds(), qint64(m.count()));
    QCOMPARE(m.totalBytes(), qint64(m.count()) * 10);
    // The row is appended before FinishRowDisposal, so the insert happens while the removed
    // batches may still be under disposal.
    m.insertRowBlock(m.count(), Rows({"late"}));
    FinishRowDisposal();
    QCOMPARE(Names(m).last(), QStringLiteral("late"));
    m.clear();
    QCOMPARE(m.count(), 0);
    QCOMPARE(m.totalSeconds(), qint64(0));
    FinishRowDisposal();
}

void TestPlaylistModel::swapKeepsSelectionAndTotals() {
    PlaylistModel m;
    m.insertRowBlock(0, Rows({"a", "b"}));
    // row() is read into a copy, so the changed state only reaches the model through setRow.
    PlaylistRow marked = m.row(1);
    marked.state = RowRed;
    m.setRow(1, marked);
    QItemSelectionModel sel(&m);
    sel.select(m.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Unlike reorder, a swap moves the row contents, including the state, but leaves the selection
    // on row 0.
    m.swapRows(0, 1);
    QCOMPARE(Names(m), (QStringList{"b", "a"}));
    QCOMPARE(int(m.row(0).state), int(RowRed));
    QVERIFY(sel.isRowSelected(0, {}));  // the selection stays where it was
    QCOMPARE(m.totalSeconds(), 2);
}

void TestPlaylistModel::wholeNumberFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("digits") << "187" << qint64(187);
    // The fraction is cut off, not rounded.
    QTest::newRow("decimal keeps whole part") << "12.9" << qint64(12);
    QTest::newRow("unreadable") << "abc" << qint64(0);
    // The value is beyond the 32-bit range, so the result must keep 64 bits.
    QTest::newRow("past 32 bits") << "5000000000" << qint64(5000000000);
}

void TestPlaylistModel::wholeNumberFromText() {
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(qint64(WholeNumberFromText(text)), value);
}

QTEST_GUILESS_MAIN(TestPlaylistModel)
#include "tst_playlistmodel.moc"
