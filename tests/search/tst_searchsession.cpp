// The search over a real list: which rows a text finds under which options, stepping and
// wrapping, the history, select-all as one selection change, and rows removed, moved or
// edited while the tool is open.
#include <QSignalSpy>
#include <QTest>

#include "core/playlist/mainlist.h"
#include "tools/search/searchsession.h"

namespace {

// One playlist row as UTF-8 literals, one for each column that Row fills in.
struct RowSpec {
    const char* path;
    const char* name;
    const char* title;
    const char* artist;
    const char* album;
    const char* time;
};

// Rows chosen so that each option changes the answer: "beat" in a title, a folder, an artist
// and an album, in several cases, and a time text.
const RowSpec kRows[] = {
    {"/m/pop/", "a.mp3", "Beat It", "Jackson", "Thriller", "4:18"},
    {"/m/x/", "b.mp3", "Upbeat", "Someone", "Other", "3:07"},
    {"/m/beats/", "c.mp3", "Song", "Band", "Record", "2:00"},
    {"/m/y/", "d.mp3", "Nothing", "Beatles", "Help", "2:19"},
    {"/m/y/", "e.mp3", "Quiet", "Nobody", "BEAT", "1:00"},
    {"/m/z/", "f.mp3", "Calm", "Nobody", "Still", "5:00"},
};

// Sets six columns from the spec; any column not listed here keeps whatever a default PlaylistRow
// holds.
PlaylistRow Row(const RowSpec& spec) {
    PlaylistRow r;
    r.setText(ColPath, QString::fromUtf8(spec.path));
    r.setText(ColFilename, QString::fromUtf8(spec.name));
    r.setText(ColTitle, QString::fromUtf8(spec.title));
    r.setText(ColArtist, QString::fromUtf8(spec.artist));
    r.setText(ColAlbum, QString::fromUtf8(spec.album));
    r.setText(ColTime, QString::fromUtf8(spec.time));
    return r;
}

// Inserts all six rows at position 0 as one block, so in a fresh list row n holds kRows[n].
void Fill(MainList& list) {
    std::vector<PlaylistRow> rows;
    for (const RowSpec& spec : kRows) rows.push_back(Row(spec));
    list.model()->insertRowBlock(0, std::move(rows));
}

// Clearing first makes the given rows the whole selection, and an empty list leaves nothing
// selected. Each row is selected whole through its column-0 index with the Rows flag.
void Select(MainList& list, const QList<int>& rows) {
    list.selectionModel()->clearSelection();
    for (int row : rows)
        list.selectionModel()->select(list.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Copies SelectedRows into a QList so QCOMPARE can check it against QList<int> literals.
QList<int> Selected(const MainList& list) {
    QList<int> rows;
    for (int row : list.SelectedRows()) rows.append(row);
    return rows;
}

// Starts from the default options and ticks exactly the columns whose caption equals one of the
// given captions, compared with qstrcmp. Only({}) therefore unticks every column, and the fields
// other than columns keep their defaults.
SearchOptions Only(std::initializer_list<const char*> captions) {
    SearchOptions o;
    for (std::size_t i = 0; i < SearchColumns.size(); ++i) {
        o.columns[i] = false;
        for (const char* caption : captions)
            if (qstrcmp(caption, SearchColumns[i].caption) == 0) o.columns[i] = true;
    }
    return o;
}

}  // namespace

// Lets SearchOptions serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(SearchOptions)

class TestSearchSession : public QObject {
    Q_OBJECT
private slots:
    void matches_data();
    void matches();
    void steppingWrapsAndSelects();
    void historyAndEnabling();
    void selectAllIsOneSelectionChange();
    void rowsChangedWhileOpen();
    void reselectOriginalFollowsTheRows();
};

void TestSearchSession::matches_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<SearchOptions>("options");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("expected");
    // Judged by the rows below, the defaults search title, folder, artist and album, ignore case,
    // and leave out time.
    const SearchOptions defaults;
    SearchOptions caseSensitive;
    caseSensitive.caseSensitive = true;
    SearchOptions onlySelected;
    onlySelected.onlySelected = true;
    // Title is the only ticked column, and matching is case sensitive.
    SearchOptions titleCase = Only({"Title"});
    titleCase.caseSensitive = true;

    // Row 0 matches in its title, row 1 in "Upbeat", row 2 in its folder "/m/beats/", row 3 in its
    // artist and row 4 in "BEAT". Row 5 holds no "beat" anywhere.
    QTest::newRow("any case in title, folder, artist, album")
        << "beat" << defaults << QList<int>{} << QList<int>{0, 1, 2, 3, 4};
    // Only "Beat It" and "Beatles" contain "Beat" in this case. "Upbeat" and "BEAT" fail.
    QTest::newRow("case sensitive") << "Beat" << caseSensitive << QList<int>{} << QList<int>{0, 3};
    QTest::newRow("case sensitive, title only") << "Beat" << titleCase << QList<int>{} << QList<int>{0};
    QTest::newRow("time is not searched by default") << "3:07" << defaults << QList<int>{} << QList<int>{};
    QTest::newRow("time ticked") << "3:07" << Only({"Time"}) << QList<int>{} << QList<int>{1};
    QTest::newRow("folder only") << "beat" << Only({"Folder"}) << QList<int>{} << QList<int>{2};
    QTest::newRow("only selected, none selected") << "beat" << onlySelected << QList<int>{} << QList<int>{};
    // Of the selected rows 1, 3 and 5, only 1 and 3 hold "beat".
    QTest::newRow("only selected") << "beat" << onlySelected << QList<int>{1, 3, 5} << QList<int>{1, 3};
    QTest::newRow("no column ticked") << "beat" << Only({}) << QList<int>{} << QList<int>{};
    QTest::newRow("found nowhere") << "zzz" << defaults << QList<int>{} << QList<int>{};
}

// The selection is made before the session exists, and the options are set after the text.
// search() returns the match count, and the caption then reports that count.
void TestSearchSession::matches() {
    QFETCH(QString, text);
    QFETCH(SearchOptions, options);
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, expected);
    MainList list;
    Fill(list);
    Select(list, selected);
    SearchSession session(list);
    session.open();
    session.setText(text);
    session.setOptions(options);
    QCOMPARE(session.search(), int(expected.size()));
    QCOMPARE(session.matchRows(), expected);
    QCOMPARE(session.caption(), QStringLiteral("Found: %1 Items.").arg(expected.size()));
}

