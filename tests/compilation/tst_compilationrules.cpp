// The compilation wizard's rules: disc capacities (64-bit, the one-MiB margin), the checks of
// a compilation name from any source, the recent names, and the size check over a real
// folder tree.
#include <QTemporaryDir>
#include <QtTest>

#include "compilation/compilationrules.h"
#include "testenv.h"

class CompilationRulesTest : public QObject {
    Q_OBJECT
private slots:
    void capacityBytes_data();
    void capacityBytes();
    void capacityBoundary_data();
    void capacityBoundary();
    void names_data();
    void names();
    void recentNamesAndPickedFolders();
    void sizeOfARealFolder();
};

// Each row ties a list position to its label and its byte count, with Mb meaning MiB and Gb
// meaning GiB: 680 × 1048576 = 713031680 and 4.5 × 1073741824 = 4831838208. The 24Gb row,
// 25769803776 bytes, only fits in a 64-bit value. An index outside 0..15 gives an empty label and
// 0 bytes rather than failing.
void CompilationRulesTest::capacityBytes_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("bytes");
    QTest::newRow("first") << 0 << "100Mb" << qint64(104857600);
    QTest::newRow("initial") << 6 << "680Mb" << qint64(713031680);
    QTest::newRow("700Mb") << 7 << "700Mb" << qint64(734003200);
    QTest::newRow("4.5Gb") << 11 << "4.5Gb" << qint64(4831838208);
    QTest::newRow("last") << 15 << "24Gb" << qint64(25769803776);
    QTest::newRow("before the list") << -1 << "" << qint64(0);
    QTest::newRow("past the list") << 16 << "" << qint64(0);
}

void CompilationRulesTest::capacityBytes() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(qint64, bytes);
    // The list holds exactly 16 capacities, so index 15 is the last valid one and 16 is already
    // out of range.
    QCOMPARE(CapacityNames().size(), 16);
    QCOMPARE(CapacityNames().value(index), name);
    QCOMPARE(CapacityBytes(index), bytes);
}

// The limit is the capacity less one MiB: for 700Mb, 734003200 − 1048576 = 732954624. A total
// below that fits, and a total equal to it is already too large. The message reports how far the
// total is over that limit, in the largest unit that fits. At the limit it is over by 0 Bytes. 700
// MiB of files is over by 1048576 bytes, shown as 1,024 Kb.
void CompilationRulesTest::capacityBoundary_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    const QString tail = QStringLiteral(" more than the capacity of the CD-ROM!\nRemove some of the files and try again...");
    QTest::newRow("700Mb, just below the margin") << 7 << qint64(732954623) << int(CompilationSizeCheck::Fits) << "";
    QTest::newRow("700Mb, at the margin") << 7 << qint64(732954624) << int(CompilationSizeCheck::TooLarge)
                                          << "The total size of all the files is 0 Bytes" + tail;
    QTest::newRow("700Mb, 700 MiB of files") << 7 << qint64(734003200) << int(CompilationSizeCheck::TooLarge)
                                             << "The total size of all the files is 1,024 Kb" + tail;
    QTest::newRow("4.5Gb with 3 GiB") << 11 << qint64(3221225472) << int(CompilationSizeCheck::Fits) << "";
    // Index 10 is the 2 GiB capacity. 5368709120 − (2147483648 − 1048576) = 3222274048 bytes,
    // which is 3,073 Mb, so the excess is also counted in 64 bits.
    QTest::newRow("2Gb with 5 GiB") << 10 << qint64(5368709120) << int(CompilationSizeCheck::TooLarge)
                                    << "The total size of all the files is 3,073 Mb" + tail;
}

void CompilationRulesTest::capacityBoundary() {
    QFETCH(int, index);
    QFETCH(qint64, total);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    // An empty message goes with Fits, and the full sentence goes with TooLarge.
    const CompilationSizeCheck check = CompareWithCapacity(total, 3, index);
    QCOMPARE(int(check.outcome), outcome);
    QCOMPARE(check.message, message);
}

