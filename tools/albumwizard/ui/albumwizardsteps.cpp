// The eight step frames of the album/folder wizard.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "tools/albumwizard/ui/albumwizardwindow.h"
#include "widgets/formhelpers.h"

namespace {

// The drop target of the first step: takes exactly one dropped folder.
class FolderDropLabel : public QLabel {
public:
    // Each accepted drop passes its folder path to the callback. The label accepts drops itself
    // and draws a panel frame so it reads as a target. The minimum height keeps it 48 pixels tall
    // even when it holds no text.
    explicit FolderDropLabel(std::function<void(const QString&)> dropped) : dropped_(std::move(dropped)) {
        setAcceptDrops(true);
        setFrameShape(QFrame::StyledPanel);
        setAlignment(Qt::AlignCenter);
        setMinimumHeight(48);
    }

protected:
    // Only drags whose data passes folderOf are accepted. Otherwise the event stays unaccepted, Qt
    // shows the drop as refused, and no dropEvent follows for that drag.
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (!folderOf(event->mimeData()).isEmpty()) event->acceptProposedAction();
    }
    // The folder is worked out again from the dropped data rather than kept from dragEnterEvent.
    // An empty result leaves the drop unaccepted and the callback uncalled.
    void dropEvent(QDropEvent* event) override {
        const QString folder = folderOf(event->mimeData());
        if (folder.isEmpty()) return;
        event->acceptProposedAction();
        dropped_(folder);
    }

private:
    // Returns a path only when there is exactly one URL, it is a local file URL, and it names an
    // existing directory. Null data, no URLs, two or more URLs, a remote URL or a plain file all
    // give an empty string, which both handlers treat as a refusal. For example, dragging a folder
    // together with one file carries two URLs, so the drop is refused.
    static QString folderOf(const QMimeData* data) {
        if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile()) return {};
        const QString path = data->urls().first().toLocalFile();
        return QFileInfo(path).isDir() ? path : QString();
    }
    // Called once for each accepted drop. In this file it forwards the folder to
    // AlbumWizardWindow::selectFolder.
    std::function<void(const QString&)> dropped_;
};

// Builds a flat list used for both the track list and the task list. Rows never have children, so
// the root decoration is turned off. Uniform row heights let the view lay rows out without
// measuring each one. The last column stretches to fill the remaining width.
QTreeWidget* TwoColumnList(const char* name, const char* first, const char* second) {
    auto* list = Named(new QTreeWidget, name);
    list->setHeaderLabels({QLatin1String(first), QLatin1String(second)});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->header()->setStretchLastSection(true);
    return list;
}

}  // namespace

// Step 1 accepts a folder in two ways: a drop on dropTarget_, or the button, which runs
// chooseFolder. Both routes end in selectFolder, which scans the folder and enables Next.
// dropTarget_ is kept as a member because selectFolder later writes the chosen folder's name into
// it.
QWidget* AlbumWizardWindow::buildFolderStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Wrapped("This Wizard will automatically move, tag, rename and create a playlist for a folder of "
                              "files (collection) that represents an Album/EP/CD/compilation of media files. "));
    layout->addWidget(Wrapped("Please select or drag and drop a folder of media files to begin..."));
    dropTarget_ = Named(new FolderDropLabel([this](const QString& folder) { selectFolder(folder); }), "lblDrop");
    auto* select = Named(new QPushButton(QStringLiteral("Select folder>")), "cmdSelectFolder");
    connect(select, &QPushButton::clicked, this, &AlbumWizardWindow::chooseFolder);
    auto* row = new QHBoxLayout;
    // Stretch factor 1 gives the drop label all spare width, so the button keeps its natural size.
    row->addWidget(dropTarget_, 1);
    row->addWidget(select);
    layout->addLayout(row);
    layout->addWidget(Wrapped("Note: The folder should contain a selection of 1-20 media files that represent an "
                              "album, EP, or compilation."));
    layout->addStretch();
    return page;
}

