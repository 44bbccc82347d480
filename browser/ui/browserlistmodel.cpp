/*
 * Shows the browser's pages in a three-column table: setPage swaps in all rows at once with a
 * model reset, and setRow replaces one row and signals its three cells. A row's look decides its
 * font and colour, its file flag decides the icon, and the header keeps the last non-empty page
 * header.
 */
#include "browser/ui/browserlistmodel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

BrowserListModel::BrowserListModel(QObject* parent)
    : QAbstractTableModel(parent),
      fileIcon_(QStringLiteral(":/browser/file16.png")),
      headerIcon_(QStringLiteral(":/browser/disc16.png")) {}

void BrowserListModel::setPage(const BrowserPage& page) {
    beginResetModel();
    rows_ = page.rows;
    // A page with an empty header keeps the previous one, which starts as "Filename".
    if (!page.header.isEmpty()) header_ = page.header;
    endResetModel();
    // Column 0's header text may have changed with the page, so the view is told to fetch it
    // again.
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

void BrowserListModel::setRow(int row, const PageRow& value) {
    if (row < 0 || row >= rows_.size()) return;
    rows_[row] = value;
    // Rows out of range are ignored; columns 0 to 2 cover every displayed cell of the row.
    emit dataChanged(index(row, 0), index(row, 2));
}

int BrowserListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int BrowserListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant BrowserListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return QVariant();
    const PageRow& row = rows_.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case 0:
                    return row.text;
                case 1:
                    return row.size;
                case 2:
                    return row.folder;
            }
            return QVariant();
        case Qt::FontRole:
            // Every look other than Plain gets a bold font; Title rows are also drawn red.
            if (row.look == RowLook::Plain) return QVariant();
            {
                QFont f;
                f.setBold(true);
                return f;
            }
        case Qt::ForegroundRole:
            if (row.look == RowLook::Title) return QBrush(QColor(200, 0, 0));
            return QVariant();
        case Qt::DecorationRole:
            // The file icon appears only in column 0, and only on rows marked as files.
            if (index.column() == 0 && row.file) return fileIcon_;
            return QVariant();
    }
    return QVariant();
}

QVariant BrowserListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return QVariant();
    if (role == Qt::DisplayRole) {
        switch (section) {
            case 0:
                return header_;
            case 1:
                return QStringLiteral("Size");
            case 2:
                return QStringLiteral("Folder");
        }
    }
    if (role == Qt::DecorationRole && section == 0) return headerIcon_;
    return QVariant();
}

Qt::ItemFlags BrowserListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
