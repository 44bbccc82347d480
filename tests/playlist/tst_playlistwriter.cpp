#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <cstdio>
#include <utility>

#include "core/playlist/addstuff.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/playlistreader.h"
#include "core/playlist/playlistwriter.h"
#include "core/playlist/services.h"
#include "core/util/foldertokens.h"
#include "core/util/fileio.h"
#include "core/util/mediapatterns.h"
#include "core/util/pathbytes.h"
#include "core/util/textfile.h"
#include "fakeprompt.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "platform/appdirs.h"
#include "recordingdesktopshell.h"
#include "testenv.h"

namespace {

const QString kAllFilter = QStringLiteral(
    "M3U Playlist Files (*.m3u;*.m3u8)|*.m3u;*.m3u8|PLS Playlist Files (*.pls)|*.pls|"
    "Bookmark Files (*.bm)|*.bm|List Files (*.lst)|*.lst|All Files (*.*)|*.*");
const QString kRelativeFilter =
    QStringLiteral("M3U Playlist Files (*.m3u;*.m3u8)|*.m3u;*.m3u8|All Files (*.*)|*.*");
const QString kCannotBeRelative = QStringLiteral(
    "This playlist cannot be saved to a relative directory because it points to files at different Root "
    "locations or items that are pointed to incorrectly.");
const QString kPlsAbsolute = QStringLiteral("A PLS type playlist can only be saved with absolute paths.");

QStringList Lines(const QString& path) {
    QStringList lines;
    ReadLinesFile(lines, path);
    return lines;
}

}  // namespace

class TestPlaylistWriter : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void m3uRoundTrip();
    void savingAllRowsWritesWhatTheSelectionSaveWrites();
    void savingABigListWritesWhatTheSelectionSaveWrites();
    void relativeSave_data();
    void relativeSave();
    void relativeSaveOfScatteredItems();
    void plsSaveWithTitlesAndLengths();
    void otherExtensionsWriteLines_data();
    void otherExtensionsWriteLines();
    void secondSaveAsksToReplace();
    void failuresWriteNothing();
    void namesThatAreNotUtf8();
    void querySaveChanges_data();
    void querySaveChanges();
    void playCommands_data();
    void playCommands();
    void playCommandWithOnlyMissingRows();
    void bookmarkExport();
    void bookmarkExportLocatesMissingFile();
    void locateBookmarkFile_data();
    void locateBookmarkFile();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    QString write(const QString& name, const QByteArray& bytes = "audio") {
        TestEnv::writeFile(path(name), bytes);
        return path(name);
    }
    QString copyFixture(const QString& fixture, const QString& name) {
        const QByteArray bytes = TestEnv::readFile(TestEnv::fixture(fixture));
        if (bytes.isEmpty()) return {};
        return write(name, bytes);
    }
    void setUpList(MainList& list) { list.setMediaInfoService(media_.get()); }
    Services services() { return {&prompt_, &shell_, media_.get(), nullptr}; }
    // Saves every row, then every row selected (which goes through the file array); the
    // two files' bytes, or nothing when a save failed.
    std::pair<QByteArray, QByteArray> saveAllThenSelection(MainList& list) {
        prompt_.queueFileName(path("all.m3u"));
        const bool all = SavePlaylist(list, services(), true, false, true);
        list.SelectRange(0, list.count());
        prompt_.queueFileName(path("selected.m3u"));
        const bool selected = SavePlaylist(list, services(), true, false, false);
        if (!all || !selected) return {};
        return {TestEnv::readFile(path("all.m3u")), TestEnv::readFile(path("selected.m3u"))};
    }
    void addFiles(MainList& list, const QStringList& names) {
        for (const QString& n : names) list.AddFile(n.contains(QLatin1Char(':')) ? n : path(n), 0, 0);
    }

    std::unique_ptr<QTemporaryDir> dir_;
    AudioComponent component_;
    std::unique_ptr<MediaInfoService> media_;
    FakePrompt prompt_;
    RecordingDesktopShell shell_;
    QString startFolder_;
};

