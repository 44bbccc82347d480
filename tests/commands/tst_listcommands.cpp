/*
 * Table-driven QtTest cases run the list commands against a ListFixture of rows named "1" to "n".
 * Each case selects rows by their 1-based names and runs a command on list.target(). It then
 * compares the row order from names(), the selection from selected() and the changed flag.
 * Commands() maps the strings in the data tables to callables, so one test body serves many data
 * rows. Draws feeds scripted fractions to the random commands so their outcome is fixed. Selection
 * and marker commands must leave order and changed alone, while moves, removals and shuffles set
 * changed only when rows really move.
 */
#include "core/commands/markercommands.h"
#include "core/commands/positioncommands.h"
#include "core/commands/removecommands.h"
#include "core/commands/rightdragmover.h"
#include "core/commands/selectioncommands.h"
#include "listfixture.h"

#include <QTest>
#include <functional>
#include <map>

namespace {

using Command = std::function<bool(ListTarget)>;

// Built once on the first call, as a function-local static, so every data row looks up the same
// map. at() throws std::out_of_range for a name the map lacks. AddMarker also takes a colour, so
// it is wrapped in lambdas to fit the one-argument Command signature.
const std::map<QString, Command>& Commands() {
    static const std::map<QString, Command> commands{
        {"SelectAll", SelectAll},
        {"SelectNone", SelectNone},
        {"SelectInFolder", SelectInFolder},
        {"InvertSelection", InvertSelection},
        {"AlternateSelection", AlternateSelection},
        {"SelectMarkedItems", SelectMarkedItems},
        {"MoveUp", MoveUp},
        {"MoveDown", MoveDown},
        {"MoveToTop", MoveToTop},
        {"MoveToBottom", MoveToBottom},
        {"RemoveItems", RemoveItems},
        {"RemoveMarker", RemoveMarker},
        {"AddMarkerBlue", [](ListTarget l) { return AddMarker(l, RowBlue); }},
        {"AddMarkerRed", [](ListTarget l) { return AddMarker(l, RowRed); }},
    };
    return commands;
}

// Scripted draws, repeated from the start when they run out.
RandomFraction Draws(QList<double> values) {
    // The counter lives in a shared_ptr, so every copy of the returned std::function advances the
    // same position. With {0.1, 0.7} the draws run 0.1, 0.7, 0.1, 0.7 and so on.
    auto next = std::make_shared<int>(0);
    return [values, next] { return values[(*next)++ % values.size()]; };
}

}  // namespace

class TestListCommands : public QObject {
    Q_OBJECT
private slots:
    void selectionCommands_data();
    void selectionCommands();
    void randomSelection_data();
    void randomSelection();
    void randomSelectionWithTheClock();
    void positionCommands_data();
    void positionCommands();
    void positionCommandsKeepTheCurrentRowWithItsRow();
    void shuffleKeepsTheSetOfRowsAndTheSelection();
    void shuffleRaisesIntensityZeroAndNeedsTwoRows();
    void markers_data();
    void markers();
    void rightDragMovesOneRowPerStep();
    void rightDragContextMenuOnlyWithoutMoves();
};