// A name may contain dots but must not be only dots, and must contain no slash, backslash or
// colon. It is limited to 230 characters, so "../x" fails on its slash as well.
void CompilationRulesTest::names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "Party 2005" << true;
    QTest::newRow("dots inside") << "..Best.of.." << true;
    QTest::newRow("230 characters") << QString(230, QLatin1Char('x')) << true;
    QTest::newRow("231 characters") << QString(231, QLatin1Char('x')) << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("colon") << "a:b" << false;
    QTest::newRow("parent escape") << "../x" << false;
}

void CompilationRulesTest::names() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(IsValidCompilationName(name), valid);
}

// AddRecentName puts a new name at the front. A name already present is not moved. The list keeps
// five names, so adding d, e, f and g to [b, c] drops c, the oldest.
void CompilationRulesTest::recentNamesAndPickedFolders() {
    QStringList names{QStringLiteral("b"), QStringLiteral("c")};
    AddRecentName(names, QStringLiteral("c"));  // already there: unchanged
    QCOMPARE(names, (QStringList{"b", "c"}));
    for (const char* n : {"d", "e", "f", "g"}) AddRecentName(names, QLatin1String(n));
    QCOMPARE(names, (QStringList{"g", "f", "e", "d", "b"}));

    QString name = QStringLiteral("kept");
    // A folder outside the root returns false and leaves the name as it was.
    QVERIFY(!NameFromPickedFolder(QStringLiteral("/elsewhere/Party"), QStringLiteral("/discs/"), name));
    QCOMPARE(name, QStringLiteral("kept"));
    // A folder inside the root gives its path relative to the root as the name.
    QVERIFY(NameFromPickedFolder(QStringLiteral("/discs/Party"), QStringLiteral("/discs/"), name));
    QCOMPARE(name, QStringLiteral("Party"));
    // A folder two levels down gives a name with "/" that the name check refuses.
    QVERIFY(NameFromPickedFolder(QStringLiteral("/discs/a/b"), QStringLiteral("/discs/"), name));
    QVERIFY(!IsValidCompilationName(name));
}

void CompilationRulesTest::sizeOfARealFolder() {
    QTemporaryDir dir;
    // An empty folder counts as no files and carries the message the wizard shows for this case.
    QCOMPARE(int(CheckCompilationSize(dir.path(), 0).outcome), int(CompilationSizeCheck::NoFiles));
    QCOMPARE(CheckCompilationSize(dir.path(), 0).message, QStringLiteral("You must add at least one file to the compilation."));
    QVERIFY(TestEnv::writeFile(dir.path() + "/Artist - Album/01.mp3", QByteArray(1000, 'a')));
    QVERIFY(TestEnv::writeFile(dir.path() + "/.hidden", QByteArray(24, 'h')));
    QVERIFY(TestEnv::writeFile(dir.path() + "/readme", QByteArray(10, 'r')));
    // A sparse file past 4 GiB: its length counts in full, without 32-bit overflow.
    QFile big(dir.path() + "/Artist - Album/big.wav");
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(qint64(5) * 1073741824));
    big.close();
    // Four files are counted, including the hidden one, for a total of 1000 + 24 + 10 bytes plus
    // the 5 GiB sparse file. That fits 8Gb (index 12) but not 4.5Gb (index 11).
    const CompilationSizeCheck check = CheckCompilationSize(dir.path(), 12);  // 8Gb
    QCOMPARE(int(check.outcome), int(CompilationSizeCheck::Fits));
    QCOMPARE(check.files, 4);
    QCOMPARE(check.total, qint64(5) * 1073741824 + 1034);
    QCOMPARE(int(CheckCompilationSize(dir.path(), 11).outcome), int(CompilationSizeCheck::TooLarge));
}

QTEST_GUILESS_MAIN(CompilationRulesTest)
#include "tst_compilationrules.moc"
