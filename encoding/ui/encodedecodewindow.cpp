/*
 * A modal tool dialog that gathers a conversion mode and settings, hands them to an EncodeJob and
 * shows the job's progress. Its three tabs hold the mode choice, the settings page, and a progress
 * page with a task list, an indicator line, a current-file bar and a pane for encoder output. The
 * job reports through signals wired in connectJob, and setRunning locks the tabs and buttons while
 * it runs. showTool opens the window for the current selection and refuses when nothing is
 * selected. closeTool saves the setup when the settings ask for it, then hides the window, so it
 * can be opened again.
 */
#include "encoding/ui/encodedecodewindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/settings/applicationname.h"
#include "encoding/diskestimate.h"
#include "encoding/encodejob.h"
#include "encoding/mainlistencoderows.h"
#include "encoding/ui/encodersettingspage.h"
#include "platform/prompt.h"
#include "widgets/toolwindowframe.h"

namespace {

// The indicator's text when the progress page is built.
const QString kIdleIndicator =
    QStringLiteral("Please ensure the settings are correct before clicking Process...");

QLabel* BoldLabel(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The object name lets the widget be found by name; a tooltip is set only when text is given.
QPushButton* MakeButton(const char* name, const QString& text, const QString& tip = QString()) {
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    if (!tip.isEmpty()) button->setToolTip(tip);
    return button;
}

}  // namespace

EncodeDecodeWindow::EncodeDecodeWindow(EncodeRows& rows, const EncodeWindowContext& context, QWidget* parent)
    : QDialog(parent), rows_(rows), context_(context) {
    setObjectName(QStringLiteral("frmEncodeDecode"));
    setWindowTitle(QStringLiteral("Encoder/Decoder Tool"));
    setModal(true);
    resize(600, 640);
    // The job exists before the pages are built, and connectJob runs only after buildProgressPage,
    // because it connects to tasks_ and indicator_.
    job_ = new EncodeJob(rows_, *context_.prompt, this);
    job_->setDesktopShell(context_.shell);
    job_->setSettingsStore(context_.store, KrvpleApplicationName());

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("Pages"));
    pages_->addTab(buildModePage(), QStringLiteral("Mode "));
    // Read on each call, so a later change to ShowPrompts takes effect; with no settings object,
    // prompts are shown.
    settingsPage_ = new EncoderSettingsPage(*context_.prompt, context_.settingsFolder, [this] {
        return context_.settings == nullptr || context_.settings->ShowPrompts;
    });
    pages_->addTab(settingsPage_, QStringLiteral("Encoder/Decoder settings "));
    pages_->addTab(buildProgressPage(), QStringLiteral("Process "));

    process_ = MakeButton("CmdProcess", QStringLiteral("&Process"),
                          QStringLiteral("Process selected playlist files..."));
    QFont bold = process_->font();
    bold.setBold(true);
    process_->setFont(bold);
    abort_ = MakeButton("CmdAbort", QStringLiteral("Abort"));
    abort_->setEnabled(false);
    close_ = MakeButton("CmdClose", QStringLiteral("&Close"), QStringLiteral("Close this Dialogue"));
    // Enter in the destination box must never start a job.
    const ToolWindowFrame frame =
        LayOutToolWindow(this, pages_, {process_, abort_}, close_, QStringLiteral("OverallProgress"));
    // The overall bar and the status panel are created by the shared frame layout, not by this
    // class.
    overall_ = frame.progress;
    statusPanel_ = frame.statusPanel;

    // Each setStatus restarts this single-shot timer, so the panel clears kStatusClearDelay after
    // the latest message.
    statusClear_.setSingleShot(true);
    statusClear_.setInterval(kStatusClearDelay);
    connect(&statusClear_, &QTimer::timeout, statusPanel_, &QLabel::clear);
    connect(settingsPage_, &EncoderSettingsPage::statusChanged, this, &EncodeDecodeWindow::setStatus);
    connect(process_, &QPushButton::clicked, this, &EncodeDecodeWindow::process);
    connect(abort_, &QPushButton::clicked, this, &EncodeDecodeWindow::abort);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    // Every tab switch refreshes the estimate, so changes to the settings show up when the user
    // returns to them.
    connect(pages_, &QTabWidget::currentChanged, this, [this] { estimateDiskSpace(); });
    connectJob();

    // Applies the default decode mode to the encoder list and the settings page before the stored
    // setup is loaded over it.
    modeChanged();
    loadSetup();
}

