#pragma once

#include <array>

#include "core/settings/krvplesettings.h"

// Main-window placement kept in twips (1/1440 inch) as the settings hold it, and the plain
// geometry the window hands over and takes back. The window converts with the screen's logical
// DPI, so nothing here needs a widget.

struct ScreenMetrics {
    int WidthPx = 0;  // available desktop area
    int HeightPx = 0;
    double DpiX = 96.0;
    double DpiY = 96.0;
};

int TwipsToPixels(int twips, double dpi);
int PixelsToTwips(int pixels, double dpi);

// What the main window shows that the settings remember. Geometry is the window's normal
// (neither minimised nor maximised) frame in pixels; column arrays are indexed by PlaylistColumn.
struct MainWindowLayout {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool MenuVisible = true;
    bool ToolbarVisible = true;
    int ToolbarAlign = 1;  // 1 top, 2 bottom
    bool StatusBarVisible = true;
    bool TrackInfoVisible = true;
    bool Embossed = false;
    bool GridLines = false;
    bool HotTracking = false;
    std::array<int, PlaylistColumnCount> ColumnWidths{};
    // 1-based display position of each column.
    std::array<int, PlaylistColumnCount> ColumnPositions{};
};

// Puts a window that would sit off the screen, or not fit on it, back in reach: a top of 100
// twips or less, or within 1000 twips of the screen's bottom, becomes 1900; a left of 100 or less,
// or within 1000 of the right edge, becomes 800; a height not smaller than the screen's becomes
// 6000 and a width not smaller than the screen's 7920. A height or width of 0 or less (a store
// that never held one) takes the same replacement.
void ApplyPlacementSanity(KrvpleSettings::PsSection& ps, int screenWidthTwips, int screenHeightTwips);
void ApplyPlacementSanity(KrvpleSettings& settings, const ScreenMetrics& screen);

// Copies the window's state into the block: the placement, the toolbar, status bar and track-info
// pane, every column's width and position, and for the switchable columns TX/TV (a column of width
// 0 is hidden and keeps its default width for when it is switched on again). The size is kept
// whenever the window has one; the position only when top and left are both above 0, since a
// session that does not report positions (Wayland) gives 0 there.
void CaptureWindowState(const MainWindowLayout& window, const ScreenMetrics& screen,
                        KrvpleSettings& settings);

// The state ApplyKRVPLESettings gives the window: geometry from PS; the switchable columns get TV
// when TX is on and 0 otherwise, columns 10-12 their CHW; positions from CHP, or the natural order
// when the stored positions are not a permutation of 1..15.
MainWindowLayout LayoutFromSettings(const KrvpleSettings& settings, const ScreenMetrics& screen);

// Placement of a tool window beside or over the main window (all in one unit, e.g. pixels).
struct WindowRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};
// A small main window (at most 2/5 of the screen wide and 5/6 high) gets the tool at its left
// side when there is room, else at its right side, else centred on it; the tool's bottom lines
// up with the main window's unless that would run below the screen, in which case the tops line
// up. Any other main window has the tool centred on it. Returns the tool's new rectangle.
WindowRect PositionForm(const WindowRect& main, const WindowRect& tool, int screenWidth, int screenHeight);
