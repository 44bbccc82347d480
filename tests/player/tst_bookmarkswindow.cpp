// "Manage Bookmarks" over a real list, with its categories in a temporary data folder.
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "core/util/textfile.h"
#include "player/ui/bookmarkswindow.h"
#include "player/ui/playertools.h"
#include "testenv.h"
#include "toolfixture.h"

// Drives BookmarksTool through its window's child widgets, found by object name, while ToolFixture
// supplies the playlist, the data folder and the prompt.
class BookmarksWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addModeSavesSelection();
    void newCategoryTakesSelection();
    void removeCategory();
    void importAppendsAndStaysOpen();
    void refusals();

private:
    // Looks a control up by object name; qFatal aborts the whole run at once, so a renamed control
    // fails loudly instead of through a null pointer later.
    template <typename T>
    T* get(const char* name) {
        T* widget = tool_->window()->findChild<T*>(QLatin1String(name));
        if (!widget) qFatal("no control %s", name);
        return widget;
    }
    // A real left mouse click, so a disabled button does nothing, just as it would for the user.
    void click(const char* name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    // Texts of the list's top-level items, column 0, in the order shown.
    QStringList categories() {
        QStringList names;
        QTreeWidget* list = get<QTreeWidget>("lstCategories");
        for (int i = 0; i < list->topLevelItemCount(); ++i) names << list->topLevelItem(i)->text(0);
        return names;
    }
    // Gives an empty string when nothing is selected, so a lost selection fails the comparison.
    QString selectedCategory() {
        const QList<QTreeWidgetItem*> items = get<QTreeWidget>("lstCategories")->selectedItems();
        return items.isEmpty() ? QString() : items.first()->text(0);
    }
    // A failing QVERIFY here returns only from this helper; the test is marked failed but its
    // caller goes on.
    void chooseCategory(const QString& name) {
        QTreeWidget* list = get<QTreeWidget>("lstCategories");
        const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        list->setCurrentItem(found.first());
    }
    // The comparisons expect the file's lines without their CR LF endings.
    QStringList category(const QString& name) {
        QStringList lines;
        ReadLinesFile(lines, fixture_.dataDir() + "Bookmarks/" + name + ".bm");
        return lines;
    }

    ToolFixture fixture_;
    std::unique_ptr<BookmarksTool> tool_;
};

void BookmarksWindowTest::init() {
    // startTest must succeed before the tool is built from the fixture's context.
    QVERIFY(fixture_.startTest());
    tool_ = std::make_unique<BookmarksTool>(fixture_.context());
    // Rows 0 and 2 are selected, so the selection is a.mp3 and c.mp3 with b.mp3 left out.
    fixture_.addRows({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}, {0, 2});
}

void BookmarksWindowTest::cleanup() {
    // The tool goes first, so its window is gone before the fixture ends and tears down the
    // context the tool was built from.
    tool_.reset();
    fixture_.endTest();
}

// First use makes Default; the selection goes into it twice, in playlist order.
void BookmarksWindowTest::addModeSavesSelection() {
    // Both commands open the same add mode; each pass saves the selection once, so Default ends up
    // with it twice.
    for (CommandId command : {CommandId::MToolsBookmarkAdd, CommandId::MEditAddBookmarks}) {
        tool_->run(command);
        QVERIFY(tool_->window()->isVisible());
        QVERIFY(tool_->window()->isModal());
        QCOMPARE(tool_->window()->windowTitle(), "Manage Bookmarks");
        QCOMPARE(get<QPushButton>("cmdFinish")->text(), "&Add Playlist Items>");
        QVERIFY(get<QPushButton>("cmdFinish")->font().bold());
        QVERIFY(get<QPushButton>("cmdNew")->isEnabled());
        QCOMPARE(get<QLabel>("lblInfo")->text(),
                 "Choose category in which to save the selected items as bookmarks into...");
        QCOMPARE(categories(), QStringList{"Default"});
        QCOMPARE(selectedCategory(), "Default");
        // Finish saves into the selected category and hides the window.
        click("cmdFinish");
        QVERIFY(!tool_->window()->isVisible());
    }
    // Playlist order is kept and the unselected b.mp3 is skipped, once per pass.
    QCOMPARE(category("Default"), (QStringList{"/m/a.mp3", "/m/c.mp3", "/m/a.mp3", "/m/c.mp3"}));
    QCOMPARE(fixture_.prompt.messages(), QStringList());
}

void BookmarksWindowTest::newCategoryTakesSelection() {
    tool_->run(CommandId::MToolsBookmarkAdd);
    // The queued name answers the input box that cmdNew opens.
    fixture_.prompt.queueInput("Road trip");
    click("cmdNew");
    QCOMPARE(fixture_.prompt.last().text, "Enter Name of the new category...");
    QCOMPARE(fixture_.prompt.last().title, "Add New Category...");
    QCOMPARE(categories(), (QStringList{"Default", "Road trip"}));
    QCOMPARE(selectedCategory(), "Road trip");
    // The new category already holds the selection, without cmdFinish being clicked.
    QCOMPARE(category("Road trip"), (QStringList{"/m/a.mp3", "/m/c.mp3"}));
    // A name that would leave the folder is refused and nothing is made.
    fixture_.prompt.queueInput("../escape");
    // "../escape" from Bookmarks would resolve to escape.bm in the data folder itself, which the
    // check below looks for.
    click("cmdNew");
    QCOMPARE(fixture_.prompt.last().icon, PromptIcon::Warning);
    QCOMPARE(categories(), (QStringList{"Default", "Road trip"}));
    QVERIFY(!QFile::exists(fixture_.dataDir() + "escape.bm"));
    // A refused name leaves the window open for another try.
    QVERIFY(tool_->window()->isVisible());
}

