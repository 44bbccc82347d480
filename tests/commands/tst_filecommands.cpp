/*
 * Tests DeleteFiles, OpenFolder, ReplaceRelocate and Refresh on a ListFixture, each handed the
 * fixture's target with its rows, selection and changed flag. A FakePrompt replays answers and
 * file names queued before the call and records every box and dialog shown; a
 * RecordingDesktopShell records explored folders. Deleting works on real files in a QTemporaryDir,
 * while relocating and refreshing only touch rows through RelocateHooks and a RowMaker lambda.
 * Positions passed to select are 1-based.
 */
#include "core/commands/locationcommands.h"
#include "core/commands/refreshcommand.h"
#include "core/commands/removecommands.h"
#include "fakeprompt.h"
#include "listfixture.h"
#include "recordingdesktopshell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Compared word for word with what DeleteFiles shows.
const QString DeleteQuestion =
    "This function will Delete Files from the disc, this is not undoable! Are you sure you want to continue?";
const QString DeleteFailure =
    "Some files could not be deleted. Please check that you have permission to delete the files, or that they "
    "are not in use.";

// True only when the file opens and all four bytes are written.
bool MakeFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("data") == 4;
}

// Rows for files of a temporary folder; folder ends in "/".
void AddRows(ListFixture& list, const QString& folder, const QStringList& names) {
    // Appends after existing rows; name becomes the file name and folder the path, which together
    // give the file DeleteFiles removes.
    std::vector<PlaylistRow> rows;
    for (const QString& n : names) rows.push_back(ListFixture::Row(n, folder));
    list.model.insertRowBlock(list.model.count(), std::move(rows));
}

}  // namespace

class TestFileCommands : public QObject {
    Q_OBJECT
private slots:
    void deleteFilesAsksAndRemovesDeletedRows();
    void deleteFilesReportsFailuresOnceAndKeepsThoseRows();
    void deleteFilesNeverReadsWildcardsOrRelativeNames();
    void openFolderShowsTheCommonFolder();
    void relocateAutomatically_data();
    void relocateAutomatically();
    void relocateByHandReplacesTheSelectedRow();
    void relocateByHandFailures();
    void relocateWithoutTheRepairTool();
    void refreshRereadsRenumbersAndKeepsCommands();
};

void TestFileCommands::deleteFilesAsksAndRemovesDeletedRows() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + "/";
    for (const char* n : {"a.mp3", "b.mp3", "c.mp3"}) QVERIFY(MakeFile(folder + n));
    ListFixture list;
    AddRows(list, folder, {"a.mp3", "b.mp3", "c.mp3"});
    list.select({1, 3});

    FakePrompt prompt;
    prompt.queueAnswer(PromptAnswer::No);
    // The queued No leaves files, rows and the changed flag untouched and makes the call return
    // false.
    QVERIFY(!DeleteFiles(list.target(), prompt, true));
    QCOMPARE(prompt.messages(), QStringList{DeleteQuestion});
    QCOMPARE(prompt.last().buttons, PromptButtons::YesNo);
    QVERIFY(QFile::exists(folder + "a.mp3"));
    QCOMPARE(list.model.count(), 3);
    QVERIFY(!list.changed);

    prompt.clear();
    prompt.queueAnswer(PromptAnswer::Yes);
    // With Yes, a.mp3 and c.mp3 leave disc and list; unselected b.mp3 stays in both.
    QVERIFY(DeleteFiles(list.target(), prompt, true));
    QCOMPARE(prompt.messages(), QStringList{DeleteQuestion});  // no failure box
    QVERIFY(!QFile::exists(folder + "a.mp3"));
    QVERIFY(QFile::exists(folder + "b.mp3"));
    QVERIFY(!QFile::exists(folder + "c.mp3"));
    QCOMPARE(list.names(), QString("b.mp3"));
    QVERIFY(list.changed);

    // Without prompting nothing is asked.
    prompt.clear();
    // Still true from the previous call, so it is reset to see this call set it again.
    list.changed = false;
    list.select({1});
    QVERIFY(DeleteFiles(list.target(), prompt, false));
    QVERIFY(prompt.shown().isEmpty());
    QCOMPARE(list.model.count(), 0);
    QVERIFY(list.changed);
}

