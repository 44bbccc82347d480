/*
 * Builds the preferences pages as parentless widget trees and leaves no connections. Each control
 * gets an object name, and the dialogue finds controls by those names to fill, read and wire them.
 * Small helpers nest into one another: Check and Frame make named controls, Column and Page stack
 * widgets, and OptionPair, FolderRow and LimitRow make the repeated rows. Every page ends in a
 * stretch, so its content sits at the top.
 */
#include "tools/preferences/ui/preferencespages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

#include "tools/preferences/ui/notelabel.h"
#include "widgets/formhelpers.h"

namespace {

QCheckBox* Check(const char* name, const char* text) {
    return Named(new QCheckBox(QString::fromUtf8(text)), name);
}

// The frame takes the layout and, with it, the layout's widgets.
QGroupBox* Frame(const char* name, const char* title, QLayout* layout) {
    auto* frame = Named(new QGroupBox(QString::fromUtf8(title)), name);
    frame->setLayout(layout);
    return frame;
}

// The widgets are added in the order given. The layout has no parent until a Frame or Page sets
// it.
QVBoxLayout* Column(std::initializer_list<QWidget*> widgets) {
    auto* layout = new QVBoxLayout;
    for (QWidget* w : widgets) layout->addWidget(w);
    return layout;
}

// Two option buttons that exclude only each other, side by side.
QWidget* OptionPair(const char* first, const char* firstText, const char* second, const char* secondText,
                    const char* caption = nullptr) {
    // The button group is parented to the box and lives as long as it. The group makes the two
    // buttons exclusive of each other only, not of other pairs on the same page.
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    if (caption) layout->addWidget(new QLabel(QString::fromUtf8(caption)));
    auto* group = new QButtonGroup(box);
    // first is added before second, so it shows on the left.
    for (auto [name, text] : {std::pair{first, firstText}, std::pair{second, secondText}}) {
        auto* option = Named(new QRadioButton(QString::fromUtf8(text)), name);
        group->addButton(option);
        layout->addWidget(option);
    }
    layout->addStretch();
    return box;
}

// A read-only text with its ".." button.
QWidget* FolderRow(const char* textName, const char* buttonName) {
    // Read-only, so only the ".." button, which the dialogue wires, changes the text.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = Named(new QLineEdit, textName);
    text->setReadOnly(true);
    layout->addWidget(text);
    auto* browse = Named(new QPushButton(QStringLiteral("..")), buttonName);
    browse->setFixedWidth(32);
    layout->addWidget(browse);
    return row;
}

// A limit: its check, a right-aligned box of at most `digits` digits, and the unit.
void LimitRow(QGridLayout* grid, int row, const char* check, const char* box, int digits, const char* unit) {
    // The check has no text; the unit label in column 2 names the limit.
    grid->addWidget(Named(new QCheckBox, check), row, 0);
    auto* edit = Named(new QLineEdit, box);
    edit->setAlignment(Qt::AlignRight);
    // Example: digits 5 gives "[0-9]{0,5}", so "12a" is refused, a sixth digit is refused, and an
    // empty box is allowed.
    edit->setMaxLength(digits);
    // Letters are refused however they arrive, typed or pasted.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), edit));
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(unit)), row, 2);
}

// The stretch after the widgets keeps the page's content at the top.
QWidget* Page(std::initializer_list<QWidget*> widgets) {
    auto* page = new QWidget;
    auto* layout = Column(widgets);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    page->setLayout(layout);
    return page;
}

// A page holding only a wrapped note, used by the Appearance and Misc nodes.
QWidget* TextPage(const char* text) { return Page({new NoteLabel(QString::fromUtf8(text))}); }

}  // namespace