// Step 2 holds the details that apply to the whole collection. Each pair in rows joins a caption
// to its control, and pair i goes into grid row i, with the caption in column 0 and the control in
// column 1. For example, Genre is the fifth pair, so it lands in row 4. The genre combo is left
// empty here; the constructor fills it.
QWidget* AlbumWizardWindow::buildTaggingStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Wrapped("Please enter the details that apply to the entire collection/folder chosen..."));
    auto* frame = Named(new QGroupBox(QStringLiteral("Collection name")), "fraCollection");
    auto* grid = new QGridLayout(frame);
    artist_ = Named(new QLineEdit, "txtArtist");
    album_ = Named(new QLineEdit, "txtAlbum");
    label_ = Named(new QLineEdit, "txtLabel");
    catNumber_ = Named(new QLineEdit, "txtCatNo");
    genre_ = Named(new QComboBox, "cboGenre");
    const QList<QPair<const char*, QWidget*>> rows{{"Artist:", artist_}, {"Album:", album_}, {"Label:", label_},
                                                   {"Cat No.", catNumber_}, {"Genre:", genre_}};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(QLatin1String(rows[i].first)), i, 0);
        grid->addWidget(rows[i].second, i, 1);
    }
    // The four text fields share one length cap. Each has its events passed first to the window's
    // event filter. Every edit calls refreshPreview, so the folder-name preview on step 5 follows
    // typing. The genre combo is not in this loop and gets none of the three.
    for (QLineEdit* field : {artist_, album_, label_, catNumber_}) {
        field->setMaxLength(kAlbumWizardValueLimit);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &AlbumWizardWindow::refreshPreview);
    }
    // The artwork control is a button, so a click opens chooseArtwork. An 88-pixel icon inside a
    // 96-pixel minimum leaves a margin. readControls reads the chosen file back from this button's
    // "file" property.
    artwork_ = Named(new QPushButton(QStringLiteral("Click to add")), "picArtwork");
    artwork_->setMinimumSize(96, 96);
    artwork_->setIconSize(QSize(88, 88));
    connect(artwork_, &QPushButton::clicked, this, &AlbumWizardWindow::chooseArtwork);
    auto* remove = Named(new QPushButton(QStringLiteral("x")), "cmdRemoveArtwork", "Remove artwork");
    // An empty path clears the artwork. readControls then stores an empty ArtworkFile.
    connect(remove, &QPushButton::clicked, this, [this] { setArtwork(QString()); });
    auto* art = new QVBoxLayout;
    art->addWidget(new QLabel(QStringLiteral("Artwork:")));
    art->addWidget(artwork_);
    art->addWidget(remove);
    art->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(frame, 1);
    row->addLayout(art);
    layout->addLayout(row);
    // The href "search" is never opened as a link. The linkActivated signal hands it to searchWeb
    // instead.
    auto* link = Named(new QLabel(QStringLiteral("<a href=\"search\">Click Here to search the Internet for the "
                                                 "collection info</a>")),
                       "lblSearch");
    connect(link, &QLabel::linkActivated, this, &AlbumWizardWindow::searchWeb);
    layout->addWidget(link);
    noTags_ = Named(new QCheckBox(QStringLiteral("Do not update embedded tags with the information specified")),
                    "chkNoTagUpdate");
    layout->addWidget(noTags_);
    layout->addStretch();
    return page;
}

// Step 3 lists one row per found file, with its title and file name. Extended selection lets Up
// and Down move several rows at once. A double click and the Edit button both go to editTitle. The
// rows come from paths_ and titles_ once a folder has been chosen.
QWidget* AlbumWizardWindow::buildTracksStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Wrapped("The Wizard found the following files in the collection. Please select the track "
                              "names, and re-order the files in the collection to match the album/EP/CD etc..."));
    tracks_ = TwoColumnList("lstTracks", "Tag title data", "Filename");
    tracks_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(tracks_, &QTreeWidget::itemDoubleClicked, this, &AlbumWizardWindow::editTitle);
    auto* up = Named(new QPushButton(QStringLiteral("Up")), "cmdUp",
                     "Move selected items up to correspond to correct album order...");
    auto* edit = Named(new QPushButton(QStringLiteral("Edit")), "cmdEdit");
    auto* down = Named(new QPushButton(QStringLiteral("Down")), "cmdDown",
                       "Move selected items down to correspond to correct album order...");
    auto* removeText = Named(new QPushButton(QStringLiteral("-Ab")), "cmdRemoveText",
                             "Remove a string of text from all titles...");
    connect(up, &QPushButton::clicked, this, &AlbumWizardWindow::moveUp);
    connect(edit, &QPushButton::clicked, this, &AlbumWizardWindow::editTitle);
    connect(down, &QPushButton::clicked, this, &AlbumWizardWindow::moveDown);
    connect(removeText, &QPushButton::clicked, this, &AlbumWizardWindow::removeText);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {up, edit, down, removeText}) buttons->addWidget(button);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(tracks_, 1);
    row->addLayout(buttons);
    // Stretch 1 lets the list and its buttons take the page's spare height.
    layout->addLayout(row, 1);
    return page;
}

