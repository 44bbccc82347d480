/*
 * Builds the "File Info/Tag Editor" dialog: a vertical toolbar, a tab widget with a file
 * information tree and the TagPanes editor, a progress bar and a status label. loadSelection reads
 * the playlist selection into edit_, fills the tree with info rows, loads tags for a single file
 * and shows the panes that fit editType_. The toolbar and the panes' Update Now buttons all go
 * through save, which writes the pane sheet to every file in edit_ and re-reads the rows. copyTag
 * and pasteTag keep a whole TagSheet in the window, and navigate moves the list's current row and
 * reloads.
 */
#include "tools/tageditor/ui/tageditorwindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/playlist/mainlist.h"
#include "core/settings/krvplesettings.h"
#include "core/util/fileio.h"
#include "core/util/listprocessing.h"
#include "media/mediainfoservice.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"
#include "tools/tageditor/taginforows.h"
#include "tools/tageditor/tagrules.h"
#include "tools/tageditor/tagupdate.h"
#include "tools/tageditor/ui/tagpanes.h"
#include "widgets/formhelpers.h"
#include "widgets/progressbarreporter.h"

namespace {

// Holds the main window's drawing and the hourglass pointer for a load or a save.
class BusyScope {
public:
    // Each construction pairs with the destructor below: the cursor is pushed here and popped
    // there, so a scope has to end with the work it covers. A null main window still gets the
    // hourglass.
    explicit BusyScope(QWidget* mainWindow) : mainWindow_(mainWindow) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (mainWindow_) mainWindow_->setUpdatesEnabled(false);
    }
    ~BusyScope() {
        // Drawing is switched back on before update(), so the main window repaints once with
        // whatever the load or save changed.
        if (mainWindow_) {
            mainWindow_->setUpdatesEnabled(true);
            mainWindow_->update();
        }
        QApplication::restoreOverrideCursor();
    }

private:
    QWidget* mainWindow_;
};

}  // namespace

TagEditorWindow::TagEditorWindow(MainList& list, const Services& services, const KrvpleSettings& settings,
                                 const QString& dataDir, std::function<void(CommandId)> invokeCommand,
                                 QWidget* mainWindow)
    : QDialog(mainWindow),
      list_(list),
      services_(services),
      settings_(settings),
      dataDir_(dataDir),
      invokeCommand_(std::move(invokeCommand)),
      mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("frmId3Info"));
    setWindowTitle(QStringLiteral("File Info/Tag Editor"));
    setWindowModality(Qt::ApplicationModal);
    resize(560, 640);
    // The outer layout is set on the dialog before buildToolbar, which adds the bar through
    // host->layout(); the column added next therefore sits to the right of the toolbar.
    auto* outer = new QHBoxLayout(this);
    buildToolbar(this);
    auto* column = new QVBoxLayout;
    outer->addLayout(column, 1);

    // Tabs are added in the order of the Page enum, file information at index 0 and tags at 1,
    // because openOn and loadSelection pass Page values straight to setCurrentIndex.
    tabs_ = Named(new QTabWidget, "FileInfoMainTab");
    info_ = Named(new QTreeWidget, "lstCurFileInfo");
    info_->setColumnCount(2);
    info_->setHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Value")});
    info_->setRootIsDecorated(false);
    info_->setSelectionMode(QAbstractItemView::NoSelection);
    info_->header()->resizeSection(0, 180);
    tabs_->addTab(info_, QStringLiteral("File Information"));

    MediaInfoService* media = services_.media;
    auto* tagsPage = new QWidget;
    auto* tagsLayout = new QVBoxLayout(tagsPage);
    tagInfo_ = Named(new QLabel, "lblTagInfo");
    tagInfo_->setWordWrap(true);
    // Without a media service the panes get empty genre and picture type lists.
    panes_ = new TagPanes(media ? media->GenreList() : QStringList(), media ? media->PictureTypeList() : QStringList(),
                          services_, dataDir_, tagsPage);
    tagsLayout->addWidget(tagInfo_);
    tagsLayout->addWidget(panes_, 1);
    tabs_->addTab(tagsPage, QStringLiteral("Media File Tags"));
    // With Menu.HME set the tags tab is hidden, and openOn then always shows the file information
    // page.
    tabs_->setTabVisible(MediaFileTagsPage, !settings_.Menu.HME);
    column->addWidget(tabs_, 1);
    column->addWidget(new QLabel(QStringLiteral("Click the tab 'Media File Tags' to view and edit embedded tags...")));
    progressBar_ = Named(new QProgressBar, "prgTagEditor");
    progressBar_->setTextVisible(false);
    // The reporter wraps the bar and is handed to both the tag load and the tag update.
    progress_ = std::make_unique<ProgressBarReporter>(progressBar_);
    column->addWidget(progressBar_);
    statusText_ = Named(new QLabel, "stbTagEditor");
    column->addWidget(statusText_);

    // Update Now buttons arrive with their pane number, and double-clicks on shortcut fields
    // arrive with their field kind.
    connect(panes_, &TagPanes::updateNowClicked, this, &TagEditorWindow::updatePane);
    connect(panes_, &TagPanes::shortcutRequested, this, &TagEditorWindow::fieldShortcut);
}

