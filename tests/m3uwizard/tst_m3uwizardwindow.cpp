// The M3U wizard's window offscreen: a run through the four steps, the question about
// playlists that exist already (and prompting off), Undo, the Test button and the folder picker.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "fakeprompt.h"
#include "recordingdesktopshell.h"
#include "testenv.h"
#include "tools/m3uwizard/ui/m3uwizardwindow.h"

class TestM3UWizardWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void runAndUndo();
    void existingPlaylistQuestion_data();
    void existingPlaylistQuestion();
    void nothingUsableSelected();
    void testButtonAndFolderPicker();

private:
    M3UWizardWindow* open(bool showPrompts = true) {
        // The window writes the format back into format_, as the Test button case checks, so the
        // fixture's members stay in use for the window's whole life.
        window_ = new M3UWizardWindow(selection_, prompt_, shell_, format_, showPrompts);
        return window_;
    }
    void click(const char* name) { window_->findChild<QPushButton*>(QLatin1String(name))->click(); }
    // Four Next clicks take a freshly opened window through to the written playlists; runAndUndo
    // checks that it then stands at step 4.
    void runToTheEnd() {
        for (int i = 0; i < 4; ++i) click("cmdNext");
    }
    QString m(const char* relative) const { return music_ + QLatin1String(relative); }

    std::unique_ptr<QTemporaryDir> dir_;
    QString music_;
    QStringList selection_;
    QString format_;
    FakePrompt prompt_;
    RecordingDesktopShell shell_;
    // QPointer turns null when the window is deleted, so cleanup's delete is harmless after a test
    // has already deleted it.
    QPointer<M3UWizardWindow> window_;
};

void TestM3UWizardWindow::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    music_ = dir_->filePath(QStringLiteral("Music/"));
    // One song each in A and B, so the run writes one playlist per folder.
    for (const char* f : {"A/1.mp3", "B/2.mp3"}) QVERIFY(TestEnv::writeFile(m(f), "x"));
    selection_ = QStringList{m("A/1.mp3"), m("B/2.mp3")};
    format_ = QStringLiteral("%1-%2");
    // A fresh FakePrompt drops the answers and messages queued by the previous test.
    prompt_ = FakePrompt{};
}

// Deleting a null pointer does nothing, which covers a window that was already deleted.
void TestM3UWizardWindow::cleanup() { delete window_.data(); }

void TestM3UWizardWindow::runAndUndo() {
    open();
    QCOMPARE(window_->step(), 1);
    QCOMPARE(window_->findChild<QListWidget*>("lstPaths")->count(), 2);
    runToTheEnd();
    QCOMPARE(window_->step(), 4);
    // The default is base-folder mode: each playlist lies in its own folder and is named
    // folder-then-root with "%1-%2".
    QCOMPARE(window_->createdFiles(), (QStringList{m("A/A-Music.m3u"), m("B/B-Music.m3u")}));
    QCOMPARE(TestEnv::readFile(m("A/A-Music.m3u")), QByteArray("1.mp3\r\n"));
    QVERIFY(window_->reportLines().contains(QStringLiteral("> - ") + m("B/B-Music.m3u")));
    QVERIFY(window_->findChild<QPushButton*>("cmdUndo")->isEnabled());

    // Answering No to the Undo question keeps the files and leaves Undo enabled for the Yes that
    // follows.
    prompt_.queueAnswer(PromptAnswer::No);
    click("cmdUndo");
    QVERIFY(QFileInfo::exists(m("A/A-Music.m3u")));
    prompt_.queueAnswer(PromptAnswer::Yes);
    click("cmdUndo");
    QCOMPARE(prompt_.last().text, QStringLiteral("Delete all files created?"));
    QVERIFY(!QFileInfo::exists(m("A/A-Music.m3u")));
    QVERIFY(!window_->findChild<QPushButton*>("cmdUndo")->isEnabled());
    QVERIFY(window_->reportLines().contains(QStringLiteral("2 Files deleted OK")));

    // After a finished run, Next starts over and clears the report.
    click("cmdNext");  // restarts at step 1 with a fresh list
    QCOMPARE(window_->step(), 1);
    QVERIFY(window_->reportLines().isEmpty());
}

