#pragma once

#include <QAbstractTableModel>
#include <QIcon>

#include "browser/browserpage.h"

// The visible list: the rows of the page shown, in three columns (the page's own header,
// "Size" and "Folder"). Bold rows, red title rows and the small icon of file rows.
class BrowserListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit BrowserListModel(QObject* parent = nullptr);

    void setPage(const BrowserPage& page);
    // One row of the page changed in place.
    void setRow(int row, const PageRow& value);
    const PageRow& pageRow(int row) const { return rows_.at(row); }
    QString header() const { return header_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<PageRow> rows_;
    QString header_ = QStringLiteral("Filename");
    QIcon fileIcon_;
    QIcon headerIcon_;
};
