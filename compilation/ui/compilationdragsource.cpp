/*
 * A label that shows the finished compilation and starts a drag carrying its paths as file URLs.
 * setItems stores the paths and drag picture and clearItems empties them. mousePressEvent records
 * where the left button went down, and mouseMoveEvent starts the drag once the pointer has moved
 * at least the platform's drag distance from that point.
 */
#include "compilation/ui/compilationdragsource.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>

#include "compilation/discicons.h"

CompilationDragSource::CompilationDragSource(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("DragSource"));
    setToolTip(QStringLiteral("Drag this Icon to drag-drop capable CD-Writing software"));
    setAlignment(Qt::AlignCenter);
    setMinimumHeight(72);
}

void CompilationDragSource::setItems(const QStringList& paths, const QString& name, const QImage& dragIcon) {
    paths_ = paths;
    dragIcon_ = dragIcon;
    // The label renders rich text with the disc picture above the name, so the name is
    // HTML-escaped to keep characters such as "<" from being read as markup.
    setText(QStringLiteral("<img src=\":/compilation/compilation48.png\"><br>") + name.toHtmlEscaped());
}

void CompilationDragSource::clearItems() {
    paths_.clear();
    dragIcon_ = QImage();
    clear();
}

QMimeData* CompilationDragSource::makeMimeData() const {
    // With no paths there is nothing to drag; mouseMoveEvent returns before reaching here in that
    // case.
    if (paths_.isEmpty()) return nullptr;
    QList<QUrl> urls;
    for (const QString& path : paths_) urls << QUrl::fromLocalFile(path);
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

void CompilationDragSource::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = event->position().toPoint();
    QLabel::mousePressEvent(event);
}

void CompilationDragSource::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || paths_.isEmpty()) return;
    // Below the platform's drag distance the movement counts as part of a click, not a drag.
    if ((event->position().toPoint() - pressed_).manhattanLength() < QApplication::startDragDistance()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(makeMimeData());
    if (!dragIcon_.isNull()) drag->setPixmap(QPixmap::fromImage(dragIcon_));
    // Only the copy action is offered, so a drop target cannot move the compilation's files out of
    // the folder.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}