void TestM3UWizardWindow::existingPlaylistQuestion_data() {
    QTest::addColumn<bool>("showPrompts");
    // The answer is stored as an int because no metatype is declared for PromptAnswer here; it is
    // cast back before queueing.
    QTest::addColumn<int>("answer");  // PromptAnswer; ignored without prompts
    QTest::addColumn<QByteArray>("oldFile");
    QTest::addColumn<int>("created");
    // Yes replaces the existing B playlist with the run's content, so both playlists count as
    // created. No and prompting off skip it, so one is created. Cancel writes nothing.
    QTest::newRow("replace all") << true << int(PromptAnswer::Yes) << QByteArray("2.mp3\r\n") << 2;
    QTest::newRow("skip existing") << true << int(PromptAnswer::No) << QByteArray("mine\r\n") << 1;
    QTest::newRow("cancel") << true << int(PromptAnswer::Cancel) << QByteArray("mine\r\n") << 0;
    QTest::newRow("prompting off") << false << 0 << QByteArray("mine\r\n") << 1;
}

void TestM3UWizardWindow::existingPlaylistQuestion() {
    QFETCH(bool, showPrompts);
    QFETCH(int, answer);
    QFETCH(QByteArray, oldFile);
    QFETCH(int, created);
    QVERIFY(TestEnv::writeFile(m("B/B-Music.m3u"), "mine\r\n"));
    open(showPrompts);
    // Only one answer is queued, for the single question that names the existing playlist.
    if (showPrompts) prompt_.queueAnswer(PromptAnswer(answer));
    runToTheEnd();
    QCOMPARE(prompt_.messages().size(), showPrompts ? 1 : 0);
    if (showPrompts) QVERIFY(prompt_.last().text.contains(m("B/B-Music.m3u")));
    QCOMPARE(TestEnv::readFile(m("B/B-Music.m3u")), oldFile);
    QCOMPARE(window_->createdFiles().size(), created);
    // Undo deletes only what the run wrote: a skipped playlist stays.
    if (created > 0) {
        prompt_.queueAnswer(PromptAnswer::Yes);
        click("cmdUndo");
        // With two created, the run rewrote B-Music.m3u, so Undo removes it. With one created, it
        // was skipped and survives.
        QCOMPARE(QFileInfo::exists(m("B/B-Music.m3u")), created == 1);
    }
}

void TestM3UWizardWindow::nothingUsableSelected() {
    selection_.clear();
    open();
    // An empty selection is reported as soon as the window opens, and Next stays disabled.
    QCOMPARE(prompt_.messages(),
             QStringList{"Please select the items to be included in auto-playlist creation..."});
    QVERIFY(!window_->findChild<QPushButton*>("cmdNext")->isEnabled());
    delete window_.data();
    // A path outside any usable folder also keeps Next disabled, and root mode is unavailable
    // because no root can be found.
    selection_ = QStringList{QStringLiteral("C:\\Music\\x.mp3")};
    open();
    QVERIFY(!window_->findChild<QPushButton*>("cmdNext")->isEnabled());
    QVERIFY(!window_->findChild<QRadioButton*>("RootFolderOnly")->isEnabled());
}

void TestM3UWizardWindow::testButtonAndFolderPicker() {
    open();
    auto* parameters = window_->findChild<QLineEdit*>("Parameters");
    parameters->setText(QStringLiteral("%2 - mix"));
    click("CmdTest");
    // "%2" becomes the root folder's name, Music, and the test output adds the .m3u extension.
    QCOMPARE(window_->findChild<QLineEdit*>("TestOutput")->text(), QStringLiteral("Music - mix.m3u"));
    QCOMPARE(format_, QStringLiteral("%2 - mix"));  // kept for the settings group
    parameters->setText(QStringLiteral("%1-%2"));

    // An empty answer is a cancelled folder picker, after which the window falls back to
    // BaseFolderOnly.
    prompt_.queueFolder(QString());
    window_->findChild<QRadioButton*>("MyFolderOnly")->click();
    QVERIFY(window_->findChild<QRadioButton*>("BaseFolderOnly")->isChecked());
    const QString target = dir_->filePath(QStringLiteral("Target"));
    QDir().mkpath(target);
    // A chosen folder keeps my-folder mode, so the run writes its playlists there.
    prompt_.queueFolder(target);
    window_->findChild<QRadioButton*>("MyFolderOnly")->click();
    QCOMPARE(prompt_.last().text, QStringLiteral("Select Folder for M3Us to be written..."));
    runToTheEnd();
    // My-folder playlists hold absolute song paths.
    QCOMPARE(TestEnv::readFile(target + QStringLiteral("/A-Music.m3u")), (m("A/1.mp3") + "\r\n").toUtf8());
    QVERIFY(window_->findChild<QRadioButton*>("BaseFolderOnly")->isChecked());
}

QTEST_MAIN(TestM3UWizardWindow)
#include "tst_m3uwizardwindow.moc"
