// "Insert Player Command" over a real list, with commands.txt in a temporary data folder.
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "core/playlist/playlistmodel.h"
#include "core/util/textfile.h"
#include "player/ui/playercommandwindow.h"
#include "player/ui/playertools.h"
#include "testenv.h"
#include "toolfixture.h"

// Each test builds a new tool over a fixture list holding one row, so an inserted command becomes
// row 1.
class PlayerCommandWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstUseInsertsCommandRow();
    void closeKeepsEdits();
    void insertFollowsSelection();

private:
    template <typename T>
    T* get(const char* name) {
        T* widget = tool_->window()->findChild<T*>(QLatin1String(name));
        if (!widget) qFatal("no control %s", name);
        return widget;
    }
    void click(const char* name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    QString commandsFile() const { return fixture_.dataDir() + "commands.txt"; }
    // Reads commands.txt back as lines; the raw byte comparison beside it also checks the CRLF
    // endings.
    QStringList savedCommands() {
        QStringList lines;
        ReadLinesFile(lines, commandsFile());
        return lines;
    }

    ToolFixture fixture_;
    std::unique_ptr<PlayerCommandTool> tool_;
};

void PlayerCommandWindowTest::init() {
    QVERIFY(fixture_.startTest());
    // The tool is built from the fixture's context, so it must be created after startTest
    // succeeds.
    tool_ = std::make_unique<PlayerCommandTool>(fixture_.context());
    fixture_.addRows({"/m/a.mp3"});
}

void PlayerCommandWindowTest::cleanup() {
    // The tool is released before the fixture ends its test, because it was built from the
    // fixture's context.
    tool_.reset();
    fixture_.endTest();
}

void PlayerCommandWindowTest::firstUseInsertsCommandRow() {
    tool_->run(CommandId::MToolsPlayerCommand);
    QVERIFY(tool_->window()->isVisible());
    QVERIFY(tool_->window()->isModal());
    QCOMPARE(tool_->window()->windowTitle(), "Insert Player Command");
    // With no commands.txt yet, opening shows the experimental notice once.
    QCOMPARE(fixture_.prompt.messages().size(), 1);
    QVERIFY(fixture_.prompt.messages().first().startsWith("Note the commands editor is experimental"));
    QCOMPARE(get<QListWidget>("lstCommands")->count(), 0);
    // An empty list has no selection, so Insert starts disabled.
    QVERIFY(!get<QPushButton>("cmdInsert")->isEnabled());

    fixture_.prompt.queueInput("STOP");
    click("cmdAdd");
    QCOMPARE(fixture_.prompt.last().title, "Add NEW command...");
    QListWidget* list = get<QListWidget>("lstCommands");
    QCOMPARE(list->count(), 1);
    list->setCurrentRow(0);
    QVERIFY(get<QPushButton>("cmdInsert")->isEnabled());
    // Insert saves the list, closes the window and adds the command to the playlist.
    click("cmdInsert");

    QVERIFY(!tool_->window()->isVisible());
    QCOMPARE(savedCommands(), QStringList{"STOP"});
    QCOMPARE(TestEnv::readFile(commandsFile()), QByteArray("STOP\r\n"));
    // The one starting row plus the inserted command; the command lands at row 1, after /m/a.mp3.
    QCOMPARE(fixture_.list->count(), 2);
    const PlaylistRow& row = fixture_.list->model()->row(1);
    QCOMPARE(row.state, RowCommand);
    // A command row keeps its command text in the filename column.
    QCOMPARE(row.text(ColFilename), "STOP");
    QVERIFY(fixture_.list->PlaylistChanged);
}

// "&Close" keeps additions and deletions and inserts nothing; the next opening shows them.
void PlayerCommandWindowTest::closeKeepsEdits() {
    // The empty middle line is skipped when reading, so the window lists two commands; the
    // existing file also means no notice.
    QVERIFY(TestEnv::writeFile(commandsFile(), "LOAD\r\n\r\nSTOP\r\n"));
    tool_->run(CommandId::MToolsPlayerCommand);
    QCOMPARE(fixture_.prompt.messages(), QStringList());
    QListWidget* list = get<QListWidget>("lstCommands");
    QCOMPARE(list->count(), 2);
    list->setCurrentRow(0);
    // Row 0 is LOAD, so STOP is left and SHUTDOWN is appended after it.
    click("cmdDel");
    fixture_.prompt.queueInput("SHUTDOWN");
    click("cmdAdd");
    click("cmdClose");
    QVERIFY(!tool_->window()->isVisible());
    QCOMPARE(savedCommands(), (QStringList{"STOP", "SHUTDOWN"}));
    // The playlist keeps its single row: Close saves the edits but inserts nothing.
    QCOMPARE(fixture_.list->count(), 1);
    tool_->run(CommandId::MToolsPlayerCommand);
    // The reopened window reads the saved file, showing both edits.
    QCOMPARE(get<QListWidget>("lstCommands")->count(), 2);
    // The close box saves as "&Close" does.
    tool_->window()->close();
    // Still one row after the close box: it inserts nothing either.
    QCOMPARE(fixture_.list->count(), 1);
}

// "&Insert>" needs a selected command: a double-click inserts it, deleting the last one
// disables it again.
void PlayerCommandWindowTest::insertFollowsSelection() {
    QVERIFY(TestEnv::writeFile(commandsFile(), "STOP\r\n"));
    tool_->run(CommandId::MToolsPlayerCommand);
    QListWidget* list = get<QListWidget>("lstCommands");
    QVERIFY(!get<QPushButton>("cmdInsert")->isEnabled());
    list->setCurrentRow(0);
    QVERIFY(get<QPushButton>("cmdInsert")->isEnabled());
    // Deleting the only, selected command leaves nothing selected and disables Insert.
    click("cmdDel");
    QVERIFY(!get<QPushButton>("cmdInsert")->isEnabled());
    fixture_.prompt.queueInput("LOAD");
    click("cmdAdd");
    QListWidgetItem* item = list->item(0);
    const QPoint centre = list->visualItemRect(item).center();
    // The single click selects the item first; the double-click at the same point then inserts it
    // and closes the window.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(!tool_->window()->isVisible());
    QCOMPARE(fixture_.list->count(), 2);
    // The double-clicked command is inserted after the one existing row, as Insert does.
    QCOMPARE(fixture_.list->model()->row(1).text(ColFilename), "LOAD");
}

QTEST_MAIN(PlayerCommandWindowTest)
#include "tst_playercommandwindow.moc"
