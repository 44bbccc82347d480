// The tag editor's window, offscreen, over a real main list of real files: the File
// Information rows, copy from one MP3 and paste into ten, Update with its question, the
// lyrics question's Cancel, read-only files, the track check, the field shortcuts and the
// picture file left for a viewer.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "core/playlist/mainlist.h"
#include "core/playlist/playlistcolumns.h"
#include "core/settings/krvplesettings.h"
#include "fakeprompt.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "recordingdesktopshell.h"
#include "richmp3.h"
#include "testenv.h"
#include "tools/tageditor/tagsheet.h"
#include "tools/tageditor/ui/tageditorwindow.h"
#include "tools/tageditor/ui/tagpanes.h"
#include "widgets/panelstack.h"

namespace {

// The exact text Update asks before it writes every tag; tests compare the recorded prompt against
// it word for word.
const QString kUpdateQuestion =
    "This will update all available tags for the current file type. Click OK to continue...\n"
    "If you wish to update one tag only e.g. Images, click 'Update Now' in the tag pane";

// Holds one tag editor window over a real main list of copied files, with fakes for prompts and
// the desktop; members are declared in dependency order, so media follows component, and window,
// declared last, is destroyed first while the list and settings it uses still exist.
struct Editor {
    QTemporaryDir dir;
    AudioComponent component;
    MediaInfoService media{component};
    FakePrompt prompt;
    RecordingDesktopShell shell;
    KrvpleSettings settings;
    MainList list;
    QStringList commands;
    std::unique_ptr<TagEditorWindow> window;

