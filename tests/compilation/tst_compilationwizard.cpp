// The compilation wizard's four pages offscreen, driven with QTest over a temporary root,
// a fake program folder holding a built krvmp3fb, FakePrompt and the recording desktop
// shell: a whole compilation, the checks of each Next, the page 3 buttons and options, the
// question about the user's own files, a failed finish, and the settings.
#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "compilation/ui/compilationdragsource.h"
#include "compilation/ui/compilationwizard.h"
#include "core/settings/tempfiles.h"
#include "core/util/mediapatterns.h"
#include "fakeprompt.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "recordingdesktopshell.h"
#include "testenv.h"

class CompilationWizardTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wholeCompilation();
    void namesAndFolders();
    void tooManyFilesAndMissingBrowser();
    void showMeAndPreviewLeaveNothingBehind();
    void featureOptionsDependOnEachOther();
    void userFilesAreAskedAbout();
    void failedFinishRemovesWhatItWrote();
    void settingsAreRead();

private:
    // Deletes any wizard that is still open, then builds a new one over the test's fakes. The fake
    // program starter records "program in folder" and returns true, so nothing is launched. The
    // save callback only counts its calls. The clock is fixed so that the index page's creation
    // stamp can be compared exactly.
    CompilationWizard* open();
    template <class W>
    W* child(const char* name) const {
        // A missing widget aborts the whole run through qFatal instead of failing one check,
        // because every later step would otherwise use a null pointer.
        W* w = wizard_->findChild<W*>(QLatin1String(name));
        if (!w) qFatal("no widget %s", name);
        return w;
    }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    // Root and name on page 1, then Next.
    void chooseFolders(const QString& name);
    void addMedia();
    QString root() const { return rootDir_->path() + QLatin1Char('/'); }
    QString folder(const QString& name = QStringLiteral("Party 2005")) const { return root() + name; }

    // Both folders are made again in init, so each test starts from an empty root and a program
    // folder holding only a fresh krvmp3fb.
    std::unique_ptr<QTemporaryDir> rootDir_, programDir_;
    FakePrompt prompt_;
    RecordingDesktopShell shell_;
    AudioComponent component_;
    MediaInfoService media_{component_};
    TempFiles tempFiles_;
    CompilationSettings settings_;
    int saves_ = 0;
    QStringList started_;
    QPointer<CompilationWizard> wizard_;
};

void CompilationWizardTest::init() {
    // Skips the whole test when the audio fixtures are missing. The wizard needs real media files
    // for its size and index steps.
    if (!QFile::exists(TestEnv::fixture(QStringLiteral("stereo.wav")))) QSKIP("audio fixtures missing");
    rootDir_ = std::make_unique<QTemporaryDir>();
    programDir_ = std::make_unique<QTemporaryDir>();
    // The wizard looks for the browser program in programDir. Tests that need it to be absent
    // delete this copy.
    QVERIFY(QFile::copy(TestEnv::binaryDir() + "krvmp3fb", programDir_->path() + "/krvmp3fb"));
    prompt_ = FakePrompt();
    shell_ = RecordingDesktopShell();
    settings_ = CompilationSettings();
    saves_ = 0;
    started_.clear();
}

void CompilationWizardTest::cleanup() {
    // The QPointer is null if the wizard was already deleted, and deleting null does nothing.
    delete wizard_.data();
    // Removes the preview pages and other files that the wizard registered as temporary.
    tempFiles_.DeleteAll();
}

CompilationWizard* CompilationWizardTest::open() {
    delete wizard_.data();
    CompilationWizard::Environment env;
    env.prompt = &prompt_;
    env.shell = &shell_;
    env.media = &media_;
    env.tempFiles = &tempFiles_;
    env.settings = &settings_;
    env.saveSettings = [this] { ++saves_; };
    env.mediaPatterns = BuildMediaPatterns(false);
    env.programDir = programDir_->path() + QLatin1Char('/');
    env.startProgram = [this](const QString& program, const QString& folder) {
        started_ << program + QStringLiteral(" in ") + folder;
        return true;
    };
    env.clock = [] { return QDateTime(QDate(2026, 12, 10), QTime(21, 4, 17)); };
    wizard_ = new CompilationWizard(std::move(env));
    wizard_->show();
    return wizard_;
}