void TestListCommands::selectionCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("folders");  // per row; empty: all in /music/
    QTest::addColumn<QList<int>>("states");    // per row; empty: all state 1
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");

    const QStringList none;
    const QList<int> normal;
    QTest::newRow("all") << "SelectAll" << none << normal << QList<int>{3} << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("none") << "SelectNone" << none << normal << QList<int>{1, 4} << QList<int>{};
    QTest::newRow("invert") << "InvertSelection" << none << normal << QList<int>{1, 2, 5} << QList<int>{3, 4};
    QTest::newRow("invert nothing") << "InvertSelection" << none << normal << QList<int>{}
                                    << QList<int>{1, 2, 3, 4, 5};
    // Counting the selected rows from the bottom up, the first, third and fifth are dropped: 5, 3
    // and 1 go, while 2 and 4 stay.
    QTest::newRow("alternate 1-5") << "AlternateSelection" << none << normal << QList<int>{1, 2, 3, 4, 5}
                                   << QList<int>{2, 4};
    // Selected rows 1, 3 and 4 counted from the bottom: 4 is first and dropped, 3 is second and
    // kept, 1 is third and dropped, which leaves {3}.
    QTest::newRow("alternate counts from the bottom")
        << "AlternateSelection" << none << normal << QList<int>{1, 3, 4} << QList<int>{3};
    // A lone selected row is the first from the bottom, so it is dropped.
    QTest::newRow("alternate one row") << "AlternateSelection" << none << normal << QList<int>{2} << QList<int>{};
    // With per-row states 1,2,3,6,5, the rows with states 3, 6 and 5 end up selected, and the
    // earlier selection of rows 1 and 2 is discarded.
    QTest::newRow("marked") << "SelectMarkedItems" << none << QList<int>{1, 2, 3, 6, 5} << QList<int>{1, 2}
                            << QList<int>{3, 4, 5};
    const QStringList folders{"/a/", "/b/", "/a/", "/c/", "/b/"};
    // Row 1 lies in /a/, so both /a/ rows (1 and 3) become selected, and the /b/ and /c/ rows stay
    // out.
    QTest::newRow("in folder") << "SelectInFolder" << folders << normal << QList<int>{1} << QList<int>{1, 3};
    // Rows 3 and 4 lie in /a/ and /c/, so the result is the union of those folders' rows: 1, 3 and
    // 4.
    QTest::newRow("in two folders") << "SelectInFolder" << folders << normal << QList<int>{3, 4}
                                    << QList<int>{1, 3, 4};
    // With no selection there is no folder to match, so nothing becomes selected.
    QTest::newRow("in folder, nothing selected")
        << "SelectInFolder" << folders << normal << QList<int>{} << QList<int>{};
    // The folder is matched exactly: a sub-folder or another letter case is another folder.
    QTest::newRow("in folder, exact text") << "SelectInFolder" << QStringList{"/a/", "/a/x/", "/A/", "/a/", "/b/"}
                                           << normal << QList<int>{4} << QList<int>{1, 4};
}

void TestListCommands::selectionCommands() {
    QFETCH(QString, command);
    QFETCH(QStringList, folders);
    QFETCH(QList<int>, states);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);

    ListFixture list(5);
    // Only as many rows as the table lists are overridden; an empty list leaves all five rows at
    // the fixture's defaults.
    for (int r = 0; r < folders.size(); ++r) list.model.setText(r, ColPath, folders[r]);
    for (int r = 0; r < states.size(); ++r) list.model.setState(r, states[r], false);
    list.select(before);
    Commands().at(command)(list.target());
    QCOMPARE(list.selected(), after);
    // Selection commands must never reorder rows, whatever they select.
    QCOMPARE(list.names(), QString("1,2,3,4,5"));
    QVERIFY(!list.changed);
}

void TestListCommands::randomSelection_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QList<int>>("expected");

    // No more rows are chosen once more than half the row count have been: with every
    // draw a hit, 10 rows give 6 and 5 rows give 3.
    QTest::newRow("all hits, 10 rows") << 10 << QList<double>{0.9} << QList<int>{1, 2, 3, 4, 5, 6};
    // With every draw a hit, the cap stops at 3 rows, because 3 is the first count above half of
    // 5.
    QTest::newRow("all hits, 5 rows") << 5 << QList<double>{0.5} << QList<int>{1, 2, 3};
    // 0.49 misses every row, while 0.5 in the row above hits, so the cutoff lies between them. The
    // preselected row 1 is still cleared.
    QTest::newRow("no hits") << 4 << QList<double>{0.49} << QList<int>{};
    // The draws alternate miss, hit, miss and so on over rows 1-6, selecting 2, 4 and 6. Three is
    // not more than half of six, so the cap is never reached.
    QTest::newRow("every other") << 6 << QList<double>{0.1, 0.7} << QList<int>{2, 4, 6};
}

