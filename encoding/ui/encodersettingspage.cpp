/*
 * Builds the encoder settings page: a PanelStack of five collapsible panels for the destination,
 * file handling and the three encoders. The page owns the MP3, Ogg and FLAC engine panels that the
 * encoder widgets edit. setup() reads the check boxes and options into an EncDecSetup; showSetup()
 * writes one back with signals blocked and then updates which controls are enabled. showMode()
 * leaves only the encoder panel of the chosen job mode shown. Status messages from any engine
 * panel are re-emitted as this page's statusChanged signal.
 */
#include "encoding/ui/encodersettingspage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/util/pathtext.h"
#include "encoding/ui/encoderpanelwidgets.h"
#include "platform/prompt.h"
#include "widgets/panelstack.h"

namespace {

// Object names are the EncDecSetup field each box feeds, such as DII or DSF.
QCheckBox* MakeCheck(const char* name, const QString& text) {
    auto* box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    return box;
}

QRadioButton* MakeOption(const char* name, const QString& text) {
    auto* option = new QRadioButton(text);
    option->setObjectName(QLatin1String(name));
    return option;
}

QLabel* MakeText(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

void SetChecked(QAbstractButton* button, bool on) {
    const QSignalBlocker block(button);
    button->setChecked(on);
}

}  // namespace

EncoderSettingsPage::EncoderSettingsPage(Prompt& prompt, const QString& folder,
                                         std::function<bool()> showPrompts, QWidget* parent)
    : QWidget(parent), prompt_(prompt), showPrompts_(std::move(showPrompts)) {
    // The casts give the initializer list a single element type. Each panel's statusChanged
    // callback re-emits its text as this page's signal.
    for (EncoderPanel* panel : {static_cast<EncoderPanel*>(&mp3_), static_cast<EncoderPanel*>(&ogg_),
                                static_cast<EncoderPanel*>(&flac_)})
        panel->statusChanged = [this](const QString& text) { emit statusChanged(text); };
    // The window's defaults, filled in with the rules at rest.
    mp3_.putRecord(MP3Settings{}, true);
    // Default records go into the panels before any panel widget exists, because each widget's
    // constructor calls refresh() and reads its panel's controls immediately.
    ogg_.putRecord(OGGSettings{}, true);
    flac_.putRecord(FLACSettings{}, true);

    panels_ = new PanelStack(this);
    panels_->setObjectName(QStringLiteral("SettingsPanels"));
    panels_->setCollapseScrollsToTop(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panels_);
    // showMode() addresses the encoder panels through index constants, so the order of these
    // addPanel calls and those constants must agree.
    panels_->addPanel(QStringLiteral(" + - Destination for Encoded/Decoded Files"), buildDestinationPanel(),
                      262, true);
    panels_->addPanel(QStringLiteral(" + - File Handling and Tool setup"), buildFileHandlingPanel(), 400);
    panels_->addPanel(QStringLiteral(" + - LAME MPEG Encoder Settings"),
                      new Mp3PanelWidget(mp3_, prompt, folder), 440);
    panels_->addPanel(QStringLiteral(" + - AUDIOCV OGG Vorbis Encoder Settings"),
                      new OggPanelWidget(ogg_, prompt, folder), 440);
    panels_->addPanel(QStringLiteral(" + - FLAC Encoder Settings"), new FlacPanelWidget(flac_, prompt, folder),
                      262);
    // The page starts from a default EncDecSetup in decode mode. DecodeToWav matches none of the
    // three encode modes, so all encoder panels start hidden.
    showSetup(EncDecSetup{});
    showMode(JobMode::DecodeToWav);
}

QWidget* EncoderSettingsPage::buildDestinationPanel() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(new QLabel(QStringLiteral("Select destination folder for the decoded audio files...")));
    auto* row = new QHBoxLayout;
    destination_ = new QLineEdit;
    destination_->setObjectName(QStringLiteral("Destination"));
    browse_ = new QPushButton(QStringLiteral(".."));
    browse_->setObjectName(QStringLiteral("BrowseDestination"));
    row->addWidget(destination_, 1);
    row->addWidget(browse_);
    layout->addLayout(row);
    // Checking DII disables the destination field and its browse button through updateEnabled; the
    // typed destination itself is kept.
    DII_ = MakeCheck("DII", QStringLiteral("Folder for decoded/re-encoded files is the same as input folder..."));
    layout->addWidget(DII_);
    layout->addWidget(
        MakeText(QStringLiteral("Note: If you choose not delete the source files for encoding/decoding, and the "
                                "setting above is checked, the output files will be suffixed with \"reenc_\" to "
                                "avoid filename conflicts")));
    CFD_ = MakeCheck("CFD", QStringLiteral("Create a folder in destination based on the input folder"));
    layout->addWidget(CFD_);
    auto* estimate = new QHBoxLayout;
    estimate->addWidget(new QLabel(QStringLiteral("Estimated disk-space required:")));
    diskSpace_ = new QLabel;
    diskSpace_->setObjectName(QStringLiteral("DiskSpace"));
    estimate->addWidget(diskSpace_);
    estimate->addStretch();
    layout->addLayout(estimate);
    layout->addStretch();

