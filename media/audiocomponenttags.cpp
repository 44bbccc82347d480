// AudioComponent: the tag side (ID3v1, ID3v2 with lyrics, comments and pictures, Vorbis
// comments of Ogg and FLAC files) and the savers.

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v1genres.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/urllinkframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include <QFile>
#include <cstring>
#include <vector>

#include "core/util/pathbytes.h"
#include "core/util/safewrite.h"
#include "media/audiocomponent.h"
#include "media/audiocomponentstate.h"
#include "media/savecheck.h"

namespace {

// Pictures larger than this are refused rather than read into memory.
constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

// Chooses the narrowest encoding that holds the text: Latin-1 when every UTF-16 code unit is at
// most 0xFF, otherwise UTF-16. For example, "café" stays Latin-1, while any character above
// U+00FF, such as a CJK ideograph, switches the whole string to UTF-16.
TagLib::String::Type encodingFor(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0xFF) return TagLib::String::UTF16;
    return TagLib::String::Latin1;
}

// Frame identifiers as TagLib keys, made once: building a ByteVector per lookup costs more
// than the lookup itself, and every row of a playlist reads some twenty fields.
const TagLib::ByteVector& frameKey(const char* id) {
    // Each ID here is compared by its first four bytes only, so callers must pass at least four
    // readable bytes.
    static const char* const kIds[] = {"TRCK", "TIT2", "TPE1", "TALB", "TCOM", "TOPE", "TCOP",
                                       "TENC", "TCON", "TDRC", "TEXT", "WOAF", "WOAR", "TPUB",
                                       "TIT1", "TBPM", "TMED", "USLT", "COMM", "APIC"};
    // Built once, on first call, in the same order as kIds, so index i in both arrays names the
    // same frame.
    static const std::vector<TagLib::ByteVector> kKeys = [] {
        std::vector<TagLib::ByteVector> keys;
        for (const char* k : kIds) keys.emplace_back(k, 4);
        return keys;
    }();
    // A linear scan over twenty four-byte IDs; a match returns a reference to the cached key,
    // which stays valid for the life of the program.
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (std::memcmp(kIds[i], id, 4) == 0) return kKeys[i];
    // An ID outside the table is copied into a per-thread buffer, so the returned reference holds
    // only until the next unlisted ID is looked up on the same thread.
    thread_local TagLib::ByteVector other;
    other = TagLib::ByteVector(id, 4);
    return other;
}

// Collects the frames filed under one four-letter ID, in the tag's own order, keeping only those
// of the wanted class. A null tag or an absent ID gives an empty list, which lets callers index
// the result 1-based without a separate existence check.
template <typename FrameType>
std::vector<FrameType*> framesOf(const TagLib::ID3v2::Tag* tag, const char* id) {
    std::vector<FrameType*> out;
    if (!tag) return out;
    const auto& map = tag->frameListMap();
    const auto it = map.find(frameKey(id));
    if (it == map.end()) return out;
    for (TagLib::ID3v2::Frame* frame : it->second)
        if (auto* typed = dynamic_cast<FrameType*>(frame)) out.push_back(typed);
    return out;
}

// Filters the APIC frames by picture type; a negative type keeps them all, and that is how
// ID3v2LoadPicture takes the first picture whatever its kind.
std::vector<TagLib::ID3v2::AttachedPictureFrame*> picturesOf(const TagLib::ID3v2::Tag* tag, int type) {
    std::vector<TagLib::ID3v2::AttachedPictureFrame*> out;
    for (auto* frame : framesOf<TagLib::ID3v2::AttachedPictureFrame>(tag, "APIC"))
        if (type < 0 || int(frame->type()) == type) out.push_back(frame);
    return out;
}

// Recognises the image format from its leading signature bytes, for example data starting 0xFF
// 0xD8 is tagged image/jpeg; any other data gets only the bare "image/" prefix.
TagLib::String mimeTypeOf(const QByteArray& image) {
    if (image.startsWith("\xFF\xD8")) return "image/jpeg";
    if (image.startsWith("\x89PNG")) return "image/png";
    if (image.startsWith("GIF8")) return "image/gif";
    if (image.startsWith("BM")) return "image/bmp";
    return "image/";
}

