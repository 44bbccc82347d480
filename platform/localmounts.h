#pragma once

#include <QStringList>

// The mounted local filesystems, for the walks that search "the whole computer". Network
// filesystems (nfs, nfs4, cifs, smb3, sshfs, fuse.sshfs, davfs, fuse.gvfsd-fuse, autofs) and
// virtual ones (proc, sysfs, devtmpfs, tmpfs, cgroup, overlay pseudo-mounts...) are left out.
// Tests hand the engine their own list, so no test walks the real disk.
class LocalMounts {
public:
    virtual ~LocalMounts() = default;
    // Mount points, without trailing "/" except the root "/" itself.
    virtual QStringList mountPoints() const = 0;
};

// The system's list, from QStorageInfo.
class SystemLocalMounts : public LocalMounts {
public:
    QStringList mountPoints() const override;
    // True for a filesystem type the walks of "every drive" leave out.
    static bool IsExcludedType(const QByteArray& type);
};