// No search() call comes first: the first step runs the search itself. "nobody" is the artist of
// rows 4 and 5, and position() counts from 1.
void TestSearchSession::steppingWrapsAndSelects() {
    MainList list;
    Fill(list);
    SearchSession session(list);
    QSignalSpy scrolled(&list, &MainList::scrollToRowRequested);
    session.open();
    session.setText(QStringLiteral("nobody"));  // rows 4 and 5
    session.stepUp();                           // from 0 up goes to the last
    QCOMPARE(session.position(), 2);
    QCOMPARE(Selected(list), QList<int>{5});
    QCOMPARE(session.caption(), QStringLiteral("Selected: 2/2 Items."));
    // With row 5 selected, the scroll request's first argument is 6.
    QCOMPARE(scrolled.constLast().at(0).toInt(), 6);
    session.stepUp();
    QCOMPARE(Selected(list), QList<int>{4});
    session.stepUp();  // from the first up to the last
    QCOMPARE(Selected(list), QList<int>{5});
    session.stepDown();  // from the last down to the first
    QCOMPARE(session.position(), 1);
    QCOMPARE(Selected(list), QList<int>{4});
    QCOMPARE(session.caption(), QStringLiteral("Selected: 1/2 Items."));
}

// The commands follow the text, not the results. They turn on as soon as a text is typed, and a
// step that finds nothing turns them off again, records no history and selects nothing.
void TestSearchSession::historyAndEnabling() {
    MainList list;
    Fill(list);
    SearchSession session(list);
    session.open();
    QVERIFY(!session.commandsEnabled());
    session.setText(QStringLiteral("zzz"));
    QVERIFY(session.commandsEnabled());  // a text is there: the commands may search
    QCOMPARE(session.caption(), QStringLiteral("Search Playlist..."));
    session.stepDown();
    QVERIFY(!session.commandsEnabled());
    QVERIFY(session.history().isEmpty());
    QVERIFY(Selected(list).isEmpty());
    session.setText(QStringLiteral("beat"));
    session.selectAll();
    session.setText(QStringLiteral("Beat"));
    session.search();
    session.setText(QStringLiteral("beat"));
    session.search();
    // The history keeps its entries in the order they were first searched. Case makes two texts
    // distinct, and repeating "beat" adds no second entry.
    QCOMPARE(session.history(), (QStringList{"beat", "Beat"}));
    session.setText(QString());
    session.stepDown();
    QCOMPARE(session.caption(), QStringLiteral("Enter a search string..."));
    QVERIFY(!session.commandsEnabled());
}

