#include "core/playlist/mainlist.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "core/playlist/mediareadahead.h"
#include "core/util/fileio.h"
#include "core/util/listprocessing.h"
#include "core/util/mediapatterns.h"
#include "core/util/pathtext.h"
#include "core/util/stringprocessing.h"
#include "media/mediainfoservice.h"
#include "media/mediarecords.h"
#include "platform/prompt.h"

namespace {

constexpr int kMajorVersion = 3;
constexpr int kMinorVersion = 0;
constexpr qsizetype kPoolLimit = 200000;

}  // namespace

MainList::MainList(QObject* parent)
    : QObject(parent), MediaPatterns(BuildMediaPatterns(false)), selection_(&model_) {}

MainList::~MainList() = default;

QString MainList::BaseCaption() {
    return QStringLiteral("[Karvon] Playlist Editor v%1.%2B").arg(kMajorVersion).arg(kMinorVersion);
}

QString MainList::WindowCaption() const {
    if (CurrentPlaylistPath.isEmpty()) return BaseCaption();
    return BaseCaption() + QStringLiteral(" [") + GetFileName(CurrentPlaylistPath) + QStringLiteral("]");
}

void MainList::ShowStatus(const QString& text) {
    if (status_) status_->showStatus(text);
}

const QString& MainList::Pooled(const QString& text) {
    if (pool_.size() > kPoolLimit) pool_.clear();
    return *pool_.insert(text);
}

const QString& MainList::Pooled(const QString& text, int column) {
    QString& last = lastPooled_[std::size_t(column)];
    if (last.size() == text.size() && last == text) return last;
    last = Pooled(text);
    return last;
}

const MainList::LengthTexts& MainList::TextsOfLength(std::int64_t seconds) {
    if (lengthTexts_.size() > std::size_t(kPoolLimit)) lengthTexts_.clear();
    auto [at, added] = lengthTexts_.try_emplace(seconds);
    if (added) at->second = {FormatDuration(double(seconds)), QString::number(seconds)};
    return at->second;
}

int MainList::ReadMediaInfo(const QString& path, MediaInfo& info) {
    if (media_) return media_->GetMediaInfo(path, info);
    // Without the media service a row still shows where the file is and how big it is.
    const QString absolute = MediaInfoService::ResolveEntryPath(path);
    info.FileName = GetFileName(absolute);
    info.Folder = GetFolderPath(absolute);
    info.Extension = GetFileExtension(info.FileName).toLower();
    info.Exists = QFileInfo(absolute).isFile();
    info.FileSize = info.Exists ? GetFileSize(absolute) : 0;
    return info.Exists ? 1 : 0;
}

PlaylistRow MainList::MakeRow(const QString& fileName, int originalOrder) {
    MediaInfo info;
    ReadMediaInfo(fileName, info);
    return RowFromInfo(fileName, info, originalOrder);
}

PlaylistRow MainList::RowFromInfo(QStringView fileName, const MediaInfo& info, int originalOrder) {
    CountExtraction(info.FileName);
    PlaylistRow row;
    row.texts[ColFilename] = info.FileName;
    const LengthTexts& length = TextsOfLength(info.Duration);
    row.texts[ColTime] = length.time;
    row.texts[ColSize] = FormatFileSize(info.FileSize);
    row.texts[ColPath] = Pooled(info.Folder, ColPath);
    if (info.FileSize != 0) {
        row.texts[ColId] = Pooled(info.TypeText, ColId);
        row.texts[ColLayer] = Pooled(info.Layer, ColLayer);
        row.texts[ColBitrate] = Pooled(info.Bitrate, ColBitrate);
        row.texts[ColSamplerate] = Pooled(info.SampleRate, ColSamplerate);
        row.texts[ColMode] = Pooled(info.Mode, ColMode);
        // setText() would read the numbers back from these texts.
        row.texts[ColHiddenLen] = length.seconds;
        row.seconds = info.Duration;
        row.texts[ColHiddenSize] = QString::number(info.FileSize);
        row.bytes = info.FileSize;
        row.texts[ColOriginalOrder] = QString::number(originalOrder);
        row.texts[ColTitle] = info.Title;
        row.texts[ColArtist] = Pooled(info.Artist, ColArtist);
        row.texts[ColAlbum] = Pooled(info.Album, ColAlbum);
        row.state = RowNormal;
    } else if (FileNameHasExtension(fileName)) {
        // Missing, unreadable or empty: an empty file looks exactly like a missing one.
        row.state = RowMissing;
        row.ghosted = true;
    } else {
        row.state = RowCommand;
    }
    return row;
}

void MainList::CountExtraction(const QString& fileName) {
    if (++extractCount_ >= StatusUpdateInterval) {
        ShowStatus(QStringLiteral("Extracting file info: ") + fileName);
        extractCount_ = 0;
    }
}

