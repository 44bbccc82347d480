// The encoder tool's window offscreen: opening over the selection, the setup in section
// "EncDec", the panels, the disk-space estimate, a job run from "&Process" with the
// encoder's output in the pane, and Abort clicked while an encoder sleeps.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/settings/applicationname.h"
#include "encoding/encodejob.h"
#include "encoding/ui/encodedecodewindow.h"
#include "encoding/ui/encodersettingspage.h"
#include "encoding/ui/encodetool.h"
#include "encodingtesthelpers.h"
#include "fakeencoderows.h"
#include "fakeprompt.h"
#include "memorysettingsstore.h"
#include "recordingdesktopshell.h"
#include "testenv.h"
#include "widgets/panelstack.h"

using namespace EncodingTest;

namespace {

// Lets a test set the total selected playing time, in whole seconds, that the disk-space estimate
// reads.
class TimedRows : public FakeEncodeRows {
public:
    std::int64_t seconds = 0;
    std::int64_t selectedSecondsWhole() const override { return seconds; }
};

// Members are destroyed in reverse order, so window goes first and never outlives the rows,
// prompt, store, shell or settings that its context points to.
struct Fixture {
    QTemporaryDir dir;
    QString root, src, dest, temp;
    FakeEncoders encoders;
    TimedRows rows;
    FakePrompt prompt;
    MemorySettingsStore store;
    RecordingDesktopShell shell;
    KrvpleSettings settings;
    QStringList mainStatus;
    std::unique_ptr<EncodeDecodeWindow> window;

    Fixture() {
        // canonicalPath resolves any link in the temporary path. Folders built from root then
        // match the resolved paths the window reports, and string comparisons hold.
        root = QDir(dir.path()).canonicalPath();
        src = root + "/src";
        dest = root + "/dest";
        temp = root + "/temp";
        for (const QString& folder : {src, dest, temp}) QDir().mkpath(folder);
        // The window uses the programs from FakeEncoders and the fixture's own temp and
        // destination folders, never the user's.
        settings.Enc.LME = encoders.lame;
        settings.Enc.ACV = encoders.audiocv;
        settings.Enc.FLC = encoders.flac;
        settings.Enc.TEMP = temp;
        settings.Enc.DEST = dest;
        // Every encoder starts in copy mode. The destructor removes the variable so it cannot
        // reach the next test.
        qputenv("KRV_FAKE_MODE", "copy");
    }
    ~Fixture() { qunsetenv("KRV_FAKE_MODE"); }

    // With firstRun true, a missing EncDec section loads silently. Otherwise the window shows a
    // note, as setupFromSectionEncDec checks.
    EncodeDecodeWindow& make(bool firstRun = false) {
        EncodeWindowContext context;
        context.prompt = &prompt;
        context.shell = &shell;
        context.store = &store;
        context.settings = &settings;
        context.firstRun = firstRun;
        context.settingsFolder = root;
        context.mainStatus = [this](const QString& text) { mainStatus << text; };
        window = std::make_unique<EncodeDecodeWindow>(rows, context);
        window->job().setLogPath(root + "/Enc_Dec.log");
        // Log and kill delay are set on every window's job. The "needs a kill" row of
        // abortDuringASleepingEncoder depends on the kill delay.
        window->job().setKillDelay(300);
        return *window;
    }
    // A 1 in rows.selected marks the row as selected. openingNeedsASelection sets it to 0 to get
    // an empty selection.
    QString add(const QString& name, const QByteArray& bytes = SineWav(0.1)) {
        const QString path = src + "/" + name;
        TestEnv::writeFile(path, bytes);
        rows.paths << path;
        rows.selected.push_back(1);
        return path;
    }
    template <typename T>
    T* get(const char* name) {
        T* widget = window->findChild<T*>(QLatin1String(name));
        // A missing control aborts the whole run with its name, instead of failing later on a null
        // pointer.
        if (!widget) qFatal("no control %s", name);
        return widget;
    }
    void click(const char* name) {
        QAbstractButton* button = get<QAbstractButton>(name);
        // Refusing hidden or disabled buttons keeps a test from passing on a click that a user
        // could not make.
        if (!button->isVisible() || !button->isEnabled()) qFatal("control %s cannot be clicked", name);
        // Near the left edge: a check box stretched by its layout takes clicks on its text only.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(qMin(8, button->width() / 2), button->height() / 2));
    }
    void choose(const char* name, int index) {
        QComboBox* box = get<QComboBox>(name);
        box->setCurrentIndex(index);
        // setCurrentIndex never emits activated, which Qt sends only on user interaction. Emitting
        // it by hand reaches the handlers that listen for a user's choice.
        emit box->activated(index);
    }
    PanelStack* panels() { return window->settingsPage()->panels(); }
    // Each task row comes back as "text | status", joining columns 0 and 1.
    QStringList taskRows() {
        QStringList texts;
        QTreeWidget* list = get<QTreeWidget>("TaskList");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(0) + " | " + list->topLevelItem(i)->text(1);
        return texts;
    }
    // Reads one key of section EncDec under the application's name, as the window stores it.
    QString stored(const char* key) const {
        return store.read(KrvpleApplicationName(), QStringLiteral("EncDec"), QLatin1String(key));
    }
};

// A setup unlike EncDecSetup{}, so a load that fell back to the defaults cannot pass for a load of
// the section.
EncDecSetup ChangedSetup() {
    EncDecSetup setup;
    setup.CFD = true;
    setup.PAE = false;
    setup.PRS = true;
    setup.ERO = false;
    setup.ECO = true;
    setup.OCL = false;
    return setup;
}

}  // namespace

class EncodeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void openingNeedsASelection();
    void commandsChooseThePageAndMode_data();
    void commandsChooseThePageAndMode();
    void setupFromSectionEncDec();
    void destinationAndFileHandling();
    void diskEstimate();
    void encoderPanelsFollowTheirRules();
    void processRunsTheJob();
    void realEncodersFromTheWindow();
    void abortDuringASleepingEncoder_data();
    void abortDuringASleepingEncoder();
};

void EncodeWindowTest::openingNeedsASelection() {
    Fixture f;
    f.add("a.wav");
    // With no row selected, showTool refuses, shows a warning, sets its own status and tells the
    // main window Ready....
    f.rows.selected = {0};
    EncodeDecodeWindow& window = f.make(true);
    QVERIFY(!window.showTool({}));
    QVERIFY(!window.isVisible());
    QCOMPARE(f.prompt.messages(), QStringList{"Please select some items to be converted first..."});
    QCOMPARE(f.prompt.last().icon, PromptIcon::Warning);
    QCOMPARE(window.statusText(), QStringLiteral("Nothing Selected..."));
    QCOMPARE(f.mainStatus, QStringList{"Ready..."});
    f.mainStatus.clear();

    f.add("b.wav");
    // Both rows now carry a 1, so the status counts 2 Items.
    f.rows.selected = {1, 1};
    QVERIFY(window.showTool({}));
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Encoder/Decoder Tool"));
    QCOMPARE(window.statusText(), QStringLiteral("2 Items Selected."));
    QVERIFY(f.get<QPushButton>("CmdProcess")->isEnabled());
    QVERIFY(!f.get<QPushButton>("CmdAbort")->isEnabled());
    // The default destination fills an empty CurrentDestination.
    QCOMPARE(window.settingsPage()->destinationText(), f.dest);

    // Closing hides the window, clears the progress page and tells the main window.
    QSignalSpy closed(&window, &EncodeDecodeWindow::toolClosed);
    f.click("CmdClose");
    QVERIFY(!window.isVisible());
    QCOMPARE(closed.count(), 1);
    // The main status was cleared after the first opening, so this Ready... comes from the close
    // alone.
    QCOMPARE(f.mainStatus, QStringList{"Ready..."});
}

