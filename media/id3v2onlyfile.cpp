/*
 * Both constructors check the first three bytes for "ID3"; if found, the tag is parsed at offset 0
 * and the audio start set just past it.
 */
#include "media/id3v2onlyfile.h"

#include <taglib/id3v2header.h>

Id3v2OnlyFile::Id3v2OnlyFile(TagLib::FileName name) : TagLib::File(name) { readTag(); }

Id3v2OnlyFile::Id3v2OnlyFile(TagLib::IOStream* stream) : TagLib::File(stream) { readTag(); }

void Id3v2OnlyFile::readTag() {
    if (!isOpen()) return;
    seek(0);
    if (readBlock(3) != TagLib::ByteVector("ID3", 3)) return;
    m_tag = std::make_unique<TagLib::ID3v2::Tag>(this, 0);
    m_audioStart = long(m_tag->header()->completeTagSize());
}
