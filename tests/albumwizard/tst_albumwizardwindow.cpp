// The album/folder wizard's window offscreen: a whole run through the eight steps over a real
// album folder (track order and titles, refused folder names and destinations, the task list
// and its statuses), the folder chooser's notices and the step commands.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "albumfixture.h"
#include "core/util/mediapatterns.h"
#include "fakeprompt.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "recordingdesktopshell.h"
#include "tools/albumwizard/ui/albumwizardwindow.h"

class TestAlbumWizardWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wholeRun();
    void folderChoice();
    void stepCommands();

private:
    AlbumWizardWindow* open(AlbumWizardSettings settings = {}) {
        AlbumWizardWindow::Environment env;
        env.prompt = &prompt_;
        env.shell = &shell_;
        env.media = &media_;
        env.mediaPatterns = BuildMediaPatterns(false);
        env.genres = media_.GenreList();
        env.addToPlaylist = [this](const QString& folder) {
            added_ << folder;
            return true;
        };
        env.saveSettings = [this](const AlbumWizardSettings& s) { saved_.append(s); };
        window_ = new AlbumWizardWindow(settings, env);
        window_->show();
        return window_;
    }
    template <class W>
    W* child(const char* name) const {
        W* widget = window_->findChild<W*>(QLatin1String(name));
        if (!widget) qFatal("no %s", name);
        return widget;
    }
    void click(const char* name) { child<QAbstractButton>(name)->click(); }
    QString caption() const { return child<QLabel>("lblCaption")->text(); }
    QStringList column(const char* list, int column) const {
        QStringList out;
        auto* tree = child<QTreeWidget>(list);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) out << tree->topLevelItem(i)->text(column);
        return out;
    }

    std::unique_ptr<QTemporaryDir> dir_;
    QString album_;
    AudioComponent component_;
    MediaInfoService media_{component_};
    FakePrompt prompt_;
    RecordingDesktopShell shell_;
    QStringList added_;
    QList<AlbumWizardSettings> saved_;
    QPointer<AlbumWizardWindow> window_;
};

void TestAlbumWizardWindow::init() {
    TestEnv::fixturesDir();
    dir_ = std::make_unique<QTemporaryDir>();
    album_ = dir_->filePath(QStringLiteral("Music/the band - first album"));
    QCOMPARE(AlbumFixture::make(album_).size(), 4);
    media_.BuildGenreList();
    prompt_ = FakePrompt{};
    shell_ = RecordingDesktopShell{};
    added_.clear();
    saved_.clear();
}

void TestAlbumWizardWindow::cleanup() { delete window_.data(); }