    // toggled rather than clicked, so every change to DII updates the destination controls.
    // showSetup blocks this signal and calls updateEnabled itself.
    connect(browse_, &QPushButton::clicked, this, &EncoderSettingsPage::browseDestination);
    connect(DII_, &QCheckBox::toggled, this, &EncoderSettingsPage::updateEnabled);
    return body;
}

QWidget* EncoderSettingsPage::buildFileHandlingPanel() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);

    auto* cleaning = new QGroupBox(QStringLiteral("Cleaning up options"));
    auto* cleaningLayout = new QVBoxLayout(cleaning);
    DSF_ = MakeCheck("DSF", QStringLiteral("Delete ALL converted input files after encode/decode"));
    DWF_ = MakeCheck("DWF", QStringLiteral("Delete WAV files after encode"));
    DRF_ = MakeCheck("DRF", QStringLiteral("Delete Re-encoded input files"));
    for (QCheckBox* box : {DSF_, DWF_, DRF_}) cleaningLayout->addWidget(box);
    layout->addWidget(cleaning);

    auto* playlist = new QGroupBox(QStringLiteral("Playlist Window Updating"));
    auto* playlistLayout = new QVBoxLayout(playlist);
    PRS_ = MakeOption("PRS", QStringLiteral("Replace source files with newly encoded files"));
    PAE_ = MakeOption("PAE", QStringLiteral("Just add new audio files to the end of the playlist"));
    PDU_ = MakeOption("PDU", QStringLiteral("Do not update playlist"));
    // Each QButtonGroup is exclusive by default, so only one option in it can be on; showSetup
    // relies on this when it checks a single option.
    auto* playlistGroup = new QButtonGroup(body);
    for (QRadioButton* option : {PRS_, PAE_, PDU_}) {
        playlistLayout->addWidget(option);
        playlistGroup->addButton(option);
    }
    layout->addWidget(playlist);

    auto* errors = new QGroupBox(QStringLiteral("Error handling and Logging"));
    auto* errorLayout = new QVBoxLayout(errors);
    errorLayout->addWidget(new QLabel(QStringLiteral("If error occurs during operation:")));
    ERO_ = MakeOption("ERO", QStringLiteral("Abort process and clean-up"));
    ECO_ = MakeOption("ECO", QStringLiteral("Ignore and continue to next file"));
    auto* errorGroup = new QButtonGroup(body);
    for (QRadioButton* option : {ERO_, ECO_}) {
        errorLayout->addWidget(option);
        errorGroup->addButton(option);
    }
    OSS_ = MakeCheck("OSS", QStringLiteral("Display summary info after process"));
    OSC_ = MakeCheck("OSC", QStringLiteral("Show console Window"));
    OCL_ = MakeCheck("OCL", QStringLiteral("Log operations to file"));
    for (QCheckBox* box : {OSS_, OSC_, OCL_}) errorLayout->addWidget(box);
    layout->addWidget(errors);
    layout->addStretch();

    // clicked fires only on a user click, so loading a setup with DSF on never shows the warning.
    // It appears only when the user turns the box on and showPrompts_ is set and returns true.
    connect(DSF_, &QCheckBox::clicked, this, [this](bool on) {
        updateEnabled();
        if (on && showPrompts_ && showPrompts_())
            prompt_.critical(QStringLiteral("Note: Delete ALL INPUT files is enabled in the encoder setup"));
    });
    return body;
}

