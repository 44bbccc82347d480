#include "core/ui/menustate.h"

MenuState ComputeMenuState(const ClickProps& s, int rowCount, bool firstSelected, bool lastSelected,
                           bool hme) {
    MenuState m;
    auto set = [&m](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names) m.Enabled.insert(QString::fromLatin1(n), on);
    };
    // First everything the selection decides is switched off.
    set({"MEditTagFileInfo", "MEditShowProps",    "MEditEncode",   "MEditBatchRename", "MEditTags",
         "MEditId3tpsi",     "MEditMoveUp",       "MEditMoveDown", "MEditSelAll",      "MEditSelLoc",
         "MEditSelImport",   "MEditSelShuffle",   "MEditSelAlt",   "MEditSelNone",     "MEditSelFol",
         "MEditSelSave",     "MEditSeMark",       "MEditSeUnMark", "MEditSelectMark",  "MEditSelTop",
         "MEditSelBottom",   "MEditAddBookmarks", "MEditRemove"},
        false);
    if (s.SelectedCount <= 0) {
        set({"MEditSelAll"}, true);
        return m;
    }
    set({"MEditSelAll"}, s.SelectedCount != rowCount);
    set({"MEditMoveUp"}, !firstSelected);
    set({"MEditMoveDown"}, !lastSelected);
    set({"MEditSelNone", "MEditSelFol", "MEditSelSave", "MEditSeMark", "MEditSeUnMark", "MEditSelectMark",
         "MEditSelTop", "MEditSelBottom", "MEditAddBookmarks", "MEditRemove"},
        true);
    if (s.SelectedCount > 1) set({"MEditSelShuffle", "MEditSelAlt"}, true);
    m.RelocateVisible = !s.AllExist;
    if (s.AllExist) {
        set({"MEditTagFileInfo", "MEditShowProps", "MEditTags", "MEditEncode", "MEditBatchRename",
             "MEditSelLoc", "MEditSelImport"},
            true);
        m.TagsSeparatorVisible = true;
        if (s.SelectedCount == 1) set({"MEditId3tpsi"}, true);
    }
    if (hme) {
        set({"MToolsEncoder", "MToolsReport", "MEditEncodeTool", "MEditEncodeMp3", "MEditEncodeOgg",
             "MEditEncodeFlac", "MEditDecodeWav", "MEditId3", "MEditManageImages"},
            false);
    }
    return m;
}
