// The repair window offscreen over fake rows: enabling, the empty selection, duplicates, the
// relocation with the choice panel scripted (Next, Skip, Abort), Close during the walk, and
// "Search in...".
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "fakeprompt.h"
#include "fakerepairrows.h"
#include "platform/localmounts.h"
#include "recordingdesktopshell.h"
#include "testenv.h"
#include "tools/repair/ui/repairwindow.h"

namespace {

// A LocalMounts that reports no mount points, so the window's results do not depend on the mounts
// of the machine running the test.
class NoMounts : public LocalMounts {
public:
    QStringList mountPoints() const override { return {}; }
};

}  // namespace

class TestRepairWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void enablingRules();
    void emptySelectionWarns();
    void duplicatesFromTheWindow();
    void relocationChoosing();
    void relocationAbortAndNoResults();
    void closeStopsTheWalk();
    void searchInKeepsOnlyLocalFolders();

private:
    // Looks up a widget of the window by its object name. Callers dereference the result, so each
    // name used here must match a widget the window creates.
    template <class W>
    W* child(const char* name) {
        return window_->findChild<W*>(QLatin1String(name));
    }
    void click(const char* name) { child<QPushButton>(name)->click(); }
    // Answers each wait of the choice panel with the next button of answers.
    void script(QStringList answers) {
        // On each choosing(item) the test records "item:rows in FoundPaths", then answers with the
        // next button name, falling back to AbortPath once the list runs out. The click is queued
        // with a zero timer, so it is delivered from the event loop after this handler has
        // returned. The answers list is captured by value and mutable, so each script call
        // consumes its own copy.
        connect(window_, &RepairWindow::choosing, this, [this, answers](int item) mutable {
            choices_ << QStringLiteral("%1:%2").arg(item).arg(child<QListWidget>("FoundPaths")->count());
            const QString button = answers.isEmpty() ? QStringLiteral("AbortPath") : answers.takeFirst();
            QTimer::singleShot(0, this, [this, button] { click(button.toLatin1().constData()); });
        });
    }

    // Made anew in init, so each test walks its own fresh folder tree.
    std::unique_ptr<QTemporaryDir> dir_;
    FakeRepairRows rows_;
    FakePrompt prompt_;
    RecordingDesktopShell shell_;
    NoMounts mounts_;
    // Passed to the window, which writes the folder picked through "Search in..." back into it.
    QString searchFolder_;
    // Every text the window sends to the main status callback, in order.
    QStringList mainStatus_;
    QStringList choices_;
    RepairWindow* window_ = nullptr;
};

// Three files under New/ serve as relocation targets: song.mp3 exists in both Pop and Rock, and
// other.mp3 only in Rock.
void TestRepairWindow::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    for (const char* f : {"New/Pop/song.mp3", "New/Rock/song.mp3", "New/Rock/other.mp3"})
        QVERIFY(TestEnv::writeFile(dir_->filePath(QLatin1String(f)), "x"));
    rows_ = FakeRepairRows{};
    prompt_.clear();
    choices_.clear();
    mainStatus_.clear();
    searchFolder_ = dir_->path();
    // The window works over rows_, prompt_, shell_, mounts_ and searchFolder_ as they change, so
    // tests can edit rows_ after the window is built.
    window_ = new RepairWindow(rows_, prompt_, shell_, mounts_, searchFolder_,
                               [this](const QString& text) { mainStatus_ << text; });
}

void TestRepairWindow::cleanup() { delete window_; }

// Search stays disabled until a pass is switched on. The auto-restore combo becomes enabled once
// MissAction is set to index 2, the location button turns off when the whole computer is searched,
// and DupAction follows its checkbox.
void TestRepairWindow::enablingRules() {
    QVERIFY(!child<QPushButton>("CmdSearch")->isEnabled());
    QVERIFY(!child<QComboBox>("MissAction")->isEnabled());
    child<QCheckBox>("EnbPurge")->setChecked(true);
    QVERIFY(child<QComboBox>("MissAction")->isEnabled());
    QVERIFY(!child<QComboBox>("chkAutoRestore")->isEnabled());
    QVERIFY(child<QPushButton>("CmdSearch")->isEnabled());
    child<QComboBox>("MissAction")->setCurrentIndex(2);
    QVERIFY(child<QComboBox>("chkAutoRestore")->isEnabled());
    QVERIFY(child<QPushButton>("cmdSearchLocation")->isEnabled());
    child<QCheckBox>("chkSearchWholeComputer")->setChecked(true);
    QVERIFY(!child<QPushButton>("cmdSearchLocation")->isEnabled());
    QVERIFY(!child<QComboBox>("DupAction")->isEnabled());
    child<QCheckBox>("EnbDuplicate")->setChecked(true);
    QVERIFY(child<QComboBox>("DupAction")->isEnabled());
}

// With no selected row, showTool fails, shows one warning and keeps the window hidden. After
// selecting, it opens with the selection count in its status.
void TestRepairWindow::emptySelectionWarns() {
    rows_.paths = QStringList{"/a.mp3"};
    QVERIFY(!window_->showTool());
    QCOMPARE(prompt_.messages(), QStringList{"Please select some items to be processed first..."});
    QCOMPARE(prompt_.last().icon, PromptIcon::Warning);
    QVERIFY(!window_->isVisible());
    rows_.selectAll();
    QVERIFY(window_->showTool());
    QCOMPARE(window_->statusText(), QStringLiteral("1 Items Selected."));
}

