#pragma once

#include "core/commands/listtarget.h"
#include "core/commands/rowselection.h"

#include <QAbstractItemModelTester>
#include <QStringList>
#include <memory>

// A small list for the command tests: rows named "1".."n" in /music/, a selection model
// over them and the changed flag, with the model checked by QAbstractItemModelTester
// through every change. Positions at this interface are 1-based, as the commands count.
struct ListFixture {
    PlaylistModel model;
    QItemSelectionModel selection{&model};
    bool changed = false;
    std::unique_ptr<QAbstractItemModelTester> tester;

    explicit ListFixture(int rows = 0) {
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        std::vector<PlaylistRow> block;
        for (int i = 1; i <= rows; ++i) block.push_back(Row(QString::number(i)));
        model.insertRowBlock(0, std::move(block));
    }

    static PlaylistRow Row(const QString& name, const QString& folder = QStringLiteral("/music/")) {
        PlaylistRow r;
        r.setText(ColFilename, name);
        r.setText(ColPath, folder);
        return r;
    }

    ListTarget target() { return ListTarget{model, selection, changed}; }

    void select(const QList<int>& positions) {
        std::vector<char> flags(std::size_t(model.count()), 0);
        for (int p : positions) flags[std::size_t(p - 1)] = 1;
        SetSelectedRows(selection, model, flags);
    }
    QList<int> selected() const {
        QList<int> out;
        for (int r : SelectedRowList(selection, model.count())) out << r + 1;
        return out;
    }
    // The "Filename" texts in list order, joined by ",".
    QString names() const {
        QStringList out;
        for (const PlaylistRow& r : model.rows()) out << r.text(ColFilename);
        return out.join(u',');
    }
    QString column(int column) const {
        QStringList out;
        for (const PlaylistRow& r : model.rows()) out << r.text(column);
        return out.join(u',');
    }
};
