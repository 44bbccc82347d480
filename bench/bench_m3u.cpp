// Saving and reading back a 100,000-row M3U (no media reading) against writing and reading
// the same bytes with plain file I/O. The save is the program's own File > Save.
#include <QTemporaryDir>
#include <cstdio>

#include "benchpairs.h"
#include "benchprompt.h"
#include "benchrows.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/playlistreader.h"
#include "core/playlist/playlistwriter.h"
#include "core/playlist/services.h"
#include "core/util/mediapatterns.h"
#include "core/util/textfile.h"
#include "platform/prompt.h"

namespace {

// The row count before BenchRows::Scaled adjusts it.
constexpr int kRows = 100000;

// Each round saves the whole list over the same file and reads it back; entries keeps the count
// from the last read.
void SaveAndReadM3U(benchmark::State& state) {
    QTemporaryDir dir;
    MainList list;
    FixedAnswerPrompt prompt(PromptAnswer::Yes);  // replace the file
    // Only the prompt is given; the other services are left null.
    const Services services{&prompt, nullptr, nullptr, nullptr};
    BenchRows::FillRealisticRows(list, BenchRows::Scaled(kRows));
    const QStringList patterns = BuildMediaPatterns(false);
    const QString path = dir.filePath(QStringLiteral("big.m3u"));
    // Save writes under the list's current name, so the list is pointed at the temporary file.
    list.CurrentPlaylistPath = path;
    qsizetype entries = 0;
    for (auto _ : state) {
        // File > Save of the whole list under its current name.
        if (!SavePlaylist(list, services, false, false, true)) {
            // A failed save ends the run with an error.
            state.SkipWithError("save failed");
            break;
        }
        PathArray back;
        // The read keeps the entries that match the media patterns and appends them to back.
        ReadM3UPlaylist(path, patterns, back);
        entries = back.size();
    }
    state.counters["entries"] = double(entries);
}

// The bytes, each path in UTF-8 followed by CRLF, are built once outside the timing; each round is
// one fwrite of all of them and one fread back.
void PlainFileIO(benchmark::State& state) {
    QTemporaryDir dir;
    QByteArray bytes;
    for (const QString& p : BenchRows::MissingPaths(BenchRows::Scaled(kRows))) {
        bytes += p.toUtf8();
        bytes += "\r\n";
    }
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("plain.m3u")));
    for (auto _ : state) {
        FILE* out = std::fopen(path.constData(), "wb");
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), out);
        std::fclose(out);
        // The buffer is not zero-filled because fread overwrites it.
        QByteArray back(bytes.size(), Qt::Uninitialized);
        FILE* in = std::fopen(path.constData(), "rb");
        const std::size_t got = std::fread(back.data(), 1, std::size_t(back.size()), in);
        std::fclose(in);
        benchmark::DoNotOptimize(got);
    }
}

const int registered = [] {
    RegisterPair("m3u_save_read_100k", SaveAndReadM3U, PlainFileIO, 2.0,
                 "M3U save + read back vs plain fwrite/fread of the bytes");
    return 0;
}();

}  // namespace