void TestPlaylistWriter::init() {
    startFolder_ = QDir::currentPath();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QDir::setCurrent(dir_->path());
    media_ = std::make_unique<MediaInfoService>(component_);
    prompt_ = FakePrompt();
    shell_ = RecordingDesktopShell();
}

void TestPlaylistWriter::cleanup() { QDir::setCurrent(startFolder_); }

void TestPlaylistWriter::m3uRoundTrip() {
    MainList list;
    setUpList(list);
    write("music/a.mp3");
    write("music/b.ogg");
    addFiles(list, {"music/a.mp3", "music/b.ogg", "music/gone.mp3"});
    list.AddPLSCommand(QStringLiteral("STOP"), 0);
    list.PlaylistChanged = true;
    QSignalSpy saved(&list, &MainList::playlistSaved);

    const QString target = path("x.m3u");
    prompt_.queueFileName(target);
    QVERIFY(SavePlaylist(list, services(), true, false, true));

    const FileDialogRequest& request = prompt_.last().request;
    QCOMPARE(prompt_.last().kind, FakePrompt::Shown::SaveFile);
    QCOMPARE(request.title, QStringLiteral("Save Playlist..."));
    QCOMPARE(request.filter, kAllFilter);
    QCOMPARE(request.defaultExtension, QStringLiteral("m3u"));
    QCOMPARE(request.proposedName, dir_->path() + QStringLiteral("/playlist"));  // no common folder with STOP

    const QByteArray expected = (path("music/a.mp3") + "\r\n" + path("music/b.ogg") + "\r\n" +
                                 path("music/gone.mp3") + "\r\nSTOP\r\n")
                                    .toUtf8();
    QCOMPARE(TestEnv::readFile(target), expected);
    QCOMPARE(list.CurrentPlaylistPath, target);
    QVERIFY(!list.PlaylistChanged);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(list.WindowCaption(), QStringLiteral("[Karvon] Playlist Editor v3.0B [x.m3u]"));

    MainList back;
    setUpList(back);
    int insertPoint = 0;
    QVERIFY(AddStuff(back, target, false, insertPoint));
    QStringList paths;
    for (int i = 1; i <= back.count(); ++i) paths << back.FullPath(i);
    QCOMPARE(paths, (QStringList{path("music/a.mp3"), path("music/b.ogg"), path("music/gone.mp3")}));
}

void TestPlaylistWriter::savingAllRowsWritesWhatTheSelectionSaveWrites() {
    // Saving every row writes straight from the rows; a selection goes through the file
    // array. With every row selected the two files must be the same bytes.
    MainList list;
    setUpList(list);
    write("music/a.mp3");
    addFiles(list, {"music/a.mp3", QString::fromUtf8("music/Caf\xC3\xA9 \xE2\x82\xAC.mp3"),
                    QString::fromUtf8("music/\xF0\x9F\x8E\xB5/b.ogg"), "d:\\x\\c.mp3"});
    list.AddPLSCommand(QStringLiteral("STOP"), 0);
    list.AddPLSCommand(QString(QChar(0xDC00)) + QStringLiteral("lone.mp3"), 0);

    const auto [all, selected] = saveAllThenSelection(list);
    QVERIFY(!all.isEmpty());
    QCOMPARE(all, selected);
    QVERIFY(all.contains(QString::fromUtf8("/music/Caf\xC3\xA9 \xE2\x82\xAC.mp3\r\n").toUtf8()));
    QCOMPARE(all.count("\r\n"), 6);
}