void EncodeWindowTest::commandsChooseThePageAndMode_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("shownPanel");  // -1: no encoder panel
    using P = EncoderSettingsPage;
    // Both general commands open page 0 in decode mode with no encoder panel. Only the encode
    // commands open page 1 on their own panel.
    QTest::newRow("tools") << int(CommandId::MToolsEncoder) << 0 << int(JobMode::DecodeToWav) << -1;
    QTest::newRow("edit tool") << int(CommandId::MEditEncodeTool) << 0 << int(JobMode::DecodeToWav) << -1;
    QTest::newRow("mp3") << int(CommandId::MEditEncodeMp3) << 1 << int(JobMode::EncodeToMp3)
                         << int(P::Mp3PanelIndex);
    QTest::newRow("ogg") << int(CommandId::MEditEncodeOgg) << 1 << int(JobMode::EncodeToOgg)
                         << int(P::OggPanelIndex);
    QTest::newRow("flac") << int(CommandId::MEditEncodeFlac) << 1 << int(JobMode::EncodeToFlac)
                          << int(P::FlacPanelIndex);
    QTest::newRow("decode") << int(CommandId::MEditDecodeWav) << 1 << int(JobMode::DecodeToWav) << -1;
}

void EncodeWindowTest::commandsChooseThePageAndMode() {
    QFETCH(int, command);
    QFETCH(int, page);
    QFETCH(int, mode);
    QFETCH(int, shownPanel);
    Fixture f;
    f.add("a.mp3");
    EncodeDecodeWindow& window = f.make();
    // A later opening for another encoder replaces the earlier choice.
    QVERIFY(window.showTool(EncodeOpeningFor(CommandId::MEditEncodeFlac)));
    QVERIFY(window.showTool(EncodeOpeningFor(CommandId(command))));
    // The second showTool replaces the FLAC choice made by the first, so page, mode and panel
    // follow the command under test.
    QCOMPARE(f.get<QTabWidget>("Pages")->currentIndex(), page);
    QCOMPARE(int(window.mode()), mode);
    QCOMPARE(f.get<QComboBox>("EncoderList")->isEnabled(), mode != int(JobMode::DecodeToWav));
    // Panels 0 and 1 show for every command. Of panels 2 to 4, only the one for the chosen encoder
    // shows.
    for (int panel : {0, 1}) QVERIFY(f.panels()->isPanelShown(panel));
    for (int panel : {2, 3, 4}) QCOMPARE(f.panels()->isPanelShown(panel), panel == shownPanel);
    // A hidden panel takes no room: the shown one sits right under the first two.
    if (shownPanel >= 0)
        QCOMPARE(f.panels()->panelTop(shownPanel),
                 f.panels()->panelHeight(0) + f.panels()->panelHeight(1) + 2 * PanelStack::kGap);
}

void EncodeWindowTest::setupFromSectionEncDec() {
    {
        // A later run without the section: the note once, and the window's defaults.
        Fixture f;
        EncodeDecodeWindow& window = f.make();
        // Without firstRun, the missing section gives exactly one Information note.
        QCOMPARE(f.prompt.messages(), QStringList{EncDecSetupLoadFailedText()});
        QCOMPARE(f.prompt.last().icon, PromptIcon::Information);
        QCOMPARE(window.setup(), EncDecSetup{});
    }
    {
        // The first run takes the defaults without a word.
        Fixture f;
        EncodeDecodeWindow& window = f.make(true);
        QVERIFY(f.prompt.messages().isEmpty());
        QCOMPARE(window.setup(), EncDecSetup{});
    }
    Fixture f;
    // The changed setup is written to the store before the window is made, so the window must load
    // it.
    WriteEncDecSetup(f.store, KrvpleApplicationName(), ChangedSetup());
    EncodeDecodeWindow& window = f.make();
    QVERIFY(f.prompt.messages().isEmpty());
    QCOMPARE(window.setup(), ChangedSetup());
    QVERIFY(f.get<QRadioButton>("PRS")->isChecked());
    QVERIFY(f.get<QRadioButton>("ECO")->isChecked());

    // Closing writes the controls only when tools save their configuration on close.
    f.add("a.wav");
    QVERIFY(window.showTool({}));
    // The controls now show the defaults. The first close, with STS still off, leaves CFD stored
    // as True from ChangedSetup.
    window.settingsPage()->showSetup(EncDecSetup{});
    window.close();
    QCOMPARE(f.stored("CFD"), QStringLiteral("True"));
    // Once STS is set, closing writes the controls, so the default values CFD False, PAE True and
    // OCL True reach the store.
    f.settings.SSE.STS = true;
    QVERIFY(window.showTool({}));
    window.close();
    QCOMPARE(f.stored("CFD"), QStringLiteral("False"));
    QCOMPARE(f.stored("PAE"), QStringLiteral("True"));
    QCOMPARE(f.stored("OCL"), QStringLiteral("True"));
}

