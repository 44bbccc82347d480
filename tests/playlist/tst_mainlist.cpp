/*
 * Tests the playlist's main list against real files in a fresh temporary folder. It covers adding
 * single files, loading a batch of paths as one block, command rows, saving paths back, the
 * selection summary returned by clickProps, deferred refreshes, swapping rows and window captions.
 * init gives each test function a new folder and a MediaInfoService over the shared
 * AudioComponent, and tests that read media attach it with setMediaInfoService before adding
 * files. Some tests skip file reading by inserting TextRow rows straight into the model, then call
 * UpdateSelectionViews or SelectRange so the summary is computed. Two recording helpers capture
 * status text and progress calls so whole sequences can be compared.
 */
#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/playlist/mainlist.h"
#include "core/playlist/refreshscope.h"
#include "fakeprompt.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "testenv.h"

namespace {

// Keeps every status text in order, so a test can check the last one, including the empty string
// that clears the panel after a selection with no missing rows.
class RecordingPanel : public StatusPanel {
public:
    void showStatus(const QString& text) override { shown << text; }
    QStringList shown;
};

// Turns begin and end into text lines in calls and keeps each setValue in values. A test can then
// compare the caption and maximum as one string, for example "begin Reading audio file data... 5",
// apart from the progress steps.
class RecordingProgress : public ProgressReporter {
public:
    void begin(const QString& caption, int maximum) override {
        calls << QStringLiteral("begin %1 %2").arg(caption).arg(maximum);
    }
    void setValue(int value) override { values << value; }
    void end() override { calls << QStringLiteral("end"); }
    QStringList calls;
    QList<int> values;
};

// Builds a row without touching disk by splitting the path at its last slash. For "/nowhere/a.mp3"
// the slash is at index 8, giving filename "a.mp3" and path "/nowhere/" with its trailing slash.
// With no slash, lastIndexOf gives -1, so the filename is the whole text and the path is empty.
// seconds and bytes go into the hidden columns that clickProps adds up; an empty seconds text
// counts as 0.
PlaylistRow TextRow(const QString& path, const QString& seconds, const QString& bytes) {
    PlaylistRow r;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    r.setText(ColFilename, path.mid(slash + 1));
    r.setText(ColPath, path.left(slash + 1));
    r.setText(ColHiddenLen, seconds);
    r.setText(ColHiddenSize, bytes);
    return r;
}

}  // namespace

class TestMainList : public QObject {
    Q_OBJECT
private slots:
    void init();
    void addFileRows_data();
    void addFileRows();
    void addFileOriginalOrderIsInsertPosition();
    void loadFileArrayInsertsOneBlockInArrayOrder();
    void loadFileArrayReportsProgressAndStatus();
    void listGrowsPastSignedSixteenBits();
    void addPLSCommandAndSaveFileArray();
    void clickPropsWithNothingSelected();
    void clickPropsWithMissingAndExistingRows();
    void clickPropsSeesFilesChangedBehindItsBack();
    void clickPropsSecondsBeforeFocus();
    void selectRangeAndRefreshScopes();
    void swapListItemsSelectsTarget();
    void noItemsWarningText();
    void captions();

private:
    // Writes under the current test's temporary folder and returns the full path, so each test's
    // files vanish with the folder that init replaces.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_->filePath(name);
        TestEnv::writeFile(path, bytes);
        return path;
    }

    // Recreated by init before every test function and every data row, so no test sees another's
    // files.
    std::unique_ptr<QTemporaryDir> dir_;
    // Declared before media_, so it is destroyed after the service built over it.
    AudioComponent component_;
    std::unique_ptr<MediaInfoService> media_;
};

// QTest calls init before each test function and each data row.
void TestMainList::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    media_ = std::make_unique<MediaInfoService>(component_);
}

// The state column holds the row state as a raw int. Missing and empty ".mp3" files give the same
// ghosted row with "0 Bytes", while a missing name without an extension gets another state and no
// ghosting. A readable 100-byte file of 'x' is not ghosted and shows its size.
void TestMainList::addFileRows_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bytes");  // -1: no such file
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("ghosted");
    QTest::addColumn<QString>("size");
    QTest::newRow("missing song.mp3") << "song.mp3" << -1 << 2 << true << "0 Bytes";
    QTest::newRow("missing README") << "README" << -1 << 6 << false << "0 Bytes";
    QTest::newRow("empty file shows as missing") << "empty.mp3" << 0 << 2 << true << "0 Bytes";
    QTest::newRow("unreadable but not empty") << "noise.mp3" << 100 << 1 << false << "100 Bytes";
}