EncodeDecodeWindow::~EncodeDecodeWindow() = default;

EncodeDecodeWindow* EncodeDecodeWindow::createForMainList(MainList& list, const EncodeWindowContext& context,
                                                          QWidget* parent) {
    // The window keeps the rows object in ownedRows_, so it lives as long as the window; moving
    // the pointer does not move the object the constructor already refers to.
    auto rows = std::make_unique<MainListEncodeRows>(list);
    auto* window = new EncodeDecodeWindow(*rows, context, parent);
    window->ownedRows_ = std::move(rows);
    return window;
}

QWidget* EncodeDecodeWindow::buildModePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(BoldLabel(QStringLiteral("Select Encoder/Decoder Mode...")));
    layout->addWidget(BoldLabel(QStringLiteral("Encode audio files")));
    encode_ = new QRadioButton(QStringLiteral("Encode selected files as compressed audio files..."));
    encode_->setObjectName(QStringLiteral("OptEncode"));
    layout->addWidget(encode_);
    encoder_ = new QComboBox;
    encoder_->setObjectName(QStringLiteral("EncoderList"));
    // mode() passes each item's index on: 0 is the MP3 entry, 1 Ogg and 2 FLAC, and showTool's
    // encoderIndex uses the same order.
    encoder_->addItems({QStringLiteral("MP3 - LAME 3.96.1 Encoder [lame]"),
                        QStringLiteral("OGG - AudioCV Encoder [audiocv]"),
                        QStringLiteral("FLAC - FLAC Encoder [flac]")});
    encoder_->setCurrentIndex(0);
    layout->addWidget(encoder_);
    auto* note = new QLabel(QStringLiteral(
        "If some or all of the selected files are already compressed, they will be re-encoded. Use "
        "this to change samplerates, quality, VBR, or convert MP3 to OGG. etc."));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(BoldLabel(QStringLiteral("Decode to WAV files")));
    decode_ = new QRadioButton(QStringLiteral("Decode compressed Audio files to WAV format..."));
    decode_->setObjectName(QStringLiteral("OptDecode"));
    // Decode is the default mode until showTool or the user picks another.
    decode_->setChecked(true);
    layout->addWidget(decode_);
    layout->addStretch();
    auto* settingsRow = new QHBoxLayout;
    settingsRow->addStretch();
    auto* toSettings = MakeButton("CmdSettings", QStringLiteral("Conversion settings >>"));
    settingsRow->addWidget(toSettings);
    layout->addLayout(settingsRow);

    // These handlers run on clicked, which only the user triggers, so the preset that showTool
    // makes produces no status message here.
    connect(encode_, &QRadioButton::clicked, this, [this] {
        setStatus(QStringLiteral("Selected Mode encode audio files..."));
        modeChanged();
    });
    connect(decode_, &QRadioButton::clicked, this, [this] {
        setStatus(QStringLiteral("Selected Mode decode to audio files..."));
        modeChanged();
    });
    // activated fires only on a user choice, not on setCurrentIndex.
    connect(encoder_, &QComboBox::activated, this, [this](int index) {
        setStatus(QStringLiteral("Selected Encoder: ") + encoder_->itemText(index));
        modeChanged();
    });
    connect(toSettings, &QPushButton::clicked, this, [this] {
        estimateDiskSpace();
        pages_->setCurrentIndex(SettingsPage);
    });
    return page;
}

QWidget* EncodeDecodeWindow::buildProgressPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    tasks_ = new QTreeWidget;
    tasks_->setObjectName(QStringLiteral("TaskList"));
    tasks_->setHeaderLabels({QStringLiteral("Tasks"), QStringLiteral("Status")});
    tasks_->setRootIsDecorated(false);
    tasks_->setUniformRowHeights(true);
    tasks_->header()->resizeSection(0, 340);
    layout->addWidget(tasks_, 3);
    indicator_ = new QLabel(kIdleIndicator);
    indicator_->setObjectName(QStringLiteral("Indicator"));
    layout->addWidget(indicator_);
    current_ = new QProgressBar;
    current_->setObjectName(QStringLiteral("CurrentProgress"));
    current_->setTextVisible(false);
    current_->setRange(0, 100);
    current_->setValue(0);
    layout->addWidget(current_);
    // In place of the encoders' console window: what the running encoder prints, as it comes.
    output_ = new QPlainTextEdit;
    output_->setObjectName(QStringLiteral("OutputPane"));
    output_->setReadOnly(true);
    // Holds at most 5000 lines; the oldest are dropped as new output arrives.
    output_->setMaximumBlockCount(5000);
    output_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    output_->setFont(fixed);
    layout->addWidget(output_, 2);
    return page;
}

