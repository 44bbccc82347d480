#pragma once

#include <array>
#include <unordered_map>

#include <QItemSelectionModel>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/playlist/clickprops.h"
#include "core/playlist/playlistmodel.h"
#include "core/playlist/playlistoptions.h"
#include "core/util/existencecache.h"
#include "core/util/patharray.h"
#include "core/util/statusticker.h"

class MediaInfoService;
class Prompt;
struct MediaInfo;

// The one playlist and the values that live with it for the whole run: the rows (model)
// and their selection, the hand-over list FileArray, the selection summary ClickProps and
// the list-wide flags. Positions at this interface are 1-based, as the commands count
// them; 0 or less means "append" where a position is asked for.
//
// The list makes its rows through the media-information service and shows its progress in
// the window's message panel and progress window; all three are optional (a headless run such
// as krvple30 --list has no window). Commands get the other services (prompt, desktop shell,
// settings store) as parameters, never from the list.
class MainList : public QObject {
    Q_OBJECT
public:
    explicit MainList(QObject* parent = nullptr);
    ~MainList() override;

    void setMediaInfoService(MediaInfoService* media) { media_ = media; }
    void setStatusPanel(StatusPanel* panel) { status_ = panel; }
    void setProgressReporter(ProgressReporter* progress) { progress_ = progress; }
    StatusPanel* statusPanel() const { return status_; }

    PlaylistModel* model() { return &model_; }
    const PlaylistModel* model() const { return &model_; }
    // The view shows this selection model; the engine reads and sets the selection here.
    QItemSelectionModel* selectionModel() { return &selection_; }
    int count() const { return model_.count(); }
    // Full path of the row at a 1-based position.
    QString FullPath(int position) const { return model_.fullPath(position - 1); }

    // List-wide values.
    PathArray FileArray;               // full paths handed between rows, files and tools
    bool PlaylistChanged = false;      // rows differ from what was last loaded or saved
    QString CurrentPlaylistPath;       // the playlist the rows came from or were saved to
    int StatusUpdateInterval = 10000;  // files between two status messages; 50 after start-up
    QStringList MediaPatterns;         // supported file patterns, built once at start-up
    PlaylistOptions Options;

    static QString BaseCaption();  // "[Karvon] Playlist Editor v3.0B"
    // BaseCaption, followed by " [" file name "]" when there is a current playlist.
    QString WindowCaption() const;

    // Makes one row for the file at fileName, inserted at index (1-based; 0 or less
    // appends). "Original Order" is origIndex, or the row's own position when it is 0.
    void AddFile(const QString& fileName, int index, int origIndex);
    // A Command row (state 6) holding only the text cmd.
    void AddPLSCommand(const QString& cmd, int index);
    // Appends to FileArray, in list order, the full path of every row (all) or of every
    // selected row.
    void SaveFileArrayFromList(bool all);
    // Turns every path of FileArray into a row, in array order, starting at insertPoint
    // (1-based; past the end appends). Rows get "Original Order" = rows before + their
    // place in the array. The rows are built first and inserted in one block.
    void LoadFileArrayToList(int insertPoint);
    void DestroyFileArray() { FileArray.clear(); }

    const ClickProps& clickProps() const { return clickProps_; }
    // The existence cache the selection summary uses, for passes over the whole list.
    FolderExistenceCache& existenceCache() { return existence_; }
    void BuildClickProps();
    // Selects rows after + 1 .. last (1-based) without touching the others; then
    // UpdateSelectionViews.
    void SelectRange(int after, int last);
    // The refresh every command runs after changing rows or the selection. Inside a
    // RefreshScope it is held back and runs once, when the outermost scope ends.
    void UpdateSelectionViews();
    // Exchanges everything of rows i and j (1-based), then selects row j and asks the view
    // to scroll it into view. The selection of row i is left as it is.
    void SwapListItems(int i, int j);

    // Selected rows, 0-based and ascending, read from the selection ranges.
    std::vector<int> SelectedRows() const;
    // A flag per row, 1 for selected.
    std::vector<char> SelectionFlags() const;
    // The 0-based current (focused) row, -1 when there is none.
    int CurrentRow() const;

    // Builds the row for one path (reads the file's information, no list change).
    PlaylistRow MakeRow(const QString& fileName, int originalOrder);
    // The row for a path whose information was already read.
    PlaylistRow RowFromInfo(QStringView fileName, const MediaInfo& info, int originalOrder);
    // Shows text in the status bar's message panel, when there is one.
    void ShowStatus(const QString& text);

signals:
    // UpdateSelectionViews ran: the window refreshes menus, status panels, warning icons
    // and the track-info pane from clickProps().
    void selectionViewsUpdated();
    // A command wants the row (1-based) scrolled into view.
    void scrollToRowRequested(int position);
    // A pass over the rows starts (true) or ends (false): the window shows the busy pointer.
    void busyChanged(bool busy);
    // A playlist was written: the window adds it to the recent files and sets its caption.
    void playlistSaved(const QString& path);

private:
    friend class RefreshScope;
    void RefreshNow();

    // Merged, ascending runs of selected rows (first, last), 0-based.
    std::vector<std::pair<int, int>> SelectedRuns() const;
    bool SelectedRowExists(const PlaylistRow& row);
    int ReadMediaInfo(const QString& path, MediaInfo& info);
    const QString& Pooled(const QString& text);
    // The same for the text of one column: a row's text that equals the one before it in
    // that column (rows of one album follow each other) is shared without a lookup.
    const QString& Pooled(const QString& text, int column);
    // The Time and "HiddenLen" texts of a length in seconds, made once per length.
    struct LengthTexts {
        QString time;
        QString seconds;
    };
    const LengthTexts& TextsOfLength(std::int64_t seconds);
    void CountExtraction(const QString& fileName);

    PlaylistModel model_;
    QItemSelectionModel selection_;
    ClickProps clickProps_;
    MediaInfoService* media_ = nullptr;
    StatusPanel* status_ = nullptr;
    ProgressReporter* progress_ = nullptr;
    int refreshHold_ = 0;          // open RefreshScopes
    bool refreshPending_ = false;  // a refresh was asked for inside them
    int extractCount_ = 0;         // files since the last "Extracting file info: " message
    // Texts that repeat from row to row (folders, stream texts, artists, albums) are
    // shared between rows, which keeps a big list small.
    QSet<QString> pool_;
    std::unordered_map<std::int64_t, LengthTexts> lengthTexts_;
    std::array<QString, PlaylistColumnCount> lastPooled_;
    // Whether the selected rows' files exist, one stat per folder per summary; a file that
    // appears or vanishes behind the program's back shows at the next summary.
    FolderExistenceCache existence_;
};

// The notice every command gives on an empty list (nothing without a prompt).
void ShowNoItemsWarning(Prompt* prompt);