void TestAlbumWizardWindow::wholeRun() {
    open();
    QCOMPARE(caption(), QStringLiteral("STEP 1 - Select Folder"));
    // Until a folder with media has been chosen, neither navigation button can be used.
    QVERIFY(!child<QPushButton>("cmdNext")->isEnabled());
    QVERIFY(!child<QPushButton>("cmdBack")->isEnabled());
    // selectFolder returns true for a folder that holds media and reports the count through the
    // prompt; the count of four comes from the fixture built in init.
    QVERIFY(window_->selectFolder(album_));
    QCOMPARE(prompt_.messages(), QStringList{"4 media files found in the collection"});
    QCOMPARE(child<QLabel>("lblDrop")->text(), QStringLiteral("the band - first album"));
    click("cmdNext");

    QCOMPARE(caption(), QStringLiteral("STEP 2 - Tagging: Compilation Name..."));
    QCOMPARE(child<QLineEdit>("txtArtist")->text(), QStringLiteral("New Artist"));
    // A double-click fills the artist from the folder's name in title case, so "the band - first
    // album" becomes "The Band - First Album".
    QTest::mouseDClick(child<QLineEdit>("txtArtist"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>("txtArtist")->text(), QStringLiteral("The Band - First Album"));
    // The slash in the artist matters later: the folder preview on step 5 shows it as a dash,
    // "AC-DC - B [L]".
    child<QLineEdit>("txtArtist")->setText(QStringLiteral("AC/DC"));
    child<QLineEdit>("txtAlbum")->setText(QStringLiteral("B"));
    child<QLineEdit>("txtLabel")->setText(QStringLiteral("L"));
    child<QComboBox>("cboGenre")->setCurrentText(QStringLiteral("Country"));
    // The genre box holds one entry more than the service's genre list.
    QCOMPARE(child<QComboBox>("cboGenre")->count(), media_.GenreList().size() + 1);
    // The queued name answers the picture chooser that picArtwork opens; this cover ends up in the
    // moved folder as 00-cover.jpg.
    prompt_.queueFileName(album_ + "/cover.jpg");
    click("picArtwork");
    click("cmdNext");

    QCOMPARE(caption(), QStringLiteral("STEP 3 - Tagging: Track Names..."));
    // Scan order: the folder's MP3s, then Ogg, then the sub-folder.
    QCOMPARE(column("lstTracks", 1), (QStringList{"one track.mp3", "two TRACK.mp3", "three.ogg", "four.flac"}));
    // Titles come from the file names, with the extension dropped and each word capitalised, so
    // "two TRACK.mp3" becomes "Two Track".
    QCOMPARE(column("lstTracks", 0), (QStringList{"One Track", "Two Track", "Three", "Four"}));
    // Row index 2 is three.ogg; two moves up bring it to the top, and it stays selected, so the
    // edit below renames it.
    child<QTreeWidget>("lstTracks")->topLevelItem(2)->setSelected(true);
    click("cmdUp");
    click("cmdUp");
    click("cmdUp");  // already first: nothing moves
    // The queued text answers the prompt that cmdEdit opens for the selected row.
    prompt_.queueInput(QStringLiteral("Opening"));
    click("cmdEdit");
    QCOMPARE(column("lstTracks", 0), (QStringList{"Opening", "One Track", "Two Track", "Four"}));
    click("cmdNext");

    QCOMPARE(caption(), QStringLiteral("STEP 4 - Rename: Files in collection"));
    // Keeping the file names is the default on this step.
    QVERIFY(child<QRadioButton>("optKeepFileNames")->isChecked());
    click("cmdNext");

    QCOMPARE(caption(), QStringLiteral("STEP 5 - Rename: Folder Containing Files"));
    // The default spec with artist AC/DC, album B and label L previews as "AC-DC - B [L]": the
    // slash is replaced by a dash.
    QCOMPARE(window_->folderPreview(), QStringLiteral("AC-DC - B [L]"));
    // A spec with a literal slash makes the preview quote the "/" as a problem.
    child<QLineEdit>("txtFolderSpec")->setText(QStringLiteral("%ARTIST/%ALBUM"));
    QVERIFY(window_->folderPreview().contains("\"/\""));
    // The prompt is cleared so that the count below holds only the refusal message.
    prompt_.clear();
    click("cmdNext");  // refused on its step
    QCOMPARE(caption(), QStringLiteral("STEP 5 - Rename: Folder Containing Files"));
    QCOMPARE(prompt_.messages().size(), 1);
    // %CATNO is empty here, so this spec yields the same "AC-DC - B [L]" that names the moved
    // folder later.
    child<QLineEdit>("txtFolderSpec")->setText(QStringLiteral("%ARTIST - %ALBUM [%LABEL%CATNO]"));
    click("cmdNext");

    QCOMPARE(caption(), QStringLiteral("STEP 6 - Destination for collection"));
    // The move option with no destination opens the picker; a folder inside the collection is refused.
    prompt_.queueFolder(album_ + "/Disc 2");
    // Choosing the move option with no destination set opens the folder picker; the queued answer
    // is a folder inside the album itself.
    click("optMove");
    QCOMPARE(prompt_.last().text, QStringLiteral("Select Destination for the album/collection"));
    QVERIFY(child<QRadioButton>("optMove")->isChecked());
    prompt_.clear();
    // Next is refused while the destination lies inside the collection: one message, and the
    // wizard stays on step 6.
    click("cmdNext");
    QCOMPARE(caption(), QStringLiteral("STEP 6 - Destination for collection"));
    QCOMPARE(prompt_.messages().size(), 1);
    // A real folder outside the album, created first so that it exists when Next checks it.
    const QString library = dir_->filePath(QStringLiteral("Library"));
    QVERIFY(QDir().mkpath(library));
    child<QLineEdit>("txtDest")->setText(library);
    click("cmdNext");

    QCOMPARE(caption(), QStringLiteral("STEP 7 - Other Options"));
    // Adding a playlist is on by default.
    QVERIFY(child<QCheckBox>("chkPlaylist")->isChecked());
    click("cmdNext");

    QCOMPARE(caption(), QStringLiteral("STEP 8 - Finish Wizard"));
    // The tag tasks follow the track order set on step 3, with three.ogg first, and are followed
    // by the fixed tasks; before anything runs, every status cell is blank.
    QCOMPARE(column("lstTasks", 0),
             (QStringList{"Update Tags (three.ogg)", "Update Tags (one track.mp3)", "Update Tags (two TRACK.mp3)",
                          "Update Tags (four.flac)", "Create Playlist...", "Create NFO file...", "Create Image File...",
                          "Rename Source Folder...", "Move Source Folder...", "Add to playlist...",
                          "Open dest folder..."}));
    QCOMPARE(column("lstTasks", 1).join(QString()), QString());
    // Next on the last step runs every task in the list.
    click("cmdNext");  // runs

    // All eleven tasks report Complete.
    QCOMPARE(column("lstTasks", 1), QStringList(11, QStringLiteral("Complete")));
    const QString moved = library + "/AC-DC - B [L]";
    // The playlist follows the track order, ends each line with CRLF and names files relative to
    // the album folder, so the file in the sub-folder appears as "Disc 2/four.flac".
    QCOMPARE(TestEnv::readFile(moved + "/00-playlist.m3u"),
             QByteArray("three.ogg\r\none track.mp3\r\ntwo TRACK.mp3\r\nDisc 2/four.flac\r\n"));
    QVERIFY(QFileInfo::exists(moved + "/00-cover.jpg"));
    // Moving the renamed folder leaves nothing at the old path.
    QVERIFY(!QFileInfo::exists(album_));
    // The playlist callback and the fake shell's explore call both receive the moved folder.
    QCOMPARE(added_, QStringList{moved});
    QCOMPARE(shell_.explored, QStringList{moved});
    // The settings are saved once, with the move option and the chosen destination.
    QCOMPARE(saved_.size(), 1);
    QVERIFY(saved_.first().MoveFolder);
    QCOMPARE(saved_.first().DestFolder, library);
    QVERIFY(child<QPushButton>("cmdClose")->isEnabled());
    // Once the run has finished, Next starts the wizard again at step 1.
    click("cmdNext");  // starts again
    QCOMPARE(caption(), QStringLiteral("STEP 1 - Select Folder"));
}

void TestAlbumWizardWindow::folderChoice() {
    open();
    const QString empty = dir_->filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(empty));
    // A folder without supported media is refused with a message.
    QVERIFY(!window_->selectFolder(empty));
    QCOMPARE(prompt_.messages(), QStringList{"The folder selected does not contain any supported media file types"});
    // A relative path and a folder that does not exist are refused as well.
    QVERIFY(!window_->selectFolder(QStringLiteral("relative/folder")));
    QVERIFY(!window_->selectFolder(dir_->filePath(QStringLiteral("missing"))));
    // The prompt is cleared so that shown() starts with the folder chooser opened by
    // cmdSelectFolder.
    prompt_.clear();
    prompt_.queueFolder(album_);
    click("cmdSelectFolder");
    QCOMPARE(prompt_.shown().first().text, QStringLiteral("Select the source folder for the collection..."));
    // The queued answer selects the album, which enables Next.
    QVERIFY(child<QPushButton>("cmdNext")->isEnabled());
    // 100 files or more: the warning, then the count.
    for (int i = 0; i < 100; ++i) QVERIFY(AlbumFixture::copyFixture("cbr_none.mp3", album_ + QString("/x%1.mp3").arg(i)));
    // The 100 copies plus the fixture's four files give 104; the warning comes before the count.
    prompt_.clear();
    QVERIFY(window_->selectFolder(album_));
    QCOMPARE(prompt_.messages(),
             (QStringList{"Over 100 files have been found in this folder and/or 2nd level subdirectories...\rIts "
                          "recommended that you check this folder represents an Album, CD, EP, etc. before proceeding...",
                          "104 media files found in the collection"}));
}