void BookmarksWindowTest::removeCategory() {
    QVERIFY(TestEnv::writeFile(fixture_.dataDir() + "Bookmarks/Old.bm", "/x.mp3\r\n"));
    tool_->run(CommandId::MToolsBookmarkEdit);
    // Default is created by the run and listed before Old.
    QCOMPARE(categories(), (QStringList{"Default", "Old"}));
    // Default: refused.
    chooseCategory("Default");
    click("cmdRemove");
    // Removing Default is refused with a notice and its file remains.
    QCOMPARE(fixture_.prompt.last().text, "This category cannot be removed.");
    QVERIFY(QFile::exists(fixture_.dataDir() + "Bookmarks/Default.bm"));
    // No keeps it, Yes removes it.
    chooseCategory("Old");
    fixture_.prompt.queueAnswer(PromptAnswer::No);
    click("cmdRemove");
    QCOMPARE(fixture_.prompt.last().text,
             "Are you sure you want to remove the bookmarks file 'Old.bm'? You will lose ALL bookmarks contained "
             "within it.");
    QCOMPARE(categories(), (QStringList{"Default", "Old"}));
    // Old is chosen again rather than relying on the selection surviving the refused removal.
    chooseCategory("Old");
    fixture_.prompt.queueAnswer(PromptAnswer::Yes);
    click("cmdRemove");
    QVERIFY(!QFile::exists(fixture_.dataDir() + "Bookmarks/Old.bm"));
    QCOMPARE(categories(), QStringList{"Default"});
}

// Import: the category's files go after the last row, selected; the window stays open and
// does not block the main window.
void BookmarksWindowTest::importAppendsAndStaysOpen() {
    // The lines are deliberately not sorted, so the appended rows show the import keeps file
    // order.
    QVERIFY(TestEnv::writeFile(fixture_.dataDir() + "Bookmarks/Jazz.bm", "/j/2.mp3\r\n/j/1.mp3\r\n"));
    tool_->run(CommandId::MEditImportBookmarks);
    // Import mode is not modal and offers no new category.
    QVERIFY(!tool_->window()->isModal());
    QVERIFY(!get<QPushButton>("cmdNew")->isEnabled());
    QCOMPARE(get<QPushButton>("cmdFinish")->text(), "&Import to Playlist>");
    QCOMPARE(get<QLabel>("lblInfo")->text(),
             "Choose the category in which files will be imported into the main playlist. Click 'X' to close "
             "when done...");
    chooseCategory("Jazz");
    click("cmdFinish");
    // The imported paths go after the last existing row.
    QCOMPARE(fixture_.rowPaths(), (QStringList{"/m/a.mp3", "/m/b.mp3", "/m/c.mp3", "/j/2.mp3", "/j/1.mp3"}));
    // Only the new rows 3 and 4 are selected after the import.
    QCOMPARE(fixture_.list->SelectedRows(), (std::vector<int>{3, 4}));
    QVERIFY(fixture_.list->PlaylistChanged);
    // Import leaves the window open for further categories.
    QVERIFY(tool_->window()->isVisible());
    // Adding the selection meanwhile makes the open window modal.
    tool_->run(CommandId::MEditAddBookmarks);
    QVERIFY(tool_->window()->isVisible());
    QVERIFY(tool_->window()->isModal());
    QCOMPARE(get<QPushButton>("cmdFinish")->text(), "&Add Playlist Items>");
    // cmdClose hides the window without saving.
    click("cmdClose");
    QVERIFY(!tool_->window()->isVisible());
}

void BookmarksWindowTest::refusals() {
    // The bookmarks folder cannot be made: the error, and the window stays closed.
    QVERIFY(TestEnv::writeFile(fixture_.dataDir() + "Bookmarks", "a file in the way"));
    // With the folder blocked, the critical message is shown and the window never appears.
    tool_->run(CommandId::MToolsBookmarkEdit);
    QCOMPARE(fixture_.prompt.messages(), QStringList{"Could not create the bookmarks system."});
    QVERIFY(!tool_->window()->isVisible());
    // The blocker is removed and the prompt cleared so the next case starts clean.
    QVERIFY(QFile::remove(fixture_.dataDir() + "Bookmarks"));
    fixture_.prompt.clear();
    // Nothing selected: the window closes with the warning.
    fixture_.select({});
    tool_->run(CommandId::MToolsBookmarkAdd);
    QVERIFY(!tool_->window()->isVisible());
    QCOMPARE(fixture_.prompt.last().text, "Please select the items you wish to add as bookmarks.");
    // An empty playlist: the usual notice, no window.
    fixture_.list->model()->clear();
    fixture_.prompt.clear();
    tool_->run(CommandId::MEditAddBookmarks);
    QCOMPARE(fixture_.prompt.messages().size(), 1);
    QVERIFY(!tool_->window()->isVisible());
}

// QTEST_MAIN gives the test a widget-capable application, which the window needs.
QTEST_MAIN(BookmarksWindowTest)
#include "tst_bookmarkswindow.moc"