// Writes the frame's raw picture bytes to fileName through WriteFileSafely and reports its result;
// a null frame writes nothing and fails.
bool writePicture(const TagLib::ID3v2::AttachedPictureFrame* frame, const QString& fileName) {
    if (!frame) return false;
    const TagLib::ByteVector data = frame->picture();
    return WriteFileSafely(fileName, QByteArrayView(data.data(), qsizetype(data.size())));
}

}  // namespace

// --- State ----------------------------------------------------------------------------------

TagLib::ID3v2::Tag* AudioComponent::State::id3v2(bool create) const {
    // For MPEG the tag comes from TagLib's MPEG file, and only there can create make a new one;
    // the raw view returns its parsed tag as it is.
    if (mpeg) return mpeg->ID3v2Tag(create);
    if (raw) return raw->id3v2();
    // Types other than 1's MPEG view and the raw view get a late tag only when a file is open and
    // the type is 7.
    if (!file || type != 7) return nullptr;
    if (!lateId3v2Read) {
        // The flag is set before the attempt, so a file whose tag fails to parse is read only once
        // per load and then stays nullptr.
        lateId3v2Read = true;
        try {
            lateId3v2 = std::make_unique<Id3v2OnlyFile>(PathToBytes(path).constData());
        } catch (...) {
            lateId3v2.reset();
        }
    }
    return lateId3v2 ? lateId3v2->id3v2() : nullptr;
}

TagLib::Ogg::XiphComment* AudioComponent::State::xiph(int wantedType, bool create) const {
    // The requested type must match the view that is set: 6 asks the Vorbis view and 4 the FLAC
    // view, and a view that TagLib found invalid yields no comment block.
    if (wantedType == 6 && vorbis && vorbis->isValid()) return vorbis->tag();
    if (wantedType == 4 && flac && flac->isValid()) return flac->xiphComment(create);
    return nullptr;
}

// --- ID3v1 ----------------------------------------------------------------------------------

namespace {
// ID3v1 is read and written only on MPEG files; every ID3v1 getter and setter below does nothing
// for other types.
TagLib::ID3v1::Tag* id3v1Of(const AudioComponent::State& s, bool create) {
    return s.mpeg ? s.mpeg->ID3v1Tag(create) : nullptr;
}
}  // namespace

bool AudioComponent::ExistsID3v1() const {
    try {
        // TagLib calls are wrapped so that a damaged file reads as having no ID3v1 tag rather than
        // throwing to the caller.
        return d->mpeg && d->mpeg->hasID3v1Tag();
    } catch (...) {
        return false;
    }
}

QString AudioComponent::GetID3v1GenreText() const {
    const int genre = ID3v1GenreID();
    // 255 is what ID3v1GenreID returns when there is no genre or no tag; it maps to an empty
    // string instead of a genre name.
    return genre == 255 ? QString() : toQString(TagLib::ID3v1::genre(genre));
}

int AudioComponent::GetID3v1Version() const {
    if (!ExistsID3v1()) return 0;
    // A track number can only be stored in the ID3v1.1 layout, so a track above zero reports 11
    // and no track reports 10.
    return ID3v1Track() > 0 ? 11 : 10;
}

QString AudioComponent::ID3v1Title() const {
    const auto* t = id3v1Of(*d, false);
    return t ? toQString(t->title()) : QString();
}

QString AudioComponent::ID3v1Artist() const {
    const auto* t = id3v1Of(*d, false);
    return t ? toQString(t->artist()) : QString();
}

QString AudioComponent::ID3v1Album() const {
    const auto* t = id3v1Of(*d, false);
    return t ? toQString(t->album()) : QString();
}

QString AudioComponent::ID3v1Comment() const {
    const auto* t = id3v1Of(*d, false);
    return t ? toQString(t->comment()) : QString();
}

QString AudioComponent::ID3v1Year() const {
    const auto* t = id3v1Of(*d, false);
    return t && t->year() > 0 ? QString::number(t->year()) : QString();
}

int AudioComponent::ID3v1GenreID() const {
    const auto* t = id3v1Of(*d, false);
    // With no tag this returns 255, the same value an unset genre has, so callers need not tell
    // the two apart.
    return t ? int(t->genreNumber()) : 255;
}

int AudioComponent::ID3v1Track() const {
    const auto* t = id3v1Of(*d, false);
    return t ? int(t->track()) : 0;
}

void AudioComponent::SetID3v1Title(const QString& text) {
    if (auto* t = id3v1Of(*d, true)) t->setTitle(toTString(text));
}

