// The path array gives back exactly the texts put in, in order, whichever way they came.
#include <QtTest>

#include "core/util/listprocessing.h"
#include "core/util/patharray.h"

// Checks that PathArray gives back exactly the texts it was given: from a list, from Latin-1
// appends, by streaming, by iteration, by index and after truncation. It also checks that
// GetCommonFolder gives the same answer for a PathArray as for the equal QStringList.
class PathArrayTest : public QObject {
    Q_OBJECT

private slots:
    void keepsEveryTextAsGiven();
    void truncateKeepsTheFirstEntries_data();
    void truncateKeepsTheFirstEntries();
    void commonFolderAgreesWithTheTextList();
};

void PathArrayTest::keepsEveryTextAsGiven() {
    // Empty entries, non-ASCII, a lone surrogate and Latin-1 bytes above 0x7F.
    const QStringList texts{QStringLiteral("/m/a.mp3"), QString(), QString::fromUtf8("/m/Caf\xC3\xA9 \xF0\x9F\x8E\xB5.ogg"),
                            QString(QChar(0xDC00)) + QStringLiteral("lone.mp3")};
    PathArray array(texts);
    // The length 10 covers every byte of the literal. Each byte is taken as one Latin-1 character,
    // and the expected entry below spells that character in UTF-8.
    array.appendLatin1("/m/\xE9t\xE9.mp3", 10);
    array << QStringLiteral("/last.wav");
    QStringList expected = texts;
    expected << QString::fromUtf8("/m/\xC3\xA9t\xC3\xA9.mp3") << QStringLiteral("/last.wav");
    QCOMPARE(array.size(), expected.size());
    QCOMPARE(array.toStringList(), expected);
    QStringList seen;
    // Iteration yields one QStringView per entry, in the order the entries were added; toString
    // copies each view into the list.
    for (QStringView path : array) seen << path.toString();
    QCOMPARE(seen, expected);
    QCOMPARE(array.at(2), expected.at(2));
    QVERIFY(array == PathArray(expected));
    // An entry of the array itself, appended while the array grows.
    for (int i = 0; i < 64; ++i) array << array.view(2);
    QCOMPARE(array.at(array.size() - 1), expected.at(2));
    QCOMPARE(array.at(array.size() - 64), expected.at(2));
    array.clear();
    QVERIFY(array.isEmpty());
    QCOMPARE(array.toStringList(), QStringList());
}

void PathArrayTest::truncateKeepsTheFirstEntries_data() {
    QTest::addColumn<int>("keep");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("none") << 0 << QStringList();
    QTest::newRow("before an empty entry") << 1 << QStringList{"/a.mp3"};
    QTest::newRow("after an empty entry") << 2 << QStringList{"/a.mp3", ""};
    QTest::newRow("all") << 3 << QStringList{"/a.mp3", "", "/c.mp3"};
    QTest::newRow("more than there are") << 9 << QStringList{"/a.mp3", "", "/c.mp3"};
}

void PathArrayTest::truncateKeepsTheFirstEntries() {
    QFETCH(int, keep);
    QFETCH(QStringList, expected);
    PathArray array(QStringList{"/a.mp3", "", "/c.mp3"});
    // A keep count above the size, as in the row with 9, keeps all three entries and is no error.
    array.truncate(keep);
    QCOMPARE(array.toStringList(), expected);
    // Appending afterwards starts right after the kept entries.
    array << QStringLiteral("/d.mp3");
    QCOMPARE(array.toStringList(), expected + QStringList{"/d.mp3"});
}

void PathArrayTest::commonFolderAgreesWithTheTextList() {
    const QList<QStringList> lists{
        {"/m/a/x.mp3", "/m/a/b/y.mp3", "/m/a/z.mp3"},
        {"/m/a/x.mp3", "/n/y.mp3"},
        {"D:\\Music\\x.mp3", "d:\\music\\Sub\\y.mp3"},
        {"/only/one.mp3"},
        {},
    };
    // The lists cover a shared folder, only the root in common, drive paths that differ in letter
    // case, one item and no items.
    for (const QStringList& items : lists) QCOMPARE(GetCommonFolder(PathArray(items)), GetCommonFolder(items));
}

QTEST_GUILESS_MAIN(PathArrayTest)
#include "tst_patharray.moc"