void TestFileCommands::deleteFilesReportsFailuresOnceAndKeepsThoseRows() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + "/";
    const QString locked = folder + "locked/";
    QVERIFY(QDir().mkpath(locked));
    QVERIFY(MakeFile(folder + "a.mp3"));
    QVERIFY(MakeFile(locked + "kept.mp3"));
    // Owner may read and enter but not write, so files inside normally can't be removed.
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    // A privileged user deletes inside a read-only folder anyway; the missing file still
    // fails everywhere.
    const bool folderProtects = !MakeFile(locked + "probe");

    ListFixture list;
    AddRows(list, folder, {"a.mp3", "gone.mp3"});
    AddRows(list, locked, {"kept.mp3"});
    AddRows(list, folder, {"sub"});
    QVERIFY(QDir().mkpath(folder + "sub"));  // a row naming a folder is never deleted
    // All four rows: a.mp3 exists, gone.mp3 was never made, kept.mp3 is in the locked folder, sub
    // is a folder.
    list.select({1, 2, 3, 4});
    FakePrompt prompt;
    QVERIFY(DeleteFiles(list.target(), prompt, false));
    // Write permission returns before any check, since a failing check leaves the function and
    // QTemporaryDir must still remove the folder.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(prompt.messages(), QStringList{DeleteFailure});
    QCOMPARE(prompt.last().title, QString("File Delete Error..."));
    QCOMPARE(prompt.last().icon, PromptIcon::Information);
    QVERIFY(!QFile::exists(folder + "a.mp3"));
    QVERIFY(QFileInfo(folder + "sub").isDir());
    QCOMPARE(QFile::exists(locked + "kept.mp3"), folderProtects);
    // Only rows whose files were deleted leave: with a protecting folder gone.mp3, kept.mp3 and
    // sub stay as positions 1 to 3; otherwise two stay.
    QCOMPARE(list.names(), folderProtects ? QString("gone.mp3,kept.mp3,sub") : QString("gone.mp3,sub"));
    // The rows that stayed stay selected, ready for another try.
    QCOMPARE(list.selected(), folderProtects ? (QList<int>{1, 2, 3}) : (QList<int>{1, 2}));
    QVERIFY(list.changed);
}

void TestFileCommands::deleteFilesNeverReadsWildcardsOrRelativeNames() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + "/";
    QVERIFY(MakeFile(folder + "one.mp3"));
    QVERIFY(MakeFile(folder + "two.mp3"));
    const QString oldCurrent = QDir::currentPath();
    // With the temporary folder current, a relative name such as #STOP would reach the file made
    // there.
    QVERIFY(QDir::setCurrent(folder));
    QVERIFY(MakeFile(folder + "#STOP"));

    ListFixture list;
    // As patterns, *.mp3 would match both files and ?ne.mp3 would match one.mp3.
    AddRows(list, folder, {"*.mp3", "?ne.mp3"});
    list.model.insertRow(2, ListFixture::Row("#STOP", QString()));  // a player command
    list.model.setState(2, RowCommand, false);
    list.select({1, 2, 3});
    FakePrompt prompt;
    // Nothing is deleted, so the call returns false, keeps all three rows and the flag, yet shows
    // the failure box.
    QVERIFY(!DeleteFiles(list.target(), prompt, false));
    // Restored before the checks, so a failing check can't leave the current folder inside the
    // temporary one.
    QDir::setCurrent(oldCurrent);
    QVERIFY(QFile::exists(folder + "one.mp3"));
    QVERIFY(QFile::exists(folder + "two.mp3"));
    QVERIFY(QFile::exists(folder + "#STOP"));
    QCOMPARE(list.model.count(), 3);
    QCOMPARE(prompt.messages(), QStringList{DeleteFailure});
    QVERIFY(!list.changed);
}

void TestFileCommands::openFolderShowsTheCommonFolder() {
    ListFixture list;
    AddRows(list, "/music/rock/a/", {"1.mp3"});
    AddRows(list, "/music/rock/b/", {"2.mp3"});
    AddRows(list, "/other/", {"3.mp3"});
    RecordingDesktopShell shell;
    QVERIFY(!OpenFolder(list.target(), shell));  // nothing selected
    list.select({1, 2});
    // Rows 1 and 2 share /music/rock, given without its trailing slash; row 2 alone gives its own
    // folder.
    QVERIFY(OpenFolder(list.target(), shell));
    list.select({2});
    QVERIFY(OpenFolder(list.target(), shell));
    QCOMPARE(shell.explored, (QStringList{"/music/rock", "/music/rock/b"}));
    list.select({1, 3});  // nothing shared below the root: the root, as a drive's root
    QVERIFY(OpenFolder(list.target(), shell));
    QCOMPARE(shell.explored.constLast(), QStringLiteral("/"));
}

