// The main window over a real list: menu enabling for none / one / several / missing selections,
// the status-bar panels and warning pictures, the toolbar,
// shortcuts and captions of the menu table, drops, layout, PositionForm and the progress window.

#include "mainwindowfixture.h"

// Qt Test runs each private slot as a test, with init and cleanup around it. Inheriting the
// fixture privately gives the slots direct use of its fields, and setUp and tearDown rebuild the
// window for every slot.
class TestMainWindow : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    // Runs once before all slots; it stops the run early if the temporary folder or the audio
    // fixtures cannot be found.
    void initTestCase() {
        QVERIFY(temp_.isValid());
        QVERIFY2(QFile::exists(TestEnv::fixture(QStringLiteral("cbr_none.mp3"))), "audio fixtures missing");
    }

    void init() { setUp(); }
    void cleanup() { tearDown(); }


    // Toolbar button 9 is tied to MToolsSearch. Both the menu entry and the button stay disabled
    // until a handler is wired, and triggering the action afterwards calls the handler exactly
    // once.
    void unwiredCommandsStayDisabled() {
        QVERIFY(!enabled(CommandId::MToolsSearch));
        QVERIFY(!window_->imageButton(9)->isEnabled());
        int calls = 0;
        window_->wire(CommandId::MToolsSearch, [&calls] { ++calls; });
        QVERIFY(enabled(CommandId::MToolsSearch));
        QVERIFY(window_->imageButton(9)->isEnabled());
        window_->action(CommandId::MToolsSearch)->trigger();
        QCOMPARE(calls, 1);
        // The window's own commands are wired from the start.
        for (const char* own : {"MViewToolbar", "MViewStatusBar", "MViewTrackInfo", "MHelpAbout",
                                "MHelpWebsite", "MToolsFind", "MToolsExplorer", "MToolsVolume"})
            QVERIFY2(window_->isWired(*CommandFromName(QString::fromLatin1(own))), own);
    }

    // Button 4 runs MEditRemove. With no selection the menu entry is disabled, yet the click still
    // reaches the handler.
    void toolbarButtonRunsItsCommandEvenWhileTheMenuItemIsDisabled() {
        int removes = 0;
        window_->wire(CommandId::MEditRemove, [&removes] { ++removes; });
        select({});
        QVERIFY(!enabled(CommandId::MEditRemove));
        QTest::mouseClick(window_->imageButton(4), Qt::LeftButton);
        QCOMPARE(removes, 1);
        // Only a left press and release over the button acts.
        QTest::mouseClick(window_->imageButton(4), Qt::RightButton);
        QCOMPARE(removes, 1);
    }

    // Button 3 picks its command from SActi at the moment of the click: true runs MFileSaveRel,
    // false runs MFileSave. One click under each value gives one call to each handler.
    void saveButtonFollowsSActi() {
        int saves = 0, relative = 0;
        window_->wire(CommandId::MFileSave, [&saves] { ++saves; });
        window_->wire(CommandId::MFileSaveRel, [&relative] { ++relative; });
        settings_.SSE.SActi = true;
        QTest::mouseClick(window_->imageButton(3), Qt::LeftButton);
        settings_.SSE.SActi = false;
        QTest::mouseClick(window_->imageButton(3), Qt::LeftButton);
        QCOMPARE(relative, 1);
        QCOMPARE(saves, 1);
    }

    // Each row gives the rows to select, the HME setting, commands that must be enabled, commands
    // that must be disabled, and whether Mreloc must be visible.
    void menuEnabling_data() {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("hme");
        QTest::addColumn<QStringList>("on");
        QTest::addColumn<QStringList>("off");
        QTest::addColumn<bool>("relocate");
        // With nothing selected, only commands that need no selection stay enabled.
        QTest::newRow("none") << QList<int>{} << false
                              << QStringList{"MEditSelAll", "MEditSelInv", "MEditAddDir"}
                              << QStringList{"MEditSelNone",     "MEditRemove",       "MEditMoveUp",
                                             "MEditMoveDown",    "MEditTagFileInfo",  "MEditShowProps",
                                             "MEditSelLoc",      "MEditSelImport",    "MEditSeUnMark",
                                             "MEditSelectMark",  "MEditAddBookmarks", "MEditId3tpsi",
                                             "MEditBatchRename", "MEditSelShuffle",   "MEditSelAlt",
                                             "MEditSelSave"}
                              << false;
        // Row 1 is the tagged MP3 and sits in the middle, so it can move either way. Shuffle and
        // alternate need more than one row.
        QTest::newRow("one") << QList<int>{1} << false
                             << QStringList{"MEditSelAll",      "MEditMoveUp",       "MEditMoveDown",
                                            "MEditSelNone",     "MEditSelFol",       "MEditSelSave",
                                            "MEditSeUnMark",    "MEditSelectMark",   "MEditSelTop",
                                            "MEditSelBottom",   "MEditAddBookmarks", "MEditRemove",
                                            "MEditTagFileInfo", "MEditShowProps",    "MEditBatchRename",
                                            "MEditSelLoc",      "MEditSelImport",    "MEditId3tpsi",
                                            "MEditId3"}
                             << QStringList{"MEditSelShuffle", "MEditSelAlt"} << false;
        // Row 0 is at the top, so MoveUp is off while MoveDown stays on. MEditId3tpsi is off for a
        // selection of three.
        QTest::newRow("several") << QList<int>{0, 1, 2} << false
                                 << QStringList{"MEditSelShuffle", "MEditSelAlt", "MEditMoveDown",
                                                "MEditTagFileInfo", "MEditSelLoc"}
                                 << QStringList{"MEditMoveUp", "MEditId3tpsi"} << false;
        // Row 3's file does not exist, so the commands that read the file are off and the relocate
        // entry shows instead.
        QTest::newRow("missing") << QList<int>{3} << false
                                 << QStringList{"MEditRemove", "MEditSelNone",  "MEditSeUnMark",
                                                "MEditMoveUp", "MEditMoveDown", "Mreloc"}
                                 << QStringList{"MEditTagFileInfo", "MEditShowProps",   "MEditSelLoc",
                                                "MEditSelImport",   "MEditBatchRename", "MEditId3tpsi"}
                                 << true;
        // Every row is selected, so SelAll has nothing to add, and a block spanning the whole list
        // cannot move. The selection includes the row without a file, so relocate shows.
        QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4} << false
                             << QStringList{"MEditSelNone", "MEditSelShuffle"}
                             << QStringList{"MEditSelAll", "MEditMoveUp", "MEditMoveDown", "MEditTagFileInfo"}
                             << true;
        // Row 4 is the last row, so it can move up but not down.
        QTest::newRow("last row") << QList<int>{4} << false << QStringList{"MEditMoveUp"}
                                  << QStringList{"MEditMoveDown"} << false;
        // With HME on, the encoder, report, image and tag editor tools are disabled even for a
        // single readable, tagged row.
        QTest::newRow("HME") << QList<int>{1} << true << QStringList{"MEditTagFileInfo", "MEditId3tpsi"}
                             << QStringList{"MToolsEncoder",  "MToolsReport",   "MEditEncodeTool",
                                            "MEditEncodeMp3", "MEditEncodeOgg", "MEditEncodeFlac",
                                            "MEditDecodeWav", "MEditId3",       "MEditManageImages"}
                             << false;
    }

    void menuEnabling() {
        QFETCH(QList<int>, rows);
        QFETCH(bool, hme);
        QFETCH(QStringList, on);
        QFETCH(QStringList, off);
        QFETCH(bool, relocate);
        // Wiring every command first means a disabled entry can only be caused by the selection or
        // by HME.
        wireEverything();
        // HME is set before select, so the refresh that select triggers already sees it.
        settings_.Menu.HME = hme;
        select(rows);
        for (const QString& name : on)
            QVERIFY2(enabled(*CommandFromName(name)), qPrintable(name + " should be enabled"));
        for (const QString& name : off)
            QVERIFY2(!enabled(*CommandFromName(name)), qPrintable(name + " should be disabled"));
        QCOMPARE(window_->action(CommandId::Mreloc)->isVisible(), relocate);
        // The submenus the table names.
        const bool allExist = list_->clickProps().AllExist && !rows.isEmpty();
        QCOMPARE(window_->menu(MenuId::MEditTags)->menuAction()->isEnabled(), allExist);
        QCOMPARE(window_->menu(MenuId::MEditEncode)->menuAction()->isEnabled(), allExist);
        QCOMPARE(window_->menu(MenuId::MEditSeMark)->menuAction()->isEnabled(), !rows.isEmpty());
    }

    // The window builds one action per command of the table, with its caption and shortcut, and
    // puts each into the menu the table names.
    void actionsFollowTheCommandTable() {
        // Each command in the table must have an action whose object name is the command's name.
        for (const CommandInfo& c : Commands()) {
            QAction* a = window_->action(c.id);
            QVERIFY2(a, c.name);
            QCOMPARE(a->objectName(), QString::fromLatin1(c.name));
            // An empty caption compares the text with itself, so only commands with a caption have
            // their text checked.
            QCOMPARE(a->text(),
                     QString::fromLatin1(c.caption).isEmpty() ? a->text() : QString::fromLatin1(c.caption));
            // The table's shortcut text is parsed as portable text; an empty string yields an
            // empty sequence, which the action must then also have.
            QCOMPARE(a->shortcut(),
                     QKeySequence(QString::fromLatin1(c.shortcut), QKeySequence::PortableText));
        }
        // Walks the menu table and checks that each entry sits in its parent; separators have no
        // action to check.
        for (const MenuItem& item : MenuLayout()) {
            if (item.kind == MenuItemKind::Separator) continue;
            // Entries without a parent menu belong directly to the menu bar.
            QWidget* parent = item.parent == MenuId::None ? static_cast<QWidget*>(window_->menuBar())
                                                          : window_->menu(item.parent);
            // Command entries are matched by their action, submenu entries by the submenu's
            // menuAction.
            QAction* entry = item.kind == MenuItemKind::Command
                                 ? window_->action(CommandId(item.target))
                                 : window_->menu(MenuId(item.target))->menuAction();
            QVERIFY2(parent->actions().contains(entry), qPrintable(entry->objectName() + entry->text()));
        }
        QCOMPARE(window_->menu(MenuId::MEditSel)->title(), QStringLiteral("&Selection"));
    }

    // Shift+F6 and Ctrl+N must still reach their handlers after settings hide the menu bar.
    void shortcutsWorkWithTheMenuBarHiddenAndForTheHiddenItem() {
        int props = 0, news = 0;
        window_->wire(CommandId::MEditShowProps, [&props] { ++props; });
        window_->wire(CommandId::MFileNew, [&news] { ++news; });
        select({1});
        settings_.Menu.Visible = false;
        // The hidden menu bar comes from the settings being applied again, not from hiding the
        // widget directly.
        window_->ApplyKRVPLESettings();
        QVERIFY(window_->menuBar()->isHidden());
        window_->show();
        window_->activateWindow();
        // The window has to be active for key presses sent to the list to be matched against
        // window shortcuts.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        window_->listView()->setFocus();
        QTest::keyClick(window_->listView(), Qt::Key_F6, Qt::ShiftModifier);
        QTest::keyClick(window_->listView(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(props, 1);
        QCOMPARE(news, 1);
        // The hidden item sits in no menu.
        QVERIFY(window_->action(CommandId::MEditShowProps)->associatedObjects().size() == 1);
    }

    // Each step moves the upper line one character to the left and appends the next pattern
    // character, taken at index (size % pattern length). For example, a 3-character line over a
    // 5-character pattern gains pattern[3]. The lower line also loses its first character; only
    // its first size - 1 characters are compared, because its new last character is not checked.
    void aboutBoxScrollsAndClosesOnAClick() {
        AboutBox box(window_.get());
        const QString upper = box.upperLine();
        const QString lower = box.lowerLine();
        box.step();
        QCOMPARE(box.upperLine(),
                 upper.mid(1) + AboutBox::UpperPattern().at(upper.size() % AboutBox::UpperPattern().size()));
        QCOMPARE(box.lowerLine().left(lower.size() - 1), lower.mid(1));
        // The upper line starts again when it runs empty.
        for (int i = 1; i < AboutBox::UpperPattern().size() * 3; ++i) box.step();
        // With the step above, the loop makes exactly three full pattern lengths of steps, after
        // which the upper line must equal its starting text.
        QCOMPARE(box.upperLine(), upper);
        box.show();
        // A left click anywhere inside the box closes it with Accepted.
        QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    void recentAndWinampMenusStartHidden() {
        // Twenty recent files and ten recent folders, hidden until there are entries.
        QVERIFY(!window_->action(RecentFileCommand(20))->isVisible());
        // Command 20 is the last recent-file slot; no command exists under the name for a 21st.
        QVERIFY(!CommandFromName(QStringLiteral("MFileRecent21")));
        QVERIFY(!window_->action(RecentFolderCommand(9))->isVisible());
        QVERIFY(!window_->menu(MenuId::MFileRecent)->menuAction()->isEnabled());
        QVERIFY(!window_->menu(MenuId::MEditImportRecent)->menuAction()->isEnabled());
        // The Winamp submenu shows only for a Winamp-like default player.
        QVERIFY(!window_->menu(MenuId::MToolsWinamp)->menuAction()->isVisible());
        // The submenu's visibility is set from outside the window; the test checks only that the
        // setter reaches the menu action.
        window_->setWinampMenuVisible(true);
        QVERIFY(window_->menu(MenuId::MToolsWinamp)->menuAction()->isVisible());
    }

    // Five recent files with RPath off. The list is stored oldest first and shown newest first, as
    // file names only: entry 1 is E.m3u and entry 5 is A.m3u. RCount 5 hides slot 6.
    void recentMenus() {
        settings_.SSE.RCount = 5;
        settings_.SSE.RPath = false;
        settings_.RecentFiles = {"/p/A.m3u", "/p/B.m3u", "/p/C.m3u", "/p/D.m3u", "/p/E.m3u"};
        window_->RebuildRecentMenu();
        QVERIFY(window_->menu(MenuId::MFileRecent)->menuAction()->isEnabled());
        QCOMPARE(window_->action(RecentFileCommand(1))->text(), QStringLiteral("1: E.m3u"));
        QCOMPARE(window_->action(RecentFileCommand(5))->text(), QStringLiteral("5: A.m3u"));
        QVERIFY(window_->action(RecentFileCommand(5))->isVisible());
        QVERIFY(!window_->action(RecentFileCommand(6))->isVisible());

        // Recent folders fill from slot 9 downward, so two folders take slots 9 (a) and 8 (b) and
        // leave slot 7 hidden. Like files, they show only the last part of the path while RPath is
        // off.
        window_->RebuildRecentFolderMenu({"/music/a", "/music/b"});
        QVERIFY(window_->menu(MenuId::MEditImportRecent)->menuAction()->isEnabled());
        QVERIFY(!window_->action(RecentFolderCommand(7))->isVisible());
        QCOMPARE(window_->action(RecentFolderCommand(8))->text(), QStringLiteral("b"));
        QCOMPARE(window_->action(RecentFolderCommand(9))->text(), QStringLiteral("a"));
        // With RPath on, the rebuilt entry shows the whole path.
        settings_.SSE.RPath = true;
        window_->RebuildRecentFolderMenu({"/music/a", "/music/b"});
        QCOMPARE(window_->action(RecentFolderCommand(8))->text(), QStringLiteral("/music/b"));
    }

    // --- Status bar ----------------------------------------------------------------------------------

    void statusPanels() {
        // The expected texts are built from the list's click properties, read after each select,
        // so the test holds no durations or sizes of its own.
        const ClickProps& p = list_->clickProps();
        select({});
        // With no selection the panels show totals; five rows are counted, including the one whose
        // file does not exist.
        QCOMPARE(window_->statusPanelText(0), QStringLiteral("Total: 5"));
        QCOMPARE(window_->statusPanelText(1), FormatLongDuration(p.TotalSeconds));
        QCOMPARE(window_->statusPanelText(2), FormatFileSize(std::int64_t(p.TotalBytes)));
        QVERIFY(p.TotalBytes > 0);

        select({1});
        // Row 1 is shown counting from 1, followed by the row count in brackets. Panel 1 shows the
        // selection's length and the range from the time before the focused row to the end of the
        // selection.
        QCOMPARE(window_->statusPanelText(0), QStringLiteral("Track: 2 [ 5 ] "));
        QCOMPARE(window_->statusPanelText(1),
                 QStringLiteral("Time: ") + FormatLongDuration(p.SelectedSeconds) + QStringLiteral("  [ ") +
                     FormatLongDuration(p.SecondsBeforeFocus) + QStringLiteral(" -> ") +
                     FormatLongDuration(p.SecondsBeforeFocus + p.SelectedSeconds) + QStringLiteral(" ] "));
        QCOMPARE(window_->statusPanelText(2),
                 QStringLiteral("Size: ") + FormatFileSize(std::int64_t(p.SelectedBytes)) +
                     QStringLiteral("  [ ") + FormatFileSize(std::int64_t(p.TotalBytes)) +
                     QStringLiteral(" ] "));
        QCOMPARE(window_->statusPanelText(3), QString());

        select({3});
        // A selection of a row without a file shows dashes for time and size, and panel 3 carries
        // the warning.
        QCOMPARE(window_->statusPanelText(0), QStringLiteral("Track: 4 [ 5 ] "));
        QCOMPARE(window_->statusPanelText(1), QStringLiteral("-"));
        QCOMPARE(window_->statusPanelText(2), QStringLiteral("-"));
        QCOMPARE(window_->statusPanelText(3), QStringLiteral("The selection contains missing items..."));

        select({0, 2, 4});
        // Several rows show a count instead of a track number, and plain totals for the selection.
        QCOMPARE(window_->statusPanelText(0), QStringLiteral("Selected: 3 Items "));
        QCOMPARE(window_->statusPanelText(1), FormatLongDuration(p.SelectedSeconds));
        QCOMPARE(window_->statusPanelText(2), FormatFileSize(std::int64_t(p.SelectedBytes)));
        QCOMPARE(window_->statusPanelText(3), QString());

        // Text sent through the list's ShowStatus lands in panel 3 and replaces the selection
        // text.
        list_->ShowStatus(QStringLiteral("Reading Directory: /music/"));
        QCOMPARE(window_->statusPanelText(3), QStringLiteral("Reading Directory: /music/"));
    }

    // Pictures 0, 1 and 2 mark the count, time and size limits. Each is on only when its check is
    // switched on and the selection reaches its limit: count 2, time 3, size 0.
    void warningPictures() {
        settings_.SSE.PLTCC = true;
        settings_.SSE.PLTCP = 2;
        settings_.SSE.PLTTC = true;
        settings_.SSE.PLTTP = 3;
        settings_.SSE.PLTSC = true;
        settings_.SSE.PLTSP = 0;  // any selection reaches 0 MB
        select({});
        // An empty selection shows no picture, even with a size limit of 0.
        QVERIFY(!window_->statusWarningShown(0) && !window_->statusWarningShown(1) &&
                !window_->statusWarningShown(2));
        // One row: a count of 1 stays below 2 and the size limit of 0 is reached, while the time
        // limit of 3 is not reached.
        select({0});
        QVERIFY(!window_->statusWarningShown(0));
        QVERIFY(!window_->statusWarningShown(1));
        QVERIFY(window_->statusWarningShown(2));
        select({0, 1});
        // Two rows reach the count limit of 2, so reaching a limit exactly is enough.
        QVERIFY(window_->statusWarningShown(0));
        // Setting the limit to the selection's own seconds, cut down to an int, makes the time
        // limit reached exactly.
        settings_.SSE.PLTTP = int(list_->clickProps().SelectedSeconds);
        // Changing settings does not refresh the pictures on its own here; the refresh is called
        // by hand.
        list_->UpdateSelectionViews();
        QVERIFY(window_->statusWarningShown(1));
        settings_.SSE.PLTCC = false;
        list_->UpdateSelectionViews();
        QVERIFY(!window_->statusWarningShown(0));
    }

    // --- List view ---------------------------------------------------------------------------------------

    void dropOnRowTwoReportsTheRow() {
        // The drop is sent to the viewport of a shown view, because positions are turned into rows
        // from the visible row rectangles.
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        PlaylistView* view = window_->listView();
        QSignalSpy spy(view, &PlaylistView::filesDropped);
        // The events do not take ownership of the mime data; it is deleted by hand after both
        // drops.
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(QStringLiteral("/music/x.mp3")),
                       QUrl::fromLocalFile(QStringLiteral("/music/y.mp3"))});
        const QPoint at = view->visualRect(list_->model()->index(2, 0)).center();
        // The drag-enter is sent first and has to be accepted before the view handles the drop at
        // the same point.
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &drop);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toStringList(), (QStringList{"/music/x.mp3", "/music/y.mp3"}));
        // filesDropped carries the local paths in order and the row under the drop point, here 2.
        QCOMPARE(spy.at(0).at(1).toInt(), 2);
        // Below the last row: the row count.
        const QPoint below(at.x(), view->visualRect(list_->model()->index(4, 0)).bottom() + 30);
        QDragEnterEvent again(below, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &again);
        QDropEvent low(below, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &low);
        QCOMPARE(spy.count(), 2);
        // A drop below the last of the five rows reports 5, one past the last row, meaning the end
        // of the list.
        QCOMPARE(spy.at(1).at(1).toInt(), 5);
        delete data;
    }

    // The mime data of the selection carries one local-file URL per selected row. FullPath takes a
    // position counted from 1, so rows 1 and 4 give FullPath(2) and FullPath(5).
    void dragOutOffersTheSelectedPaths() {
        select({1, 4});
        std::unique_ptr<QMimeData> data(window_->listView()->selectionMimeData());
        const QList<QUrl> urls = data->urls();
        QCOMPARE(urls.size(), 2);
        QCOMPARE(urls[0].toLocalFile(), list_->FullPath(2));
        QCOMPARE(urls[1].toLocalFile(), list_->FullPath(5));
    }

    void listKeysAndClicks() {
        PlaylistView* view = window_->listView();
        QSignalSpy inserts(view, &PlaylistView::insertPressed);
        QSignalSpy enters(view, &PlaylistView::enterPressed);
        QSignalSpy headers(view, &PlaylistView::headerClicked);
        // Insert and Return are turned into the view's own signals, one emission each.
        QTest::keyClick(view, Qt::Key_Insert);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(inserts.count(), 1);
        QCOMPARE(enters.count(), 1);
        // A key release refreshes the selection views.
        select({});
        // Selecting through the selection model bypasses the fixture's select, so only the key
        // release can bring SelectedCount up to 1.
        view->selectionModel()->select(list_->model()->index(2, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::keyRelease(view, Qt::Key_Shift);
        QCOMPARE(list_->clickProps().SelectedCount, 1);
        // Emitting sectionClicked directly stands for a header click and must come back as
        // headerClicked with the same column.
        emit view->horizontalHeader()->sectionClicked(ColTime);
        QCOMPARE(headers.count(), 1);
        QCOMPARE(headers.at(0).at(0).toInt(), int(ColTime));
    }

    // Every row must have the height of row 0.
    void rowsShowStateIconsAndFixedHeight() {
        PlaylistView* view = window_->listView();
        const int h = view->rowHeight(0);
        for (int r = 1; r < list_->count(); ++r) QCOMPARE(view->rowHeight(r), h);
        // Row 3's model data marks it as missing and ghosted.
        QCOMPARE(list_->model()->index(3, 0).data(PlaylistModel::StateRole).toInt(), int(RowMissing));
        QVERIFY(list_->model()->index(3, 0).data(PlaylistModel::GhostedRole).toBool());
        // The two hidden length and size columns never show, while the original-order column does.
        QVERIFY(view->isColumnHidden(ColHiddenLen));
        QVERIFY(view->isColumnHidden(ColHiddenSize));
        QVERIFY(!view->isColumnHidden(ColOriginalOrder));
    }

    // --- Layout, settings and placement ---------------------------------------------------------------

    void layoutFollowsThePartsShown() {
        // The window is shown and events are processed so every part has real geometry before it
        // is measured.
        window_->resize(800, 500);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QCoreApplication::processEvents();
        const QRect before = window_->listGeometry();
        const int statusHeight = window_->statusBar()->height();
        window_->setStatusBarVisible(false);
        QCoreApplication::processEvents();
        // Hiding the status bar hands its whole height to the list, and the setting VE.SA follows
        // the change.
        QCOMPARE(window_->listGeometry().height(), before.height() + statusHeight);
        QVERIFY(!settings_.VE.SA);
        window_->setStatusBarVisible(true);
        QCoreApplication::processEvents();
        QCOMPARE(window_->listGeometry(), before);

        // The toolbar at the bottom: the list starts at the top.
        QVERIFY(before.top() > 0);
        settings_.ToolB.Align = 2;
        window_->LayoutWindow();
        QCOMPARE(window_->listGeometry().top(), 0);
        // Back at the top (Align 1), hiding the toolbar moves the list to 0 and adds the old top
        // offset to its height, since that offset was the toolbar's height.
        settings_.ToolB.Align = 1;
        window_->setToolbarVisible(false);
        QCOMPARE(window_->listGeometry().top(), 0);
        QCOMPARE(window_->listGeometry().height(), before.height() + before.top());
        QVERIFY(!window_->action(CommandId::MViewToolbar)->isChecked());
        window_->setToolbarVisible(true);
        QCOMPARE(window_->listGeometry(), before);
    }

    // At 420x320 the toolbar's icons overlapped and status panels 2 and 3 drew over each
    // other: the window keeps a minimum size, the panels cut their texts short, and the
    // two close buttons are icons.
    void narrowWindowKeepsItsPartsApart() {
        // Asks for a size below the window's minimum; the checks below show that the window stays
        // larger and at least as wide as the toolbar wants.
        window_->resize(420, 320);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QCoreApplication::processEvents();
        auto* toolbar = window_->findChild<WindowToolbar*>();
        QVERIFY(toolbar);
        QVERIFY(window_->width() >= toolbar->minimumSizeHint().width());
        QVERIFY(window_->width() > 420 && window_->height() > 320);
        // Refilling and selecting four rows with files gives panels 2 and 3 long texts before the
        // window shrinks to its minimum.
        fillStandardRows();
        select({0, 1, 2, 4});
        window_->resize(window_->minimumSize());
        QCoreApplication::processEvents();
        auto* second = window_->findChild<QWidget*>(QStringLiteral("StatusBarPanel2"));
        auto* third = window_->findChild<QWidget*>(QStringLiteral("StatusBarPanel3"));
        QVERIFY(second && third);
        QVERIFY2(second->geometry().right() < third->geometry().left(), "panels 2 and 3 overlap");
        // Both close buttons must show an icon and no text.
        for (const char* name : {"TrackInfoClose", "Toolbar1Hide"}) {
            auto* close = window_->findChild<QToolButton*>(QLatin1String(name));
            QVERIFY2(close, name);
            QVERIFY(close->text().isEmpty());
            QVERIFY(!close->icon().isNull());
        }
    }

    // Without the repair tool several rows cannot be relocated: the entry is greyed for
    // them, and stays enabled for one missing row (replaced by hand).
    void relocateEntryWithoutTheRepairTool() {
        // Only Mreloc is wired here. One row without a file keeps the entry enabled, but a
        // selection of two rows shows it greyed.
        window_->wire(CommandId::Mreloc, [] {});
        fillStandardRows();
        select({3});
        QVERIFY(enabled(CommandId::Mreloc));
        select({0, 3});
        QVERIFY(window_->action(CommandId::Mreloc)->isVisible());
        QVERIFY(!enabled(CommandId::Mreloc));
        // Once MRelocateAuto is wired too, the same two-row selection enables the entry.
        window_->wire(CommandId::MRelocateAuto, [] {});
        select({0, 3});
        QVERIFY(enabled(CommandId::Mreloc));
    }

    void applySettingsToTheWindow() {
        // Turning off the toolbar, status bar and track info must hide them and uncheck their View
        // entries once the settings are applied.
        settings_.VE.TA = false;
        settings_.VE.SA = false;
        settings_.SSE.TIP = false;
        settings_.SSE.GRID = true;
        // TX switches a column's visibility, and TV sets a column's width in pixels.
        settings_.TableB.TX[ColPath] = false;
        settings_.TableB.TV[ColArtist] = 123;
        settings_.TableB.BC = ColourFromRgb(10, 20, 30);
        settings_.TableFont.Bold = true;
        window_->ApplyKRVPLESettings();
        QVERIFY(!window_->toolbarVisible());
        QVERIFY(!window_->statusBarVisible());
        QVERIFY(!window_->trackInfoVisible());
        QVERIFY(!window_->action(CommandId::MViewToolbar)->isChecked());
        QVERIFY(!window_->action(CommandId::MViewStatusBar)->isChecked());
        QVERIFY(!window_->action(CommandId::MViewTrackInfo)->isChecked());
        PlaylistView* view = window_->listView();
        QVERIFY(view->showGrid());
        QVERIFY(view->isColumnHidden(ColPath));
        QCOMPARE(view->columnWidth(ColArtist), 123);
        QCOMPARE(view->palette().color(QPalette::Base), QColor(10, 20, 30));
        QVERIFY(view->font().bold());

        // CaptureLayout reads the window back: a hidden column reports width 0 and the artist
        // column keeps 123.
        const MainWindowLayout layout = window_->CaptureLayout();
        QCOMPARE(layout.ColumnWidths[ColPath], 0);
        QCOMPARE(layout.ColumnWidths[ColArtist], 123);
        QVERIFY(!layout.ToolbarVisible && !layout.StatusBarVisible && !layout.TrackInfoVisible);
    }

    void alternatingRowColours() {
        fillStandardRows();
        select({});
        // Base colour black and alternate colour dark red, so even rows read black and odd rows
        // read red.
        settings_.TableB.BC = ColourFromRgb(0, 0, 0);
        settings_.TableB.MC = ColourFromRgb(50, 0, 0);
        settings_.TableB.AC = true;
        window_->ApplyKRVPLESettings();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        PlaylistView* view = window_->listView();
        // Clearing the current index stops a focus frame from covering the pixel sampled on row 0.
        view->selectionModel()->clearCurrentIndex();  // no focus frame on the first row
        // A pixel at the right end of the file name column, clear of its text.
        const auto rowColour = [view](int row) {
            const QImage image = view->viewport()->grab().toImage();
            const qreal ratio = image.devicePixelRatio();
            const int x = std::min(view->columnViewportPosition(ColFilename) + view->columnWidth(ColFilename),
                                   view->viewport()->width()) - 4;
            const int y = view->rowViewportPosition(row) + 2;
            return image.pixelColor(int(x * ratio), int(y * ratio));
        };
        QCOMPARE(rowColour(0), QColor(0, 0, 0));
        QCOMPARE(rowColour(1), QColor(50, 0, 0));
        QCOMPARE(rowColour(2), QColor(0, 0, 0));
        QCOMPARE(rowColour(3), QColor(50, 0, 0));
        settings_.TableB.AC = false;
        window_->ApplyKRVPLESettings();
        // With AC off and the settings applied again, odd rows return to the base colour.
        QCOMPARE(rowColour(1), QColor(0, 0, 0));
    }

    // The tool is 200 by 150 and stays unshown; only the position that PositionForm gives it is
    // checked.
    void positionForm() {
        const QRect screen = window_->screen()->geometry();
        QWidget tool;
        tool.resize(200, 150);
        // A small main window with room on its left: the tool stands to the left, bottoms aligned.
        // (Smaller than the window lets a user make it: the placing rule is what is looked at.)
        window_->setMinimumSize(0, 0);
        // A 150 by 200 window with 300 pixels free on its left is small enough for the rule that
        // places the tool beside it.
        window_->setGeometry(screen.left() + 300, screen.top() + 60, 150, 200);
        const QRect main = window_->frameGeometry();
        window_->PositionForm(&tool);
        // The tool's right edge meets the frame's left edge, and the tool's bottom lines up with
        // the frame's bottom, since bottom() is one less than top plus height.
        QCOMPARE(tool.pos(), QPoint(main.left() - 200, main.bottom() + 1 - 150));
        // A main window wider than 40 % of the screen centres the tool on itself.
        window_->setGeometry(screen.left() + 20, screen.top() + 20, int(screen.width() * 0.6),
                             int(screen.height() * 0.6));
        // At 60 % of the screen, the frame is past the 40 % width limit.
        const QRect big = window_->frameGeometry();
        window_->PositionForm(&tool);
        // Half the frame's size plus its corner, minus half the tool's size. For example, a frame
        // 1000 wide at left 20 gives 20 + 500 - 100 = 420.
        QCOMPARE(tool.pos(), QPoint(big.width() / 2 + big.left() - 100, big.height() / 2 + big.top() - 75));
    }

    // --- Window events and the progress window -------------------------------------------------------------

    void closeAsksTheController() {
        // Closing the window asks the controller through closeRequested and refuses to close until
        // allowClose is called.
        window_->show();
        QSignalSpy spy(window_.get(), &MainWindow::closeRequested);
        QVERIFY(!window_->close());
        QCOMPARE(spy.count(), 1);
        QVERIFY(window_->isVisible());
        window_->allowClose();
        QVERIFY(window_->close());
    }

    void progressWindow() {
        StatusWindow* status = window_->statusWindow();
        // The status window is the same object the window hands out as its progress reporter.
        QCOMPARE(static_cast<ProgressReporter*>(status), window_->progressWindow());
        status->begin(QStringLiteral("Reading audio file data..."), 10);
        QVERIFY(status->isVisible());
        QCOMPARE(status->windowTitle(), QStringLiteral("Reading audio file data..."));
        QCOMPARE(status->progressBar()->maximum(), 10);
        status->setValue(4);
        QCOMPARE(status->progressBar()->value(), 4);
        // While a pass is running, close is refused and the window stays visible.
        QVERIFY(!status->close());  // no closing while the pass runs
        QVERIFY(status->isVisible());
        status->end();
        QVERIFY(!status->isVisible());
        // Loading rows goes through it.
        list_->DestroyFileArray();
        list_->FileArray << TestEnv::fixture(QStringLiteral("cbr_none.mp3"));
        list_->LoadFileArrayToList(1);
        QVERIFY(!status->isVisible());
    }

    void shellShortcuts() {
        window_->action(CommandId::MToolsFind)->trigger();
        QCOMPARE(shell_.findCount, 1);
        // Both rows now come from the fixtures folder, so the explorer target must lie inside that
        // folder.
        list_->model()->clear();
        list_->AddFile(TestEnv::fixture(QStringLiteral("cbr_none.mp3")), 0, 0);
        list_->AddFile(TestEnv::fixture(QStringLiteral("stereo.wav")), 0, 0);
        window_->action(CommandId::MToolsExplorer)->trigger();
        // Two rows still lead to a single explore call.
        QCOMPARE(shell_.explored.size(), 1);
        QVERIFY(shell_.explored.first().startsWith(QDir(TestEnv::fixturesDir()).absolutePath()));
        window_->action(CommandId::MHelpWebsite)->trigger();
        QCOMPARE(shell_.opened, QStringList{MainWindow::WebsiteAddress()});
        // Button 17 also goes through the shell and adds a second entry to the opened list.
        QTest::mouseClick(window_->imageButton(17), Qt::LeftButton);
        QCOMPARE(shell_.opened.size(), 2);
    }

    void toolbarTooltipsAndHideButton() {
        // Each button's tooltip comes from WindowToolbar::ToolTip for its index.
        for (int i = 0; i < WindowToolbar::kButtonCount; ++i)
            QCOMPARE(window_->imageButton(i)->toolTip(), WindowToolbar::ToolTip(i));
        // Releasing the right button over the strip offers "Preferences...".
        int preferences = 0;
        window_->wire(CommandId::MToolsPreferences, [&preferences] { ++preferences; });
        // A right click on a button opens a one-entry menu. The menu is found among the window's
        // child menus by its single "Preferences..." entry.
        QTest::mouseClick(window_->imageButton(5), Qt::RightButton);
        QAction* item = nullptr;
        for (QMenu* m : window_->findChildren<QMenu*>())
            if (m->actions().size() == 1 && m->actions().first()->text() == QStringLiteral("Preferences..."))
                item = m->actions().first();
        QVERIFY(item);
        item->trigger();
        QCOMPARE(preferences, 1);
        // The small hide button hides the toolbar like View > "&Toolbar".
        auto* strip = qobject_cast<WindowToolbar*>(window_->imageButton(0)->parentWidget());
        QVERIFY(strip);
        strip->hideButton()->click();
        QVERIFY(!window_->toolbarVisible());
        QVERIFY(!window_->action(CommandId::MViewToolbar)->isChecked());
        window_->action(CommandId::MViewToolbar)->trigger();
        QVERIFY(window_->toolbarVisible());
    }
};

// Creates the application object that the widget tests need and runs every private slot of
// TestMainWindow.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
