#pragma once

// Every command of the program: the entries of the menus, the toolbar and hot buttons and
// the quick-launch palette, including the commands of tools still to come. The order is the
// order of the rows of the command table (commandtable.cpp).
enum class CommandId : int {
    // File
    MFileNew,
    MFileOpen,
    MFileImport,
    MFileSave,
    MFileSaveAs,
    MFileSaveRel,
    MFileRecent1,  // item 1 the newest
    MFileRecent2,
    MFileRecent3,
    MFileRecent4,
    MFileRecent5,
    MFileRecent6,
    MFileRecent7,
    MFileRecent8,
    MFileRecent9,
    MFileRecent10,
    MFileRecent11,
    MFileRecent12,
    MFileRecent13,
    MFileRecent14,
    MFileRecent15,
    MFileRecent16,
    MFileRecent17,
    MFileRecent18,
    MFileRecent19,
    MFileRecent20,
    MFileExit,
    // Edit
    MEditPlaySel,
    MEditPlayLoc,
    MEditPlayFol,
    MEditPlayList,
    MEditAddDir,
    MEditRemove,
    MEditMoveUp,
    MEditMoveDown,
    MEditSelAll,
    MEditSelNone,
    MEditSelFol,
    MEditSelTop,
    MEditSelBottom,
    MEditSelInv,
    MEditSelRnd,
    MEditSelAlt,
    MEditSelShuffle,
    MEditSelSave,
    MEditSelLoc,
    MEditSelImport,
    MEditDelFiles,
    MEditSeMarkBlue,
    MEditSeMarkGreen,
    MEditSeMarkRed,
    MEditSeUnMark,
    MEditSelectMark,
    MEditEncodeTool,
    MEditEncodeMp3,
    MEditEncodeOgg,
    MEditEncodeFlac,
    MEditDecodeWav,
    MEditId3,
    MEditManageImages,
    MEditId3tpsi,
    MEditBatchRename,
    MEditAddBookmarks,
    MEditImportRecent0,
    MEditImportRecent1,
    MEditImportRecent2,
    MEditImportRecent3,
    MEditImportRecent4,
    MEditImportRecent5,
    MEditImportRecent6,
    MEditImportRecent7,
    MEditImportRecent8,
    MEditImportRecent9,
    MEditImportLocation,
    MEditImportPlaylist,
    MEditImportBookmarks,
    Mreloc,
    MEditTagFileInfo,
    MEditShowProps,
    // View
    MViewToolbar,
    MViewStatusBar,
    MViewTrackInfo,
    MViewSortFilename,
    MViewSortLength,
    MViewSortSize,
    MViewSortFolder,
    MViewSortID,
    MViewSortLayer,
    MViewSortBitrate,
    MViewSortSamplerate,
    MViewSortMode,
    MViewSortTitle,
    MViewSortArtist,
    MViewSortAlbum,
    MViewSortOriginal,
    MViewProperties,
    MViewRefresh,
    // Tools
    MToolsSearch,
    MToolsFilter,
    MToolsRename,
    MToolsEncoder,
    MToolsReport,
    MToolsM3UWiz,
    MToolsMusicManagement,
    MToolsCompilation,
    MToolsBookmarkAdd,
    MToolsBookmarkEdit,
    MToolsPlayerCommand,
    MToolsImportWinamp,
    MToolsSaveWinamp,
    MToolsLocateBookmark,
    MToolsShutdown,
    MToolsFind,
    MToolsExplorer,
    MToolsVolume,
    MToolsPreferences,
    // Help
    MHelpWebsite,
    MHelpUpdate,
    MHelpAbout,
    // In no menu: the info pane's "Relocate Files..." (the repair tool with missing-items
    // processing and automatic relocation chosen).
    MRelocateAuto,
    Count
};

inline constexpr int kCommandCount = int(CommandId::Count);

constexpr int CommandIndex(CommandId id) { return int(id); }
constexpr CommandId CommandAt(int index) { return CommandId(index); }
constexpr CommandId RecentFileCommand(int item) {  // item 1..20
    return CommandId(int(CommandId::MFileRecent1) + item - 1);
}
constexpr CommandId RecentFolderCommand(int item) {  // item 0..9
    return CommandId(int(CommandId::MEditImportRecent0) + item);
}

// The menus and submenus, in the order they are built.
enum class MenuId : int {
    None = -1,
    MFile,
    MFileRecent,
    MEdit,
    MEditPlay,
    MEditSel,
    MEditSeMark,
    MEditTools,
    MEditEncode,
    MEditTags,
    MEditImport,
    MEditImportRecent,
    MView,
    MViewSort,
    MTools,
    MToolsWizards,
    MToolsBookmarks,
    MToolsWinamp,
    MToolsShortcuts,
    MHelp,
    Count
};

inline constexpr int kMenuCount = int(MenuId::Count);
