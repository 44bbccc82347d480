/*
 * Holds the single ordered list of tool entries. It is built from each tool's entry function on
 * the first call and returned by reference after that, so adding a tool means one include and one
 * line here.
 */
#include "core/ui/toolregistry.h"

#include "compilation/ui/compilationtool.h"
#include "encoding/ui/encodetool.h"
#include "player/ui/playertools.h"
#include "player/ui/shutdowntool.h"
#include "tools/albumwizard/ui/albumwizardtool.h"
#include "tools/m3uwizard/ui/m3uwizardtool.h"
#include "tools/preferences/ui/preferencestool.h"
#include "tools/rename/ui/renametool.h"
#include "tools/repair/ui/repairtool.h"
#include "tools/report/ui/reporttool.h"
#include "tools/updatecheck/ui/updatechecktool.h"
#include "tools/tageditor/ui/tageditortool.h"
#include "tools/search/ui/searchtool.h"
#include "tools/stats/ui/statstool.h"

const std::vector<ToolEntry>& ToolRegistry() {
    // A function-local static is built once, on first use, and C++ makes that initialisation
    // thread-safe; the order written here is the order the list is walked in.
    static const std::vector<ToolEntry> tools{
        RenameToolEntry(),
        RepairToolEntry(),
        ReportToolEntry(),
        M3UWizardToolEntry(),
        ShutdownToolEntry(),
        BookmarksToolEntry(),
        PlayerCommandToolEntry(),
        CuePointsToolEntry(),
        EncodeToolEntry(),
        AlbumWizardToolEntry(),
        CompilationToolEntry(),
        UpdateCheckToolEntry(),
        PreferencesToolEntry(),
        TagEditorToolEntry(),
        SearchToolEntry(),
        StatsToolEntry(),
    };
    return tools;
}