void TestMainList::addFileRows() {
    QFETCH(QString, name);
    QFETCH(int, bytes);
    QFETCH(int, state);
    QFETCH(bool, ghosted);
    QFETCH(QString, size);
    const QString path = dir_->filePath(name);
    // A bytes value of -1 writes nothing, so the path does not exist; 0 writes an empty file.
    if (bytes >= 0) write(name, QByteArray(bytes, 'x'));

    MainList list;
    list.setMediaInfoService(media_.get());
    // Position 0 appends and arrival number 0 lets the list number the row itself.
    list.AddFile(path, 0, 0);
    QCOMPARE(list.count(), 1);
    const PlaylistRow& row = list.model()->row(0);
    QCOMPARE(int(row.state), state);
    QCOMPARE(row.ghosted, ghosted);
    QCOMPARE(row.text(ColFilename), name);
    QCOMPARE(row.text(ColTime), QStringLiteral("0:00"));
    QCOMPARE(row.text(ColSize), size);
    QCOMPARE(row.text(ColPath), dir_->path() + QLatin1Char('/'));
    QCOMPARE(row.fullPath(), path);
    // Only a file with content gets the ID column, hidden size and arrival number 1. For a missing
    // or empty file, every column from ColId to the end stays blank.
    if (bytes > 0) {
        QCOMPARE(row.text(ColId), QStringLiteral("Unknown Type"));
        QCOMPARE(row.text(ColHiddenSize), QString::number(bytes));
        QCOMPARE(row.text(ColOriginalOrder), QStringLiteral("1"));
        QCOMPARE(row.bytes, bytes);
    } else {
        for (int c = ColId; c < PlaylistColumnCount; ++c)
            QVERIFY2(row.text(c).isEmpty(), qPrintable(QString::number(c)));
    }
}

// Position 0 appends; 1 to count is a 1-based insert point; anything past the end appends. Without
// an explicit number, the arrival number is the row's 1-based position at insertion. Trace:
// a→[a1], b→[a1,b2], c at 1→[c1,a1,b2], a at 99→[c1,a1,b2,a4], b at 2 with 42→[c1,b42,a1,b2,a4].
void TestMainList::addFileOriginalOrderIsInsertPosition() {
    MainList list;
    list.setMediaInfoService(media_.get());
    const QString a = write("a.mp3", "aaaa"), b = write("b.mp3", "bbbb"), c = write("c.mp3", "cccc");
    list.AddFile(a, 0, 0);
    list.AddFile(b, 0, 0);
    list.AddFile(c, 1, 0);   // inserted at the top: its own position, so numbers repeat
    list.AddFile(a, 99, 0);  // past the end appends
    list.AddFile(b, 2, 42);  // an explicit arrival number wins
    QStringList orders, names;
    for (const PlaylistRow& r : list.model()->rows()) {
        orders << r.text(ColOriginalOrder);
        names << r.text(ColFilename);
    }
    QCOMPARE(names, (QStringList{"c.mp3", "b.mp3", "a.mp3", "b.mp3", "a.mp3"}));
    QCOMPARE(orders, (QStringList{"1", "42", "1", "2", "4"}));
}

// Five old rows are numbered 1 to 5. Loading three paths at 1-based position 2 puts them after
// old1 as one insertion. Their arrival numbers continue from the row count as 6, 7 and 8.
void TestMainList::loadFileArrayInsertsOneBlockInArrayOrder() {
    MainList list;
    list.setMediaInfoService(media_.get());
    // Checks the model's signals and indexes stay consistent for every change below, and fails the
    // test through QtTest if not.
    QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int i = 1; i <= 5; ++i) list.AddFile(write(QStringLiteral("old%1.mp3").arg(i), "old"), 0, 0);
    // Empties FileArray so only the three new paths are loaded.
    list.DestroyFileArray();
    list.FileArray << write("x.mp3", "x") << write("y.mp3", "y") << write("z.mp3", "z");
    // Set up after the old rows, so it counts only the batch load.
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    list.LoadFileArrayToList(2);
    QCOMPARE(inserted.count(), 1);
    QStringList names, orders;
    for (const PlaylistRow& r : list.model()->rows()) {
        names << r.text(ColFilename);
        orders << r.text(ColOriginalOrder);
    }
    QCOMPARE(names, (QStringList{"old1.mp3", "x.mp3", "y.mp3", "z.mp3", "old2.mp3", "old3.mp3", "old4.mp3",
                                 "old5.mp3"}));
    QCOMPARE(orders, (QStringList{"1", "6", "7", "8", "2", "3", "4", "5"}));
}

