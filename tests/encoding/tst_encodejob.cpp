// The encoder job end to end with fake encoders: argument vectors, the log, the error
// policy, Abort, the start checks and the playlist update.
#include "encodejobharness.h"

class EncodeJobTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test: every fake copies, and per-program modes left by an earlier test are
    // cleared.
    void init() { SetModes("copy"); }

    void decodeCopiesAndAppends();
    void argumentVectors();
    void goldenLog();
    void errorPolicy_data();
    void errorPolicy();
    void abortStopsTheEncoder_data();
    void abortStopsTheEncoder();
    void abortDuringAReencode();
    void startChecks();
    void alignmentRefusesTheJob();
    void inputVanishedAtItsTurn();
    void replaceInPlaylist();
    void mainListRows();
    void logFileAndShell();
    void summaryAndDestination();
    void logIsWrittenAsTheJobGoes();
    void jobLogStartKeepsTheOldLogOnFailure();
};

void EncodeJobTest::decodeCopiesAndAppends() {
    Harness h;
    const QString in = h.add("Track Two.mp3", "mp3 bytes");
    QCOMPARE(h.run(), JobOutcome::Completed);
    // The fake in copy mode makes the output hold the input's bytes.
    QCOMPARE(TestEnv::readFile(h.dest + "/Track Two.wav"), QByteArray("mp3 bytes"));
    QCOMPARE(h.onlyFileIn(h.dest), QStringLiteral("Track Two.wav"));
    QVERIFY(QFile::exists(in));
    QCOMPARE(h.job.newFiles(), QStringList{h.dest + "/Track Two.wav"});
    // Position 0 means the new file is added at the end of the playlist.
    QCOMPARE(h.rows.operations, QStringList{"insert " + h.dest + "/Track Two.wav at 0"});
    QVERIFY(h.rows.changed);
    QCOMPARE(h.rows.updates, 1);
    QCOMPARE(h.tasks, QStringList{"[Input] MP3->New WAV [Dest] (Track Two.mp3)"});
    QCOMPARE(h.finalStatuses(), QStringList{"Completed"});
    QCOMPARE(h.job.endText(), QStringLiteral("Process completed - created: 1 new files"));
    QCOMPARE(h.indicators.last(), h.job.endText());
    QVERIFY(h.statuses.contains("Updating playlist with new files at end..."));
    QCOMPARE(h.running, (QList<bool>{true, false}));
    QVERIFY(h.output.join("").contains("fake lame:"));
    QVERIFY(h.prompt.messages().isEmpty());
}

