// The tag editor reached through the real main window and controller: its four entry commands
// and the page each opens on, the message with nothing selected, an update whose row is read
// again in the main list, and the picture file left for a viewer deleted at exit.

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "core/playlist/mainlist.h"
#include "core/playlist/playlistcolumns.h"
#include "core/settings/applicationname.h"
#include "core/ui/maincontroller.h"
#include "core/ui/mainwindow.h"
#include "fakeprompt.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "memorysettingsstore.h"
#include "recordingdesktopshell.h"
#include "richmp3.h"
#include "testenv.h"
#include "tools/tageditor/ui/tageditorwindow.h"

// Runs the tag editor inside a full MainController and MainWindow, with settings, prompts and the
// desktop shell replaced by test doubles; init builds a fresh controller for every test and
// cleanup destroys it.
class TestTagEditorTool : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entryCommandsOpenTheirPages();
    void updateReadsTheRowAgainAndExitCleansUp();

private:
    QString start(const char* fixture);
    // The editor is looked up by object name among the main window's children and is null until
    // some command has created it.
    TagEditorWindow* editor() const {
        return controller_->window()->findChild<TagEditorWindow*>(QStringLiteral("frmId3Info"));
    }

    QTemporaryDir* dir_ = nullptr;
    MemorySettingsStore* store_ = nullptr;
    FakePrompt* prompt_ = nullptr;
    // The shell, audio component and media service live as long as the test object; media_ is
    // built from component_, so component_ must stay declared before it.
    RecordingDesktopShell shell_;
    AudioComponent component_;
    MediaInfoService media_{component_};
    MainController* controller_ = nullptr;
};

void TestTagEditorTool::init() {
    dir_ = new QTemporaryDir;
    store_ = new MemorySettingsStore;
    prompt_ = new FakePrompt;
    // The controller takes the store and shell by reference and the prompt by pointer; the test
    // keeps ownership of all three.
    controller_ = new MainController(*store_, shell_, &media_, prompt_);
    // The first path puts the program's data folder inside the temporary folder, which is where
    // the editor leaves picture files; the folder itself is made on the next line.
    controller_->setSessionPaths({dir_->path() + QStringLiteral("/data/"), QStringLiteral("/opt/krv/krvple30"),
                                  dir_->path() + QStringLiteral("/autostart/")});
    QDir().mkpath(dir_->path() + QStringLiteral("/data"));
}

void TestTagEditorTool::cleanup() {
    // The controller goes first because it still refers to the prompt and store deleted after it.
    delete controller_;
    delete prompt_;
    delete store_;
    delete dir_;
}

QString TestTagEditorTool::start(const char* fixture) {
    const QString song = dir_->filePath(QStringLiteral("song.mp3"));
    // The fixture is copied into the temporary folder and made readable and writable by its owner,
    // so the editor can write tags whatever the fixture's own permissions are.
    QFile::copy(TestEnv::fixture(fixture), song);
    QFile::setPermissions(song, QFile::ReadOwner | QFile::WriteOwner);
    const QString app = KrvpleApplicationName();
    // These settings are stored before start so the controller finds them while it starts.
    store_->write(app, QStringLiteral("Startup"), QStringLiteral("ST"), QStringLiteral("1"));
    store_->write(app, QStringLiteral("SSE"), QStringLiteral("V"), QStringLiteral("1"));
    // The copied song is the only file passed, so the main list starts with exactly one row.
    controller_->start({song}, false);
    return song;
}

void TestTagEditorTool::entryCommandsOpenTheirPages() {
    start("cbr_both.mp3");
    MainWindow* window = controller_->window();
    QCOMPARE(controller_->list().count(), 1);
    // With nothing selected the command must not show the editor and must instead ask for a
    // selection; the editor may not even exist yet, hence the null check.
    window->invokeCommand(CommandId::MEditTagFileInfo);
    QVERIFY(!editor() || !editor()->isVisible());
    QCOMPARE(prompt_->messages().last(), QStringLiteral("Please select some items..."));

    window->action(CommandId::MEditSelAll)->trigger();
    // Each command is paired with the tab it must open on: file information and properties on page
    // 0, the ID3 and image commands on page 1.
    const std::pair<CommandId, int> pages[] = {{CommandId::MEditTagFileInfo, 0},
                                               {CommandId::MEditId3, 1},
                                               {CommandId::MEditShowProps, 0},
                                               {CommandId::MEditManageImages, 1}};
    for (const auto& [command, page] : pages) {
        QVERIFY(window->action(command)->isEnabled());
        window->invokeCommand(command);
        QVERIFY(editor() && editor()->isVisible());
        QCOMPARE(editor()->findChild<QTabWidget*>(QStringLiteral("FileInfoMainTab"))->currentIndex(), page);
        // The ID3v1 title proves the editor loaded the selected file each time, not merely that it
        // appeared.
        QCOMPARE(editor()->findChild<QLineEdit*>(QStringLiteral("txtV1Title"))->text(), QStringLiteral("Cbr Title"));
        // Closing hides the window without destroying it, so the next round finds the same child
        // again.
        editor()->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
        QVERIFY(!editor()->isVisible());
    }
}

void TestTagEditorTool::updateReadsTheRowAgainAndExitCleansUp() {
    const QString song = start("cbr_none.mp3");
    // The rich tags are written after the song is already in the list, so the list first shows the
    // file as it was before.
    QVERIFY(RichMp3::Write(song));
    MainWindow* window = controller_->window();
    window->action(CommandId::MEditSelAll)->trigger();
    window->invokeCommand(CommandId::MEditId3);
    QVERIFY(editor()->isVisible());
    auto* title = editor()->findChild<QLineEdit*>(QStringLiteral("txtV2Title"));
    title->setText(QStringLiteral("Edited Title"));
    // The queued Ok answers the confirmation that Update asks before writing.
    prompt_->queueAnswer(PromptAnswer::Ok);
    editor()->findChild<QAction*>(QStringLiteral("actUpdate"))->trigger();
    // The main list row shows the new title, which it can only have if the row was read again from
    // the file after the update.
    QCOMPARE(controller_->list().model()->row(0).text(ColTitle), QStringLiteral("Edited Title"));

    // A picture opened for the desktop's viewer stays until the program ends.
    auto* pictures = editor()->findChild<QTreeWidget*>(QStringLiteral("lstPictures"));
    // Row 3 of the picture list is the front cover, picture type 3, the 300x200 image written by
    // RichMp3.
    pictures->setCurrentItem(pictures->topLevelItem(3));
    editor()->findChild<QPushButton*>(QStringLiteral("cmdPictureOpen"))->click();
    // The picture goes to a fixed file name in the data folder set up in init.
    const QString opened = dir_->path() + QStringLiteral("/data/krvple_ti.bmp");
    QCOMPARE(shell_.opened, QStringList{opened});
    QVERIFY(QFile::exists(opened));
    editor()->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
    // No is queued for the question asked during exit; after requestExit returns, the picture file
    // must be gone.
    prompt_->queueAnswer(PromptAnswer::No);
    controller_->requestExit();
    QVERIFY(!QFile::exists(opened));
}

// Creates the application object the widgets need and runs each private slot with init before it
// and cleanup after it.
QTEST_MAIN(TestTagEditorTool)
#include "tst_tageditortool.moc"
