#pragma once

// The loaded file behind AudioComponent, shared by its two source files only.

#include <taglib/tiostream.h>
#include <taglib/tstring.h>

#include <QString>
#include <memory>

#include "media/audiocomponent.h"
#include "media/id3v2onlyfile.h"
#include "media/mpegframeheader.h"
#include "media/riffreader.h"

namespace TagLib {
class File;
namespace MPEG {
class File;
}
namespace FLAC {
class File;
}
namespace RIFF::WAV {
class File;
}
namespace Ogg {
class XiphComment;
}
namespace Vorbis {
class File;
}
namespace ID3v2 {
class Tag;
}
}  // namespace TagLib

struct AudioComponent::State {
    QString path;
    int type = 0;
    // The open file under an MPEG reader (declared before file: it must outlive it).
    std::unique_ptr<TagLib::IOStream> stream;
    std::unique_ptr<TagLib::File> file;
    // The file's length, found on first use (asking costs system calls).
    mutable std::int64_t fileLength = -1;
    std::int64_t length() const;
    // Typed views of file (at most one is set).
    TagLib::MPEG::File* mpeg = nullptr;
    TagLib::FLAC::File* flac = nullptr;
    TagLib::Vorbis::File* vorbis = nullptr;
    TagLib::RIFF::WAV::File* wav = nullptr;
    Id3v2OnlyFile* raw = nullptr;
    // Facts read from the headers beside TagLib.
    MpegStreamStart mpegStart;
    MpegFrameCount mpegCount;  // frames counted in a varying stream without a header
    RiffWaveFormat riff;
    // The ID3v2 text frames the program reads, converted once per load on first use (a
    // playlist row reads some twenty of them, most absent).
    static constexpr int kTextFrameCount = 17;
    mutable bool id3v2TextsRead = false;
    mutable QString id3v2Texts[kTextFrameCount];
    // For types other than MPEG, the leading ID3v2 tag read on first use.
    mutable std::unique_ptr<Id3v2OnlyFile> lateId3v2;
    mutable bool lateId3v2Read = false;

    // The ID3v2 tag of the loaded file: MPEG's own (created when asked), else the one read
    // late; nullptr when there is none.
    TagLib::ID3v2::Tag* id3v2(bool create) const;
    TagLib::Ogg::XiphComment* xiph(int wantedType, bool create) const;
};

QString toQString(const TagLib::String& text);
TagLib::String toTString(const QString& text);
