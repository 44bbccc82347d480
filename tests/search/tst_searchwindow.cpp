// The search window offscreen over a real list, driven with QTest: typing, the toolbar, Enter,
// the option ticks, the history in the box's choices, preview, the tool's empty-list warning,
// and a search after rows were removed while the window stayed open.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "core/playlist/mainlist.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/tempfiles.h"
#include "fakeprompt.h"
#include "recordingdesktopshell.h"
#include "tools/search/ui/searchtool.h"
#include "tools/search/ui/searchwindow.h"

namespace {

// The filename is the title in lower case plus ".mp3", so in this file a title's text also appears
// in the filename column.
PlaylistRow Row(const QString& title, const QString& folder = QStringLiteral("/m/")) {
    PlaylistRow r;
    r.setText(ColPath, folder);
    r.setText(ColFilename, title.toLower() + QStringLiteral(".mp3"));
    r.setText(ColTitle, title);
    return r;
}

QList<int> Selected(const MainList& list) {
    QList<int> rows;
    for (int row : list.SelectedRows()) rows.append(row);
    return rows;
}

}  // namespace

class TestSearchWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typingSteppingAndSelectingAll();
    void optionsAndHistory();
    void rowsRemovedWhileOpen();
    void toolOpensModelessOrWarns();

private:
    // findChild returns null when no child of that type has that name, and callers here use the
    // result without checking.
    template <class T>
    T* child(const char* name) const {
        return window_->findChild<T*>(QLatin1String(name));
    }
    // Clearing first makes the keystrokes replace the box's text rather than add to it.
    void type(const QString& text) {
        QLineEdit* edit = child<QComboBox>("cboSearch")->lineEdit();
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void trigger(const char* name) { child<QAction>(name)->trigger(); }

    // The window gets a reference to this list, so cleanup deletes the window before resetting the
    // list.
    std::unique_ptr<MainList> list_;
    SearchWindow* window_ = nullptr;
    // Counts calls to the preview callback given to the window in init.
    int previews_ = 0;
};

// Runs before each test with a fresh list and window. By default "beat" matches rows 0 ("Beat
// It"), 2 (folder "/m/beat/") and 3 ("beatbox").
void TestSearchWindow::init() {
    list_ = std::make_unique<MainList>();
    list_->model()->insertRowBlock(
        0, {Row("Beat It"), Row("Calm"), Row("Other", "/m/beat/"), Row("beatbox"), Row("Quiet")});
    previews_ = 0;
    window_ = new SearchWindow(*list_, [this] { ++previews_; });
    window_->showTool();
}

void TestSearchWindow::cleanup() {
    delete window_;
    list_.reset();
}

