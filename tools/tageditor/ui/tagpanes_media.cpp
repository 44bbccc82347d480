// TagPanes: the comments and pictures panes.

#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/util/fileio.h"
#include "core/util/safewrite.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"
#include "tools/tageditor/ui/tagpanes.h"
#include "widgets/formhelpers.h"

namespace {

QTreeWidget* TwoColumnList(const char* name, const QString& first, const QString& second) {
    auto* list = Named(new QTreeWidget, name);
    list->setColumnCount(2);
    list->setHeaderLabels({first, second});
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);  // full rows
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

}  // namespace

QWidget* TagPanes::buildComments() {
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    comments_ = TwoColumnList("lstComments", QStringLiteral("Description"), QStringLiteral("Comment"));
    grid->addWidget(comments_, 0, 0, 1, 4);
    commentText_ = Named(new QPlainTextEdit, "txtCommentText");
    commentText_->setProperty("tagShortcut", int(SearchField));
    commentText_->viewport()->installEventFilter(this);
    grid->addWidget(commentText_, 1, 0, 1, 4);
    auto* add = Named(new QPushButton(QStringLiteral("Add")), "cmdCommentAdd");
    auto* remove = Named(new QPushButton(QStringLiteral("Remove")), "cmdCommentRemove");
    auto* modify = Named(new QPushButton(QStringLiteral("Modify")), "cmdCommentModify");
    grid->addWidget(add, 2, 0);
    grid->addWidget(remove, 2, 1);
    grid->addWidget(modify, 2, 2);
    grid->addWidget(updateNowButton(CommentsPane), 2, 3, Qt::AlignRight);
    connect(add, &QPushButton::clicked, this, &TagPanes::addComment);
    connect(remove, &QPushButton::clicked, this, &TagPanes::removeComment);
    connect(modify, &QPushButton::clicked, this, &TagPanes::modifyComment);
    connect(comments_, &QTreeWidget::itemClicked, this, &TagPanes::showComment);
    connect(comments_, &QTreeWidget::currentItemChanged, this, &TagPanes::showComment);
    return body;
}

QWidget* TagPanes::buildImages() {
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    pictures_ = TwoColumnList("lstPictures", QStringLiteral("Description"), QStringLiteral("Size"));
    for (int type = 0; type < kPictureTypeCount; ++type)
        pictures_->addTopLevelItem(new QTreeWidgetItem({pictureTypes_.value(type), QString()}));
    grid->addWidget(pictures_, 0, 0, 1, 4);
    preview_ = Named(new QLabel, "picPreview");
    preview_->setFixedSize(160, 160);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::Box);
    preview_->installEventFilter(this);
    grid->addWidget(preview_, 0, 4, 2, 1);
    const std::pair<const char*, void (TagPanes::*)()> buttons[] = {{"Edit", &TagPanes::editPicture},
                                                                    {"Remove", &TagPanes::removePicture},
                                                                    {"Save", &TagPanes::savePicture},
                                                                    {"Open", &TagPanes::openPicture}};
    int column = 0;
    for (const auto& [caption, slot] : buttons) {
        auto* button = new QPushButton(QLatin1String(caption));
        button->setObjectName(QLatin1String("cmdPicture") + QLatin1String(caption));
        connect(button, &QPushButton::clicked, this, slot);
        grid->addWidget(button, 1, column++);
    }
    grid->addWidget(updateNowButton(ImagesPane), 2, 3, 1, 2, Qt::AlignRight);
    connect(pictures_, &QTreeWidget::currentItemChanged, this, &TagPanes::showPicture);
    connect(pictures_, &QTreeWidget::itemDoubleClicked, this, &TagPanes::openPicture);
    return body;
}

void TagPanes::setComments(const std::vector<TagComment>& comments) {
    comments_->clear();
    for (const TagComment& c : comments) comments_->addTopLevelItem(new QTreeWidgetItem({c.description, c.text}));
    if (comments_->topLevelItemCount() > 0) comments_->setCurrentItem(comments_->topLevelItem(0));
    showComment();
}

