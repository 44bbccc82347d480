#pragma once

#include <QString>

#include "browser/volumeprobe.h"

// What the disc check finds.
enum class DiscState {
    Present,      // the first file of the list can be reached
    FileMissing,  // the disc can be read, but the file is gone
    Unreadable,   // the disc is gone: the root cannot be read or lies on another volume now
};

// Tells whether the disc the browser started from is still there. An ejected disc on this
// system often leaves its mount folder behind, empty or holding whatever lies beneath, so
// the volume that holds the root is remembered at the scan and must still be the same.
class DiscCheck {
public:
    explicit DiscCheck(VolumeProbe& probe) : probe_(probe) {}

    // Remembers the volume that holds root now and returns what the probe saw.
    VolumeState remember(const QString& root);
    // Compares the volume with the remembered one, then looks for firstFile.
    DiscState check(const QString& firstFile);

private:
    VolumeProbe& probe_;
    QString root_;
    VolumeState remembered_;
};