void AudioComponent::SetID3v1Artist(const QString& text) {
    if (auto* t = id3v1Of(*d, true)) t->setArtist(toTString(text));
}

void AudioComponent::SetID3v1Album(const QString& text) {
    if (auto* t = id3v1Of(*d, true)) t->setAlbum(toTString(text));
}

void AudioComponent::SetID3v1Comment(const QString& text) {
    if (auto* t = id3v1Of(*d, true)) t->setComment(toTString(text));
}

void AudioComponent::SetID3v1Year(const QString& text) {
    // The tag holds four digits; anything else is stored as no year.
    if (auto* t = id3v1Of(*d, true)) {
        bool ok = false;
        // Surrounding spaces are ignored: " 812 " stores 812, while "10000" or "abc" store 0.
        const uint year = text.trimmed().toUInt(&ok);
        t->setYear(ok && year <= 9999 ? year : 0);
    }
}

void AudioComponent::SetID3v1GenreID(int genre) {
    // Values outside 0..255 are stored as 255, the "no genre" value; for example -1 and 300 both
    // become 255.
    if (auto* t = id3v1Of(*d, true)) t->setGenreNumber(genre >= 0 && genre <= 255 ? uint(genre) : 255u);
}

void AudioComponent::SetID3v1Track(int track) {
    // An out-of-range track is stored as 0, which GetID3v1Version then reports as version 10.
    if (auto* t = id3v1Of(*d, true)) t->setTrack(track >= 0 && track <= 255 ? uint(track) : 0u);
}

// --- ID3v2 ----------------------------------------------------------------------------------

bool AudioComponent::ExistsID3v2() const {
    try {
        // For MPEG only a tag TagLib already found counts; for other types this may trigger the
        // one-time late read in State::id3v2.
        if (d->mpeg) return d->mpeg->hasID3v2Tag();
        return d->id3v2(false) != nullptr;
    } catch (...) {
        return false;
    }
}

namespace {
// The text frames the getters read, in the order of State::id3v2Texts.
const char* const kTextFrameIds[AudioComponent::State::kTextFrameCount] = {
    "TRCK", "TIT2", "TPE1", "TALB", "TCOM", "TOPE", "TCOP", "TENC", "TDRC",
    "TEXT", "WOAF", "WOAR", "TPUB", "TIT1", "TBPM", "TMED", "TCON"};

// Maps an ID to its slot in kTextFrameIds, or -1 when it is not one of the cached frames; only the
// first four bytes are compared.
int textFrameIndex(const char* id) {
    for (int i = 0; i < AudioComponent::State::kTextFrameCount; ++i)
        if (std::memcmp(kTextFrameIds[i], id, 4) == 0) return i;
    return -1;
}
}  // namespace

// IDs outside the cached set always read as empty, because the cache is the only source this
// getter uses.
QString AudioComponent::id3v2Text(const char* frameId) const {
    const int index = textFrameIndex(frameId);
    if (index < 0) return QString();
    // The first request fills every slot at once; later requests are array reads until
    // setId3v2Text or a reload clears the flag.
    if (!d->id3v2TextsRead) {
        d->id3v2TextsRead = true;
        for (QString& text : d->id3v2Texts) text.clear();
        const TagLib::ID3v2::Tag* tag = d->id3v2(false);
        // With no tag the flag stays set and every slot is left empty, so later calls return empty
        // without asking TagLib again.
        if (!tag) return QString();
        // One pass over the frames present; the first frame of an ID wins.
        for (const auto& entry : tag->frameListMap()) {
            // Keys that are not four bytes long, and IDs that map to an empty frame list, are
            // skipped.
            if (entry.first.size() != 4 || entry.second.isEmpty()) continue;
            const int slot = textFrameIndex(entry.first.data());
            // A frame's toString supplies the text, which also covers the WOAF and WOAR link
            // frames kept in the same cache.
            if (slot >= 0) d->id3v2Texts[slot] = toQString(entry.second.front()->toString());
        }
    }
    return d->id3v2Texts[index];
}

