// The commands inside the album/folder wizard's steps: the track list, the artwork, the web
// search, the script and destination choosers, the folder-name preview.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/util/pathtext.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"
#include "tools/albumwizard/albumtext.h"
#include "tools/albumwizard/ui/albumwizardwindow.h"

namespace {

// A chosen path counts only when it is absolute and not a network path; an empty answer from a
// cancelled dialog fails the first test.
bool IsUsablePath(const QString& path) {
    return !path.isEmpty() && path.startsWith(QLatin1Char('/')) && !IsNetworkPath(path);
}

// Trailing slashes are dropped first, so "/m/Album/" yields "Album" rather than an empty name.
QString SourceName(const QString& folder) {
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return QFileInfo(path).fileName();
}

}  // namespace

// Rebuilds the whole list from titles_ and paths_ and then reselects the given positions; a
// position past the end is skipped because topLevelItem returns null.
void AlbumWizardWindow::refreshTracks(const QList<int>& selected) {
    tracks_->clear();
    for (int i = 0; i < paths_.size(); ++i) {
        auto* item = new QTreeWidgetItem({titles_.at(i), QFileInfo(paths_.at(i)).fileName()});
        item->setToolTip(1, paths_.at(i));
        tracks_->addTopLevelItem(item);
    }
    for (int row : selected)
        if (QTreeWidgetItem* item = tracks_->topLevelItem(row)) item->setSelected(true);
}

// Positions come out in list order.
QList<int> AlbumWizardWindow::selectedRows() const {
    QList<int> rows;
    for (int i = 0; i < tracks_->topLevelItemCount(); ++i)
        if (tracks_->topLevelItem(i)->isSelected()) rows << i;
    return rows;
}

void AlbumWizardWindow::moveUp() {
    QList<int> rows = selectedRows();
    // MoveRowsUp shifts the positions along with their rows, so the refreshed list keeps the moved
    // rows selected.
    if (MoveRowsUp(titles_, paths_, rows)) refreshTracks(rows);
}

void AlbumWizardWindow::moveDown() {
    QList<int> rows = selectedRows();
    if (MoveRowsDown(titles_, paths_, rows)) refreshTracks(rows);
}

void AlbumWizardWindow::editTitle() {
    const QList<int> rows = selectedRows();
    // Only the first selected row is edited.
    if (rows.isEmpty() || !env_.prompt) return;
    const int row = rows.first();
    QString answer;
    // A cancel or an empty answer leaves the title as it was.
    if (!env_.prompt->input(QStringLiteral("Select new track name..."), QStringLiteral("Edit track name"),
                            titles_.at(row), answer) ||
        answer.isEmpty())
        return;
    titles_[row] = answer;
    refreshTracks(rows);
}

void AlbumWizardWindow::removeText() {
    if (!env_.prompt) return;
    QString answer;
    if (!env_.prompt->input(
            QStringLiteral("This will remove a text string from all titles in the list. For example, if the Artist "
                           "name is contained in the title, you may wish to remove this automatically for all items. "
                           "Type the string of text to be removed from the titles in the list..."),
            QStringLiteral("Text Removal Tool"), QString(), answer) ||
        answer.isEmpty())
        return;
    RemoveTextFromTitles(titles_, answer);
    // The selection is read before refreshTracks clears the list, so it survives the refresh.
    refreshTracks(selectedRows());
}

void AlbumWizardWindow::chooseArtwork() {
    if (!env_.prompt) return;
    FileDialogRequest request;
    // Entries are separated by "|", alternating a description and its pattern.
    request.filter = QStringLiteral("Bitmap Files (*.bmp)|*.bmp|JPEG Files (*.jpg)|*.jpg|GIF Files (*.gif)|*.gif");
    const QString file = env_.prompt->openFileName(request);
    if (IsUsablePath(file) && QFileInfo(file).isFile()) setArtwork(file);
}