std::vector<TagComment> TagPanes::comments() const {
    std::vector<TagComment> out;
    for (int i = 0; i < comments_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = comments_->topLevelItem(i);
        out.push_back({item->text(0), item->text(1)});
    }
    return out;
}

void TagPanes::showComment() {
    const QTreeWidgetItem* item = comments_->currentItem();
    commentText_->setPlainText(item ? item->text(1) : QString());
}

void TagPanes::addComment() {
    const QString text = commentText_->toPlainText();
    if (text.isEmpty()) {
        commentText_->setFocus();
        return;
    }
    QString description;
    if (services_.prompt &&
        !services_.prompt->input(QStringLiteral("Enter a description for the comment..."),
                                 QStringLiteral("Add Comment"), QString(), description))
        description.clear();
    auto* item = new QTreeWidgetItem({description, text});
    comments_->addTopLevelItem(item);
    comments_->setCurrentItem(item);
}

void TagPanes::removeComment() {
    delete comments_->currentItem();
    showComment();
}

void TagPanes::modifyComment() {
    if (QTreeWidgetItem* item = comments_->currentItem()) item->setText(1, commentText_->toPlainText());
}

int TagPanes::currentPictureType() const {
    QTreeWidgetItem* item = pictures_->currentItem();
    return item ? pictures_->indexOfTopLevelItem(item) : -1;
}

void TagPanes::setPictureRow(int type, const TagPicture& picture) {
    if (type < 0 || type >= kPictureTypeCount) return;
    pictureData_[size_t(type)] = picture;
    pictures_->topLevelItem(type)->setText(1, picture.sizeText);
    if (type == currentPictureType()) showPicture();
}

void TagPanes::showPicture() {
    const int type = currentPictureType();
    QPixmap pixmap;
    if (type >= 0 && pictureData_[size_t(type)].present()) pixmap.loadFromData(pictureData_[size_t(type)].data);
    if (pixmap.isNull()) {
        preview_->setPixmap(QPixmap());
        preview_->setText(QStringLiteral("No Image"));
        return;
    }
    // The preview only: the picture kept and written is the full-size one.
    preview_->setPixmap(pixmap.scaled(preview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TagPanes::editPicture() {
    const int type = currentPictureType();
    if (type < 0 || !services_.prompt) return;
    FileDialogRequest request;
    request.filter = QStringLiteral("JPEG Files (*.jpg)|*.jpg|GIF Files (*.gif)|*.gif|Bitmap Files (*.bmp)|*.bmp");
    const QString path = services_.prompt->openFileName(request);
    TagPicture picture;
    if (path.isEmpty() || !PictureFromFile(path, picture)) return;
    setPictureRow(type, picture);
}

void TagPanes::removePicture() { setPictureRow(currentPictureType(), TagPicture()); }

void TagPanes::savePicture() {
    const int type = currentPictureType();
    if (type < 0 || !pictureData_[size_t(type)].present() || !services_.prompt) return;
    FileDialogRequest request;
    request.filter = QStringLiteral("Bitmap Files (*.bmp)|*.bmp");
    request.defaultExtension = QStringLiteral("bmp");
    request.startFolder = dataDir_;
    const QString path = services_.prompt->saveFileName(request);
    if (path.isEmpty() || ConfirmOverwrite(path, *services_.prompt)) return;  // true: keep the file
    WriteFileSafely(path, BitmapForm(pictureData_[size_t(type)].data));
}

QString TagPanes::openedPictureFile() const { return dataDir_ + QStringLiteral("krvple_ti.bmp"); }

void TagPanes::openPicture() {
    const int type = currentPictureType();
    if (type < 0 || !pictureData_[size_t(type)].present() || !services_.shell) return;
    // Left for the viewer, which reads it after this returns; the next picture read or the
    // program's end deletes it.
    const QString file = openedPictureFile();
    if (WriteFileSafely(file, BitmapForm(pictureData_[size_t(type)].data))) services_.shell->open(file);
}
