#pragma once

#include <QStringList>

// The two vocabularies of the tag world, in the program's own spelling (odd spellings
// included, because files and settings written by the program carry them).

// 148 ID3v1 genre names; position n is genre number n.
const QStringList& Id3v1GenreNames();
// 21 ID3v2 picture-type names; position n is picture type n.
const QStringList& PictureTypeNames();