void TestPlaylistWriter::savingABigListWritesWhatTheSelectionSaveWrites() {
    // A big list is encoded in two halves at once; the halves must join into the same
    // bytes, with odd texts and lines longer than a write chunk on either side.
    MainList list;
    setUpList(list);
    const int n = 20001;
    const QString longName = QString(300000, QLatin1Char('x')) + QStringLiteral(".mp3");
    std::vector<PlaylistRow> rows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        PlaylistRow& row = rows[static_cast<std::size_t>(i)];
        row.setText(ColPath, QStringLiteral("/music/%1/").arg(i / 20));
        row.setText(ColFilename, QStringLiteral("%1.mp3").arg(i));
    }
    const auto name = [&rows](int i, const QString& text) {
        rows[static_cast<std::size_t>(i)].setText(ColFilename, text);
    };
    name(3, QString::fromUtf8("Caf\xC3\xA9.mp3"));
    name(9999, longName);
    name(10000, QString::fromUtf8("\xF0\x9F\x8E\xB5 first of the second half.ogg"));
    name(15000, QString(QChar(0xDC00)) + QStringLiteral("lone.mp3"));
    name(15001, longName);
    name(n - 1, QString::fromUtf8("\xE2\x82\xAC last.mp3"));
    list.model()->insertRowBlock(0, std::move(rows));

    const auto [all, selected] = saveAllThenSelection(list);
    QVERIFY(!all.isEmpty());
    QCOMPARE(all.count("\r\n"), n);
    QVERIFY(all == selected);
    QVERIFY(all.endsWith(QString::fromUtf8("/music/1000/\xE2\x82\xAC last.mp3\r\n").toUtf8()));
}

void TestPlaylistWriter::relativeSave_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("common");
    QTest::addColumn<QStringList>("lines");  // "@" stands for the temporary folder
    QTest::newRow("into the items' folder")
        << QStringList{"music/a.mp3", "music/rock/b.mp3"} << "music/all.m3u"
        << "music" << QStringList{"a.mp3", "rock/b.mp3"};
    QTest::newRow("an item elsewhere stays absolute")
        << QStringList{"music/a.mp3", "music/rock/b.mp3", "x/c.mp3"} << "music/all.m3u"
        << "" << QStringList{"a.mp3", "rock/b.mp3", "@/x/c.mp3"};
    QTest::newRow("into another folder everything stays absolute")
        << QStringList{"music/a.mp3", "music/rock/b.mp3"} << "lists/all.m3u"
        << "music" << QStringList{"@/music/a.mp3", "@/music/rock/b.mp3"};
    QTest::newRow("the folder's name deeper inside is not touched")
        << QStringList{"music/a.mp3", "music/x/music/b.mp3"} << "music/all.m3u"
        << "music" << QStringList{"a.mp3", "x/music/b.mp3"};
}

void TestPlaylistWriter::relativeSave() {
    QFETCH(QStringList, items);
    QFETCH(QString, target);
    QFETCH(QString, common);
    QFETCH(QStringList, lines);
    QDir().mkpath(QFileInfo(path(target)).absolutePath());
    for (const QString& i : items) write(i);
    MainList list;
    setUpList(list);
    addFiles(list, items);
    list.Options.DefSName = QStringLiteral("%1");
    prompt_.queueFileName(path(target));
    QVERIFY(SavePlaylist(list, services(), true, true, true));

    const QString commonFolder = common.isEmpty() ? dir_->path() : path(common);
    const FileDialogRequest& request = prompt_.last().request;
    QCOMPARE(request.filter, kRelativeFilter);
    QCOMPARE(request.proposedName,
             commonFolder + QLatin1Char('/') + QFileInfo(commonFolder).fileName() + ".m3u");
    QVERIFY(prompt_.messages().isEmpty());
    lines.replaceInStrings(QStringLiteral("@"), dir_->path());
    QCOMPARE(Lines(path(target)), lines);
}

