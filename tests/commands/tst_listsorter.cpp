/*
 * Checks ListSorter, which reorders the rows by one column's key. Time and Size take their key
 * from the hidden ColHiddenLen and ColHiddenSize columns and compare whole numbers; OriginalOrder
 * compares as a number in place; the other columns compare as text, ignoring case in the cases
 * shown. SortByColumn remembers the key column and direction, reverses on a repeat sort of the
 * same key and starts ascending on a new key. With its last argument true it first asks through
 * the prompt. Selection and the current index follow their rows, equal keys keep their order, and
 * changed is set only when the order differs.
 */
#include "core/commands/listsorter.h"
#include "fakeprompt.h"
#include "listfixture.h"

#include <QTest>

namespace {

// Rows named a, b, c, ... with one column set from the given texts.
void Fill(ListFixture& list, int column, const QStringList& texts) {
    std::vector<PlaylistRow> rows;
    for (int i = 0; i < texts.size(); ++i) {
        // Names a, b, c and so on come from the starting position, so a sorted order can be read
        // back as letters.
        PlaylistRow r = ListFixture::Row(QString(QChar(u'a' + i)));
        r.setText(column, texts[i]);
        rows.push_back(r);
    }
    list.model.insertRowBlock(0, std::move(rows));
}

}  // namespace

class TestListSorter : public QObject {
    Q_OBJECT
private slots:
    void sortKeys_data();
    void sortKeys();
    void keyForEveryColumn();
    void sameColumnTwiceReverses();
    void askFirst_data();
    void askFirst();
    void emptyListIsLeftAlone();
    void selectionStaysAndTheListIsChanged();
    void equalKeysKeepTheirOrder();
    void numericSortNamingTheShownColumn();
};

void TestListSorter::sortKeys_data() {
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("filled");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("order");

    // 0:59 (59 s) before 1:00:00 (3600 s): the seconds are compared, not the texts.
    QTest::newRow("time by seconds") << int(ColTime) << int(ColHiddenLen) << QStringList{"3600", "59", "61"}
                                     << "b,c,a";
    // An empty cell and "0" both count as 0 and tie, so b stays before c.
    QTest::newRow("time, empty is 0") << int(ColTime) << int(ColHiddenLen) << QStringList{"5", "", "0", "1"}
                                      << "b,c,d,a";
    // "2.9" and "2.1" both become 2 and tie, which keeps a before b. Compared as decimals, the
    // order would be c,b,a.
    QTest::newRow("time, fraction dropped") << int(ColTime) << int(ColHiddenLen) << QStringList{"2.9", "2.1", "1"}
                                            << "c,a,b";
    QTest::newRow("already in order") << int(ColTime) << int(ColHiddenLen) << QStringList{"1", "2", "3"}
                                      << "a,b,c";
    // Ten and twenty billion do not fit a 32-bit int; the order 999, 1000, 1e10, 2e10 needs a
    // wider key.
    QTest::newRow("size by bytes") << int(ColSize) << int(ColHiddenSize)
                                   << QStringList{"10000000000", "999", "20000000000", "1000"} << "b,d,a,c";
    // Compared as numbers: empty (0), 9, 10, 100. As text, "100" would sort before "9".
    QTest::newRow("original order") << int(ColOriginalOrder) << int(ColOriginalOrder)
                                    << QStringList{"10", "9", "", "100"} << "c,b,a,d";
    // Ignoring case: alpha < alphb < beta < gamma.
    QTest::newRow("title, case ignored") << int(ColTitle) << int(ColTitle)
                                         << QStringList{"beta", "Alpha", "gamma", "ALPHB"} << "b,d,a,c";
    // Ignoring case: /music/a/ < /music/b/ < /music/b/x/.
    QTest::newRow("path as text") << int(ColPath) << int(ColPath)
                                  << QStringList{"/music/b/", "/Music/a/", "/music/B/x/"} << "b,a,c";
    // Only the three number columns sort as numbers; "Bitrate" is a text.
    QTest::newRow("bitrate as text") << int(ColBitrate) << int(ColBitrate)
                                     << QStringList{"96 kbps", "128 kbps", "320 kbps"} << "b,c,a";
}