// One selected row is asked about first and answered Yes; two rows reach the repair tool with no
// question.
void TestFileCommands::relocateAutomatically_data() {
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("asked");
    QTest::newRow("one row, yes") << QList<int>{2} << true;
    QTest::newRow("two rows") << QList<int>{1, 2} << false;
}

void TestFileCommands::relocateAutomatically() {
    QFETCH(QList<int>, selected);
    QFETCH(bool, asked);
    ListFixture list(3);
    list.select(selected);
    FakePrompt prompt;
    if (asked) prompt.queueAnswer(PromptAnswer::Yes);
    int repairs = 0;
    RelocateHooks hooks;
    hooks.openRepairTool = [&] { ++repairs; };
    hooks.addStuff = [](const QString&, bool, int&) { return false; };
    QString last;
    QVERIFY(ReplaceRelocate(list.target(), prompt, hooks, last));
    QCOMPARE(repairs, 1);
    QCOMPARE(prompt.messages(),
             asked ? QStringList{"Do you want the program to automatically try and relocate this item?"} : QStringList{});
    QCOMPARE(list.names(), QString("1,2,3"));
}

void TestFileCommands::relocateByHandReplacesTheSelectedRow() {
    ListFixture list(4);
    list.select({2});
    // The focus rests on another row; the selected row is the one replaced.
    list.selection.setCurrentIndex(list.model.index(3, 0), QItemSelectionModel::NoUpdate);
    FakePrompt prompt;
    prompt.queueAnswer(PromptAnswer::No);
    prompt.queueFileName("/new/place/2.mp3");
    QString addedName;
    int addedAt = 0;
    RelocateHooks hooks;
    // Fails the test if the No is ignored and the repair tool opens.
    hooks.openRepairTool = [] { QFAIL("the repair tool is not wanted"); };
    // Inserts the new row at the 1-based insertPoint and, when asked to reselect, selects it.
    hooks.addStuff = [&](const QString& name, bool reSelect, int& insertPoint) {
        addedName = name;
        addedAt = insertPoint;
        list.model.insertRow(insertPoint - 1, ListFixture::Row("2.mp3", "/new/place/"));
        if (reSelect) list.select({insertPoint});
        return true;
    };
    QString last;
    QVERIFY(ReplaceRelocate(list.target(), prompt, hooks, last));
    const FakePrompt::Shown& dialog = prompt.last();
    QCOMPARE(dialog.kind, FakePrompt::Shown::OpenFile);
    QCOMPARE(dialog.request.title, QString("Relocate Missing Item..."));
    QCOMPARE(dialog.request.filter, QString("All files (*.*)|*.*|"));
    QCOMPARE(dialog.request.proposedName, QString("2"));
    QCOMPARE(addedName, QString("/new/place/2.mp3"));
    // insertPoint 3 is just after selected row 2: inserting at index 2 gives 1,2,2.mp3,3,4, then
    // the old row goes, leaving 1,2.mp3,3,4 with the new row selected at position 2.
    QCOMPARE(addedAt, 3);
    QCOMPARE(last, QString("/new/place/2.mp3"));
    QCOMPARE(list.names(), QString("1,2.mp3,3,4"));
    QCOMPARE(list.model.row(1).text(ColPath), QString("/new/place/"));
    QCOMPARE(list.selected(), QList<int>{2});
    QVERIFY(list.changed);
}