// Step 4 offers two exclusive options: rename the files with a script, or keep their names.
// Choosing rename while the script field is empty opens the script chooser first. Both options
// then call shadeFields to update which fields are enabled.
QWidget* AlbumWizardWindow::buildRenameFilesStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Wrapped("The Wizard can automatically rename the media files in the collection."));
    renameFiles_ = Named(new QRadioButton(QStringLiteral("Rename the files using the following script:")),
                         "optRenameFiles");
    keepFileNames_ = Named(new QRadioButton(QStringLiteral("Dont rename the media files in the collection...")),
                           "optKeepFileNames");
    script_ = Named(new QLineEdit, "txtScript");
    script_->setMaxLength(kAlbumWizardPathLimit);
    auto* choose = Named(new QPushButton(QStringLiteral("..")), "cmdScript");
    connect(choose, &QPushButton::clicked, this, &AlbumWizardWindow::chooseScript);
    // The clicked signal fires only on a user click, not on setChecked. So putSettings can select
    // this option without opening the chooser.
    connect(renameFiles_, &QRadioButton::clicked, this, [this] {
        if (script_->text().isEmpty()) chooseScript();
        shadeFields();
    });
    connect(keepFileNames_, &QRadioButton::clicked, this, &AlbumWizardWindow::shadeFields);
    auto* group = new QButtonGroup(page);
    group->addButton(renameFiles_);
    group->addButton(keepFileNames_);
    auto* row = new QHBoxLayout;
    row->addWidget(script_, 1);
    row->addWidget(choose);
    layout->addWidget(renameFiles_);
    layout->addLayout(row);
    layout->addWidget(Wrapped("To setup the renaming configuration, you must create a script using the Renaming "
                              "tool..."));
    layout->addWidget(keepFileNames_);
    layout->addStretch();
    return page;
}

// Step 5 lets the user type a folder-name template that uses the switches listed below it. Each
// edit refreshes the preview_ label. Unlike steps 4 and 6, these options connect toggled, so
// shadeFields also runs when putSettings checks one of them, and no chooser is ever opened. The
// template is validated by stepIsComplete when Next leaves this step.
QWidget* AlbumWizardWindow::buildRenameFolderStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Wrapped("The Wizard can rename the folder that holds the collection, using the details "
                              "entered for the collection."));
    renameFolder_ = Named(new QRadioButton(QStringLiteral("Rename the folder containing the collection to:")),
                          "optRenameFolder");
    keepFolderName_ = Named(new QRadioButton(QStringLiteral("Dont rename the folder containing the media files...")),
                            "optKeepFolderName");
    folderSpec_ = Named(new QLineEdit, "txtFolderSpec");
    folderSpec_->setMaxLength(kAlbumWizardPathLimit);
    preview_ = Named(new QLabel, "lblPreview");
    preview_->setWordWrap(true);
    connect(folderSpec_, &QLineEdit::textChanged, this, &AlbumWizardWindow::refreshPreview);
    auto* group = new QButtonGroup(page);
    group->addButton(renameFolder_);
    group->addButton(keepFolderName_);
    // toggled fires for both the button turned on and the one turned off, so one change runs
    // shadeFields twice.
    for (QRadioButton* option : {renameFolder_, keepFolderName_})
        connect(option, &QRadioButton::toggled, this, &AlbumWizardWindow::shadeFields);
    layout->addWidget(renameFolder_);
    layout->addWidget(folderSpec_);
    layout->addWidget(Wrapped("Valid switches are: %ARTIST, %TITLE, %LABEL, %CATNO"));
    layout->addWidget(preview_);
    layout->addWidget(keepFolderName_);
    layout->addStretch();
    return page;
}