// The update address line edit sits beside its label in row 2; the check and its note span both
// columns above it.
QWidget* BuildGeneralPage() {
    auto* update = new QGridLayout;
    update->addWidget(Check("chkAutoUpdate", "Automatically check for &Updates (Recommended)"), 0, 0, 1, 2);
    update->addWidget(
        new NoteLabel(QStringLiteral("Checks once a day. Requires Internet Access. No information is sent to "
                                     "the server. Privacy Respected.")),
        1, 0, 1, 2);
    update->addWidget(new QLabel(QStringLiteral("Update address:")), 2, 0);
    update->addWidget(Named(new QLineEdit, "txtUpdateAddress"), 2, 1);

    // The dialogue warns when this box is ticked; the tooltip is set here.
    auto* allFormats = Check("chkAllFormats", "Support all media formats (limits functionality)");
    allFormats->setToolTip(QStringLiteral("Requires a restart..."));
    // cmdRestoreDefaults and cmdFlushSettings are found by name in the dialogue and connected
    // there.
    auto* macros = new QHBoxLayout;
    macros->addWidget(Named(new QPushButton(QStringLiteral("&Restore Defaults")), "cmdRestoreDefaults",
                            "Restore default settings into this dialogue..."));
    macros->addWidget(
        Named(new QPushButton(QStringLiteral("&Flush Settings")), "cmdFlushSettings",
              "Removes ALL setting for this application from the settings and starts with Default..."));
    macros->addStretch();
    return Page({
        Frame("fraUpdate", "Update Checking", update),
        Frame("fraRecent", "Recent Files",
              Column({Check("chkRecentFullPath", "Display &Full-path in recent files/folders Lists"),
                      Check("chkPurgeRecent", "Purge &Non-existent recent files at startup")})),
        Frame("fraFormats", "File formats", Column({allFormats})),
        Frame("fraMacros", "Configuration Macros", macros),
    });
}

QWidget* BuildAppearancePage() {
    return TextPage(
        "These options specify parameters that will configure the look and feel of the program interface. "
        "Please "
        "click the sub-headings to view the available settings.");
}

// Placed under the Playlist View page by the dialogue, not as a page of its own.
QWidget* BuildRightClickFrame() {
    return Frame(
        "fraRightClick", "Right-Clicking Playlist Action",
        Column({OptionPair("optEditMenu", "Show Edit Menu", "optQuickLaunch", "Show Quick Launch")}));
}

// The numbers skip 10 to 12, so the checks are chkColumn1 to chkColumn9 and chkColumn13 to
// chkColumn15.
QWidget* BuildGuiElementsPage() {
    struct Column_ {
        int number;
        const char* caption;
    };
    static constexpr Column_ columns[] = {{1, "Filename"}, {2, "Length"}, {3, "Size"},    {4, "Folder"},
                                          {5, "ID"},       {6, "Layer"},  {7, "Bitrate"}, {8, "SampleRate"},
                                          {9, "Mode"},     {13, "Title"}, {14, "Artist"}, {15, "Album"}};
    auto* columnGrid = new QGridLayout;
    int slot = 0;
    for (const Column_& c : columns) {
        auto* check = new QCheckBox(QString::fromUtf8(c.caption));
        check->setObjectName(QStringLiteral("chkColumn%1").arg(c.number));
        // Three per row: the twelve checks fill rows 0 to 3, and slot 7 lands at row 2, column 1.
        columnGrid->addWidget(check, slot / 3, slot % 3);
        ++slot;
    }
    // The old flat/raised pair: hidden and disabled, it only carries ToolB/Flat through.
    QWidget* hiddenPair = OptionPair("optFlatHidden", "Flat Look", "optRaisedHidden", "Raised Buttons");
    hiddenPair->setVisible(false);
    hiddenPair->setEnabled(false);
    return Page({
        Check("chkMainMenu", "Show Main Menu"),
        Check("chkToolbar", "Show Toolbar"),
        Check("chkStatusBar", "Show Status bar"),
        Check("chkTrackInfo", "Show Track Info"),
        Frame("fraColumns", "Playlist Columns Visible", columnGrid),
        Frame("fraToolbar", "Toolbar Appearance",
              Column({OptionPair("optEmbossed", "Embossed Look", "optFlatLook", "Flat Look"),
                      OptionPair("optAlignTop", "Align Top", "optAlignBottom", "Align Bottom"), hiddenPair})),
    });
}

