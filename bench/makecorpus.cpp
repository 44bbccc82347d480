// Builds the benchmark corpus: N audio files in nested artist/album folders, copied from
// a few templates, each with its own tags (ID3v1 + ID3v2 on MP3, comments on Ogg and
// FLAC), every tenth MP3 with a 48 KB cover.
// Usage: makecorpus TEMPLATEDIR OUTDIR COUNT
#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty vector, because a failed stream gives an empty
// iterator range.
static std::vector<char> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: makecorpus TEMPLATEDIR OUTDIR COUNT\n");
        return 2;
    }
    const fs::path templates = argv[1];
    const fs::path out = argv[2];
    // std::stol throws on a COUNT that is not a number, which ends the program.
    const long count = std::stol(argv[3]);
    // The templates are cycled by i % 10: vbr_xing.mp3 takes three of every ten files,
    // cbr_info.mp3 takes two, and tone.wav takes one.
    const char* names[] = {"vbr_xing.mp3", "vbr_plain.mp3", "cbr_info.mp3", "cbr_plain.mp3",
                           "tone.ogg",     "tone.flac",     "vbr_xing.mp3", "cbr_info.mp3",
                           "tone.wav",     "vbr_xing.mp3"};
    const std::vector<char> cover = readAll(templates / "cover.jpg");
    // The cover is wrapped once and the same bytes are given to every MP3 that gets a picture.
    TagLib::ByteVector coverBytes(cover.data(), static_cast<unsigned>(cover.size()));

    for (long i = 0; i < count; ++i) {
        // For i = 437 the file is "Artist 2/Album 21/18 - Track 437 of the corpus.mp3", copied
        // from names[7], cbr_info.mp3.
        const std::string artist = "Artist " + std::to_string(i / 200);
        const std::string album = "Album " + std::to_string(i / 20);
        const std::string title = "Track " + std::to_string(i) + " of the corpus";
        const char* templ = names[i % 10];
        const std::string ext = fs::path(templ).extension().string();
        const fs::path dir = out / artist / album;
        fs::create_directories(dir);
        char number[16];
        std::snprintf(number, sizeof number, "%02ld", i % 20 + 1);
        const fs::path file = dir / (std::string(number) + " - " + title + ext);
        // Overwriting lets the tool run again over an existing corpus and replace its files.
        fs::copy_file(templates / templ, file, fs::copy_options::overwrite_existing);

        if (ext == ".mp3") {
            TagLib::MPEG::File f(file.c_str());
            // Passing true creates the tag if the copied template has none.
            f.ID3v2Tag(true)->setTitle(title);
            f.ID3v2Tag(true)->setArtist(artist);
            f.ID3v2Tag(true)->setAlbum(album);
            f.ID3v2Tag(true)->setTrack(static_cast<unsigned>(i % 20 + 1));
            f.ID3v1Tag(true)->setTitle(title);
            f.ID3v1Tag(true)->setArtist(artist);
            f.ID3v1Tag(true)->setAlbum(album);
            // Every i with i % 10 == 0 also picks names[0], so all covered files are vbr_xing.mp3
            // copies.
            if (i % 10 == 0) {
                auto* pic = new TagLib::ID3v2::AttachedPictureFrame;
                pic->setMimeType("image/jpeg");
                pic->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
                pic->setPicture(coverBytes);
                // The tag takes ownership of the frame that is added to it.
                f.ID3v2Tag(true)->addFrame(pic);
            }
            // AllTags writes both the ID3v1 and the ID3v2 tag.
            f.save(TagLib::MPEG::File::AllTags);
        } else if (ext == ".ogg") {
            TagLib::Ogg::Vorbis::File f(file.c_str());
            f.tag()->setTitle(title);
            f.tag()->setArtist(artist);
            f.tag()->setAlbum(album);
            f.save();
        } else if (ext == ".flac") {
            TagLib::FLAC::File f(file.c_str());
            f.xiphComment(true)->setTitle(title);
            f.xiphComment(true)->setArtist(artist);
            f.xiphComment(true)->setAlbum(album);
            f.save();
        }
    }
    return 0;
}