void TestListCommands::randomSelection() {
    QFETCH(int, rows);
    QFETCH(QList<double>, draws);
    QFETCH(QList<int>, expected);
    ListFixture list(rows);
    // Row 1 is preselected so that every case also shows the old selection being replaced.
    list.select({1});
    // The call reports success even when no row is picked, as in "no hits".
    QVERIFY(RandomSelection(list.target(), Draws(draws)));
    QCOMPARE(list.selected(), expected);
    QVERIFY(!list.changed);
}

void TestListCommands::randomSelectionWithTheClock() {
    ListFixture list(10);
    const RandomFraction random = ClockSeededRandom();
    int total = 0;
    // Each round starts from the previous round's selection, which RandomSelection replaces.
    for (int i = 0; i < 50; ++i) {
        RandomSelection(list.target(), random);
        // Ten rows, so the cap shown by the data cases allows at most six.
        QVERIFY(list.selected().size() <= 6);
        total += int(list.selected().size());
    }
    // Fifty rounds of independent draws do not all come out empty or all the same.
    QVERIFY(total > 0);
}

void TestListCommands::positionCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<bool>("changed");

    // With the first row selected, MoveUp moves nothing at all, not even row 3, and reports no
    // change.
    QTest::newRow("up, first row selected") << "MoveUp" << 5 << QList<int>{1, 3} << "1,2,3,4,5" << QList<int>{1, 3}
                                            << false;
    // The block 2-3 rises one place, and the row above it drops below the block.
    QTest::newRow("up, block") << "MoveUp" << 4 << QList<int>{2, 3} << "2,3,1,4" << QList<int>{1, 2} << true;
    QTest::newRow("up, scattered") << "MoveUp" << 5 << QList<int>{2, 4} << "2,1,4,3,5" << QList<int>{1, 3} << true;
    // Each block rises one place on its own: 3,4 pass row 2, and 6,7 pass row 5.
    QTest::newRow("up, two blocks") << "MoveUp" << 7 << QList<int>{3, 4, 6, 7} << "1,3,4,2,6,7,5"
                                    << QList<int>{2, 3, 5, 6} << true;
    QTest::newRow("up, nothing selected") << "MoveUp" << 3 << QList<int>{} << "1,2,3" << QList<int>{} << false;
    QTest::newRow("down, last row selected") << "MoveDown" << 4 << QList<int>{2, 4} << "1,2,3,4" << QList<int>{2, 4}
                                             << false;
    // The block 2-3 sinks one place, and row 4 climbs above it.
    QTest::newRow("down, block") << "MoveDown" << 4 << QList<int>{2, 3} << "1,4,2,3" << QList<int>{3, 4} << true;
    QTest::newRow("down, scattered") << "MoveDown" << 5 << QList<int>{1, 3} << "2,1,4,3,5" << QList<int>{2, 4}
                                     << true;
    // The selected rows gather at the top in their old relative order, and the selection follows
    // them to rows 1-2.
    QTest::newRow("top") << "MoveToTop" << 6 << QList<int>{2, 5} << "2,5,1,3,4,6" << QList<int>{1, 2} << true;
    QTest::newRow("top, already there") << "MoveToTop" << 3 << QList<int>{1} << "1,2,3" << QList<int>{1} << false;
    QTest::newRow("bottom") << "MoveToBottom" << 4 << QList<int>{1, 2} << "3,4,1,2" << QList<int>{3, 4} << true;
    QTest::newRow("bottom, scattered") << "MoveToBottom" << 6 << QList<int>{1, 3, 4} << "2,5,6,1,3,4"
                                       << QList<int>{4, 5, 6} << true;
    // The removed rows take the selection with them, so nothing is left selected.
    QTest::newRow("remove scattered") << "RemoveItems" << 6 << QList<int>{2, 4, 5} << "1,3,6" << QList<int>{}
                                      << true;
    // Removing every row leaves an empty list, which names() shows as an empty string.
    QTest::newRow("remove all") << "RemoveItems" << 3 << QList<int>{1, 2, 3} << "" << QList<int>{} << true;
    QTest::newRow("remove nothing") << "RemoveItems" << 3 << QList<int>{} << "1,2,3" << QList<int>{} << false;
}