TagEditorWindow::~TagEditorWindow() = default;

void TagEditorWindow::buildToolbar(QWidget* host) {
    auto* bar = Named(new QToolBar(host), "tlbTagEditor");
    bar->setOrientation(Qt::Vertical);
    host->layout()->addWidget(bar);
    // add creates one action, names it, wires triggered to the given lambda and returns the
    // action, so a caller can adjust it further, as Search does.
    const auto add = [bar](const char* name, const QString& text, const char* tip, auto slot) {
        QAction* action = bar->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(QLatin1String(tip));
        QObject::connect(action, &QAction::triggered, slot);
        return action;
    };
    add("actReload", QStringLiteral("Reload"), "Reload file info/tag...", [this] { loadSelection(); });
    add("actCopy", QStringLiteral("Copy"), "Copy the file tag...", [this] { copyTag(); });
    add("actPaste", QStringLiteral("Paste"), "Paste the file tag...", [this] { pasteTag(); });
    add("actUpdate", QStringLiteral("Update"), "Update the audio file tag...", [this] { updateAll(); });
    add("actPreview", QStringLiteral("Preview"), "Preview file...", [this] {
        // Preview is passed back as the play-selection command, and only when a command callback
        // was given.
        if (invokeCommand_) invokeCommand_(CommandId::MEditPlaySel);
    });
    // Generating a search query was never built; the button stays, greyed.
    add("actSearch", QStringLiteral("Search"), "Generate a search query...", [] {})->setEnabled(false);
    add("actUp", QStringLiteral("Up"), "Navigate UP the playlist...", [this] { navigate(-1); });
    add("actDown", QStringLiteral("Down"), "Navigate DOWN the playlist...", [this] { navigate(1); });
    // Close only hides; the window keeps its state for the next run.
    add("actClose", QStringLiteral("Close"), "Close the this dialogue...", [this] { hide(); });
}

// Questions are asked only here; plain warnings, as in pasteTag and save, need just the prompt
// service.
bool TagEditorWindow::prompting() const { return settings_.ShowPrompts && services_.prompt; }

QString TagEditorWindow::pictureFile() const { return panes_->openedPictureFile(); }

void TagEditorWindow::openOn(Page page) {
    show();
    loadSelection();
    // Runs after loadSelection, so the requested page wins over the switch loadSelection makes for
    // a WAV file; HME always forces page 0.
    tabs_->setCurrentIndex(settings_.Menu.HME ? int(FileInformationPage) : int(page));
    raise();
    activateWindow();
}