void EncodeJobTest::argumentVectors() {
    Harness h;
    // Quote, double quote, ampersand and spaces reach the encoder unchanged as one argument each.
    const QString wav = h.add("it's \"quoted\" & spaced.wav");
    h.request.mode = JobMode::EncodeToMp3;
    QCOMPARE(h.run(), JobOutcome::Completed);
    // lame writes to a shortened name with _1; afterwards the file exists under the source's full
    // name with .mp3.
    const QString out1 = h.dest + "/it's \"quoted\" & sp_1.mp3";
    QCOMPARE(h.encoders.calls().value(0), (QStringList{"lame", "-b", "128", "--resample", "44100", "-m", "j",
                                                       "-q", "2", "-p", "-S", wav, out1}));
    QVERIFY(QFile::exists(h.dest + "/it's \"quoted\" & spaced.mp3"));

    Harness ogg;
    const QString w2 = ogg.add("b.wav");
    ogg.request.mode = JobMode::EncodeToOgg;
    ogg.request.setup.OSC = true;
    QCOMPARE(ogg.run(), JobOutcome::Completed);
    QCOMPARE(ogg.encoders.calls().value(0),
             (QStringList{"audiocv", "-oeq", "0.4", "-oc", "2", "-nr", w2, ogg.dest + "/_1.ogg"}));

    Harness flac;
    const QString w3 = flac.add("abcdefgh.wav");
    const QString f3 = flac.add("c.flac");
    const QString o3 = flac.add("d.ogg");
    flac.request.mode = JobMode::EncodeToFlac;
    QCOMPARE(flac.run(), JobOutcome::Completed);
    // The temp WAV's path is cut from the log line, between "->" and " :".
    const QString tempWav =
        flac.job.logLines().filter("PROC: DecodeFLAC").value(0).section("->", 1).section(" :", 0, 0);
    QVERIFY2(tempWav.startsWith(flac.temp + "/krvple-encode-") && tempWav.endsWith("/KPL00.wav"),
             qPrintable(tempWav));
    const QList<QStringList> calls = flac.encoders.calls();
    // Five calls: encode the WAV, decode the FLAC, encode that, decode the Ogg, and encode that.
    QCOMPARE(calls.size(), 5);
    QCOMPARE(calls[0], (QStringList{"flac", "-5", "-V", "-f", "--replay-gain", "-s", w3,
                                    "--output-name=" + flac.dest + "/abcd_1.flac"}));
    QCOMPARE(calls[1], (QStringList{"flac", "-d", "-f", "-F", f3, "--output-name=" + tempWav}));
    QCOMPARE(calls[2], (QStringList{"flac", "-5", "-V", "-f", "--replay-gain", "-s", tempWav,
                                    "--output-name=" + flac.dest + "/_2.flac"}));
    // audiocv is given only the input and the output.
    QCOMPARE(calls[3], (QStringList{"audiocv", o3, tempWav}));
    QCOMPARE(calls[4].first(), QStringLiteral("flac"));

    Harness mp3;
    mp3.add("e.mp3");
    mp3.request.mode = JobMode::EncodeToMp3;
    mp3.request.mp3.UseVBR = true;
    QCOMPARE(mp3.run(), JobOutcome::Completed);
    const QList<QStringList> mp3Calls = mp3.encoders.calls();
    // An MP3 source is first decoded by lame, then encoded with the VBR switches.
    QCOMPARE(mp3Calls[0].mid(0, 2), (QStringList{"lame", "--decode"}));
    QCOMPARE(mp3Calls[1].mid(1, 4), (QStringList{"-b", "128", "-B", "256"}));
    QVERIFY(mp3.job.logLines().contains(
        "FUNCTION: Create MPEG Commands: -b 128 -B 256 --resample 44100 -m j -q 2 -V 1 --vbr-old -p -S"));
}

void EncodeJobTest::goldenLog() {
    Harness h;
    h.add("Song One.mp3", "one");
    h.add("b.wav", "two");
    h.add("c.flac", "three");
    // The fake flac writes nothing, so the FLAC source's decode fails and two of three files are
    // made.
    SetModes("copy", {}, "nooutput");
    h.request.mode = JobMode::EncodeToOgg;
    QCOMPARE(h.run(), JobOutcome::Completed);
    QString text = QString::fromUtf8(TestEnv::readFile(h.logPath));
    QVERIFY(text.endsWith("PROCESS COMPLETE\r\n"));
    text.replace(h.root, "<ROOT>");
    // The root and the random job folder are replaced, so the log matches the stored file on any
    // machine; setting KRV_WRITE_GOLDEN rewrites that file.
    text.replace(QRegularExpression("krvple-encode-[A-Za-z0-9]+"), "krvple-encode-<JOB>");
    const QString goldenPath = GoldenFolder() + "/encode_to_ogg.log";
    if (qEnvironmentVariableIsSet("KRV_WRITE_GOLDEN")) TestEnv::writeFile(goldenPath, text.toUtf8());
    QCOMPARE(text, QString::fromUtf8(TestEnv::readFile(goldenPath)));
    // With ECO the error flag is cleared after every file, the last one too.
    QCOMPARE(h.job.endText(), QStringLiteral("Process completed - created: 2 new files"));
}

void EncodeJobTest::errorPolicy_data() {
    QTest::addColumn<bool>("ero");
    QTest::newRow("ECO") << false;
    QTest::newRow("ERO") << true;
}

