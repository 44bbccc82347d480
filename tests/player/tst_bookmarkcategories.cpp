// Bookmark categories in a temporary data folder: the default category, appending,
// the checks on new names, removing, and failures that must leave the files as they were.
#include <sys/stat.h>

#include <QTemporaryDir>
#include <QtTest>

#include "fakeprompt.h"
#include "filesizelimit.h"
#include "player/bookmarkmanager.h"
#include "testenv.h"

namespace {

// Expected warning for every refused name in newCategory_data; keeping the wording in one constant
// means all those rows compare against exactly the same text.
const QString kNameRule = QStringLiteral(
    "A category name is used as a file name: it may not contain \"/\", \"\\\" or \"..\", nor begin with "
    "\".\".");

}  // namespace

// Each test builds its own BookmarkManager over a fresh temporary folder, with prompt_ recording
// what was shown and handing out the answers and input queued beforehand.
class BookmarkCategoriesTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before every test function, so each test starts from an empty folder and an
    // empty prompt record.
    void init();

    void firstUseCreatesDefault();
    void addingTwiceListsTwice();
    void texts();
    void listing();
    void newCategory_data();
    void newCategory();
    void removeCategory();
    void failures();
    void failedWriteKeepsEntries();

private:
    // With the default empty name this gives the Bookmarks folder path with a trailing slash,
    // which the listing checks use.
    QString bookmarks(const QString& name = QString()) const { return dir_->path() + "/Bookmarks/" + name; }

    // Held by pointer so init can swap in a new QTemporaryDir per test; the replaced one is
    // destroyed and, by QTemporaryDir's default, removes its folder with it.
    std::unique_ptr<QTemporaryDir> dir_;
    FakePrompt prompt_;
    // One path holds a space, so the saved lines show it is written unchanged, each line ending in
    // CR LF.
    const QStringList selection_{"/music/a.mp3", "/music/b c.ogg"};
};

void BookmarkCategoriesTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Dropping the old FakePrompt discards answers still queued and messages recorded by the
    // previous test.
    prompt_ = FakePrompt();
}

void BookmarkCategoriesTest::firstUseCreatesDefault() {
    BookmarkManager manager(dir_->path(), prompt_);
    // Import mode with an empty selection still succeeds; the first activation creates
    // Bookmarks/Default.bm as an empty file and lists it.
    QVERIFY(manager.Activate(BookmarkMode::Import, {}));
    QVERIFY(QFileInfo(bookmarks("Default.bm")).isFile());
    QCOMPARE(QFileInfo(bookmarks("Default.bm")).size(), 0);
    QCOMPARE(manager.categories(), QStringList{"Default"});
    QCOMPARE(manager.current(), QStringLiteral("Default"));
    QCOMPARE(manager.ImportPath(), bookmarks("Default.bm"));
    // Creating the default is silent: nothing was shown to the user.
    QVERIFY(prompt_.shown().isEmpty());
    // An existing default is left as it is.
    QVERIFY(TestEnv::writeFile(bookmarks("Default.bm"), "/m/x.mp3\r\n"));
    // A second activation must not recreate or truncate an existing Default.bm; its one line is
    // still there afterwards.
    QVERIFY(manager.Activate(BookmarkMode::Import, {}));
    QCOMPARE(TestEnv::readFile(bookmarks("Default.bm")), QByteArray("/m/x.mp3\r\n"));
}

void BookmarkCategoriesTest::addingTwiceListsTwice() {
    BookmarkManager manager(dir_->path(), prompt_);
    QVERIFY(manager.Activate(BookmarkMode::Add, selection_));
    QVERIFY(manager.SaveSelection());
    QVERIFY(manager.SaveSelection());
    // Each save appends the two selected paths rather than replacing the file: two saves leave
    // four lines, duplicates included.
    QCOMPARE(TestEnv::readFile(bookmarks("Default.bm")),
             QByteArray("/music/a.mp3\r\n/music/b c.ogg\r\n/music/a.mp3\r\n/music/b c.ogg\r\n"));
    QVERIFY(prompt_.shown().isEmpty());
}

void BookmarkCategoriesTest::texts() {
    BookmarkManager manager(dir_->path(), prompt_);
    QVERIFY(manager.Activate(BookmarkMode::Add, selection_));
    // New categories are only offered in Add mode; reactivating the same manager in Import mode
    // turns it off and swaps both texts.
    QVERIFY(manager.newCategoryEnabled());
    QCOMPARE(manager.finishCaption(), QStringLiteral("&Add Playlist Items>"));
    QCOMPARE(manager.labelText(),
             QStringLiteral("Choose category in which to save the selected items as bookmarks into..."));
    QVERIFY(manager.Activate(BookmarkMode::Import, {}));
    QVERIFY(!manager.newCategoryEnabled());
    QCOMPARE(manager.finishCaption(), QStringLiteral("&Import to Playlist>"));
    QCOMPARE(manager.labelText(),
             QStringLiteral("Choose the category in which files will be imported into the main "
                            "playlist. Click 'X' to close when done..."));
    // Nothing selected in add mode: the notice, and the window closes.
    QVERIFY(!manager.Activate(BookmarkMode::Add, {}));
    // An empty selection in Add mode makes Activate return false after one warning, which closes
    // the window.
    QCOMPARE(prompt_.messages(), QStringList{"Please select the items you wish to add as bookmarks."});
    QCOMPARE(prompt_.last().icon, PromptIcon::Warning);
}

