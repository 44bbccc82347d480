/*
 * Implements the shared helpers: a 16-bit PCM WAV built in memory, a parser that reads one back,
 * links that make the fake encoder answer as lame, flac and audiocv, a reader for its call log,
 * and a forked run under a file-size limit. The FakeEncoders constructor sets KRV_FAKE_ARGV, so
 * every later call of the fake appends one line that calls() splits on the byte 0x1F. SineWav
 * writes the same header fields that ReadWav looks for, so a written SineWav reads back with its
 * channels, rate and samples.
 */
#include "encodingtesthelpers.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <csignal>

namespace EncodingTest {

bool RunWithFileSizeLimit(long limitBytes, const std::function<bool()>& body) {
    const pid_t child = ::fork();
    // A failed fork counts as failure, the same as body returning false.
    if (child < 0) return false;
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child, so body sees the failure and can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are equal, so the child cannot raise its own limit.
        rlimit limit{rlim_t(limitBytes), rlim_t(limitBytes)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // _exit skips exit handlers and static destructors in the forked copy of the test process;
        // a false body becomes exit code 3.
        _exit(body() ? 0 : 3);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    // Only a normal exit with 0 counts as true; exit 3 or death by a signal gives false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// These paths come from macros defined when the tests are built.
QString FakeEncoderProgram() { return QStringLiteral(KRV_FAKE_ENCODER); }
QString AudiocvProgram() { return QStringLiteral(KRV_AUDIOCV); }
QString GoldenFolder() { return QStringLiteral(KRV_ENCODING_GOLDEN); }

QByteArray SineWav(double seconds, int channels, int rate, double amplitude) {
    // Rounded to whole frames: 1.0 s at 44100 Hz is 44100 frames, and with 2 channels of 2 bytes
    // that is 176400 data bytes.
    const qint64 frames = qint64(std::llround(seconds * rate));
    const qint64 dataBytes = frames * channels * 2;
    QByteArray bytes;
    // 44 bytes of RIFF, fmt and data headers come before the samples.
    bytes.reserve(int(44 + dataBytes));
    auto put32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    };
    auto put16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    };
    bytes += "RIFF";
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data, 176436
    // for the example above.
    put32(quint32(36 + dataBytes));
    bytes += "WAVEfmt ";
    // A 16-byte fmt body with format 1, plain PCM.
    put32(16);
    put16(1);
    put16(quint16(channels));
    put32(quint32(rate));
    // Byte rate and block align: 44100 × 2 × 2 = 176400 bytes per second, 4 bytes per frame in
    // stereo.
    put32(quint32(rate * channels * 2));
    put16(quint16(channels * 2));
    put16(16);
    bytes += "data";
    put32(quint32(dataBytes));
    for (qint64 f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // The left channel is 440 Hz and every other channel 660 Hz.
            const double frequency = c == 0 ? 440.0 : 660.0;
            const double v = amplitude * std::sin(2 * M_PI * frequency * double(f) / rate);
            // Scaled to 32767, so amplitude 0.5 peaks near 16384, the range
            // AudiocvTest::normalising expects without -nr.
            put16(quint16(qint16(std::lround(v * 32767))));
        }
    }
    return bytes;
}

WavData ReadWav(const QString& path) {
    WavData data;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return data;
    const QByteArray bytes = file.readAll();
    // Too short or without the RIFF/WAVE magic gives a default WavData, for which valid() is
    // false.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return data;
    qsizetype at = 12;
    int channels = 0, rate = 0, bits = 0;
    // Walks the chunks; each needs an 8-byte id and size header inside the bytes before it is
    // read.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            // The channels, rate and bits per sample sit at body offsets 2, 4 and 14.
            channels = qFromLittleEndian<quint16>(bytes.constData() + body + 2);
            rate = int(qFromLittleEndian<quint32>(bytes.constData() + body + 4));
            bits = qFromLittleEndian<quint16>(bytes.constData() + body + 14);
        } else if (id == "data" && bits == 16 && channels > 0) {
            // Clamped to the bytes present, so a truncated file yields only its whole samples:
            // 176400 data bytes give 88200 samples.
            const qsizetype n = std::min<qsizetype>(size, bytes.size() - body) / 2;
            data.samples.resize(std::size_t(n));
            for (qsizetype i = 0; i < n; ++i)
                data.samples[std::size_t(i)] = qFromLittleEndian<qint16>(bytes.constData() + body + 2 * i);
            data.channels = channels;
            data.rate = rate;
            return data;
        }
        // Chunks are padded to an even length: a size of 3 puts the next chunk at body + 4.
        at = body + size + (size & 1);
    }
    // No usable data chunk: channels stays 0 and the result is invalid.
    return data;
}

FakeEncoders::FakeEncoders() {
    lame = dir.filePath(QStringLiteral("lame"));
    flac = dir.filePath(QStringLiteral("flac"));
    audiocv = dir.filePath(QStringLiteral("audiocv"));
    argvLog = dir.filePath(QStringLiteral("argv.log"));
    // The fake picks its behaviour from the base name it was started under, so each link's name is
    // what makes it lame, flac or audiocv.
    for (const QString& link : {lame, flac, audiocv}) QFile::link(FakeEncoderProgram(), link);
    // Process-wide, so the most recently built FakeEncoders receives the calls of every fake
    // started afterwards.
    qputenv("KRV_FAKE_ARGV", argvLog.toLocal8Bit());
}

QList<QStringList> FakeEncoders::calls() const {
    QList<QStringList> out;
    QFile file(argvLog);
    // No log file yet means no call has been made, so the list is empty.
    if (!file.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty()) out << QString::fromLocal8Bit(line).split(QChar(0x1f));
    return out;
}

}  // namespace EncodingTest