void EncodeDecodeWindow::connectJob() {
    connect(job_, &EncodeJob::runningChanged, this, &EncodeDecodeWindow::setRunning);
    connect(job_, &EncodeJob::progressPageWanted, this, [this] { pages_->setCurrentIndex(ProgressPage); });
    connect(job_, &EncodeJob::settingsPageWanted, this, [this] {
        pages_->setTabEnabled(SettingsPage, true);
        pages_->setCurrentIndex(SettingsPage);
    });
    connect(job_, &EncodeJob::tasksCleared, tasks_, &QTreeWidget::clear);
    connect(job_, &EncodeJob::taskAdded, this, [this](const QString& text) {
        tasks_->addTopLevelItem(new QTreeWidgetItem({text, QString()}));
    });
    connect(job_, &EncodeJob::taskStatusChanged, this, &EncodeDecodeWindow::setTaskStatus);
    connect(job_, &EncodeJob::indicatorChanged, indicator_, &QLabel::setText);
    connect(job_, &EncodeJob::currentProgressChanged, this, [this](int value, int maximum) {
        // A maximum of 0 would put the bar into its busy state, so the range is at least 0..1; the
        // value is clamped, so 150 of 100 shows as 100.
        current_->setRange(0, qMax(maximum, 1));
        current_->setValue(qBound(0, value, qMax(maximum, 1)));
    });
    connect(job_, &EncodeJob::overallProgressChanged, this, [this](int value, int maximum) {
        overall_->setRange(0, qMax(maximum, 1));
        overall_->setValue(qBound(0, value, qMax(maximum, 1)));
    });
    connect(job_, &EncodeJob::statusTextChanged, this, &EncodeDecodeWindow::setStatus);
    connect(job_, &EncodeJob::outputReceived, this, &EncodeDecodeWindow::appendOutput);
}

void EncodeDecodeWindow::loadSetup() {
    // A first run keeps the window's own defaults; later runs read section "EncDec", and a
    // setup that cannot be read leaves the controls as they are.
    if (context_.firstRun || !context_.store) return;
    // Reads into a copy of the page's current setup, which is shown only when reading succeeds;
    // otherwise the user is told and the controls keep their values.
    EncDecSetup setup = settingsPage_->setup();
    if (ReadEncDecSetup(*context_.store, KrvpleApplicationName(), setup))
        settingsPage_->showSetup(setup);
    else
        context_.prompt->information(EncDecSetupLoadFailedText());
}

JobMode EncodeDecodeWindow::mode() const {
    return JobModeFromWindow(encode_->isChecked(), encoder_->currentIndex());
}

EncDecSetup EncodeDecodeWindow::setup() const { return settingsPage_->setup(); }

void EncodeDecodeWindow::modeChanged() {
    // The encoder list is usable only in encode mode.
    encoder_->setEnabled(encode_->isChecked());
    settingsPage_->showMode(mode());
    estimateDiskSpace();
}

void EncodeDecodeWindow::estimateDiskSpace() {
    settingsPage_->setDiskEstimate(DiskSpaceText(
        rows_.selectedSecondsWhole(),
        OutputBytesPerSecond(mode(), settingsPage_->mp3().record(), settingsPage_->ogg().record())));
}

QString EncodeDecodeWindow::statusText() const { return statusPanel_->text(); }

void EncodeDecodeWindow::setStatus(const QString& text) {
    statusPanel_->setText(text);
    statusClear_.start();
}