void TestListSorter::sortKeys() {
    QFETCH(int, clicked);
    QFETCH(int, filled);
    QFETCH(QStringList, texts);
    QFETCH(QString, order);
    ListFixture list;
    Fill(list, filled, texts);
    FakePrompt prompt;
    ListSorter sorter;
    // false means no question is asked, so the prompt must stay unused.
    QVERIFY(sorter.SortByColumn(list.target(), clicked, prompt, false));
    QCOMPARE(list.names(), order);
    // A new order is a change to save; an order that stays is none.
    QStringList kept;
    for (qsizetype i = 0; i < texts.size(); ++i) kept << QString(QChar(char16_t(u'a' + i)));
    // changed must be true exactly when the sorted order differs from a,b,c...; only "already in
    // order" leaves it false.
    QCOMPARE(list.changed, order != kept.join(u','));
    QVERIFY(prompt.shown().isEmpty());
    // The key cells keep their texts (an empty "HiddenLen" stays empty).
    QStringList sortedTexts;
    // Each letter maps back to its starting index, which rebuilds the expected order of the key
    // column.
    for (const QString& name : order.split(u',')) sortedTexts << texts[name[0].unicode() - u'a'];
    QCOMPARE(list.column(filled), sortedTexts.join(u','));
}

void TestListSorter::keyForEveryColumn() {
    for (int c = 0; c < PlaylistColumnCount; ++c) {
        const SortKey key = SortKeyForColumn(c);
        const bool numeric = c == ColTime || c == ColSize || c == ColOriginalOrder;
        QCOMPARE(key.type == SortKeyType::Numeric, numeric);
        // Time and Size key on their hidden columns; every other column keys on itself.
        QCOMPARE(key.column, c == ColTime ? int(ColHiddenLen) : c == ColSize ? int(ColHiddenSize) : c);
    }
    QCOMPARE(SortMenuColumns.front(), ColFilename);
    QCOMPARE(SortMenuColumns[9], ColOriginalOrder);
    QCOMPARE(SortMenuColumns.back(), ColAlbum);
}

void TestListSorter::sameColumnTwiceReverses() {
    ListFixture list;
    Fill(list, ColHiddenLen, {"30", "10", "20"});
    for (int r = 0; r < 3; ++r) list.model.setText(r, ColArtist, QStringList{"x", "z", "y"}[r]);
    FakePrompt prompt;
    ListSorter sorter;
    // -1 means no sort has run yet.
    QCOMPARE(sorter.sortKey(), -1);
    sorter.SortByColumn(list.target(), ColTime, prompt, false);
    QCOMPARE(list.names(), QString("b,c,a"));
    // The remembered key is the hidden column, not the clicked ColTime.
    QCOMPARE(sorter.sortKey(), int(ColHiddenLen));
    QVERIFY(!sorter.descending());
    sorter.SortByColumn(list.target(), ColTime, prompt, false);
    QCOMPARE(list.names(), QString("a,c,b"));
    QVERIFY(sorter.descending());
    sorter.SortByColumn(list.target(), ColTime, prompt, false);
    QCOMPARE(list.names(), QString("b,c,a"));
    // Another column starts ascending again.
    sorter.SortByColumn(list.target(), ColTime, prompt, false);
    sorter.SortByColumn(list.target(), ColArtist, prompt, false);
    QCOMPARE(list.names(), QString("a,c,b"));
    QVERIFY(!sorter.descending());
    QCOMPARE(sorter.sortKey(), int(ColArtist));
}

void TestListSorter::askFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("order");
    QTest::newRow("yes") << int(PromptAnswer::Yes) << "b,a";
    QTest::newRow("no") << int(PromptAnswer::No) << "a,b";
    QTest::newRow("closed") << int(PromptAnswer::Cancel) << "a,b";
}

