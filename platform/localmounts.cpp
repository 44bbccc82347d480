/*
 * Lists mount points from QStorageInfo, dropping volumes that are invalid or not ready and any
 * filesystem type on the exclusion list (except an overlay mounted at "/"), keeping each root path
 * once and returning them sorted.
 */
#include "platform/localmounts.h"

#include <QStorageInfo>

bool SystemLocalMounts::IsExcludedType(const QByteArray& type) {
    static const char* const kExcluded[] = {
        // network
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "davfs", "fuse.gvfsd-fuse", "autofs",
        // virtual
        "proc", "sysfs", "devtmpfs", "tmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs",
        "tracefs", "pstore", "bpf", "mqueue", "hugetlbfs", "configfs", "fusectl", "binfmt_misc", "efivarfs",
        "ramfs", "rpc_pipefs", "nsfs", "squashfs", "overlay"};
    // Types are compared exactly, so a type missing from the list, such as another FUSE variant,
    // is kept.
    for (const char* excluded : kExcluded)
        if (type == excluded) return true;
    return false;
}

QStringList SystemLocalMounts::mountPoints() const {
    QStringList points;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        const QString point = volume.rootPath();
        // A container's root is an overlay of its own: it is the disk there.
        if (IsExcludedType(volume.fileSystemType()) &&
            !(point == QStringLiteral("/") && volume.fileSystemType() == "overlay"))
            continue;
        // A path mounted more than once is listed once.
        if (!points.contains(point)) points << point;
    }
    // Sorting gives an order independent of the mount table's, with "/" first.
    points.sort();
    return points;
}