void TestFileCommands::relocateByHandFailures() {
    ListFixture list(2);
    list.select({1});
    RelocateHooks hooks;
    hooks.openRepairTool = [] {};
    hooks.addStuff = [](const QString&, bool, int&) { return false; };
    QString last = "/before";

    FakePrompt cancelled;
    cancelled.queueAnswer(PromptAnswer::No);
    // With no file name queued the dialog gives nothing, so the call fails after only the question
    // and last keeps its value.
    QVERIFY(!ReplaceRelocate(list.target(), cancelled, hooks, last));
    QCOMPARE(last, QString("/before"));
    QCOMPARE(cancelled.messages().size(), 1);

    FakePrompt refused;
    refused.queueAnswer(PromptAnswer::No);
    refused.queueFileName("/nowhere/x.mp3");
    // A file is chosen but addStuff refuses it, so a critical box follows and the list stays as it
    // was.
    QVERIFY(!ReplaceRelocate(list.target(), refused, hooks, last));
    QCOMPARE(refused.last().text, QString("Unable to add a reference to this file.."));
    QCOMPARE(refused.last().icon, PromptIcon::Critical);
    QCOMPARE(list.names(), QString("1,2"));
    QVERIFY(!list.changed);

    // Two rows but none selected: nothing is shown.
    ListFixture empty(2);
    FakePrompt untouched;
    QVERIFY(!ReplaceRelocate(empty.target(), untouched, hooks, last));
    QVERIFY(untouched.shown().isEmpty());
}

// Until the repair tool is there, one row goes straight to the replacement by hand (no
// question whose "Yes" would do nothing) and several rows do nothing.
void TestFileCommands::relocateWithoutTheRepairTool() {
    ListFixture list(3);
    list.select({2});
    FakePrompt prompt;
    prompt.queueFileName("/new/2.mp3");
    // openRepairTool is left unset, which ReplaceRelocate takes as the tool being absent.
    RelocateHooks hooks;
    hooks.addStuff = [&](const QString&, bool, int& insertPoint) {
        list.model.insertRow(insertPoint - 1, ListFixture::Row("2.mp3", "/new/"));
        return true;
    };
    QString last;
    QVERIFY(ReplaceRelocate(list.target(), prompt, hooks, last));
    QCOMPARE(prompt.messages(), QStringList{});
    QCOMPARE(prompt.last().kind, FakePrompt::Shown::OpenFile);
    QCOMPARE(list.names(), QString("1,2.mp3,3"));

    ListFixture several(3);
    several.select({1, 2});
    FakePrompt untouched;
    QVERIFY(!ReplaceRelocate(several.target(), untouched, hooks, last));
    QVERIFY(untouched.shown().isEmpty());
    QCOMPARE(several.names(), QString("1,2,3"));
}

void TestFileCommands::refreshRereadsRenumbersAndKeepsCommands() {
    ListFixture list;
    AddRows(list, "/music/", {"a.mp3", "b.mp3", "c.mp3"});
    // Index 1 becomes a command row with no folder; row 0 is marked red, and a.mp3 and b.mp3 get
    // the same order 7.
    list.model.insertRow(1, ListFixture::Row("#STOP", QString()));
    list.model.setState(1, RowCommand, false);
    list.model.setState(0, RowRed, false);
    list.model.setText(0, ColOriginalOrder, "7");
    list.model.setText(2, ColOriginalOrder, "7");
    list.select({1, 3});
    list.changed = false;

    QStringList read;
    // Records each path read and gives every row a length of 60 and the order it is handed.
    const RowMaker makeRow = [&](const QString& path, int order) {
        read << path;
        PlaylistRow row = ListFixture::Row(path.section('/', -1), "/music/");
        row.setText(ColHiddenLen, "60");
        row.setText(ColOriginalOrder, QString::number(order));
        return row;
    };
    QVERIFY(Refresh(list.target(), makeRow));
    // Only file rows are read, each by folder plus name; the command row is skipped.
    QCOMPARE(read, (QStringList{"/music/a.mp3", "/music/b.mp3", "/music/c.mp3"}));
    QCOMPARE(list.names(), QString("a.mp3,#STOP,b.mp3,c.mp3"));
    // Orders become each file row's 1-based position, 1, 3 and 4, replacing both 7s; the command
    // row gets none.
    QCOMPARE(list.column(ColOriginalOrder), QString("1,,3,4"));
    QCOMPARE(list.model.row(0).state, RowNormal);
    QCOMPARE(list.model.row(1).state, RowCommand);
    QCOMPARE(list.model.row(1).text(ColPath), QString());
    // Three rows of 60 seconds give 180.
    QCOMPARE(list.model.totalSeconds(), 180);
    // The selection is dropped, yet changed stays false.
    QVERIFY(list.selected().isEmpty());
    QVERIFY(!list.changed);

    ListFixture empty;
    QVERIFY(!Refresh(empty.target(), makeRow));
}

QTEST_GUILESS_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
