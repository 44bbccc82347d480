#pragma once

#include <QFile>
#include <QTemporaryDir>

#include "browser/volumeprobe.h"
#include "testenv.h"

// A temporary "disc" folder: real audio files from the fixtures, small files of known
// length, sub-folders.
class TestDisc {
public:
    TestDisc() : dir_(QDir::tempPath() + QStringLiteral("/krvdisc-XXXXXX")) {}
    bool isValid() const { return dir_.isValid(); }
    // The disc's root, without a trailing "/".
    QString root() const { return dir_.path(); }
    QString path(const QString& relative) const { return root() + QLatin1Char('/') + relative; }
    bool add(const QString& relative, const QByteArray& bytes) {
        return TestEnv::writeFile(path(relative), bytes);
    }
    bool addFixture(const QString& relative, const QString& fixture) {
        TestEnv::writeFile(path(relative), QByteArray());
        QFile::remove(path(relative));
        return QFile::copy(TestEnv::fixture(fixture), path(relative));
    }

    // The sample compilation most tests browse:
    //   a.mp3 (4,000 bytes)  b.wav (fixture)  notes.txt  cover.jpg  .hidden/z.mp3
    //   Jazz/y.wav (20,000 bytes)  Rock/Track01.mp3 (fixture)  Rock/Track02.OGG (fixture)
    //   Rock/Live/x.flac (fixture)
    bool makeSample() {
        return add(QStringLiteral("a.mp3"), QByteArray(4000, 'a')) &&
               addFixture(QStringLiteral("b.wav"), QStringLiteral("stereo.wav")) &&
               add(QStringLiteral("notes.txt"), "notes") && add(QStringLiteral("cover.jpg"), "jpg") &&
               add(QStringLiteral(".hidden/z.mp3"), "z") &&
               add(QStringLiteral("Jazz/y.wav"), QByteArray(20000, 'y')) &&
               addFixture(QStringLiteral("Rock/Track01.mp3"), QStringLiteral("cbr_v2.mp3")) &&
               addFixture(QStringLiteral("Rock/Track02.OGG"), QStringLiteral("tagged.ogg")) &&
               addFixture(QStringLiteral("Rock/Live/x.flac"), QStringLiteral("tagged.flac"));
    }

private:
    QTemporaryDir dir_;
};

// A volume probe whose answer the test sets: "removing the disc" is one assignment.
class StubVolumeProbe : public VolumeProbe {
public:
    StubVolumeProbe() {
        state.readable = true;
        state.device = 42;
        state.mountPoint = QStringLiteral("/media/user/MYDISC");
        state.name = QStringLiteral("MYDISC");
    }
    VolumeState probe(const QString& root) override {
        asked << root;
        return state;
    }
    VolumeState state;
    QStringList asked;
};
