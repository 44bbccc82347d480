/*
 * Stands in for the desktop: each call appends its argument to a public list or bumps a counter
 * and returns a value the test can preset, so assertions read the public fields afterwards.
 */
#pragma once

#include "platform/desktopshell.h"

#include <QMap>
#include <QStringList>

// Records every request instead of opening anything on the desktop.
class RecordingDesktopShell : public DesktopShell {
public:
    // The request is recorded even when openResult is false, so tests see attempted opens as well
    // as successful ones.
    bool open(const QString& pathOrUrl) override { opened << pathOrUrl; return openResult; }
    bool explore(const QString& folder) override { explored << folder; return true; }
    bool find() override { ++findCount; return true; }
    QString associatedProgram(const QString& file) override {
        asked << file;
        return associated;
    }
    // The file is ignored and the same icon name is always given.
    QString fileIconName(const QString&) override { return QStringLiteral("audio-x-generic"); }

    QStringList opened;
    QStringList explored;
    QStringList asked;
    int findCount = 0;
    bool openResult = true;
    QString associated;  // what associatedProgram answers
};
