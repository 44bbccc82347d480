#pragma once

#include "core/playlist/playlistmodel.h"

#include <QItemSelectionModel>

// What a list command works on: the rows, their selection and the list's changed flag.
// The commands take this rather than the whole main list so that they can be driven (and
// tested) over any model and selection pair.
struct ListTarget {
    PlaylistModel& model;
    QItemSelectionModel& selection;
    bool& playlistChanged;
};
