/*
 * Holds the program's command, menu and menu-layout tables as constant arrays and answers lookups
 * into them. Each command row carries its object name, caption, shortcut, owner, and the toolbar
 * or hot button and palette slot that run it. Compile-time checks tie the row count and order of
 * kCommands and kMenus to CommandId and MenuId, so Command and Menu index the arrays directly by
 * enum value without searching. The layout array lists every menu entry in build order, written
 * with the Cmd, Sub and Sep shorthands. Name lookups go through a hash built once on first use,
 * while button and palette lookups scan the command rows and return the first match.
 */
#include "core/commands/commandtable.h"

#include <QHash>

namespace {

using O = CommandOwner;

// One row per command, in CommandId order.
constexpr CommandInfo kCommands[] = {
    {CommandId::MFileNew, "MFileNew", "&New", "Ctrl+N", O::Controller, 2, -1, false},
    {CommandId::MFileOpen, "MFileOpen", "&Open...", "Ctrl+O", O::Controller, 1, -1, false},
    {CommandId::MFileImport, "MFileImport", "&Import...", "Ctrl+I", O::Controller, -1, -1, false},
    {CommandId::MFileSave, "MFileSave", "&Save", "Ctrl+S", O::Controller, 3, -1, false},
    {CommandId::MFileSaveAs, "MFileSaveAs", "Save &As...", "", O::Controller, -1, -1, false},
    {CommandId::MFileSaveRel, "MFileSaveRel", "Save to Relative Folder...", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent1, "MFileRecent1", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent2, "MFileRecent2", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent3, "MFileRecent3", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent4, "MFileRecent4", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent5, "MFileRecent5", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent6, "MFileRecent6", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent7, "MFileRecent7", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent8, "MFileRecent8", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent9, "MFileRecent9", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent10, "MFileRecent10", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent11, "MFileRecent11", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent12, "MFileRecent12", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent13, "MFileRecent13", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent14, "MFileRecent14", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent15, "MFileRecent15", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent16, "MFileRecent16", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent17, "MFileRecent17", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent18, "MFileRecent18", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent19, "MFileRecent19", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileRecent20, "MFileRecent20", "", "", O::Controller, -1, -1, false},
    {CommandId::MFileExit, "MFileExit", "E&xit", "Ctrl+X", O::Controller, -1, -1, false},
    {CommandId::MEditPlaySel, "MEditPlaySel", "&Play Selected", "Shift+F1", O::Controller, 7, 0, false},
    {CommandId::MEditPlayLoc, "MEditPlayLoc", "Play From", "Shift+F2", O::Controller, -1, -1, false},
    {CommandId::MEditPlayFol, "MEditPlayFol", "Play Folder", "Shift+F3", O::Controller, -1, -1, false},
    {CommandId::MEditPlayList, "MEditPlayList", "Play List", "Shift+F4", O::Controller, 8, -1, false},
    {CommandId::MEditAddDir, "MEditAddDir", "&Add Items...", "F2", O::Controller, 0, -1, false},
    {CommandId::MEditRemove, "MEditRemove", "&Remove Items", "Del", O::Controller, 4, -1, false},
    {CommandId::MEditMoveUp, "MEditMoveUp", "Move &Up", "F3", O::Controller, 5, -1, false},
    {CommandId::MEditMoveDown, "MEditMoveDown", "Move &Down", "F4", O::Controller, 6, -1, false},
    {CommandId::MEditSelAll, "MEditSelAll", "Select &All", "Ctrl+A", O::Controller, -1, -1, false},
    {CommandId::MEditSelNone, "MEditSelNone", "Select &None", "Ctrl+U", O::Controller, -1, -1, false},
    {CommandId::MEditSelFol, "MEditSelFol", "Select in Folder", "Ctrl+K", O::Controller, -1, -1, false},
    {CommandId::MEditSelTop, "MEditSelTop", "Move to &Top", "Ctrl+T", O::Controller, -1, -1, false},
    {CommandId::MEditSelBottom, "MEditSelBottom", "Move to &Bottom", "Ctrl+B", O::Controller, -1, -1, false},
    {CommandId::MEditSelInv, "MEditSelInv", "In&vert Selection", "Ctrl+Z", O::Controller, -1, -1, false},
    {CommandId::MEditSelRnd, "MEditSelRnd", "&Random Selection", "Ctrl+R", O::Controller, -1, -1, false},
    {CommandId::MEditSelAlt, "MEditSelAlt", "Alternate Selection", "Ctrl+J", O::Controller, -1, -1, false},
    {CommandId::MEditSelShuffle, "MEditSelShuffle", "Shuffle Selection", "", O::Controller, -1, -1, false},
    {CommandId::MEditSelSave, "MEditSelSave", "Save as Playlist...", "", O::Controller, -1, -1, false},
    {CommandId::MEditSelLoc, "MEditSelLoc", "Open &Folder...", "Ctrl+F", O::Controller, 20, -1, false},
    {CommandId::MEditSelImport, "MEditSelImport", "Im&port Folder", "", O::Controller, -1, -1, false},
    {CommandId::MEditDelFiles, "MEditDelFiles", "Delete &Files", "", O::Controller, -1, -1, false},
    {CommandId::MEditSeMarkBlue, "MEditSeMarkBlue", "Blue", "Shift+Ins", O::Controller, -1, -1, false},
    {CommandId::MEditSeMarkGreen, "MEditSeMarkGreen", "Green", "", O::Controller, -1, -1, false},
    {CommandId::MEditSeMarkRed, "MEditSeMarkRed", "Red", "", O::Controller, -1, -1, false},
    {CommandId::MEditSeUnMark, "MEditSeUnMark", "Remove Marker", "Shift+Del", O::Controller, -1, -1, false},
    {CommandId::MEditSelectMark, "MEditSelectMark", "Select Marked Items", "", O::Controller, -1, -1, false},
    {CommandId::MEditEncodeTool, "MEditEncodeTool", "Encode/Decoder Tool...", "", O::Tool, -1, 5, false},
    {CommandId::MEditEncodeMp3, "MEditEncodeMp3", "Encode/Re-encode as MP3 Audio...", "", O::Tool, -1, -1,
     false},
    {CommandId::MEditEncodeOgg, "MEditEncodeOgg", "Encode/Re-encode as OGG Vorbis...", "", O::Tool, -1, -1,
     false},
    {CommandId::MEditEncodeFlac, "MEditEncodeFlac", "Encode/Re-encode as FLAC Audio...", "", O::Tool, -1, -1,
     false},
    {CommandId::MEditDecodeWav, "MEditDecodeWav", "Decode audio files to WAV format...", "", O::Tool, -1, -1,
     false},
    {CommandId::MEditId3, "MEditId3", "Tag Editor tool...", "Shift+F5", O::Tool, 18, 1, false},
    {CommandId::MEditManageImages, "MEditManageImages", "Manage Images...", "", O::Tool, -1, -1, false},
    {CommandId::MEditId3tpsi, "MEditId3tpsi", "Edit/Recall Cue's...", "", O::Tool, -1, 6, false},
    {CommandId::MEditBatchRename, "MEditBatchRename", "Rename selected...", "", O::Tool, -1, 4, false},
    {CommandId::MEditAddBookmarks, "MEditAddBookmarks", "Add to Bookmarks", "", O::Tool, -1, -1, false},
    {CommandId::MEditImportRecent0, "MEditImportRecent0", "", "", O::Controller, -1, -1, false},
    {CommandId::MEditImportRecent1, "MEditImportRecent1", "", "", O::Controller, -1, -1, false},
    {CommandId::MEditImportRecent2, "MEditImportRecent2", "", "", O::Controller, -1, -1, false},
    {CommandId::MEditImportRecent3, "MEditImportRecent3", "", "", O::Controller, -1, -1, false},
    {CommandId::MEditImportRecent4, "MEditImportRecent4", "", "", O::Controller, -1, -1, false},
    {CommandId::MEditImportRecent5, "MEditImportRecent5", "", "", O::Controller, -1, -1, false},
    {CommandId::MEditImportRecent6, "MEditImportRecent6", "", "", O::Controller, -1, -1, false},
    {CommandId::MEditImportRecent7, "MEditImportRecent7", "", "", O::Controller, -1, -1, false},
    {CommandId::MEditImportRecent8, "MEditImportRecent8", "", "", O::Controller, -1, -1, false},
    {CommandId::MEditImportRecent9, "MEditImportRecent9", "", "", O::Controller, -1, -1, false},
    {CommandId::MEditImportLocation, "MEditImportLocation", "Location", "", O::Controller, -1, -1, false},
    {CommandId::MEditImportPlaylist, "MEditImportPlaylist", "Playlist", "", O::Controller, -1, -1, false},
    {CommandId::MEditImportBookmarks, "MEditImportBookmarks", "Bookmarks", "", O::Tool, -1, -1, false},
    {CommandId::Mreloc, "Mreloc", "Replace/Relocate...", "", O::Controller, -1, -1, false},
    {CommandId::MEditTagFileInfo, "MEditTagFileInfo", "File Properties...", "", O::Tool, 22, 2, false},
    {CommandId::MEditShowProps, "MEditShowProps", "Show &Properties...", "Shift+F6", O::Tool, -1, -1, false},
    {CommandId::MViewToolbar, "MViewToolbar", "&Toolbar", "", O::Window, -1, -1, true},
    {CommandId::MViewStatusBar, "MViewStatusBar", "&StatusBar", "", O::Window, -1, -1, true},
    {CommandId::MViewTrackInfo, "MViewTrackInfo", "Track &Info Pane", "", O::Window, -1, -1, true},
    {CommandId::MViewSortFilename, "MViewSortFilename", "by &Filename", "", O::Controller, -1, -1, false},
    {CommandId::MViewSortLength, "MViewSortLength", "by &Length", "", O::Controller, -1, -1, false},
    {CommandId::MViewSortSize, "MViewSortSize", "by &Size", "", O::Controller, -1, -1, false},
    {CommandId::MViewSortFolder, "MViewSortFolder", "by Fol&der", "", O::Controller, -1, -1, false},
    {CommandId::MViewSortID, "MViewSortID", "by &ID", "", O::Controller, -1, -1, false},
    {CommandId::MViewSortLayer, "MViewSortLayer", "by La&yer", "", O::Controller, -1, -1, false},
    {CommandId::MViewSortBitrate, "MViewSortBitrate", "by &Bitrate", "", O::Controller, -1, -1, false},
    {CommandId::MViewSortSamplerate, "MViewSortSamplerate", "by S&amplerate", "", O::Controller, -1, -1,
     false},
    {CommandId::MViewSortMode, "MViewSortMode", "by &Mode", "", O::Controller, -1, -1, false},
    {CommandId::MViewSortTitle, "MViewSortTitle", "by &Title", "", O::Controller, -1, -1, false},
    {CommandId::MViewSortArtist, "MViewSortArtist", "by &Artist", "", O::Controller, -1, -1, false},
    {CommandId::MViewSortAlbum, "MViewSortAlbum", "by &Album", "", O::Controller, -1, -1, false},
    {CommandId::MViewSortOriginal, "MViewSortOriginal", "by &Original Order", "", O::Controller, -1, -1,
     false},
    {CommandId::MViewProperties, "MViewProperties", "Playlist Properties...", "", O::Tool, -1, -1, false},
    {CommandId::MViewRefresh, "MViewRefresh", "Refresh", "F5", O::Controller, -1, -1, false},
    {CommandId::MToolsSearch, "MToolsSearch", "&Search Tool...", "Ctrl+F3", O::Tool, 9, -1, false},
    {CommandId::MToolsFilter, "MToolsFilter", "&Repair playlist Tool...", "Ctrl+F1", O::Tool, 10, -1, false},
    {CommandId::MToolsRename, "MToolsRename", "&Batch renaming Tool...", "Ctrl+F2", O::Tool, 11, -1, false},
    {CommandId::MToolsEncoder, "MToolsEncoder", "Encoder/Decoder Tool", "", O::Tool, 12, -1, false},
    {CommandId::MToolsReport, "MToolsReport", "&Generate Report Wizard...", "Ctrl+G", O::Tool, 13, 3, false},
    {CommandId::MToolsM3UWiz, "MToolsM3UWiz", "&Autocreate M3U's Wizard...", "Ctrl+Q", O::Tool, 14, -1,
     false},
    {CommandId::MToolsMusicManagement, "MToolsMusicManagement", "&Album/Folder Wizard...", "", O::Tool, -1, 7,
     false},
    {CommandId::MToolsCompilation, "MToolsCompilation", "&Create DVD/CD-ROM Wizard...", "Ctrl+D", O::Tool, -1,
     -1, false},
    {CommandId::MToolsBookmarkAdd, "MToolsBookmarkAdd", "Add Selected Items...", "", O::Tool, -1, -1, false},
    {CommandId::MToolsBookmarkEdit, "MToolsBookmarkEdit", "Import/Edit Category...", "", O::Tool, -1, -1,
     false},
    {CommandId::MToolsPlayerCommand, "MToolsPlayerCommand", "Insert Player Command...", "", O::Tool, -1, -1,
     false},
    {CommandId::MToolsImportWinamp, "MToolsImportWinamp", "Import WinAmp Bookmark File", "", O::Controller,
     -1, -1, false},
    {CommandId::MToolsSaveWinamp, "MToolsSaveWinamp", "Save As WinAmp Bookmark File", "", O::Controller, -1,
     -1, false},
    {CommandId::MToolsLocateBookmark, "MToolsLocateBookmark", "Use different Bookmark File...", "",
     O::Controller, -1, -1, false},
    {CommandId::MToolsShutdown, "MToolsShutdown", "Shutdown PC when WinAmp stops playing...", "", O::Tool, -1,
     -1, false},
    {CommandId::MToolsFind, "MToolsFind", "Find Files...", "", O::Window, -1, -1, false},
    {CommandId::MToolsExplorer, "MToolsExplorer", "Explorer...", "", O::Window, -1, -1, false},
    {CommandId::MToolsVolume, "MToolsVolume", "Volume Control...", "", O::Window, -1, -1, false},
    {CommandId::MToolsPreferences, "MToolsPreferences", "Preferences...", "", O::Tool, 15, -1, false},
    {CommandId::MHelpWebsite, "MHelpWebsite", "Visit Karvon Website...", "", O::Window, 17, -1, false},
    {CommandId::MHelpUpdate, "MHelpUpdate", "Check for an Update...", "", O::Tool, 16, -1, false},
    {CommandId::MHelpAbout, "MHelpAbout", "&About...", "", O::Window, -1, -1, false},
    {CommandId::MRelocateAuto, "MRelocateAuto", "Relocate Files...", "", O::Tool, -1, -1, false},
};
// Adding a CommandId enumerator without a row, or a row without an enumerator, fails the build
// here. The order check below depends on this, because it reads exactly kCommandCount rows.
static_assert(std::size(kCommands) == std::size_t(kCommandCount), "one row per command");

// Runs at compile time and compares each row's id with its position. For example, if the MFileSave
// and MFileSaveAs rows were swapped, row 3 would hold id 4 and the function would return false.
constexpr bool RowsInIdOrder() {
    // The size check above guarantees kCommandCount rows, so every index read here lies inside the
    // array.
    for (int i = 0; i < kCommandCount; ++i)
        if (int(kCommands[i].id) != i) return false;
    // Reached only when every row sits at the index equal to its own id.
    return true;
}
// With this check and the size check, Command(id) can return kCommands[id] directly, and a
// misplaced row cannot silently give a command another command's caption, shortcut or button.
static_assert(RowsInIdOrder(), "command rows follow the CommandId order");

// One row per menu, in MenuId order. The name is the menu object name and the caption is the
// visible title, with & marking the mnemonic letter. MenuId::None, the menu bar itself, has no
// row, because its value is -1 and the rows start at 0.
constexpr MenuInfo kMenus[] = {
    {MenuId::MFile, "MFile", "&File"},
    {MenuId::MFileRecent, "MFileRecent", "&Recent Files"},
    {MenuId::MEdit, "MEdit", "&Edit"},
    {MenuId::MEditPlay, "MEditPlay", "Play"},
    {MenuId::MEditSel, "MEditSel", "&Selection"},
    {MenuId::MEditSeMark, "MEditSeMark", "Add &Marker"},
    {MenuId::MEditTools, "MEditTools", "Tools"},
    {MenuId::MEditEncode, "MEditEncode", "Encode/Decode selected..."},
    {MenuId::MEditTags, "MEditTags", "Edit &Tags..."},
    {MenuId::MEditImport, "MEditImport", "Import"},
    {MenuId::MEditImportRecent, "MEditImportRecent", "Recent Folders"},
    {MenuId::MView, "MView", "&View"},
    {MenuId::MViewSort, "MViewSort", "Sort"},
    {MenuId::MTools, "MTools", "&Tools"},
    {MenuId::MToolsWizards, "MToolsWizards", "&Wizards"},
    {MenuId::MToolsBookmarks, "MToolsBookmarks", "Bookmarks"},
    {MenuId::MToolsWinamp, "MToolsWinamp", "W&inAmp"},
    {MenuId::MToolsShortcuts, "MToolsShortcuts", "Shortcuts"},
    {MenuId::MHelp, "MHelp", "&Help"},
};
// Same guard as for the commands: a MenuId added without a row, or a row without a MenuId, fails
// the build.
static_assert(std::size(kMenus) == std::size_t(kMenuCount), "one row per menu");

// Compile-time check that row i carries MenuId i, so Menu(id) can index kMenus directly.
constexpr bool MenusInIdOrder() {
    // Bounded by kMenuCount, which the size check above matches to the array length.
    for (int i = 0; i < kMenuCount; ++i)
        if (int(kMenus[i].id) != i) return false;
    // Every menu row matched its position.
    return true;
}
// Without this check, a reordered kMenus would give a submenu another menu's caption with no
// error.
static_assert(MenusInIdOrder(), "menu rows follow the MenuId order");

// Shorthands for the layout rows.
constexpr MenuItem Cmd(MenuId menu, CommandId id) { return {menu, MenuItemKind::Command, int(id)}; }
// The parent is the menu that holds the submenu, or None for the menu bar; the target is the
// child's MenuId stored as an int.
constexpr MenuItem Sub(MenuId parent, MenuId menu) { return {parent, MenuItemKind::Submenu, int(menu)}; }
// Plain separators have no identity. BeforeTags, BeforeRelocate and BeforeWinamp are the
// separators the window shows and hides, so their rows carry the id it looks them up by.
constexpr MenuItem Sep(MenuId menu, SeparatorId id = SeparatorId::Plain) {
    return {menu, MenuItemKind::Separator, int(id)};
}

using C = CommandId;
using M = MenuId;

// The rows are read in order. Each top-level menu starts with Sub(None, X), and every submenu's
// Sub row comes before that submenu's own items, so a builder walking the array has created each
// menu before anything is added to it. Rows of a parent may resume after a nested submenu's items:
// MEditSeUnMark goes back into MEditSel after the three marker colours. The position of rows
// sharing a parent is their order on screen. MEditShowProps and MRelocateAuto have no row and
// appear in no menu.
constexpr MenuItem kLayout[] = {
    Sub(M::None, M::MFile),
    Cmd(M::MFile, C::MFileNew),
    Cmd(M::MFile, C::MFileOpen),
    Cmd(M::MFile, C::MFileImport),
    Sep(M::MFile),
    Cmd(M::MFile, C::MFileSave),
    Cmd(M::MFile, C::MFileSaveAs),
    Cmd(M::MFile, C::MFileSaveRel),
    Sep(M::MFile),
    Sub(M::MFile, M::MFileRecent),
    Cmd(M::MFileRecent, C::MFileRecent1),
    Cmd(M::MFileRecent, C::MFileRecent2),
    Cmd(M::MFileRecent, C::MFileRecent3),
    Cmd(M::MFileRecent, C::MFileRecent4),
    Cmd(M::MFileRecent, C::MFileRecent5),
    Cmd(M::MFileRecent, C::MFileRecent6),
    Cmd(M::MFileRecent, C::MFileRecent7),
    Cmd(M::MFileRecent, C::MFileRecent8),
    Cmd(M::MFileRecent, C::MFileRecent9),
    Cmd(M::MFileRecent, C::MFileRecent10),
    Cmd(M::MFileRecent, C::MFileRecent11),
    Cmd(M::MFileRecent, C::MFileRecent12),
    Cmd(M::MFileRecent, C::MFileRecent13),
    Cmd(M::MFileRecent, C::MFileRecent14),
    Cmd(M::MFileRecent, C::MFileRecent15),
    Cmd(M::MFileRecent, C::MFileRecent16),
    Cmd(M::MFileRecent, C::MFileRecent17),
    Cmd(M::MFileRecent, C::MFileRecent18),
    Cmd(M::MFileRecent, C::MFileRecent19),
    Cmd(M::MFileRecent, C::MFileRecent20),
    Sep(M::MFile),
    Cmd(M::MFile, C::MFileExit),

    Sub(M::None, M::MEdit),
    Sub(M::MEdit, M::MEditPlay),
    Cmd(M::MEditPlay, C::MEditPlaySel),
    Cmd(M::MEditPlay, C::MEditPlayLoc),
    Cmd(M::MEditPlay, C::MEditPlayFol),
    Cmd(M::MEditPlay, C::MEditPlayList),
    Sep(M::MEdit),
    Cmd(M::MEdit, C::MEditAddDir),
    Cmd(M::MEdit, C::MEditRemove),
    Sep(M::MEdit),
    Cmd(M::MEdit, C::MEditMoveUp),
    Cmd(M::MEdit, C::MEditMoveDown),
    Sep(M::MEdit),
    Sub(M::MEdit, M::MEditSel),
    Cmd(M::MEditSel, C::MEditSelAll),
    Cmd(M::MEditSel, C::MEditSelNone),
    Cmd(M::MEditSel, C::MEditSelFol),
    Sep(M::MEditSel),
    Cmd(M::MEditSel, C::MEditSelTop),
    Cmd(M::MEditSel, C::MEditSelBottom),
    Sep(M::MEditSel),
    Cmd(M::MEditSel, C::MEditSelInv),
    Cmd(M::MEditSel, C::MEditSelRnd),
    Cmd(M::MEditSel, C::MEditSelAlt),
    Cmd(M::MEditSel, C::MEditSelShuffle),
    Sep(M::MEditSel),
    Cmd(M::MEditSel, C::MEditSelSave),
    Cmd(M::MEditSel, C::MEditSelLoc),
    Cmd(M::MEditSel, C::MEditSelImport),
    Cmd(M::MEditSel, C::MEditDelFiles),
    Sep(M::MEditSel),
    Sub(M::MEditSel, M::MEditSeMark),
    Cmd(M::MEditSeMark, C::MEditSeMarkBlue),
    Cmd(M::MEditSeMark, C::MEditSeMarkGreen),
    Cmd(M::MEditSeMark, C::MEditSeMarkRed),
    Cmd(M::MEditSel, C::MEditSeUnMark),
    Cmd(M::MEditSel, C::MEditSelectMark),
    Sub(M::MEdit, M::MEditTools),
    Sub(M::MEditTools, M::MEditEncode),
    Cmd(M::MEditEncode, C::MEditEncodeTool),
    Sep(M::MEditEncode),
    Cmd(M::MEditEncode, C::MEditEncodeMp3),
    Cmd(M::MEditEncode, C::MEditEncodeOgg),
    Cmd(M::MEditEncode, C::MEditEncodeFlac),
    Sep(M::MEditEncode),
    Cmd(M::MEditEncode, C::MEditDecodeWav),
    Sep(M::MEditTools, SeparatorId::BeforeTags),
    Sub(M::MEditTools, M::MEditTags),
    Cmd(M::MEditTags, C::MEditId3),
    Cmd(M::MEditTags, C::MEditManageImages),
    Cmd(M::MEditTools, C::MEditId3tpsi),
    Cmd(M::MEditTools, C::MEditBatchRename),
    Cmd(M::MEdit, C::MEditAddBookmarks),
    Sep(M::MEdit),
    Sub(M::MEdit, M::MEditImport),
    Sub(M::MEditImport, M::MEditImportRecent),
    Cmd(M::MEditImportRecent, C::MEditImportRecent0),
    Cmd(M::MEditImportRecent, C::MEditImportRecent1),
    Cmd(M::MEditImportRecent, C::MEditImportRecent2),
    Cmd(M::MEditImportRecent, C::MEditImportRecent3),
    Cmd(M::MEditImportRecent, C::MEditImportRecent4),
    Cmd(M::MEditImportRecent, C::MEditImportRecent5),
    Cmd(M::MEditImportRecent, C::MEditImportRecent6),
    Cmd(M::MEditImportRecent, C::MEditImportRecent7),
    Cmd(M::MEditImportRecent, C::MEditImportRecent8),
    Cmd(M::MEditImportRecent, C::MEditImportRecent9),
    Cmd(M::MEditImport, C::MEditImportLocation),
    Cmd(M::MEditImport, C::MEditImportPlaylist),
    Cmd(M::MEditImport, C::MEditImportBookmarks),
    Sep(M::MEdit, SeparatorId::BeforeRelocate),
    Cmd(M::MEdit, C::Mreloc),
    Sep(M::MEdit),
    Cmd(M::MEdit, C::MEditTagFileInfo),

    Sub(M::None, M::MView),
    Cmd(M::MView, C::MViewToolbar),
    Cmd(M::MView, C::MViewStatusBar),
    Cmd(M::MView, C::MViewTrackInfo),
    Sep(M::MView),
    Sub(M::MView, M::MViewSort),
    Cmd(M::MViewSort, C::MViewSortFilename),
    Cmd(M::MViewSort, C::MViewSortLength),
    Cmd(M::MViewSort, C::MViewSortSize),
    Cmd(M::MViewSort, C::MViewSortFolder),
    Cmd(M::MViewSort, C::MViewSortID),
    Cmd(M::MViewSort, C::MViewSortLayer),
    Cmd(M::MViewSort, C::MViewSortBitrate),
    Cmd(M::MViewSort, C::MViewSortSamplerate),
    Cmd(M::MViewSort, C::MViewSortMode),
    Cmd(M::MViewSort, C::MViewSortTitle),
    Cmd(M::MViewSort, C::MViewSortArtist),
    Cmd(M::MViewSort, C::MViewSortAlbum),
    Cmd(M::MViewSort, C::MViewSortOriginal),
    Sep(M::MView),
    Cmd(M::MView, C::MViewProperties),
    Cmd(M::MView, C::MViewRefresh),

    Sub(M::None, M::MTools),
    Cmd(M::MTools, C::MToolsSearch),
    Cmd(M::MTools, C::MToolsFilter),
    Cmd(M::MTools, C::MToolsRename),
    Cmd(M::MTools, C::MToolsEncoder),
    Sep(M::MTools),
    Sub(M::MTools, M::MToolsWizards),
    Cmd(M::MToolsWizards, C::MToolsReport),
    Cmd(M::MToolsWizards, C::MToolsM3UWiz),
    Cmd(M::MToolsWizards, C::MToolsMusicManagement),
    Cmd(M::MToolsWizards, C::MToolsCompilation),
    Sub(M::MTools, M::MToolsBookmarks),
    Cmd(M::MToolsBookmarks, C::MToolsBookmarkAdd),
    Cmd(M::MToolsBookmarks, C::MToolsBookmarkEdit),
    Cmd(M::MTools, C::MToolsPlayerCommand),
    Sep(M::MTools, SeparatorId::BeforeWinamp),
    Sub(M::MTools, M::MToolsWinamp),
    Cmd(M::MToolsWinamp, C::MToolsImportWinamp),
    Cmd(M::MToolsWinamp, C::MToolsSaveWinamp),
    Cmd(M::MToolsWinamp, C::MToolsLocateBookmark),
    Sep(M::MToolsWinamp),
    Cmd(M::MToolsWinamp, C::MToolsShutdown),
    Sep(M::MTools),
    Sub(M::MTools, M::MToolsShortcuts),
    Cmd(M::MToolsShortcuts, C::MToolsFind),
    Cmd(M::MToolsShortcuts, C::MToolsExplorer),
    Cmd(M::MToolsShortcuts, C::MToolsVolume),
    Sep(M::MTools),
    Cmd(M::MTools, C::MToolsPreferences),

    Sub(M::None, M::MHelp),
    Cmd(M::MHelp, C::MHelpWebsite),
    Cmd(M::MHelp, C::MHelpUpdate),
    Sep(M::MHelp),
    Cmd(M::MHelp, C::MHelpAbout),
};

}  // namespace

