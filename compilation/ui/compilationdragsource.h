#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QStringList>

class QMimeData;

// The finished compilation as one item that drags its root entries (files and folders) into
// burning software: text/uri-list with the copy action.
class CompilationDragSource : public QLabel {
    Q_OBJECT
public:
    explicit CompilationDragSource(QWidget* parent = nullptr);

    // Shows one item named name with the disc picture; paths are what a drag carries and
    // dragIcon its drag picture.
    void setItems(const QStringList& paths, const QString& name, const QImage& dragIcon);
    void clearItems();
    const QStringList& paths() const { return paths_; }
    // The data a drag carries; null when there is nothing to drag.
    QMimeData* makeMimeData() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QStringList paths_;
    QImage dragIcon_;
    QPoint pressed_;
};