void EncodeJobTest::errorPolicy() {
    QFETCH(bool, ero);
    Harness h;
    h.add("1.wav");
    h.add("2.ogg");
    h.add("3.wav");
    SetModes("copy", {}, {}, "nooutput");  // the Ogg file's decode fails
    h.request.mode = JobMode::EncodeToMp3;
    h.request.setup.ERO = ero;
    h.request.setup.ECO = !ero;
    const JobOutcome outcome = h.run();
    if (!ero) {
        QCOMPARE(outcome, JobOutcome::Completed);
        // With ECO the failed file leaves an empty entry, the job goes on, and only the two made
        // files are inserted.
        QCOMPARE(h.job.newFiles(), (QStringList{h.dest + "/1.mp3", QString(), h.dest + "/3.mp3"}));
        QCOMPARE(h.job.endText(), QStringLiteral("Process completed - created: 2 new files"));
        QCOMPARE(h.rows.operations.size(), 2);
    } else {
        QCOMPARE(outcome, JobOutcome::StoppedOnError);
        // With ERO the job stops at the failing second file, so the third is never encoded.
        QCOMPARE(h.job.newFiles(), (QStringList{h.dest + "/1.mp3", QString()}));
        QCOMPARE(h.job.endText(), QStringLiteral("An error occured during processing."));
        QCOMPARE(h.rows.operations, QStringList{"insert " + h.dest + "/1.mp3 at 0"});
        QVERIFY(!QFile::exists(h.dest + "/3.mp3"));
    }
}

void EncodeJobTest::abortStopsTheEncoder_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("ends when asked") << "sleep";
    QTest::newRow("has to be killed") << "stubborn";
}

