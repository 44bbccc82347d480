/*
 * Builds the Qt widgets for the MP3, Ogg Vorbis and FLAC encoder panels and keeps each in step
 * with the engine panel it wraps. Every user action on a control calls one method of the panel and
 * then refresh(). refresh() raises the refreshing flag, selects the panel's preset, and has the
 * subclass's showControls() write the panel's Controls values and enabled states back into the
 * widgets with their signals blocked. The flag and the blockers together keep those writes from
 * being taken as new choices. Object names carry the encoder's prefix, so the shared preset list
 * and buttons get distinct names such as Mp3Preset and OggLoad.
 */
#include "encoding/ui/encoderpanelwidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/prompt.h"

namespace {

// Sets the object name and returns the same pointer with its own type, so a widget can be created,
// named and stored in one expression.
template <class W>
W* Named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Fills the list once from the given texts; the panels send and receive positions in this order,
// never the texts themselves.
QComboBox* MakeList(const QString& name, const QStringList& items) {
    auto* box = Named(new QComboBox, name);
    box->addItems(items);
    return box;
}

QCheckBox* MakeCheck(const QString& name, const QString& text) { return Named(new QCheckBox(text), name); }

QRadioButton* MakeOption(const QString& name, const QString& text) {
    return Named(new QRadioButton(text), name);
}

// Horizontal slider from 0 to maximum with single steps of 1. The Ogg quality slider passes 50 and
// 5, so Page Up or a click in the groove moves it by 5; the FLAC level slider passes 8 and 1.
QSlider* MakeSlider(const QString& name, int maximum, int pageStep) {
    auto* slider = Named(new QSlider(Qt::Horizontal), name);
    slider->setRange(0, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(pageStep);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}

// Sets the index from code with every signal of the box blocked. setCurrentIndex never emits
// activated, but it would emit currentIndexChanged to anything connected to it.
void SetIndex(QComboBox* box, int index) {
    const QSignalBlocker block(box);
    box->setCurrentIndex(index);
}

// setChecked does not emit clicked, but it would emit toggled. Only this button is blocked: in an
// exclusive group, the button it unchecks still emits its own toggled.
void SetChecked(QAbstractButton* button, bool on) {
    const QSignalBlocker block(button);
    button->setChecked(on);
}

// A label and a control on one row of a grid.
void AddRow(QGridLayout* grid, const QString& label, QWidget* control) {
    // Appends below the grid's current last row, so the order of the AddRow calls is the order of
    // the rows on screen.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(control, row, 1);
}

}  // namespace

// --- EncoderPanelWidget ------------------------------------------------------------------------

EncoderPanelWidget::EncoderPanelWidget(EncoderPanel& panel, Prompt& prompt, QString folder,
                                       const QString& prefix, QWidget* parent)
    : QWidget(parent), panel_(panel) {
    // The preset row is built here but put into no layout; each subclass places it at the top of
    // its own layout through presetRow().
    presetRow_ = new QWidget;
    auto* row = new QHBoxLayout(presetRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Presets:")));
    // The preset names are read once, when the widget is built; refresh() only changes which of
    // them is selected.
    preset_ = MakeList(prefix + QStringLiteral("Preset"), panel.presetNames());
    row->addWidget(preset_, 1);
    auto* load = Named(new QPushButton(QStringLiteral("&Load...")), prefix + QStringLiteral("Load"));
    load->setToolTip(QStringLiteral("Loads setting in this dialogue from a file..."));
    auto* save = Named(new QPushButton(QStringLiteral("&Save...")), prefix + QStringLiteral("Save"));
    save->setToolTip(QStringLiteral("Saves renaming settings to a file..."));
    row->addWidget(load);
    row->addWidget(save);

    // After choosePreset the panel's values may all have changed, so the whole panel is shown
    // again, not just the preset list.
    connect(preset_, &QComboBox::activated, this,
            [this](int index) {
                if (refreshing()) return;
                panel_.choosePreset(index);
                refresh();
            });
    // prompt is captured by reference and folder by value, so the Prompt must outlive this widget
    // while the folder string lives in the lambda. Load and Save go through the panel, which may
    // replace its values, so the widgets are refreshed after either one.
    connect(load, &QPushButton::clicked, this, [this, &prompt, folder] {
        panel_.loadButton(prompt, folder);
        refresh();
    });
    connect(save, &QPushButton::clicked, this, [this, &prompt, folder] {
        panel_.saveButton(prompt, folder);
        refresh();
    });
}

void EncoderPanelWidget::refresh() {
    // refreshing_ stays true for the whole write-back, so a signal that still reaches a handler is
    // dropped instead of being sent to the panel as a choice. A nested refresh() from inside
    // showControls() would clear the flag early.
    refreshing_ = true;
    SetIndex(preset_, panel_.presetIndex());
    showControls();
    refreshing_ = false;
}

// --- Mp3PanelWidget ----------------------------------------------------------------------------

Mp3PanelWidget::Mp3PanelWidget(Mp3Panel& panel, Prompt& prompt, const QString& folder, QWidget* parent)
    : EncoderPanelWidget(panel, prompt, folder, QStringLiteral("Mp3"), parent), panel_(panel) {
    // The two bitrate lists share one list of texts, so the same index means the same bitrate in
    // both.
    minBitrate_ = MakeList(QStringLiteral("Mp3BitrateMin"), BitrateTexts());
    maxBitrate_ = MakeList(QStringLiteral("Mp3BitrateMax"), BitrateTexts());
    samplerate_ = MakeList(QStringLiteral("Mp3Samplerate"), SamplerateTexts());
    autoSamplerate_ = MakeCheck(QStringLiteral("Mp3AutoSamplerate"), QStringLiteral("Auto Samplerate"));
    quality_ = MakeList(QStringLiteral("Mp3Quality"), Mp3QualityTexts());
    useVbr_ = MakeCheck(QStringLiteral("Mp3UseVbr"), QStringLiteral("Use VBR (Variable Bit-Rate)"));
    fastVbr_ = MakeCheck(QStringLiteral("Mp3FastVbr"), QStringLiteral("Use fast VBR algorithm"));
    vbrQuality_ = MakeList(QStringLiteral("Mp3VbrQuality"), Mp3VbrQualityTexts());
    modes_[0] = MakeOption(QStringLiteral("Mp3Mono"), QStringLiteral("Mono"));
    modes_[1] = MakeOption(QStringLiteral("Mp3ForcedStereo"), QStringLiteral("Forced Stereo"));
    modes_[2] = MakeOption(QStringLiteral("Mp3JStereo"), QStringLiteral("J-Stereo"));
    modes_[3] = MakeOption(QStringLiteral("Mp3Stereo"), QStringLiteral("Stereo"));
    private_ = MakeCheck(QStringLiteral("Mp3Private"), QStringLiteral("Private"));
    checksum_ = MakeCheck(QStringLiteral("Mp3Checksum"), QStringLiteral("Checksum"));
    original_ = MakeCheck(QStringLiteral("Mp3Original"), QStringLiteral("Original"));
    copyright_ = MakeCheck(QStringLiteral("Mp3Copyright"), QStringLiteral("Copyright"));

    auto* properties = new QGroupBox(QStringLiteral("Encoding properties"));
    auto* grid = new QGridLayout(properties);
    AddRow(grid, QStringLiteral("Bitrate (min):"), minBitrate_);
    AddRow(grid, QStringLiteral("Bitrate Max:"), maxBitrate_);
    AddRow(grid, QStringLiteral("Samplerate:"), samplerate_);
    // Auto Samplerate sits in column 1 of its own row, under the samplerate list, with no label.
    grid->addWidget(autoSamplerate_, grid->rowCount(), 1);
    AddRow(grid, QStringLiteral("Quality:"), quality_);
    auto* vbr = new QGroupBox(QStringLiteral("VBR settings"));
    auto* vbrGrid = new QGridLayout(vbr);
    // The two VBR check boxes span both columns of rows 0 and 1, so AddRow puts VBR Quality on row
    // 2.
    vbrGrid->addWidget(useVbr_, 0, 0, 1, 2);
    vbrGrid->addWidget(fastVbr_, 1, 0, 1, 2);
    AddRow(vbrGrid, QStringLiteral("VBR Quality:"), vbrQuality_);
    auto* channels = new QGroupBox(QStringLiteral("Channel Mode"));
    auto* channelLayout = new QVBoxLayout(channels);
    auto* modeGroup = new QButtonGroup(this);
    // modes_ holds modes 1 to 4 at indexes 0 to 3. The loop adds them from mode 4 down, so the box
    // lists Stereo, J-Stereo, Forced Stereo and Mono from the top, and each button's id is its
    // mode number. Clicking J-Stereo (modes_[2]) emits idClicked(3).
    for (int mode : {4, 3, 2, 1}) {
        channelLayout->addWidget(modes_[mode - 1]);
        modeGroup->addButton(modes_[mode - 1], mode);
    }
    auto* flags = new QGroupBox(QStringLiteral("Flags"));
    auto* flagLayout = new QVBoxLayout(flags);
    for (QCheckBox* box : {private_, checksum_, original_, copyright_}) flagLayout->addWidget(box);

    auto* layout = new QGridLayout(this);
    layout->addWidget(presetRow(), 0, 0, 1, 2);
    layout->addWidget(properties, 1, 0);
    layout->addWidget(vbr, 1, 1);
    layout->addWidget(channels, 2, 0);
    layout->addWidget(flags, 2, 1);
    // Row 3 takes all spare height, which keeps the group boxes packed at the top.
    layout->setRowStretch(3, 1);

    // Each handler passes the raw index or check state to the panel and then redraws everything.
    // One choice can change other values, or which controls are enabled: maximum bitrate, fast VBR
    // and VBR quality all follow vbrControlsEnabled().
    connect(minBitrate_, &QComboBox::activated, this, [this](int index) {
        if (refreshing()) return;
        panel_.chooseMinBitrate(index);
        refresh();
    });
    connect(maxBitrate_, &QComboBox::activated, this, [this](int index) {
        if (refreshing()) return;
        panel_.chooseMaxBitrate(index);
        refresh();
    });
    connect(samplerate_, &QComboBox::activated, this, [this](int index) {
        if (refreshing()) return;
        panel_.chooseSamplerate(index);
        refresh();
    });
    connect(quality_, &QComboBox::activated, this, [this](int index) {
        if (refreshing()) return;
        panel_.chooseQuality(index);
        refresh();
    });
    connect(vbrQuality_, &QComboBox::activated, this, [this](int index) {
        if (refreshing()) return;
        panel_.chooseVbrQuality(index);
        refresh();
    });
    // clicked rather than toggled: it carries the new state of a user click and is not emitted
    // when showControls() sets the box from code.
    connect(autoSamplerate_, &QCheckBox::clicked, this, [this](bool on) {
        if (refreshing()) return;
        panel_.setAutoSamplerate(on);
        refresh();
    });
    connect(useVbr_, &QCheckBox::clicked, this, [this](bool on) {
        if (refreshing()) return;
        panel_.setUseVbr(on);
        refresh();
    });
    connect(fastVbr_, &QCheckBox::clicked, this, [this](bool on) {
        if (refreshing()) return;
        panel_.setFastVbr(on);
        refresh();
    });
    connect(private_, &QCheckBox::clicked, this, [this](bool on) {
        if (refreshing()) return;
        panel_.setPrivate(on);
        refresh();
    });
    connect(checksum_, &QCheckBox::clicked, this, [this](bool on) {
        if (refreshing()) return;
        panel_.setChecksum(on);
        refresh();
    });
    connect(original_, &QCheckBox::clicked, this, [this](bool on) {
        if (refreshing()) return;
        panel_.setOriginal(on);
        refresh();
    });
    connect(copyright_, &QCheckBox::clicked, this, [this](bool on) {
        if (refreshing()) return;
        panel_.setCopyright(on);
        refresh();
    });
    connect(modeGroup, &QButtonGroup::idClicked, this,
            [this](int mode) { if (refreshing()) return; panel_.chooseChannelMode(mode); refresh(); });
    // The first showing happens here and not in the base constructor. showControls() is pure
    // virtual, and the base class cannot reach this override while it is still being constructed.
    refresh();
}

void Mp3PanelWidget::showControls() {
    // Every widget is set from the panel's current Controls record, whatever the user actually
    // clicked.
    const Mp3Panel::Controls& c = panel_.controls();
    SetIndex(minBitrate_, c.minIndex);
    SetIndex(maxBitrate_, c.maxIndex);
    SetIndex(samplerate_, c.rateIndex);
    SetIndex(quality_, c.quality);
    SetIndex(vbrQuality_, c.vbrQuality);
    // A channel mode outside 1 to 4 leaves the radio buttons as they were. Checking one button
    // unchecks the others through the exclusive group.
    if (c.channelMode >= 1 && c.channelMode <= 4) SetChecked(modes_[c.channelMode - 1], true);
    SetChecked(useVbr_, c.useVbr);
    SetChecked(fastVbr_, c.fastVbr);
    SetChecked(private_, c.privateBit);
    SetChecked(copyright_, c.copyright);
    SetChecked(checksum_, c.checksum);
    SetChecked(original_, c.original);
    SetChecked(autoSamplerate_, c.autoSamplerate);
    // Enabling is decided by the panel: three controls follow vbrControlsEnabled() and the
    // samplerate list follows samplerateEnabled(). A disabled control still shows the panel's
    // value.
    maxBitrate_->setEnabled(panel_.vbrControlsEnabled());
    fastVbr_->setEnabled(panel_.vbrControlsEnabled());
    vbrQuality_->setEnabled(panel_.vbrControlsEnabled());
    samplerate_->setEnabled(panel_.samplerateEnabled());
}

// --- OggPanelWidget ----------------------------------------------------------------------------

OggPanelWidget::OggPanelWidget(OggPanel& panel, Prompt& prompt, const QString& folder, QWidget* parent)
    : EncoderPanelWidget(panel, prompt, folder, QStringLiteral("Ogg"), parent), panel_(panel) {
    // The Ogg lists use the same bitrate and samplerate texts as the MP3 panel, so an index names
    // the same entry in both.
    bitrate_ = MakeList(QStringLiteral("OggBitrate"), BitrateTexts());
    samplerate_ = MakeList(QStringLiteral("OggSamplerate"), SamplerateTexts());
    useQuality_ =
        MakeCheck(QStringLiteral("OggUseQuality"), QStringLiteral("Use quality setting (recommended)"));
    // Slider from 0 to 50. The panel interprets the position, and its qualityLabel() gives the
    // text shown beside the slider.
    quality_ = MakeSlider(QStringLiteral("OggQuality"), 50, 5);
    qualityLabel_ = Named(new QLabel, QStringLiteral("OggQualityLabel"));
    normalize_ = MakeCheck(QStringLiteral("OggNormalize"), QStringLiteral("Normalize audio"));
    stereo_ = MakeOption(QStringLiteral("OggStereo"), QStringLiteral("Stereo"));
    mono_ = MakeOption(QStringLiteral("OggMono"), QStringLiteral("Mono"));

    auto* properties = new QGroupBox(QStringLiteral("Encoding properties"));
    auto* grid = new QGridLayout(properties);
    AddRow(grid, QStringLiteral("Bitrate:"), bitrate_);
    AddRow(grid, QStringLiteral("Output Samplerate:"), samplerate_);
    auto* qualityBox = new QGroupBox(QStringLiteral("Quality setting"));
    auto* qualityLayout = new QVBoxLayout(qualityBox);
    qualityLayout->addWidget(useQuality_);
    qualityLayout->addWidget(quality_);
    auto* labels = new QHBoxLayout;
    labels->addWidget(new QLabel(QStringLiteral("Samplerate = Auto")));
    labels->addStretch();
    labels->addWidget(qualityLabel_);
    qualityLayout->addLayout(labels);
    auto* audio = new QGroupBox(QStringLiteral("Audio settings"));
    (new QVBoxLayout(audio))->addWidget(normalize_);
    auto* channels = new QGroupBox(QStringLiteral("Channel Mode"));
    auto* channelLayout = new QVBoxLayout(channels);
    auto* channelGroup = new QButtonGroup(this);
    channelLayout->addWidget(stereo_);
    channelLayout->addWidget(mono_);
    // Button ids are channel counts, Stereo 2 and Mono 1, and idClicked passes that count straight
    // to chooseChannels.
    channelGroup->addButton(stereo_, 2);
    channelGroup->addButton(mono_, 1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(presetRow(), 0, 0, 1, 2);
    layout->addWidget(properties, 1, 0);
    layout->addWidget(qualityBox, 1, 1);
    layout->addWidget(audio, 2, 0);
    layout->addWidget(channels, 2, 1);
    layout->setRowStretch(3, 1);

    connect(bitrate_, &QComboBox::activated, this,
            [this](int index) { if (refreshing()) return; panel_.chooseBitrate(index); refresh(); });
    connect(samplerate_, &QComboBox::activated, this,
            [this](int index) { if (refreshing()) return; panel_.chooseSamplerate(index); refresh(); });
    // valueChanged fires on every step of a drag and also when setValue is called from code. That
    // is why showControls() blocks the slider before it sets the value.
    connect(quality_, &QSlider::valueChanged, this,
            [this](int value) { if (refreshing()) return; panel_.setSlider(value); refresh(); });
    connect(useQuality_, &QCheckBox::clicked, this,
            [this](bool on) { if (refreshing()) return; panel_.setUseQuality(on); refresh(); });
    connect(normalize_, &QCheckBox::clicked, this,
            [this](bool on) { if (refreshing()) return; panel_.setNormalize(on); refresh(); });
    connect(channelGroup, &QButtonGroup::idClicked, this,
            [this](int channels) { if (refreshing()) return; panel_.chooseChannels(channels); refresh(); });
    refresh();
}

void OggPanelWidget::showControls() {
    const OggPanel::Controls& c = panel_.controls();
    SetIndex(bitrate_, c.bitrateIndex);
    SetIndex(samplerate_, c.rateIndex);
    {
        // The blocker's scope ends at the closing brace, so only this setValue is silenced and the
        // label update below runs normally.
        const QSignalBlocker block(quality_);
        quality_->setValue(c.slider);
    }
    qualityLabel_->setText(panel_.qualityLabel());
    SetChecked(normalize_, c.normalize);
    // A channel count other than 1 or 2 leaves both options as they were.
    if (c.channels == 2) SetChecked(stereo_, true);
    if (c.channels == 1) SetChecked(mono_, true);
    SetChecked(useQuality_, c.useQuality);
    // Whether the slider, or the bitrate and samplerate lists, can be used is asked from the panel
    // each time the values are shown.
    quality_->setEnabled(panel_.sliderEnabled());
    bitrate_->setEnabled(panel_.listsEnabled());
    samplerate_->setEnabled(panel_.listsEnabled());
}

// --- FlacPanelWidget ---------------------------------------------------------------------------

FlacPanelWidget::FlacPanelWidget(FlacPanel& panel, Prompt& prompt, const QString& folder, QWidget* parent)
    : EncoderPanelWidget(panel, prompt, folder, QStringLiteral("Flac"), parent), panel_(panel) {
    // Compression level slider from 0 to 8, one step per level.
    level_ = MakeSlider(QStringLiteral("FlacLevel"), 8, 1);
    verify_ = MakeCheck(QStringLiteral("FlacVerify"), QStringLiteral("Verify output (recommended)"));
    auto* qualityBox = new QGroupBox(QStringLiteral("Quality setting"));
    auto* qualityLayout = new QVBoxLayout(qualityBox);
    qualityLayout->addWidget(new QLabel(QStringLiteral("Determines the Compression ratio for Lossless Compression")));
    qualityLayout->addWidget(level_);
    qualityLayout->addWidget(new QLabel(QStringLiteral("Samplerate = Auto")));
    qualityLayout->addWidget(verify_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(presetRow());
    layout->addWidget(qualityBox);
    layout->addStretch();

    // As with the Ogg slider, each step of a drag goes to the panel and triggers a full refresh.
    connect(level_, &QSlider::valueChanged, this,
            [this](int value) { if (refreshing()) return; panel_.setLevel(value); refresh(); });
    connect(verify_, &QCheckBox::clicked, this,
            [this](bool on) { if (refreshing()) return; panel_.setVerify(on); refresh(); });
    refresh();
}

// Only the level and Verify are shown; this widget changes no control's enabled state.
void FlacPanelWidget::showControls() {
    const FlacPanel::Controls& c = panel_.controls();
    {
        const QSignalBlocker block(level_);
        level_->setValue(c.level);
    }
    SetChecked(verify_, c.verify);
}
