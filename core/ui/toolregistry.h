#pragma once

#include <vector>

#include "widgets/tool.h"

// Every tool of the editor, one line each. The controller connects, places, keeps and shuts
// down the tools through this list only; it knows none of them by name.
const std::vector<ToolEntry>& ToolRegistry();
