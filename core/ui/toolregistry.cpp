#include "core/ui/toolregistry.h"

#include "player/ui/playertools.h"
#include "player/ui/shutdowntool.h"
#include "tools/rename/ui/renametool.h"

const std::vector<ToolEntry>& ToolRegistry() {
    static const std::vector<ToolEntry> tools{
        RenameToolEntry(),
        ShutdownToolEntry(),
        BookmarksToolEntry(),
        PlayerCommandToolEntry(),
        CuePointsToolEntry(),
    };
    return tools;
}
