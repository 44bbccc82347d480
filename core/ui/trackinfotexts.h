#pragma once

#include <QString>
#include <optional>

#include "core/commands/commandid.h"
#include "core/playlist/clickprops.h"

struct MediaInfo;

// What the track-info pane shows for a selection (UpdateTrackInfo), worked out without
// widgets so that every case can be tested on its own.
struct TrackInfoTexts {
    QString FileLine;        // lblTIfilename (bold, blue)
    QString TitleLine;       // lblTItitle
    QString ArtistLine;      // lblTIartist
    QString ContextCaption;  // cmdTIfunction
    // One existing MP3, Musepack or AAC row: try the ID3v2 picture before the folder picture.
    bool TryTagPicture = false;
    // Show the first picture of Folder (after a failed tag picture, or for several rows).
    bool ShowFolderImage = false;
    QString Folder;
};

// The pane before anything was selected at start-up.
TrackInfoTexts InitialTrackInfo();

// selection: the summary after BuildClickProps; rowCount: rows in the list. record is the media
// record of LastSelectedPath (needed only when one existing row is selected; null otherwise);
// mediaType its media type code (MediaInfoService::MediaTypeFromExtension). hme: Menu/HME.
TrackInfoTexts ComputeTrackInfo(const ClickProps& selection, int rowCount, const MediaInfo* record,
                                int mediaType, bool hme);

// The command a context caption runs, none for an unknown caption. "Relocate Files..." runs
// MRelocateAuto, "Encode Files..." the encoder tool MEditEncodeTool.
std::optional<CommandId> ContextCommand(const QString& caption);

// The track-info file line's scroller: every 50 ms tick; a refilled line stands whole
// for 320 ticks, then loses its first character each tick; an empty line is refilled with the
// remembered caption and the count starts again.
class CaptionScroller {
public:
    static constexpr int kHoldTicks = 320;
    // The caption remembered by the last UpdateSelectionViews.
    void remember(const QString& caption) { remembered_ = caption; }
    const QString& remembered() const { return remembered_; }
    // One tick over the shown line; returns the line to show.
    QString tick(const QString& line);
    int counter() const { return counter_; }

private:
    QString remembered_;
    int counter_ = 0;
};