void CompilationWizardTest::chooseFolders(const QString& name) {
    prompt_.queueFolder(rootDir_->path());
    click("cmdRoot");
    QLineEdit* edit = child<QComboBox>("cboName")->lineEdit();
    edit->clear();
    QTest::keyClicks(edit, name);
    click("cmdNext");
}

// Adds one MP3 inside an album folder and one WAV at the top level, so the compilation has files
// at two depths.
void CompilationWizardTest::addMedia() {
    QVERIFY(TestEnv::writeFile(folder() + "/Artist - Album/01.mp3", TestEnv::readFile(TestEnv::fixture("cbr_v2.mp3"))));
    QVERIFY(TestEnv::writeFile(folder() + "/intro.wav", TestEnv::readFile(TestEnv::fixture("stereo.wav"))));
}

// Walks steps 0 to 4 in order. Next is only enabled once a root is chosen and a valid name is
// typed.
void CompilationWizardTest::wholeCompilation() {
    open();
    QCOMPARE(wizard_->windowTitle(), QStringLiteral("CD/DVD-ROM Wizard"));
    QCOMPARE(child<QComboBox>("cboCapacity")->currentText(), QStringLiteral("680Mb"));
    QCOMPARE(child<QComboBox>("cboIcon")->currentText(), QStringLiteral("8"));
    QVERIFY(!child<QPushButton>("cmdBack")->isEnabled());
    QVERIFY(!child<QPushButton>("cmdNext")->isEnabled());
    QVERIFY(!child<QComboBox>("cboName")->isEnabled());

    prompt_.queueFolder(rootDir_->path());
    click("cmdRoot");
    QCOMPARE(child<QLineEdit>("txtRoot")->text(), root());
    QVERIFY(child<QComboBox>("cboName")->isEnabled());
    QVERIFY(!child<QPushButton>("cmdNext")->isEnabled());
    // The edit rejects ":" as it is typed, so the name becomes "Party 2005" without an error.
    QTest::keyClicks(child<QComboBox>("cboName")->lineEdit(), QStringLiteral("Party: 2005"));
    QCOMPARE(child<QComboBox>("cboName")->currentText(), QStringLiteral("Party 2005"));  // ":" refused
    // Leaving step 0 creates the compilation folder under the root.
    click("cmdNext");
    QCOMPARE(wizard_->step(), 1);
    QVERIFY(QFileInfo(folder()).isDir());

    click("cmdOpenFolder");
    QCOMPARE(shell_.explored, QStringList{folder()});
    // With the folder still empty, Next shows the no-files message and stays on step 1.
    click("cmdNext");
    QCOMPARE(prompt_.messages(), QStringList{"You must add at least one file to the compilation."});
    QCOMPARE(wizard_->step(), 1);
    addMedia();
    click("cmdNext");
    QCOMPARE(wizard_->step(), 2);
    QVERIFY(child<QCheckBox>("chkBrowser")->isEnabled());
    click("cmdNext");
    QCOMPARE(wizard_->step(), 3);
    QCOMPARE(child<QLabel>("lblStatus")->text(),
             QStringLiteral("Click 'Next>' to create the files requested for your Media file DVD/CD-ROM..."));
    click("cmdNext");
    QCOMPARE(wizard_->step(), 4);
    QCOMPARE(child<QLabel>("lblStatus")->text(), QStringLiteral("Done: The process completed successfully."));
    QVERIFY(child<QLabel>("lblFinish")->text().startsWith("The compilation is now ready to burn."));
    for (const char* name : {"krvmp3fb", "FileIndex.htm", "setup.ico", "playlist.m3u", "autorun.inf"})
        QVERIFY2(QFile::exists(folder() + "/" + name), name);
    QVERIFY(TestEnv::readFile(folder() + "/FileIndex.htm").contains("Party 2005 - Created: 21:04:17 [12-10-2026]"));
    // The only message so far is the earlier no-files one. None of the generated files existed
    // before, so nothing was asked about replacing them.
    QCOMPARE(prompt_.messages().size(), 1);  // nothing asked: none of the files was there

    // Dragging offers the folder's root entries as file URLs.
    std::unique_ptr<QMimeData> data(wizard_->findChild<CompilationDragSource*>()->makeMimeData());
    QVERIFY(data);
    QList<QUrl> expected;
    // The expected URLs are the folder's top-level entries, sorted by name and without "." and
    // "..". This includes the generated files.
    for (const QString& name : QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
        expected << QUrl::fromLocalFile(folder() + "/" + name);
    QCOMPARE(data->urls(), expected);
    QVERIFY(data->hasFormat(QStringLiteral("text/uri-list")));

    // Settings written once, after the success.
    QCOMPARE(saves_, 1);
    QCOMPARE(settings_.Init, QStringLiteral("1"));
    QCOMPARE(settings_.AL, root());
    QCOMPARE(settings_.RI[0], QStringLiteral("Party 2005"));
    QCOMPARE(settings_.IC, 8);

    // Next starts another compilation, the name in the recent list.
    click("cmdNext");
    QCOMPARE(wizard_->step(), 0);
    QCOMPARE(child<QComboBox>("cboName")->currentText(), QString());
    QCOMPARE(child<QComboBox>("cboName")->itemText(0), QStringLiteral("Party 2005"));
    QCOMPARE(child<QComboBox>("cboName")->count(), 1);
    QVERIFY(!wizard_->findChild<CompilationDragSource*>()->makeMimeData());
}

void CompilationWizardTest::namesAndFolders() {
    open();
    prompt_.queueFolder(rootDir_->path());
    click("cmdRoot");
    // A folder outside the root, or two levels down, is refused; one inside gives its name.
    prompt_.queueFolder(programDir_->path());
    click("cmdName");
    QVERIFY(QDir(root()).mkpath(QStringLiteral("a/b")));
    prompt_.queueFolder(root() + "a/b");
    click("cmdName");
    QCOMPARE(prompt_.messages(), (QStringList{"The build folder must be a sub-folder of the Root specified...",
                                              "The build folder must be a sub-folder of the Root specified..."}));
    QCOMPARE(child<QComboBox>("cboName")->currentText(), QString());
    // The trailing slash is dropped, so the picked folder "a/" gives the name "a".
    prompt_.queueFolder(root() + "a/");
    click("cmdName");
    QCOMPARE(child<QComboBox>("cboName")->currentText(), QStringLiteral("a"));
    // ".." would land in the root's parent: Next stays off.
    child<QComboBox>("cboName")->setEditText(QStringLiteral(".."));
    QVERIFY(!child<QPushButton>("cmdNext")->isEnabled());
    // Typing stops at 230 characters.
    QLineEdit* edit = child<QComboBox>("cboName")->lineEdit();
    edit->clear();
    // Typing 235 characters keeps only the first 230, the same limit the name check uses.
    QTest::keyClicks(edit, QString(235, QLatin1Char('n')));
    QCOMPARE(edit->text().size(), 230);
    // A file in the way of the folder.
    QVERIFY(TestEnv::writeFile(root() + "taken", "x"));
    edit->setText(QStringLiteral("taken"));
    click("cmdNext");
    QCOMPARE(prompt_.messages().constLast(), QStringLiteral("Could not create a new folder for the Image."));
    QCOMPARE(wizard_->step(), 0);
}

void CompilationWizardTest::tooManyFilesAndMissingBrowser() {
    // With the browser program removed before opening, every browser option starts unchecked and
    // disabled.
    QVERIFY(QFile::remove(programDir_->path() + "/krvmp3fb"));
    open();
    child<QComboBox>("cboCapacity")->setCurrentIndex(0);  // 100Mb
    chooseFolders(QStringLiteral("Party 2005"));
    addMedia();
    // A 200 MiB sparse file is larger than the 100Mb capacity. The size check shows a warning and
    // keeps the wizard on step 1 until the file is removed.
    QFile big(folder() + "/big.wav");
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(200 * 1048576));
    big.close();
    click("cmdNext");
    QCOMPARE(wizard_->step(), 1);
    QVERIFY(prompt_.messages().constLast().startsWith("The total size of all the files is "));
    QCOMPARE(prompt_.last().icon, PromptIcon::Warning);
    QVERIFY(QFile::remove(folder() + "/big.wav"));
    click("cmdNext");
    QCOMPARE(wizard_->step(), 2);
    for (const char* name : {"chkBrowser", "chkBrowserAtInsert"}) {
        QVERIFY(!child<QCheckBox>(name)->isChecked());
        QVERIFY(!child<QCheckBox>(name)->isEnabled());
    }
    QVERIFY(!child<QPushButton>("cmdShowMe")->isEnabled());
    click("cmdNext");
    click("cmdNext");
    QCOMPARE(wizard_->step(), 4);
    // Without the browser nothing is copied, and autorun.inf opens the playlist directly.
    QVERIFY(!QFile::exists(folder() + "/krvmp3fb"));
    QCOMPARE(TestEnv::readFile(folder() + "/autorun.inf"),
             QByteArray("[autorun]\r\nicon=setup.ico\r\nopen=start playlist.m3u\r\n"));
}