void AudioComponent::setId3v2Text(const char* frameId, const QString& text) {
    // Writing is limited to MPEG files; for other types the tag read late is left untouched.
    TagLib::ID3v2::Tag* tag = d->mpeg ? d->id3v2(true) : nullptr;
    if (!tag) return;
    // The cache is cleared so that the next id3v2Text call sees the new value.
    d->id3v2TextsRead = false;
    const TagLib::ByteVector id(frameId, 4);
    // Every frame with this ID is removed first, so the tag ends up holding at most one, and empty
    // text simply deletes the field.
    tag->removeFrames(id);
    if (text.isEmpty()) return;
    // IDs that begin with 'W' are URL links, which carry no encoding, so they need a different
    // frame class from text IDs.
    if (frameId[0] == 'W') {
        auto* link = new TagLib::ID3v2::UrlLinkFrame(id);
        link->setUrl(toTString(text));
        tag->addFrame(link);
        return;
    }
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, encodingFor(text));
    frame->setText(toTString(text));
    tag->addFrame(frame);
}

QString AudioComponent::ID3v2Genre() const {
    const TagLib::ID3v2::Tag* tag = d->id3v2(false);
    // Genre comes from TagLib's interpretation of the tag, not from the raw TCON cache used by
    // id3v2Text.
    return tag ? toQString(tag->genre()) : QString();
}

QString AudioComponent::ID3v2LyricText(int index) const {
    const auto frames = framesOf<TagLib::ID3v2::UnsynchronizedLyricsFrame>(d->id3v2(false), "USLT");
    // Indexes are 1-based; 0, negatives or values past the count give an empty string.
    if (index < 1 || index > int(frames.size())) return QString();
    return toQString(frames[size_t(index - 1)]->text());
}

bool AudioComponent::ID3v2Lyric(int index, const QString& language, const QString& description,
                                const QString& text) {
    TagLib::ID3v2::Tag* tag = d->mpeg ? d->id3v2(true) : nullptr;
    // Index is 1-based. An index past the existing count appends a new frame, so asking for 5 when
    // there are 2 creates a third frame, not a fifth.
    if (!tag || index < 1) return false;
    const auto frames = framesOf<TagLib::ID3v2::UnsynchronizedLyricsFrame>(tag, "USLT");
    TagLib::ID3v2::UnsynchronizedLyricsFrame* frame =
        index <= int(frames.size()) ? frames[size_t(index - 1)] : nullptr;
    // Empty text deletes the addressed frame, and still reports success when there was nothing to
    // delete.
    if (text.isEmpty()) {
        if (frame) tag->removeFrame(frame);
        return true;
    }
    if (!frame) {
        frame = new TagLib::ID3v2::UnsynchronizedLyricsFrame();
        tag->addFrame(frame);
    }
    // Description and text share one encoding, so a single character above 0xFF in either switches
    // both to UTF-16.
    frame->setTextEncoding(encodingFor(description + text));
    // The language is forced to exactly three Latin-1 bytes: "en" becomes "en " and "english"
    // becomes "eng".
    frame->setLanguage(language.toLatin1().left(3).leftJustified(3, ' ').constData());
    frame->setDescription(toTString(description));
    frame->setText(toTString(text));
    return true;
}

int AudioComponent::ID3v2Comments() const {
    return int(framesOf<TagLib::ID3v2::CommentsFrame>(d->id3v2(false), "COMM").size());
}

QString AudioComponent::ID3v2CommentDescription(int index) const {
    const auto frames = framesOf<TagLib::ID3v2::CommentsFrame>(d->id3v2(false), "COMM");
    if (index < 1 || index > int(frames.size())) return QString();
    return toQString(frames[size_t(index - 1)]->description());
}

QString AudioComponent::ID3v2CommentText(int index) const {
    const auto frames = framesOf<TagLib::ID3v2::CommentsFrame>(d->id3v2(false), "COMM");
    if (index < 1 || index > int(frames.size())) return QString();
    return toQString(frames[size_t(index - 1)]->text());
}

bool AudioComponent::ID3v2DeleteComments() {
    // Non-MPEG files fail even if they have a late ID3v2 tag; an MPEG file without a tag counts as
    // already cleared.
    TagLib::ID3v2::Tag* tag = d->mpeg ? d->id3v2(false) : nullptr;
    if (!d->mpeg) return false;
    if (tag) tag->removeFrames("COMM");
    return true;
}

