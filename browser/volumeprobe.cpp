/*
 * Probes the root in order: its status, that it is a folder, and that it can be opened for
 * listing; any failure returns readable false with device 0 and empty texts, and only a root
 * passing all three gets its device id and mount data.
 */
#include "browser/volumeprobe.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QStorageInfo>

VolumeState StorageVolumeProbe::probe(const QString& root) {
    VolumeState state;
    if (root.isEmpty()) return state;
    const QByteArray encoded = QFile::encodeName(root);
    struct stat st {};
    if (::stat(encoded.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return state;
    // A taken-out disc often fails only when its folder is listed.
    DIR* dir = ::opendir(encoded.constData());
    if (!dir) return state;
    ::closedir(dir);
    state.readable = true;
    state.device = std::uint64_t(st.st_dev);
    const QStorageInfo storage(root);
    // An invalid storage info leaves the mount point and name empty, and the disc check compares
    // an empty mount point like any other.
    if (storage.isValid()) {
        state.mountPoint = storage.rootPath();
        state.name = storage.name();
    }
    return state;
}