void AlbumWizardWindow::setArtwork(const QString& file) {
    // The chosen path is kept in the button's "file" property.
    artwork_->setProperty("file", file);
    const QPixmap picture = file.isEmpty() ? QPixmap() : QPixmap(file);
    // A file that does not load as a picture gets no icon and shows its name instead.
    artwork_->setIcon(picture.isNull() ? QIcon() : QIcon(picture.scaled(artwork_->iconSize(), Qt::KeepAspectRatio)));
    artwork_->setText(file.isEmpty() ? QStringLiteral("Click to add") : (picture.isNull() ? QFileInfo(file).fileName() : QString()));
    // Only clearing reaches the settings record here.
    if (file.isEmpty()) settings_.ArtworkFile.clear();
}

void AlbumWizardWindow::searchWeb() {
    // Searches by the source folder's own name; nothing opens when the query ends up empty or no
    // shell is given.
    const QString url = CollectionSearchUrl(SourceName(settings_.SourceFolder));
    if (!url.isEmpty() && env_.shell) env_.shell->open(url);
}

void AlbumWizardWindow::chooseScript() {
    if (env_.prompt) {
        FileDialogRequest request;
        request.proposedName = QStringLiteral("*.rps");
        request.filter = QStringLiteral("Renaming Tool Configuration (*.rps)|*.rps|");
        request.defaultExtension = QStringLiteral("rps");
        request.startFolder = env_.dataDir;
        const QString file = env_.prompt->openFileName(request);
        // A usable script also switches file renaming on.
        if (IsUsablePath(file)) {
            script_->setText(file);
            renameFiles_->setChecked(true);
        }
    }
    // With no script chosen, file names are kept; the fields are reshaded either way.
    if (script_->text().isEmpty()) keepFileNames_->setChecked(true);
    shadeFields();
}

void AlbumWizardWindow::chooseDestination() {
    if (env_.prompt) {
        const QString folder =
            env_.prompt->browseForFolder(QStringLiteral("Select Destination for the album/collection"), false, QString());
        if (IsUsablePath(folder)) {
            dest_->setText(folder);
            move_->setChecked(true);
        }
    }
    // With no destination chosen, the collection stays where it is; the fields are reshaded either
    // way.
    if (dest_->text().isEmpty()) stay_->setChecked(true);
    shadeFields();
}

// The preview label may hold a problem message rather than a folder name.
QString AlbumWizardWindow::folderPreview() const { return preview_->text(); }

void AlbumWizardWindow::refreshPreview() {
    const QString spec = folderSpec_->text();
    const QString name = ExpandFolderSpec(spec, artist_->text(), album_->text(), catNumber_->text(), label_->text());
    const QString problem = FolderSpecProblem(spec, name);
    // A problem with the template is shown in place of the name.
    preview_->setText(problem.isEmpty() ? name : problem);
}

void AlbumWizardWindow::shadeFields() {
    const QList<QPair<QLineEdit*, bool>> fields{{script_, renameFiles_->isChecked()},
                                                {folderSpec_, renameFolder_->isChecked()},
                                                {dest_, move_->isChecked()}};
    for (const auto& [field, active] : fields) {
        QPalette palette = field->palette();
        // Fields of switched-off options take the button colour so they look inactive.
        palette.setColor(QPalette::Base, QApplication::palette().color(active ? QPalette::Base : QPalette::Button));
        field->setPalette(palette);
    }
}

bool AlbumWizardWindow::eventFilter(QObject* watched, QEvent* event) {
    // A double-click on Artist, Album, Label or Cat No. takes the source folder's own name.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QLineEdit* field : {artist_, album_, label_, catNumber_}) {
            // Skips other watched objects and does nothing until a source folder is set.
            if (watched != field || settings_.SourceFolder.isEmpty()) continue;
            // The source folder's name is proper-cased and cut to kAlbumWizardValueLimit, 60
            // characters.
            field->setText(ProperCase(SourceName(settings_.SourceFolder)).left(kAlbumWizardValueLimit));
            refreshPreview();
            // Returning true consumes the double-click so the field's own handling of it does not
            // run.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
