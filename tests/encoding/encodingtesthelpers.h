#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <vector>

// Shared by the encoding tests: WAV files made in memory, the fake encoders and the real
// programs.
namespace EncodingTest {

// A 16-bit PCM WAV of a sine (and a second one on the right channel), amplitude 0 to 1.
QByteArray SineWav(double seconds, int channels = 2, int rate = 44100, double amplitude = 0.5);
// The samples of a 16-bit PCM WAV file (interleaved), with its channels and rate.
struct WavData {
    int channels = 0;
    int rate = 0;
    std::vector<short> samples;
    bool valid() const { return channels > 0; }
};
WavData ReadWav(const QString& path);

// lame, flac and audiocv in a folder of their own, each a link to the fake encoder.
struct FakeEncoders {
    QTemporaryDir dir;
    QString lame, flac, audiocv, argvLog;
    FakeEncoders();
    // Each call so far: the program's name followed by its arguments.
    QList<QStringList> calls() const;
};

// Runs body in a child process whose files may not grow past limitBytes (as on a full
// disc; it holds for root too) and returns what body returned there.
bool RunWithFileSizeLimit(long limitBytes, const std::function<bool()>& body);

QString FakeEncoderProgram();
QString AudiocvProgram();
QString GoldenFolder();

}  // namespace EncodingTest
