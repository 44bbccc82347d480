#pragma once

#include <QStringList>
#include <QTableView>

class MainList;

// The playlist list "ListView1": a report view of MainList's model and selection with
// fixed-height rows, the six state icons in the first column and missing rows drawn dimmed.
// It turns mouse, keyboard and drag-and-drop input into signals and does no file I/O and no
// list command itself.
class PlaylistView : public QTableView {
    Q_OBJECT
public:
    explicit PlaylistView(MainList& list, QWidget* parent = nullptr);

    // GetListItemFromPt: the 0-based index of the first row whose rectangle spans the
    // viewport's vertical position y; the row count when no row does. Only y is used.
    int GetListItemFromPt(int y) const;
    // True while rows of this list are being dragged out (drops are ignored meanwhile).
    bool internalDrag() const { return internalDrag_; }
    // The mime data a drag of the selected rows offers: text/uri-list of their full paths (in
    // list order) and the plain-text paths, one a line.
    QMimeData* selectionMimeData() const;
    // Fixed row height for the present font.
    void updateRowHeight();
    // Column widths and visibility: width 0 hides the column.
    void setColumnWidthOrHide(int column, int width);
    // The width a column shows (0 when hidden).
    int shownColumnWidth(int column) const;
    // Hot tracking of the row under the pointer.
    void setHotTracking(bool on);

signals:
    // A file list was dropped (not our own rows): the local paths in dropped order and the row
    // under the drop point (GetListItemFromPt).
    void filesDropped(const QStringList& paths, int rowUnderPointer);
    void doubleClickedRow(int row);  // 0-based
    void enterPressed();             // Play Selected
    void insertPressed();            // Add Items
    void deletePressed();            // Remove Items
    // A left click or a key release: the selection views are due.
    void selectionTouched();
    // Any button pressed over the list (RightDragMover::ButtonPressed); left also hides the
    // quick-launch palette.
    void mouseButtonPressed(Qt::MouseButton button);
    // The mouse moved with only the right button held, over the row GetListItemFromPt gives.
    void rightDragMoved(int row);
    // The mouse moved with any other button state.
    void otherMouseMove();
    // The right button was released (row under the pointer; global position for a menu).
    void rightButtonReleased(int row, const QPoint& globalPos);
    // A header was clicked: 0-based column (PlaylistColumn).
    void headerClicked(int column);
    // The keyboard's menu key: a context menu at globalPos.
    void contextMenuKey(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    bool acceptsDrop(const QMimeData* data) const;

    MainList& list_;
    bool internalDrag_ = false;
    bool rightPressed_ = false;
};