void EncoderSettingsPage::browseDestination() {
    // The folder dialog opens at whatever the destination field currently holds.
    const QString folder = prompt_.browseForFolder(
        QStringLiteral("Select the destination folder for the decoded audio files..."), false, destinationText());
    // Only an absolute local folder is taken.
    if (folder.isEmpty() || !folder.startsWith(QLatin1Char('/')) || IsNetworkPath(folder)) return;
    // A cancelled, relative or network folder leaves the field as it was and shows no message.
    destination_->setText(folder);
}

void EncoderSettingsPage::updateEnabled() {
    // The destination field and browse button are usable only while DII, same folder as input, is
    // unchecked.
    destination_->setEnabled(!DII_->isChecked());
    browse_->setEnabled(!DII_->isChecked());
    // Deleting every input covers the two narrower deletes; their values are kept.
    DWF_->setEnabled(!DSF_->isChecked());
    DRF_->setEnabled(!DSF_->isChecked());
}

// Every box is read as it is, enabled or not, so DWF and DRF keep their checked state in the
// record even while DSF disables them.
EncDecSetup EncoderSettingsPage::setup() const {
    EncDecSetup s;
    s.CFD = CFD_->isChecked();
    s.DII = DII_->isChecked();
    s.DSF = DSF_->isChecked();
    s.DWF = DWF_->isChecked();
    s.DRF = DRF_->isChecked();
    s.PRS = PRS_->isChecked();
    s.PAE = PAE_->isChecked();
    s.PDU = PDU_->isChecked();
    s.ERO = ERO_->isChecked();
    s.ECO = ECO_->isChecked();
    s.OSS = OSS_->isChecked();
    s.OSC = OSC_->isChecked();
    s.OCL = OCL_->isChecked();
    return s;
}

void EncoderSettingsPage::showSetup(const EncDecSetup& s) {
    SetChecked(CFD_, s.CFD);
    SetChecked(DII_, s.DII);
    SetChecked(DSF_, s.DSF);
    SetChecked(DWF_, s.DWF);
    SetChecked(DRF_, s.DRF);
    SetChecked(OSS_, s.OSS);
    SetChecked(OSC_, s.OSC);
    SetChecked(OCL_, s.OCL);
    // One option of each group is always on: a stored setup with none or several set shows
    // the window's default choice.
    const int playlist = int(s.PRS) + int(s.PAE) + int(s.PDU);
    // Example: PRS alone gives playlist 1 and checks PRS; PRS and PDU together give 2 and fall
    // back to PAE; none gives 0 and also PAE.
    SetChecked(playlist == 1 && s.PRS ? PRS_ : playlist == 1 && s.PDU ? PDU_ : PAE_, true);
    // ECO is checked only when it is on and ERO is off; both on or both off show ERO.
    SetChecked(s.ECO && !s.ERO ? ECO_ : ERO_, true);
    // Signals were blocked above, so the DII toggled handler did not run; the enabled states are
    // brought up to date here instead.
    updateEnabled();
}

QString EncoderSettingsPage::destinationText() const { return destination_->text(); }
void EncoderSettingsPage::setDestinationText(const QString& text) { destination_->setText(text); }
void EncoderSettingsPage::setDiskEstimate(const QString& text) { diskSpace_->setText(text); }
QString EncoderSettingsPage::diskEstimate() const { return diskSpace_->text(); }

void EncoderSettingsPage::showMode(JobMode mode) {
    // Each encoder panel is shown only for its own encode mode; any other mode, such as
    // DecodeToWav, hides all three.
    panels_->setPanelShown(Mp3PanelIndex, mode == JobMode::EncodeToMp3);
    panels_->setPanelShown(OggPanelIndex, mode == JobMode::EncodeToOgg);
    panels_->setPanelShown(FlacPanelIndex, mode == JobMode::EncodeToFlac);
}