void CompilationWizardTest::showMeAndPreviewLeaveNothingBehind() {
    open();
    chooseFolders(QStringLiteral("Party 2005"));
    addMedia();
    click("cmdNext");
    QCOMPARE(wizard_->step(), 2);
    // Show me copies the browser into the compilation folder, makes it executable and starts it
    // there. Preview writes krvple_th.htm, opens it through the desktop shell and registers it as
    // a temporary file. Its links percent-encode spaces. Going Back deletes both files again.
    click("cmdShowMe");
    QCOMPARE(started_, QStringList{folder() + "/krvmp3fb in " + folder()});
    QVERIFY(QFileInfo(folder() + "/krvmp3fb").isExecutable());
    click("cmdPreview");
    const QString preview = folder() + "/krvple_th.htm";
    QCOMPARE(shell_.opened, QStringList{preview});
    QVERIFY(tempFiles_.Files().contains(preview));
    QVERIFY(TestEnv::readFile(preview).contains("<a href=Artist%20-%20Album/01.mp3>"));
    click("cmdBack");
    QVERIFY(!QFile::exists(folder() + "/krvmp3fb"));
    QVERIFY(!QFile::exists(preview));

    // The user's own browser and page are neither replaced nor deleted.
    QVERIFY(TestEnv::writeFile(folder() + "/krvmp3fb", "mine"));
    QVERIFY(TestEnv::writeFile(preview, "my page"));
    // The user's own browser is still started, so a second start is recorded, but it is not
    // overwritten. The preview asks before replacing the user's page, and the answer No keeps it.
    // Leaving step 2 does not delete either file.
    click("cmdNext");
    click("cmdShowMe");
    QCOMPARE(started_.size(), 2);
    prompt_.queueAnswer(PromptAnswer::No);
    click("cmdPreview");
    QCOMPARE(prompt_.messages().constLast(), preview + " exists, do you want to replace it?");
    click("cmdNext");
    QCOMPARE(TestEnv::readFile(folder() + "/krvmp3fb"), QByteArray("mine"));
    QCOMPARE(TestEnv::readFile(preview), QByteArray("my page"));

    // Without a browser to copy, Show me says so and turns the browser off.
    click("cmdBack");
    // Once both copies of the browser are gone, Show me has nothing to run.
    QVERIFY(QFile::remove(folder() + "/krvmp3fb"));
    QVERIFY(QFile::remove(programDir_->path() + "/krvmp3fb"));
    click("cmdShowMe");
    QVERIFY(prompt_.messages().constLast().startsWith("Failed to locate the browser software"));
    QCOMPARE(prompt_.last().icon, PromptIcon::Critical);
    QVERIFY(!child<QCheckBox>("chkBrowser")->isChecked());
    QVERIFY(!child<QPushButton>("cmdShowMe")->isEnabled());
}