void BookmarkCategoriesTest::listing() {
    // Only Rock.bm and jazz.bm should count: Upper.BM has the suffix in other case, .hidden.bm
    // begins with a dot and notes.txt has another suffix.
    for (const char* name : {"Rock.bm", "jazz.bm", "Upper.BM", ".hidden.bm", "notes.txt"})
        QVERIFY(TestEnv::writeFile(bookmarks(name), ""));
    // A folder and a FIFO carrying the .bm suffix check that only regular files become categories.
    QVERIFY(QDir().mkpath(bookmarks("Folder.bm")));
    QVERIFY(::mkfifo(QFile::encodeName(bookmarks("Pipe.bm")).constData(), 0600) == 0);
    BookmarkManager manager(dir_->path(), prompt_);
    QVERIFY(manager.Activate(BookmarkMode::Import, {}));
    // Default is added by Activate; the expected order is case-insensitive, since plain code-point
    // order would put Rock before jazz.
    QCOMPARE(manager.categories(), (QStringList{"Default", "jazz", "Rock"}));
}

void BookmarkCategoriesTest::newCategory_data() {
    QTest::addColumn<QString>("typed");
    // accepted is the OK/Cancel outcome of the input box, made is what NewCategory should return,
    // message is the one warning expected or empty for none.
    QTest::addColumn<bool>("accepted");  // OK in the input box
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("message");
    // Spaces and digits are allowed in a name.
    QTest::newRow("plain") << "Live Sets 2024" << true << true << "";
    QTest::newRow("cancelled") << "Live" << false << false << "";
    // An empty name confirmed with OK is refused silently, like a cancel.
    QTest::newRow("empty") << "" << true << false << "";
    QTest::newRow("slash") << "a/b" << true << false << kNameRule;
    QTest::newRow("backslash") << "a\\b" << true << false << kNameRule;
    QTest::newRow("parent") << ".." << true << false << kNameRule;
    QTest::newRow("climbing") << "../../x" << true << false << kNameRule;
    // Any "..", even one that stays inside the folder, is refused.
    QTest::newRow("dots inside") << "a..b" << true << false << kNameRule;
    QTest::newRow("hidden") << ".secret" << true << false << kNameRule;
}

// A new category becomes the selected one and the selection is saved into it; a name
// that is no plain file name is refused and nothing is written.
void BookmarkCategoriesTest::newCategory() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(bool, made);
    QFETCH(QString, message);
    BookmarkManager manager(dir_->path(), prompt_);
    QVERIFY(manager.Activate(BookmarkMode::Add, selection_));
    // Queued before the call: NewCategory's input box takes this text and the OK or Cancel choice.
    prompt_.queueInput(typed, accepted);
    QCOMPARE(manager.NewCategory(), made);
    // The input box is the first entry shown in every row, refused or not, and opens with no
    // proposed name.
    QCOMPARE(prompt_.shown().at(0).kind, FakePrompt::Shown::Input);
    QCOMPARE(prompt_.shown().at(0).text, QStringLiteral("Enter Name of the new category..."));
    QCOMPARE(prompt_.shown().at(0).title, QStringLiteral("Add New Category..."));
    QCOMPARE(prompt_.shown().at(0).request.proposedName, QString());
    // The input box is not counted among messages(); only the naming warning shows up there.
    QCOMPARE(prompt_.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (made) {
        QCOMPARE(manager.current(), typed);
        QVERIFY(manager.categories().contains(typed));
        QCOMPARE(TestEnv::readFile(bookmarks(typed + ".bm")),
                 QByteArray("/music/a.mp3\r\n/music/b c.ogg\r\n"));
        // Default stays empty: the selection went only into the new category.
        QCOMPARE(QFileInfo(bookmarks("Default.bm")).size(), 0);
    } else {
        QCOMPARE(manager.current(), QStringLiteral("Default"));
        // On refusal the data folder holds only Bookmarks, and with hidden files included
        // Bookmarks holds only Default.bm, so no dot-file or stray file was written.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Bookmarks"});
        QCOMPARE(QDir(bookmarks()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"Default.bm"});
    }
}