void TestPlaylistWriter::relativeSaveOfScatteredItems() {
    MainList list;
    setUpList(list);
    write("a.mp3");
    addFiles(list, {"a.mp3", "d:\\x\\c.mp3"});
    list.SelectRange(0, 2);
    const QString target = path("sel.m3u");
    prompt_.queueFileName(target);
    QVERIFY(SavePlaylist(list, services(), true, true, false));  // the selection save
    QCOMPARE(prompt_.messages(), QStringList{kCannotBeRelative});
    QCOMPARE(prompt_.shown().first().icon, PromptIcon::Information);
    const FileDialogRequest& request = prompt_.last().request;
    QCOMPARE(request.proposedName, dir_->path() + QStringLiteral("/playlist.m3u"));
    QCOMPARE(request.filter, kAllFilter);
    QCOMPARE(Lines(target), (QStringList{path("a.mp3"), "d:\\x\\c.mp3"}));
    QCOMPARE(list.count(), 2);  // the list keeps all its rows
    QCOMPARE(list.CurrentPlaylistPath, target);
}

void TestPlaylistWriter::plsSaveWithTitlesAndLengths() {
    if (TestEnv::fixturesDir().isEmpty()) QSKIP("no audio fixtures");
    MainList list;
    setUpList(list);
    QVERIFY(!copyFixture("cbr_v1.mp3", "m/v1.mp3").isEmpty());
    copyFixture("tagged.flac", "m/t.flac");
    copyFixture("tagged.ogg", "m/t.ogg");
    copyFixture("stereo.wav", "m/Stereo Sound.wav");
    write("m/odd.mp2");
    addFiles(list, {"m/v1.mp3", "m/t.flac", "m/t.ogg", "m/Stereo Sound.wav", "m/gone.mp3", "m/odd.mp2"});
    const QString target = path("m/list.pls");
    prompt_.queueFileName(target);
    QVERIFY(SavePlaylist(list, services(), true, true, true));
    QCOMPARE(prompt_.messages(), QStringList{kPlsAbsolute});
    const QString m = path("m/");
    QCOMPARE(Lines(target), (QStringList{"[playlist]",
                                         "File1=" + m + "v1.mp3",
                                         "Title1=Cbr Title",
                                         "Length1=1",
                                         "File2=" + m + "t.flac",
                                         "Title2=Flac Title",
                                         "Length2=1",
                                         "File3=" + m + "t.ogg",
                                         "Title3=Ogg Title",
                                         "Length3=1",
                                         "File4=" + m + "Stereo Sound.wav",
                                         "Title4=Stereo Sound",
                                         "Length4=1",
                                         "File5=" + m + "gone.mp3",
                                         "Title5=",
                                         "Length5=0",
                                         "File6=" + m + "odd.mp2",
                                         "Title6=",
                                         "Length6=0",
                                         "NumberOfEntries=6",
                                         "Version=2"}));
    PathArray back;
    QVERIFY(ParsePLSPlaylist(target, BuildMediaPatterns(false), back));
    QCOMPARE(back.toStringList(),
             (QStringList{m + "v1.mp3", m + "t.flac", m + "t.ogg", m + "Stereo Sound.wav", m + "gone.mp3"}));
}

void TestPlaylistWriter::otherExtensionsWriteLines_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("m3u8") << "out.m3u8";
    QTest::newRow("lst") << "out.lst";
    QTest::newRow("bm") << "out.bm";
    QTest::newRow("no extension") << "out";
}

void TestPlaylistWriter::otherExtensionsWriteLines() {
    QFETCH(QString, name);
    MainList list;
    setUpList(list);
    write("a.mp3");
    addFiles(list, {"a.mp3", "b.wav"});
    prompt_.queueFileName(path(name));
    QVERIFY(SavePlaylist(list, services(), true, false, true));
    QCOMPARE(TestEnv::readFile(path(name)), (path("a.mp3") + "\r\n" + path("b.wav") + "\r\n").toUtf8());
}