// Step 6 follows the pattern of step 4. Choosing Move while the destination is empty opens
// chooseDestination first, then shadeFields runs. When Next leaves this step, stepIsComplete
// checks the destination against the source folder.
QWidget* AlbumWizardWindow::buildDestinationStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Wrapped("The Wizard can move the folder of the collection to another place, such as the "
                              "folder that holds your music library."));
    move_ = Named(new QRadioButton(QStringLiteral("Move folder to the following destination after processing:")),
                  "optMove");
    stay_ = Named(new QRadioButton(QStringLiteral("Leave folder in its original location...")), "optStay");
    dest_ = Named(new QLineEdit, "txtDest");
    dest_->setMaxLength(kAlbumWizardPathLimit);
    auto* choose = Named(new QPushButton(QStringLiteral("..")), "cmdDest");
    connect(choose, &QPushButton::clicked, this, &AlbumWizardWindow::chooseDestination);
    connect(move_, &QRadioButton::clicked, this, [this] {
        if (dest_->text().isEmpty()) chooseDestination();
        shadeFields();
    });
    connect(stay_, &QRadioButton::clicked, this, &AlbumWizardWindow::shadeFields);
    auto* group = new QButtonGroup(page);
    group->addButton(move_);
    group->addButton(stay_);
    auto* row = new QHBoxLayout;
    row->addWidget(dest_, 1);
    row->addWidget(choose);
    layout->addWidget(move_);
    layout->addLayout(row);
    layout->addWidget(stay_);
    layout->addStretch();
    return page;
}

// Step 7 holds check boxes in two groups: extra files to add to the collection, and actions for
// when the wizard completes. No signals are connected. putSettings sets the boxes and readControls
// reads them.
QWidget* AlbumWizardWindow::buildOptionsStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Wrapped("Please configure the following misc options before finishing the Wizard..."));
    auto* files = Named(new QGroupBox(QStringLiteral("Additional files to be added to collection")), "fraFiles");
    auto* filesLayout = new QVBoxLayout(files);
    playlist_ = Named(new QCheckBox(QStringLiteral("Automatically create a playlist for the collection")), "chkPlaylist");
    image_ = Named(new QCheckBox(QStringLiteral("Copy the CD artwork as an image file to the folder")), "chkImage");
    nfo_ = Named(new QCheckBox(QStringLiteral("Create an info (.NFO) file for the collection")), "chkNfo");
    for (QCheckBox* box : {playlist_, image_, nfo_}) filesLayout->addWidget(box);
    auto* actions = Named(new QGroupBox(QStringLiteral("Actions to be taken when the Wizard completes...")), "fraActions");
    auto* actionsLayout = new QVBoxLayout(actions);
    showFolder_ = Named(new QCheckBox(QStringLiteral("Show folder when process finishes")), "chkShowFolder");
    addToPlaylist_ = Named(new QCheckBox(QStringLiteral("Add collection to the playlist window when process finishes")),
                           "chkAddToPlaylist");
    actionsLayout->addWidget(showFolder_);
    actionsLayout->addWidget(addToPlaylist_);
    layout->addWidget(files);
    layout->addWidget(actions);
    layout->addStretch();
    return page;
}

// Step 8 shows the planned tasks. prepareTasks fills taskList_ and sets the range of progress_
// when this page is reached. During the run, showStatus writes each row's Status column.
QWidget* AlbumWizardWindow::buildFinishStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Wrapped("The Wizard now has all the information required to process the collection..."));
    taskList_ = TwoColumnList("lstTasks", "Task", "Status");
    // NoSelection keeps the rows for display only.
    taskList_->setSelectionMode(QAbstractItemView::NoSelection);
    // The Task column is fixed at 320 pixels so captions fit. The Status column stretches to fill
    // the rest.
    taskList_->header()->resizeSection(0, 320);
    progress_ = Named(new QProgressBar, "prgTasks");
    layout->addWidget(taskList_, 1);
    layout->addWidget(progress_);
    layout->addWidget(Wrapped("Click Next> to continue..."));
    return page;
}