QWidget* BuildMiscPage() {
    return TextPage(
        "These options specify startup and close macros, interface operations and program attributes. Please "
        "click "
        "the relevant sub-group to configure these.");
}

// The slider runs from 1 to 10 between the "Small" and "Large" labels.
QWidget* BuildInterfacePage() {
    auto* shuffleRow = new QWidget;
    auto* shuffle = new QHBoxLayout(shuffleRow);
    shuffle->setContentsMargins(0, 0, 0, 0);
    shuffle->addWidget(new QLabel(QStringLiteral("Shuffle Intensity:")));
    shuffle->addWidget(new QLabel(QStringLiteral("Small")));
    auto* slider = Named(new QSlider(Qt::Horizontal), "sldShuffle");
    slider->setRange(1, 10);
    slider->setTickPosition(QSlider::TicksBelow);
    shuffle->addWidget(slider);
    shuffle->addWidget(new QLabel(QStringLiteral("Large")));
    // The caption goes before both buttons of the pair.
    return Page({
        OptionPair("optPlaySelected", "Play &Selected", "optPlayFrom", "Play &From...",
                   "Default Item Double-click Action is:"),
        new QLabel(QStringLiteral("Default Playlist Filename for Saving:")),
        Named(new QLineEdit, "txtDefaultName"),
        new QLabel(QStringLiteral("Default import directory/folder:")),
        FolderRow("txtImportFolder", "cmdImportFolder"),
        Check("chkImportLast", "Default import folder is last folder imported"),
        OptionPair("optRelativeSave", "&Relative Save", "optAbsoluteSave", "A&bsolute Save",
                   "Default Toolbar Button \"Save\" Action is:"),
        shuffleRow,
    });
}

// Combo index 0 is "Dont Restore", and index n from 1 to 10 reads n × 100 items, so index 3 is
// "300 Items".
QWidget* BuildStartupPage() {
    auto* sizes = Named(new QComboBox, "cboRestoreSize");
    sizes->addItem(QStringLiteral("Dont Restore"));
    // Ten entries: 100, 200, up to 1000.
    for (int n = 100; n <= 1000; n += 100) sizes->addItem(QString::number(n) + QStringLiteral(" Items"));
    auto* sizeRow = new QWidget;
    auto* sizeLayout = new QHBoxLayout(sizeRow);
    sizeLayout->setContentsMargins(0, 0, 0, 0);
    sizeLayout->addWidget(new QLabel(QStringLiteral("Restore last playlist if less than:")));
    sizeLayout->addWidget(sizes);
    sizeLayout->addStretch();
    return Page({
        Check("chkSaveOnExit", "&Save settings on exit (Recommended)"),
        new NoteLabel(QStringLiteral(
            "Unchecking Save settings on exit allows you to lock the configuration. Any changes "
            "made will not be saved and the last saved configuration will always be loaded.")),
        Check("chkDesktopStart", "Open &Last playlist when the desktop session starts"),
        new NoteLabel(
            QStringLiteral("The open last playlist when the desktop session starts option will copy the last "
                           "playlist into the desktop session's autostart...")),
        Frame("fraRestore", "Restore Last Playlist",
              Column({Check("chkRestorePlaylist", "&Restore last playlist on startup"),
                      new NoteLabel(QStringLiteral(
                          "Disable this option to start with a blank playlist when the program "
                          "starts.")),
                      sizeRow})),
    });
}

