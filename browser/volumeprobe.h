#pragma once

#include <QString>
#include <cstdint>

// What can be learnt about the volume that holds the browser's root.
struct VolumeState {
    bool readable = false;     // the root is a folder that can be listed
    std::uint64_t device = 0;  // the file system the root lies on
    QString mountPoint;        // where that volume is mounted ("/media/user/MYDISC")
    QString name;              // the volume's label, "" when it has none
};

// Looks at the volume that holds a folder. The disc check asks it every 20 seconds; tests
// give a stub that "removes" the disc.
class VolumeProbe {
public:
    virtual ~VolumeProbe() = default;
    virtual VolumeState probe(const QString& root) = 0;
};

// The real probe: the folder's own status and the mount table (QStorageInfo).
class StorageVolumeProbe : public VolumeProbe {
public:
    VolumeState probe(const QString& root) override;
};
