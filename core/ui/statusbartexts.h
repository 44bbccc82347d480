#pragma once

#include <QString>
#include <array>

#include "core/playlist/clickprops.h"
#include "core/settings/krvplesettings.h"

// Panels 1-3 of the status bar and their warning pictures (UpdateStatusBar and the
// threshold icons).
struct StatusBarTexts {
    std::array<QString, 3> Panels;   // counts, time, size
    std::array<bool, 3> Warnings{};  // warning picture on panel 1, 2, 3
};

// currentRow: the 1-based position of the list's current (focused) row, 0 when there is none.
StatusBarTexts ComputeStatusBar(const ClickProps& selection, int rowCount, int currentRow,
                                const KrvpleSettings::SseSection& sse);