// Row 0 holds the heading and rows 1 to 3 the limits. Items allow up to 5 digits (99999); size and
// time allow 6 (999999).
QWidget* BuildPromptingPage() {
    auto* limits = new QGridLayout;
    limits->addWidget(new QLabel(QStringLiteral("Show warning in statusbar if playlist exceeds:")), 0, 0, 1,
                      3);
    LimitRow(limits, 1, "chkLimitItems", "txtLimitItems", 5, "Items in total");
    LimitRow(limits, 2, "chkLimitSize", "txtLimitSize", 6, "Mbytes (Sum of all items)");
    LimitRow(limits, 3, "chkLimitTime", "txtLimitTime", 6, "Seconds total time");
    // The note spans all three columns below the limits.
    limits->addWidget(
        new NoteLabel(QStringLiteral("Thresholds can be used to indicate if the playlist will fit into a "
                                     "certain amount of time onto a CD-ROM of a certain capacity for "
                                     "example.")),
        4, 0, 1, 3);
    return Page({
        Check("chkMinimisePrompts", "Minimise Prompting throughout application"),
        new QLabel(QStringLiteral("(Recommended for advanced users only)")),
        Check("chkPromptSort", "Prompt before Column Sort"),
        Check("chkPromptMissing", "Warn if Missing Playlist Items are detected"),
        Frame("fraLimits", "Limits/Thresholds", limits),
    });
}

// txtRelocFolder and chkWholeComputer are tied together in the dialogue: ticking the check
// disables the text, and choosing a folder unticks it.
QWidget* BuildToolsPage() {
    return Page({
        Check("chkSaveTools", "Save configuration in Wizards and Tools on close"),
        Frame("fraCuePoints", "TPSI (Time Position/Seek Information",
              Column({Check("chkCuePreview", "Preview file when TPSI Tool is loaded"),
                      Check("chkCueWarn", "Warn if tag is not updated when closing"),
                      new NoteLabel(
                          QStringLiteral("TPSI allows you to bookmark track positions in single, large Audio "
                                         "files such as a Mix or Live Set"))})),
        Frame("fraRelocation", "File Re-location tool (Repair Playlist Tool)",
              Column({new QLabel(QStringLiteral(
                          "Default folder or drive to search when looking for missing playlist "
                          "items")),
                      FolderRow("txtRelocFolder", "cmdRelocFolder"),
                      Check("chkWholeComputer", "The whole computer (All drives and subfolders)")})),
    });
}

// The note under the read-only check explains the attribute handling; the ID3 option sits in its
// own frame.
QWidget* BuildTagEditorPage() {
    return Page({
        Check("chkReadOnly", "Allow ReadOnly attributes to be modified"),
        new NoteLabel(QStringLiteral(
            "Updating the tags will fail if a file in the selection has ReadOnly attributes. This "
            "option allows the program to temporarily remove ReadOnly file attributes during an "
            "update. The Attributes are always restored to the same state as they were found.")),
        Frame("fraId3", "MPEG Layer-3 ID3 Tags",
              Column({Check("chkCopyId3", "Auto-Copy ID3v1 tag to ID3v2 on update"),
                      new NoteLabel(
                          QStringLiteral("Requires only ID3v1 tag to be edited manually, ID3v2 tag is copied "
                                         "from ID3v1 on update"))})),
    });
}

// The two working folders and the three encoder paths use FolderRow, so only their ".." buttons
// set them. The dialogue checks that an encoder path is an executable file.
QWidget* BuildEncoderPage() {
    return Page({
        new QLabel(QStringLiteral("Temporary/Working Folder (Must have large free space)")),
        FolderRow("txtEncTemp", "cmdEncTemp"),
        new QLabel(QStringLiteral("Default destination for converted files")),
        FolderRow("txtEncDest", "cmdEncDest"),
        Check("chkEncSuppress", "Supress warning messages (not recommended)"),
        Check("chkEncOpenFolder", "Open folder after converting files"),
        Frame("fraEncoders", "Encoder Locations (Advanced users only)",
              Column({new QLabel(QStringLiteral("LAME (lame) MPEG encoder/decoder")),
                      FolderRow("txtLame", "cmdLame"),
                      new QLabel(QStringLiteral("AUDIOCV (audiocv) OGG encoder/decoder")),
                      FolderRow("txtAudiocv", "cmdAudiocv"),
                      new QLabel(QStringLiteral("FLAC (flac) encoder/decoder")),
                      FolderRow("txtFlac", "cmdFlac")})),
    });
}
