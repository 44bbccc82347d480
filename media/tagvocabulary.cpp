/*
 * Holds two fixed name lists, each built on first use and kept for the whole run. Callers index
 * them by number. The order and spelling are what the numbers map to, so inserting, removing or
 * renaming an entry changes what stored numbers and names mean.
 */
#include "media/tagvocabulary.h"

// clang-format off

const QStringList& Id3v1GenreNames()
{
    // A function-local static is built once, on the first call, and C++ makes that first
    // initialisation thread-safe. Every caller gets a reference to the same list, so nothing is
    // copied. The list has a fixed end, so a caller must check a genre number against its size
    // before indexing.
    static const QStringList names = {
        "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop",
        "Jazz", "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock",
        "Techno", "Industrial", "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack",
        "Euro-Techno", "Ambient", "Trip Hop", "Vocal", "Jazz+Funk", "Fusion", "Trance",
        "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise",
        "Alt. Rock", "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop",
        "Instrumental Rock", "Ethnic", "Gothic", "Darkwave", "Techno-Industrial", "Electronic",
        "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta Rap",
        "Top 40", "Christian Rap", "Pop/Punk", "Jungle", "Native American", "Cabaret",
        "New Wave", "Phychedelic", "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal",
        "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock",
        "Folk", "Folk/Rock", "National Folk", "Swing", "Fast-Fusion", "Bebob", "Latin",
        "Revival", "Celtic", "Blue Grass", "Avantegarde", "Gothic Rock", "Progressive Rock",
        "Psychedelic Rock", "Symphonic Rock", "Slow Rock", "Big Band", "Chorus",
        "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera", "Chamber Music",
        "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam",
        "Club", "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul",
        "Freestyle", "Duet", "Punk Rock", "Drum Solo", "A Capella", "Euro-House", "Dance Hall",
        "Goa", "Drum & Bass", "Club-House", "Hardcore", "Terror", "indie", "Brit Pop",
        "Negerpunk", "Polsk Punk", "Beat", "Christian Gangsta Rap", "Heavy Metal",
        "Black Metal", "Crossover", "Comteporary Christian", "Christian Rock", "Merengue",
        "Salsa", "Trash Metal", "Anime", "JPop", "Synth Pop"};
    // The reference stays valid until the program ends.
    return names;
}

const QStringList& PictureTypeNames()
{
    // Built once on first use, like the genre list, and shared by reference. A picture-type number
    // from a file has to be range-checked against size() before it is used as an index.
    static const QStringList names = {
        "Other", "32*32 pixels file icon", "Other file icon", "Cover front", "Cover back",
        "Leaflet page", "Media ( label side of CD )", "Lead artist/solist", "Artist/Performer",
        "Conductor", "Band/Orchestra", "Composer", "Lyricist/text writer", "Recording Location",
        "During recording", "During performance", "Movie/video screen capture",
        "A bright coloured fish", "Illustration", "Band/artist logotype",
        "Publisher/Studio logotype"};
    return names;
}
// clang-format on