// With autorun off, the icon, play-all and browser-at-insert options are disabled and the icon
// preview is hidden. Browser-at-insert also needs the browser option. With the index off, load
// settings, use default and preview are disabled, because they concern the index page.
void CompilationWizardTest::featureOptionsDependOnEachOther() {
    open();
    chooseFolders(QStringLiteral("Party 2005"));
    addMedia();
    click("cmdNext");
    auto* autorun = child<QCheckBox>("chkAutorun");
    auto* icon = child<QCheckBox>("chkIcon");
    autorun->setChecked(false);
    for (const char* name : {"chkIcon", "chkPlayAll", "chkBrowserAtInsert"}) QVERIFY(!child<QCheckBox>(name)->isEnabled());
    QVERIFY(!child<QComboBox>("cboIcon")->isEnabled());
    QVERIFY(child<QLabel>("imgIcon")->isHidden());
    autorun->setChecked(true);
    QVERIFY(icon->isEnabled() && child<QComboBox>("cboIcon")->isEnabled());
    QVERIFY(child<QCheckBox>("chkBrowserAtInsert")->isEnabled());
    icon->setChecked(false);
    QVERIFY(!child<QComboBox>("cboIcon")->isEnabled());
    icon->setChecked(true);
    child<QCheckBox>("chkBrowser")->setChecked(false);
    QVERIFY(!child<QCheckBox>("chkBrowserAtInsert")->isEnabled());
    child<QCheckBox>("chkIndex")->setChecked(false);
    for (const char* name : {"cmdLoadSettings", "cmdUseDefault", "cmdPreview"})
        QVERIFY(!child<QPushButton>(name)->isEnabled());

    // Custom: a file box for ".ico"; cancelling, or a file that is no picture, goes back to 8.
    auto* icons = child<QComboBox>("cboIcon");
    // Choosing the custom entry at index 0 opens a file box for .ico files. If the box is
    // cancelled, or the file is not a picture, the selection falls back to index 8.
    prompt_.queueFileName(QString());
    icons->setCurrentIndex(0);
    QCOMPARE(prompt_.last().request.filter, QStringLiteral("Icons (*.ico)|*.ico|"));
    QCOMPARE(icons->currentIndex(), 8);
    QVERIFY(TestEnv::writeFile(root() + "bad.ico", "not a picture"));
    prompt_.queueFileName(root() + "bad.ico");
    icons->setCurrentIndex(0);
    QCOMPARE(icons->currentIndex(), 8);
    // Any picture Qt can read is accepted. The image from the program's resources is saved as a
    // PNG to show that the custom file does not have to be an .ico.
    QVERIFY(QImage(QStringLiteral(":/compilation/disc30.png")).save(root() + "mine.png"));
    prompt_.queueFileName(root() + "mine.png");
    icons->setCurrentIndex(0);
    QCOMPARE(icons->currentIndex(), 0);
    click("cmdNext");
    click("cmdNext");
    QCOMPARE(child<QLabel>("lblStatus")->text(), QStringLiteral("Done: The process completed successfully."));
    // The custom picture, not an ".ico" file, is saved as the icon.
    QImageReader reader(folder() + "/setup.ico");
    QCOMPARE(reader.format(), QByteArray("ico"));
    QCOMPARE(reader.read().pixel(16, 5), QImage(root() + "mine.png").pixel(16, 5));
    QCOMPARE(settings_.IFL, root() + "mine.png");
    QVERIFY(!QFile::exists(folder() + "/FileIndex.htm"));
    QCOMPARE(TestEnv::readFile(folder() + "/autorun.inf"),
             QByteArray("[autorun]\r\nicon=setup.ico\r\nopen=start playlist.m3u\r\n"));
}

