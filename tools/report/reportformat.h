#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "tools/report/reportitem.h"
#include "tools/report/reportsettings.h"

// Builds the blocks of one report, HTML or text, from the settings and the rows' values.
// Every block is written followed by CR LF; lines inside blocks end with CR LF.
class ReportFormat {
public:
    // relativeBase (no trailing "/"), when set, takes the place of the items' common folder
    // in RelativeMode: folders and links are then relative to that folder.
    ReportFormat(const ReportSettings& settings, const QStringList& items, const QString& relativeBase = QString());

    const QString& commonFolder() const { return commonFolder_; }
    QString firstBlock() const;
    // The row's block; the first row's block begins with the table opening or header.
    QString rowBlock(const ReportItem& item);
    // The summary and the closing tags (with the table opening when no row came).
    QString lastBlock(const QDateTime& now);

private:
    QString htmlFirstBlock() const;
    QString textFirstBlock() const;
    QString htmlTableOpening() const;
    QString textHeader() const;
    QString cellOpening(int row) const;
    QString htmlRow(const ReportItem& item, int row) const;
    QString textRow(const ReportItem& item) const;
    QString summary(const QDateTime& now) const;
    QString font(int size) const;
    QString takeOpening();

    ReportSettings s_;
    bool html_;
    std::vector<int> columns_;  // the column numbers in use, in position order
    QString commonFolder_;
    QString title_, description_, delimiter_, dashes_;
    mutable QString cellFont_, linkFont_;  // the font tags of every row's cells, made at the first row
    bool timeInUse_ = false, sizeInUse_ = false, openingWritten_ = false;
    int rows_ = 0;
    bool durationMissing_ = false, fileMissing_ = false;
    std::int64_t totalSeconds_ = 0, totalBytes_ = 0;
};
