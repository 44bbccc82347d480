// The encoder job against a bare loop of the same process starts: an encode of WAV files
// (one encoder start per file, ECO on, the log written) with a fake encoder that writes a
// small output and exits at once. Planning, slots, log and rows must cost little beside
// the process starts, and the job must grow linearly with the number of files.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "benchpairs.h"
#include "benchprompt.h"
#include "benchrows.h"
#include "encoding/encodejob.h"
#include "encoding/encoderows.h"
#include "platform/prompt.h"

namespace {

// Every selected row is one WAV file; the new files are appended in memory.
class BenchEncodeRows : public EncodeRows {
public:
    QStringList paths;
    int rowCount() const override { return int(paths.size()); }
    std::vector<int> selectedRows() const override {
        std::vector<int> rows(std::size_t(paths.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = int(i);
        return rows;
    }
    QString rowPath(int row) const override { return paths[row]; }
    void removeRow(int) override {}
    void insertFile(const QString&, int) override {}
    void markPlaylistChanged() override {}
};

struct Fixture {
    QTemporaryDir dir;
    QString src, dest, temp, lame;
    QStringList inputs;

    explicit Fixture(int files) {
        src = dir.filePath("src");
        dest = dir.filePath("dest");
        temp = dir.filePath("temp");
        for (const QString& folder : {src, dest, temp}) QDir().mkpath(folder);
        for (const char* name : {"lame", "flac", "audiocv"})
            QFile::link(QStringLiteral(KRV_BENCH_ENCODER), dir.filePath(name));
        lame = dir.filePath("lame");
        const QByteArray wav(64, 'w');
        for (int i = 0; i < files; ++i) {
            const QString path =
                src + QStringLiteral("/Artist - Track %1 of the album.wav").arg(i, 4, 10, QLatin1Char('0'));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(wav);
            inputs << path;
        }
        qputenv("KRV_FAKE_MODE", "small");
        qunsetenv("KRV_FAKE_ARGV");
    }
    void clearDestination() {
        QDir(dest).removeRecursively();
        QDir().mkpath(dest);
    }
};

void RunJob(benchmark::State& state, int files) {
    Fixture fixture(BenchRows::Scaled(files));
    BenchEncodeRows rows;
    rows.paths = fixture.inputs;
    FixedAnswerPrompt prompt(PromptAnswer::Yes);
    EncodeJob job(rows, prompt);
    job.setLogPath(fixture.dir.filePath("Enc_Dec.log"));
    EncodeJobRequest request;
    request.mode = JobMode::EncodeToMp3;
    request.setup.ECO = true;
    request.setup.ERO = false;
    request.setup.OCL = true;
    request.encoders = {fixture.lame, fixture.dir.filePath("audiocv"), fixture.dir.filePath("flac")};
    request.tempFolder = fixture.temp;
    request.destinationText = fixture.dest;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.clearDestination();
        state.ResumeTiming();
        if (job.run(request) != JobOutcome::Completed) state.SkipWithError("the job failed");
    }
    const qsizetype made = job.newFiles().size() - job.newFiles().count(QString());
    if (made != fixture.inputs.size()) state.SkipWithError("not every file was encoded");
    state.counters["files"] = double(fixture.inputs.size());
}

// The same process starts with QProcess, one after another, each awaited.
void RunBareLoop(benchmark::State& state, int files) {
    Fixture fixture(BenchRows::Scaled(files));
    const QStringList switches = QStringLiteral("-b 128 --resample 44100 -m j -q 2 -p -S").split(' ');
    for (auto _ : state) {
        state.PauseTiming();
        fixture.clearDestination();
        state.ResumeTiming();
        for (qsizetype i = 0; i < fixture.inputs.size(); ++i) {
            QProcess process;
            process.start(fixture.lame,
                          switches + QStringList{fixture.inputs[i],
                                                 fixture.dest + QStringLiteral("/_%1.mp3").arg(i + 1)});
            process.waitForFinished(-1);
        }
    }
}

void Job1000(benchmark::State& s) { RunJob(s, 1000); }
void Job100(benchmark::State& s) { RunJob(s, 100); }
void Bare1000(benchmark::State& s) { RunBareLoop(s, 1000); }

const int registered = [] {
    RegisterPair("encode_job_vs_bare_1000", Job1000, Bare1000, 2.0,
                 "Encode job, 1,000 WAV files, fake encoder, vs a bare QProcess loop");
    RegisterPair("encode_job_1000_vs_100", Job1000, Job100, 12.0, "Encode job, 1,000 vs 100 files (linear)");
    return 0;
}();

}  // namespace