// None of the m*.mp3 files is written, so every path is read as missing, yet each still becomes a
// row.
void TestMainList::loadFileArrayReportsProgressAndStatus() {
    MainList list;
    list.setMediaInfoService(media_.get());
    RecordingPanel panel;
    RecordingProgress progress;
    list.setStatusPanel(&panel);
    list.setProgressReporter(&progress);
    // With an interval of 2, the status text appears for every second path, here m1 and m3
    // (0-based 1 and 3) out of five.
    list.StatusUpdateInterval = 2;
    for (int i = 0; i < 5; ++i) list.FileArray << dir_->filePath(QStringLiteral("m%1.mp3").arg(i));
    list.LoadFileArrayToList(1);
    QCOMPARE(list.count(), 5);
    QCOMPARE(progress.calls, (QStringList{"begin Reading audio file data... 5", "end"}));
    QCOMPARE(progress.values.last(), 5);
    QCOMPARE(panel.shown, (QStringList{"Extracting file info: m1.mp3", "Extracting file info: m3.mp3"}));
}

void TestMainList::listGrowsPastSignedSixteenBits() {
    // Positions and counts are plain ints: a list of 40,000 rows takes more, and the next
    // row numbers itself after them.
    MainList list;
    // The paths are in a folder that does not exist, so all 40,000 rows are missing rows that need
    // no real reading.
    list.setMediaInfoService(media_.get());
    list.FileArray.reserve(40000);
    for (int i = 0; i < 40000; ++i) list.FileArray << QStringLiteral("/no/such/folder/%1.mp3").arg(i);
    list.LoadFileArrayToList(1);
    QCOMPARE(list.count(), 40000);
    list.AddFile(write("last.mp3", "x"), 0, 0);
    QCOMPARE(list.count(), 40001);
    // The row at 0-based 40000 is last.mp3 and numbers itself 40001, one past the rows before it.
    QCOMPARE(list.model()->row(40000).text(ColOriginalOrder), QStringLiteral("40001"));
    // FullPath takes a 1-based row: 40000 is the last loaded path, 39999.mp3, not last.mp3.
    QCOMPARE(list.FullPath(40000), QStringLiteral("/no/such/folder/39999.mp3"));
    // SelectRange takes a half-open 0-based range, so 39999 to 40001 selects two rows.
    list.SelectRange(39999, 40001);
    QCOMPARE(list.clickProps().SelectedCount, 2);
}

void TestMainList::addPLSCommandAndSaveFileArray() {
    MainList list;
    list.setMediaInfoService(media_.get());
    const QString a = write("a.mp3", "a");
    list.AddFile(a, 0, 0);
    // Position 1 puts the command at the top, ahead of a.mp3.
    list.AddPLSCommand(QStringLiteral("STOP"), 1);
    const PlaylistRow& cmd = list.model()->row(0);
    QCOMPARE(int(cmd.state), int(RowCommand));
    QCOMPARE(cmd.text(ColFilename), QStringLiteral("STOP"));
    // A command row carries only its text in the filename column.
    for (int c = ColTime; c < PlaylistColumnCount; ++c) QVERIFY(cmd.text(c).isEmpty());

    list.FileArray << QStringLiteral("kept");
    // true saves every row, appended after what FileArray already holds, and the command is saved
    // as its text. After DestroyFileArray, false saves only the selected rows, here row 1, which
    // is a.mp3.
    list.SaveFileArrayFromList(true);
    QCOMPARE(list.FileArray.toStringList(), (QStringList{"kept", "STOP", a}));
    list.DestroyFileArray();
    list.SelectRange(1, 2);
    list.SaveFileArrayFromList(false);
    QCOMPARE(list.FileArray.toStringList(), QStringList{a});
}

// With nothing selected, every All* flag stays true because no row contradicts it. The totals
// still cover the whole list: 10+0 seconds and 100+50 bytes.
void TestMainList::clickPropsWithNothingSelected() {
    MainList list;
    list.model()->insertRowBlock(
        0, {TextRow("/nowhere/a.mp3", "10", "100"), TextRow("/nowhere/b.ogg", "", "50")});
    list.UpdateSelectionViews();
    const ClickProps& p = list.clickProps();
    QCOMPARE(p.SelectedCount, 0);
    QVERIFY(p.AllExist && p.AllMissing && p.AllMp3 && p.AllOgg && p.AllWav && p.AllFlac && p.AllOneType);
    QVERIFY(p.LastSelectedPath.isEmpty());
    QCOMPARE(p.SelectedSeconds, 0.0);
    QCOMPARE(p.TotalSeconds, 10.0);  // an empty "HiddenLen" counts 0
    QCOMPARE(p.TotalBytes, 150.0);
    QCOMPARE(p.SecondsBeforeFocus, p.TotalSeconds);  // no current row
}