void MainList::AddFile(const QString& fileName, int index, int origIndex) {
    const int position = (index <= 0 || index > count()) ? count() + 1 : index;
    model_.insertRow(position - 1, MakeRow(fileName, origIndex != 0 ? origIndex : position));
}

void MainList::AddPLSCommand(const QString& cmd, int index) {
    const int position = (index <= 0 || index > count()) ? count() + 1 : index;
    PlaylistRow row;
    row.texts[ColFilename] = cmd;
    row.state = RowCommand;
    model_.insertRow(position - 1, std::move(row));
}

void MainList::SaveFileArrayFromList(bool all) {
    emit busyChanged(true);
    if (all) {
        // Copying a path is quick; waiting for a row and its texts to come from memory is
        // not: they are asked for a batch at a time.
        const int n = count();
        FileArray.reserve(FileArray.size() + n);
        for (int start = 0; start < n; start += PlaylistModel::kPathBatch) {
            const int end = std::min(n, start + PlaylistModel::kPathBatch);
            model_.fetchPathTexts(start, end);
            for (int r = start; r < end; ++r) FileArray << model_.row(r).fullPath();
        }
    } else {
        for (int r : SelectedRows()) FileArray << model_.fullPath(r);
    }
    emit busyChanged(false);
}

void MainList::LoadFileArrayToList(int insertPoint) {
    const int before = count();
    const int total = int(FileArray.size());
    if (total == 0) return;
    const int position = (insertPoint <= 0 || insertPoint > before) ? before + 1 : insertPoint;
    emit busyChanged(true);
    if (progress_) progress_->begin(QStringLiteral("Reading audio file data..."), total);
    // The rows come out in array order with arrival numbers before + place in the array,
    // exactly as if each path had been inserted at the same position from the last one
    // back; building them first and inserting one block keeps a big add linear.
    std::vector<PlaylistRow> rows;
    rows.reserve(std::size_t(total));
    // The progress window repaints on every step: a step per half percent is as smooth to
    // the eye and costs a few hundred repaints instead of one per file.
    const int step = std::max(1, total / 200);
    int nextStep = 0;
    const auto showProgress = [&](int done) {
        if (!progress_ || done < nextStep) return;
        progress_->setValue(done);
        nextStep = done + step;
    };
    if (media_ && total >= MediaReadAhead::kMinimumPaths) {
        // Reading the files is nearly all of the time: helper reader threads take files
        // while this one makes the rows, in array order, of the answers already there. This
        // thread reads with a read-only reader of its own too (the service's own adapter
        // keeps its files open for writing).
        MediaReadAhead::Reader reader(media_);
        const MediaInfoCache::LookupRun lookups(reader.service().cache());
        MediaReadAhead::ReadAll(
            FileArray, [&reader](const QString& path, MediaInfo& info) { reader.read(path, info); },
            [&](int i, MediaReadAhead::Result& r) {
                if (r.failed) return;  // one unreadable path must not cost the others their rows
                try {
                    rows.push_back(RowFromInfo(FileArray.view(i), r.info, before + i + 1));
                } catch (...) {
                }
            },
            showProgress,
            media_);
    } else {
        for (int i = 0; i < total; ++i) {
            showProgress(i);
            try {
                rows.push_back(MakeRow(FileArray.at(i), before + i + 1));
            } catch (...) {
                // One unreadable path must not cost the others their rows.
            }
        }
    }
    model_.insertRowBlock(position - 1, std::move(rows));
    if (media_ && media_->cache()) media_->cache()->flush();
    if (progress_) {
        progress_->setValue(total);
        progress_->end();
    }
    emit busyChanged(false);
}

std::vector<char> MainList::SelectionFlags() const {
    std::vector<char> flags(std::size_t(count()), 0);
    for (const QItemSelectionRange& range : selection_.selection()) {
        const int top = std::max(range.top(), 0);
        const int bottom = std::min(range.bottom(), count() - 1);
        for (int r = top; r <= bottom; ++r) flags[std::size_t(r)] = 1;
    }
    return flags;
}

std::vector<std::pair<int, int>> MainList::SelectedRuns() const {
    // Merge the ranges instead of asking row by row: a select-all of 100,000 rows is one
    // range.
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& range : selection_.selection()) {
        const int top = std::max(range.top(), 0);
        const int bottom = std::min(range.bottom(), count() - 1);
        if (top <= bottom) ranges.emplace_back(top, bottom);
    }
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int, int>> runs;
    for (const auto& range : ranges) {
        if (!runs.empty() && range.first <= runs.back().second + 1)
            runs.back().second = std::max(runs.back().second, range.second);
        else
            runs.push_back(range);
    }
    return runs;
}

std::vector<int> MainList::SelectedRows() const {
    std::vector<int> rows;
    for (const auto& [top, bottom] : SelectedRuns())
        for (int r = top; r <= bottom; ++r) rows.push_back(r);
    return rows;
}

