#pragma once

#include <taglib/id3v2tag.h>
#include <taglib/tfile.h>

#include <memory>

// A file read only for a leading ID3v2 tag: AAC (ADTS) streams, for which TagLib has no
// reader, and Musepack files, whose TagLib reader skips an ID3v2 tag instead of reading it.
// It never writes.
class Id3v2OnlyFile : public TagLib::File {
public:
    explicit Id3v2OnlyFile(TagLib::FileName name);
    // Reads through stream, which the caller keeps open for the file's life.
    explicit Id3v2OnlyFile(TagLib::IOStream* stream);

    TagLib::Tag* tag() const override { return m_tag.get(); }
    TagLib::AudioProperties* audioProperties() const override { return nullptr; }
    bool save() override { return false; }

    TagLib::ID3v2::Tag* id3v2() const { return m_tag.get(); }
    // Where the audio starts: just after the tag, or 0.
    long audioStart() const { return m_audioStart; }

private:
    void readTag();

    std::unique_ptr<TagLib::ID3v2::Tag> m_tag;
    long m_audioStart = 0;
};
