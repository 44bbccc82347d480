/*
 * Converts the main window's geometry between pixels and the twips the settings store, and repairs
 * stored placements that would be off-screen. It also maps column widths and order between the
 * window and the settings block. CaptureWindowState and LayoutFromSettings are the two directions
 * of that mapping, and ApplyPlacementSanity works on the PS values alone. PositionForm works in a
 * single unit and places a tool window relative to the main window.
 */
#include "windowplacement.h"

#include <cmath>

namespace {
constexpr double TwipsPerInch = 1440.0;

// Accepts only 1..PlaylistColumnCount with each value exactly once: an out-of-range value or a
// repeat fails, so a list starting {1, 1, ...} fails at the second 1.
bool IsPermutationOfPositions(const std::array<int, PlaylistColumnCount>& positions) {
    std::array<bool, PlaylistColumnCount> seen{};
    for (int p : positions) {
        if (p < 1 || p > PlaylistColumnCount || seen[p - 1]) return false;
        seen[p - 1] = true;
    }
    return true;
}
}  // namespace

int TwipsToPixels(int twips, double dpi) {
    // A zero or negative DPI, as from an unknown screen, falls back to 96.
    if (dpi <= 0) dpi = 96.0;
    // Rounds to the nearest value, with halves away from zero: at 96 DPI, 1440 twips are 96 pixels
    // and 7920 twips are 528.
    return int(std::lround(double(twips) * dpi / TwipsPerInch));
}

int PixelsToTwips(int pixels, double dpi) {
    if (dpi <= 0) dpi = 96.0;
    // The reverse direction: 1920 pixels at 96 DPI are 28800 twips.
    return int(std::lround(double(pixels) * TwipsPerInch / dpi));
}

void ApplyPlacementSanity(KrvpleSettings::PsSection& ps, int screenWidthTwips, int screenHeightTwips) {
    // On a screen 1080 pixels high at 96 DPI, the height is 16200 twips, so a top above 100 and
    // below 15200 is kept and any other top becomes 1900.
    if (ps.T <= 100 || ps.T >= screenHeightTwips - 1000) ps.T = 1900;
    if (ps.L <= 100 || ps.L >= screenWidthTwips - 1000) ps.L = 800;
    if (ps.H <= 0 || ps.H >= screenHeightTwips) ps.H = 6000;
    if (ps.W <= 0 || ps.W >= screenWidthTwips) ps.W = 7920;
}

void ApplyPlacementSanity(KrvpleSettings& settings, const ScreenMetrics& screen) {
    // Without a known screen every stored position would look off-screen; keep them as they are.
    if (screen.WidthPx <= 0 || screen.HeightPx <= 0) return;
    ApplyPlacementSanity(settings.PS, PixelsToTwips(screen.WidthPx, screen.DpiX),
                         PixelsToTwips(screen.HeightPx, screen.DpiY));
}

void CaptureWindowState(const MainWindowLayout& window, const ScreenMetrics& screen, KrvpleSettings& s) {
    // Size and position are captured independently: a window that reports 0 for top or left keeps
    // the stored position but still updates its size.
    if (window.Width > 0 && window.Height > 0) {
        s.PS.W = PixelsToTwips(window.Width, screen.DpiX);
        s.PS.H = PixelsToTwips(window.Height, screen.DpiY);
    }
    if (window.Top > 0 && window.Left > 0) {
        s.PS.T = PixelsToTwips(window.Top, screen.DpiY);
        s.PS.L = PixelsToTwips(window.Left, screen.DpiX);
    }
    s.VE.TA = window.ToolbarVisible;
    s.ToolB.Align = window.ToolbarAlign;
    s.VE.SA = window.StatusBarVisible;
    s.SSE.TIP = window.TrackInfoVisible;
    // CHW and CHP are stored for every column; TX and TV only for columns where HasTableColumnKeys
    // holds.
    for (int c = 0; c < PlaylistColumnCount; ++c) {
        const int width = window.ColumnWidths[c];
        s.SSE.CHW[c] = width;
        s.SSE.CHP[c] = window.ColumnPositions[c];
        if (!HasTableColumnKeys(c)) continue;
        s.TableB.TX[c] = width != 0;
        s.TableB.TV[c] = width != 0 ? width : PlaylistColumns[c].defaultWidth;
    }
}

MainWindowLayout LayoutFromSettings(const KrvpleSettings& s, const ScreenMetrics& screen) {
    MainWindowLayout layout;
    layout.Left = TwipsToPixels(s.PS.L, screen.DpiX);
    layout.Top = TwipsToPixels(s.PS.T, screen.DpiY);
    layout.Width = TwipsToPixels(s.PS.W, screen.DpiX);
    layout.Height = TwipsToPixels(s.PS.H, screen.DpiY);
    layout.MenuVisible = s.Menu.Visible;
    layout.ToolbarVisible = s.VE.TA;
    layout.ToolbarAlign = s.ToolB.Align;
    layout.StatusBarVisible = s.VE.SA;
    layout.TrackInfoVisible = s.SSE.TIP;
    layout.Embossed = s.ToolB.ThreeD;
    layout.GridLines = s.SSE.GRID;
    layout.HotTracking = s.SSE.HOTTRACK;
    // Stored positions are used only as a whole: one bad entry sends every column back to its
    // natural position c + 1.
    const bool storedOrder = IsPermutationOfPositions(s.SSE.CHP);
    for (int c = 0; c < PlaylistColumnCount; ++c) {
        if (HasTableColumnKeys(c))
            layout.ColumnWidths[c] = s.TableB.TX[c] ? s.TableB.TV[c] : 0;
        else
            layout.ColumnWidths[c] = s.SSE.CHW[c];
        layout.ColumnPositions[c] = storedOrder ? s.SSE.CHP[c] : c + 1;
    }
    return layout;
}

WindowRect PositionForm(const WindowRect& main, const WindowRect& tool, int screenWidth, int screenHeight) {
    WindowRect placed = tool;
    // The thresholds truncate to int: on a 1920x1080 screen the main window counts as small up to
    // 768 wide and 900 high.
    const bool smallMain = main.Width <= int(screenWidth / 2.5) && main.Height <= int(screenHeight / 1.2);
    if (smallMain) {
        bool centre = false;
        // The left side is tried first; it fits when the main window's left edge is at least the
        // tool's width from the screen's left edge.
        if (main.Left >= tool.Width)
            placed.Left = main.Left - tool.Width;
        else if (main.Left + main.Width + tool.Width > screenWidth)
            centre = true;
        else
            placed.Left = main.Left + main.Width;
        if (!centre) {
            // The test is on the main window's bottom, not the tool's: only when the main window
            // itself reaches past screenHeight are the tops aligned.
            placed.Top =
                main.Top + main.Height > screenHeight ? main.Top : main.Top + main.Height - tool.Height;
            return placed;
        }
    }
    // Centring uses integer halves: a 400-wide main window at left 100 with a 200-wide tool gives
    // a left of 200.
    placed.Left = main.Width / 2 + main.Left - tool.Width / 2;
    placed.Top = main.Height / 2 + main.Top - tool.Height / 2;
    return placed;
}
