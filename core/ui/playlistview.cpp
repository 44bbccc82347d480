/*
 * Wires a QTableView to MainList's model and selection model and turns raw mouse, key and drag
 * events into the view's signals. The constructor sets fixed-height rows, movable header sections,
 * the delegate and an inactive palette equal to the active one. Right-button input bypasses Qt's
 * own selection handling: mousePressEvent sets rightPressed_, mouseMoveEvent reports the row under
 * a right-only drag, and mouseReleaseEvent emits rightButtonReleased only while that flag is set.
 * startDrag keeps internalDrag_ set for the whole of the blocking QDrag::exec, so this view's drop
 * handlers refuse the rows it is dragging out.
 */
#include "core/ui/playlistview.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include "core/playlist/mainlist.h"
#include "core/playlist/playlistcolumns.h"
#include "core/ui/playlistdelegate.h"

PlaylistView::PlaylistView(MainList& list, QWidget* parent) : QTableView(parent), list_(list) {
    setObjectName(QStringLiteral("ListView1"));
    setModel(list.model());
    // The order matters: QAbstractItemView::setModel installs a fresh selection model of its own,
    // so the list's shared one has to be set after it.
    setSelectionModel(list.selectionModel());
    setItemDelegate(new PlaylistDelegate(this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    // Fixed sections keep every row at the height updateRowHeight sets; the user cannot drag a row
    // taller.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    // The header shows no selection, yet Qt's header asks for every section it paints
    // whether its whole column is selected, and that question visits every row: 15 columns
    // times 100,000 rows on each repaint after a select-all. An empty selection model of
    // its own answers at once; selecting a column from the header still goes through the
    // view's selection model.
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(list.model(), this));
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setStretchLastSection(false);
    // A minimum of 0 lets small stored widths be applied as given instead of being raised to the
    // style's minimum.
    horizontalHeader()->setMinimumSectionSize(0);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &PlaylistView::headerClicked);
    // Each column starts at its table default; a default of 0 or less starts it hidden.
    for (int c = 0; c < PlaylistColumnCount; ++c) setColumnWidthOrHide(c, PlaylistColumns[c].defaultWidth);
    updateRowHeight();

    // The selection stays visible when the list loses focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);

    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(DragDrop);
    setDropIndicatorShown(false);
    setDefaultDropAction(Qt::CopyAction);
    // Right-button presses and releases reach mousePressEvent/mouseReleaseEvent on every desktop.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
}

int PlaylistView::GetListItemFromPt(int y) const {
    const int row = rowAt(y);
    // rowAt gives -1 below the last row or in an empty list, and that is mapped to an append
    // position: with 10 rows, a point under the last one yields 10.
    return row < 0 ? model()->rowCount() : row;
}

QMimeData* PlaylistView::selectionMimeData() const {
    QList<QUrl> urls;
    QStringList lines;
    // Each path goes into both lists at once, so the i-th URL and the i-th text line always name
    // the same row.
    for (int row : list_.SelectedRows()) {
        const QString path = list_.model()->fullPath(row);
        urls << QUrl::fromLocalFile(path);
        lines << path;
    }
    // The caller owns the result; startDrag hands it to QDrag, which takes ownership.
    auto* data = new QMimeData;
    data->setUrls(urls);
    data->setText(lines.join(QLatin1Char('\n')));
    return data;
}

