#pragma once

#include <QStyledItemDelegate>

// Draws the row's state icon (normal, missing, blue, green, red marker, command) in the
// first column and missing ("ghosted") rows dimmed, from the model's StateRole and GhostedRole.
class PlaylistDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