// The matches are {0, 2, 3}. The first down-step selects row 0. Going up from there wraps to row
// 3, and the next up-step reaches row 2, which is "2/3". Return then selects all three.
void TestSearchWindow::typingSteppingAndSelectingAll() {
    QVERIFY(!window_->isModal());
    QVERIFY(!child<QAction>("actDown")->isEnabled());
    type(QStringLiteral("beat"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Search Playlist..."));
    QVERIFY(child<QAction>("actDown")->isEnabled());
    trigger("actDown");
    QCOMPARE(Selected(*list_), QList<int>{0});
    QCOMPARE(window_->windowTitle(), QStringLiteral("Selected: 1/3 Items."));
    trigger("actUp");
    trigger("actUp");
    QCOMPARE(Selected(*list_), QList<int>{2});
    QCOMPARE(window_->windowTitle(), QStringLiteral("Selected: 2/3 Items."));
    QTest::keyClick(child<QComboBox>("cboSearch")->lineEdit(), Qt::Key_Return);
    QCOMPARE(Selected(*list_), (QList<int>{0, 2, 3}));
    trigger("actPreview");
    QCOMPARE(previews_, 1);
    // A text found nowhere leaves the commands off until the text changes.
    type(QStringLiteral("zzz"));
    trigger("actSelectAll");
    QCOMPARE(window_->windowTitle(), QStringLiteral("Found: 0 Items."));
    QVERIFY(!child<QAction>("actSelectAll")->isEnabled());
    QCOMPARE(Selected(*list_), (QList<int>{0, 2, 3}));
}

void TestSearchWindow::optionsAndHistory() {
    // In this case "Beat" appears only in the title of row 0.
    child<QAction>("mnuCaseSensitive")->setChecked(true);
    type(QStringLiteral("Beat"));
    trigger("actSelectAll");
    QCOMPARE(Selected(*list_), QList<int>{0});
    child<QAction>("mnuInTitle")->setChecked(false);  // "Beat" is only in a title
    // Changing an option drops the earlier result, so the title falls back to the prompt.
    QCOMPARE(window_->windowTitle(), QStringLiteral("Search Playlist..."));
    trigger("actSelectAll");
    QCOMPARE(window_->windowTitle(), QStringLiteral("Found: 0 Items."));
    child<QAction>("mnuCaseSensitive")->setChecked(false);
    child<QAction>("mnuInTitle")->setChecked(true);
    // Return to the default columns and case, but search only within the current selection.
    child<QAction>("mnuOnlySelected")->setChecked(true);  // the selection is row 0
    type(QStringLiteral("beat"));
    trigger("actSelectAll");
    QCOMPARE(window_->windowTitle(), QStringLiteral("Found: 1 Items."));
    // Closing hides the window. When the tool is shown again, the box lists the two searched texts
    // in the order they were first searched.
    trigger("actClose");
    QVERIFY(!window_->isVisible());
    window_->showTool();
    QComboBox* box = child<QComboBox>("cboSearch");
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QStringLiteral("Beat"));
    QCOMPARE(box->itemText(1), QStringLiteral("beat"));
}

// The two down-steps reach match 2, which is row 2. After rows 0 and 1 go, the old rows 2 and 3
// become 0 and 1, leaving two matches.
void TestSearchWindow::rowsRemovedWhileOpen() {
    type(QStringLiteral("beat"));
    trigger("actDown");
    trigger("actDown");
    QCOMPARE(Selected(*list_), QList<int>{2});
    list_->model()->removeRowList({0, 1});  // "Beat It" and "Calm" go; "Other" is now row 0
    trigger("actDown");
    QCOMPARE(window_->windowTitle(), QStringLiteral("Selected: 1/2 Items."));
    QCOMPARE(Selected(*list_), QList<int>{0});
    // The original selection (nothing) comes back, whatever the tool selected since.
    child<QAction>("mnuReselect")->trigger();
    QVERIFY(Selected(*list_).isEmpty());
}

// Runs the tool once over an empty list and once over the filled list. The empty list shows one
// prompt and creates no window. The filled list gets a visible, modeless window whose preview
// action calls MEditPlaySel through invokeCommand.
void TestSearchWindow::toolOpensModelessOrWarns() {
    FakePrompt prompt;
    RecordingDesktopShell shell;
    KrvpleSettings settings;
    TempFiles temp;
    MainList empty;
    QList<CommandId> invoked;
    for (MainList* list : {&empty, list_.get()}) {
        ToolContext context{*list, Services{&prompt, &shell, nullptr, nullptr}, settings, temp};
        context.invokeCommand = [&invoked](CommandId id) { invoked << id; };
        const auto tool = SearchToolEntry().create(context);
        tool->run(CommandId::MToolsSearch);
        SearchWindow* window = static_cast<SearchTool*>(tool.get())->window();
        if (list == &empty) {
            QCOMPARE(prompt.shown().size(), 1);
            QVERIFY(!window);
            continue;
        }
        QVERIFY(window && window->isVisible() && !window->isModal());
        window->findChild<QComboBox*>(QStringLiteral("cboSearch"))->setEditText(QStringLiteral("calm"));
        window->findChild<QAction*>(QStringLiteral("actPreview"))->trigger();
        QCOMPARE(invoked, QList<CommandId>{CommandId::MEditPlaySel});
    }
}

QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
