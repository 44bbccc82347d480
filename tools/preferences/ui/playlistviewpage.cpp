/*
 * Builds the playlist-look page: a colour and font grid beside a one-row preview table, and a
 * frame of scheme buttons with Load and Save. Every change, whether from a picker, a scheme, a
 * ".dps" file or showValues, goes into look_ or background2_ and is then painted by refreshPreview
 * or setFace. setFace also stamps the stored integer onto each colour button's "colour" property,
 * and readValues reads the colours back from those properties. The pickers are replaceable
 * function objects, so the page can be driven without dialogs.
 */
#include "tools/preferences/ui/playlistviewpage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/settings/krvplesettings.h"
#include "platform/prompt.h"
#include "tools/preferences/colourschemes.h"
#include "widgets/formhelpers.h"

namespace {

// The preview's columns: caption, width in twips (1/1440 inch), right-aligned.
struct PreviewColumn {
    const char* caption;
    int twips;
    bool right;
    // The text of the preview's single row in this column.
    const char* cell;
};
constexpr PreviewColumn kPreviewColumns[] = {
    {"FileName", 1270, false, "01-Untitled.mp3"},
    {"Time", 600, true, "5.40"},
    {"Size", 800, true, "4,785Kb"},
    {"Path", 800, false, "/mp3/electronic"},
};

// Save and Load share this request; proposedName relies on dataDir ending in "/", as the
// environment promises, so "*.dps" lands inside it.
FileDialogRequest LookFileRequest(const QString& dataDir) {
    FileDialogRequest request;
    request.filter = QStringLiteral("Interface Settings (*.dps)|*.dps|");
    request.defaultExtension = QStringLiteral("dps");
    request.proposedName = dataDir + QStringLiteral("*.dps");
    request.startFolder = dataDir;
    return request;
}

// Returns a pointer into the snapshot, or null when the key is absent; it stays valid only while
// the snapshot is unchanged.
const SettingsValue* Value(const SettingsSnapshot& values, const char* path) {
    const auto it = values.constFind(QLatin1String(path));
    return it == values.constEnd() ? nullptr : &*it;
}

// Leaves into untouched when the key is missing or the variant holds another type, so a
// TableFont/Size stored as text keeps the current size.
template <class T>
void Take(const SettingsSnapshot& values, const char* path, T& into) {
    if (const SettingsValue* v = Value(values, path))
        if (const T* given = std::get_if<T>(v)) into = *given;
}

}  // namespace

// The default pickers open the stock Qt dialogs parented to the page; setPickers may replace both
// later.
PlaylistViewPage::PlaylistViewPage(Prompt& prompt, const QString& dataDir, QWidget* parent)
    : QWidget(parent), prompt_(prompt), dataDir_(dataDir) {
    setObjectName(QStringLiteral("fraPlaylistView"));
    // On cancel, getFont clears ok and the caller's font is left as it was.
    fontPicker_ = [this](QFont& font) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        if (ok) font = chosen;
        return ok;
    };
    // QColorDialog returns an invalid colour on cancel, so validity doubles as the picker's
    // answer.
    colourPicker_ = [this](QColor& colour) {
        const QColor chosen = QColorDialog::getColor(colour, this);
        if (chosen.isValid()) colour = chosen;
        return chosen.isValid();
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildAppearanceFrame());
    layout->addWidget(buildSchemesFrame());
    // The stretch keeps both frames at the top when the page is taller than they are.
    layout->addStretch();
}