void TestRepairWindow::duplicatesFromTheWindow() {
    rows_.paths = QStringList{"/a/x.mp3", "/b/x.mp3", "/a/x.mp3"};
    rows_.selectAll();
    QVERIFY(window_->showTool());
    child<QCheckBox>("EnbDuplicate")->setChecked(true);
    // With only the duplicate pass on, the window's default settings remove the second "/a/x.mp3"
    // and report one removal, and Search is usable again afterwards.
    click("CmdSearch");
    QCOMPARE(rows_.paths, (QStringList{"/a/x.mp3", "/b/x.mp3"}));
    QCOMPARE(window_->statusText(), QStringLiteral("Done: Removed 1 Duplicate Items"));
    QVERIFY(child<QPushButton>("CmdSearch")->isEnabled());
}

void TestRepairWindow::relocationChoosing() {
    const QString keep = dir_->filePath(QStringLiteral("New/Pop/song.mp3"));
    // Row 0 exists and is left alone. Rows 1 to 3 are missing and are numbered 0 to 2 in the walk.
    // NxtPath accepts the row chosen for item 0 and SkipPath passes over item 2, so 2 of 3 are
    // restored and row 3 keeps its old path.
    rows_.paths = QStringList{keep, "D:\\Old\\Rock\\song.mp3", "D:\\Old\\Rock\\other.mp3", "/old/x/none.mp3"};
    rows_.selectAll();
    window_->prepareRelocation();
    QVERIFY(window_->showTool());
    script({"NxtPath", "SkipPath"});
    click("CmdSearch");
    // Item 0 offers Pop and Rock with the guess (Rock) chosen; item 1 follows to Rock without a
    // question; item 2 has nothing to offer but the notice row.
    QCOMPARE(choices_, (QStringList{"0:2", "2:1"}));
    QCOMPARE(rows_.paths, (QStringList{keep, dir_->filePath("New/Rock/song.mp3"),
                                       dir_->filePath("New/Rock/other.mp3"), "/old/x/none.mp3"}));
    QVERIFY(rows_.changed);
    QCOMPARE(prompt_.messages(), QStringList{"Successfully restored 2 of 3 missing items"});
    QCOMPARE(window_->statusText(), QStringLiteral("2/3 Items were restored..."));
    // The walk reports the folders it reads through the main status callback.
    QVERIFY(mainStatus_.first().startsWith(QStringLiteral("Reading Directory: ")));
}

void TestRepairWindow::relocationAbortAndNoResults() {
    // One missing item with two candidates under the search folder: the panel is shown once. Abort
    // leaves the row, the changed flag and the prompt untouched, while the status counts 0 of 1.
    rows_.paths = QStringList{"/old/Rock/song.mp3"};
    rows_.selectAll();
    window_->prepareRelocation();
    QVERIFY(window_->showTool());
    script({"AbortPath"});
    click("CmdSearch");
    QCOMPARE(choices_.size(), 1);
    QCOMPARE(rows_.paths, QStringList{"/old/Rock/song.mp3"});
    QVERIFY(!rows_.changed);
    QVERIFY(prompt_.messages().isEmpty());
    QCOMPARE(window_->statusText(), QStringLiteral("0/1 Items were restored..."));

    // A name found nowhere under the search folder never reaches the choice panel; the run ends
    // with a prompt and a no-match status.
    rows_.paths = QStringList{"/old/none.mp3"};
    click("CmdSearch");
    QCOMPARE(
        prompt_.messages(),
        QStringList{"No search results. Please check the search settings, or relocate the items manually"});
    QCOMPARE(window_->statusText(), QStringLiteral("No Items were found to match..."));
}

void TestRepairWindow::closeStopsTheWalk() {
    // Close is pressed from inside the walk, at its first "Reading Directory: ": nothing is
    // resolved or applied.
    rows_.paths = QStringList{"/old/Rock/song.mp3"};
    rows_.selectAll();
    // Guards the callback so that later status texts do not click Close a second time.
    bool closed = false;
    // The window from init is replaced by one whose main-status callback presses Close; cleanup
    // deletes this one.
    delete window_;
    window_ = new RepairWindow(rows_, prompt_, shell_, mounts_, searchFolder_, [&](const QString&) {
        if (closed) return;
        closed = true;
        QVERIFY(child<QPushButton>("CmdClose")->isEnabled());
        click("CmdClose");
    });
    window_->prepareRelocation();
    child<QComboBox>("chkAutoRestore")->setCurrentIndex(1);
    QVERIFY(window_->showTool());
    click("CmdSearch");
    QVERIFY(closed);
    QCOMPARE(rows_.paths, QStringList{"/old/Rock/song.mp3"});
    QVERIFY(prompt_.messages().isEmpty());
    QCOMPARE(window_->statusText(), QStringLiteral("No Items were found to match..."));
    QVERIFY(!window_->isVisible());
}

void TestRepairWindow::searchInKeepsOnlyLocalFolders() {
    prompt_.queueFolder(QStringLiteral("/media/music"));
    prompt_.queueFolder(QStringLiteral("smb://server/share"));
    prompt_.queueFolder(QString());
    window_->prepareRelocation();
    click("cmdSearchLocation");
    QCOMPARE(searchFolder_, QStringLiteral("/media/music"));
    QCOMPARE(prompt_.last().text, QStringLiteral("Select Local Folder to search for missing items..."));
    click("cmdSearchLocation");
    QCOMPARE(searchFolder_, QString());
    searchFolder_ = QStringLiteral("/x");
    click("cmdSearchLocation");
    QCOMPARE(searchFolder_, QString());
}

QTEST_MAIN(TestRepairWindow)
#include "tst_repairwindow.moc"
