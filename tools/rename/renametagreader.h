#pragma once

#include "tools/rename/renameengine.h"

class MediaInfoService;

// The rename engine's tag reader over the program's media-information service.
RenameTagReader MediaInfoTagReader(MediaInfoService* service);
