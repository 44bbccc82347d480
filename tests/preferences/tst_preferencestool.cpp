// The preferences as the editor runs them: Tools > "Preferences..." over the real main window and
// the real settings file, Apply reaching the list at once, and the flush ending the program
// without the exit's saving.
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/settings/applicationname.h"
#include "core/settings/autostartentry.h"
#include "core/ui/maincontroller.h"
#include "core/ui/mainwindow.h"
#include "core/ui/playlistview.h"
#include "fakeprompt.h"
#include "platform/inisettingsstore.h"
#include "recordingdesktopshell.h"
#include "testenv.h"
#include "tools/preferences/ui/preferencesdialog.h"

// Drives the preferences dialogue through a real MainController and main window, over a settings
// file in a temporary folder.
class TestPreferencesTool : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void applyReachesTheListAtOnce();
    void flushEndsWithoutSaving();

private:
    // Writes ST=1 and each "Section/Key" value split at its first slash, then flushes the store so
    // that start() reads them from disk.
    void start(const QMap<QString, QString>& values) {
        const QString app = KrvpleApplicationName();
        store_->write(app, "Startup", "ST", "1");
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            store_->write(app, it.key().section('/', 0, 0), it.key().section('/', 1), it.value());
        store_->flush();
        controller_->start({}, false);
    }
    // Runs the Tools menu command and then looks for the dialogue among the window's children. The
    // result is null if the command made none.
    PreferencesDialog* openPreferences() {
        controller_->window()->invokeCommand(CommandId::MToolsPreferences);
        return controller_->window()->findChild<PreferencesDialog*>();
    }
    // A new store reads the file again, so only values that reached disk are seen; a missing key
    // returns "absent".
    QString stored(const char* section, const char* key) {
        IniSettingsStore fresh(dir_->filePath("config/"));
        return fresh.read(KrvpleApplicationName(), section, key, "absent");
    }
    QString data() const { return dir_->filePath("data/"); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<IniSettingsStore> store_;
    RecordingDesktopShell shell_;
    std::unique_ptr<FakePrompt> prompt_;
    std::unique_ptr<MainController> controller_;
};

// Every test gets a new folder, store, prompt and controller. The controller is given the data
// folder, the program path and the autostart folder.
void TestPreferencesTool::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    store_ = std::make_unique<IniSettingsStore>(dir_->filePath("config/"));
    prompt_ = std::make_unique<FakePrompt>();
    controller_ = std::make_unique<MainController>(*store_, shell_, nullptr, prompt_.get());
    controller_->setSessionPaths({data(), "/opt/krv/krvple30", dir_->filePath("autostart/")});
    QDir().mkpath(data());
}

void TestPreferencesTool::cleanup() {
    // The controller goes first because it was built holding the store and the prompt. The folder
    // goes last, once nothing still uses its files.
    controller_.reset();
    prompt_.reset();
    store_.reset();
    dir_.reset();
}

void TestPreferencesTool::applyReachesTheListAtOnce() {
    // Grid lines are off and alternating rows are on, so only Apply can turn the grid on.
    start({{"SSE/GRID", "0"}, {"TableB/AC", "True"}, {"Menu/Visible", "True"}});
    PreferencesDialog* dialog = openPreferences();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    PlaylistView* view = controller_->window()->listView();
    QVERIFY(!view->showGrid());
    dialog->findChild<QPushButton*>("cmdSchemeOldSkool")->click();
    dialog->findChild<QCheckBox*>("chkGridLines")->click();
    // Choosing a scheme and ticking the grid only change the dialogue; the list view stays as it
    // was until Apply.
    QVERIFY(!view->showGrid());  // nothing before Apply
    dialog->findChild<QPushButton*>("cmdApply")->click();
    QVERIFY(view->showGrid());
    QVERIFY(view->alternatingRowColors());
    QCOMPARE(view->palette().color(QPalette::Base), QColor(0, 0, 0));
    QCOMPARE(view->palette().color(QPalette::Text), QColor(255, 128, 0));
    // After Apply the view takes the Old Skool colours, black and orange, plus the alternate row
    // colour (50, 0, 0), because TableB/AC is on.
    QCOMPARE(view->palette().color(QPalette::AlternateBase), QColor(50, 0, 0));
    dialog->findChild<QPushButton*>("cmdOk")->click();
    QVERIFY(!dialog->isVisible());
    // Made once: the same dialogue comes back.
    QCOMPARE(openPreferences(), dialog);
}

void TestPreferencesTool::flushEndsWithoutSaving() {
    const QString last = data() + "krvple_lp.m3u";
    QVERIFY(TestEnv::writeFile(last, "/gone/a.mp3\r\n/gone/b.mp3\r\n"));
    QVERIFY(WriteAutostartEntry(dir_->filePath("autostart/"), "/opt/krv/krvple30", last));
    start({{"SSE/RESPLAYLIST", "1"},
           {"SSE/V", "1"},
           {"SSE/WINSTART", "1"},
           {"SSE/GRID", "0"},
           {"RF/20", "/music/x.m3u"}});
    // The two rows come from krvple_lp.m3u, restored with no playlist path, so the flush asks
    // whether to save first.
    QCOMPARE(controller_->list().count(), 2);  // restored: rows but no playlist path
    QSignalSpy exited(controller_.get(), &MainController::exited);
    PreferencesDialog* dialog = openPreferences();
    dialog->findChild<QCheckBox*>("chkGridLines")->click();
    dialog->findChild<QPushButton*>("cmdApply")->click();

    // Cancel at the save question keeps everything.
    for (PromptAnswer a : {PromptAnswer::Ok, PromptAnswer::Yes, PromptAnswer::Cancel})
        prompt_->queueAnswer(a);
    // Ok to the warning, Yes to flushing, and Cancel at the save question.
    dialog->findChild<QPushButton*>("cmdFlushSettings")->click();
    QVERIFY(prompt_->messages().contains("Do you want to save the current playlist first?"));
    QCOMPARE(exited.size(), 0);
    QVERIFY(QFile::exists(last));
    QCOMPARE(stored("Startup", "ST"), QStringLiteral("1"));

    // No: flushed, and the program ends without writing the settings, the last playlist or the
    // autostart entry.
    prompt_->clear();
    // Ok, Yes, No to saving, then Ok to the closing message.
    for (PromptAnswer a : {PromptAnswer::Ok, PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Ok})
        prompt_->queueAnswer(a);
    dialog->findChild<QPushButton*>("cmdFlushSettings")->click();
    QCOMPARE(prompt_->messages().constLast(), QStringLiteral("The application will now close..."));
    QCOMPARE(exited.size(), 1);
    QCOMPARE(stored("Startup", "ST"), QStringLiteral("0"));
    QCOMPARE(stored("RF", "20"), QString());
    // GRID was set by Apply only in memory. It stays "0" on disk because the exit's saving is
    // skipped.
    QCOMPARE(stored("SSE", "GRID"), QStringLiteral("0"));  // applied in memory only
    // No CRST/SS key exists in the file afterwards.
    QCOMPARE(stored("CRST", "SS"), QStringLiteral("absent"));
    QVERIFY(!QFile::exists(last));
    QVERIFY(!QFile::exists(dir_->filePath("autostart/krvple_lp.desktop")));
}

QTEST_MAIN(TestPreferencesTool)
#include "tst_preferencestool.moc"