void PlaylistView::updateRowHeight() {
    // Font height plus 4 pixels of padding, never below 18: a 13-pixel font gives 18, a 16-pixel
    // font gives 20.
    const int height = std::max(fontMetrics().height() + 4, 18);
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

void PlaylistView::setColumnWidthOrHide(int column, int width) {
    if (column < 0 || column >= PlaylistColumnCount) return;
    // Hiding leaves the section's old width in place, which is why shownColumnWidth checks
    // isColumnHidden rather than reading the width.
    if (width <= 0) {
        setColumnHidden(column, true);
        return;
    }
    // A positive width always unhides, so a column hidden earlier comes back at the new width.
    setColumnHidden(column, false);
    setColumnWidth(column, width);
}

int PlaylistView::shownColumnWidth(int column) const {
    return isColumnHidden(column) ? 0 : columnWidth(column);
}

void PlaylistView::setHotTracking(bool on) {
    // Tracking delivers moves with no button held, and WA_Hover gives the style a hover state for
    // the row under the pointer.
    setMouseTracking(on);
    viewport()->setAttribute(Qt::WA_Hover, on);
}

void PlaylistView::mousePressEvent(QMouseEvent* event) {
    // Emitted for every button before any other handling, including presses that then go on to
    // QTableView.
    emit mouseButtonPressed(event->button());
    if (event->button() == Qt::RightButton) {
        // As in a report list: a right press on an unselected row selects only that row; on a
        // selected row the selection stays, so it can be dragged with the right button.
        rightPressed_ = true;
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            if (!selectionModel()->isRowSelected(index.row(), QModelIndex()))
                selectionModel()->select(index,
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            // NoUpdate moves the current index to the pressed cell without changing the selection
            // chosen above.
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        }
        // Returning here keeps QTableView from starting its own selection or a rubber band for the
        // right button.
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void PlaylistView::mouseMoveEvent(QMouseEvent* event) {
    // Exact equality: with the right and left buttons both held, the move takes the ordinary path.
    if (event->buttons() == Qt::RightButton) {
        const int row = GetListItemFromPt(event->position().toPoint().y());
        emit rightDragMoved(row);
        event->accept();
        return;
    }
    emit otherMouseMove();
    QTableView::mouseMoveEvent(event);
}

void PlaylistView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // Only a release whose press this view saw emits a signal; the flag is cleared so the next
        // release without a press emits nothing.
        if (rightPressed_) {
            rightPressed_ = false;
            emit rightButtonReleased(GetListItemFromPt(event->position().toPoint().y()),
                                     event->globalPosition().toPoint());
        }
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
    // Emitted after the base class has handled the release, so the selection already shows the
    // click.
    if (event->button() == Qt::LeftButton) emit selectionTouched();
}

void PlaylistView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
    // Double-clicking below the last row gives rowAt's -1, which is emitted unchanged.
    emit doubleClickedRow(rowAt(event->position().toPoint().y()));
}

void PlaylistView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Insert:
            // Only plain Insert is taken; Shift+Insert and other combinations reach QTableView.
            if (event->modifiers() == Qt::NoModifier) {
                emit insertPressed();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Delete:
            if (event->modifiers() == Qt::NoModifier) {
                emit deletePressed();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit enterPressed();
            event->accept();
            return;
        case Qt::Key_Menu: {
            const QModelIndex current = currentIndex();
            // Without a current index the menu opens at (10, 10) of the viewport; visualRect is
            // also in viewport coordinates, hence mapToGlobal on the viewport.
            QPoint at = current.isValid() ? visualRect(current).center() : QPoint(10, 10);
            emit contextMenuKey(viewport()->mapToGlobal(at));
            event->accept();
            return;
        }
        default:
            break;
    }
    QTableView::keyPressEvent(event);
}

void PlaylistView::keyReleaseEvent(QKeyEvent* event) {
    QTableView::keyReleaseEvent(event);
    // Auto-repeat releases are skipped, so holding an arrow key emits once, on the final release.
    if (!event->isAutoRepeat()) emit selectionTouched();
}

bool PlaylistView::acceptsDrop(const QMimeData* data) const {
    // Our own drag is refused, and so is data that carries no URLs.
    return !internalDrag_ && data && data->hasUrls();
}

void PlaylistView::dragEnterEvent(QDragEnterEvent* event) {
    if (!acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void PlaylistView::dragMoveEvent(QDragMoveEvent* event) {
    if (!acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void PlaylistView::dropEvent(QDropEvent* event) {
    if (!acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        } else if (url.scheme().isEmpty() && !url.path().isEmpty()) {
            paths << url.path();
        }
    }
    event->setDropAction(Qt::CopyAction);
    // The drop is accepted even when no URL gave a path; nothing is emitted then.
    event->accept();
    if (!paths.isEmpty()) emit filesDropped(paths, GetListItemFromPt(event->position().toPoint().y()));
}

void PlaylistView::startDrag(Qt::DropActions) {
    if (list_.SelectedRows().empty()) return;
    // The hand-over list is filled as for any tool; the drag offers the same paths.
    list_.DestroyFileArray();
    list_.SaveFileArrayFromList(false);
    // exec runs its own event loop until the drop ends, so the flag covers exactly the drag's
    // lifetime.
    internalDrag_ = true;
    auto* drag = new QDrag(this);
    drag->setMimeData(selectionMimeData());
    // Only a copy is offered, so a drop elsewhere never asks this list to remove the rows.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    internalDrag_ = false;
}
