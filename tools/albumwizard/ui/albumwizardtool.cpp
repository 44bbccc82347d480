/*
 * Runs the album wizard as a tool and carries its choices between openings. run collects the
 * folders of the selected playlist rows and loads the stored settings once per tool object. It
 * then opens the window with an Environment of services and two callbacks: one appends a folder to
 * the main list, the other stores the keyed choices. window_ is a QPointer, so it becomes null
 * when the window deletes itself on close. A later run can then open a new window.
 */
#include "tools/albumwizard/ui/albumwizardtool.h"

#include "core/playlist/addstuff.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/refreshscope.h"
#include "core/settings/krvplesettings.h"
#include "core/util/listprocessing.h"
#include "media/mediainfoservice.h"
#include "tools/albumwizard/albumwizardsettings.h"
#include "tools/albumwizard/ui/albumwizardwindow.h"

namespace {

// Only the keyed fields are copied. Artist, album, label, catalogue number, genre, artwork and
// source folder in `to` keep their current values.
void CopyKeyedFields(const AlbumWizardSettings& from, AlbumWizardSettings& to) {
    to.DestFolder = from.DestFolder;
    to.RenameFiles = from.RenameFiles;
    to.RenameFolder = from.RenameFolder;
    to.RenameScript = from.RenameScript;
    to.FolderSpec = from.FolderSpec;
    to.MoveFolder = from.MoveFolder;
    to.CreatePlaylist = from.CreatePlaylist;
    to.CreateImageFile = from.CreateImageFile;
    to.ShowFolder = from.ShowFolder;
    to.AddToPlaylist = from.AddToPlaylist;
    to.CreateNfo = from.CreateNfo;
    to.NoTagUpdate = from.NoTagUpdate;
}

}  // namespace

// Deleting a null pointer does nothing, so the destructor also works when the window has already
// closed.
AlbumWizardTool::~AlbumWizardTool() { delete window_.data(); }

void AlbumWizardTool::run(CommandId) {
    if (window_) return;  // already open
    MainList& list = context_.list;
    list.UpdateSelectionViews();
    QStringList selected, folders;
    for (int row : list.SelectedRows()) selected << list.model()->fullPath(row);
    CollectFolders(selected, folders);

    auto* group = static_cast<AlbumWizardSettingsGroup*>(context_.settingsGroup);
    // The stored settings are read only on the first run. Later runs start from initial_ and
    // session_ as they were left.
    if (!loaded_) initial_ = session_ = LoadAlbumWizardSettings(context_.services.store, context_.firstRun);
    loaded_ = true;
    // The fields without a key start as they did at the first opening; the keyed ones as last left.
    AlbumWizardSettings settings = initial_;
    CopyKeyedFields(session_, settings);
    AlbumWizardWindow::Environment env;
    env.prompt = context_.services.prompt;
    env.shell = context_.services.shell;
    env.media = context_.services.media;
    env.mediaPatterns = list.MediaPatterns;
    if (env.media) {
        // The genre list is built the first time it is needed and reused afterwards.
        if (env.media->GenreList().isEmpty()) env.media->BuildGenreList();
        env.genres = env.media->GenreList();
    }
    env.dataDir = context_.dataDir;
    env.allowReadOnly = context_.settings.SSE.MRT;
    // Appends the folder with insertPoint 0. PlaylistChanged is set only when AddStuff reports an
    // addition. The RefreshScope is held for the duration of the add.
    env.addToPlaylist = [&list](const QString& folder) {
        RefreshScope refresh(list);
        int insertPoint = 0;  // append
        const bool added = AddStuff(list, folder, true, insertPoint);
        if (added) list.PlaylistChanged = true;
        list.UpdateSelectionViews();
        return added;
    };
    // session_ is always updated, so the next run in this program starts from these choices. The
    // group record is written only when a group exists. The store is written only when SSE.STS is
    // set and a store is available.
    env.saveSettings = [this, group](const AlbumWizardSettings& chosen) {
        CopyKeyedFields(chosen, session_);
        if (!group) return;
        CopyKeyedFields(chosen, group->record());
        if (context_.settings.SSE.STS && context_.services.store) SaveSettingsGroup(*context_.services.store, *group);
    };
    window_ = new AlbumWizardWindow(settings, std::move(env), context_.mainWindow);
    if (context_.positionForm) context_.positionForm(window_);
    window_->show();
    // A folder is preselected only when the selected rows lie in exactly one folder. Otherwise the
    // user picks one on step 1.
    if (folders.size() == 1) window_->selectFolder(folders.first());
}

// close() goes through closeEvent, which ignores the request while tasks are running.
void AlbumWizardTool::shutDown() {
    if (window_) window_->close();
}

// Registers the caption, the opening command, the settings-group factory and a factory that makes
// one tool per context.
ToolEntry AlbumWizardToolEntry() {
    return {QStringLiteral("Album/folder wizard"),
            {CommandId::MToolsMusicManagement},
            &MakeAlbumWizardSettingsGroup,
            [](const ToolContext& context) { return std::make_unique<AlbumWizardTool>(context); }};
}

AlbumWizardWindow* AlbumWizardTool::window() const { return window_.data(); }
