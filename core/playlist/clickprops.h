#pragma once

#include <QString>
#include <cstdint>

// The selection summary, rebuilt by MainList::BuildClickProps after every change of the
// rows or of the selection. With nothing selected every flag is true and the sums are 0.
struct ClickProps {
    int SelectedCount = 0;
    bool AllExist = true;    // every selected row's full path exists
    bool AllMissing = true;  // every selected row is missing
    bool AllMp3 = true;      // every selected row's extension is ".mp3" (lower-cased)
    bool AllOgg = true;
    bool AllWav = true;
    bool AllFlac = true;
    bool AllOneType = true;  // any of the four above
    double SelectedSeconds = 0;
    double SelectedBytes = 0;
    std::int64_t SelectedSecondsWhole = 0;  // SelectedSeconds rounded, set by UpdateSelectionViews
    double TotalSeconds = 0;
    double TotalBytes = 0;
    double SecondsBeforeFocus = 0;  // rows above the current row; all rows when there is none
    QString LastSelectedPath;       // last selected row in list order
    QString LastSelectedName;       // its file name without extension text, proper case
    QString CommonFolder;           // kept from the last time something was selected
};