void TestPlaylistWriter::secondSaveAsksToReplace() {
    MainList list;
    setUpList(list);
    write("a.mp3");
    addFiles(list, {"a.mp3"});
    const QString target = path("x.m3u");
    prompt_.queueFileName(target);
    QVERIFY(SavePlaylist(list, services(), true, false, true));
    const QByteArray first = TestEnv::readFile(target);

    addFiles(list, {"b.mp3"});
    list.PlaylistChanged = true;
    prompt_.clear();
    QVERIFY(!SavePlaylist(list, services(), false, false, true));  // unanswered question: cancelled
    QCOMPARE(prompt_.messages(), QStringList{target + " exists, do you want to replace it?"});
    QCOMPARE(prompt_.shown().size(), 1);  // no dialog for a plain Save
    QCOMPARE(TestEnv::readFile(target), first);
    QVERIFY(list.PlaylistChanged);

    prompt_.queueAnswer(PromptAnswer::Yes);
    QVERIFY(SavePlaylist(list, services(), false, false, true));
    QCOMPARE(Lines(target), (QStringList{path("a.mp3"), path("b.mp3")}));
    QVERIFY(!list.PlaylistChanged);
}

void TestPlaylistWriter::failuresWriteNothing() {
    MainList list;
    setUpList(list);
    QVERIFY(!SavePlaylist(list, services(), true, false, true));  // empty list: no dialog, no message
    QVERIFY(prompt_.shown().isEmpty());

    addFiles(list, {"a.mp3"});
    QVERIFY(!SavePlaylist(list, services(), true, false, true));  // dialog cancelled
    QVERIFY(prompt_.messages().isEmpty());

    list.PlaylistChanged = true;
    prompt_.queueFileName(path("no/such/folder/x.m3u"));
    QVERIFY(!SavePlaylist(list, services(), true, false, true));
    QCOMPARE(prompt_.messages(), QStringList{"Unable to write to the specified file."});
    QCOMPARE(prompt_.last().icon, PromptIcon::Critical);
    QVERIFY(list.CurrentPlaylistPath.isEmpty());
    QVERIFY(list.PlaylistChanged);

    // A file whose name holds a line break is listed, but a save cannot write it as one
    // line: the row is reported and the old file stays.
    write("lines/a.mp3");
    write("lines/two\nlines.mp3");
    MainList broken;
    setUpList(broken);
    int insertPoint = 0;
    QVERIFY(AddStuff(broken, path("lines"), false, insertPoint));
    QCOMPARE(broken.count(), 2);
    const QString target = path("kept.m3u");
    QVERIFY(TestEnv::writeFile(target, "old\r\n"));
    prompt_.clear();
    prompt_.queueAnswer(PromptAnswer::Yes);  // replace the existing file
    prompt_.queueFileName(target);
    QVERIFY(!SavePlaylist(broken, services(), true, false, true));
    QCOMPARE(prompt_.last().icon, PromptIcon::Critical);
    QVERIFY(prompt_.last().text.endsWith(path("lines/two\nlines.mp3")));
    QCOMPARE(TestEnv::readFile(target), QByteArray("old\r\n"));
}

