/*
 * Computes the Edit and Tools enabling the current selection allows. It first switches the whole
 * selection-dependent group off, returns with only Select All on when nothing is selected, and
 * otherwise turns entries on by selection size, by whether the first or last row is selected and
 * by whether every selected file exists. With hme set, the encoder and tag tools are then forced
 * off. Commands never given a value stay empty, so UpdateMenuState leaves them as they were.
 */
#include "core/ui/menustate.h"

#include <initializer_list>

namespace {

using C = CommandId;
using M = MenuId;

// Giving an entry a value, true or false, is what makes the caller apply it; one overload takes
// command ids, the other submenu ids.
void Set(MenuState& m, std::initializer_list<CommandId> ids, bool on) {
    for (CommandId id : ids) m.Commands[std::size_t(id)] = on;
}
void Set(MenuState& m, std::initializer_list<MenuId> ids, bool on) {
    for (MenuId id : ids) m.Menus[std::size_t(id)] = on;
}

}  // namespace

MenuState ComputeMenuState(const ClickProps& s, int rowCount, bool firstSelected, bool lastSelected,
                           bool hme) {
    MenuState m;
    // First everything the selection decides is switched off.
    Set(m, {C::MEditTagFileInfo, C::MEditShowProps,  C::MEditBatchRename,  C::MEditId3tpsi,
            C::MEditMoveUp,      C::MEditMoveDown,   C::MEditSelAll,       C::MEditSelLoc,
            C::MEditSelImport,   C::MEditSelShuffle, C::MEditSelAlt,       C::MEditSelNone,
            C::MEditSelFol,      C::MEditSelSave,    C::MEditSeUnMark,     C::MEditSelectMark,
            C::MEditSelTop,      C::MEditSelBottom,  C::MEditAddBookmarks, C::MEditRemove},
        false);
    Set(m, {M::MEditEncode, M::MEditTags, M::MEditSeMark}, false);
    // A count of zero or below takes the early return, so RelocateVisible and TagsSeparatorVisible
    // stay false and the hme block below is never reached.
    if (s.SelectedCount <= 0) {
        Set(m, {C::MEditSelAll}, true);
        return m;
    }
    // With 5 rows, selecting all 5 turns Select All off, while selecting 3 leaves it on.
    Set(m, {C::MEditSelAll}, s.SelectedCount != rowCount);
    // Move Up is off as soon as row 0 is selected, even when other selected rows could still move.
    Set(m, {C::MEditMoveUp}, !firstSelected);
    Set(m, {C::MEditMoveDown}, !lastSelected);
    Set(m,
        {C::MEditSelNone, C::MEditSelFol, C::MEditSelSave, C::MEditSeUnMark, C::MEditSelectMark,
         C::MEditSelTop, C::MEditSelBottom, C::MEditAddBookmarks, C::MEditRemove},
        true);
    Set(m, {M::MEditSeMark}, true);
    if (s.SelectedCount > 1) Set(m, {C::MEditSelShuffle, C::MEditSelAlt}, true);
    // Relocate shows when any selected file is missing; the tag and info entries below need every
    // file present.
    m.RelocateVisible = !s.AllExist;
    if (s.AllExist) {
        Set(m,
            {C::MEditTagFileInfo, C::MEditShowProps, C::MEditBatchRename, C::MEditSelLoc, C::MEditSelImport},
            true);
        Set(m, {M::MEditTags, M::MEditEncode}, true);
        m.TagsSeparatorVisible = true;
        if (s.SelectedCount == 1) Set(m, {C::MEditId3tpsi}, true);
    }
    // This runs after the selection rules, so it overrides them; these commands are not in the
    // first switched-off group.
    if (hme) {
        Set(m,
            {C::MToolsEncoder, C::MToolsReport, C::MEditEncodeTool, C::MEditEncodeMp3, C::MEditEncodeOgg,
             C::MEditEncodeFlac, C::MEditDecodeWav, C::MEditId3, C::MEditManageImages},
            false);
    }
    return m;
}
