#pragma once

#include <QWidget>
#include <functional>

#include "encoding/encdecsetup.h"
#include "encoding/encoderpanels.h"
#include "encoding/slotcodes.h"

class EncoderPanelWidget;
class PanelStack;
class Prompt;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The encoder tool's settings page: a stack of five collapsible panels (destination, file
// handling and tool setup, and the LAME, AudioCV and FLAC panels, of which only the one of
// the current encode mode is shown). Holds the three encoder panels' values for as long as
// the window lives.
class EncoderSettingsPage : public QWidget {
    Q_OBJECT
public:
    enum PanelIndex { DestinationPanel, FileHandlingPanel, Mp3PanelIndex, OggPanelIndex, FlacPanelIndex };

    // folder: where the settings-file dialogs start; showPrompts: whether notes are shown.
    EncoderSettingsPage(Prompt& prompt, const QString& folder, std::function<bool()> showPrompts,
                        QWidget* parent = nullptr);

    // The thirteen flags as the controls show them, and back.
    EncDecSetup setup() const;
    void showSetup(const EncDecSetup& setup);

    QString destinationText() const;
    void setDestinationText(const QString& text);
    void setDiskEstimate(const QString& text);
    QString diskEstimate() const;
    // Shows the encoder panel of the mode (none for decoding).
    void showMode(JobMode mode);

    Mp3Panel& mp3() { return mp3_; }
    OggPanel& ogg() { return ogg_; }
    FlacPanel& flac() { return flac_; }
    PanelStack* panels() const { return panels_; }

signals:
    void statusChanged(const QString& text);

private:
    QWidget* buildDestinationPanel();
    QWidget* buildFileHandlingPanel();
    void browseDestination();
    void updateEnabled();

    Prompt& prompt_;
    std::function<bool()> showPrompts_;
    Mp3Panel mp3_;
    OggPanel ogg_;
    FlacPanel flac_;
    PanelStack* panels_ = nullptr;
    QLineEdit* destination_ = nullptr;
    QPushButton* browse_ = nullptr;
    QLabel* diskSpace_ = nullptr;
    QCheckBox* CFD_ = nullptr;
    QCheckBox* DII_ = nullptr;
    QCheckBox* DSF_ = nullptr;
    QCheckBox* DWF_ = nullptr;
    QCheckBox* DRF_ = nullptr;
    QRadioButton* PRS_ = nullptr;
    QRadioButton* PAE_ = nullptr;
    QRadioButton* PDU_ = nullptr;
    QRadioButton* ERO_ = nullptr;
    QRadioButton* ECO_ = nullptr;
    QCheckBox* OSS_ = nullptr;
    QCheckBox* OSC_ = nullptr;
    QCheckBox* OCL_ = nullptr;
};
