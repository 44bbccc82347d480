// WriteReport over real audio files: golden HTML and text reports for a table of settings,
// the failures that must leave an old report in place, the progress it reports, and the
// headless "krvple30 --report".
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/util/statusticker.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "testenv.h"
#include "tools/report/reportsettingsfile.h"
#include "tools/report/reportwriter.h"

// Needed so ReportSettings can be a column of QTest data and be fetched with QFETCH.
Q_DECLARE_METATYPE(ReportSettings)

namespace {

// A fixed time handed to WriteReport, so the output is the same on every run and can match the
// golden files.
const QDateTime kNow(QDate(2008, 7, 21), QTime(14, 3, 59));

// Progress as a list of events; stops the pass at cancelAt.
class RecordingProgress : public ProgressReporter {
public:
    // Every call in order: "begin N", then each value, then "end".
    QStringList events;
    // -1 never stops the pass; otherwise cancelRequested turns true once the last value has
    // reached cancelAt.
    int cancelAt = -1;
    int value = 0;
    void begin(const QString&, int maximum) override { events << QStringLiteral("begin %1").arg(maximum); }
    void setValue(int v) override {
        value = v;
        events << QString::number(v);
    }
    void end() override { events << QStringLiteral("end"); }
    // With cancelAt 2, for example, the writer sees the request right after setValue(2).
    bool cancelRequested() const override { return cancelAt >= 0 && value >= cancelAt; }
};

// Text report settings, ReportType 1 on top of the defaults, used for the ".txt" golden files.
ReportSettings TextSettings() {
    ReportSettings s = DefaultReportSettings();
    s.ReportType = 1;
    return s;
}

}  // namespace

class TestReportWriter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void matchesGoldenFiles_data();
    void matchesGoldenFiles();
    void titlesWithoutPlaceholders();
    void failedOrStoppedRunKeepsOldReport();
    void longListsKeepTheirOrder();
    void headlessReport();

private:
    QString report(const ReportSettings& settings, const QStringList& items);

    QTemporaryDir dir_;
    QString root_;  // the items' folder, no trailing "/"
    QStringList items_;
    AudioComponent component_;
    MediaInfoService media_{component_};
};

void TestReportWriter::initTestCase() {
    // Without the fixtures folder the whole class is skipped.
    if (TestEnv::fixturesDir().isEmpty()) QSKIP("KRV_FIXTURES not set");
    root_ = dir_.filePath(QStringLiteral("My Music"));
    // Each pair is a fixture and the name it gets under "My Music". The names cover subfolders,
    // spaces, the characters &, <, >, # and %, an apostrophe, and a name longer than 40
    // characters. The nullptr entry is listed but never created, so every full report holds one
    // missing item.
    const std::pair<const char*, const char*> files[] = {
        {"cbr_v1.mp3", "01 only v1.mp3"},
        {"cbr_both.mp3", "02 both tags.mp3"},
        {"tagged.flac", "sub dir/03 tagged.flac"},
        {"tagged.ogg", "sub dir/04 tagged.ogg"},
        {"stereo.wav", "05 stereo.wav"},
        {nullptr, "06 gone away.mp3"},
        {"cbr_v2.mp3", "Rock & <Roll> #1 100%.mp3"},
        {"cbr_none.mp3", "sub dir/Don't Stop me now.mp3"},
        {"cbr_none.mp3", "a very long file name that goes well past forty characters.mp3"},
    };
    for (const auto& [source, name] : files) {
        const QString path = root_ + QLatin1Char('/') + QLatin1String(name);
        if (source)
            QVERIFY(TestEnv::writeFile(path, TestEnv::readFile(TestEnv::fixture(QLatin1String(source)))));
        // items_ keeps the order of the table.
        items_ << path;
    }
}

// Writes to one reused file. A failure returns "<failed>" so the comparison shows it, and the
// temporary folder path becomes "@DIR@" so the golden files do not depend on where that folder was
// made.
QString TestReportWriter::report(const ReportSettings& settings, const QStringList& items) {
    const QString path = dir_.filePath(QStringLiteral("out.report"));
    if (!WriteReport(path, items, settings, media_, nullptr, kNow)) return QStringLiteral("<failed>");
    return QString::fromUtf8(TestEnv::readFile(path)).replace(dir_.path(), QStringLiteral("@DIR@"));
}

