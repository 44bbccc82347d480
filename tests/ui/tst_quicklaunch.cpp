// The quick-launch palette over the real main window: each button hides the palette and runs
// its command through the command table, buttons of commands nobody handles are greyed, the
// "Edit Menu" box switches right-clicks back to the Edit menu, the descriptions follow the
// pointer and the top strip drags the window.
#include <QCheckBox>

#include "core/ui/quicklaunchpalette.h"
#include "mainwindowfixture.h"

namespace {

// The exact text the prompt must hold after the palette is closed by a click outside its buttons
// while the "Edit Menu" box is ticked; editMenuBox compares the whole message list against it, so
// any change to this wording breaks every row whose note column is true.
const QString kEditMenuNote =
    QStringLiteral("Right-clicking to show the Quick-Launch dialogue can be enabled in the program main options");

}  // namespace

// Each slot and each data row gets a fresh window through setUp in init and tearDown in cleanup,
// so wiring, settings_ and prompt_ changes made by one case never reach the next.
class TestQuickLaunch : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    // Runs once before any slot, while init runs before every slot and data row.
    void initTestCase() { QVERIFY(temp_.isValid()); }
    void init() {
        setUp();
        // A fresh FakePrompt makes messages() start empty, which editMenuBox and
        // topStripDragsTheWindow depend on when they compare it.
        prompt_ = FakePrompt();
        // Every slot starts with Menu.QL true; editMenuBox shows that once it is false the same
        // right-click opens the Edit menu, so openPalette would then return nullptr.
        settings_.Menu.QL = true;
        window_->show();
        // The centring check and the synthetic clicks need a mapped window, because frameGeometry
        // and mapToGlobal only give real screen positions after exposure.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { tearDown(); }

    void rightClickShowsThePalette() {
        QuickLaunchPalette* palette = openPalette();
        QVERIFY(palette->isVisible());
        QVERIFY(palette->windowFlags().testFlag(Qt::Tool));
        QVERIFY(palette->windowFlags().testFlag(Qt::FramelessWindowHint));
        // Allows two pixels of Manhattan distance for rounding when sizes are odd: centres off by
        // (1,1) sum to 2 and pass, while (2,1) sums to 3 and fails.
        QVERIFY((palette->geometry().center() - window_->frameGeometry().center()).manhattanLength() <= 2);
        QCOMPARE(palette->description()->text(), QStringLiteral("Select a Function..."));
        QVERIFY(!palette->editMenuBox()->isChecked());
        // The right-click shows the palette and not the Edit menu.
        QVERIFY(!window_->menu(MenuId::MEdit)->isVisible());
    }

    // Each row ties a palette index to its label, to the command name that CommandFromName
    // resolves, and to the description expected while the pointer is over that button.
    void buttonRunsItsCommand_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("description");
        QTest::newRow("0") << 0 << "Play" << "MEditPlaySel" << "Play the selected files...";
        QTest::newRow("1") << 1 << "Tag" << "MEditId3" << "Edit Tags of the selected files...";
        QTest::newRow("2") << 2 << "Info" << "MEditTagFileInfo" << "View information about the selected files...";
        QTest::newRow("3") << 3 << "Report" << "MToolsReport" << "Generate a report from the selected items...";
        QTest::newRow("4") << 4 << "Rename" << "MEditBatchRename" << "Rename the selected items...";
        QTest::newRow("5") << 5 << "Convert" << "MEditEncodeTool" << "Encode/Decode the selected items...";
        QTest::newRow("6") << 6 << "Cue's" << "MEditId3tpsi" << "Edit Cue/Seek points within the selected file";
        QTest::newRow("7") << 7 << "FolderWz" << "MToolsMusicManagement" << "Launch the Album/Folder Wizard...";
    }

    void buttonRunsItsCommand() {
        QFETCH(int, index);
        QFETCH(QString, label);
        QFETCH(QString, command);
        QFETCH(QString, description);
        QList<CommandId> ran;
        // Wiring all kButtonCount commands keeps every button enabled, because unwired ones are
        // greyed as unbuiltToolIsGreyed shows, and lets the final comparison prove that only the
        // clicked command ran, exactly once.
        for (int i = 0; i < QuickLaunchPalette::kButtonCount; ++i) {
            // PaletteCommand is dereferenced without a check, so every index below kButtonCount
            // must have a command.
            const CommandId id = *PaletteCommand(i);
            window_->wire(id, [&ran, id] { ran << id; });
        }
        QuickLaunchPalette* palette = openPalette();
        QSignalSpy spy(palette, &QuickLaunchPalette::commandRequested);
        QToolButton* button = palette->button(index);
        QCOMPARE(button->text(), label);
        // The description follows hover rather than clicks, so it is checked here with a synthetic
        // enter event at local (2,2), before the click hides the palette.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(button, &enter);
        QCOMPARE(palette->description()->text(), description);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!palette->isVisible());
        QCOMPARE(spy.size(), 1);
        // Of all eight recorders, only the clicked button's command may appear, and only once.
        QCOMPARE(ran, QList<CommandId>{*CommandFromName(command)});
        QVERIFY(settings_.Menu.QL);
    }

    void unbuiltToolIsGreyed() {
        int plays = 0;
        window_->wire(CommandId::MEditPlaySel, [&plays] { ++plays; });
        // MEditId3 is explicitly unwired, so button 1 (Tag) must be greyed while button 0 (Play)
        // stays usable.
        window_->setWired(CommandId::MEditId3, false);
        QuickLaunchPalette* palette = openPalette();
        QVERIFY(palette->button(0)->isEnabled());
        QVERIFY(!palette->button(1)->isEnabled());
        QSignalSpy spy(palette, &QuickLaunchPalette::commandRequested);
        QTest::mouseClick(palette->button(1), Qt::LeftButton);
        QCOMPARE(spy.size(), 0);
        // A click on a disabled button neither emits commandRequested nor closes the palette.
        QVERIFY(palette->isVisible());
        // The buttons follow the wiring each time the palette opens.
        palette->hide();
        window_->wire(CommandId::MEditId3, [] {});
        // The return value is ignored and the old pointer is checked again, so this relies on the
        // window reusing one palette object across opens.
        openPalette();
        QVERIFY(palette->button(1)->isEnabled());
    }

    // ticked is the box state set after opening, note says whether kEditMenuNote must be shown,
    // and qlAfter is the expected Menu.QL, which also decides what the next right-click shows.
    void editMenuBox_data() {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("clickOn");  // background, heading, description or button
        QTest::addColumn<bool>("note");
        QTest::addColumn<bool>("qlAfter");
        QTest::newRow("ticked, background") << true << "background" << true << false;
        QTest::newRow("ticked, heading") << true << "heading" << true << false;
        QTest::newRow("ticked, description") << true << "description" << true << false;
        QTest::newRow("unticked, background") << false << "background" << false << true;
        // A button starts its tool and leaves the setting alone.
        QTest::newRow("ticked, button") << true << "button" << false << true;
    }

    void editMenuBox() {
        QFETCH(bool, ticked);
        QFETCH(QString, clickOn);
        QFETCH(bool, note);
        QFETCH(bool, qlAfter);
        int plays = 0;
        window_->wire(CommandId::MEditPlaySel, [&plays] { ++plays; });
        QuickLaunchPalette* palette = openPalette();
        // The box starts unticked on every open, as rightClickShowsThePalette checks, so each row
        // sets it after opening.
        palette->editMenuBox()->setChecked(ticked);
        // Any clickOn value other than the first three falls into the last branch and clicks
        // button 0, so a misspelt row name would run Play.
        if (clickOn == QLatin1String("background"))
            QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(4, 100));
        else if (clickOn == QLatin1String("heading"))
            QTest::mouseClick(palette->heading(), Qt::LeftButton);
        else if (clickOn == QLatin1String("description"))
            QTest::mouseClick(palette->description(), Qt::LeftButton);
        else
            QTest::mouseClick(palette->button(0), Qt::LeftButton);
        QVERIFY(!palette->isVisible());
        QCOMPARE(prompt_.messages(), note ? QStringList{kEditMenuNote} : QStringList());
        QCOMPARE(settings_.Menu.QL, qlAfter);
        // Button 0 runs MEditPlaySel, so only the button row counts a play.
        QCOMPARE(plays, clickOn == QLatin1String("button") ? 1 : 0);
        // The next right-click over the list: the palette again, or the Edit menu.
        window_->ShowContextMenu(window_->frameGeometry().center());
        QCOMPARE(palette->isVisible(), qlAfter);
        QCOMPARE(window_->menu(MenuId::MEdit)->isVisible(), !qlAfter);
        // Leaves no Edit menu popup open going into cleanup; when qlAfter is true the menu is
        // already hidden and this changes nothing.
        window_->menu(MenuId::MEdit)->hide();
    }

    void pointerOverTheBackground() {
        QuickLaunchPalette* palette = openPalette();
        QMouseEvent move(QEvent::MouseMove, QPointF(4, 100), palette->mapToGlobal(QPointF(4, 100)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(palette, &move);
        // The pointer over the background gives "Select a function..." with a lower-case f, while
        // the text right after opening uses a capital F; both spellings are pinned.
        QCOMPARE(palette->description()->text(), QStringLiteral("Select a function..."));
    }

    void topStripDragsTheWindow() {
        QuickLaunchPalette* palette = openPalette();
        const QPoint before = palette->pos();
        QWidget* strip = palette->heading();
        // The press at (20,10) followed by a move to (50,30) with the left button held is a drag
        // of (30,20), which the final position check expects the palette to follow exactly.
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(20, 10));
        // The offscreen platform has no system move: the palette follows the pointer itself.
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 30), strip->mapToGlobal(QPointF(50, 30)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &move);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(50, 30));
        // A drag of (50-20, 30-10) gives the expected offset of (30,20) from the starting
        // position.
        QCOMPARE(palette->pos(), before + QPoint(30, 20));
        // A drag is not a click: the palette stays and nothing is asked.
        QVERIFY(palette->isVisible());
        QVERIFY(prompt_.messages().isEmpty());
        QVERIFY(settings_.Menu.QL);
    }

private:
    // Spies on quickLaunchRequested during a right-click at the window centre and returns the
    // window's palette only when that signal fired exactly once; otherwise it returns nullptr,
    // which callers use without checking.
    QuickLaunchPalette* openPalette() {
        QSignalSpy requested(window_.get(), &MainWindow::quickLaunchRequested);
        window_->ShowContextMenu(window_->frameGeometry().center());
        return requested.size() == 1 ? window_->quickLaunchPalette() : nullptr;
    }
};

// QTEST_MAIN builds a full QApplication, which the widgets and synthetic mouse events need.
QTEST_MAIN(TestQuickLaunch)
#include "tst_quicklaunch.moc"
