#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Tags are written in place (an audio file is too large to copy for each edit), and TagLib's
// file stream does not report a write that failed half-way: a full disc or a file-size limit
// leaves the file cut short while the save answers true. A SaveCheck is taken just before a
// save and tells afterwards whether the file ended as that save must leave it.
class SaveCheck {
public:
    enum Kind {
        KeepsEnd,       // the tag is at the start (ID3v2, FLAC): the file's last bytes stay
        EndsWithId3v1,  // an ID3v1 tag was written: the bytes before it keep their length
        KeepsEndThenId3v1,  // both tags in one save: the audio's last bytes stay, an ID3v1 tag follows
        DropsId3v1,     // an ID3v1 tag was removed
        KeepsDuration,  // Ogg: pages may be renumbered, but the stream keeps its length in time
    };

    SaveCheck() = default;
    // hadId3v1: the file ends with an ID3v1 tag now. durationMs: for KeepsDuration.
    static SaveCheck before(const QString& path, Kind kind, bool hadId3v1, std::int64_t durationMs);
    // True when the file, as loaded again after the save, is as the save must leave it.
    bool holdsAfter(const QString& path, bool hasId3v1, std::int64_t durationMs) const;

private:
    Kind kind_ = KeepsEnd;
    std::int64_t length_ = -1;  // the file's length before the save (-1: not known)
    bool hadId3v1_ = false;
    std::int64_t durationMs_ = 0;
    QByteArray end_;  // the file's last bytes before the save
};
