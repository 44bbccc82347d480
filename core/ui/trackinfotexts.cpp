/*
 * Works out the track-info texts and the context caption for a selection summary, with separate
 * cases for nothing selected, one row and several rows. ContextCommand maps a caption chosen here
 * back to its command. CaptionScroller scrolls the file line and expects the caller to pass in, on
 * each tick, the line it returned on the last one.
 */
#include "core/ui/trackinfotexts.h"

#include "core/util/pathtext.h"
#include "media/mediarecords.h"

namespace {

bool IsMp3LikeType(int mediaType) {
    // MP3, Musepack and AAC can carry an ID3v2 tag with a picture.
    return mediaType == 1 || mediaType == 7 || mediaType == 8;
}

// The last component of a folder path, without the trailing "/".
QString LastFolderComponent(QString folder) {
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    // Trailing slashes are dropped, but a lone "/" is kept: "/music/rock/" gives "rock", "/" gives
    // "/", and a path with no slash comes back whole.
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 && folder.size() > 1 ? folder.mid(slash + 1) : folder;
}

}  // namespace

TrackInfoTexts InitialTrackInfo() {
    TrackInfoTexts t;
    t.FileLine = QStringLiteral("Welcome...");
    t.TitleLine = QStringLiteral("Click Add Items to get started or Help to view the documentation...");
    t.ArtistLine =
        QStringLiteral("[Karvon] Playlist Editor: build, tag, rename, convert and report your playlists.");
    t.ContextCaption = QStringLiteral("Add Items...");
    return t;
}

TrackInfoTexts ComputeTrackInfo(const ClickProps& selection, int rowCount, const MediaInfo* record,
                                int mediaType, bool hme) {
    TrackInfoTexts t;
    if (selection.SelectedCount == 0) {
        t.FileLine = QStringLiteral("Nothing selected...");
        t.ArtistLine = QStringLiteral("Click an Item to view the track info.");
        t.ContextCaption = QStringLiteral("Add Items...");
        return t;
    }
    if (selection.SelectedCount == 1) {
        if (!selection.AllExist) {
            t.FileLine = QStringLiteral("Invalid Path...");
            t.ArtistLine = QStringLiteral("because it is not pointed to correctly");
            // The title and artist lines read as one sentence, title first.
            t.TitleLine = QStringLiteral("This item requires relocating,");
            t.ContextCaption = QStringLiteral("Relocate File...");
            return t;
        }
        t.TryTagPicture = IsMp3LikeType(mediaType);
        t.ShowFolderImage = true;  // when no tag picture is shown
        t.Folder = GetFolderPath(selection.LastSelectedPath);
        // With no record both lines stay empty, which passes neither the N/A test nor the dash
        // test, so the caption becomes "Select in Folder...".
        const QString artist = record ? record->Artist : QString();
        const QString title = record ? record->Title : QString();
        t.ArtistLine = artist;
        t.TitleLine = title;
        const QString na = QStringLiteral("N/A");
        const QString dash = QStringLiteral("-");
        // "N/A" in both fields blanks the artist and replaces the title. Both fields being a dash
        // (unless hme is set) asks for tagging instead, and the two tests can never both hold.
        if (artist == na && title == na) {
            t.TitleLine = QStringLiteral("This file type does not support Tags...");
            t.ArtistLine.clear();
        }
        // When hme is set, an untagged track keeps its dash lines and gets "Select in Folder...".
        if (!hme && artist == dash && title == dash) {
            t.TitleLine = QStringLiteral("This track has no tag data...");
            t.ArtistLine = QStringLiteral("click edit tags to update...");
            t.ContextCaption = QStringLiteral("Tag File...");
        } else {
            t.ContextCaption = QStringLiteral("Select in Folder...");
        }
        t.FileLine = selection.LastSelectedName;
        return t;
    }
    // Several rows.
    const QString folder =
        selection.CommonFolder.isEmpty() ? QStringLiteral("My computer") : selection.CommonFolder;
    // For example, the common folder "/music/rock/" gives a file line of ProperCase("rock").
    t.FileLine = ProperCase(LastFolderComponent(folder));
    t.TitleLine = QString::number(selection.SelectedCount) + QStringLiteral(" tracks. All a member of:");
    t.ArtistLine = folder;
    // Selecting every row offers M3U creation, or relocation if any row is missing. A partial
    // selection offers encoding when every row is WAV and playing otherwise, or relocation with
    // warning texts when any row is missing.
    if (selection.SelectedCount == rowCount) {
        t.ContextCaption =
            selection.AllExist ? QStringLiteral("Create M3U's...") : QStringLiteral("Relocate Files...");
    } else if (selection.AllExist) {
        t.ContextCaption =
            selection.AllWav ? QStringLiteral("Encode Files...") : QStringLiteral("Play Selected...");
    } else {
        t.ContextCaption = QStringLiteral("Relocate Files...");
        t.FileLine = QStringLiteral("Invalid Path...");
        t.ArtistLine = QStringLiteral("Use the Repair playlist tool to relocate the folder/s");
        t.TitleLine = QStringLiteral("These item require relocating...");
    }
    t.ShowFolderImage = true;
    // Folder stays the raw CommonFolder, so it can be empty while the artist line shows "My
    // computer".
    t.Folder = selection.CommonFolder;
    return t;
}

std::optional<CommandId> ContextCommand(const QString& caption) {
    static const struct {
        const char* caption;
        CommandId command;
    } table[] = {
        {"Tag File...", CommandId::MEditId3},          {"Tag Items...", CommandId::MEditId3},
        {"Open Folder...", CommandId::MEditSelLoc},    {"Create M3U's...", CommandId::MToolsM3UWiz},
        {"Add Items...", CommandId::MEditAddDir},      {"Relocate Files...", CommandId::MRelocateAuto},
        {"Relocate File...", CommandId::Mreloc},       {"Select in Folder...", CommandId::MEditSelFol},
        {"Play Selected...", CommandId::MEditPlaySel}, {"Encode Files...", CommandId::MEditEncodeTool},
    };
    // Captions must match exactly, case included. "Relocate File..." and "Relocate Files..." lead
    // to different commands, while "Tag File..." and "Tag Items..." lead to the same one.
    for (const auto& entry : table)
        if (caption == QLatin1String(entry.caption)) return entry.command;
    return std::nullopt;
}

QString CaptionScroller::tick(const QString& line) {
    // An empty line means the last one has scrolled away; the remembered caption comes back whole
    // and the hold starts again.
    if (line.isEmpty()) {
        counter_ = 0;
        return remembered_;
    }
    // Ticks 1-320 return the line whole. Tick 321 raises the counter to 321 and drops the first
    // character, and from then on the test fails, so each tick drops one more character without
    // touching the counter.
    if (counter_ <= kHoldTicks) {
        ++counter_;  // counts up to 321 and then stays
        if (counter_ <= kHoldTicks) return line;
    }
    // A 20-character line empties after 20 shifting ticks, and the next tick refills it.
    return line.mid(1);
}
