#pragma once

#include <QWidget>

#include "encoding/encoderpanels.h"

class Prompt;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;

// The widgets of the three encoder panels. Each mirrors its engine panel (encoderpanels.h):
// a choice of the user goes to the panel, which applies its rules, and the widgets then
// show the panel's values again. Nothing is decided here.
class EncoderPanelWidget : public QWidget {
    Q_OBJECT
public:
    // folder: where the Load and Save dialogs start (the program's data folder).
    EncoderPanelWidget(EncoderPanel& panel, Prompt& prompt, QString folder, const QString& prefix,
                       QWidget* parent = nullptr);

    // Shows the panel's values in the widgets (no signal of theirs goes back to the panel).
    void refresh();

protected:
    // The "Presets:" row with the Load and Save buttons, for the body's layout.
    QWidget* presetRow() const { return presetRow_; }
    virtual void showControls() = 0;
    // True while refresh() sets the widgets: their signals are no choice of the user.
    bool refreshing() const { return refreshing_; }

private:
    EncoderPanel& panel_;
    QWidget* presetRow_ = nullptr;
    QComboBox* preset_ = nullptr;
    bool refreshing_ = false;
};

// " + - LAME MPEG Encoder Settings".
class Mp3PanelWidget : public EncoderPanelWidget {
    Q_OBJECT
public:
    Mp3PanelWidget(Mp3Panel& panel, Prompt& prompt, const QString& folder, QWidget* parent = nullptr);

protected:
    void showControls() override;

private:
    Mp3Panel& panel_;
    QComboBox* minBitrate_ = nullptr;
    QComboBox* maxBitrate_ = nullptr;
    QComboBox* samplerate_ = nullptr;
    QCheckBox* autoSamplerate_ = nullptr;
    QComboBox* quality_ = nullptr;
    QCheckBox* useVbr_ = nullptr;
    QCheckBox* fastVbr_ = nullptr;
    QComboBox* vbrQuality_ = nullptr;
    QRadioButton* modes_[4] = {};  // "Mono", "Forced Stereo", "J-Stereo", "Stereo" (mode 1 to 4)
    QCheckBox* private_ = nullptr;
    QCheckBox* checksum_ = nullptr;
    QCheckBox* original_ = nullptr;
    QCheckBox* copyright_ = nullptr;
};

// " + - AUDIOCV OGG Vorbis Encoder Settings".
class OggPanelWidget : public EncoderPanelWidget {
    Q_OBJECT
public:
    OggPanelWidget(OggPanel& panel, Prompt& prompt, const QString& folder, QWidget* parent = nullptr);

protected:
    void showControls() override;

private:
    OggPanel& panel_;
    QComboBox* bitrate_ = nullptr;
    QComboBox* samplerate_ = nullptr;
    QCheckBox* useQuality_ = nullptr;
    QSlider* quality_ = nullptr;
    QLabel* qualityLabel_ = nullptr;
    QCheckBox* normalize_ = nullptr;
    QRadioButton* stereo_ = nullptr;
    QRadioButton* mono_ = nullptr;
};

// " + - FLAC Encoder Settings".
class FlacPanelWidget : public EncoderPanelWidget {
    Q_OBJECT
public:
    FlacPanelWidget(FlacPanel& panel, Prompt& prompt, const QString& folder, QWidget* parent = nullptr);

protected:
    void showControls() override;

private:
    FlacPanel& panel_;
    QSlider* level_ = nullptr;
    QCheckBox* verify_ = nullptr;
};
