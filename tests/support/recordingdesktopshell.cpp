#include "recordingdesktopshell.h"
