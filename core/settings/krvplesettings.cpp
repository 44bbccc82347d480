/*
 * Fills every field of the settings block with the first-run values. The header's member
 * initialisers are only the zero state that a later run reads keys into. The column defaults come
 * from PlaylistColumns.
 */
#include "krvplesettings.h"

#include <QDir>

void ApplyDefaults(KrvpleSettings& s, const QString& programDir) {
    auto& sse = s.SSE;
    sse.V = true;
    sse.RESPLAYLIST = true;
    sse.WINSTART = false;
    sse.PLSIZE = 200;
    sse.PROMPTSORT = true;
    sse.PROMPTMISS = true;
    sse.DBLCLKACTN = true;
    sse.SHUFFLEINT = 1;
    sse.GRID = false;
    sse.HOTTRACK = false;
    sse.RCount = 10;
    sse.RPath = false;
    sse.RPurge = false;
    sse.SActi = true;
    sse.Idir.clear();
    sse.PLTCC = false;
    sse.PLTCP = 15;
    sse.PLTTC = false;
    sse.PLTTP = 4800;
    sse.PLTSC = false;
    sse.PLTSP = 700;
    sse.DefSName = QStringLiteral("%1");
    sse.TIP = true;
    sse.AUDate = true;
    sse.IAU = false;
    sse.MRT = true;
    sse.STS = true;
    // CHP positions are 1-based: column 0 gets position 1, so the default display order is the
    // column order.
    for (int c = 0; c < PlaylistColumnCount; ++c) {
        sse.CHP[c] = c + 1;
        sse.CHW[c] = PlaylistColumns[c].defaultWidth;
    }
    s.ShowPrompts = true;

    s.Menu.Visible = true;
    s.Menu.QL = false;
    s.Menu.HME = false;
    s.VE.TA = true;
    s.VE.SA = true;
    s.ToolB.ThreeD = false;
    s.ToolB.Flat = true;
    s.ToolB.Align = 1;

    // These negative system colours are mapped to the desktop palette by the window. They are not
    // RGB values.
    s.TableB.BC = SystemColourWindowBackground;
    s.TableB.FC = SystemColourWindowText;
    s.TableB.MC = 16445937;  // red 241, green 241, blue 250
    s.TableB.AC = true;
    for (int c = 0; c < PlaylistColumnCount; ++c) {
        // Columns without keys (10-12) are hidden with width 0. VisitSettingsBlock skips them, so
        // these values are never stored.
        s.TableB.TX[c] = HasTableColumnKeys(c);
        s.TableB.TV[c] = HasTableColumnKeys(c) ? PlaylistColumns[c].defaultWidth : 0;
    }

    s.TableFont.Name = QStringLiteral("Tahoma");
    s.TableFont.Size = 8;
    s.TableFont.Bold = false;
    s.TableFont.Italic = false;
    s.TableFont.Strikethrough = false;
    s.TableFont.Underline = false;

    // The values are twips at 1440 per inch, so the window starts 800/1440, about 0.56 inch, from
    // the top and left and is about 8.2 by 6.9 inches.
    s.PS.T = 800;
    s.PS.L = 800;
    s.PS.W = 11800;
    s.PS.H = 10000;

    // lame and flac come from the distribution; audiocv is built and installed beside the editor.
    s.Enc.LME = QStringLiteral("/usr/bin/lame");
    // programDir is concatenated as it is, so it must end in "/".
    s.Enc.ACV = programDir + QStringLiteral("audiocv");
    s.Enc.FLC = QStringLiteral("/usr/bin/flac");
    // The working and destination folders both start as the system temporary folder.
    s.Enc.TEMP = QDir::tempPath();
    s.Enc.DEST = QDir::tempPath();
    s.Enc.SEF = true;
    s.Enc.ESW = false;

    s.Tools.PDL.clear();
    s.Tools.TLM = false;
    s.Tools.TWU = true;
}