// Indexes by the enum's integer value, which the static checks make equal to the row position. The
// id must be a real command, not Count or a cast integer outside 0..kCommandCount-1, because no
// bounds check is made.
const CommandInfo& Command(CommandId id) { return kCommands[std::size_t(id)]; }
// Same direct indexing for menus. Only ids 0..kMenuCount-1 have a row; None (-1) and Count do not.
const MenuInfo& Menu(MenuId id) { return kMenus[std::size_t(id)]; }
// The span views the static array, which lives for the whole program, so callers may keep it.
std::span<const CommandInfo> Commands() { return kCommands; }
// A view of all menu rows, in MenuId order.
std::span<const MenuInfo> Menus() { return kMenus; }
// A view of the layout rows in build order; see kLayout for the ordering rules.
std::span<const MenuItem> MenuLayout() { return kLayout; }

// The names are plain ASCII literals, so converting them as Latin-1 gives the exact object name,
// for example "MEditMoveUp".
QString CommandName(CommandId id) { return QString::fromLatin1(Command(id).name); }

// The lookup is exact and case-sensitive: "MEditMoveUp" finds its command, while "meditmoveup" or
// an empty string give none.
std::optional<CommandId> CommandFromName(const QString& name) {
    // A function-local static is built by the lambda on the first call only; C++ makes that
    // one-time initialisation thread-safe, and later calls reuse the finished hash.
    static const QHash<QString, CommandId> byName = [] {
        QHash<QString, CommandId> names;
        // Each row's name maps to its id. QHash::insert replaces an existing key, so if a name
        // appeared twice, the later row would win; the names in the table are all distinct.
        for (const CommandInfo& c : kCommands) names.insert(QString::fromLatin1(c.name), c.id);
        return names;
    }();
    // constFind on the const hash searches without inserting anything.
    const auto it = byName.constFind(name);
    // A missing name must give nullopt rather than a default value. A value-initialised CommandId
    // is 0, MFileNew, so a lookup defaulting to it would turn a typo into File > New.
    if (it == byName.cend()) return std::nullopt;
    // Dereferencing the iterator gives the stored CommandId.
    return *it;
}

// Negative numbers are refused first because -1 is the "no button" mark in the rows. Without this
// test, ButtonCommand(-1) would return the first row with button -1, MFileImport, instead of none.
std::optional<CommandId> ButtonCommand(int button) {
    if (button < 0) return std::nullopt;
    // Linear scan over all commands; the first row whose button matches wins. For example, button
    // 3 finds the MFileSave row and button 18 finds MEditId3. Each button number used in the table
    // appears in only one row.
    for (const CommandInfo& c : kCommands)
        if (c.button == button) return c.id;
    // No row claims the number: 19 and 21, which have their own behaviour, and anything above 22,
    // end here.
    return std::nullopt;
}

// Same guard as for buttons. Here the first row with palette -1 is MFileNew, which
// ButtonCommand(-1)'s equivalent scan would otherwise return.
std::optional<CommandId> PaletteCommand(int button) {
    if (button < 0) return std::nullopt;
    // Each palette slot 0-7 appears in exactly one row: for example 0 gives MEditPlaySel, 1 gives
    // MEditId3 and 7 gives MToolsMusicManagement.
    for (const CommandInfo& c : kCommands)
        if (c.palette == button) return c.id;
    // Reached for numbers above 7, since no row has such a palette slot.
    return std::nullopt;
}