// Builds 2000 rows by cycling kRows, so the match count can be checked against a large, repeating
// pattern.
void TestSearchSession::selectAllIsOneSelectionChange() {
    MainList list;
    std::vector<PlaylistRow> rows;
    for (int i = 0; i < 2000; ++i) {
        PlaylistRow r = Row(kRows[i % 6]);
        rows.push_back(std::move(r));
    }
    list.model()->insertRowBlock(0, std::move(rows));
    Select(list, {1});
    SearchSession session(list);
    session.open();
    session.setText(QStringLiteral("beat"));
    // The spies are created after setText, so they count only what selectAll emits.
    QSignalSpy changes(list.selectionModel(), &QItemSelectionModel::selectionChanged);
    QSignalSpy refreshed(&list, &MainList::selectionViewsUpdated);
    session.selectAll();
    QCOMPARE(changes.size(), 1);
    QCOMPARE(refreshed.size(), 1);
    QCOMPARE(Selected(list), session.matchRows());
    QCOMPARE(session.matchCount(), 2000 / 6 * 5 + 2000 % 6);  // 5 of every 6 rows, the tail's 2 included
}

// Row 0 is the first "beat" match, and a step that has just searched leaves no search due.
void TestSearchSession::rowsChangedWhileOpen() {
    MainList list;
    Fill(list);
    SearchSession session(list);
    session.open();
    session.setText(QStringLiteral("beat"));
    session.stepDown();
    QCOMPARE(Selected(list), QList<int>{0});
    QVERIFY(!session.searchDue());

    // Reversed: the matches follow their rows, and the next step searches afresh.
    list.model()->reorder({5, 4, 3, 2, 1, 0});
    // Reversing moves matches 0 to 4 to rows 5 to 1 in the same order, without searching again.
    QCOMPARE(session.matchRows(), (QList<int>{5, 4, 3, 2, 1}));
    QVERIFY(session.searchDue());
    session.stepDown();
    // The fresh search returns the matches in row order, and the step starts again from the first
    // match.
    QCOMPARE(session.matchRows(), (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(Selected(list), QList<int>{1});

    // Removed: dropped from the matches at once; the next step never selects a stale row.
    list.model()->removeRowList({1, 2});
    // After the reversal the list runs f, e, d, c, b, a. Removing rows 1 and 2 leaves f, c, b, a,
    // whose matches c, b and a sit at rows 1, 2 and 3.
    QCOMPARE(session.matchRows(), (QList<int>{1, 2, 3}));
    session.stepDown();
    QCOMPARE(session.matchCount(), 3);
    QCOMPARE(Selected(list), QList<int>{1});
    QCOMPARE(session.caption(), QStringLiteral("Selected: 1/3 Items."));

    // A text edited in place counts as a change too.
    list.model()->setText(2, ColTitle, QStringLiteral("quiet"));
    list.model()->setText(2, ColArtist, QStringLiteral("x"));
    list.model()->setText(2, ColPath, QStringLiteral("/m/x/"));
    list.model()->setText(2, ColAlbum, QStringLiteral("x"));
    session.selectAll();
    QCOMPARE(session.matchCount(), 2);
}

// The original selection is {0, 2, 5}. After the reversal those rows sit at 5, 3 and 0, and
// removing row 3 drops one of them and shifts row 5 to 4. That gives {0, 4}.
void TestSearchSession::reselectOriginalFollowsTheRows() {
    MainList list;
    Fill(list);
    Select(list, {0, 2, 5});
    SearchSession session(list);
    session.open();
    session.setText(QStringLiteral("nobody"));
    session.selectAll();
    QCOMPARE(Selected(list), (QList<int>{4, 5}));
    list.model()->reorder({5, 4, 3, 2, 1, 0});  // original rows now at 5, 3, 0
    list.model()->removeRowList({3});           // the old row 2 is gone
    session.reselectOriginal();
    QCOMPARE(Selected(list), (QList<int>{0, 4}));
    QVERIFY(session.searchDue());
}

QTEST_GUILESS_MAIN(TestSearchSession)
#include "tst_searchsession.moc"