void TestMainList::clickPropsWithMissingAndExistingRows() {
    MainList list;
    RecordingPanel panel;
    list.setStatusPanel(&panel);
    const QString music = dir_->filePath("music/");
    write("music/one song.mp3", "1");
    write("music/rock/two.mp3", "2");
    list.model()->insertRowBlock(
        0, {TextRow(music + "one song.mp3", "100", "1000"),
            TextRow(music + "rock/two.mp3", "20.7", "5000000000"), TextRow(music + "gone.mp3", "5", "7"),
            TextRow(music + "three.ogg", "1", "1")});

    // Rows 0 and 1 both exist. Seconds 100 and 20.7 sum to 120.0, so the fraction is not counted.
    // Bytes 1000 + 5000000000 = 5000001000. The last selected name comes from "two.mp3" with the
    // extension dropped and a capital first letter. The common folder has no trailing slash.
    list.SelectRange(0, 2);
    ClickProps p = list.clickProps();
    QCOMPARE(p.SelectedCount, 2);
    QVERIFY(p.AllExist);
    QVERIFY(!p.AllMissing);
    QVERIFY(p.AllMp3 && p.AllOneType && !p.AllOgg);
    QCOMPARE(p.SelectedSeconds, 120.0);
    QCOMPARE(p.SelectedSecondsWhole, 120);
    QCOMPARE(p.SelectedBytes, 5000001000.0);  // past 32 bits
    QCOMPARE(p.LastSelectedPath, music + "rock/two.mp3");
    QCOMPARE(p.LastSelectedName, QStringLiteral("Two"));
    QCOMPARE(p.CommonFolder, dir_->filePath("music"));
    QCOMPARE(panel.shown.last(), QString());

    list.selectionModel()->clearSelection();
    // Both rows are missing, and mixing .mp3 and .ogg clears AllOneType. The panel then shows the
    // missing-items message.
    list.SelectRange(2, 4);  // gone.mp3 (missing) and three.ogg (missing)
    p = list.clickProps();
    QVERIFY(!p.AllExist);
    QVERIFY(p.AllMissing);
    QVERIFY(!p.AllOneType);
    QCOMPARE(panel.shown.last(), QStringLiteral("The selection contains missing items..."));

    // With the PROMPTMISS option off, the same missing selection leaves the status text empty.
    list.Options.PROMPTMISS = false;
    list.UpdateSelectionViews();
    QCOMPARE(panel.shown.last(), QString());

    // With nothing selected the common folder of the last selection stays.
    list.selectionModel()->clearSelection();
    list.UpdateSelectionViews();
    QCOMPARE(list.clickProps().CommonFolder, dir_->filePath("music"));
}

void TestMainList::clickPropsSeesFilesChangedBehindItsBack() {
    MainList list;
    const QString music = dir_->filePath("album/");
    write("album/a.mp3", "1");
    write("album/b.mp3", "2");
    list.model()->insertRowBlock(0, {TextRow(music + "a.mp3", "1", "1"), TextRow(music + "b.mp3", "1", "1"),
                                     TextRow(music + "c.mp3", "1", "1")});
    // a.mp3 and b.mp3 are written; c.mp3 is not, so it stays missing until later.
    list.SelectRange(0, 2);
    QVERIFY(list.clickProps().AllExist);
    // Older than the file clock's margin: from here on the summary trusts the folder's
    // listing and must still see every change at the next refresh.
    QTest::qSleep(2300);
    list.UpdateSelectionViews();
    QVERIFY(list.clickProps().AllExist);

    // The removal is made outside the list, and the next refresh must still notice it.
    QVERIFY(QFile::remove(music + "b.mp3"));
    list.UpdateSelectionViews();
    QVERIFY(!list.clickProps().AllExist);

    list.selectionModel()->clearSelection();
    // Selects only row 2, c.mp3, which is not on disk yet.
    list.SelectRange(2, 3);
    QVERIFY(list.clickProps().AllMissing);
    write("album/c.mp3", "3");
    list.UpdateSelectionViews();
    QVERIFY(list.clickProps().AllExist);

    // A row whose name changes is checked again under its new name.
    list.model()->setText(2, ColFilename, QStringLiteral("a.mp3"));
    list.UpdateSelectionViews();
    QVERIFY(list.clickProps().AllExist);
    list.model()->setText(2, ColFilename, QStringLiteral("b.mp3"));
    list.UpdateSelectionViews();
    QVERIFY(list.clickProps().AllMissing);
}

