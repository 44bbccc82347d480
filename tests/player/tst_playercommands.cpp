// The player-command list in a temporary data folder: first use, reading, adding,
// deleting, inserting, and a write that fails.
#include <QTemporaryDir>
#include <QtTest>

#include "fakeprompt.h"
#include "player/playercommands.h"
#include "testenv.h"

namespace {

const QString kExperimental = QStringLiteral(
    "Note the commands editor is experimental, and that using commands within the playlist may cause other "
    "tools "
    "to function incorrectly. Use the command editor only as a final tool before saving the playlist for "
    "use.");

}  // namespace

class PlayerCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void firstUse();
    void readsNonEmptyLines();
    void closeSavesEdits();
    void insertEnabling();
    void failedWriteReported();

private:
    QString commandsFile() const { return dir_->path() + "/commands.txt"; }

    std::unique_ptr<QTemporaryDir> dir_;
    FakePrompt prompt_;
};

// A fresh temporary folder for every test; replacing the pointer destroys the previous
// QTemporaryDir, which removes its folder by default.
void PlayerCommandsTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Resetting the prompt drops answers and messages left over from the previous test, so
    // messages() and last() only see this test's prompts.
    prompt_ = FakePrompt();
}

void PlayerCommandsTest::firstUse() {
    PlayerCommands commands(dir_->path(), prompt_);
    commands.Activate();
    // The experimental notice is expected only here, where nothing exists at commands.txt; the
    // tests that put a file or a folder there expect no message from Activate.
    QCOMPARE(prompt_.messages(), QStringList{kExperimental});
    QCOMPARE(prompt_.last().icon, PromptIcon::Warning);
    QVERIFY(commands.commands().isEmpty());
    // "&Insert>" stays disabled until a row is selected, even with commands present.
    QVERIFY(!commands.insertEnabled());

    // The queued answer is consumed by the input box that the next Add opens.
    prompt_.queueInput(QStringLiteral("STOP"));
    commands.Add();
    QCOMPARE(prompt_.last().text,
             QStringLiteral(
                 "Enter the syntax of new command...e.g. STOP, LOAD, SHUTDOWN, etc. Note that using the "
                 "commands editor will result in missing playlist items being indicated in the main "
                 "application."));
    QCOMPARE(prompt_.last().title, QStringLiteral("Add NEW command..."));
    commands.Select(0);
    QVERIFY(commands.insertEnabled());
    // Insert hands back the selected command's text and saves the list; the saved file ends each
    // line with CRLF.
    QCOMPARE(commands.Insert(0), QStringLiteral("STOP"));
    QCOMPARE(TestEnv::readFile(commandsFile()), QByteArray("STOP\r\n"));
}

void PlayerCommandsTest::readsNonEmptyLines() {
    // CRLF, an empty line, a bare LF and a last line without any ending together: the expected
    // three commands show that empty lines are dropped and both endings split.
    QVERIFY(TestEnv::writeFile(commandsFile(), "LOAD\r\n\r\nSTOP\nSHUTDOWN"));
    PlayerCommands commands(dir_->path(), prompt_);
    commands.Activate();
    QCOMPARE(commands.commands(), (QStringList{"LOAD", "STOP", "SHUTDOWN"}));
    QVERIFY(prompt_.shown().isEmpty());
    // An empty or cancelled answer adds nothing.
    prompt_.queueInput(QString());
    prompt_.queueInput(QStringLiteral("NEXT"), false);
    commands.Add();
    commands.Add();
    // Neither answer added a command, so the three read from the file remain.
    QCOMPARE(commands.commands().size(), 3);
}

void PlayerCommandsTest::closeSavesEdits() {
    QVERIFY(TestEnv::writeFile(commandsFile(), "LOAD\r\nSTOP\r\n"));
    PlayerCommands commands(dir_->path(), prompt_);
    commands.Activate();
    // Row 0 is LOAD; Add appends SHUTDOWN after STOP, so Close saves the list in that order.
    commands.Delete(0);
    prompt_.queueInput(QStringLiteral("SHUTDOWN"));
    commands.Add();
    commands.Close();
    QCOMPARE(TestEnv::readFile(commandsFile()), QByteArray("STOP\r\nSHUTDOWN\r\n"));
    // Insert with no row chosen saves too and gives no command.
    commands.Delete(1);
    QCOMPARE(commands.Insert(-1), QString());
    QCOMPARE(TestEnv::readFile(commandsFile()), QByteArray("STOP\r\n"));
    // No messages at all: neither the experimental notice nor a write failure was shown in this
    // test.
    QVERIFY(prompt_.messages().isEmpty());
}

void PlayerCommandsTest::insertEnabling() {
    QVERIFY(TestEnv::writeFile(commandsFile(), "STOP\r\n"));
    PlayerCommands commands(dir_->path(), prompt_);
    commands.Activate();
    QVERIFY(!commands.insertEnabled());
    commands.Select(0);
    QVERIFY(commands.insertEnabled());
    // Select(-1) stands for no row chosen and disables Insert again.
    commands.Select(-1);
    QVERIFY(!commands.insertEnabled());
    commands.Select(0);
    // Deleting the selected row leaves nothing selected, so Insert is disabled.
    commands.Delete(0);
    QVERIFY(!commands.insertEnabled());
    // Each activation starts with "&Insert>" disabled.
    commands.Select(0);
    // The selection made just before is not carried into the new activation.
    commands.Activate();
    QVERIFY(!commands.insertEnabled());
}

void PlayerCommandsTest::failedWriteReported() {
    // A folder where the file should be: nothing can be written there.
    QVERIFY(QDir().mkpath(commandsFile()));
    PlayerCommands commands(dir_->path(), prompt_);
    commands.Activate();
    // A folder at the file's path reads as an empty list, and, unlike first use, brings no notice.
    QVERIFY(commands.commands().isEmpty());
    QVERIFY(prompt_.messages().isEmpty());
    prompt_.queueInput(QStringLiteral("STOP"));
    commands.Add();
    // Insert still returns the command although saving it fails; the failure is reported
    // separately as a critical message.
    QCOMPARE(commands.Insert(0), QStringLiteral("STOP"));
    QCOMPARE(prompt_.messages(), QStringList{PlayerCommands::WriteFailedText(commandsFile())});
    QCOMPARE(prompt_.last().icon, PromptIcon::Critical);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(PlayerCommandsTest)
#include "tst_playercommands.moc"