void EncodeWindowTest::destinationAndFileHandling() {
    Fixture f;
    f.add("a.wav");
    EncodeDecodeWindow& window = f.make(true);
    QVERIFY(window.showTool(EncodeOpeningFor(CommandId::MEditDecodeWav)));
    f.panels()->setPanelOpen(EncoderSettingsPage::FileHandlingPanel, true);
    f.panels()->setPanelOpen(EncoderSettingsPage::DestinationPanel, true);

    // The folder picker: only an absolute local folder is taken.
    for (const QString& answer : {QString(), QStringLiteral("music/out"), QStringLiteral("smb://host/share")}) {
        // An empty answer, a relative path and a URL-like path are all refused, and the default
        // destination stays.
        f.prompt.queueFolder(answer);
        f.click("BrowseDestination");
        QCOMPARE(window.settingsPage()->destinationText(), f.dest);
    }
    f.prompt.queueFolder(f.src);
    f.click("BrowseDestination");
    QCOMPARE(window.settingsPage()->destinationText(), f.src);
    // The picker's title speaks of decoded files because this opening chose decode mode.
    QCOMPARE(f.prompt.last().text, QStringLiteral("Select the destination folder for the decoded audio files..."));

    f.click("DII");
    QVERIFY(!f.get<QLineEdit>("Destination")->isEnabled());
    QVERIFY(!f.get<QPushButton>("BrowseDestination")->isEnabled());
    QVERIFY(window.setup().DII);

    // Deleting every input greys the narrower deletes (keeping their values) and says so.
    f.panels()->setPanelOpen(EncoderSettingsPage::FileHandlingPanel, true);
    // DWF is set before DSF so that the test can show the greyed box keeps its value.
    f.click("DWF");
    // Clearing the prompt log leaves only the note caused by DSF to be counted.
    f.prompt.clear();
    f.click("DSF");
    QVERIFY(!f.get<QCheckBox>("DWF")->isEnabled());
    QVERIFY(!f.get<QCheckBox>("DRF")->isEnabled());
    QVERIFY(window.setup().DWF);
    QCOMPARE(f.prompt.messages(), QStringList{"Note: Delete ALL INPUT files is enabled in the encoder setup"});
    QCOMPARE(f.prompt.last().icon, PromptIcon::Critical);
    // Clearing DSF enables the narrower deletes again.
    f.click("DSF");
    QVERIFY(f.get<QCheckBox>("DWF")->isEnabled());
    // With ShowPrompts off, setting DSF gives no note.
    f.settings.ShowPrompts = false;
    f.prompt.clear();
    f.click("DSF");
    QVERIFY(f.prompt.messages().isEmpty());

    // A folder typed but never used: reopening shows CurrentDestination (here the default) again.
    f.click("DII");
    f.get<QLineEdit>("Destination")->setText(f.root + "/typed");
    window.close();
    QVERIFY(window.showTool({}));
    QCOMPARE(window.settingsPage()->destinationText(), f.dest);
}

