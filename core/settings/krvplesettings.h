#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "core/playlist/playlistcolumns.h"

// How a value of the settings block is written as text in the settings store.
enum class StoredForm {
    TrueFalse,   // "True" / "False"
    CheckValue,  // "1" / "0" (check boxes); only 1 reads back as true
    Number,      // decimal integer
    Colour,      // 32-bit colour in decimal; system colours are negative
    Text,        // as it is
};

// The two system colours a fresh install uses for the main list. The window maps them to the
// desktop palette's base and text colours; any other value is 0x00BBGGRR.
inline constexpr int SystemColourWindowBackground = -2147483643;
inline constexpr int SystemColourWindowText = -2147483640;

// Stored colours other than the system ones are 0x00BBGGRR.
constexpr bool IsSystemColour(int colour) { return colour < 0; }
constexpr int ColourFromRgb(int red, int green, int blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
constexpr int ColourRed(int colour) { return colour & 0xFF; }
constexpr int ColourGreen(int colour) { return (colour >> 8) & 0xFF; }
constexpr int ColourBlue(int colour) { return (colour >> 16) & 0xFF; }
static_assert(ColourFromRgb(241, 241, 250) == 16445937, "the second background colour of a fresh install");

inline constexpr int MaxRecentFiles = 20;

// The global settings block. Fields carry the store's section and key names so that a key seen in
// a settings file can be found here at once. Member initialisers give the state a later run
// starts from (flags false, numbers 0, texts empty) before every key is read; a first run calls
// ApplyDefaults instead. Column arrays are indexed by PlaylistColumn (key number - 1).
struct KrvpleSettings {
    struct SseSection {
        bool V = false;            // save settings and the last playlist at exit
        bool RESPLAYLIST = false;  // restore the last playlist at start-up
        bool WINSTART = false;     // open the last playlist when the desktop session starts
        int PLSIZE = 0;            // the last playlist is kept only up to this many rows
        bool PROMPTSORT = false;   // ask before sorting
        bool PROMPTMISS = false;   // warn when the selection holds missing items
        bool DBLCLKACTN = false;   // double-click plays the selection (true) or from the row
        int SHUFFLEINT = 0;        // shuffle passes minus one
        bool GRID = false;
        bool HOTTRACK = false;
        int RCount = 0;       // recent files kept, at most MaxRecentFiles
        bool RPath = false;   // full paths in the recent menus
        bool RPurge = false;  // drop recent files that no longer exist when loading
        bool SActi = false;   // the toolbar Save button saves relative paths
        QString Idir;         // default import folder; "" = the last folder used
        bool PLTCC = false;   // warn at PLTCP rows
        int PLTCP = 0;
        bool PLTTC = false;  // warn at PLTTP seconds
        int PLTTP = 0;
        bool PLTSC = false;  // warn at PLTSP megabytes
        int PLTSP = 0;
        QString DefSName;                            // name format of a new playlist ("%0" when stored empty)
        bool TIP = false;                            // track-info pane visible
        bool AUDate = false;                         // daily update check
        bool IAU = false;                            // tag editor copies ID3v1 to ID3v2
        bool MRT = false;                            // tag writes may lift read-only attributes
        bool STS = false;                            // tools save their configuration when closed
        std::array<int, PlaylistColumnCount> CHP{};  // 1-based display position of each column
        std::array<int, PlaylistColumnCount> CHW{};  // width in pixels of each column
    };
    struct MenuSection {
        bool Visible = false;  // main menu bar shown
        bool QL = false;       // right-click opens the quick-launch palette
        bool HME = false;      // all media formats (takes effect at the next start)
    };
    struct VeSection {
        bool TA = false;  // toolbar visible
        bool SA = false;  // status bar visible
    };
    struct ToolBSection {
        bool ThreeD = false;  // key "3D": embossed toolbar and track-info pane
        bool Flat = false;    // carried through unchanged
        int Align = 0;        // 1 top, 2 bottom
    };
    struct TableBSection {
        int BC = 0;       // list background colour
        int FC = 0;       // list text colour
        int MC = 0;       // second background colour: every second row while AC is on
        bool AC = false;  // "2 Color Table": alternating row colours in the main list
        // Visibility and width of the columns the user may switch (1-9 and 13-15);
        // HasTableColumnKeys says which.
        std::array<bool, PlaylistColumnCount> TX{};
        std::array<int, PlaylistColumnCount> TV{};
    };
    struct TableFontSection {
        QString Name;
        int Size = 0;  // points
        bool Bold = false;
        bool Italic = false;
        bool Strikethrough = false;
        bool Underline = false;
    };
    struct PsSection {  // main window placement in twips (1/1440 inch)
        int T = 0;
        int L = 0;
        int W = 0;
        int H = 0;
    };
    struct EncSection {
        QString LME;       // lame
        QString ACV;       // audiocv
        QString FLC;       // flac
        QString TEMP;      // working folder
        QString DEST;      // default destination
        bool SEF = false;  // open the destination folder after converting
        bool ESW = false;  // suppress the encoder tool's warnings (kept only)
    };
    struct ToolsSection {
        QString PDL;       // repair tool's search folder; "" = every drive
        bool TLM = false;  // cue-point tool previews the file when it opens
        bool TWU = false;  // kept for the preferences only
    };
    // Values kept outside the block and written by the session save, not by SaveSettings.
    struct RfSection {
        QString W;      // BookmarkFilePath: the Winamp bookmark file
        QString Wkdir;  // LastBrowseFolder
    };

    SseSection SSE;
    MenuSection Menu;
    VeSection VE;
    ToolBSection ToolB;
    TableBSection TableB;
    TableFontSection TableFont;
    PsSection PS;
    EncSection Enc;
    ToolsSection Tools;
    RfSection RF;
    // Oldest first, newest last; at most SSE.RCount entries.
    QStringList RecentFiles;
    // Confirmations and "Please select some items..." notices are shown. Stored (see
    // ShowPromptsKey) so that switching prompting off stays the user's own choice; a store that
    // predates the key keeps prompting on, hence the true here.
    bool ShowPrompts = true;
};

// Section and key of ShowPrompts in the store ("1"/"0").
inline constexpr const char* ShowPromptsSection = "SSE";
inline constexpr const char* ShowPromptsKey = "PROMPTING";

// Columns 10-12 (the hidden numeric columns and "Original Order") have no TX/TV keys.
constexpr bool HasTableColumnKeys(int column) {
    return column >= 0 && column < PlaylistColumnCount &&
           (column < ColHiddenLen || column > ColOriginalOrder);
}

// Fills the block with the first-run defaults. programDir (ending in "/") is where the bundled
// audiocv lives. RF, RecentFiles are left alone; ShowPrompts becomes true.
void ApplyDefaults(KrvpleSettings& settings, const QString& programDir);

// Calls visit(section, key, form, field) for every key of the block, in the order the block is
// read and written; ShowPrompts comes after SSE/STS. field is a bool, int or QString reference
// (const when settings is const).
template <class Settings, class Visitor>
void VisitSettingsBlock(Settings& s, Visitor&& visit) {
    const auto key = [](const char* text) { return QString::fromLatin1(text); };
    const auto numbered = [](int column, const char* suffix) {
        return QString::number(column + 1) + QString::fromLatin1(suffix);
    };
    const QString sse = key("SSE");
    visit(sse, key("V"), StoredForm::CheckValue, s.SSE.V);
    visit(sse, key("RESPLAYLIST"), StoredForm::CheckValue, s.SSE.RESPLAYLIST);
    visit(sse, key("WINSTART"), StoredForm::CheckValue, s.SSE.WINSTART);
    visit(sse, key("PLSIZE"), StoredForm::Number, s.SSE.PLSIZE);
    visit(sse, key("PROMPTSORT"), StoredForm::CheckValue, s.SSE.PROMPTSORT);
    visit(sse, key("PROMPTMISS"), StoredForm::CheckValue, s.SSE.PROMPTMISS);
    visit(sse, key("DBLCLKACTN"), StoredForm::CheckValue, s.SSE.DBLCLKACTN);
    visit(sse, key("SHUFFLEINT"), StoredForm::Number, s.SSE.SHUFFLEINT);
    visit(sse, key("GRID"), StoredForm::CheckValue, s.SSE.GRID);
    visit(sse, key("HOTTRACK"), StoredForm::CheckValue, s.SSE.HOTTRACK);
    visit(sse, key("RCount"), StoredForm::Number, s.SSE.RCount);
    visit(sse, key("RPath"), StoredForm::TrueFalse, s.SSE.RPath);
    visit(sse, key("RPurge"), StoredForm::TrueFalse, s.SSE.RPurge);
    visit(sse, key("SActi"), StoredForm::TrueFalse, s.SSE.SActi);
    visit(sse, key("Idir"), StoredForm::Text, s.SSE.Idir);
    visit(sse, key("PLTCC"), StoredForm::TrueFalse, s.SSE.PLTCC);
    visit(sse, key("PLTCP"), StoredForm::Number, s.SSE.PLTCP);
    visit(sse, key("PLTTC"), StoredForm::TrueFalse, s.SSE.PLTTC);
    visit(sse, key("PLTTP"), StoredForm::Number, s.SSE.PLTTP);
    visit(sse, key("PLTSC"), StoredForm::TrueFalse, s.SSE.PLTSC);
    visit(sse, key("PLTSP"), StoredForm::Number, s.SSE.PLTSP);
    visit(sse, key("DefSName"), StoredForm::Text, s.SSE.DefSName);
    visit(sse, key("TIP"), StoredForm::TrueFalse, s.SSE.TIP);
    visit(sse, key("AUDate"), StoredForm::TrueFalse, s.SSE.AUDate);
    visit(sse, key("IAU"), StoredForm::TrueFalse, s.SSE.IAU);
    visit(sse, key("MRT"), StoredForm::TrueFalse, s.SSE.MRT);
    visit(sse, key("STS"), StoredForm::TrueFalse, s.SSE.STS);
    visit(key(ShowPromptsSection), key(ShowPromptsKey), StoredForm::CheckValue, s.ShowPrompts);
    for (int c = 0; c < PlaylistColumnCount; ++c) {
        visit(sse, numbered(c, "CHP"), StoredForm::Number, s.SSE.CHP[c]);
        visit(sse, numbered(c, "CHW"), StoredForm::Number, s.SSE.CHW[c]);
    }
    const QString menu = key("Menu");
    visit(menu, key("Visible"), StoredForm::TrueFalse, s.Menu.Visible);
    visit(menu, key("QL"), StoredForm::TrueFalse, s.Menu.QL);
    visit(menu, key("HME"), StoredForm::TrueFalse, s.Menu.HME);
    const QString ve = key("VE");
    visit(ve, key("TA"), StoredForm::CheckValue, s.VE.TA);
    visit(ve, key("SA"), StoredForm::CheckValue, s.VE.SA);
    const QString toolb = key("ToolB");
    visit(toolb, key("3D"), StoredForm::TrueFalse, s.ToolB.ThreeD);
    visit(toolb, key("Flat"), StoredForm::TrueFalse, s.ToolB.Flat);
    visit(toolb, key("Align"), StoredForm::Number, s.ToolB.Align);
    const QString tableb = key("TableB");
    visit(tableb, key("BC"), StoredForm::Colour, s.TableB.BC);
    visit(tableb, key("FC"), StoredForm::Colour, s.TableB.FC);
    visit(tableb, key("MC"), StoredForm::Colour, s.TableB.MC);
    visit(tableb, key("AC"), StoredForm::TrueFalse, s.TableB.AC);
    for (int c = 0; c < PlaylistColumnCount; ++c) {
        if (!HasTableColumnKeys(c)) continue;
        visit(tableb, numbered(c, "TX"), StoredForm::TrueFalse, s.TableB.TX[c]);
        visit(tableb, numbered(c, "TV"), StoredForm::Number, s.TableB.TV[c]);
    }
    const QString font = key("TableFont");
    visit(font, key("Name"), StoredForm::Text, s.TableFont.Name);
    visit(font, key("Size"), StoredForm::Number, s.TableFont.Size);
    visit(font, key("Bold"), StoredForm::TrueFalse, s.TableFont.Bold);
    visit(font, key("Italic"), StoredForm::TrueFalse, s.TableFont.Italic);
    visit(font, key("Strikethrough"), StoredForm::TrueFalse, s.TableFont.Strikethrough);
    visit(font, key("Underline"), StoredForm::TrueFalse, s.TableFont.Underline);
    const QString ps = key("PS");
    visit(ps, key("T"), StoredForm::Number, s.PS.T);
    visit(ps, key("L"), StoredForm::Number, s.PS.L);
    visit(ps, key("W"), StoredForm::Number, s.PS.W);
    visit(ps, key("H"), StoredForm::Number, s.PS.H);
    const QString enc = key("Enc");
    visit(enc, key("LME"), StoredForm::Text, s.Enc.LME);
    visit(enc, key("ACV"), StoredForm::Text, s.Enc.ACV);
    visit(enc, key("FLC"), StoredForm::Text, s.Enc.FLC);
    visit(enc, key("TEMP"), StoredForm::Text, s.Enc.TEMP);
    visit(enc, key("DEST"), StoredForm::Text, s.Enc.DEST);
    visit(enc, key("SEF"), StoredForm::TrueFalse, s.Enc.SEF);
    visit(enc, key("ESW"), StoredForm::TrueFalse, s.Enc.ESW);
    const QString tools = key("Tools");
    visit(tools, key("PDL"), StoredForm::Text, s.Tools.PDL);
    visit(tools, key("TLM"), StoredForm::TrueFalse, s.Tools.TLM);
    visit(tools, key("TWU"), StoredForm::TrueFalse, s.Tools.TWU);
}
