// The report wizard offscreen: navigation by report type, record <-> controls, the default
// .rpt saved from the window, load failures, and the generate / keep / delete rules.
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "fakeprompt.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "recordingdesktopshell.h"
#include "testenv.h"
#include "tools/report/reportsettingsfile.h"
#include "tools/report/ui/reportwizard.h"

class TestReportWizard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptySelectionWarns();
    void stepsSkipByType();
    void controlsKeepEveryField();
    void settingsFiles();
    void generateAndKeep_data();
    void generateAndKeep();
    void reportGoesToDataDirWithoutAFolder();

private:
    void click(const char* name) { wizard_->findChild<QPushButton*>(QLatin1String(name))->click(); }
    // Both selection sources read selected_ when called, so a test can change the selection after
    // the wizard is made.
    ReportWizard* make() {
        ReportWizard::Sources sources{[this] { return selected_; }, [this] { return selected_; }};
        return new ReportWizard(sources, prompt_, shell_, media_, data_);
    }

    std::unique_ptr<QTemporaryDir> dir_;
    QString data_;
    QString music_;
    QStringList selected_;
    FakePrompt prompt_;
    RecordingDesktopShell shell_;
    // component_ is declared before media_, which is built from it, so member order constructs it
    // first.
    AudioComponent component_;
    MediaInfoService media_{component_};
    ReportWizard* wizard_ = nullptr;
};

void TestReportWizard::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // The data folder path ends in "/", so file names can be appended directly, as the data-folder
    // test expects.
    data_ = dir_->filePath(QStringLiteral("data/"));
    music_ = dir_->filePath(QStringLiteral("music/"));
    QDir().mkpath(data_);
    // The items exist but hold no audio data, which is still enough for the item count the report
    // shows.
    QVERIFY(TestEnv::writeFile(music_ + QStringLiteral("a.mp3"), "not audio"));
    QVERIFY(TestEnv::writeFile(music_ + QStringLiteral("b.mp3"), "not audio"));
    selected_ = QStringList{music_ + QStringLiteral("a.mp3"), music_ + QStringLiteral("b.mp3")};
    // The fakes are reset by assignment, so queued answers and recorded calls do not carry over
    // between tests.
    prompt_ = FakePrompt{};
    shell_ = RecordingDesktopShell{};
    wizard_ = make();
}

void TestReportWizard::cleanup() { delete wizard_; }

// Clearing the selection after construction is seen by showTool, which then fails with a single
// prompt.
void TestReportWizard::emptySelectionWarns() {
    selected_.clear();
    QVERIFY(!wizard_->showTool());
    QCOMPARE(prompt_.messages(), QStringList{"Please select the items to be included in the report..."});
}

// An HTML report (the default) steps 1, 2, 3, 5, skipping 4. Once text settings are shown at step
// 3, Back goes to 2 and Next from 2 goes to 4, skipping the table step 3.
void TestReportWizard::stepsSkipByType() {
    QVERIFY(wizard_->showTool());
    QCOMPARE(wizard_->step(), 1);
    QList<int> html;
    for (int i = 0; i < 3; ++i) click("cmdNext"), html << wizard_->step();
    QCOMPARE(html, (QList<int>{2, 3, 5}));
    click("cmdBack");
    QCOMPARE(wizard_->step(), 3);
    ReportSettings text = DefaultReportSettings();
    text.ReportType = 1;
    wizard_->showSettings(text);
    click("cmdBack");
    QCOMPARE(wizard_->step(), 2);
    click("cmdNext");
    QCOMPARE(wizard_->step(), 4);
    click("cmdBack");
    QCOMPARE(wizard_->step(), 2);
}

void TestReportWizard::controlsKeepEveryField() {
    // Fresh controls must hold exactly the default record.
    QCOMPARE(wizard_->settingsFromControls(), DefaultReportSettings());
    // Every field is changed and shown, then read back, so a control that is not wired both ways
    // fails the comparison.
    ReportSettings s = DefaultReportSettings();
    s.ReportType = 1;
    s.ReportTitle = QStringLiteral("Title");
    s.ReportDescription = QStringLiteral("one\r\ntwo");
    s.Summary = s.RelativeMode = s.ColourTable = false;
    s.TableWidth = QStringLiteral("640");
    s.TableBorder = QStringLiteral("0");
    s.CellSpacing = QStringLiteral("24");
    s.CellPadding = QStringLiteral("7");
    std::reverse(s.ColumnOrder.begin(), s.ColumnOrder.end());
    s.ColumnEnabled.fill(false);
    s.ColumnEnabled[3] = true;
    s.SpaceAligned = false;
    s.CustomDelimited = true;
    s.Delimiter = QStringLiteral("|;|");
    s.FontName = QStringLiteral("Courier");
    s.FontSize = 6;
    wizard_->showSettings(s);
    QCOMPARE(wizard_->settingsFromControls(), s);
}

