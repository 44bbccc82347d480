/*
 * Builds the sample tag set in one pass: ImageBytes renders small encoded images, AddText, T and
 * AddPicture wrap the TagLib frame calls, and Write opens an existing MPEG file, fills both tags
 * and saves. The picture helpers are callable on their own, so a test can regenerate the same
 * images and compare them with what it reads back. Write only edits tags, so its file must already
 * hold MPEG audio, such as a copied fixture.
 */
#pragma once

// A rich MP3 for the tag editor's tests, written with TagLib itself: ID3v1 and an ID3v2.4 tag
// with every text field the editor shows, three comments, lyrics and three pictures (a JPEG
// front cover of 300x200, a PNG of type 0 and a JPEG back cover).

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/urllinkframe.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "core/util/pathbytes.h"

namespace RichMp3 {

// Fills the image with color and its top-left quarter with yellow before encoding it in format
// into memory; for 300x200 the yellow block is 150x100, so the picture is not one plain colour.
inline QByteArray ImageBytes(int width, int height, const char* format, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    // The temporary QPainter ends with this statement, so painting is complete before the image is
    // saved.
    QPainter(&image).fillRect(0, 0, width / 2, height / 2, Qt::yellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Adds one UTF-8 frame with the given four-character id; exactly four bytes of id are read, so
// shorter ids must not be passed.
inline void AddText(TagLib::ID3v2::Tag* tag, const char* id, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const TagLib::String value(utf8.constData(), TagLib::String::UTF8);
    // Ids starting with 'W' are ID3v2 URL link frames, which hold one URL instead of a text list,
    // so they need UrlLinkFrame; all other ids become text frames.
    if (id[0] == 'W') {
        auto* frame = new TagLib::ID3v2::UrlLinkFrame(TagLib::ByteVector(id, 4));
        frame->setUrl(value);
        tag->addFrame(frame);
        return;
    }
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(TagLib::ByteVector(id, 4), TagLib::String::UTF8);
    frame->setText(value);
    tag->addFrame(frame);
}

// Going through UTF-8 keeps characters beyond Latin-1, such as those in the rich title, intact on
// their way into TagLib.
inline TagLib::String T(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return TagLib::String(utf8.constData(), TagLib::String::UTF8);
}

// type is cast straight to TagLib's picture type, so 3 is the front cover, 4 the back cover and 0
// "Other" as in ID3v2; the tag takes over the frame once it is added.
inline void AddPicture(TagLib::ID3v2::Tag* tag, int type, const QByteArray& bytes, const char* mime) {
    auto* frame = new TagLib::ID3v2::AttachedPictureFrame();
    frame->setType(TagLib::ID3v2::AttachedPictureFrame::Type(type));
    frame->setMimeType(mime);
    frame->setPicture(TagLib::ByteVector(bytes.constData(), unsigned(bytes.size())));
    tag->addFrame(frame);
}

// The pictures written, by type.
inline QByteArray FrontCover() { return ImageBytes(300, 200, "JPEG", Qt::blue); }
inline QByteArray OtherPicture() { return ImageBytes(16, 16, "PNG", Qt::red); }
inline QByteArray BackCover() { return ImageBytes(40, 30, "JPEG", Qt::green); }

// Writes the tags into path (an MP3 copy). True when saved.
inline bool Write(const QString& path) {
    // PathToBytes gives the path in the byte form TagLib's constructor takes; a missing or
    // non-MPEG file is invalid, and Write returns false before changing anything.
    TagLib::MPEG::File file(PathToBytes(path).constData());
    if (!file.isValid()) return false;
    // The true argument makes TagLib create the tag when the file has none, so v1 and v2 are never
    // null here.
    TagLib::ID3v1::Tag* v1 = file.ID3v1Tag(true);
    v1->setTitle("Rich V1 Title");
    v1->setArtist("Rich V1 Artist");
    v1->setAlbum("Rich V1 Album");
    v1->setComment("V1 comment");
    v1->setYear(1997);
    v1->setTrack(9);
    v1->setGenreNumber(79);  // Hard Rock
    TagLib::ID3v2::Tag* v2 = file.ID3v2Tag(true);
    // ID3v2 says track 7 of 12 while ID3v1 says 9, and the titles differ, so a test can tell which
    // tag a shown value came from; TEXT holds a newline to exercise multi-line text.
    const std::pair<const char*, QString> texts[] = {
        {"TRCK", "07/12"},        {"TIT2", "Rich Title \u00e9\u4e2d"}, {"TPE1", "Rich Artist"},
        {"TALB", "Rich Album"},   {"TCOM", "Composer X"},             {"TOPE", "Original Y"},
        {"TCOP", "(c) Z"},        {"TENC", "Encoder Q"},              {"TCON", "Hard Rock"},
        {"TDRC", "2004"},         {"TEXT", "Writer\nsecond line"},    {"WOAF", "http://example.com/file"},
        {"WOAR", "https://example.com/artist"}, {"TPUB", "Publisher P"}, {"TIT1", "Category C"},
        {"TBPM", "128"},          {"TMED", "CD"}};
    for (const auto& [id, text] : texts) AddText(v2, id, text);
    // The three comments differ by description, one of them empty, so all three survive as
    // separate frames; the tab and the umlaut test escaping and encoding.
    const std::pair<QString, QString> comments[] = {
        {"", "First comment"}, {"second", "Second\tcomment"}, {"third", "Third \u00fc comment"}};
    for (const auto& [description, text] : comments) {
        auto* frame = new TagLib::ID3v2::CommentsFrame(TagLib::String::UTF8);
        frame->setLanguage("eng");
        frame->setDescription(T(description));
        frame->setText(T(text));
        v2->addFrame(frame);
    }
    auto* lyrics = new TagLib::ID3v2::UnsynchronizedLyricsFrame(TagLib::String::UTF8);
    lyrics->setLanguage("eng");
    // The lyrics keep a CRLF line ending, so tests see how line breaks are carried through.
    lyrics->setText(T("La la la\r\nsecond verse"));
    v2->addFrame(lyrics);
    AddPicture(v2, 3, FrontCover(), "image/jpeg");
    AddPicture(v2, 0, OtherPicture(), "image/png");
    AddPicture(v2, 4, BackCover(), "image/jpeg");
    // AllTags writes both ID3v1 and ID3v2, StripNone keeps any other tag already in the file, and
    // v4 saves the ID3v2 tag as version 2.4.
    return file.save(TagLib::MPEG::File::AllTags, TagLib::File::StripNone, TagLib::ID3v2::v4);
}

}  // namespace RichMp3