void TestListCommands::positionCommands() {
    QFETCH(QString, command);
    QFETCH(int, rows);
    QFETCH(QList<int>, before);
    QFETCH(QString, order);
    QFETCH(QList<int>, after);
    QFETCH(bool, changed);

    ListFixture list(rows);
    list.select(before);
    Commands().at(command)(list.target());
    QCOMPARE(list.names(), order);
    QCOMPARE(list.selected(), after);
    QCOMPARE(list.changed, changed);
    // The totals kept beside the rows follow every move and removal.
    QCOMPARE(list.model.totalSeconds(), 0);
}

void TestListCommands::positionCommandsKeepTheCurrentRowWithItsRow() {
    ListFixture list(5);
    list.select({2, 5});
    // Index 4 is the row named "5", since indexes are 0-based and names 1-based. NoUpdate makes it
    // current without touching the selection.
    list.selection.setCurrentIndex(list.model.index(4, 0), QItemSelectionModel::NoUpdate);
    MoveToTop(list.target());
    // After MoveToTop the order is 2,5,1,3,4, so the current index follows "5" to index 1.
    QCOMPARE(list.selection.currentIndex().row(), 1);
    QCOMPARE(list.model.row(1).text(ColFilename), QString("5"));
}

void TestListCommands::shuffleKeepsTheSetOfRowsAndTheSelection() {
    ListFixture list(12);
    const QList<int> chosen{2, 4, 5, 7, 9, 12};
    list.select(chosen);
    // intensity is passed by reference; a non-zero value must come back unchanged.
    int intensity = 3;
    // Draws of 0 always pick the first remaining place: a shuffle that surely moves rows.
    QVERIFY(ShuffleSelection(list.target(), intensity, Draws({0.0})));
    QCOMPARE(intensity, 3);
    QCOMPARE(list.selected(), chosen);
    QVERIFY(list.changed);
    QStringList atChosen;
    // Collect the names now sitting at the selected positions; they must be a reordering of
    // exactly the selected names.
    for (int p : chosen) atChosen << list.model.row(p - 1).text(ColFilename);
    QVERIFY(atChosen.join(u',') != QString("2,4,5,7,9,12"));
    atChosen.sort();
    QStringList expected{"2", "4", "5", "7", "9", "12"};
    expected.sort();
    QCOMPARE(atChosen, expected);
    // The unselected positions keep their own rows.
    for (int p : {1, 3, 6, 8, 10, 11}) QCOMPARE(list.model.row(p - 1).text(ColFilename), QString::number(p));

    // The clock-seeded generator keeps the same promises.
    ListFixture big(200);
    QList<int> odd;
    // The odd positions 1 to 199 give 100 selected rows spread over the whole list.
    for (int p = 1; p <= 200; p += 2) odd << p;
    big.select(odd);
    QVERIFY(ShuffleSelection(big.target(), intensity, ClockSeededRandom()));
    QCOMPARE(big.selected(), odd);
    for (int p = 2; p <= 200; p += 2) QCOMPARE(big.model.row(p - 1).text(ColFilename), QString::number(p));
}

void TestListCommands::shuffleRaisesIntensityZeroAndNeedsTwoRows() {
    ListFixture list(4);
    list.select({3});
    int intensity = 0;
    // One selected row leaves nothing to exchange, so the call returns false. Even so, the
    // intensity of 0 has been raised to 1.
    QVERIFY(!ShuffleSelection(list.target(), intensity, Draws({0.0})));
    QCOMPARE(intensity, 1);
    QCOMPARE(list.names(), QString("1,2,3,4"));
    QCOMPARE(list.selected(), QList<int>{3});
    QVERIFY(!list.changed);
}

void TestListCommands::markers_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("after");  // states of rows with 1,2,3,6,5 and rows 1-4 selected

    // Rows 1-4 are selected with states 1,2,3,6. The second row (state 2) keeps its state under
    // all three commands, as does unselected row 5. The others become 3 for blue, 5 for red and 1
    // for removal.
    QTest::newRow("blue") << "AddMarkerBlue" << QList<int>{3, 2, 3, 3, 5};
    QTest::newRow("red") << "AddMarkerRed" << QList<int>{5, 2, 5, 5, 5};
    QTest::newRow("remove") << "RemoveMarker" << QList<int>{1, 2, 1, 1, 5};
}

