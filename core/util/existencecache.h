#pragma once

#include <QSet>
#include <QString>
#include <cstdint>
#include <string>
#include <unordered_map>

// Answers PathExists(folder + name) for the many files of a few folders with one stat per
// folder per round instead of one per file: a selection summary of 100,000 rows in 5,000
// folders costs 5,000 stats, not 100,000.
//
// Each folder's names are listed once and kept with the folder's identity and times; a
// round re-lists only the folders whose modification or change time moved (a file created,
// deleted or renamed in a folder moves its time). A listing taken while the folder's time
// is still too recent to tell apart from a change in the same clock tick is taken again in
// the next round. Names that are symbolic links, carry wildcards or separators, and folders
// that are relative or cannot be listed are asked of the file system every time, so every
// answer is what PathExists would say at the start of the round.
class FolderExistenceCache {
public:
    // Starts a round: every folder is looked at again (one stat) when it is first asked about.
    void beginRound();
    // folder is a "Path" text (absolute, ending in "/"); name a "Filename" text. memo, when
    // given, keeps the answer with the caller's row (0 = none yet; the caller resets it to
    // 0 whenever the texts change): while the folder's listing stands, the row's answer
    // costs no look at its name.
    bool exists(const QString& folder, const QString& name, std::uint32_t* memo = nullptr) {
        // The next row of the folder asked about last, already looked at this round: a
        // folder that is gone, or an answer the row keeps, needs no call.
        if (last_ && last_->round == round_ && folder.constData() == lastFolder_.constData() &&
            folder.size() == lastFolder_.size()) {
            if (!last_->present) return false;
            if (memo && last_->serial != 0 && (*memo >> 1) == last_->serial) return *memo & 1u;
        }
        return lookAndCheck(folder, name, memo);
    }
    void clear();

private:
    struct Folder {
        std::uint64_t round = 0;   // the round in which the folder was last looked at
        std::uint32_t serial = 0;  // of the listing, unique among all listings; 0 = none
        bool present = false;      // the folder itself could be stat'ed
        bool listed = false;       // names holds a usable listing
        bool settled = false;      // the listing is older than the folder's last change
        std::uint64_t device = 0, inode = 0;
        std::int64_t modified = 0, changed = 0;  // nanoseconds
        QSet<QString> names;                     // entries that exist (symbolic links excepted)
        QSet<QString> links;                     // symbolic links: their target is checked every time
    };
    struct Hash {
        std::size_t operator()(const QString& s) const { return qHash(s); }
    };

    // The folder's entry, looked at once this round; nullptr for a folder text that is not
    // absolute or does not end in "/" (those are asked of the file system every time).
    Folder* look(const QString& folder);
    bool lookAndCheck(const QString& folder, const QString& name, std::uint32_t* memo);
    void refresh(Folder& f, const QString& folder);
    // The folder's file-system name, valid until the next call.
    const char* encodedPath(const QString& folder);

    std::unordered_map<QString, Folder, Hash> folders_;
    std::uint64_t round_ = 1;
    // The folder asked about last; rows of one folder share their "Path" text, so a run of
    // them needs no hash lookup.
    QString lastFolder_;
    bool lastKnown_ = false;
    Folder* last_ = nullptr;
    std::string pathBuffer_;
};