void BookmarkCategoriesTest::removeCategory() {
    QVERIFY(TestEnv::writeFile(bookmarks("Old.bm"), "/m/x.mp3\r\n"));
    BookmarkManager manager(dir_->path(), prompt_);
    QVERIFY(manager.Activate(BookmarkMode::Import, {}));

    // setCurrent stands for choosing a category in the list before removing it.
    manager.setCurrent(QStringLiteral("Default"));
    // Default is refused with a notice and no Yes/No question.
    manager.RemoveCategory();
    QCOMPARE(prompt_.messages(), QStringList{"This category cannot be removed."});
    QVERIFY(QFileInfo::exists(bookmarks("Default.bm")));

    // Cleared so the next check sees only the removal question.
    prompt_.clear();
    manager.setCurrent(QStringLiteral("Old"));
    // The answer must be queued before RemoveCategory asks; with No the file survives.
    prompt_.queueAnswer(PromptAnswer::No);
    manager.RemoveCategory();
    QCOMPARE(prompt_.messages(),
             QStringList{"Are you sure you want to remove the bookmarks file 'Old.bm'? You will "
                         "lose ALL bookmarks contained within it."});
    QCOMPARE(prompt_.last().buttons, PromptButtons::YesNo);
    QVERIFY(QFileInfo::exists(bookmarks("Old.bm")));

    prompt_.queueAnswer(PromptAnswer::Yes);
    manager.RemoveCategory();
    QVERIFY(!QFileInfo::exists(bookmarks("Old.bm")));
    // Once the chosen category is removed, the current selection falls back to Default.
    QCOMPARE(manager.categories(), QStringList{"Default"});
    QCOMPARE(manager.current(), QStringLiteral("Default"));
}

void BookmarkCategoriesTest::failures() {
    // The bookmarks folder cannot be made: the error, and the window closes.
    QVERIFY(TestEnv::writeFile(dir_->path() + "/Bookmarks", "a file"));
    BookmarkManager blocked(dir_->path(), prompt_);
    // Activate returns false after the critical message, which closes the window.
    QVERIFY(!blocked.Activate(BookmarkMode::Import, {}));
    QCOMPARE(prompt_.messages(), QStringList{"Could not create the bookmarks system."});
    QCOMPARE(prompt_.last().icon, PromptIcon::Critical);
    // The blocking file is removed so the second manager can create the folder.
    QVERIFY(QFile::remove(dir_->path() + "/Bookmarks"));

    // A category file that is a pipe is never opened: the read error, and it stays a pipe.
    prompt_.clear();
    BookmarkManager manager(dir_->path(), prompt_);
    QVERIFY(manager.Activate(BookmarkMode::Add, selection_));
    // The FIFO appears after Activate has listed the folder; setCurrent still points the save at
    // it.
    QVERIFY(::mkfifo(QFile::encodeName(bookmarks("Pipe.bm")).constData(), 0600) == 0);
    manager.setCurrent(QStringLiteral("Pipe"));
    // Opening a FIFO for writing blocks until a reader appears, so the save has to refuse before
    // any open.
    QVERIFY(!manager.SaveSelection());
    QCOMPARE(prompt_.messages(), QStringList{"Could not open the bookmarks file for writing."});
    struct stat st {};
    // stat confirms Pipe.bm is still a FIFO and was not replaced by a regular file.
    QVERIFY(::stat(QFile::encodeName(bookmarks("Pipe.bm")).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
}

void BookmarkCategoriesTest::failedWriteKeepsEntries() {
    QByteArray old;
    // The 20 old lines take 10 × 18 + 10 × 19 = 370 bytes.
    for (int i = 0; i < 20; ++i) old += "/music/old/" + QByteArray::number(i) + ".mp3\r\n";
    QVERIFY(TestEnv::writeFile(bookmarks("Mix.bm"), old));
    QStringList many;
    // The 400 new lines take 10 × 18 + 90 × 19 + 300 × 20 = 7890 bytes, so the appended file would
    // reach 8260 bytes, well past the 4096 limit.
    for (int i = 0; i < 400; ++i) many << QStringLiteral("/music/new/%1.mp3").arg(i);
    BookmarkManager manager(dir_->path(), prompt_);
    QVERIFY(manager.Activate(BookmarkMode::Add, many));
    manager.setCurrent(QStringLiteral("Mix"));
    {
        // The limit lasts only inside these braces, so the reads that follow run without it.
        FileSizeLimit limit(4096);
        QVERIFY(!manager.SaveSelection());
    }
    QCOMPARE(prompt_.messages(), QStringList{"Could not update the bookmarks file."});
    // After the failed update the old 370 bytes are still there byte for byte.
    QCOMPARE(TestEnv::readFile(bookmarks("Mix.bm")), old);
    // Hidden files are included so any leftover partial or temporary file would show; only the two
    // categories may remain.
    QCOMPARE(QDir(bookmarks()).entryList(QDir::Files | QDir::Hidden), (QStringList{"Default.bm", "Mix.bm"}));
}

// A QCoreApplication is enough here, since the manager is driven without widgets.
QTEST_GUILESS_MAIN(BookmarkCategoriesTest)
#include "tst_bookmarkcategories.moc"