bool AudioComponent::ID3v2Comment(int index, const QString& language, const QString& description,
                                  const QString& text) {
    TagLib::ID3v2::Tag* tag = d->mpeg ? d->id3v2(true) : nullptr;
    if (!tag || index < 1) return false;
    const auto frames = framesOf<TagLib::ID3v2::CommentsFrame>(tag, "COMM");
    // Same 1-based addressing as ID3v2Lyric, but empty text is stored as an empty comment rather
    // than deleting the frame.
    TagLib::ID3v2::CommentsFrame* frame = index <= int(frames.size()) ? frames[size_t(index - 1)] : nullptr;
    if (!frame) {
        frame = new TagLib::ID3v2::CommentsFrame();
        tag->addFrame(frame);
    }
    frame->setTextEncoding(encodingFor(description + text));
    frame->setLanguage(language.toLatin1().left(3).leftJustified(3, ' ').constData());
    frame->setDescription(toTString(description));
    frame->setText(toTString(text));
    return true;
}

bool AudioComponent::ID3v2LoadPicture(const QString& fileName) {
    try {
        const auto frames = picturesOf(d->id3v2(false), -1);
        // Writes the first picture in tag order, whatever its type; with no pictures it fails
        // without creating the file.
        return !frames.empty() && writePicture(frames.front(), fileName);
    } catch (...) {
        return false;
    }
}

bool AudioComponent::ID3v2LoadPictureWithType(const QString& fileName, int type) {
    // 0..20 is the range of picture types that ID3v2 defines; any other value fails before the tag
    // is touched.
    if (type < 0 || type > 20) return false;
    try {
        const auto frames = picturesOf(d->id3v2(false), type);
        return !frames.empty() && writePicture(frames.front(), fileName);
    } catch (...) {
        return false;
    }
}

bool AudioComponent::ID3v2SavePictureWithType(const QString& fileName, int type) {
    if (type < 0 || type > 20 || !d->mpeg) return false;
    try {
        QFile in(fileName);
        // Empty files, files that cannot be opened, and files larger than kMaxPictureBytes are
        // refused before anything is read.
        if (!in.open(QIODevice::ReadOnly) || in.size() <= 0 || in.size() > kMaxPictureBytes) return false;
        return ID3v2SetPictureWithType(in.readAll(), type);
    } catch (...) {
        return false;
    }
}

bool AudioComponent::ID3v2SetPictureWithType(const QByteArray& image, int type) {
    if (type < 0 || type > 20 || !d->mpeg || image.isEmpty() || image.size() > kMaxPictureBytes) return false;
    try {
        TagLib::ID3v2::Tag* tag = d->id3v2(true);
        // Every existing picture of this type is removed first, so a type holds one picture after
        // the call; pictures of other types stay.
        for (auto* old : picturesOf(tag, type)) tag->removeFrame(old);
        auto* frame = new TagLib::ID3v2::AttachedPictureFrame();
        frame->setMimeType(mimeTypeOf(image));
        frame->setType(TagLib::ID3v2::AttachedPictureFrame::Type(type));
        frame->setPicture(TagLib::ByteVector(image.constData(), unsigned(image.size())));
        tag->addFrame(frame);
        return true;
    } catch (...) {
        return false;
    }
}

bool AudioComponent::ID3v2DeletePictureFrame(int type) {
    if (type < 0 || type > 20 || !d->mpeg) return false;
    TagLib::ID3v2::Tag* tag = d->id3v2(false);
    // A missing tag makes picturesOf return an empty list, so the loop never dereferences a null
    // tag.
    for (auto* old : picturesOf(tag, type)) tag->removeFrame(old);
    return true;
}

// --- Vorbis comments ------------------------------------------------------------------------

QString AudioComponent::xiphText(int type, const char* key) const {
    const TagLib::Ogg::XiphComment* x = d->xiph(type, false);
    if (!x) return QString();
    const auto& map = x->fieldListMap();
    // Keys are looked up exactly as given; it is TagLib's XiphComment that stores field names, not
    // this code.
    const auto it = map.find(key);
    if (it == map.end() || it->second.isEmpty()) return QString();
    // Several values of one field (two ARTIST lines) show together, as TagLib joins them.
    return toQString(it->second.toString(" "));
}

void AudioComponent::setXiphText(int type, const char* key, const QString& text) {
    TagLib::Ogg::XiphComment* x = d->xiph(type, true);
    if (!x) return;
    // Empty text removes every value of the key; otherwise addField with replace set leaves one
    // value in place of all the old ones.
    if (text.isEmpty())
        x->removeFields(key);
    else
        x->addField(key, toTString(text), true);
}

QString AudioComponent::OggVendor() const {
    const TagLib::Ogg::XiphComment* x = d->xiph(6, false);
    return x ? toQString(x->vendorID()) : QString();
}

