/*
 * Checks the disc in two stages: the volume holding the root must still be readable and have the
 * device and mount point remembered at the scan, and only then is the first listed file looked
 * for.
 */
#include "browser/disccheck.h"

#include <sys/stat.h>

#include <QFile>
#include <cerrno>

VolumeState DiscCheck::remember(const QString& root) {
    root_ = root;
    remembered_ = probe_.probe(root);
    return remembered_;
}

DiscState DiscCheck::check(const QString& firstFile) {
    const VolumeState now = probe_.probe(root_);
    // If remember() was never called, remembered_.readable is false, so every check reports
    // Unreadable.
    if (!now.readable || !remembered_.readable || now.device != remembered_.device ||
        now.mountPoint != remembered_.mountPoint)
        return DiscState::Unreadable;
    struct stat st {};
    if (::stat(QFile::encodeName(firstFile).constData(), &st) == 0) return DiscState::Present;
    // Only a missing path gives FileMissing; any other stat error counts as the disc being gone.
    return errno == ENOENT || errno == ENOTDIR ? DiscState::FileMissing : DiscState::Unreadable;
}
