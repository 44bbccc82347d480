#include "core/ui/toolregistry.h"

#include "encoding/ui/encodetool.h"
#include "tools/rename/ui/renametool.h"

const std::vector<ToolEntry>& ToolRegistry() {
    static const std::vector<ToolEntry> tools{
        RenameToolEntry(),
        EncodeToolEntry(),
    };
    return tools;
}