void AudioComponent::SetOggVendor(const QString&) {}

// --- Pictures of Ogg Vorbis and FLAC --------------------------------------------------------

namespace {

// The pictures of the loaded Ogg Vorbis or FLAC file; empty for other types.
TagLib::List<TagLib::FLAC::Picture*> XiphPictures(const AudioComponent::State& s) {
    // FLAC is checked first, and Vorbis pictures are used only when the Vorbis file has a comment
    // block.
    if (s.flac && s.flac->isValid()) return s.flac->pictureList();
    if (s.vorbis && s.vorbis->isValid() && s.vorbis->tag()) return s.vorbis->tag()->pictureList();
    return {};
}

}  // namespace

bool AudioComponent::XiphLoadPictureWithType(const QString& fileName, int type) {
    if (type < 0 || type > 20) return false;
    try {
        // The first picture of the wanted type is written and the loop stops; a throw from TagLib
        // or the writer falls through to false.
        for (TagLib::FLAC::Picture* picture : XiphPictures(*d)) {
            if (int(picture->type()) != type) continue;
            const TagLib::ByteVector data = picture->data();
            return WriteFileSafely(fileName, QByteArrayView(data.data(), qsizetype(data.size())));
        }
    } catch (...) {
    }
    return false;
}

bool AudioComponent::XiphSavePictureWithType(const QString& fileName, int type) {
    if (type < 0 || type > 20) return false;
    const bool flac = d->flac && d->flac->isValid();
    // The same precedence as XiphPictures decides which file gets the new picture: FLAC when it is
    // valid, otherwise Vorbis.
    const bool vorbis = d->vorbis && d->vorbis->isValid() && d->vorbis->tag();
    if (!flac && !vorbis) return false;
    try {
        QFile in(fileName);
        if (!in.open(QIODevice::ReadOnly) || in.size() <= 0 || in.size() > kMaxPictureBytes) return false;
        const QByteArray image = in.readAll();
        if (image.isEmpty()) return false;
        // Every old picture of this type is removed and deleted, through the container it came
        // from, before the new one is added.
        for (TagLib::FLAC::Picture* old : XiphPictures(*d)) {
            if (int(old->type()) != type) continue;
            if (flac)
                d->flac->removePicture(old, true);
            else
                d->vorbis->tag()->removePicture(old, true);
        }
        // The new picture is handed to the FLAC or Vorbis container, which then owns it.
        auto* picture = new TagLib::FLAC::Picture();
        picture->setType(TagLib::FLAC::Picture::Type(type));
        picture->setMimeType(mimeTypeOf(image));
        picture->setData(TagLib::ByteVector(image.constData(), unsigned(image.size())));
        if (flac)
            d->flac->addPicture(picture);
        else
            d->vorbis->tag()->addPicture(picture);
        return true;
    } catch (...) {
        return false;
    }
}

// --- Saving ---------------------------------------------------------------------------------

// TagLib writes through a buffered stream that stays open while the file is loaded, so
// another reader (a player, a copy, the next tool) could see the old bytes. Loading the
// file again closes the stream, which puts everything on disk, and leaves the component
// holding the file as it now is. A write that throws (a damaged file) is a failed write, and
// so is one that left the file otherwise than it must (cut short by a full disc or a size
// limit: TagLib's stream does not report that).
bool AudioComponent::finishSave(int checkKind, const std::function<bool()>& write) {
    // The check records the file's state before writing, ID3v1 presence and duration included, so
    // holdsAfter can compare against it.
    const auto kind = SaveCheck::Kind(checkKind);
    const SaveCheck check = SaveCheck::before(d->path, kind, ExistsID3v1(), durationMs());
    bool written = false;
    try {
        written = write();
    } catch (...) {
        written = false;
    }
    // Path and type are copied out of the state before load is called with them, so the arguments
    // stay valid even if load replaces that state.
    const QString path = d->path;
    const int type = d->type;
    // The reload runs even when the write failed, so the component always ends up holding what is
    // now on disk.
    const bool reloaded = load(type, path);
    // Success needs all three: the write returned true, the reload worked, and the chosen check
    // still holds on the reloaded file.
    return written && reloaded && check.holdsAfter(path, ExistsID3v1(), durationMs());
}