void TestListSorter::askFirst() {
    QFETCH(int, answer);
    QFETCH(QString, order);
    ListFixture list;
    Fill(list, ColHiddenSize, {"2", "1"});
    FakePrompt prompt;
    prompt.queueAnswer(PromptAnswer(answer));
    ListSorter sorter;
    sorter.SortByColumn(list.target(), ColSize, prompt, true);
    // The question names the clicked column's header, not the hidden size column.
    QCOMPARE(prompt.messages(), QStringList{"Sort by Size?"});
    QCOMPARE(prompt.last().buttons, PromptButtons::YesNo);
    QCOMPARE(list.names(), order);
    // A refused sort leaves the remembered order alone: the next sort is ascending.
    QCOMPARE(sorter.sortKey(), answer == int(PromptAnswer::Yes) ? int(ColHiddenSize) : -1);
}

void TestListSorter::emptyListIsLeftAlone() {
    ListFixture list;
    FakePrompt prompt;
    ListSorter sorter;
    // With nothing to sort, the call returns false and asks no question, even though asking was
    // requested.
    QVERIFY(!sorter.SortByColumn(list.target(), ColFilename, prompt, true));
    QVERIFY(prompt.shown().isEmpty());
    QCOMPARE(sorter.sortKey(), -1);
}

void TestListSorter::selectionStaysAndTheListIsChanged() {
    ListFixture list;
    Fill(list, ColAlbum, {"d", "b", "c", "a"});
    list.select({1, 3});  // d and c
    list.selection.setCurrentIndex(list.model.index(0, 0), QItemSelectionModel::NoUpdate);
    FakePrompt prompt;
    ListSorter sorter;
    sorter.SortByColumn(list.target(), ColAlbum, prompt, false);
    QCOMPARE(list.names(), QString("d,b,c,a"));  // the Filename column holds a..d
    QCOMPARE(list.column(ColAlbum), QString("a,b,c,d"));
    QCOMPARE(list.selected(), (QList<int>{3, 4}));
    // Album d,b,c,a sorts to a,b,c,d. Row a moves to position 4 and c stays at 3, so the selection
    // becomes 3,4 and the current index follows a to index 3.
    QCOMPARE(list.selection.currentIndex().row(), 3);
    QVERIFY(list.changed);
}

void TestListSorter::equalKeysKeepTheirOrder() {
    ListFixture list;
    Fill(list, ColArtist, {"Same", "other", "same", "SAME"});
    FakePrompt prompt;
    ListSorter sorter;
    sorter.SortByColumn(list.target(), ColArtist, prompt, false);
    // Ignoring case, "other" sorts first, and the three spellings of "same" tie and keep a,c,d.
    QCOMPARE(list.names(), QString("b,a,c,d"));
    sorter.SortByColumn(list.target(), ColArtist, prompt, false);
    // Descending puts b last, but the tied a,c,d keep their order instead of reversing.
    QCOMPARE(list.names(), QString("a,c,d,b"));
}

void TestListSorter::numericSortNamingTheShownColumn() {
    // Asked directly for a numeric sort on "Time", the sorter reads the seconds behind the
    // text rather than "1:00:00" as a number.
    ListFixture list;
    Fill(list, ColHiddenLen, {"3600", "59", "61"});
    list.model.editRows(0, 2, [](PlaylistRow& r, int) {
        r.texts[ColTime] = r.seconds == 3600 ? QStringLiteral("1:00:00") : QStringLiteral("0:59");
    });
    ListSorter sorter;
    // The key type is given outright, yet ColTime is still read through its hidden seconds, giving
    // 59, 61, 3600.
    sorter.SortRows(list.target(), ColTime, SortKeyType::Numeric);
    QCOMPARE(list.names(), QString("b,c,a"));
}

QTEST_GUILESS_MAIN(TestListSorter)
#include "tst_listsorter.moc"
