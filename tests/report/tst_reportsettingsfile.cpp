// The ".rpt" record: the default file byte for byte, a round trip of every field, and the
// files that loading refuses.
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "testenv.h"
#include "tools/report/reportsettingsfile.h"

class TestReportSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void defaultFileByteForByte();
    void roundTripKeepsEveryField();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void saveReplacesTheWholeFile();
};

// The record is 1340 bytes of fixed-width fields, with text padded by spaces. It holds a two-byte
// value at 0, the title in 200 bytes at 2 and the description in 1000 bytes at 202. Then come
// two-byte flags, a four-byte width at 1208, three three-character table numbers at 1212, 21
// little-endian column numbers at 1221, and 21 column flags at 1263 (1221 + 2 × 21).
void TestReportSettingsFile::defaultFileByteForByte() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.rpt"));
    QVERIFY(SaveReportSettings(path, DefaultReportSettings()));
    const QByteArray b = TestEnv::readFile(path);
    QCOMPARE(b.size(), 1340);
    QCOMPARE(b.mid(0, 2), QByteArray("\0\0", 2));
    QCOMPARE(b.mid(2, 200), QByteArray("Report Title").leftJustified(200, ' '));
    QCOMPARE(b.mid(202, 1000), QByteArray("Report Description").leftJustified(1000, ' '));
    for (int offset : {1202, 1204, 1206, 1338}) QCOMPARE(b.mid(offset, 2), QByteArray("\xff\xff"));
    QCOMPARE(b.mid(1208, 4), QByteArray("Auto"));
    QCOMPARE(b.mid(1212, 9), QByteArray("1  3  1  "));  // spacing, padding, border
    // The default column order is 1 to 21, and only the second column flag is zero.
    for (int i = 0; i < 21; ++i) {
        QCOMPARE(qFromLittleEndian<qint16>(b.constData() + 1221 + 2 * i), qint16(i + 1));
        QCOMPARE(b.mid(1263 + 2 * i, 2), i == 1 ? QByteArray("\0\0", 2) : QByteArray("\xff\xff"));
    }
    // The delimiter takes 3 bytes at 1305 (1263 + 42), then 8 bytes lead up to the 20-byte font
    // name at 1316. A two-byte value sits at 1336 and the last flag at 1338, which ends the record
    // at 1340.
    QCOMPARE(b.mid(1305, 3), QByteArray(":  "));
    QCOMPARE(b.mid(1308, 8), QByteArray("\xff\xff\0\0\0\0\0\0", 8));
    QCOMPARE(b.mid(1316, 20), QByteArray("Verdana").leftJustified(20, ' '));
    QCOMPARE(b.mid(1336, 2), QByteArray("\0\0", 2));
}

// Every field is moved off its default, including a non-ASCII title, a CR LF description, a
// reversed column order and only the last column enabled. A field that encoding or decoding drops
// or misplaces therefore shows up in the comparison.
void TestReportSettingsFile::roundTripKeepsEveryField() {
    ReportSettings s = DefaultReportSettings();
    s.ReportType = 1;
    s.ReportTitle = QStringLiteral("Caf\u00e9 list");
    s.ReportDescription = QStringLiteral("two\r\nlines");
    s.Summary = false;
    s.RelativeMode = false;
    s.TableWidth = QStringLiteral("640");
    s.CellSpacing = QStringLiteral("12");
    s.CellPadding = QStringLiteral("0");
    s.TableBorder = QStringLiteral("24");
    std::reverse(s.ColumnOrder.begin(), s.ColumnOrder.end());
    s.ColumnEnabled.fill(false);
    s.ColumnEnabled[20] = true;
    s.Delimiter = QStringLiteral("|#|");
    s.SpaceAligned = false;
    s.CustomDelimited = true;
    s.FontName = QStringLiteral("DejaVu Sans");
    s.FontSize = 6;
    s.ColourTable = false;
    ReportSettings back;
    QVERIFY(DecodeReportSettings(EncodeReportSettings(s), back));
    QCOMPARE(back, s);
}

// Each bad record starts from a valid default encoding. The size must be exactly 1340, and each
// column number must lie in 1 to 21: 0 in the first slot, 22 in the last slot at 1221 + 40 and -1
// in the second slot are all refused. Font sizes 7 and -1 are refused, while 6 passes the round
// trip.
void TestReportSettingsFile::refusesBadFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = EncodeReportSettings(DefaultReportSettings());
    auto withInt = [&](int offset, qint16 value) {
        QByteArray b = good;
        qToLittleEndian<qint16>(value, b.data() + offset);
        return b;
    };
    QTest::newRow("short") << good.left(1339);
    QTest::newRow("long") << good + 'x';
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("column 0") << withInt(1221, 0);
    QTest::newRow("column 22") << withInt(1221 + 40, 22);
    QTest::newRow("column -1") << withInt(1221 + 2, -1);
    QTest::newRow("font size 7") << withInt(1336, 7);
    QTest::newRow("font size -1") << withInt(1336, -1);
}

void TestReportSettingsFile::refusesBadFiles() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.rpt"));
    QVERIFY(TestEnv::writeFile(path, bytes));
    ReportSettings s;
    s.ReportTitle = QStringLiteral("untouched");
    // A refused load must leave the target record as it was.
    QVERIFY(!LoadReportSettings(path, s));
    QCOMPARE(s.ReportTitle, QStringLiteral("untouched"));
    // A missing file and a folder path are refused too.
    QVERIFY(!LoadReportSettings(dir.filePath(QStringLiteral("none.rpt")), s));
    QVERIFY(!LoadReportSettings(dir.path(), s));
}

void TestReportSettingsFile::saveReplacesTheWholeFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.rpt"));
    // A longer existing file is truncated, so the saved record is exactly 1340 bytes and loads
    // back equal to the default.
    QVERIFY(TestEnv::writeFile(path, QByteArray(5000, 'x')));
    QVERIFY(SaveReportSettings(path, DefaultReportSettings()));
    QCOMPARE(QFileInfo(path).size(), 1340);
    ReportSettings loaded;
    QVERIFY(LoadReportSettings(path, loaded));
    QCOMPARE(loaded, DefaultReportSettings());
    // A folder that cannot be written: false, and nothing appears.
    QVERIFY(!SaveReportSettings(dir.filePath(QStringLiteral("no/such/folder/s.rpt")), loaded));
}

QTEST_GUILESS_MAIN(TestReportSettingsFile)
#include "tst_reportsettingsfile.moc"