std::int64_t AudioComponent::durationMs() const {
    try {
        // Only the Vorbis view supplies a duration; every other type reports 0, and so does a
        // throw from TagLib.
        const TagLib::AudioProperties* p = d->vorbis ? d->vorbis->audioProperties() : nullptr;
        return p ? std::int64_t(p->lengthInMilliseconds()) : 0;
    } catch (...) {
        return 0;
    }
}

bool AudioComponent::SaveID3v1ToFile(const QString& fileName) {
    // The MPEG view is dereferenced only after isLoaded(1, fileName) passes; a read-only file is
    // refused before any write is tried.
    if (!isLoaded(1, fileName) || d->mpeg->readOnly()) return false;
    return finishSave(SaveCheck::EndsWithId3v1, [&] {
        // Only the ID3v1 tag is written, and StripNone leaves any ID3v2 tag on disk as it is.
        return d->mpeg->save(TagLib::MPEG::File::ID3v1, TagLib::File::StripNone, TagLib::ID3v2::v3,
                             TagLib::File::DoNotDuplicate);
    });
}

bool AudioComponent::RemoveID3v1FromFile(const QString& fileName) {
    if (!isLoaded(1, fileName) || d->mpeg->readOnly()) return false;
    // Stripping is verified by DropsId3v1, which compares the ID3v1 presence recorded before the
    // write with the reloaded file.
    return finishSave(SaveCheck::DropsId3v1, [&] { return d->mpeg->strip(TagLib::MPEG::File::ID3v1); });
}

bool AudioComponent::SaveID3v2ToFile(const QString& fileName) {
    if (!isLoaded(1, fileName) || d->mpeg->readOnly()) return false;
    return finishSave(SaveCheck::KeepsEnd, [&] {
        // ID3v2.3: what most players on every system read.
        return d->mpeg->save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v3,
                             TagLib::File::DoNotDuplicate);
    });
}

bool AudioComponent::SaveMpegTagsToFile(const QString& fileName, bool id3v1, bool id3v2) {
    if ((!id3v1 && !id3v2) || !isLoaded(1, fileName) || d->mpeg->readOnly()) return false;
    // The two flags form the TagLib tag mask: both give ID3v1|ID3v2, and only id3v2 gives ID3v2
    // alone.
    const int tags = (id3v1 ? int(TagLib::MPEG::File::ID3v1) : 0) | (id3v2 ? int(TagLib::MPEG::File::ID3v2) : 0);
    // The check follows the mask: ID3v2 alone uses KeepsEnd, both tags use KeepsEndThenId3v1, and
    // ID3v1 alone uses EndsWithId3v1.
    const auto check = !id3v1 ? SaveCheck::KeepsEnd : id3v2 ? SaveCheck::KeepsEndThenId3v1 : SaveCheck::EndsWithId3v1;
    return finishSave(check, [&] {
        return d->mpeg->save(tags, TagLib::File::StripNone, TagLib::ID3v2::v3, TagLib::File::DoNotDuplicate);
    });
}

bool AudioComponent::RemoveID3v2FromFile(const QString& fileName) {
    if (!isLoaded(1, fileName) || d->mpeg->readOnly()) return false;
    return finishSave(SaveCheck::KeepsEnd, [&] { return d->mpeg->strip(TagLib::MPEG::File::ID3v2); });
}

bool AudioComponent::SaveOggtoFile(const QString& fileName) {
    // Besides being loaded as type 6, the Vorbis file must be valid and writable, or nothing is
    // saved.
    if (!isLoaded(6, fileName) || !d->vorbis->isValid() || d->vorbis->readOnly()) return false;
    return finishSave(SaveCheck::KeepsDuration, [&] { return d->vorbis->save(); });
}

bool AudioComponent::RemoveOGGFromFile(const QString& fileName) {
    if (!isLoaded(6, fileName) || !d->vorbis->isValid() || d->vorbis->readOnly()) return false;
    return finishSave(SaveCheck::KeepsDuration, [&] {
        // Every comment field is cleared, then the emptied block is saved; the duration check runs
        // against the Vorbis stream.
        d->vorbis->tag()->removeAllFields();
        return d->vorbis->save();
    });
}

bool AudioComponent::SaveFLACCommentsToFile(const QString& fileName) {
    // FLAC comments are saved with the KeepsEnd check, after confirming the FLAC file is valid and
    // writable.
    if (!isLoaded(4, fileName) || !d->flac->isValid() || d->flac->readOnly()) return false;
    return finishSave(SaveCheck::KeepsEnd, [&] { return d->flac->save(); });
}
