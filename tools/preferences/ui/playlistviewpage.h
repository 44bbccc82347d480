#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>

#include "tools/preferences/interfacesettingsfile.h"
#include "tools/preferences/settingssnapshot.h"

class Prompt;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
struct ColourScheme;

// The "Playlist View" page: the main list's font, text colour, two background colours, grid
// lines and hot tracking, shown at once on a one-row preview (lblTestArea); the seven schemes and
// ".dps" files load and save the preview's look. Nothing reaches the settings before the
// dialogue's Apply: readValues then takes the font from the preview and the colours from the
// faces of the three colour buttons.
class PlaylistViewPage : public QWidget {
    Q_OBJECT
public:
    // The font and colour pickers: each returns false when cancelled. Tests replace them.
    using FontPicker = std::function<bool(QFont&)>;
    using ColourPicker = std::function<bool(QColor&)>;

    PlaylistViewPage(Prompt& prompt, const QString& dataDir, QWidget* parent = nullptr);

    void setPickers(FontPicker font, ColourPicker colour);

    // TableFont/*, TableB/BC, FC, MC and SSE/GRID into the preview and the buttons, and back.
    void showValues(const SettingsSnapshot& values);
    void readValues(SettingsSnapshot& values) const;

    // The preview's look as a ".dps" record would hold it, and the face of "Background 2:".
    InterfaceSettings look() const { return look_; }
    int background2() const { return background2_; }
    QFont previewFont() const;
    QTableWidget* preview() const { return preview_; }

    void applyScheme(const ColourScheme& scheme);
    void saveLookFile();
    void loadLookFile();

    // A stored colour as the desktop shows it: the two system colours from the palette.
    static QColor ScreenColour(int colour, const QPalette& palette);

private:
    QWidget* buildAppearanceFrame();
    QWidget* buildSchemesFrame();
    void showLook(const InterfaceSettings& look);
    void refreshPreview();
    void setFace(QPushButton* button, int colour);
    void pickFont();
    void pickColour(QPushButton* button, int& colour, bool onPreview);

    Prompt& prompt_;
    QString dataDir_;
    FontPicker fontPicker_;
    ColourPicker colourPicker_;
    InterfaceSettings look_;
    int background2_ = 0;
    QTableWidget* preview_ = nullptr;
    QPushButton* fontButton_ = nullptr;
    QPushButton* textButton_ = nullptr;
    QPushButton* back1Button_ = nullptr;
    QPushButton* back2Button_ = nullptr;
    QLabel* back2Label_ = nullptr;
    QCheckBox* twoColours_ = nullptr;
    QCheckBox* grid_ = nullptr;
    QCheckBox* hotTrack_ = nullptr;
};