void TestMainList::clickPropsSecondsBeforeFocus() {
    MainList list;
    list.model()->insertRowBlock(0, {TextRow("/m/a.mp3", "1", "0"), TextRow("/m/b.mp3", "2", "0"),
                                     TextRow("/m/c.mp3", "4", "0"), TextRow("/m/d.mp3", "8", "0")});
    // Sets the current row to 2 without selecting it. SecondsBeforeFocus adds the rows above it,
    // 1+2=3, out of a total of 1+2+4+8=15.
    list.selectionModel()->setCurrentIndex(list.model()->index(2, 0), QItemSelectionModel::NoUpdate);
    list.UpdateSelectionViews();
    QCOMPARE(list.clickProps().SecondsBeforeFocus, 3.0);
    QCOMPARE(list.clickProps().TotalSeconds, 15.0);
}

void TestMainList::selectRangeAndRefreshScopes() {
    MainList list;
    // Five commands named 0 to 4 are each appended at position 0.
    for (int i = 0; i < 5; ++i) list.AddPLSCommand(QString::number(i), 0);
    QSignalSpy updated(&list, &MainList::selectionViewsUpdated);
    {
        // Inside scopes, at any depth, the refresh waits for the outermost scope's end.
        RefreshScope outer(list);
        list.SelectRange(1, 3);
        {
            RefreshScope inner(list);
            list.UpdateSelectionViews();
        }
        QCOMPARE(updated.count(), 0);
    }
    QCOMPARE(updated.count(), 1);
    { RefreshScope nothingAsked(list); }
    QCOMPARE(updated.count(), 1);
    // Outside any scope a selection change refreshes at once. SelectRange adds to the selection,
    // giving rows 1, 2 and 4.
    list.SelectRange(4, 5);
    QCOMPARE(updated.count(), 2);
    QCOMPARE(list.SelectedRows(), (std::vector<int>{1, 2, 4}));
    QCOMPARE(list.clickProps().SelectedCount, 3);
}

void TestMainList::swapListItemsSelectsTarget() {
    MainList list;
    for (const char* n : {"a", "b", "c"}) list.AddPLSCommand(QLatin1String(n), 0);
    // Half-open range 0 to 1 selects the first row, "a".
    list.SelectRange(0, 1);  // row 1
    QSignalSpy scrolled(&list, &MainList::scrollToRowRequested);
    // Swaps 1-based rows 1 and 3. The row moved to 2 becomes selected as well as row 0. The list
    // asks once to scroll to the 1-based target, 3.
    list.SwapListItems(1, 3);
    QCOMPARE(list.model()->row(0).text(ColFilename), QStringLiteral("c"));
    QCOMPARE(list.model()->row(2).text(ColFilename), QStringLiteral("a"));
    QCOMPARE(list.SelectedRows(), (std::vector<int>{0, 2}));  // row 1 keeps its selection
    QCOMPARE(scrolled.count(), 1);
    QCOMPARE(scrolled.first().first().toInt(), 3);
}

void TestMainList::noItemsWarningText() {
    MainList list;
    FakePrompt prompt;
    // The warning goes straight to the prompt passed in; the list plays no part.
    ShowNoItemsWarning(&prompt);
    QCOMPARE(prompt.last().icon, PromptIcon::Warning);
    QCOMPARE(prompt.last().text,
             QStringLiteral("The function cannot be performed because there are no Playlist items!\n"
                            "Use Drag and Drop or 'Add Item' to add files/folders/m3us to the list."));
}

void TestMainList::captions() {
    MainList list;
    QCOMPARE(MainList::BaseCaption(), QStringLiteral("[Karvon] Playlist Editor v3.0B"));
    QCOMPARE(list.WindowCaption(), MainList::BaseCaption());
    // Once a playlist path is set, its file name alone is added to the base caption in brackets.
    list.CurrentPlaylistPath = QStringLiteral("/home/u/lists/rock.m3u");
    QCOMPARE(list.WindowCaption(), QStringLiteral("[Karvon] Playlist Editor v3.0B [rock.m3u]"));
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestMainList)
#include "tst_mainlist.moc"
