/*
 * Builds one EncodeJob wired to fake encoders and a fake playlist inside a temporary folder, and
 * records every signal the job emits so that a test can compare them after the run. The
 * constructor makes src, dest and temp under the resolved root, points the job's log there and
 * connects each signal to its own list. It also fills a request with the three fake programs, the
 * temp and dest folders, and ECO set with ERO clear. A test calls add() for each source and
 * adjusts request or SetModes before run(), because run() reads the rows and the request as they
 * stand then. SetModes works through environment variables that the fake encoder reads in each
 * child process.
 */
#pragma once

// The encoder job with fake encoders, shared by the job tests: a source, destination and
// temporary folder, the fake lame, flac and audiocv, a playlist, and a record of what the
// job showed.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <tuple>

#include "core/playlist/mainlist.h"
#include "encoding/encodejob.h"
#include "encoding/joblog.h"
#include "encoding/mainlistencoderows.h"
#include "encodingtesthelpers.h"
#include "fakeencoderows.h"
#include "fakeprompt.h"
#include "memorysettingsstore.h"
#include "recordingdesktopshell.h"
#include "testenv.h"

using namespace EncodingTest;

namespace EncodeJobHarness {

// Failure reasons the tests expect after "Failed - " in a task's final status.
inline const QString kProcessError = QStringLiteral("The process returned an error");
inline const QString kNoOutput = QStringLiteral("The outputfile does not exist or incorrect size");

struct Harness {
    // Declared first, so it is built before and destroyed after every member that uses its
    // folders.
    QTemporaryDir dir;
    QString root, src, dest, temp, logPath;
    FakeEncoders encoders;
    FakeEncodeRows rows;
    FakePrompt prompt;
    RecordingDesktopShell shell;
    // Must follow rows and prompt: members are built in declaration order, and the job is given
    // both of them here.
    EncodeJob job{rows, prompt};
    EncodeJobRequest request;
    QStringList tasks, indicators, statuses, output;
    // Every status change in emission order; finalStatuses() reduces this to the last text per
    // row.
    QList<std::tuple<int, QString, TaskState>> taskStatuses;
    // One entry per runningChanged; a job that starts and ends leaves exactly {true, false}.
    QList<bool> running;

    Harness() {
        // Resolves symbolic links, so paths built from root can be compared as text with the job's
        // paths and replaced as one string (goldenLog swaps root for <ROOT>).
        root = QDir(dir.path()).canonicalPath();
        src = root + "/src";
        dest = root + "/dest";
        temp = root + "/temp";
        for (const QString& folder : {src, dest, temp}) QDir().mkpath(folder);
        logPath = root + "/Enc_Dec.log";
        job.setLogPath(logPath);
        job.setKillDelay(300);
        job.setDesktopShell(&shell);
        QObject::connect(&job, &EncodeJob::taskAdded, [this](const QString& t) { tasks << t; });
        QObject::connect(&job, &EncodeJob::taskStatusChanged, [this](int row, const QString& t, TaskState s) {
            taskStatuses << std::make_tuple(row, t, s);
        });
        QObject::connect(&job, &EncodeJob::indicatorChanged, [this](const QString& t) { indicators << t; });
        QObject::connect(&job, &EncodeJob::statusTextChanged, [this](const QString& t) { statuses << t; });
        QObject::connect(&job, &EncodeJob::outputReceived, [this](const QString& t) { output << t; });
        QObject::connect(&job, &EncodeJob::runningChanged, [this](bool r) { running << r; });
        request.encoders = {encoders.lame, encoders.audiocv, encoders.flac};
        request.tempFolder = temp;
        request.destinationText = dest;
        // The default error policy goes on past a failing file; errorPolicy flips both flags.
        request.setup.ECO = true;
        request.setup.ERO = false;
    }

    // Writes a source file and adds it to the playlist, selected.
    QString add(const QString& relative, const QByteArray& bytes = "source bytes", bool select = true) {
        const QString path = src + "/" + relative;
        TestEnv::writeFile(path, bytes);
        rows.paths << path;
        // Kept the same length as rows.paths, one entry per row, 1 for selected.
        rows.selected.push_back(select ? 1 : 0);
        return path;
    }

    JobOutcome run() { return job.run(request); }

    // The last status of every task row.
    QStringList finalStatuses() const {
        // Sized by the task rows; a row whose status never changed stays empty, which
        // abortStopsTheEncoder checks. Each row index in taskStatuses must be below tasks.size().
        QStringList out(tasks.size());
        for (const auto& [row, text, state] : taskStatuses) out[row] = text;
        return out;
    }
    QStringList log() const { return job.logLines(); }
    QString onlyFileIn(const QString& folder) const {
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        // Zero or several files come back comma-joined (empty when there are none), so a failed
        // QCOMPARE shows what the folder held.
        return files.size() == 1 ? files.first() : files.join(",");
    }
};

inline void SetModes(const QString& all, const QString& lame = {}, const QString& flac = {},
              const QString& audiocv = {}) {
    // The per-program variable overrides this one inside the fake, and child processes inherit
    // both.
    qputenv("KRV_FAKE_MODE", all.toLocal8Bit());
    auto set = [](const char* name, const QString& mode) {
        // An empty mode unsets the variable, so a per-program mode from an earlier test does not
        // carry over.
        if (mode.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, mode.toLocal8Bit());
    };
    set("KRV_FAKE_MODE_lame", lame);
    set("KRV_FAKE_MODE_flac", flac);
    set("KRV_FAKE_MODE_audiocv", audiocv);
}

}  // namespace EncodeJobHarness

using namespace EncodeJobHarness;