void TagEditorWindow::loadSelection() {
    // Without a media service nothing is cleared or reloaded, and the window keeps its previous
    // contents.
    if (!services_.media) return;
    BusyScope busy(mainWindow_);
    // The window stays disabled while reading, so its buttons cannot start another action; every
    // path below reaches setEnabled(true).
    setEnabled(false);
    // Selection views are refreshed before SelectedTagEditRows reads the selected rows.
    list_.UpdateSelectionViews();
    edit_ = SelectedTagEditRows(list_);
    info_->clear();
    const ClickProps& props = list_.clickProps();
    if (edit_.files.size() == 1) {
        const QString& path = edit_.files.first();
        showRows(SingleFileInfoRows(*services_.media, path, props.CommonFolder, editType_));
        // A missing file leaves the panes as they were: the records still hold another file.
        if (IsRegularFile(path)) {
            // TakeLoadedTags works on a copy of what the panes hold now, and the result goes back
            // in a single setSheet.
            TagSheet sheet = panes_->sheet();
            TakeLoadedTags(*services_.media, editType_, pictureFile(), sheet, progress_.get());
            panes_->setSheet(sheet);
        }
        if (editType_ == MediaWav) tabs_->setCurrentIndex(FileInformationPage);
        setPanes();
    } else if (edit_.files.size() > 1) {
        showRows(SeveralFilesInfoRows(props, editType_));
        setPanes();
    }
    setEnabled(true);
}

// Rows are appended, so the caller clears the tree first; a bold row sets the bold font on both
// columns.
void TagEditorWindow::showRows(const std::vector<InfoRow>& rows) {
    for (const InfoRow& row : rows) {
        auto* item = new QTreeWidgetItem({row.name, row.value});
        if (row.bold) {
            QFont font = item->font(0);
            font.setBold(true);
            item->setFont(0, font);
            item->setFont(1, font);
        }
        info_->addTopLevelItem(item);
    }
}

void TagEditorWindow::setPanes() {
    panes_->showPanesFor(editType_);
    // Unknown and WAV types disable the tags tab and show the no-tags message instead of the hint.
    const bool noTags = editType_ == MediaUnknown || editType_ == MediaWav;
    tagInfo_->setText(noTags ? QStringLiteral("No tags are available for this type or different file types are selected")
                             : QStringLiteral("Click the Tabs to drop down the editors for the available tags..."));
    tabs_->setTabEnabled(MediaFileTagsPage, !noTags);
}

void TagEditorWindow::copyTag() {
    // The snapshot holds every pane, pictures and comments included. It survives reloads and
    // navigation because the window only hides, and paste puts it back into the panes without
    // saving.
    copyBuffer_ = panes_->sheet();
    haveCopy_ = true;
}

void TagEditorWindow::pasteTag() {
    // This warning depends only on a prompt service, not on ShowPrompts.
    if (!haveCopy_) {
        if (services_.prompt)
            services_.prompt->warning(QStringLiteral("No tag data to paste. Click 'copy' to obtain some tag data first"));
        return;
    }
    panes_->setSheet(copyBuffer_);
}

void TagEditorWindow::updateAll() {
    TagWriteFlags flags;
    // An update from the toolbar asks for every tag kind to be written.
    flags.setAll();
    // Only MP3 asks for confirmation, and only when prompting; otherwise the save goes ahead at
    // once.
    if (editType_ == MediaMp3 && prompting()) {
        const PromptAnswer answer = services_.prompt->message(
            QStringLiteral("This will update all available tags for the current file type. Click OK to continue...\n"
                           "If you wish to update one tag only e.g. Images, click 'Update Now' in the tag pane"),
            QString(), PromptIcon::Question, PromptButtons::OkCancel);
        if (answer != PromptAnswer::Ok) return;
    }
    // With SSE.IAU the ID3v1 fields are first copied into ID3v2; copyFromId3v1 does nothing when
    // the ID3v1 present box is unchecked.
    if (settings_.SSE.IAU) panes_->copyFromId3v1();
    save(flags);
}