// SaveCurrent asks for a name and writes the same bytes that EncodeReportSettings gives for the
// controls' record.
void TestReportWizard::settingsFiles() {
    const QString path = dir_->filePath(QStringLiteral("saved.rpt"));
    prompt_.queueFileName(path);
    click("SaveCurrent");
    QCOMPARE(TestEnv::readFile(path), EncodeReportSettings(DefaultReportSettings()));
    QCOMPARE(prompt_.last().request.filter, QStringLiteral("Report Settings (*.rpt)|*.rpt|"));

    // A text record saved outside the wizard is loaded through the controls. showTool then starts
    // again at step 1 without resetting them, so two Next clicks go 1, 2, 4.
    ReportSettings text = DefaultReportSettings();
    text.ReportType = 1;
    QVERIFY(SaveReportSettings(path, text));
    prompt_.queueFileName(path);
    click("LoadCurrent");
    QCOMPARE(wizard_->settingsFromControls().ReportType, 1);
    QVERIFY(wizard_->showTool());
    click("cmdNext");
    click("cmdNext");
    QCOMPARE(wizard_->step(), 4);  // a text report skips the table step

    const QString bad = dir_->filePath(QStringLiteral("bad.rpt"));
    // The 1340-byte file passes the size check but fails on its content: the error prompt appears
    // and the controls keep the text record loaded before.
    QVERIFY(TestEnv::writeFile(bad, QByteArray(1340, '\x7f')));  // column numbers out of range
    prompt_.queueFileName(bad);
    click("LoadCurrent");
    QCOMPARE(prompt_.messages().last(), QStringLiteral("Could not read the file!"));
    QCOMPARE(wizard_->settingsFromControls(), text);
    // LoadDefault puts the default record back into the controls.
    click("LoadDefault");
    QCOMPARE(wizard_->settingsFromControls(), DefaultReportSettings());
}

void TestReportWizard::generateAndKeep_data() {
    QTest::addColumn<int>("keep");  // 0 No, 1 Yes and a name, 2 Yes and cancel
    // The generated report is removed unless the user asked to keep it and then cancelled the save
    // dialog.
    QTest::addColumn<bool>("generatedLeft");
    QTest::newRow("no") << 0 << false;
    QTest::newRow("yes") << 1 << false;
    QTest::newRow("cancelled save") << 2 << true;
}

void TestReportWizard::generateAndKeep() {
    QFETCH(int, keep);
    QFETCH(bool, generatedLeft);
    QVERIFY(wizard_->showTool());
    // Three Next clicks reach step 5 (1, 2, 3, 5).
    for (int i = 0; i < 3; ++i) click("cmdNext");
    QCOMPARE(wizard_->step(), 5);
    const QString generated = music_ + QStringLiteral("krvple_th.htm");  // relative mode: the items' folder
    const QString copy = dir_->filePath(QStringLiteral("kept.htm"));
    prompt_.queueAnswer(keep == 0 ? PromptAnswer::No : PromptAnswer::Yes);
    if (keep == 1) prompt_.queueFileName(copy);
    if (keep == 2) prompt_.queueFileName(QString());
    // This Next generates the report, opens it through the shell and asks whether to keep it; the
    // queued answers drive that question and the save dialog.
    click("cmdNext");
    QCOMPARE(shell_.opened, QStringList{generated});
    QCOMPARE(QFileInfo::exists(generated), generatedLeft);
    QCOMPARE(QFileInfo::exists(copy), keep == 1);
    // A kept copy holds the item count, and the save dialog proposed "playlist.htm" in the items'
    // folder.
    if (keep == 1) {
        QVERIFY(TestEnv::readFile(copy).contains("2 Items"));
        QCOMPARE(prompt_.last().request.proposedName, music_ + QStringLiteral("playlist.htm"));
    }
    QCOMPARE(wizard_->statusText(), QStringLiteral("Done: Report Generator. Click 'Next>' to restart..."));
    // After generating, Next restarts at step 1, and every queued answer must have been consumed.
    click("cmdNext");
    QCOMPARE(wizard_->step(), 1);
    QVERIFY(prompt_.allAnswersUsed());
}

void TestReportWizard::reportGoesToDataDirWithoutAFolder() {
    // The items sit in two different folders that do not exist. The report goes to the data
    // folder, and the save dialog proposes a bare "playlist.htm"; since that dialog is cancelled,
    // the generated file stays.
    selected_ = QStringList{QStringLiteral("/nowhere-a/x.mp3"), QStringLiteral("/nowhere-b/y.mp3")};
    QVERIFY(wizard_->showTool());
    for (int i = 0; i < 3; ++i) click("cmdNext");
    prompt_.queueAnswer(PromptAnswer::Yes);
    prompt_.queueFileName(QString());
    click("cmdNext");
    QCOMPARE(shell_.opened, QStringList{data_ + QStringLiteral("krvple_th.htm")});
    QVERIFY(QFileInfo::exists(data_ + QStringLiteral("krvple_th.htm")));
    QCOMPARE(prompt_.last().request.proposedName, QStringLiteral("playlist.htm"));
}

QTEST_MAIN(TestReportWizard)
#include "tst_reportwizard.moc"