void EncodeJobTest::abortStopsTheEncoder() {
    QFETCH(QString, mode);
    Harness h;
    const QString ogg = h.add("a.ogg", "ogg bytes");
    h.add("b.wav");
    h.add("c.wav");
    SetModes("copy", {}, {}, mode);
    h.request.mode = JobMode::EncodeToMp3;
    // With DSF set, the check at 845 shows the Ogg source survives the abort unchanged.
    h.request.setup.DSF = true;
    // The event loop runs while the encoder works: a timer fires and Abort is answered.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    // Abort is requested 400 ms in, while the fake audiocv is sleeping in its decode.
    QTimer::singleShot(400, &h.job, &EncodeJob::requestAbort);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(h.run(), JobOutcome::Aborted);
    // Even a stubborn encoder, which ignores SIGTERM, must be ended well within 5 s.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // At least 10 ticks of 20 ms: the event loop kept running for 200 ms or more during the
    // encode.
    QVERIFY(ticks >= 10);
    QVERIFY(h.indicators.contains("Please Wait while the last job completes..."));
    QCOMPARE(h.job.endText(), QStringLiteral("User aborted process."));
    QCOMPARE(TestEnv::readFile(ogg), QByteArray("ogg bytes"));
    // The decode fails, the file's later slots are skipped, files two and three never start.
    QCOMPARE(h.finalStatuses().mid(0, 4), QStringList(4, "Failed - " + kProcessError));
    QCOMPARE(h.finalStatuses().mid(4), (QStringList{QString(), QString(), QString(), QString()}));
    QCOMPARE(h.job.newFiles(), QStringList{QString()});
    // Only the first decode was ever started.
    QCOMPARE(h.encoders.calls().size(), 1);
    // The job's temp folder is removed even after an abort.
    QCOMPARE(QDir(h.temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(h.dest).entryList(QDir::Files), QStringList());
    // The partial output was there while the encoder ran.
    QVERIFY(h.statuses.filter(QRegularExpression("^Creating: KPL00.wav \\[14 Bytes\\]$")).size() >= 1);
    QVERIFY(h.indicators.contains("Finishing current process..."));
    QVERIFY(h.log().contains("ERROR RESULT: FLGError:True FLGAbort:True"));
}

void EncodeJobTest::abortDuringAReencode() {
    // Abort pressed while the encode of a WAV runs; the next slot (the source delete) is
    // skipped and the source stays.
    Harness h;
    const QString wav = h.add("a.wav", "wav");
    SetModes("copy", "sleep");
    h.request.mode = JobMode::EncodeToMp3;
    h.request.setup.DWF = true;
    QTimer::singleShot(300, &h.job, &EncodeJob::requestAbort);
    QCOMPARE(h.run(), JobOutcome::Aborted);
    // Both of the WAV's task rows end failed, and the source is kept.
    QCOMPARE(h.finalStatuses(), QStringList(2, "Failed - " + kProcessError));
    QVERIFY(QFile::exists(wav));
    QCOMPARE(QDir(h.dest).entryList(QDir::Files), QStringList());
}

void EncodeJobTest::startChecks() {
    struct Case {
        const char* what;
        std::function<void(Harness&)> spoil;
        QString message;
    };
    const QString suffix = " encoder/decoder! Please check the main application settings to correct this.";
    const QList<Case> cases = {
        {"temp", [](Harness& h) { h.request.tempFolder = h.root + "/none"; },
         "The temporary folder specified is not valid! Please check the main application settings to correct "
         "this."},
        {"destination with DII",
         [](Harness& h) {
             // A missing destination matters only with DII set; only this case asks for the
             // settings page (904).
             h.request.destinationText = h.root + "/none";
             h.request.setup.DII = true;
         },
         "The destination folder specified is not valid! Please check the settings to correct this."},
        {"audiocv", [](Harness& h) { h.request.encoders.audiocv = h.root + "/none"; },
         "Could not find the audiocv" + suffix},
        {"lame", [](Harness& h) { h.request.encoders.lame.clear(); }, "Could not find the lame" + suffix},
        {"flac", [](Harness& h) { h.request.encoders.flac = h.src; }, "Could not find the flac" + suffix},
    };
    // Each case spoils one setting of a fresh harness.
    for (const Case& c : cases) {
        Harness h;
        const QString in = h.add("a.mp3");
        c.spoil(h);
        QSignalSpy settingsPage(&h.job, &EncodeJob::settingsPageWanted);
        QCOMPARE(h.run(), JobOutcome::Refused);
        QCOMPARE(h.prompt.messages(), QStringList{c.message});
        QCOMPARE(h.prompt.last().icon, PromptIcon::Critical);
        QCOMPARE(settingsPage.count(), QString(c.what).startsWith("destination") ? 1 : 0);
        QVERIFY(h.encoders.calls().isEmpty());
        QVERIFY(QFile::exists(in));
        const QStringList lines =
            QString::fromUtf8(TestEnv::readFile(h.logPath)).split("\r\n", Qt::SkipEmptyParts);
        // The first line of the log is its header; only the two lines after it are compared.
        QCOMPARE(lines.mid(1), (QStringList{"PROC: Grabbed Current Encoder Settings", "PROCESS COMPLETE"}));
        QCOMPARE(h.running, (QList<bool>{true, false}));
    }
}

void EncodeJobTest::alignmentRefusesTheJob() {
    Harness h;
    const QString a = h.add("a.mp3");
    h.add("b.m4a");
    // With DSF set, an .m4a source next to an .mp3 makes the job refuse before any encoder runs or
    // temp folder is made.
    h.request.setup.DSF = true;
    QCOMPARE(h.run(), JobOutcome::Refused);
    QCOMPARE(h.prompt.messages(), QStringList{"CommandList alignment error. Aborting"});
    QVERIFY(QFile::exists(a));
    QVERIFY(h.encoders.calls().isEmpty());
    QCOMPARE(QDir(h.temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void EncodeJobTest::inputVanishedAtItsTurn() {
    Harness h;
    h.add("a.mp3");
    const QString b = h.add("b.mp3");
    h.add("c.mp3");
    // A selected row with no file behind it is left out of the file list, which keeps three
    // entries.
    h.rows.paths << h.src + "/never-there.mp3";  // dropped silently from the file list
    h.rows.selected.push_back(1);
    // Runs on every taskAdded; the first one removes b before its turn, and later calls find
    // nothing left to remove.
    QObject::connect(&h.job, &EncodeJob::taskAdded, [&] { QFile::remove(b); });
    QCOMPARE(h.run(), JobOutcome::Completed);
    QCOMPARE(h.job.fileList().size(), 3);
    QCOMPARE(h.finalStatuses(), (QStringList{"Completed", "Failed - Input file not found", "Completed"}));
    QVERIFY(h.log().contains("SINFILE: "));
}

void EncodeJobTest::replaceInPlaylist() {
    Harness h;
    h.add("keep.mp3", "k", false);
    h.add("1.wav");
    h.add("between.mp3", "b", false);
    h.add("2.ogg");
    h.add("3.wav");
    SetModes("copy", {}, {}, "nooutput");
    h.request.mode = JobMode::EncodeToMp3;
    h.request.setup.PAE = false;
    h.request.setup.PRS = true;
    h.run();
    // One-based positions of the selected rows: 1.wav is row 2, 2.ogg row 4, 3.wav row 5.
    QCOMPARE(h.job.sourcePositions(), (std::vector<int>{2, 4, 5}));
    // Each replaced source is removed, then its new file is inserted at the same position; the
    // failed Ogg is left in place.
    QCOMPARE(h.rows.operations, (QStringList{"remove 2", "insert " + h.dest + "/1.mp3 at 2", "remove 5",
                                             "insert " + h.dest + "/3.mp3 at 5"}));
    QCOMPARE(h.rows.paths, (QStringList{h.src + "/keep.mp3", h.dest + "/1.mp3", h.src + "/between.mp3",
                                        h.src + "/2.ogg", h.dest + "/3.mp3"}));
    QVERIFY(h.statuses.contains("Replacing source items in playlist with new files..."));
    // PDU leaves the playlist alone.
    Harness none;
    none.add("1.wav");
    none.request.setup.PAE = false;
    none.request.setup.PDU = true;
    none.run();
    QVERIFY(none.rows.operations.isEmpty());
    QVERIFY(!none.rows.changed);
}

void EncodeJobTest::mainListRows() {
    Harness h;
    // The real playlist behind MainListEncodeRows; rows 0 and 2 are selected, that is 1.wav and
    // 3.wav.
    MainList list;
    for (const char* name : {"1.wav", "2.wav", "3.wav"}) {
        TestEnv::writeFile(h.src + "/" + name, "wav");
        list.AddFile(h.src + "/" + name, 0, 0);
    }
    for (int row : {0, 2})
        list.selectionModel()->select(list.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    MainListEncodeRows rows(list);
    QCOMPARE(rows.selectedRows(), (std::vector<int>{0, 2}));
    FakePrompt prompt;
    EncodeJob job(rows, prompt);
    job.setLogPath(h.logPath);
    EncodeJobRequest request = h.request;
    request.mode = JobMode::EncodeToMp3;
    request.setup.PAE = false;
    request.setup.PRS = true;
    QCOMPARE(job.run(request), JobOutcome::Completed);
    QCOMPARE(list.count(), 3);
    // FullPath counts from 1 here: the new files take the first and third places.
    QCOMPARE(list.FullPath(1), h.dest + "/1.mp3");
    QCOMPARE(list.FullPath(2), h.src + "/2.wav");
    QCOMPARE(list.FullPath(3), h.dest + "/3.mp3");
    QVERIFY(list.PlaylistChanged);
}

void EncodeJobTest::logFileAndShell() {
    {
        Harness h;
        h.add("a.mp3");
        TestEnv::writeFile(h.logPath, "old log\r\n");
        // With OCL clear the log file is not written, the old one stays, and the job's lines have
        // no PROCESS COMPLETE.
        h.request.setup.OCL = false;
        h.run();
        QCOMPARE(TestEnv::readFile(h.logPath), QByteArray("old log\r\n"));
        QVERIFY(h.shell.opened.isEmpty());
        QVERIFY(!h.log().contains("PROCESS COMPLETE"));
    }
    {
        Harness h;
        h.add("a.mp3");
        h.run();
        // A written log begins with the header line.
        QVERIFY(TestEnv::readFile(h.logPath).startsWith(
            " [Encoder/Decoder Logfile]==============================="
            "[Karvon] Playlist Editor v3.0B\r\n"));
        QVERIFY(h.shell.opened.isEmpty());
    }
    {
        Harness h;
        h.add("a.mp3");
        h.request.setup.OSC = true;
        h.run();
        // With OSC set the log is opened through the desktop shell once the job ends.
        QCOMPARE(h.shell.opened, QStringList{h.logPath});
    }
}

void EncodeJobTest::summaryAndDestination() {
    Harness h;
    h.add("A/1.wav");
    h.add("B/2.wav");
    h.add("B/3.ogg");
    // The Ogg decode fails, so OSS reports two of three files.
    SetModes("copy", {}, {}, "nooutput");
    h.request.mode = JobMode::EncodeToFlac;
    h.request.setup.OSS = true;
    h.request.setup.DII = true;
    h.request.openFolderAfter = true;
    MemorySettingsStore store;
    h.job.setSettingsStore(&store, "App30");
    h.run();
    QCOMPARE(h.prompt.messages(), QStringList{"Successfully encoded/re-encoded/decoded 2/3 files"});
    QCOMPARE(h.prompt.last().icon, PromptIcon::Information);
    // After a job with DII the destination is the last input's folder.
    QCOMPARE(h.job.currentDestination(), h.src + "/B");
    QCOMPARE(h.shell.explored, QStringList{h.src + "/B"});
    // Opening the window again shows it; a folder that is gone gives way to the default.
    QCOMPARE(h.job.destinationForOpening(h.dest), h.src + "/B");
    QDir(h.src + "/B").removeRecursively();
    QCOMPARE(h.job.destinationForOpening(h.dest), h.dest);
    // A missing default still gives way to the kept destination's fallback, h.dest here.
    QCOMPARE(h.job.destinationForOpening(h.root + "/none"), h.dest);
    h.job.setCurrentDestination(h.root + "/gone");
    // A gone current destination and a missing default give an empty string.
    QCOMPARE(h.job.destinationForOpening(h.root + "/none"), QString());
    // The setup is saved at the end of every job.
    QCOMPARE(store.read("App30", "EncDec", "DII"), QStringLiteral("True"));
    QCOMPARE(store.read("App30", "EncDec", "OSS"), QStringLiteral("True"));
}

void EncodeJobTest::logIsWrittenAsTheJobGoes() {
    Harness h;
    h.add("a.wav");
    SetModes("copy", "sleep");
    h.request.mode = JobMode::EncodeToMp3;
    QByteArray whileRunning;
    // Reads the log while the encoder sleeps, then aborts so that run() returns.
    QTimer::singleShot(300, [&] {
        whileRunning = TestEnv::readFile(h.logPath);
        h.job.requestAbort();
    });
    h.run();
    QVERIFY2(whileRunning.contains("PROC: EncodeMP3 " + (h.src + "/a.wav").toUtf8()),
             whileRunning.constData());
    QVERIFY(!whileRunning.contains("PROCESS COMPLETE"));
    // The file on disc is exactly the job's lines at the end.
    QCOMPARE(QString::fromUtf8(TestEnv::readFile(h.logPath)), h.log().join("\r\n") + "\r\n");
}

void EncodeJobTest::jobLogStartKeepsTheOldLogOnFailure() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Enc_Dec.log");
    TestEnv::writeFile(path, "previous job\r\n");
    // The first line cannot be written: the previous job's log stays as it was.
    QVERIFY(!RunWithFileSizeLimit(8, [&] {
        JobLog log;
        log.start(" [Encoder/Decoder Logfile]", path);
        log.add("second");
        log.flush();
        return log.finish() && log.lines().size() == 2;
    }));
    QCOMPARE(TestEnv::readFile(path), QByteArray("previous job\r\n"));
    // The disc fills up half-way through the job: every line already written stays, at
    // worst the last one is torn, and nothing before it is lost.
    QStringList lines{"first line of the job"};
    for (int i = 0; i < 20; ++i) lines << QStringLiteral("line %1 of the job, some thirty bytes").arg(i);
    // The limit cuts the job off part-way; lines are flushed every third one.
    QVERIFY(!RunWithFileSizeLimit(300, [&] {
        JobLog log;
        log.start(lines.first(), path);
        for (int i = 1; i < lines.size(); ++i) {
            log.add(lines[i]);
            if (i % 3 == 0) log.flush();
        }
        return log.finish();
    }));
    const QByteArray onDisc = TestEnv::readFile(path);
    const QByteArray all = (lines.join("\r\n") + "\r\n").toUtf8();
    // More than 100 bytes reached the disc, never more than the limit.
    QVERIFY(onDisc.size() > 100);
    QVERIFY(onDisc.size() <= 300);
    QVERIFY(all.startsWith(onDisc));
    // A good log: first line through a temporary file, the rest appended.
    JobLog good;
    good.start("one", path);
    // start writes the first line at once.
    QCOMPARE(TestEnv::readFile(path), QByteArray("one\r\n"));
    good.add("two");
    good.add("three");
    good.flush();
    QCOMPARE(TestEnv::readFile(path), QByteArray("one\r\ntwo\r\nthree\r\n"));
    good.add("four");
    QVERIFY(good.finish());
    QCOMPARE(TestEnv::readFile(path), QByteArray("one\r\ntwo\r\nthree\r\nfour\r\n"));
    // No temporary file is left next to the log.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Enc_Dec.log"});
}

QTEST_GUILESS_MAIN(EncodeJobTest)
#include "tst_encodejob.moc"