void EncodeWindowTest::diskEstimate() {
    Fixture f;
    f.add("a.wav");
    f.rows.seconds = 360000;  // 100 hours: past what 32 bits hold
    EncodeDecodeWindow& window = f.make(true);
    QVERIFY(window.showTool({}));
    f.click("CmdSettings");
    QCOMPARE(f.get<QTabWidget>("Pages")->currentIndex(), int(EncodeDecodeWindow::SettingsPage));
    // 360000 s × 176400 B/s = 63,504,000,000 bytes; divided by 1,048,576 that gives 60,562.13,
    // shown as 60,562 with a thousands comma. That byte count is far past 2^32.
    QCOMPARE(window.settingsPage()->diskEstimate(), QStringLiteral("60,562 Mb"));  // 176400 B/s
    QVERIFY(window.showTool(EncodeOpeningFor(CommandId::MEditEncodeMp3)));
    // The estimate counts 128 kbps as 128 × 1024 / 8 = 16,384 B/s; 360000 s × 16,384 =
    // 5,898,240,000 bytes, exactly 5,625 Mb.
    QCOMPARE(window.settingsPage()->diskEstimate(), QStringLiteral("5,625 Mb"));  // 128 kbps
    f.rows.seconds = 0;
    QVERIFY(window.showTool(EncodeOpeningFor(CommandId::MEditEncodeMp3)));
    // With zero seconds the number is left out and only the unit remains.
    QCOMPARE(window.settingsPage()->diskEstimate(), QStringLiteral(" Mb"));
}

void EncodeWindowTest::encoderPanelsFollowTheirRules() {
    Fixture f;
    f.add("a.wav");
    EncodeDecodeWindow& window = f.make(true);
    // A fixed window size keeps the panel heights and scroll positions checked below the same on
    // every run.
    window.resize(600, 500);
    QVERIFY(window.showTool(EncodeOpeningFor(CommandId::MEditEncodeMp3)));
    PanelStack* stack = f.panels();
    QTest::mouseClick(stack->panelHeader(EncoderSettingsPage::Mp3PanelIndex), Qt::LeftButton);
    QVERIFY(stack->isPanelOpen(EncoderSettingsPage::Mp3PanelIndex));
    QCOMPARE(stack->panelHeight(EncoderSettingsPage::Mp3PanelIndex), 440);
    QCOMPARE(stack->panelVisibleTop(EncoderSettingsPage::Mp3PanelIndex), 0);

    // 192 kbps with 22050 Hz moves the rate to 32000 Hz, and the preset list to its first entry.
    f.choose("Mp3Preset", 2);
    QCOMPARE(window.statusText(), QStringLiteral("Loaded preset: 128-256kbps Variable Bitrate"));
    QVERIFY(f.get<QCheckBox>("Mp3UseVbr")->isChecked());
    QVERIFY(f.get<QComboBox>("Mp3BitrateMax")->isEnabled());
    f.choose("Mp3Samplerate", 4);
    // Changing a setting by hand moves the preset list back to index 0, User defined.
    QCOMPARE(f.get<QComboBox>("Mp3Preset")->currentIndex(), 0);
    QCOMPARE(window.statusText(), QStringLiteral("Loaded preset: User defined Configuration"));
    // Index 10 of the minimum-bitrate list is 192 kbps, as BitrateMin confirms below.
    f.choose("Mp3BitrateMin", 10);
    QCOMPARE(f.get<QComboBox>("Mp3Samplerate")->currentText(), QStringLiteral("32000 Hz"));
    f.click("Mp3AutoSamplerate");
    QVERIFY(!f.get<QComboBox>("Mp3Samplerate")->isEnabled());
    QCOMPARE(window.settingsPage()->mp3().record().BitrateMin, 192);
    QVERIFY(window.settingsPage()->mp3().record().AutoSamplerate);

    // Collapsing returns the stack to its top.
    QTest::mouseClick(stack->panelHeader(EncoderSettingsPage::Mp3PanelIndex), Qt::LeftButton);
    QCOMPARE(stack->scrollBar()->value(), 0);

    QVERIFY(window.showTool(EncodeOpeningFor(CommandId::MEditEncodeOgg)));
    stack->setPanelOpen(EncoderSettingsPage::OggPanelIndex, true);
    QSlider* slider = f.get<QSlider>("OggQuality");
    QVERIFY(slider->isEnabled());
    QVERIFY(!f.get<QComboBox>("OggBitrate")->isEnabled());
    // Slider value 21 shows as 4.2, so each step is 0.2. The record keeps thousandths: 4.2 × 1000
    // = 4200.
    slider->setValue(21);
    QCOMPARE(f.get<QLabel>("OggQualityLabel")->text(), QStringLiteral("4.2 [~128 kbps]"));
    QCOMPARE(window.settingsPage()->ogg().record().Quality, 4200);
    // OggUseQuality switches from the quality slider to the bitrate list, so only one of the two
    // is ever enabled.
    f.click("OggUseQuality");
    QVERIFY(!slider->isEnabled());
    QVERIFY(f.get<QComboBox>("OggBitrate")->isEnabled());

    QVERIFY(window.showTool(EncodeOpeningFor(CommandId::MEditEncodeFlac)));
    stack->setPanelOpen(EncoderSettingsPage::FlacPanelIndex, true);
    f.choose("FlacPreset", 2);
    // Preset 2 sets the level in both the slider and the record, so the two cannot disagree.
    QCOMPARE(f.get<QSlider>("FlacLevel")->value(), 8);
    QCOMPARE(window.settingsPage()->flac().record().Level, 8);
}