void TestAlbumWizardWindow::stepCommands() {
    AlbumWizardSettings settings;
    // Settings passed to open replace the defaults the other tests use.
    settings.RenameFiles = false;
    open(settings);
    QVERIFY(window_->selectFolder(album_));
    click("cmdNext");
    // The link searches for the folder's name without "-" and brackets, percent-encoded.
    child<QLabel>("lblSearch")->linkActivated(QStringLiteral("search"));
    // The fake shell records the URL instead of opening it; each space is encoded as %20, and the
    // dropped dash leaves two encoded spaces in a row.
    QCOMPARE(shell_.opened, QStringList{"https://www.google.com/search?hl=en&q=the%20band%20%20first%20album"});
    prompt_.queueFileName(album_ + "/cover.jpg");
    click("picArtwork");
    // The artwork is picked and then removed, so step 8 lists no image task.
    click("cmdRemoveArtwork");
    click("cmdNext");
    // "-Ab" removes the text from every title that holds it.
    prompt_.queueInput(QStringLiteral("Track"));
    // The queued text answers the removal prompt, so "One Track" becomes "One" and "Two Track"
    // becomes "Two"; titles without the text stay as they are.
    click("cmdRemoveText");
    QCOMPARE(prompt_.last().title, QStringLiteral("Text Removal Tool"));
    QCOMPARE(column("lstTracks", 0), (QStringList{"One", "Two", "Three", "Four"}));
    // Row index 3 is the last row, four.flac.
    child<QTreeWidget>("lstTracks")->topLevelItem(3)->setSelected(true);
    click("cmdDown");  // the last row is selected: nothing moves
    QCOMPARE(column("lstTracks", 1).last(), QStringLiteral("four.flac"));
    click("cmdNext");
    // Choosing the rename option with no script opens the chooser; Cancel keeps the names.
    prompt_.queueFileName(QString());
    // The queued empty name acts as Cancel in the script chooser, so the keep option stays
    // checked.
    click("optRenameFiles");
    QCOMPARE(prompt_.last().request.filter, QStringLiteral("Renaming Tool Configuration (*.rps)|*.rps|"));
    QVERIFY(child<QRadioButton>("optKeepFileNames")->isChecked());
    click("cmdNext");
    // Keeping the folder name lets Next pass step 5 without a spec; the second Next passes step 6
    // with its defaults.
    child<QRadioButton>("optKeepFolderName")->click();
    click("cmdNext");
    click("cmdNext");
    // With both unchecked, their tasks are left out of the list on step 8.
    child<QCheckBox>("chkAddToPlaylist")->setChecked(false);
    child<QCheckBox>("chkShowFolder")->setChecked(false);
    click("cmdNext");
    // The artwork was removed: no image task.
    QVERIFY(!column("lstTasks", 0).contains("Create Image File..."));
    // Back from the last step returns to step 7.
    click("cmdBack");
    QCOMPARE(caption(), QStringLiteral("STEP 7 - Other Options"));
}

QTEST_MAIN(TestAlbumWizardWindow)
#include "tst_albumwizardwindow.moc"