QWidget* PlaylistViewPage::buildAppearanceFrame() {
    auto* frame = Named(new QGroupBox(QStringLiteral("Playlist Appeance")), "fraPlaylistAppearance");
    auto* grid = new QGridLayout(frame);
    fontButton_ = Named(new QPushButton(QStringLiteral("Aa")), "cmdTableFont");
    textButton_ = Named(new QPushButton, "cmdFontColour");
    back1Button_ = Named(new QPushButton, "cmdBackground1");
    back2Button_ = Named(new QPushButton, "cmdBackground2");
    back2Label_ = Named(new QLabel(QStringLiteral("Background 2:")), "lblBackground2");
    // Only the three colour buttons are narrowed; the font button keeps the width its "Aa" needs.
    for (QPushButton* b : {textButton_, back1Button_, back2Button_}) b->setFixedWidth(40);
    grid->addWidget(new QLabel(QStringLiteral("Table Font:")), 0, 0);
    grid->addWidget(fontButton_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Font Colour:")), 1, 0);
    grid->addWidget(textButton_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Background 1:")), 2, 0);
    grid->addWidget(back1Button_, 2, 1);
    grid->addWidget(back2Label_, 3, 0);
    grid->addWidget(back2Button_, 3, 1);

    // One row, four columns, with selection, editing and focus all off, so it only shows the look.
    preview_ = Named(new QTableWidget(1, 4), "lblTestArea");
    preview_->verticalHeader()->hide();
    preview_->setSelectionMode(QAbstractItemView::NoSelection);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setFocusPolicy(Qt::NoFocus);
    // Example at 96 dpi: FileName's 1270 twips × 0.0667 + 0.5 gives 85 pixels, Time's 600 give 40,
    // and 800 give 53.
    const double pixelsPerTwip = logicalDpiX() / 1440.0;
    // The bound 4 matches both the table's column count and the size of kPreviewColumns.
    for (int c = 0; c < 4; ++c) {
        const PreviewColumn& column = kPreviewColumns[c];
        preview_->setHorizontalHeaderItem(c, new QTableWidgetItem(QLatin1String(column.caption)));
        auto* cell = new QTableWidgetItem(QLatin1String(column.cell));
        cell->setTextAlignment(Qt::AlignVCenter | (column.right ? Qt::AlignRight : Qt::AlignLeft));
        preview_->setItem(0, c, cell);
        preview_->setColumnWidth(c, int(column.twips * pixelsPerTwip + 0.5));
    }
    // Header plus three lines of the page's own font. Fixed, so picking a larger preview font does
    // not resize the grid.
    preview_->setFixedHeight(preview_->horizontalHeader()->sizeHint().height() + 3 * fontMetrics().height());
    // Spans rows 0 to 3 of column 2, beside the four colour rows.
    grid->addWidget(preview_, 0, 2, 4, 1);

    twoColours_ = Named(new QCheckBox(QStringLiteral("2 Color Table")), "chk2Color");
    grid_ = Named(new QCheckBox(QStringLiteral("Show Gridlines")), "chkGridLines");
    hotTrack_ = Named(new QCheckBox(QStringLiteral("Hot-Item tracking")), "chkHotTrack");
    grid->addWidget(twoColours_, 4, 0, 1, 2);
    grid->addWidget(grid_, 5, 0, 1, 2);
    grid->addWidget(hotTrack_, 6, 0, 1, 2);

    // Text and background 1 live in look_ and repaint the whole preview. Background 2 lives apart
    // in background2_ and only repaints its own button, as the one-row preview never shows it.
    connect(fontButton_, &QPushButton::clicked, this, &PlaylistViewPage::pickFont);
    connect(textButton_, &QPushButton::clicked, this, [this] { pickColour(textButton_, look_.text, true); });
    connect(back1Button_, &QPushButton::clicked, this,
            [this] { pickColour(back1Button_, look_.background, true); });
    connect(back2Button_, &QPushButton::clicked, this,
            [this] { pickColour(back2Button_, background2_, false); });
    // Only enables or disables the second background; nothing here writes the check itself.
    connect(twoColours_, &QCheckBox::toggled, this, [this](bool on) {
        back2Button_->setEnabled(on);
        back2Label_->setEnabled(on);
    });
    // Keeps look_ and the preview in step, so a later refreshPreview keeps the grid state.
    connect(grid_, &QCheckBox::toggled, this, [this](bool on) {
        look_.gridLines = on;
        preview_->setShowGrid(on);
    });
    // Hot tracking only switches mouse tracking on the preview table.
    connect(hotTrack_, &QCheckBox::toggled, preview_, &QWidget::setMouseTracking);
    // toggled fires only on a change, and the check starts unchecked, so the matching disabled
    // state is set here by hand.
    back2Button_->setEnabled(false);
    back2Label_->setEnabled(false);
    return frame;
}

// Scheme buttons fill rows of five in ColourSchemes order, and Load and Save take the next two
// slots. Example: seven schemes use slots 0 to 6, Load goes to row 1, column 2 and Save to row 1,
// column 3.
QWidget* PlaylistViewPage::buildSchemesFrame() {
    auto* frame = Named(new QGroupBox(QStringLiteral("GUI Appearance Schemes")), "fraSchemes");
    auto* grid = new QGridLayout(frame);
    int slot = 0;
    for (const ColourScheme& scheme : ColourSchemes()) {
        auto* button = new QPushButton(QLatin1String(scheme.button));
        button->setObjectName(QLatin1String(scheme.objectName));
        connect(button, &QPushButton::clicked, this, [this, &scheme] { applyScheme(scheme); });
        grid->addWidget(button, slot / 5, slot % 5);
        ++slot;
    }
    auto* load = Named(new QPushButton(QStringLiteral("Load")), "cmdLoadLook");
    auto* save = Named(new QPushButton(QStringLiteral("Save")), "cmdSaveLook");
    connect(load, &QPushButton::clicked, this, &PlaylistViewPage::loadLookFile);
    connect(save, &QPushButton::clicked, this, &PlaylistViewPage::saveLookFile);
    grid->addWidget(load, slot / 5, slot % 5);
    ++slot;
    grid->addWidget(save, slot / 5, slot % 5);
    return frame;
}

// An empty function makes pickFont and pickColour return without changing anything.
void PlaylistViewPage::setPickers(FontPicker font, ColourPicker colour) {
    fontPicker_ = std::move(font);
    colourPicker_ = std::move(colour);
}

// The two system values are tested before the sign test. Other negative values give an invalid
// QColor, which callers treat as "keep the palette's colour".
QColor PlaylistViewPage::ScreenColour(int colour, const QPalette& palette) {
    if (colour == SystemColourWindowBackground) return palette.color(QPalette::Base);
    if (colour == SystemColourWindowText) return palette.color(QPalette::Text);
    if (colour < 0) return {};
    return QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
}

// Starts from the page font, so an empty name or a size of 0 or less keeps the page's family or
// size. The four style flags always overwrite.
QFont PlaylistViewPage::previewFont() const {
    QFont font = QWidget::font();
    if (!look_.fontName.isEmpty()) font.setFamily(look_.fontName);
    if (look_.fontSize > 0) font.setPointSize(look_.fontSize);
    font.setBold(look_.bold);
    font.setItalic(look_.italic);
    font.setStrikeOut(look_.strikethrough);
    font.setUnderline(look_.underline);
    return font;
}

// The "colour" property keeps the stored integer, system values included, and is what readValues
// writes back. An invalid screen colour leaves the page palette's button colour.
// autoFillBackground is needed for the palette's Button role to paint the face.
void PlaylistViewPage::setFace(QPushButton* button, int colour) {
    const QColor shown = ScreenColour(colour, palette());
    button->setProperty("colour", colour);
    // The face through the palette: a style sheet per button would cost a style of its own.
    QPalette face = palette();
    if (shown.isValid()) face.setColor(QPalette::Button, shown);
    button->setPalette(face);
    button->setAutoFillBackground(true);
}

// Sets both the table palette and each item's brushes, because item brushes override the palette
// for the cells. Where a colour is invalid, the page palette's Base or Text is used. Ends by
// repainting the text and background 1 buttons, which also refreshes their "colour" properties.
void PlaylistViewPage::refreshPreview() {
    QPalette pal = preview_->palette();
    const QColor background = ScreenColour(look_.background, palette());
    const QColor text = ScreenColour(look_.text, palette());
    if (background.isValid()) pal.setColor(QPalette::Base, background);
    if (text.isValid()) pal.setColor(QPalette::Text, text);
    preview_->setPalette(pal);
    for (int c = 0; c < preview_->columnCount(); ++c)
        if (QTableWidgetItem* cell = preview_->item(0, c)) {
            cell->setForeground(text.isValid() ? text : palette().color(QPalette::Text));
            cell->setBackground(background.isValid() ? background : palette().color(QPalette::Base));
        }
    preview_->setFont(previewFont());
    preview_->setShowGrid(look_.gridLines);
    setFace(textButton_, look_.text);
    setFace(back1Button_, look_.background);
}

// Replaces look_ whole. Of the checks, only Show Gridlines is synchronised here.
void PlaylistViewPage::showLook(const InterfaceSettings& look) {
    look_ = look;
    grid_->setChecked(look.gridLines);
    refreshPreview();
}

// Starts from the current look_, so keys missing from the snapshot keep what the page shows now.
void PlaylistViewPage::showValues(const SettingsSnapshot& values) {
    InterfaceSettings look = look_;
    Take(values, "TableFont/Name", look.fontName);
    Take(values, "TableFont/Size", look.fontSize);
    Take(values, "TableFont/Bold", look.bold);
    Take(values, "TableFont/Italic", look.italic);
    Take(values, "TableFont/Strikethrough", look.strikethrough);
    Take(values, "TableFont/Underline", look.underline);
    Take(values, "TableB/BC", look.background);
    Take(values, "TableB/FC", look.text);
    Take(values, "SSE/GRID", look.gridLines);
    // Example: a stored " Arial " becomes "Arial"; an empty name keeps the page's family in
    // previewFont.
    look.fontName = look.fontName.trimmed();
    // Background 2 is outside InterfaceSettings, so it is taken and painted separately before
    // showLook.
    Take(values, "TableB/MC", background2_);
    setFace(back2Button_, background2_);
    showLook(look);
}

// The font comes from look_. The colours come from the button properties that setFace last wrote,
// so a button never painted reads back as 0.
void PlaylistViewPage::readValues(SettingsSnapshot& values) const {
    values.insert(QStringLiteral("TableFont/Name"), look_.fontName);
    values.insert(QStringLiteral("TableFont/Size"), look_.fontSize);
    values.insert(QStringLiteral("TableFont/Bold"), look_.bold);
    values.insert(QStringLiteral("TableFont/Italic"), look_.italic);
    values.insert(QStringLiteral("TableFont/Strikethrough"), look_.strikethrough);
    values.insert(QStringLiteral("TableFont/Underline"), look_.underline);
    values.insert(QStringLiteral("TableB/BC"), back1Button_->property("colour").toInt());
    values.insert(QStringLiteral("TableB/FC"), textButton_->property("colour").toInt());
    values.insert(QStringLiteral("TableB/MC"), back2Button_->property("colour").toInt());
}

// The dialog opens on the font the preview shows. No picker, or a cancel, leaves look_ and the
// preview unchanged.
void PlaylistViewPage::pickFont() {
    QFont font = previewFont();
    if (!fontPicker_ || !fontPicker_(font)) return;
    // The family the user chose, never the one the desktop substituted for it.
    look_.fontName = font.family();
    // pointSize is -1 for a font sized in pixels, and the old size is kept then.
    if (font.pointSize() > 0) look_.fontSize = font.pointSize();
    look_.bold = font.bold();
    look_.italic = font.italic();
    look_.strikethrough = font.strikeOut();
    look_.underline = font.underline();
    refreshPreview();
}

// colour refers either to a field of look_ or to background2_. A system value starts the picker on
// its palette colour, and choosing replaces it with plain RGB.
void PlaylistViewPage::pickColour(QPushButton* button, int& colour, bool onPreview) {
    QColor chosen = ScreenColour(colour, palette());
    if (!colourPicker_ || !colourPicker_(chosen) || !chosen.isValid()) return;
    colour = ColourFromRgb(chosen.red(), chosen.green(), chosen.blue());
    // refreshPreview repaints the text and background 1 buttons as well; background 2 needs only
    // its own face.
    if (onPreview)
        refreshPreview();
    else
        setFace(button, colour);
}

// showLook resets look_ first; background 2 is set after, since SchemeLook's record does not carry
// it.
void PlaylistViewPage::applyScheme(const ColourScheme& scheme) {
    showLook(SchemeLook(scheme));
    background2_ = scheme.background2;
    setFace(back2Button_, background2_);
}

// An empty path means the prompt was cancelled. Only look_ is written; background 2 is not part of
// the record.
void PlaylistViewPage::saveLookFile() {
    const QString path = prompt_.saveFileName(LookFileRequest(dataDir_));
    if (path.isEmpty()) return;
    SaveInterfaceSettingsFile(path, look_);
}

// The path must name an existing regular file. A failed load leaves the current look untouched,
// because loaded is shown only on success.
void PlaylistViewPage::loadLookFile() {
    const QString path = prompt_.openFileName(LookFileRequest(dataDir_));
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    InterfaceSettings loaded;
    if (!LoadInterfaceSettingsFile(path, loaded)) return;
    showLook(loaded);
}