int MainList::CurrentRow() const {
    const QModelIndex current = selection_.currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool MainList::SelectedRowExists(const PlaylistRow& row) {
    return existence_.exists(row.text(ColPath), row.text(ColFilename), &row.existsMemo);
}

namespace {

bool SameText(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

}  // namespace

void MainList::BuildClickProps() {
    ClickProps& p = clickProps_;
    const QString keptCommonFolder = p.CommonFolder;
    p = ClickProps();
    p.CommonFolder = keptCommonFolder;

    // The totals are kept by the model as rows change; only the rows above the current
    // row and the selected rows are visited here.
    p.TotalSeconds = double(model_.totalSeconds());
    p.TotalBytes = double(model_.totalBytes());
    const int current = CurrentRow();
    if (current < 0) {
        p.SecondsBeforeFocus = p.TotalSeconds;
    } else {
        std::int64_t before = 0;
        for (int r = 0; r < current && r < count(); ++r) before += model_.row(r).seconds;
        p.SecondsBeforeFocus = double(before);
    }

    // Rows of one folder give GetCommonFolder the same answer whatever their file names
    // (as long as a name holds no separator), so one path per run of a folder stands for
    // the run: 100,000 selected rows in 5,000 folders are 5,000 paths, not 100,000.
    QStringList folderPaths;
    const QString* lastFolder = nullptr;
    int missing = 0;
    int lastSelected = -1;
    std::int64_t seconds = 0, bytes = 0;
    unsigned types = NameMp3 | NameOgg | NameWav | NameFlac;  // the types every selected row so far has
    existence_.beginRound();
    for (const auto& [top, bottom] : SelectedRuns()) {
        for (int r = top; r <= bottom; ++r) {
            // The work per row is small next to a wait for memory: ask for the rows a few
            // steps ahead early.
            if (r + PlaylistModel::kRowsAhead <= bottom) model_.prefetchRow(r + PlaylistModel::kRowsAhead);
            const PlaylistRow& row = model_.row(r);
            ++p.SelectedCount;
            seconds += row.seconds;
            bytes += row.bytes;
            lastSelected = r;
            types &= row.nameFacts;
            if (!SelectedRowExists(row)) {
                p.AllExist = false;
                ++missing;
            }
            const QString& folder = row.text(ColPath);
            if (!lastFolder || !SameText(folder, *lastFolder) || (row.nameFacts & NameHasSeparator)) {
                folderPaths << row.fullPath();
                lastFolder = &folder;
            }
        }
    }
    p.SelectedSeconds = double(seconds);
    p.SelectedBytes = double(bytes);
    p.AllMp3 = types & NameMp3;
    p.AllOgg = types & NameOgg;
    p.AllWav = types & NameWav;
    p.AllFlac = types & NameFlac;
    p.AllOneType = p.AllWav || p.AllMp3 || p.AllOgg || p.AllFlac;
    if (lastSelected >= 0) p.LastSelectedPath = model_.fullPath(lastSelected);
    if (!p.LastSelectedPath.isEmpty()) {
        p.LastSelectedName = ProperCase(FileNameWithoutExtension(GetFileName(p.LastSelectedPath)));
    }
    p.AllMissing = (missing == p.SelectedCount);
    if (p.SelectedCount > 0) p.CommonFolder = GetCommonFolder(folderPaths);

    if (Options.PROMPTMISS && !p.AllExist)
        ShowStatus(QStringLiteral("The selection contains missing items..."));
    else
        ShowStatus(QString());
}

void MainList::UpdateSelectionViews() {
    if (refreshHold_ > 0) {
        refreshPending_ = true;
        return;
    }
    RefreshNow();
}

void MainList::RefreshNow() {
    BuildClickProps();
    // Set before the window reads the summary, so the encoder estimate never sees a
    // stale value.
    clickProps_.SelectedSecondsWhole = RoundHalfEven(clickProps_.SelectedSeconds);
    emit selectionViewsUpdated();
}

void MainList::SelectRange(int after, int last) {
    const int top = std::max(after, 0);
    const int bottom = std::min(last, count()) - 1;
    if (top <= bottom) {
        const QItemSelection range(model_.index(top, 0), model_.index(bottom, PlaylistColumnCount - 1));
        selection_.select(range, QItemSelectionModel::Select);
    }
    UpdateSelectionViews();
}

void ShowNoItemsWarning(Prompt* prompt) {
    if (!prompt) return;
    // A line feed, not the CR of old: Qt's message box shows a lone CR as a space.
    prompt->warning(QStringLiteral("The function cannot be performed because there are no Playlist items!") +
                    QLatin1Char('\n') +
                    QStringLiteral("Use Drag and Drop or 'Add Item' to add files/folders/m3us to the list."));
}

void MainList::SwapListItems(int i, int j) {
    if (i < 1 || j < 1 || i > count() || j > count()) return;
    model_.swapRows(i - 1, j - 1);
    selection_.select(model_.index(j - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    emit scrollToRowRequested(j);
}