bool EncodeDecodeWindow::showTool(const Opening& opening) {
    setStatus(QStringLiteral("Twiddling Thumbs..."));
    // With no selected rows the tool warns, disables Process and closes through closeTool, which
    // also saves the setup and emits toolClosed.
    const std::size_t selected = rows_.selectedRows().size();
    if (selected == 0) {
        setStatus(QStringLiteral("Nothing Selected..."));
        process_->setEnabled(false);
        context_.prompt->warning(QStringLiteral("Please select some items to be converted first..."));
        // Closed as "&Close" closes it.
        closeTool();
        return false;
    }
    setStatus(QString::number(selected) + QStringLiteral(" Items Selected."));
    process_->setEnabled(true);
    // The job proposes a destination from the stored DEST text; an empty answer keeps what the
    // settings page already shows.
    const QString destination =
        job_->destinationForOpening(context_.settings ? context_.settings->Enc.DEST : QString());
    if (!destination.isEmpty()) settingsPage_->setDestinationText(destination);
    {
        // The blockers silence the radio buttons while they are preset, and modeChanged then runs
        // once for the result.
        const QSignalBlocker blockEncode(encode_);
        const QSignalBlocker blockDecode(decode_);
        (opening.encode ? encode_ : decode_)->setChecked(true);
        // An index outside the list, for example -1, keeps the current encoder.
        if (opening.encoderIndex >= 0 && opening.encoderIndex < encoder_->count())
            encoder_->setCurrentIndex(opening.encoderIndex);
    }
    modeChanged();
    pages_->setCurrentIndex(opening.page);
    show();
    raise();
    activateWindow();
    return true;
}

void EncodeDecodeWindow::process() {
    // A second Process while a job runs is ignored.
    if (running_) return;
    EncodeJobRequest request;
    request.mode = mode();
    request.setup = setup();
    request.mp3 = settingsPage_->mp3().record();
    request.ogg = settingsPage_->ogg().record();
    request.flac = settingsPage_->flac().record();
    request.destinationText = settingsPage_->destinationText();
    // Without a settings object, the encoder paths, temp folder and open-folder flag keep the
    // request's defaults.
    if (const KrvpleSettings* settings = context_.settings) {
        request.encoders = {settings->Enc.LME, settings->Enc.ACV, settings->Enc.FLC};
        request.tempFolder = settings->Enc.TEMP;
        request.openFolderAfter = settings->Enc.SEF;
    }
    // The output pane is cleared at each start, so it shows only the current run.
    output_->clear();
    job_->run(request);
}

void EncodeDecodeWindow::abort() { job_->requestAbort(); }

void EncodeDecodeWindow::setRunning(bool running) {
    running_ = running;
    pages_->setTabEnabled(ModePage, !running);
    pages_->setTabEnabled(SettingsPage, !running);
    process_->setEnabled(!running);
    close_->setEnabled(!running);
    abort_->setEnabled(running);
    // The override cursor is pushed on each true and popped on each false, so calls must alternate
    // to leave the cursor restored.
    if (running)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void EncodeDecodeWindow::setTaskStatus(int row, const QString& text, TaskState state) {
    QTreeWidgetItem* item = tasks_->topLevelItem(row);
    // A row the list does not have is ignored.
    if (!item) return;
    item->setText(1, text);
    // Navy for processing, green for completed, red for failed.
    const QColor colour = state == TaskState::Processing  ? QColor(0, 0, 128)
                          : state == TaskState::Completed ? QColor(0, 128, 0)
                                                          : QColor(255, 0, 0);
    item->setForeground(1, colour);
    tasks_->scrollToItem(item);
}

void EncodeDecodeWindow::appendOutput(const QString& text) {
    // lame and flac redraw their progress line with a lone CR; in the pane each becomes a line.
    QString lines = text;
    // CRLF is replaced first so it becomes one line break, not two: "a\r\nb\rc" becomes "a\nb\nc".
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Moving to the end first means that a click or selection in the pane never places new text
    // mid-pane; moving again keeps the newest line in view.
    output_->moveCursor(QTextCursor::End);
    output_->insertPlainText(lines);
    output_->moveCursor(QTextCursor::End);
}

// Escape is routed through close, so the running check and closeTool in closeEvent apply to it as
// well.
void EncodeDecodeWindow::reject() { close(); }

void EncodeDecodeWindow::closeEvent(QCloseEvent* event) {
    // The close box is off while a job runs.
    if (running_) {
        event->ignore();
        return;
    }
    event->accept();
    closeTool();
}

void EncodeDecodeWindow::closeTool() {
    // The setup is written only when the STS setting is on and a store exists.
    if (context_.settings && context_.settings->SSE.STS && context_.store)
        WriteEncDecSetup(*context_.store, KrvpleApplicationName(), setup());
    emit toolClosed();
    if (context_.mainStatus) context_.mainStatus(QStringLiteral("Ready..."));
    tasks_->clear();
    indicator_->clear();
    // The window is hidden, not destroyed, so showTool can open it again; the task list and
    // indicator were cleared first for the next opening.
    hide();
}