// "caf\xE9.mp3" on disc is not valid UTF-8: it is listed by the folder walk, read, saved
// with its own bytes, found again from that playlist and from a Windows-1252 one, and
// renamed exactly.
void TestPlaylistWriter::namesThatAreNotUtf8() {
    QVERIFY(QDir().mkpath(path("odd")));
    const QByteArray folder = QFile::encodeName(path("odd")) + '/';
    const QByteArray name = folder + "caf\xe9.mp3";
    QVERIFY(QFile::copy(TestEnv::fixture("cbr_v1.mp3"), path("odd/plain.mp3")));
    QVERIFY(::rename(QFile::encodeName(path("odd/plain.mp3")).constData(), name.constData()) == 0);
    const QString text = PathFromBytes(name);

    MainList list;
    setUpList(list);
    int insertPoint = 0;
    QVERIFY(AddStuff(list, path("odd"), false, insertPoint));
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.model()->fullPath(0), text);
    QCOMPARE(int(list.model()->row(0).state), int(RowNormal));
    QCOMPARE(list.model()->row(0).text(ColTitle), QStringLiteral("Cbr Title"));

    prompt_.queueFileName(path("odd.m3u"));
    QVERIFY(SavePlaylist(list, services(), true, false, true));
    QCOMPARE(TestEnv::readFile(path("odd.m3u")), name + "\r\n");

    // The saved playlist, and one written on Windows in Windows-1252, lead back to the file.
    QVERIFY(TestEnv::writeFile(path("win.m3u"), "odd\\caf\xe9.mp3\r\n"));
    for (const char* playlist : {"odd.m3u", "win.m3u"}) {
        MainList again;
        setUpList(again);
        insertPoint = 0;
        QVERIFY(AddStuff(again, path(QLatin1String(playlist)), false, insertPoint));
        QCOMPARE(again.count(), 1);
        QCOMPARE(int(again.model()->row(0).state), int(RowNormal));
        QCOMPARE(PathToBytes(again.model()->fullPath(0)).endsWith("odd/caf\xe9.mp3"), true);
    }

    // Renamed and back, byte for byte.
    const QString renamed = PathFromBytes(folder + "caf\xe9 2.mp3");
    QVERIFY(RenameFile(text, renamed));
    QVERIFY(QFile::exists(QFile::decodeName(folder + "caf\xef\xbf\xbd 2.mp3")) == false);
    struct stat st {};
    QVERIFY(::stat((folder + "caf\xe9 2.mp3").constData(), &st) == 0);
    QVERIFY(RenameFile(renamed, text));
    QVERIFY(::stat(name.constData(), &st) == 0);
}

void TestPlaylistWriter::querySaveChanges_data() {
    QTest::addColumn<bool>("atExit");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("answer");  // -1: not asked
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("saved");
    QTest::newRow("unchanged") << false << false << 3 << -1 << true << false;
    QTest::newRow("empty list") << false << true << 0 << -1 << true << false;
    QTest::newRow("exit with a list that comes back") << true << true << 3 << -1 << true << false;
    QTest::newRow("exit with a list too big to come back")
        << true << true << 5 << int(PromptAnswer::No) << true << false;
    QTest::newRow("yes saves") << false << true << 3 << int(PromptAnswer::Yes) << true << true;
    QTest::newRow("no discards") << false << true << 3 << int(PromptAnswer::No) << true << false;
    QTest::newRow("cancel keeps") << false << true << 3 << int(PromptAnswer::Cancel) << false << false;
}

void TestPlaylistWriter::querySaveChanges() {
    QFETCH(bool, atExit);
    QFETCH(bool, changed);
    QFETCH(int, rows);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(bool, saved);
    MainList list;
    setUpList(list);
    list.Options.RESPLAYLIST = true;
    list.Options.PLSIZE = 4;
    for (int i = 0; i < rows; ++i) list.AddPLSCommand(QString::number(i), 0);
    list.PlaylistChanged = changed;
    if (answer >= 0) prompt_.queueAnswer(PromptAnswer(answer));
    const QString target = path("saved.m3u");
    if (saved) prompt_.queueFileName(target);
    QCOMPARE(QuerySaveChanges(list, services(), atExit), result);
    if (answer >= 0) {
        QCOMPARE(prompt_.shown().first().text,
                 QStringLiteral("Do you want to save the current playlist first?"));
        QCOMPARE(prompt_.shown().first().buttons, PromptButtons::YesNoCancel);
    } else {
        QVERIFY(prompt_.shown().isEmpty());
    }
    QCOMPARE(QFileInfo::exists(target), saved);
}

