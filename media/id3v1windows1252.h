#pragma once

#include <taglib/id3v1tag.h>

// ID3v1 texts as single-byte Windows-1252, the code page the tags of this program's
// Windows-made files carry (TagLib reads them as Latin-1, which turns quotes, dashes and
// the euro sign into control characters). Characters outside it are written as "?".
class Id3v1Windows1252 : public TagLib::ID3v1::StringHandler {
public:
    TagLib::String parse(const TagLib::ByteVector& data) const override;
    TagLib::ByteVector render(const TagLib::String& text) const override;

    // Makes TagLib use it for every ID3v1 tag (once; the handler lives for the program).
    static void install();
};
