#pragma once

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/playlist/playlistcolumns.h"

// The state number of a row; it is also the number of the row's icon.
enum PlaylistRowState : int {
    RowNormal = 1,   // file found when the row was made
    RowMissing = 2,  // not found (or empty) and its name has an extension; drawn ghosted
    RowBlue = 3,     // user markers
    RowGreen = 4,
    RowRed = 5,
    RowCommand = 6,  // a player command, or a missing name without extension
};

// "HiddenLen"/"HiddenSize" read as whole numbers: the whole part of a decimal number,
// 0 for an empty or unreadable text.
std::int64_t WholeNumberFromText(const QString& text);

// What the selection summary needs to know of a "Filename" text, read once when the text
// changes instead of on every summary.
enum RowNameFact : std::uint8_t {
    NameMp3 = 1,  // the lower-cased extension is ".mp3"
    NameOgg = 2,
    NameWav = 4,
    NameFlac = 8,
    NameHasSeparator = 16,  // "/" or "\\" in the name
    NameAscii = 32,         // every character below 0x80: as many UTF-8 bytes as characters
};
std::uint8_t ReadNameFacts(const QString& fileName);

// One playlist entry: the fifteen column texts, the state and the ghosted flag. The
// selected flag lives in the list's selection model. The seconds and bytes of
// "HiddenLen"/"HiddenSize" are kept as numbers as well, so totals never parse text.
struct PlaylistRow {
    // The numbers a selection summary reads come first, in the row's first cache line with
    // "Filename", so a pass over many rows touches as little memory as it can.
    std::int64_t seconds = 0;
    std::int64_t bytes = 0;
    std::uint8_t state = RowNormal;
    bool ghosted = false;
    // Kept by the model: RowNameFact flags of "Filename", and the last answer of the
    // list's existence check for this row (see FolderExistenceCache), 0 when unknown.
    std::uint8_t nameFacts = 0;
    mutable std::uint32_t existsMemo = 0;
    std::array<QString, PlaylistColumnCount> texts;

    const QString& text(int column) const { return texts[std::size_t(column)]; }
    // Sets a column text; the numeric caches follow "HiddenLen" and "HiddenSize".
    void setText(int column, const QString& value) {
        texts[std::size_t(column)] = value;
        if (column == ColHiddenLen)
            seconds = WholeNumberFromText(value);
        else if (column == ColHiddenSize)
            bytes = WholeNumberFromText(value);
    }
    // "Path" followed by "Filename": the form in which entries leave the list.
    // Built in one allocation: saving 100,000 rows makes 100,000 of these.
    QString fullPath() const {
        const QString& folder = texts[ColPath];
        const QString& name = texts[ColFilename];
        QString path(folder.size() + name.size(), Qt::Uninitialized);
        QChar* out = path.data();
        std::copy_n(folder.constData(), folder.size(), out);
        std::copy_n(name.constData(), name.size(), out + folder.size());
        return path;
    }
    // Called by the model whenever texts may have changed.
    void refreshFacts() {
        nameFacts = ReadNameFacts(texts[ColFilename]);
        existsMemo = 0;
    }
};