void CompilationWizardTest::userFilesAreAskedAbout() {
    open();
    chooseFolders(QStringLiteral("Party 2005"));
    addMedia();
    // These two files exist before the last step, so Next on step 3 asks with Yes/No/Cancel and
    // lists them one per line.
    QVERIFY(TestEnv::writeFile(folder() + "/autorun.inf", "mine"));
    QVERIFY(TestEnv::writeFile(folder() + "/playlist.m3u", "my list"));
    click("cmdNext");
    click("cmdNext");
    // Cancel: nothing is written, the page stays.
    prompt_.queueAnswer(PromptAnswer::Cancel);
    click("cmdNext");
    QCOMPARE(wizard_->step(), 3);
    QVERIFY(!QFile::exists(folder() + "/FileIndex.htm"));
    const FakePrompt::Shown asked = prompt_.last();
    QCOMPARE(asked.buttons, PromptButtons::YesNoCancel);
    QVERIFY(asked.text.contains("\nplaylist.m3u\nautorun.inf\n"));
    // No: the user's files stay as they are, the rest is written.
    prompt_.queueAnswer(PromptAnswer::No);
    click("cmdNext");
    QCOMPARE(wizard_->step(), 4);
    QCOMPARE(TestEnv::readFile(folder() + "/autorun.inf"), QByteArray("mine"));
    QCOMPARE(TestEnv::readFile(folder() + "/playlist.m3u"), QByteArray("my list"));
    QVERIFY(QFile::exists(folder() + "/FileIndex.htm"));
    QVERIFY(!wizard_->result().createdFiles.contains(folder() + "/autorun.inf"));
}

