/*
 * Drives the batch renaming window through its named child controls as a user would, by clicks,
 * typed text and preset choices. It runs over fake playlist rows and a fake prompt that records
 * messages and serves queued answers and file names. The tests check default captions and panel
 * sizes, and a preset, rule, rename, undo and close cycle on real temporary files. They also cover
 * the rule list's duplicates and its limit of 20, saving and loading .rps files, refusal with
 * nothing selected, the panel stack's heights and scrolling on its own, and one run over the real
 * main list.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "core/playlist/mainlist.h"
#include "widgets/panelstack.h"
#include "fakeprompt.h"
#include "fakerenamerows.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "testenv.h"
#include "tools/rename/renamerun.h"
#include "tools/rename/renamesettingsfile.h"
#include "tools/rename/ui/renamesettingspage.h"
#include "tools/rename/ui/renametoolwindow.h"

namespace {

// Members are built in declaration order, so rows, prompt and mainStatus exist before the window
// that takes them and captures this.
struct Tool {
    FakeRenameRows rows;
    FakePrompt prompt;
    QStringList mainStatus;
    // The window works on the fake rows and prompt, treats "*.mp3" as its media pattern, and every
    // text it sends to the main status is appended to mainStatus.
    RenameToolWindow window{
        rows, prompt, {}, {QStringLiteral("*.mp3")}, [this](const QString& text) { mainStatus << text; }};

    template <typename T>
    T* get(const char* name) {
        // findChild searches all descendants by object name. A missing name aborts with qFatal, so
        // a renamed control fails loudly rather than as a null pointer.
        T* widget = window.findChild<T*>(QLatin1String(name));
        if (!widget) qFatal("no control %s", name);
        return widget;
    }
    // Shows the tool over one selected row, on its settings page with the panel open.
    void openSettings(int panel) {
        // A selected row is added only if the test added none, because showTool refuses to open
        // with nothing selected (see nothingSelected).
        if (rows.rows.isEmpty()) rows.add(QStringLiteral("/m/a.mp3"));
        if (!window.showTool()) qFatal("the tool did not open");
        // This button switches to the settings page; openPanel then expands the wanted panel.
        click("cmdSettingShtrcut");
        openPanel(panel);
    }
    // Opens a settings panel the way the user does, by its header.
    void openPanel(int index) {
        PanelStack* panels = window.settingsPage()->panels();
        // A header click toggles its panel, so it is clicked only when the panel is closed;
        // calling this on an open panel leaves it open.
        if (!panels->isPanelOpen(index)) QTest::mouseClick(panels->panelHeader(index), Qt::LeftButton);
    }
    void click(const char* name) {
        QAbstractButton* button = get<QAbstractButton>(name);
        // A click on a control the user cannot see proves nothing.
        if (!button->isVisible()) qFatal("control %s is not visible", name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void type(const char* name, const QString& text) {
        QLineEdit* edit = get<QLineEdit>(name);
        // The text is cleared and then typed key by key, so handlers that react to each keystroke
        // run as they do for a user.
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void choosePreset(int index) {
        QComboBox* box = get<QComboBox>("RenamePreset");
        // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the
        // signal is emitted here to run the preset handler.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    QStringList ruleRows() {
        QStringList texts;
        QListWidget* list = get<QListWidget>("RuleList");
        for (int i = 0; i < list->count(); ++i)
            texts << (list->item(i)->checkState() == Qt::Checked ? "[x] " : "[ ] ") + list->item(i)->text();
        return texts;
    }
    QStringList actionRows() {
        QStringList texts;
        QTreeWidget* list = get<QTreeWidget>("TestList");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1);
        return texts;
    }
    void addRule(const QString& find, const QString& with) {
        type("ToReplace", find);
        type("ReplaceTo", with);
        // Whether this adds a row, re-checks one or shows a message is left to the window.
        click("AddRule");
    }
};

}  // namespace

class RenameToolWindowTest : public QObject {
    Q_OBJECT
private slots:
    void layoutAndCaptions();
    void presetRuleAndRun();
    void ruleListMessages();
    void removeRuleMovesSlotsUp();
    void loadAndSave();
    void nothingSelected();
    void panelStack();
    void overTheMainList();
};

void RenameToolWindowTest::layoutAndCaptions() {
    Tool t;
    QCOMPARE(t.window.windowTitle(), QStringLiteral("Batch Renaming Tool"));
    QCOMPARE(t.window.objectName(), QStringLiteral("frmRenameTool"));
    QCOMPARE(t.get<QPushButton>("CmdProcess")->text(), QStringLiteral("&Rename"));
    QVERIFY(t.get<QPushButton>("CmdProcess")->font().bold());
    QCOMPARE(t.get<QPushButton>("CmdProcess")->toolTip(),
             QStringLiteral("Proceed and Rename Files in the Playlist..."));
    QVERIFY(!t.get<QPushButton>("CmdUndo")->isEnabled());
    QCOMPARE(t.get<QComboBox>("RenamePreset")->currentText(), QStringLiteral("User defined Configuration"));
    QCOMPARE(t.get<QComboBox>("RenamePreset")->count(), 6);
    QComboBox* truncval = t.get<QComboBox>("Truncval");
    // The truncation list holds 248 lengths and starts at 32; it is disabled until truncation is
    // switched on.
    QCOMPARE(truncval->count(), 248);
    QCOMPARE(truncval->currentText(), QStringLiteral("32"));
    QVERIFY(!truncval->isEnabled());
    QVERIFY(!t.get<QComboBox>("IncPosC")->isEnabled());
    QVERIFY(!t.get<QLineEdit>("txtDirectRenameString")->isEnabled());
    QCOMPARE(t.get<QLineEdit>("txtDirectRenameString")->text(), QStringLiteral("track%TRACKPL"));
    QVERIFY(t.get<QCheckBox>("Delay")->isChecked());
    QVERIFY(t.get<QCheckBox>("AllowOnce")->isChecked());
    QVERIFY(!t.get<QCheckBox>("Warning")->isChecked());
    QCOMPARE(t.get<QLineEdit>("Test1")->text(), QStringLiteral("SAmPle File_naMe.MP3"));
    QCOMPARE(t.get<QLineEdit>("ToReplace")->maxLength(), 99);
    QCOMPARE(t.ruleRows(), QStringList{"[x] Replace '_' with ' '"});

    PanelStack* panels = t.window.settingsPage()->panels();
    QCOMPARE(panels->panelCount(), 5);
    const QStringList headers{" + - Tool Presets and Configuration", " + - Automatic Renaming Functions",
                              " + - Text String Replacement/Removal/Addition",
                              " + - Direct Renaming using command strings...", " + - Test Renaming Process"};
    // Each panel has its own open height; every closed panel is 26 high.
    const QList<int> openHeights{262, 400, 400, 460, 200};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(panels->panelHeader(i)->text(), headers[i]);
        panels->setPanelOpen(i, true);
        QCOMPARE(panels->panelHeight(i), openHeights[i]);
        panels->setPanelOpen(i, false);
        QCOMPARE(panels->panelHeight(i), 26);
    }
    // Panel 3 starts below three closed panels, each 26 high with a 2-pixel gap: 3 * 28 = 84.
    QCOMPARE(panels->panelTop(3), 3 * 28);
}

void RenameToolWindowTest::presetRuleAndRun() {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    TestEnv::writeFile(folder + "My Song Title.MP3", "1");
    TestEnv::writeFile(folder + "Other_Tune.mp3", "2");
    Tool t;
    t.rows.add(folder + "My Song Title.MP3");
    // The false leaves this row unselected, so the run must not touch it.
    t.rows.add(folder + "Not Selected.mp3", false);
    t.rows.add(folder + "Other_Tune.mp3");

    QVERIFY(t.window.showTool());
    QVERIFY(t.window.isVisible());
    QVERIFY(t.window.isModal());
    QVERIFY(t.get<QPushButton>("CmdProcess")->isEnabled());
    QCOMPARE(t.window.statusText(),
             QStringLiteral("Listed the current renaming operations in order of processing..."));
    QCOMPARE(t.actionRows().first(), QStringLiteral("1|The extension will be made lower case"));

    t.click("cmdSettingShtrcut");
    t.openPanel(0);
    // Preset 3 turns capitalising off, lowers the file name, truncates to 8 characters and holds
    // the single rule ' ' to '_'.
    t.choosePreset(3);
    QCOMPARE(t.window.statusText(), QStringLiteral("Loaded preset: Limit length to 8 characters"));
    QVERIFY(!t.get<QCheckBox>("Capitalise")->isChecked());
    QVERIFY(t.get<QCheckBox>("LowFilename")->isChecked());
    QCOMPARE(t.get<QComboBox>("Truncval")->currentText(), QStringLiteral("8"));
    QCOMPARE(t.ruleRows(), QStringList{"[x] Replace ' ' with '_'"});
    t.type("Test1", "My Song Title.MP3");
    // Tracing "My Song Title.MP3": spaces become underscores, giving "My_Song_Title"; lowering
    // gives "my_song_title"; the first 8 characters are "my_song_"; and the extension is lowered
    // to ".mp3".
    QCOMPARE(t.get<QLineEdit>("Test2")->text(), QStringLiteral("my_song_.mp3"));
    QCOMPARE(t.window.statusText(), QStringLiteral("Generated Test FileName from: My Song Title.MP3"));
    QCOMPARE(t.get<QComboBox>("RenamePreset")->currentText(), QStringLiteral("Limit length to 8 characters"));

    // Any automatic function changed by hand: no preset any more.
    t.openPanel(1);
    // This click clears LowerExtension, checked just below. The second click restores it, so the
    // run still lowers extensions.
    t.click("Extension");
    QCOMPARE(t.get<QComboBox>("RenamePreset")->currentText(), QStringLiteral("User defined Configuration"));
    QVERIFY(!t.window.run().settings().LowerExtension);
    t.click("Extension");

    t.openPanel(2);
    t.addRule("_", "-");
    QCOMPARE(t.ruleRows(), (QStringList{"[x] Replace ' ' with '_'", "[x] Replace '_' with '-'"}));
    t.openPanel(4);
    t.click("RenTest");
    // The added rule '_' to '-' now runs after the first one: "my_song_" becomes "my-song-".
    QCOMPARE(t.get<QLineEdit>("Test2")->text(), QStringLiteral("my-song-.mp3"));
    t.click("RenReset");
    QCOMPARE(t.get<QLineEdit>("Test1")->text(), QStringLiteral("SAmPle File_naMe.MP3"));
    QVERIFY(t.get<QLineEdit>("Test2")->text().isEmpty());

    // One queued Yes answers the single confirmation that the run asks for.
    t.prompt.queueAnswer(PromptAnswer::Yes);
    t.click("CmdProcess");
    QCOMPARE(t.prompt.messages().size(), 1);
    // "Other_Tune.mp3" has no spaces. '_' to '-' gives "Other-Tune", lowering gives "other-tune",
    // truncation gives "other-tu", and the unselected middle row keeps its name.
    QCOMPARE(t.rows.fileNames(), (QStringList{"my-song-.mp3", "Not Selected.mp3", "other-tu.mp3"}));
    QVERIFY(QFile::exists(folder + "my-song-.mp3"));
    QVERIFY(QFile::exists(folder + "other-tu.mp3"));
    QCOMPARE(t.window.statusText(), QStringLiteral("Done: 2/2 Items were Renamed"));
    QCOMPARE(t.window.statusPanelText(), QStringLiteral("Done: 2/2 Items were Renamed"));
    QVERIFY(t.get<QCheckBox>("Warning")->isChecked());
    QVERIFY(t.get<QPushButton>("CmdUndo")->isEnabled());
    QVERIFY(!t.get<QPushButton>("CmdProcess")->isEnabled());
    QVERIFY(t.actionRows().contains("3|The text: '_' in the filename will be replaced with '-'"));
    // The rows are told of a change once for the whole run, not once per renamed file.
    QCOMPARE(t.rows.changedCount, 1);

    // The status-bar copy clears itself; the page keeps the text.
    QTRY_VERIFY_WITH_TIMEOUT(t.window.statusPanelText().isEmpty(), 6000);
    QCOMPARE(t.window.statusText(), QStringLiteral("Done: 2/2 Items were Renamed"));

    // Undo renames both files back to their old names and then disables itself.
    t.click("CmdUndo");
    QCOMPARE(t.window.statusText(), QStringLiteral("Done: Restored the filenames of 2/2 Items"));
    QVERIFY(QFile::exists(folder + "My Song Title.MP3"));
    QVERIFY(QFile::exists(folder + "Other_Tune.mp3"));
    QVERIFY(!t.get<QPushButton>("CmdUndo")->isEnabled());

    QSignalSpy closed(&t.window, &RenameToolWindow::toolClosed);
    t.click("CmdClose");
    QVERIFY(!t.window.isVisible());
    QCOMPARE(closed.count(), 1);
    // Closing sends "Ready..." to the main status exactly once.
    QCOMPARE(t.mainStatus, QStringList{"Ready..."});

    // Shown again: the settings and choices are still there.
    QVERIFY(t.window.showTool());
    // The settings live in run() and survive closing and showing the window again.
    QCOMPARE(t.window.run().settings().TruncateLength, 8);
    QVERIFY(t.get<QCheckBox>("Warning")->isChecked());
}

void RenameToolWindowTest::ruleListMessages() {
    Tool t;
    t.openSettings(2);
    t.addRule("_", " ");
    // The default rule 0 is already active, so adding it again only shows this message.
    QCOMPARE(t.prompt.messages(), QStringList{"This rule has already been added and is active.   "});
    t.get<QListWidget>("RuleList")->item(0)->setCheckState(Qt::Unchecked);
    QVERIFY(!t.window.run().settings().RuleActive[0]);
    // The same rule added while it is unchecked is re-checked without a message: the count stays 1
    // and RuleActive[0] is true again.
    t.addRule("_", " ");
    QCOMPARE(t.prompt.messages().size(), 1);
    QVERIFY(t.window.run().settings().RuleActive[0]);

    t.addRule("", "b");
    t.get<QListWidget>("RuleList")->item(1)->setCheckState(Qt::Unchecked);
    // "a" to "b" would show as a new row, but "Add 'b'" counts as the same rule.
    t.addRule("a", "b");
    // "a" to "b" re-checked the "Add 'b'" row instead of adding a third row.
    QCOMPARE(t.ruleRows(), (QStringList{"[x] Replace '_' with ' '", "[x] Add 'b'"}));

    t.prompt.clear();
    t.addRule("same", "same");
    // After the clear, the same-text pair gives the only message; an empty pair adds neither a
    // message nor a row.
    t.addRule("", "");
    QCOMPARE(
        t.prompt.messages(),
        QStringList{"Text in both fields are the same, the rule will not perform any useful function.   "});

    // r2 to r19 fill slots 2 to 19, which makes 2 + 18 = 20 rows without a message.
    for (int i = 2; i < 20; ++i) t.addRule(QStringLiteral("r%1").arg(i), QString());
    QCOMPARE(t.get<QListWidget>("RuleList")->count(), 20);
    QVERIFY(t.prompt.messages().size() == 1);
    t.addRule("r21", QString());
    QCOMPARE(t.prompt.messages().constLast(), QStringLiteral("A maximum of 20 rules only can be added!   "));
    QCOMPARE(t.get<QListWidget>("RuleList")->count(), 20);
    // Slot 19 holds "r19". Slot 20 exists but stays empty because the 21st rule was refused.
    QCOMPARE(t.window.run().settings().FindText[19], QStringLiteral("r19"));
    QVERIFY(t.window.run().settings().FindText[20].isEmpty());
}

void RenameToolWindowTest::removeRuleMovesSlotsUp() {
    Tool t;
    t.openSettings(2);
    t.addRule("x", "");
    t.addRule("", "!");
    // Row 2 is "Add '!'"; rows 0 and 1 are the default '_' rule and "Remove 'x'".
    t.get<QListWidget>("RuleList")->item(2)->setCheckState(Qt::Unchecked);
    t.choosePreset(0);
    QListWidget* list = t.get<QListWidget>("RuleList");
    list->setCurrentRow(0);
    // Removing row 0 moves every later slot up one. Texts and active flags move together, and the
    // freed slot 2 is cleared.
    t.click("RemoveRule");
    QCOMPARE(t.ruleRows(), (QStringList{"[x] Remove 'x'", "[ ] Add '!'"}));
    const RenameSettings& s = t.window.run().settings();
    QCOMPARE(s.FindText[0], QStringLiteral("x"));
    QVERIFY(s.WithText[0].isEmpty());
    QCOMPARE(s.WithText[1], QStringLiteral("!"));
    QCOMPARE(s.RuleActive[0], true);
    QCOMPARE(s.RuleActive[1], false);
    QVERIFY(s.FindText[2].isEmpty() && s.WithText[2].isEmpty());
}

void RenameToolWindowTest::loadAndSave() {
    QTemporaryDir dir;
    Tool t;
    t.openSettings(2);
    t.choosePreset(4);  // track numbers
    t.addRule("feat.", "ft.");
    t.openPanel(0);
    const QString path = dir.path() + QStringLiteral("/numbers.rps");
    // The queued name answers the save dialogue; its request is checked next.
    t.prompt.queueFileName(path);
    t.click("RulesSave");
    QCOMPARE(t.prompt.shown().constLast().request.filter,
             QStringLiteral("Renaming Tool Configuration (*.rps)|*.rps|"));
    QCOMPARE(t.prompt.shown().constLast().request.defaultExtension, QStringLiteral("rps"));
    QVERIFY(t.prompt.shown().constLast().request.proposedName.endsWith("/*.rps"));
    QCOMPARE(t.window.statusText(), QStringLiteral("Renaming Configuration Saved to: 'numbers.rps'"));
    // The file holds exactly the bytes that EncodeRenameSettings gives for the current settings.
    QCOMPARE(TestEnv::readFile(path), EncodeRenameSettings(t.window.run().settings()));

    // An existing file is replaced only when the user agrees.
    t.prompt.queueFileName(path);
    t.prompt.queueAnswer(PromptAnswer::No);
    // This changes only the settings in memory. The refused replacement must leave AddNumbers true
    // in the file.
    t.window.run().settings().AddNumbers = false;
    t.click("RulesSave");
    QVERIFY(t.prompt.messages().constLast().endsWith(" exists, do you want to replace it?"));
    RenameSettings onDisk;
    QVERIFY(LoadRenameSettings(path, onDisk));
    QVERIFY(onDisk.AddNumbers);

    t.choosePreset(2);  // all lower case
    // Preset 2 has no rules, so any rules seen after loading come from the file.
    QCOMPARE(t.ruleRows(), QStringList{});
    t.prompt.queueFileName(path);
    t.click("RulesLoad");
    QCOMPARE(t.window.statusText(), QStringLiteral("Renaming Configuration Loaded from: 'numbers.rps'"));
    // A loaded file selects no preset, even when it was saved from one.
    QCOMPARE(t.get<QComboBox>("RenamePreset")->currentText(), QStringLiteral("User defined Configuration"));
    QVERIFY(t.get<QCheckBox>("Increment")->isChecked());
    // Increment being checked is what enables IncPosC.
    QVERIFY(t.get<QComboBox>("IncPosC")->isEnabled());
    QCOMPARE(t.ruleRows(), (QStringList{"[x] Replace '_' with ' '", "[x] Replace 'feat.' with 'ft.'"}));

    // Another version's file: both messages, nothing changes.
    QByteArray other = TestEnv::readFile(path);
    other[4262] = '2';
    const QString otherPath = dir.path() + QStringLiteral("/old.rps");
    TestEnv::writeFile(otherPath, other);
    t.openPanel(1);
    // Increment is switched off before the failing load, so seeing it still off proves the load
    // applied nothing.
    t.click("Increment");
    t.prompt.clear();
    t.prompt.queueFileName(otherPath);
    // The encoded settings before the load are compared byte for byte with those after it.
    const QByteArray before = EncodeRenameSettings(t.window.run().settings());
    t.click("RulesLoad");
    QCOMPARE(t.prompt.messages(), (QStringList{"An error occured reading this file!   ",
                                               "Older RPS files may not work due to an update.   "}));
    QCOMPARE(EncodeRenameSettings(t.window.run().settings()), before);
    QVERIFY(!t.get<QCheckBox>("Increment")->isChecked());

    // A length outside the list shows as an entry, never a blank box.
    RenameSettings odd;
    odd.Truncate = true;
    odd.TruncateLength = 300;
    const QString oddPath = dir.path() + QStringLiteral("/odd.rps");
    QVERIFY(SaveRenameSettings(oddPath, odd));
    t.prompt.queueFileName(oddPath);
    t.click("RulesLoad");
    // 300 is not among the 248 listed lengths, yet it appears as the current text.
    QCOMPARE(t.get<QComboBox>("Truncval")->currentText(), QStringLiteral("300"));
    QCOMPARE(t.window.run().settings().TruncateLength, 300);

    // Cancelled dialogue: nothing at all.
    t.prompt.clear();
    t.prompt.queueFileName(QString());
    t.click("RulesLoad");
    // No file name means no load and no message.
    QCOMPARE(t.prompt.messages(), QStringList{});
}

void RenameToolWindowTest::nothingSelected() {
    Tool t;
    t.rows.add("/m/a.mp3", false);
    // With no selected row, showTool returns false, shows one message and leaves the window hidden
    // with Rename disabled.
    QVERIFY(!t.window.showTool());
    QVERIFY(!t.window.isVisible());
    QCOMPARE(t.prompt.messages(), QStringList{"Please select some items to be renamed first..."});
    QCOMPARE(t.window.statusText(), QStringLiteral("Nothing Selected..."));
    QVERIFY(!t.get<QPushButton>("CmdProcess")->isEnabled());
}

void RenameToolWindowTest::panelStack() {
    PanelStack stack;
    for (int i = 0; i < 3; ++i) {
        auto* body = new QWidget;
        auto* label = new QLabel(QStringLiteral("text"), body);
        label->setObjectName(QStringLiteral("label%1").arg(i));
        stack.addPanel(QStringLiteral("Panel %1").arg(i), body, 400);
    }
    stack.resize(300, 500);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    // Three closed headers of 26, with 2-pixel gaps only between panels: 78 + 4 = 82.
    QCOMPARE(stack.stackHeight(), 3 * 26 + 2 * 2);
    QVERIFY(!stack.scrollBar()->isVisible());

    QSignalSpy toggled(&stack, &PanelStack::panelToggled);
    QTest::mouseClick(stack.panelHeader(1), Qt::LeftButton);
    QVERIFY(stack.isPanelOpen(1));
    QCOMPARE(toggled.count(), 1);
    // With panel 1 open at 400 the height is 26 + 2 + 400 + 2 + 26 = 456, under the height of 500,
    // so no scroll bar shows.
    QCOMPARE(stack.stackHeight(), 26 + 2 + 400 + 2 + 26);
    QVERIFY(!stack.scrollBar()->isVisible());

    // Opening panel 2 too gives 26 + 2 + 400 + 2 + 400 = 830, over 500, so the scroll bar shows.
    stack.setPanelOpen(2, true);
    QVERIFY(stack.scrollBar()->isVisible());
    QCOMPARE(stack.scrollBar()->pageStep(), 2500);
    QCOMPARE(stack.scrollBar()->singleStep(), 250);
    // The maximum counts 15 scroll units per pixel of overflow: (830 - 500) * 15 = 4950.
    QCOMPARE(stack.scrollBar()->maximum(), (stack.stackHeight() - 500) * 15);
    // Opened: scrolled as far towards its top as the stack allows.
    QCOMPARE(stack.scrollBar()->value(), stack.scrollBar()->maximum());

    stack.setPanelOpen(1, false);
    stack.setPanelOpen(1, true);
    // Reopening panel 1 scrolls it to the top of the view. It starts 26 + 2 = 28 pixels down the
    // stack, so the offset is 28.
    QCOMPARE(stack.panelVisibleTop(1), 0);
    QCOMPARE(stack.scrollOffset(), 28);

    stack.scrollBar()->setValue(2000);
    QWheelEvent down(QPointF(10, 10), stack.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&stack, &down);
    // One notch down (angle delta -120) raises the value from 2000 by 625 to 2625.
    QCOMPARE(stack.scrollBar()->value(), 2625);

    // The body toggles its panel; a label on it does not.
    stack.scrollBar()->setValue(0);
    QWidget* body = stack.panelBody(0);
    stack.setPanelOpen(0, true);
    stack.scrollBar()->setValue(0);
    QLabel* label = stack.findChild<QLabel*>(QStringLiteral("label0"));
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(stack.isPanelOpen(0));
    // A click on the body at (250, 300), away from the label, closes the panel.
    QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(250, 300));
    QVERIFY(!stack.isPanelOpen(0));
}

void RenameToolWindowTest::overTheMainList() {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    TestEnv::writeFile(folder + "loud_song.MP3", "x");
    MainList list;
    list.MediaPatterns = {QStringLiteral("*.mp3")};
    PlaylistRow row;
    row.setText(ColFilename, QStringLiteral("loud_song.MP3"));
    row.setText(ColPath, folder);
    // The row carries the file name and its folder separately; the next statement selects it.
    list.model()->insertRowBlock(0, {row});
    list.selectionModel()->select(list.model()->index(0, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    AudioComponent component;
    MediaInfoService media(component);
    FakePrompt prompt;
    // The test owns the window returned by createForMainList through unique_ptr.
    std::unique_ptr<RenameToolWindow> window(RenameToolWindow::createForMainList(list, &media, prompt, {}));
    QVERIFY(window->showTool());
    prompt.queueAnswer(PromptAnswer::Yes);
    QTest::mouseClick(window->findChild<QPushButton*>("CmdProcess"), Qt::LeftButton);
    // With default settings "loud_song.MP3" becomes "Loud Song.mp3": the underscore turns into a
    // space, each word starts upper case and the extension is lowered.
    QCOMPARE(list.model()->row(0).text(ColFilename), QStringLiteral("Loud Song.mp3"));
    QVERIFY(QFile::exists(folder + "Loud Song.mp3"));
    // Renaming a main list row marks the playlist as changed.
    QVERIFY(list.PlaylistChanged);
}

QTEST_MAIN(RenameToolWindowTest)
#include "tst_renamewindow.moc"
