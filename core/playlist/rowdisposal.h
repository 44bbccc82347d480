#pragma once

#include <memory>
#include <vector>

#include "core/playlist/playlistrow.h"

// Frees removed rows. A big batch (a Remove of half of 100,000 rows, a New) is handed to
// one background thread, so the command returns as soon as the rows are out of the list;
// freeing 50,000 rows and their 350,000 texts waits on memory for tens of milliseconds.
// Small batches are freed at once. The rows are no longer reachable from the list when
// they are handed over, and their texts' reference counts are atomic, so a text still
// shared with a live row is safe.
void DisposeRows(std::vector<std::unique_ptr<PlaylistRow>> rows);

// Waits until every batch handed over so far is freed (for measurements and for exit).
void FinishRowDisposal();