void TagEditorWindow::updatePane(int pane) {
    TagWriteFlags flags;
    // The lyrics pane maps to the ID3v2 flag, since lyrics are written as part of that tag; an
    // unknown pane number returns without saving.
    switch (pane) {
        case TagPanes::Id3v1Pane: flags.WriteId3v1 = true; break;
        case TagPanes::Id3v2Pane: flags.WriteId3v2 = true; break;
        case TagPanes::LyricsPane: flags.WriteId3v2 = true; break;
        case TagPanes::CommentsPane: flags.WriteComments = true; break;
        case TagPanes::ImagesPane: flags.WriteImages = true; break;
        case TagPanes::OggPane: flags.WriteOgg = true; break;
        case TagPanes::FlacPane: flags.WriteFlac = true; break;
        default: return;
    }
    if (pane == TagPanes::LyricsPane) {
        // Cancel stops the update: the question would mean nothing otherwise.
        if (prompting() &&
            services_.prompt->message(QStringLiteral("Note: Updating the Lyrics will update the ID3V2 tag also"),
                                      QString(), PromptIcon::Question,
                                      PromptButtons::OkCancel) != PromptAnswer::Ok)
            return;
        // Non-empty lyrics tick the ID3v2 present box, so the sheet that save reads carries
        // Present as true.
        if (panes_->hasLyrics()) panes_->setId3v2Present(true);
    }
    save(flags);
}

void TagEditorWindow::save(const TagWriteFlags& flags) {
    if (!services_.media) return;
    TagUpdateOptions options;
    // SSE.MRT decides whether read-only files may be updated.
    options.allowReadOnly = settings_.SSE.MRT;
    options.keepRows = true;
    TagUpdateResult result;
    {
        BusyScope busy(mainWindow_);
        result = UpdateTagFiles(*services_.media, edit_.files, editType_, panes_->sheet(), flags, options,
                                progress_.get());
        // Rows are re-read only when nothing was refused, using the rows the update returned.
        if (result.refused.isEmpty()) ReReadTagEditRows(list_, edit_, result.rows);
    }
    // A refusal is shown as a single warning and ends the save, without the per-file messages.
    if (!result.refused.isEmpty()) {
        if (services_.prompt) services_.prompt->warning(result.refused);
        return;
    }
    const TagUpdateMessages messages = UpdateMessages(result);
    // Without a prompt service the outcome is dropped silently once the rows have been re-read.
    if (!services_.prompt) return;
    for (const QString& error : messages.errors) services_.prompt->critical(error);
    if (!messages.information.isEmpty()) services_.prompt->information(messages.information);
}

void TagEditorWindow::navigate(int step) {
    const int current = list_.CurrentRow();
    const int next = current + step;
    // With no current row, or a step past either end, nothing happens: with 10 rows and the
    // current row at 9, a step of 1 gives 10 and returns.
    if (current < 0 || next < 0 || next >= list_.count()) return;
    QItemSelectionModel* selection = list_.selectionModel();
    const QModelIndex index = list_.model()->index(next, 0);
    // ClearAndSelect with Rows leaves only the new row selected, so loadSelection then reads
    // exactly one file.
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The signal gets the row plus one: moving from row 3 to row 4 sends 5.
    emit list_.scrollToRowRequested(next + 1);
    loadSelection();
}

void TagEditorWindow::fieldShortcut(int kind, QLineEdit* field, const QString& text) {
    switch (kind) {
        case TagPanes::TitleField:
            // The title is filled from the path only when exactly one file is being edited.
            if (field && edit_.files.size() == 1) field->setText(TitleFromPath(edit_.files.first()));
            break;
        case TagPanes::FolderField:
            // Artist and album fields get the shortcut of the folder common to all edited files.
            if (field && !edit_.files.isEmpty()) field->setText(FolderNameShortcut(GetCommonFolder(edit_.files)));
            break;
        case TagPanes::UrlField: {
            // An empty URL or a missing shell service opens nothing; the URL goes to the shell
            // fully encoded.
            const QUrl url = FieldUrl(text);
            if (!url.isEmpty() && services_.shell) services_.shell->open(url.toString(QUrl::FullyEncoded));
            break;
        }
        case TagPanes::SearchField: {
            const QUrl url = WebSearchUrl(text);
            if (!url.isEmpty() && services_.shell) services_.shell->open(url.toString(QUrl::FullyEncoded));
            break;
        }
        default:
            break;
    }
}