void EncodeWindowTest::processRunsTheJob() {
    Fixture f;
    const QString a = f.add("One.wav");
    const QString b = f.add("Two.wav");
    EncodeDecodeWindow& window = f.make(true);
    QVERIFY(window.showTool(EncodeOpeningFor(CommandId::MEditEncodeMp3)));
    // The checks follow the click directly, so the job has finished by the time the click returns.
    f.click("CmdProcess");

    QCOMPARE(f.get<QTabWidget>("Pages")->currentIndex(), int(EncodeDecodeWindow::ProgressPage));
    QCOMPARE(f.taskRows(), (QStringList{"[Input] WAV->New MP3 [Dest] (One.mp3) | Completed",
                                        "[Input] WAV->New MP3 [Dest] (Two.mp3) | Completed"}));
    QCOMPARE(f.get<QLabel>("Indicator")->text(), QStringLiteral("Process completed - created: 2 new files"));
    QVERIFY(f.get<QPlainTextEdit>("OutputPane")->toPlainText().contains("fake lame: "));
    QVERIFY(QFile::exists(f.dest + "/One.mp3"));
    QVERIFY(QFile::exists(f.dest + "/Two.mp3"));
    // No delete option is set, so both inputs stay.
    QVERIFY(QFile::exists(a) && QFile::exists(b));
    // The new outputs are appended to rows.paths after the two inputs, in job order.
    QCOMPARE(f.rows.paths.mid(2), (QStringList{f.dest + "/One.mp3", f.dest + "/Two.mp3"}));
    // Idle again, and the setup stored at the end of the job.
    QVERIFY(f.get<QPushButton>("CmdProcess")->isEnabled());
    QVERIFY(f.get<QPushButton>("CmdClose")->isEnabled());
    QVERIFY(!f.get<QPushButton>("CmdAbort")->isEnabled());
    QVERIFY(f.get<QTabWidget>("Pages")->isTabEnabled(EncodeDecodeWindow::ModePage));
    // The setup is stored when the job ends, without closing the window.
    QCOMPARE(f.stored("PAE"), QStringLiteral("True"));
    QVERIFY(QFile::exists(f.root + "/Enc_Dec.log"));
}

void EncodeWindowTest::realEncodersFromTheWindow() {
    if (!QFile::exists("/usr/bin/lame") || !QFile::exists("/usr/bin/flac"))
        QSKIP("lame and flac are not installed");
    Fixture f;
    f.settings.Enc.LME = QStringLiteral("/usr/bin/lame");
    f.settings.Enc.FLC = QStringLiteral("/usr/bin/flac");
    f.settings.Enc.ACV = AudiocvProgram();
    const QString wav = f.add("Song.wav", SineWav(1.0));
    EncodeDecodeWindow& window = f.make(true);
    // Each case runs one encoder and then checks that its output starts with the signature bytes
    // listed for that format.
    const struct {
        CommandId command;
        const char* preset;
        QString output;
        QByteArray magic;
    } cases[] = {{CommandId::MEditEncodeMp3, "Mp3Preset", f.dest + "/Song.mp3", QByteArray("\xff", 1)},
                 {CommandId::MEditEncodeOgg, "OggPreset", f.dest + "/Song.ogg", QByteArray("OggS")},
                 {CommandId::MEditEncodeFlac, "FlacPreset", f.dest + "/Song.flac", QByteArray("fLaC")}};
    for (const auto& c : cases) {
        QVERIFY(window.showTool(EncodeOpeningFor(c.command)));
        f.choose(c.preset, 1);
        f.click("CmdProcess");
        QCOMPARE(f.get<QLabel>("Indicator")->text(), QStringLiteral("Process completed - created: 1 new files"));
        QVERIFY2(TestEnv::readFile(c.output).startsWith(c.magic), qPrintable(c.output));
        // The window is closed between cases, so every case opens it fresh for its own encoder.
        f.click("CmdClose");
    }
    QVERIFY(QFile::exists(wav));
}