void CompilationWizardTest::failedFinishRemovesWhatItWrote() {
    open();
    chooseFolders(QStringLiteral("Party 2005"));
    addMedia();
    // A folder named FileIndex.htm blocks writing the page. Yes answers the question about
    // replacing it.
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("FileIndex.htm")));  // the page cannot be written
    click("cmdNext");
    click("cmdNext");
    prompt_.queueAnswer(PromptAnswer::Yes);
    // After the failure, only the user's media and the blocking folder are left. Every file the
    // wizard wrote is removed, the settings are not saved, and Next stays enabled so the step can
    // be tried again.
    click("cmdNext");
    QCOMPARE(child<QLabel>("lblStatus")->text(), QStringLiteral("Done: Process failed, any files created were removed."));
    QVERIFY(child<QLabel>("lblFinish")->text().startsWith("The process failed, possibly due to a read/write error"));
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"Artist - Album", "FileIndex.htm", "intro.wav"}));
    QCOMPARE(saves_, 0);
    QVERIFY(child<QPushButton>("cmdNext")->isEnabled());
}

void CompilationWizardTest::settingsAreRead() {
    // The stored settings are only used when Init is "1". CT off unchecks autorun, which also
    // disables the icon option. SZ 11 selects 4.5Gb and IC selects icon 3.
    settings_.Init = QStringLiteral("1");
    settings_.CT = false;
    settings_.AL = rootDir_->path();
    settings_.SZ = 11;
    settings_.IC = 3;
    // Recent names that are empty or fail the name check are dropped, which leaves Old and Old2.
    // The name field still starts empty.
    settings_.RI = {QStringLiteral("Old"), QString(), QStringLiteral("bad/name"), QStringLiteral(".."), QStringLiteral("Old2")};
    open();
    QCOMPARE(child<QLineEdit>("txtRoot")->text(), root());
    QCOMPARE(child<QComboBox>("cboCapacity")->currentText(), QStringLiteral("4.5Gb"));
    QCOMPARE(child<QComboBox>("cboIcon")->currentText(), QStringLiteral("3"));
    QVERIFY(!child<QCheckBox>("chkAutorun")->isChecked());
    QVERIFY(!child<QCheckBox>("chkIcon")->isEnabled());
    auto* names = child<QComboBox>("cboName");
    QCOMPARE(names->count(), 2);
    QCOMPARE(names->itemText(1), QStringLiteral("Old2"));
    QCOMPARE(names->currentText(), QString());
    // A root that no longer exists is cleared.
    delete wizard_.data();
    // A stored root that no longer exists leaves the root field empty.
    settings_.AL = root() + "gone/";
    open();
    QCOMPARE(child<QLineEdit>("txtRoot")->text(), QString());
}

QTEST_MAIN(CompilationWizardTest)
#include "tst_compilationwizard.moc"