void TestPlaylistWriter::playCommands_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("selected");  // 0-based rows
    QTest::addColumn<QStringList>("played");   // in order; "A/*" = files of A grouped by pattern
    // Rows: A/1.mp3, B/2.mp3, A/3.mp3, C/4.wav, C/5.mp3, A/gone.mp3
    QTest::newRow("selected, missing left out")
        << int(PlayMode::Selected) << QList<int>{0, 5, 3} << QStringList{"A/1.mp3", "C/4.wav"};
    QTest::newRow("from the first selected row") << int(PlayMode::FromFirstSelected) << QList<int>{2, 4}
                                                 << QStringList{"A/3.mp3", "C/4.wav", "C/5.mp3"};
    QTest::newRow("nothing selected plays the list")
        << int(PlayMode::Selected) << QList<int>{}
        << QStringList{"A/1.mp3", "B/2.mp3", "A/3.mp3", "C/4.wav", "C/5.mp3"};
    QTest::newRow("folders A, B, A, C")
        << int(PlayMode::Folders) << QList<int>{0, 1, 2, 3}
        << QStringList{"A/1.mp3|A/3.mp3", "A/x.wav", "B/2.mp3", "C/5.mp3", "C/4.wav"};
}

void TestPlaylistWriter::playCommands() {
    QFETCH(int, mode);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, played);
    for (const char* f : {"A/1.mp3", "B/2.mp3", "A/3.mp3", "C/4.wav", "C/5.mp3", "A/x.wav", "A/notes.txt"})
        write(QLatin1String(f));
    MainList list;
    setUpList(list);
    addFiles(list, {"A/1.mp3", "B/2.mp3", "A/3.mp3", "C/4.wav", "C/5.mp3", "A/gone.mp3"});
    for (int r : selected) list.SelectRange(r, r + 1);

    PrevM3U(list, services(), PlayMode(mode));
    const QString temporary = AppDirs::DataDir() + QStringLiteral("krvple_tp.m3u");
    QCOMPARE(TemporaryPlaylistPath(), temporary);
    QVERIFY(temporary.startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    QCOMPARE(shell_.opened, QStringList{temporary});
    QStringList lines = Lines(temporary);
    // Files of one folder and pattern come in file-system order: compare those as sets.
    for (const QString& group : played) {
        const QStringList names = group.split(QLatin1Char('|'));
        QVERIFY2(lines.size() >= names.size(), qPrintable(group));
        QStringList got = lines.mid(0, names.size());
        lines = lines.mid(names.size());
        QStringList want;
        for (const QString& n : names) want << path(n);
        got.sort();
        want.sort();
        QCOMPARE(got, want);
    }
    QVERIFY(lines.isEmpty());
    QVERIFY(prompt_.messages().isEmpty());
}

void TestPlaylistWriter::playCommandWithOnlyMissingRows() {
    MainList list;
    setUpList(list);
    addFiles(list, {"gone.mp3", "also gone.mp3"});
    list.SelectRange(0, 2);
    PrevM3U(list, services(), DoubleClickPlayMode(list));
    QVERIFY(shell_.opened.isEmpty());
    QCOMPARE(prompt_.messages(),
             QStringList{"You cannot preview the item(s) because they are pointed to incorrectly.\n"
                         "Use 'Purge Playlist Entries' to remove or relocate the missing items.."});
    QCOMPARE(prompt_.last().icon, PromptIcon::Warning);

    list.Options.DBLCLKACTN = false;
    QCOMPARE(DoubleClickPlayMode(list), PlayMode::FromFirstSelected);
}