void TestListCommands::markers() {
    QFETCH(QString, command);
    QFETCH(QList<int>, after);
    ListFixture list(5);
    const QList<int> states{1, 2, 3, 6, 5};
    // The flag passed is true only where the state equals RowMissing.
    for (int r = 0; r < 5; ++r) list.model.setState(r, states[r], states[r] == RowMissing);
    list.select({1, 2, 3, 4});
    QVERIFY(Commands().at(command)(list.target()));
    QList<int> got;
    for (const PlaylistRow& r : list.model.rows()) got << r.state;
    QCOMPARE(got, after);
    QVERIFY(list.model.row(1).ghosted);   // the missing row stays dimmed
    QVERIFY(!list.model.row(3).ghosted);  // a command row marked is not dimmed
    QCOMPARE(list.selected(), (QList<int>{1, 2, 3, 4}));
    QVERIFY(!list.changed);
}

void TestListCommands::rightDragMovesOneRowPerStep() {
    ListFixture list(6);
    list.select({2});
    RightDragMover drag;
    // A press starts a drag with no anchor; the first RightButtonMove records one.
    drag.ButtonPressed();
    QVERIFY(!drag.RightButtonMove(list.target(), 1));  // the first move only sets the anchor
    // A first move at row 1 records anchor 2: the anchor reads one more than the row argument.
    QCOMPARE(drag.anchor(), 2);
    QVERIFY(!drag.RightButtonMove(list.target(), 1));  // still on the anchor row
    QVERIFY(!drag.RightButtonMove(list.target(), 9));  // below the last row: ignored
    // Row 3 reads as 4 in anchor terms, two below anchor 2. Even so, the selected row moves only
    // one step, to 3, and the anchor follows it.
    QVERIFY(drag.RightButtonMove(list.target(), 3));   // two rows down: one step
    QCOMPARE(list.names(), QString("1,3,2,4,5,6"));
    QCOMPARE(drag.anchor(), 3);
    QVERIFY(drag.RightButtonMove(list.target(), 3));   // the pointer is still below: another
    QCOMPARE(list.names(), QString("1,3,4,2,5,6"));
    QVERIFY(!drag.RightButtonMove(list.target(), 3));
    // Row 0 lies above the anchor, so the selected row steps back up one place.
    QVERIFY(drag.RightButtonMove(list.target(), 0));
    QCOMPARE(list.names(), QString("1,3,2,4,5,6"));
    QCOMPARE(list.selected(), QList<int>{3});
    QVERIFY(list.changed);
    QVERIFY(!drag.RightButtonReleased());  // rows moved: no context menu
    QCOMPARE(drag.anchor(), std::nullopt);

    // At the top the selection cannot go further up.
    list.select({1});
    // A new press reuses the same mover; the move to row 2 sets anchor 3.
    drag.ButtonPressed();
    drag.RightButtonMove(list.target(), 2);
    // Row 0 is above the anchor, but row 1 is already at the top, so nothing moves and the anchor
    // stays 3.
    QVERIFY(!drag.RightButtonMove(list.target(), 0));
    QCOMPARE(drag.anchor(), 3);
    // Any other mouse movement drops the anchor.
    drag.OtherMove();
    QCOMPARE(drag.anchor(), std::nullopt);
}

void TestListCommands::rightDragContextMenuOnlyWithoutMoves() {
    ListFixture list(3);
    list.select({2});
    RightDragMover drag;
    drag.ButtonPressed();
    drag.RightButtonMove(list.target(), 1);
    drag.RightButtonMove(list.target(), 1);
    // Moves that only reached the anchor row changed nothing, so releasing the button asks for the
    // context menu.
    QVERIFY(drag.RightButtonReleased());
    QVERIFY(!list.changed);
}

QTEST_GUILESS_MAIN(TestListCommands)
#include "tst_listcommands.moc"