void EncodeWindowTest::abortDuringASleepingEncoder_data() {
    QTest::addColumn<QByteArray>("fakeMode");
    QTest::newRow("ends when asked") << QByteArray("sleep");
    QTest::newRow("needs a kill") << QByteArray("stubborn");
}

void EncodeWindowTest::abortDuringASleepingEncoder() {
    QFETCH(QByteArray, fakeMode);
    Fixture f;
    // Set after the Fixture constructor, this overrides its copy mode for this case only.
    qputenv("KRV_FAKE_MODE", fakeMode);
    const QString a = f.add("One.mp3", "mp3 source");
    const QString b = f.add("Two.mp3", "mp3 source");
    EncodeDecodeWindow& window = f.make(true);
    QVERIFY(window.showTool(EncodeOpeningFor(CommandId::MEditEncodeOgg)));

    // While the encoder sleeps: the window paints, only Abort works, and the close box is off.
    bool sawRunning = false, closeRefused = false, painted = false;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    poll.setInterval(20);
    // Polls every 20 ms until the output pane shows the encoder's mode in parentheses, or until 20
    // s have passed. The poll must run while the click on CmdProcess is still inside the job.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const bool started = f.get<QPlainTextEdit>("OutputPane")->toPlainText().contains("(" + fakeMode + ")");
        // The 20 s cap ends the wait, so a run that never starts fails here instead of hanging.
        if (!started && clock.elapsed() < 20000) return;
        poll.stop();
        sawRunning = started && f.taskRows().value(0).endsWith("| Processing...") &&
                     f.get<QPushButton>("CmdAbort")->isEnabled() &&
                     !f.get<QPushButton>("CmdProcess")->isEnabled() &&
                     !f.get<QPushButton>("CmdClose")->isEnabled() &&
                     !f.get<QTabWidget>("Pages")->isTabEnabled(EncodeDecodeWindow::SettingsPage);
        window.close();
        closeRefused = window.isVisible();
        // A non-null grab shows the window can still be painted while the encoder sleeps.
        painted = !window.grab().isNull();
        QTest::mouseClick(f.get<QPushButton>("CmdAbort"), Qt::LeftButton);
    });
    poll.start();
    f.click("CmdProcess");

    QVERIFY(sawRunning);
    QVERIFY(closeRefused);
    QVERIFY(painted);
    QCOMPARE(f.get<QLabel>("Indicator")->text(), QStringLiteral("User aborted process."));
    const QStringList rows = f.taskRows();
    // The aborted decode of One.mp3 reports the usual process error, not a separate abort status.
    QCOMPARE(rows.value(0), QStringLiteral("[Input] MP3->New WAV [Temp] (One.mp3) | Failed - The process returned an error"));
    // The second file never started.
    QVERIFY(rows.value(3).endsWith("| "));
    QCOMPARE(TestEnv::readFile(a), QByteArray("mp3 source"));
    QCOMPARE(TestEnv::readFile(b), QByteArray("mp3 source"));
    QVERIFY(QDir(f.dest).entryList(QDir::Files).isEmpty());
    QVERIFY(QDir(f.temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // The abort appended no output paths to the rows.
    QCOMPARE(f.rows.paths.size(), 2);
    // After the abort the window is idle again and can be closed.
    QVERIFY(f.get<QPushButton>("CmdClose")->isEnabled());
}

QTEST_MAIN(EncodeWindowTest)
#include "tst_encodewindow.moc"
