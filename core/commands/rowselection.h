#pragma once

#include <QItemSelection>
#include <vector>

class PlaylistModel;
class QItemSelectionModel;

// Reading and writing the selection a whole row at a time.
//
// A selection of 100,000 scattered rows is 50,000 ranges, and several of Qt's selection
// operations compare every old range with every new one. These helpers keep every step
// linear: the selection is read once from its ranges, and a new selection is set by
// clearing the old one and selecting the new ranges into the empty selection, which is
// the one case the selection model handles without pairwise comparisons.

// One flag per row, 1 for selected.
std::vector<char> SelectedRowFlags(const QItemSelectionModel& selection, int rowCount);
// Selected rows, ascending.
std::vector<int> SelectedRowList(const QItemSelectionModel& selection, int rowCount);
// Whole-row ranges for the flagged rows, consecutive rows merged into one range.
QItemSelection RowRanges(const PlaylistModel& model, const std::vector<char>& flags);
// Makes exactly the flagged rows selected, leaving the current row alone.
void SetSelectedRows(QItemSelectionModel& selection, const PlaylistModel& model,
                     const std::vector<char>& flags);

// Puts the rows in the given order (order[newPosition] = old position) with the selection
// travelling with its rows; selectedBefore flags the rows selected before, by old position.
//
// The selection is lifted off for the layout change and set again afterwards in one
// step. Left on, every selected row would be a persistent index for the model to move,
// and Qt re-files moved persistent indexes in a way that slows down sharply (worse than
// quadratic in practice) with tens of thousands of them.
bool ReorderRows(PlaylistModel& model, QItemSelectionModel& selection, const std::vector<int>& order,
                 const std::vector<char>& selectedBefore);
// Removes the given rows (see PlaylistModel::removeRowList) the same way; the selected
// rows that stay remain selected.
void RemoveRows(PlaylistModel& model, QItemSelectionModel& selection, std::vector<int> rows,
                const std::vector<char>& selectedBefore);