void TestReportWriter::matchesGoldenFiles_data() {
    QTest::addColumn<ReportSettings>("settings");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("golden");

    // Absolute links, every column, no headers, a plain table, a fixed width, and a title with CR
    // LF, angle brackets and "&".
    ReportSettings absolute = DefaultReportSettings();
    absolute.RelativeMode = false;
    absolute.ColumnEnabled.fill(true);
    absolute.ColumnHeaders = false;
    absolute.ColourTable = false;
    absolute.TableWidth = QStringLiteral("640");
    absolute.FontSize = 2;
    absolute.FontName = QStringLiteral("Arial");
    absolute.ReportTitle = QStringLiteral("Rock & Roll\r\n<Live>");
    absolute.ReportDescription = QStringLiteral("Songs & more");

    ReportSettings aligned = TextSettings();
    aligned.ColumnEnabled.fill(true);
    ReportSettings comma = TextSettings();
    comma.SpaceAligned = false;
    comma.CommaDelimited = true;
    comma.Summary = false;
    comma.ReportTitle = QStringLiteral("Comma list");
    ReportSettings custom = TextSettings();
    custom.SpaceAligned = false;
    custom.TabDelimited = custom.CustomDelimited = true;  // the custom delimiter wins
    custom.Delimiter = QStringLiteral(" | ");
    custom.ColumnEnabled.fill(true);
    // The custom order puts column 21 first and swaps 1 with 2 and 3 with 4.
    custom.ColumnOrder = {21, 2, 1, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    ReportSettings tab = TextSettings();
    tab.SpaceAligned = false;
    tab.TabDelimited = true;
    tab.ColumnHeaders = false;
    tab.ColumnEnabled.fill(false);
    tab.ColumnEnabled[0] = tab.ColumnEnabled[3] = true;  // file name and size: a size total only

    QTest::newRow("html defaults") << DefaultReportSettings() << false << "html_defaults.htm";
    QTest::newRow("html absolute") << absolute << false << "html_absolute.htm";
    // The empty rows run with no items, checking the output when there are no rows.
    QTest::newRow("html empty") << DefaultReportSettings() << true << "html_empty.htm";
    QTest::newRow("text aligned") << aligned << false << "text_aligned.txt";
    QTest::newRow("text comma") << comma << false << "text_comma.txt";
    QTest::newRow("text custom") << custom << false << "text_custom.txt";
    QTest::newRow("text tab") << tab << false << "text_tab.txt";
    QTest::newRow("text empty") << aligned << true << "text_empty.txt";
}

void TestReportWriter::matchesGoldenFiles() {
    QFETCH(ReportSettings, settings);
    QFETCH(bool, empty);
    QFETCH(QString, golden);
    const QString actual = report(settings, empty ? QStringList() : items_);
    const QString goldenPath = QStringLiteral(KRV_REPORT_GOLDEN "/") + golden;
    // With KRV_UPDATE_GOLDEN set, the current output is first written as the golden file, so the
    // comparison that follows always passes.
    if (qEnvironmentVariableIsSet("KRV_UPDATE_GOLDEN"))
        QVERIFY(TestEnv::writeFile(goldenPath, actual.toUtf8()));
    QCOMPARE(actual, QString::fromUtf8(TestEnv::readFile(goldenPath)));
}

void TestReportWriter::titlesWithoutPlaceholders() {
    // "Report Title" counts as no title, yet the title tag still holds the 200 stored
    // characters; a real title and the description come out with "<br>" for line breaks.
    const QString none = report(DefaultReportSettings(), {});
    // "Report Title" is 12 characters, so the stored 200-character title adds 188 spaces before
    // "</title>".
    QVERIFY(none.startsWith(QStringLiteral("<head><html><title>Report Title") +
                            QString(188, QLatin1Char(' ')) +
                            QStringLiteral("</title></head><body>\r\n<center>")));
    ReportSettings s = DefaultReportSettings();
    s.ReportTitle = QStringLiteral("A\r\nB");
    QVERIFY(report(s, {}).contains(QStringLiteral("<b>A<br>B</b>")));
}

void TestReportWriter::failedOrStoppedRunKeepsOldReport() {
    const QString path = dir_.filePath(QStringLiteral("old.htm"));
    QVERIFY(TestEnv::writeFile(path, "old report"));
    RecordingProgress progress;
    // With cancelAt 2 over 9 items, the run stops after value 2 and returns false, and the old
    // file keeps its bytes. The events show the value reset to 0 before end.
    progress.cancelAt = 2;
    QVERIFY(!WriteReport(path, items_, DefaultReportSettings(), media_, &progress, kNow));
    QCOMPARE(TestEnv::readFile(path), QByteArray("old report"));
    QCOMPARE(progress.events, (QStringList{"begin 9", "1", "2", "0", "end"}));

    RecordingProgress whole;
    // A full run over 2 items reports the same shape of events and replaces the old file with a
    // complete report.
    QVERIFY(WriteReport(path, items_.mid(0, 2), DefaultReportSettings(), media_, &whole, kNow));
    QCOMPARE(whole.events, (QStringList{"begin 2", "1", "2", "0", "end"}));
    QVERIFY(TestEnv::readFile(path).endsWith("</table></center></body></html>\r\n"));

    // A target in a missing folder fails, and so does a target that is a folder, which stays a
    // folder.
    QVERIFY(!WriteReport(dir_.filePath(QStringLiteral("no/folder/r.htm")), items_, DefaultReportSettings(),
                         media_));
    QVERIFY(!WriteReport(dir_.path(), items_, DefaultReportSettings(), media_));  // a folder
    QVERIFY(QFileInfo(dir_.path()).isDir());
}

void TestReportWriter::longListsKeepTheirOrder() {
    // From 16 items a second reader takes every other one: the rows still come in item order,
    // and a stopped run ends cleanly.
    ReportSettings rows = TextSettings();
    rows.SpaceAligned = false;
    rows.CommaDelimited = true;
    rows.ColumnHeaders = rows.Summary = false;
    rows.ColumnEnabled.fill(true);
    rows.ReportTitle = rows.ReportDescription = QString();
    // Title and description are cleared and headers and summary are off, so the output is only the
    // rows, with a CR LF at each end, as the comparison below assumes.
    const QString once = report(rows, items_);
    // 27 items (9 × 3) are enough for the second reader. thrice must equal once's rows three times
    // over, inside the same pair of CR LFs.
    const QString thrice = report(rows, items_ + items_ + items_);
    QCOMPARE(thrice, QStringLiteral("\r\n") + QString(once).mid(2).chopped(2).repeated(3) + QStringLiteral("\r\n"));

    const QString path = dir_.filePath(QStringLiteral("long.txt"));
    QVERIFY(TestEnv::writeFile(path, "old"));
    RecordingProgress progress;
    // Stopping at value 5 of 27 must fail and leave "old" in place.
    progress.cancelAt = 5;
    QVERIFY(!WriteReport(path, items_ + items_ + items_, rows, media_, &progress, kNow));
    QCOMPARE(TestEnv::readFile(path), QByteArray("old"));
}

void TestReportWriter::headlessReport() {
    const QString program = TestEnv::binaryDir() + QStringLiteral("krvple30");
    // Runs the program from the items' folder and waits up to 60 seconds. A timeout gives -1;
    // otherwise it returns the exit code, with both output streams captured.
    auto run = [&](const QStringList& arguments, QByteArray* out, QByteArray* err) {
        QProcess process;
        process.setWorkingDirectory(root_);
        process.start(program, arguments);
        if (!process.waitForFinished(60000)) return -1;
        *out = process.readAllStandardOutput();
        *err = process.readAllStandardError();
        return process.exitCode();
    };
    QByteArray out, err;
    // Relative names against the start folder; links relative to the items' common folder.
    const QString output = root_ + QStringLiteral("/list.htm");
    // With "-" as the settings an HTML report is made. "sub dir" holds 3 items, so links are
    // relative to it, and the apostrophe and spaces come out percent-encoded. A successful run
    // prints nothing.
    QCOMPARE(run({"--report", "-", output, "sub dir"}, &out, &err), 0);
    QVERIFY(out.isEmpty());
    QVERIFY(err.isEmpty());
    const QByteArray html = TestEnv::readFile(output);
    QVERIFY(html.contains("<a href=Don%27t%20Stop%20me%20now.mp3>X</a>"));
    QVERIFY(html.contains("3 Items"));

    const QString rpt = dir_.filePath(QStringLiteral("text.rpt"));
    QVERIFY(SaveReportSettings(rpt, TextSettings()));
    // The relative output name and item names resolve against the start folder; the two items play
    // for 0:02 in total.
    QCOMPARE(run({"--report", rpt, "list.txt", "01 only v1.mp3", "05 stereo.wav"}, &out, &err), 0);
    QVERIFY(
        TestEnv::readFile(root_ + QStringLiteral("/list.txt")).contains("2 Items, Total Playing Time 0:02"));

    QVERIFY(TestEnv::writeFile(dir_.filePath(QStringLiteral("bad.rpt")), "short"));
    // A settings file that cannot be read exits with 2 and puts the message on stderr, and the
    // earlier list.htm is left as it was.
    QCOMPARE(run({"--report", dir_.filePath(QStringLiteral("bad.rpt")), output, "."}, &out, &err), 2);
    QCOMPARE(err, QByteArray("Could not read the file!\n"));
    QCOMPARE(TestEnv::readFile(output), html);

    // An output path that is a folder exits with 1 and an error, and the folder survives.
    QCOMPARE(run({"--report", "-", root_ + QStringLiteral("/sub dir"), "."}, &out, &err), 1);
    QVERIFY(err.startsWith("The file :"));
    QVERIFY(QFileInfo(root_ + QStringLiteral("/sub dir")).isDir());

    QCOMPARE(run({"--help"}, &out, &err), 0);
    QVERIFY(out.contains("krvple30 --report SETTINGS.rpt OUTPUT NAME..."));
    // The headless runs leave no configuration folder of the program under XDG_CONFIG_HOME.
    QVERIFY(!QFileInfo::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Karvon")));
}

QTEST_GUILESS_MAIN(TestReportWriter)
#include "tst_reportwriter.moc"