    // The genre and picture type lists are built before the window is created, and ShowPrompts is
    // on so every question the window asks reaches FakePrompt.
    Editor() {
        media.BuildGenreList();
        media.BuildPictureTypeList();
        list.setMediaInfoService(&media);
        settings.ShowPrompts = true;
        Services services;
        services.prompt = &prompt;
        services.shell = &shell;
        services.media = &media;
        // The callback records the number of each command id the window asks to be run, instead of
        // running anything.
        window = std::make_unique<TagEditorWindow>(
            list, services, settings, dir.path() + "/data/",
            [this](CommandId id) { commands << QString::number(int(id)); }, nullptr);
        // The data folder in the temporary folder receives the picture files the window writes.
        QDir().mkpath(dir.path() + "/data");
    }
    QString add(const char* fixture, const QString& name) {
        const QString path = dir.filePath(name);
        QFile::copy(TestEnv::fixture(fixture), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // The copy is made writable by its owner so each test edits its own file whatever the
        // fixture's permissions; the path is returned for later checks.
        list.AddFile(path, 0, 0);
        return path;
    }
    // Selects whole rows and then makes the first row given the current index without changing the
    // selection; rows must not be empty, because its first element is read.
    void select(std::initializer_list<int> rows) {
        list.selectionModel()->clearSelection();
        for (int row : rows)
            list.selectionModel()->select(list.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list.selectionModel()->setCurrentIndex(list.model()->index(*rows.begin(), 0), QItemSelectionModel::NoUpdate);
    }
    template <typename T>
    T* get(const char* name) {
        T* widget = window->findChild<T*>(QLatin1String(name));
        // A renamed or missing control stops the test run with its name instead of crashing on a
        // null pointer.
        if (!widget) qFatal("no control %s", name);
        return widget;
    }
    // Flattens the File Information tree into "name|value" strings, one per top-level row, so rows
    // compare as plain text; a row without a value ends in "|".
    QStringList infoRows() {
        QStringList rows;
        auto* info = get<QTreeWidget>("lstCurFileInfo");
        for (int i = 0; i < info->topLevelItemCount(); ++i)
            rows << info->topLevelItem(i)->text(0) + "|" + info->topLevelItem(i)->text(1);
        return rows;
    }
    void trigger(const char* action) { window->findChild<QAction*>(QLatin1String(action))->trigger(); }
    void doubleClick(QWidget* widget) { QTest::mouseDClick(widget, Qt::LeftButton); }
    // Typing key by key makes the edit react as it would to a user, unlike setText.
    void type(const char* name, const QString& text) {
        auto* edit = get<QLineEdit>(name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
};

// Reads a file's tags straight from the file, apart from the window, using scratch for the picture
// data written on the way.
TagSheet Read(MediaInfoService& media, const QString& path, const QString& scratch) {
    TagSheet sheet;
    ReadTagSheet(media, path, scratch, sheet, nullptr);
    return sheet;
}

}  // namespace

class TestTagEditorWindow : public QObject {
    Q_OBJECT

private slots:
    void singleFileRowsAndPanes();
    void mixedSelectionDisablesTheTags();
    void copyOnePasteIntoTenAndUpdate();
    void pasteWithoutCopyWarns();
    void updateQuestionCancelWritesNothing();
    void lyricsQuestionCancelStopsTheUpdate();
    void trackIsRefusedWithOneMessage();
    void readOnlyFileMessages();
    void fieldShortcuts();
    void openedPictureIsKeptUntilTheNextRead();
};

void TestTagEditorWindow::singleFileRowsAndPanes() {
    Editor e;
    e.add("cbr_both.mp3", "song.mp3");
    e.add("stereo.wav", "tone.wav");
    e.select({0});
    e.window->openOn(TagEditorWindow::MediaFileTagsPage);
    // For this MP3 the window reports edit type 1, and the file's own rows come first.
    QCOMPARE(e.window->editType(), 1);
    const QStringList rows = e.infoRows();
    QCOMPARE(rows.mid(0, 2), (QStringList{"Basic Info|", "FileName|song.mp3"}));
    QVERIFY(rows.contains("Media Type|MPEG Layer 3 Audio File"));
    QVERIFY(rows.contains("Bitrate|128 kbps"));
    QCOMPARE(e.get<QLineEdit>("txtV1Title")->text(), QString("Cbr Title"));
    QCOMPARE(e.get<QLineEdit>("txtV2Artist")->text(), QString("Cbr Artist"));
    auto* tabs = e.get<QTabWidget>("FileInfoMainTab");
    // Opening on the tags page lands on tab 1 for an MP3, with the images pane shown and the Ogg
    // pane hidden.
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(e.window->panes()->stack()->isPanelShown(TagPanes::ImagesPane));
    QVERIFY(!e.window->panes()->stack()->isPanelShown(TagPanes::OggPane));

    // A WAV file: its rows, the File Information page and no tags.
    e.select({1});
    // Reload reads the new selection; for the WAV it reports type 5, falls back to tab 0 and
    // disables the tags tab.
    e.trigger("actReload");
    QCOMPARE(e.window->editType(), 5);
    QVERIFY(e.infoRows().contains("FormatID|1"));
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(!tabs->isTabEnabled(1));
    QCOMPARE(e.get<QLabel>("lblTagInfo")->text(),
             QString("No tags are available for this type or different file types are selected"));
}

void TestTagEditorWindow::mixedSelectionDisablesTheTags() {
    Editor e;
    // Three MP3 copies and one Ogg give four items of two types, which the window must refuse to
    // edit together.
    for (int i = 0; i < 3; ++i) e.add("cbr_both.mp3", QString("m%1.mp3").arg(i));
    e.add("tagged.ogg", "o.ogg");
    e.select({0, 1, 2, 3});
    e.window->openOn(TagEditorWindow::MediaFileTagsPage);
    QCOMPARE(e.window->editType(), 0);
    const QStringList rows = e.infoRows();
    QCOMPARE(rows.first(), QString("Multiple Files Selected|"));
    QVERIFY(rows.contains("Items Selected|4"));
    QVERIFY(rows.contains("All Items of same Type|No"));
    // The warning fills the last three rows, with empty names on the two continuation rows.
    QCOMPARE(rows.mid(rows.size() - 3),
             (QStringList{"!!Warning!!|The Tag Editor can only update", "|multiple files if they are of the same",
                          "|media type. Please check the selection"}));
    QVERIFY(!e.get<QTabWidget>("FileInfoMainTab")->isTabEnabled(1));
}

void TestTagEditorWindow::copyOnePasteIntoTenAndUpdate() {
    Editor e;
    const QString source = e.add("cbr_none.mp3", "rich.mp3");
    // The untagged copy becomes the rich source only after it is in the list, at row 0.
    QVERIFY(RichMp3::Write(source));
    QStringList targets;
    // Odd and even targets come from two different fixtures, so the paste has to replace two
    // different sets of existing tags.
    for (int i = 0; i < 10; ++i) targets << e.add(i % 2 ? "cbr_v1.mp3" : "vbr_both.mp3", QString("t%1.mp3").arg(i));
    e.select({0});
    e.window->openOn(TagEditorWindow::MediaFileTagsPage);
    // Copy takes the tags of the single selected file; the selection then moves to the ten targets
    // at rows 1 to 10.
    e.trigger("actCopy");

    e.select({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    e.trigger("actReload");
    QCOMPARE(e.window->editType(), 1);
    // This note row appears when several items of the same type are selected.
    QVERIFY(e.infoRows().contains("Note:|To update the tags of multiple items"));
    e.trigger("actPaste");
    QCOMPARE(e.get<QLineEdit>("txtV2Title")->text(), QString("Rich Title \u00e9\u4e2d"));
    e.prompt.queueAnswer(PromptAnswer::Ok);
    e.trigger("actUpdate");
    // One question covers the whole batch: ten files, exactly one recorded message.
    QCOMPARE(e.prompt.messages(), QStringList{kUpdateQuestion});

    // The same scratch file serves each read below and is overwritten every time.
    const QString scratch = e.dir.filePath("scratch.bmp");
    const TagSheet expected = Read(e.media, source, scratch);
    // targets[i] sits at list row i + 1, because row 0 holds the source.
    for (int i = 0; i < targets.size(); ++i) {
        const TagSheet got = Read(e.media, targets[i], scratch);
        QCOMPARE(got.id3v1.Title, expected.id3v1.Title);
        QCOMPARE(got.id3v1.GenreID, expected.id3v1.GenreID);
        QCOMPARE(got.id3v2.Title, expected.id3v2.Title);
        QCOMPARE(got.id3v2.Textwriter, expected.id3v2.Textwriter);
        QCOMPARE(got.id3v2.Lyrics, expected.id3v2.Lyrics);
        QCOMPARE(got.comments, expected.comments);
        for (int type = 0; type < kPictureTypeCount; ++type) {
            // Every picture slot must match in presence, and a present picture must decode to the
            // source's size, so a 300x200 cover cannot have been replaced by a smaller image.
            QCOMPARE(got.pictures[size_t(type)].present(), expected.pictures[size_t(type)].present());
            // The full-size picture, never the preview.
            if (got.pictures[size_t(type)].present())
                QCOMPARE(QImage::fromData(got.pictures[size_t(type)].data).size(),
                         QImage::fromData(expected.pictures[size_t(type)].data).size());
        }
        // Each row was read again.
        QCOMPARE(e.list.model()->row(i + 1).text(ColTitle), expected.id3v2.Title);
    }
}

void TestTagEditorWindow::pasteWithoutCopyWarns() {
    Editor e;
    e.add("cbr_both.mp3", "a.mp3");
    e.select({0});
    e.window->openOn(TagEditorWindow::MediaFileTagsPage);
    // Paste with nothing copied only warns, with exactly that one message.
    e.trigger("actPaste");
    QCOMPARE(e.prompt.messages(),
             QStringList{"No tag data to paste. Click 'copy' to obtain some tag data first"});
}

void TestTagEditorWindow::updateQuestionCancelWritesNothing() {
    Editor e;
    const QString path = e.add("cbr_both.mp3", "a.mp3");
    const QByteArray before = TestEnv::readFile(path);
    e.select({0});
    e.window->openOn(TagEditorWindow::MediaFileTagsPage);
    e.type("txtV2Title", "Other");
    // Cancel on the update question must leave the file unchanged byte for byte.
    e.prompt.queueAnswer(PromptAnswer::Cancel);
    e.trigger("actUpdate");
    QCOMPARE(TestEnv::readFile(path), before);
}

void TestTagEditorWindow::lyricsQuestionCancelStopsTheUpdate() {
    Editor e;
    const QString path = e.add("cbr_v1.mp3", "a.mp3");
    const QByteArray before = TestEnv::readFile(path);
    e.select({0});
    e.window->openOn(TagEditorWindow::MediaFileTagsPage);
    // This fixture has no ID3v2 tag, so its V2 check box starts unticked.
    e.get<QPlainTextEdit>("txtLyrics")->setPlainText("New lyrics");
    auto* updateLyrics = e.get<QPushButton>("cmdUpdateNow2");
    e.prompt.queueAnswer(PromptAnswer::Cancel);
    // The lyrics pane asks first because writing lyrics writes ID3v2 as well; Cancel must leave
    // both the file bytes and the V2 check box as they were.
    updateLyrics->click();
    QCOMPARE(e.prompt.messages(), QStringList{"Note: Updating the Lyrics will update the ID3V2 tag also"});
    QCOMPARE(TestEnv::readFile(path), before);
    QVERIFY(!e.get<QCheckBox>("chkV2Present")->isChecked());

    e.prompt.queueAnswer(PromptAnswer::Ok);
    // With Ok the update goes ahead, ticks the V2 box, and the new lyrics can be read back through
    // the media service, which reports type 1 for the file.
    updateLyrics->click();
    QVERIFY(e.get<QCheckBox>("chkV2Present")->isChecked());
    QCOMPARE(e.media.ReadMediaInfo(path), 1);
    QVERIFY(e.media.id3v2.Present);
    QCOMPARE(e.media.id3v2.Lyrics, QString("New lyrics"));
}

void TestTagEditorWindow::trackIsRefusedWithOneMessage() {
    Editor e;
    const QString a = e.add("cbr_v1.mp3", "a.mp3");
    const QString b = e.add("cbr_both.mp3", "b.mp3");
    const QByteArray before = TestEnv::readFile(a) + TestEnv::readFile(b);
    e.select({0, 1});
    e.window->openOn(TagEditorWindow::MediaFileTagsPage);
    // ID3v1 is switched on with an empty track; over two selected files the refusal must come as a
    // single message and neither file may change.
    e.get<QCheckBox>("chkV1Present")->setChecked(true);
    e.get<QLineEdit>("txtV1Track")->clear();
    e.get<QPushButton>("cmdUpdateNow0")->click();
    QCOMPARE(e.prompt.messages().size(), 1);
    QVERIFY(e.prompt.messages().first().startsWith("The ID3v1 Track must be a number from 0 to 255"));
    QCOMPARE(TestEnv::readFile(a) + TestEnv::readFile(b), before);
}

void TestTagEditorWindow::readOnlyFileMessages() {
    Editor e;
    const QString path = e.add("cbr_both.mp3", "ro.mp3");
    // Only the owner may read the file, so the write fails and two messages follow: the I/O error
    // and the read-only hint.
    QFile::setPermissions(path, QFile::ReadOwner);
    e.select({0});
    e.window->openOn(TagEditorWindow::MediaFileTagsPage);
    e.type("txtV2Title", "Changed");
    e.get<QPushButton>("cmdUpdateNow1")->click();
    QCOMPARE(e.prompt.messages(),
             (QStringList{"Updating some of the tags failed due to an I/O access error\n"
                          "Please check files are not in use or Read-Only and try again",
                          "If the files were set as Read-Only updating the tags will fail by default\n"
                          "Check the options to allow the tag editor to bypass ReadOnly attributes"}));
    e.prompt.clear();
    // With MRT set the same update writes through the read-only attribute without any message, the
    // row shows the new title, and afterwards the file is still not writable by its owner.
    e.settings.SSE.MRT = true;
    e.type("txtV2Title", "Changed");
    e.get<QPushButton>("cmdUpdateNow1")->click();
    QVERIFY(e.prompt.messages().isEmpty());
    QCOMPARE(e.list.model()->row(0).text(ColTitle), QString("Changed"));
    QVERIFY(!(QFile::permissions(path) & QFile::WriteOwner));
}

void TestTagEditorWindow::fieldShortcuts() {
    Editor e;
    e.add("cbr_both.mp3", "my song.mp3");
    e.select({0});
    e.window->openOn(TagEditorWindow::MediaFileTagsPage);
    // Double-clicking the title fills it from the file name: "my song.mp3" becomes "my Song";
    // double-clicking the album fills in the name of the file's folder.
    e.doubleClick(e.get<QLineEdit>("txtV2Title"));
    QCOMPARE(e.get<QLineEdit>("txtV2Title")->text(), QString("my Song"));
    e.doubleClick(e.get<QLineEdit>("txtV1Album"));
    QCOMPARE(e.get<QLineEdit>("txtV1Album")->text(), QFileInfo(e.dir.path()).fileName());

    // Addresses: only the web opens, and text without a scheme is taken as http.
    const std::pair<const char*, const char*> urls[] = {{"file:///etc/passwd", nullptr},
                                                        {"/usr/bin/xterm", nullptr},
                                                        {"example.com/band", "http://example.com/band"},
                                                        {"https://example.com/a b", "https://example.com/a%20b"}};
    // Each pair holds the text and what the shell must receive, null meaning nothing is opened: a
    // file address and a bare local path are refused, text without a scheme gets http, and spaces
    // are percent-encoded.
    for (const auto& [text, opened] : urls) {
        e.shell.opened.clear();
        e.get<QLineEdit>("txtV2ArtistUrl")->setText(text);
        e.doubleClick(e.get<QLineEdit>("txtV2ArtistUrl"));
        QCOMPARE(e.shell.opened, opened ? QStringList{opened} : QStringList{});
    }
    e.shell.opened.clear();
    // Double-clicking the comment opens one web search for its text, with '/', the spaces and '&'
    // percent-encoded in the query.
    e.get<QLineEdit>("txtV1Comment")->setText("AC/DC & co");
    e.doubleClick(e.get<QLineEdit>("txtV1Comment"));
    QCOMPARE(e.shell.opened.size(), 1);
    QVERIFY(e.shell.opened.first().endsWith("/search?hl=en&q=AC%2FDC%20%26%20co"));
}

void TestTagEditorWindow::openedPictureIsKeptUntilTheNextRead() {
    Editor e;
    const QString rich = e.add("cbr_none.mp3", "rich.mp3");
    QVERIFY(RichMp3::Write(rich));
    e.add("cbr_both.mp3", "plain.mp3");
    e.select({0});
    e.window->openOn(TagEditorWindow::MediaFileTagsPage);
    auto* pictures = e.get<QTreeWidget>("lstPictures");
    // Slot 3, the front cover, must show something in its second column because the rich file has
    // that picture.
    pictures->setCurrentItem(pictures->topLevelItem(3));
    QVERIFY(!pictures->topLevelItem(3)->text(1).isEmpty());
    e.get<QPushButton>("cmdPictureOpen")->click();
    // pictureFile names the file the window wrote for the viewer; it must be the only thing the
    // shell was asked to open.
    const QString opened = e.window->pictureFile();
    QCOMPARE(e.shell.opened, QStringList{opened});
    // Left for the viewer, at full size.
    QCOMPARE(QImage(opened).size(), QSize(300, 200));

    // The next file has no pictures: the file left behind is not taken for one of its own.
    e.trigger("actDown");
    // actDown moves on to the next row, plain.mp3, and reads it, which the edit file list
    // confirms.
    QCOMPARE(e.window->editFiles(), QStringList{e.dir.filePath("plain.mp3")});
    for (int type = 0; type < kPictureTypeCount; ++type) QVERIFY(pictures->topLevelItem(type)->text(1).isEmpty());
    // Reading the next file removed the picture file, so none of the empty slots could be filled
    // from it.
    QVERIFY(!QFile::exists(opened));
}

// Creates the application object the offscreen widgets need and runs each private slot in turn.
QTEST_MAIN(TestTagEditorWindow)
#include "tst_tageditorwindow.moc"