void TestPlaylistWriter::bookmarkExport() {
    if (TestEnv::fixturesDir().isEmpty()) QSKIP("no audio fixtures");
    MainList list;
    setUpList(list);
    const QString tagged = copyFixture("cbr_both.mp3", "m/tagged.mp3");
    const QString untagged = copyFixture("cbr_none.mp3", "m/my old song.mp3");
    const QString wav = copyFixture("stereo.wav", "m/a wave.wav");
    addFiles(list, {"m/tagged.mp3", "m/my old song.mp3", "m/a wave.wav", "m/GONE TUNE.mp3"});
    const QString bookmarks = write("winamp.bm", "old\r\ncontent\r\n");
    list.Options.BookmarkFilePath = bookmarks;

    QVERIFY(ExportWinampBookmarks(list, services()));
    QCOMPARE(
        prompt_.messages(),
        (QStringList{"The program just created a backup of the Bookmark file as " + bookmarks + ".bak",
                     "The Bookmark file was successfully updated. You may need to restart WinAmp to view the "
                     "changes."}));
    QCOMPARE(TestEnv::readFile(bookmarks + ".bak"), QByteArray("old\r\ncontent\r\n"));
    QCOMPARE(Lines(bookmarks), (QStringList{tagged, "Cbr Title - Cbr Artist", untagged, "My Old Song", wav,
                                            "A Wave", path("m/GONE TUNE.mp3"), "Gone Tune"}));

    // Read back as the bookmark import does: the titles drop out.
    PathArray back;
    QVERIFY(ReadM3UPlaylist(bookmarks, BuildMediaPatterns(false), back));
    QCOMPARE(back.toStringList(), (QStringList{tagged, untagged, wav, path("m/GONE TUNE.mp3")}));
}

void TestPlaylistWriter::bookmarkExportLocatesMissingFile() {
    MainList list;
    setUpList(list);
    QVERIFY(!ExportWinampBookmarks(list, services()));
    QVERIFY(prompt_.messages().first().startsWith(
        "The function cannot be performed because there are no Playlist items!"));
    prompt_.clear();

    addFiles(list, {"a.mp3"});
    list.Options.BookmarkFilePath = path("nowhere/winamp.bm");
    const QString chosen = write("found.bm", "x\r\n");
    prompt_.queueFileName(chosen);
    QVERIFY(ExportWinampBookmarks(list, services()));
    QCOMPARE(prompt_.messages().first(),
             QStringLiteral(
                 "Could not find the Bookmark file, please locate it. You will only need to do this once."));
    QCOMPARE(list.Options.BookmarkFilePath, chosen);
    QCOMPARE(Lines(chosen), (QStringList{path("a.mp3"), "A"}));
    QVERIFY(QFileInfo::exists(chosen + ".bak"));
}

void TestPlaylistWriter::locateBookmarkFile_data() {
    QTest::addColumn<QString>("chosen");  // "" cancels
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancel") << "" << false << "";
    QTest::newRow("missing") << "nope.bm" << false << "@/nope.bm is not valid.";
    QTest::newRow("folder") << "sub" << false << "@/sub is not valid.";
    QTest::newRow("other file") << "list.txt" << false << "@/list.txt is not a valid filename";
    QTest::newRow("bookmark file") << "mine.BM" << true << "";
    QTest::newRow("m3u file") << "mine.m3u" << true << "";
}

void TestPlaylistWriter::locateBookmarkFile() {
    QFETCH(QString, chosen);
    QFETCH(bool, result);
    QFETCH(QString, message);
    write("list.txt");
    write("mine.BM");
    write("mine.m3u");
    QDir(dir_->path()).mkdir("sub");
    MainList list;
    setUpList(list);
    if (!chosen.isEmpty()) prompt_.queueFileName(path(chosen));
    QCOMPARE(LocateBookmarkFile(list, services()), result);
    const FileDialogRequest& request = prompt_.shown().first().request;
    QCOMPARE(request.proposedName, QStringLiteral("winamp.bm"));
    QCOMPARE(request.filter, QStringLiteral("Bookmark Files (*.bm)|*.bm|"));
    QCOMPARE(request.defaultExtension, QStringLiteral("bm"));
    message.replace(QStringLiteral("@"), dir_->path());
    QCOMPARE(prompt_.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(list.Options.BookmarkFilePath, result ? path(chosen) : QString());
}

QTEST_GUILESS_MAIN(TestPlaylistWriter)
#include "tst_playlistwriter.moc"
