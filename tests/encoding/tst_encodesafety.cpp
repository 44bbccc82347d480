// Failures that must leave every source intact: encoders that fail, crash or write nothing,
// outputs that are the source under another name, outputs that meet each other or exist
// already, sub-folders, the private temporary WAV and the deletes of the sources.
#include "encodejobharness.h"

// The private slots are the test cases: QtTest runs each in order, and every slot ending in _data
// feeds rows to the slot of the same name without that suffix.
class EncodeSafetyTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and before every data row, so each case starts
    // with the encoders in copy mode even after an earlier case switched them to a failing mode.
    void init() { SetModes("copy"); }

    void failingEncoderKeepsTheSource_data();
    void failingEncoderKeepsTheSource();
    void missingOrEmptyOutputFails_data();
    void missingOrEmptyOutputFails();
    void sameFileIsNeverDeleted_data();
    void sameFileIsNeverDeleted();
    void drfReplacesTheSource();
    void duplicateOutputFails();
    void outputOntoAnotherInputFails();
    void existingOutputsAskOnce();
    void subFolders();
    void temporaryWavIsPrivate();
    void wavDeletedOnce();
    void sourceAlreadyGoneIsNoFailure();
};

// Both rows fail after writing part of an output: one ends with exit code 3, the other crashes.
// The source must survive either way.
void EncodeSafetyTest::failingEncoderKeepsTheSource_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("exit 3 after a partial output") << "partial";
    QTest::newRow("crash after a partial output") << "crash";
}

// With SetModes("copy", mode), flac keeps copying while lame runs in the failing mode, as both
// halves of this case show.
void EncodeSafetyTest::failingEncoderKeepsTheSource() {
    QFETCH(QString, mode);
    Harness h;
    const QString wav = h.add("a.wav", "wav bytes");
    const QString mp3 = h.add("b.mp3", "mp3 bytes");
    SetModes("copy", mode);
    // EncodeToFlac with DSF and DWF gives a.wav two slots and b.mp3 four, which is why
    // finalStatuses has six entries and mid(2) picks out b.mp3's.
    h.request.mode = JobMode::EncodeToFlac;
    h.request.setup.DSF = true;
    h.request.setup.DWF = true;
    // One file failing does not change the outcome: the job still ends as Completed.
    QCOMPARE(h.run(), JobOutcome::Completed);
    // a.wav is encoded by flac (which works) and then deleted (DSF); b.mp3's decode by lame
    // fails, and b.mp3 stays.
    QVERIFY(!QFile::exists(wav));
    QCOMPARE(TestEnv::readFile(mp3), QByteArray("mp3 bytes"));
    // Every later slot of the failed file is skipped and shows the same reason.
    QCOMPARE(h.finalStatuses().mid(2), QStringList(4, "Failed - " + kProcessError));
    // newFiles keeps one entry per input, in input order. The failed input's entry is an empty
    // QString, not a missing one.
    QCOMPARE(h.job.newFiles(), (QStringList{h.dest + "/a.flac", QString()}));
    // Nothing partial is left: not in the destination, not in the temporary folder.
    QCOMPARE(QDir(h.dest).entryList(QDir::Files), QStringList{"a.flac"});
    // Even the partial WAV that lame began for b.mp3 is gone, along with the job's own working
    // folder.
    QCOMPARE(QDir(h.temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // Second half: a WAV encoded straight to MP3 has only an encode slot and a delete slot. When
    // lame fails, both slots report kProcessError and DSF deletes nothing.
    Harness lameFails;
    const QString w = lameFails.add("x.wav", "x");
    SetModes("copy", mode);
    lameFails.request.mode = JobMode::EncodeToMp3;
    lameFails.request.setup.DSF = true;
    lameFails.run();
    QCOMPARE(lameFails.finalStatuses(), QStringList(2, "Failed - " + kProcessError));
    QVERIFY(QFile::exists(w));
    // Not even the partial MP3 that lame wrote stays in the destination.
    QCOMPARE(QDir(lameFails.dest).entryList(QDir::Files), QStringList());
}

// The encoder exits normally but writes no file, or writes an empty one. The job must count both
// as failures, not as success.
void EncodeSafetyTest::missingOrEmptyOutputFails_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("no output") << "nooutput";
    QTest::newRow("empty output") << "empty";
}

void EncodeSafetyTest::missingOrEmptyOutputFails() {
    QFETCH(QString, mode);
    Harness h;
    const QString in = h.add("a.ogg");
    SetModes(mode);
    h.request.setup.DSF = true;
    // ECO off with ERO on makes this failure stop the job, which the StoppedOnError outcome below
    // confirms.
    h.request.setup.ECO = false;
    h.request.setup.ERO = true;
    QCOMPARE(h.run(), JobOutcome::StoppedOnError);
    // Both slots of a.ogg fail with kNoOutput, so the delete slot requested by DSF never touches
    // the input.
    QCOMPARE(h.finalStatuses(), QStringList(2, "Failed - " + kNoOutput));
    QVERIFY(QFile::exists(in));
    QCOMPARE(QDir(h.dest).entryList(QDir::Files), QStringList());
    QCOMPARE(h.job.endText(), QStringLiteral("An error occured during processing."));
}

void EncodeSafetyTest::sameFileIsNeverDeleted_data() {
    QTest::addColumn<QString>("destination");
    QTest::newRow("typed with //") << "//src//";
    QTest::newRow("through a link") << "/link";
}

// The destination names the source folder by a different string, either with doubled slashes or
// through a symbolic link. The job therefore has to compare resolved paths before it lets DSF
// delete anything.
void EncodeSafetyTest::sameFileIsNeverDeleted() {
    QFETCH(QString, destination);
    Harness h;
    // The link is made for both rows but is only named by the "through a link" row.
    QVERIFY(QFile::link(h.src, h.root + "/link"));
    const QString wav = h.add("a.wav", "the only copy");
    h.request.destinationText = h.root + destination;
    h.request.setup.DSF = true;
    // a.wav decoded onto itself: the one question, answered "replace".
    h.prompt.queueAnswer(PromptAnswer::Yes);
    QCOMPARE(h.run(), JobOutcome::Completed);
    // Exactly one question for the whole run, even though DSF is set.
    QCOMPARE(h.prompt.shown().size(), 1);
    QCOMPARE(h.finalStatuses(), (QStringList{"Completed", "Completed"}));
    // The answer was replace and DSF is on, yet the bytes are unchanged and a.wav is still the
    // only file in src. Neither the decode nor the delete destroyed the only copy.
    QCOMPARE(TestEnv::readFile(wav), QByteArray("the only copy"));
    QCOMPARE(h.onlyFileIn(h.src), QStringLiteral("a.wav"));
}

void EncodeSafetyTest::drfReplacesTheSource() {
    // The one planned replacement: DII with DRF, an input already in the target format: the new file
    // replaces the source, without a question, and the delete slot does nothing.
    Harness h;
    const QString mp3 = h.add("Song.mp3", "old");
    SetModes("small");
    h.request.mode = JobMode::EncodeToMp3;
    h.request.setup.DII = true;
    h.request.setup.DRF = true;
    h.request.setup.PAE = false;
    h.request.setup.PRS = true;
    QCOMPARE(h.run(), JobOutcome::Completed);
    QVERIFY(h.prompt.shown().isEmpty());
    // In "small" mode the encoder writes the 16 bytes compared here, so Song.mp3 now holds the new
    // output instead of "old".
    QCOMPARE(TestEnv::readFile(mp3), QByteArray("0123456789abcdef"));
    QCOMPARE(h.finalStatuses(), (QStringList{"Completed", "Completed", "Completed", "Completed"}));
    QCOMPARE(h.onlyFileIn(h.src), QStringLiteral("Song.mp3"));
    // The row list sees the source row removed and the same path inserted at the same index. That
    // is one remove and one insert, not a second row.
    QCOMPARE(h.rows.operations, (QStringList{"remove 1", "insert " + mp3 + " at 1"}));
    // Without DRF the new file is reenc_Song.mp3 beside it.
    Harness keep;
    keep.add("Song.mp3", "old");
    keep.request.mode = JobMode::EncodeToMp3;
    keep.request.setup.DII = true;
    QCOMPARE(keep.run(), JobOutcome::Completed);
    QCOMPARE(QDir(keep.src).entryList(QDir::Files, QDir::Name), (QStringList{"Song.mp3", "reenc_Song.mp3"}));
    // With DII the output goes beside its input, so the current destination reports the source
    // folder.
    QCOMPARE(keep.job.currentDestination(), keep.src);
}

// Two inputs from different folders share the base name A, so both decode to A.wav in the flat
// destination. The first file wins and both slots of the second fail.
void EncodeSafetyTest::duplicateOutputFails() {
    Harness h;
    const QString a = h.add("x/A.mp3", "from mp3");
    const QString b = h.add("y/A.ogg", "from ogg");
    h.request.setup.DSF = true;
    QCOMPARE(h.run(), JobOutcome::Completed);
    QCOMPARE(h.finalStatuses(),
             (QStringList{"Completed", "Completed",
                          "Failed - The output file is already used by another file of this job",
                          "Failed - The output file is already used by another file of this job"}));
    // The destination holds the first file's bytes, so the second file never overwrote them.
    QCOMPARE(TestEnv::readFile(h.dest + "/A.wav"), QByteArray("from mp3"));
    QVERIFY(!QFile::exists(a));  // deleted after its successful decode (DSF)
    QCOMPARE(TestEnv::readFile(b), QByteArray("from ogg"));
    QCOMPARE(h.job.newFiles(), (QStringList{h.dest + "/A.wav", QString()}));
}

void EncodeSafetyTest::outputOntoAnotherInputFails() {
    // x.mp3 decoded into its own folder would replace the input x.wav.
    Harness h;
    const QString mp3 = h.add("x.mp3", "mp3");
    const QString wav = h.add("x.wav", "wav");
    h.request.destinationText = h.src;
    h.prompt.queueAnswer(PromptAnswer::No);  // x.wav onto itself: skip it
    QCOMPARE(h.run(), JobOutcome::Completed);
    // x.mp3 fails before anything runs because its output, x.wav, is an input of this job. x.wav
    // decoded onto itself triggers the one question, and No skips it.
    QCOMPARE(h.finalStatuses(),
             (QStringList{"Failed - The output file would replace an input file of this job",
                          "Failed - Skipped: the output file already exists"}));
    QCOMPARE(TestEnv::readFile(wav), QByteArray("wav"));
    QCOMPARE(TestEnv::readFile(mp3), QByteArray("mp3"));
    // No encoder was called at all, because both outcomes were decided while the job was still
    // checking outputs.
    QVERIFY(h.encoders.calls().isEmpty());
}

// Each answer runs in a fresh Harness, so the three runs share no files and no queued answers.
void EncodeSafetyTest::existingOutputsAskOnce() {
    for (PromptAnswer answer : {PromptAnswer::Cancel, PromptAnswer::No, PromptAnswer::Yes}) {
        Harness h;
        h.add("a.mp3", "new a");
        h.add("b.mp3", "new b");
        h.add("c.mp3", "new c");
        TestEnv::writeFile(h.dest + "/a.wav", "old a");
        // _3.wav is the intermediate name used for the third input, c.mp3. It counts as an
        // existing output just like a.wav, which makes two clashes.
        TestEnv::writeFile(h.dest + "/_3.wav", "old c's intermediate name");
        h.request.setup.ECO = false;
        h.request.setup.ERO = true;  // a skipped file does not stop the job
        h.prompt.queueAnswer(answer);
        const JobOutcome outcome = h.run();
        QCOMPARE(h.prompt.messages().size(), 1);
        QCOMPARE(h.prompt.last().buttons, PromptButtons::YesNoCancel);
        // One YesNoCancel question covers every clash. It names the count, 2, and the first
        // clashing path, not one question per file.
        QCOMPARE(h.prompt.last().text, EncodeJobTexts::ExistingOutputsQuestion(2, h.dest + "/a.wav"));
        if (answer == PromptAnswer::Cancel) {
            QCOMPARE(outcome, JobOutcome::Cancelled);
            QVERIFY(h.encoders.calls().isEmpty());
            QCOMPARE(TestEnv::readFile(h.dest + "/a.wav"), QByteArray("old a"));
            // Even a cancelled job writes the PROCESS COMPLETE line to its log.
            QVERIFY(h.log().contains("PROCESS COMPLETE"));
        } else if (answer == PromptAnswer::No) {
            QCOMPARE(outcome, JobOutcome::Completed);
            QCOMPARE(TestEnv::readFile(h.dest + "/a.wav"), QByteArray("old a"));
            // No keeps both old files. a.mp3 and c.mp3 are skipped and only b.mp3 is decoded.
            QCOMPARE(TestEnv::readFile(h.dest + "/_3.wav"), QByteArray("old c's intermediate name"));
            QCOMPARE(TestEnv::readFile(h.dest + "/b.wav"), QByteArray("new b"));
            QCOMPARE(h.finalStatuses(),
                     (QStringList{"Failed - Skipped: the output file already exists", "Completed",
                                  "Failed - Skipped: the output file already exists"}));
            QCOMPARE(h.job.newFiles(), (QStringList{QString(), h.dest + "/b.wav", QString()}));
        } else {
            QCOMPARE(outcome, JobOutcome::Completed);
            QCOMPARE(TestEnv::readFile(h.dest + "/a.wav"), QByteArray("new a"));
            QCOMPARE(TestEnv::readFile(h.dest + "/c.wav"), QByteArray("new c"));
            // Yes replaces both clashes: c.wav is written and the old _3.wav does not survive the
            // run.
            QVERIFY(!QFile::exists(h.dest + "/_3.wav"));
        }
    }
}

void EncodeSafetyTest::subFolders() {
    Harness h;
    QVERIFY(QFile::link(h.src + "/Rock", h.root + "/Linked"));
    h.add("Rock/a.mp3", "a");
    // b.ogg is added by hand under the link's path, while the real file lies in src/Rock. Its
    // output still lands in dest/Rock, so the sub-folder follows the resolved path.
    h.rows.paths << h.root + "/Linked/b.ogg";
    h.rows.selected.push_back(1);
    TestEnv::writeFile(h.src + "/Rock/b.ogg", "b");
    h.add("Pop/c.flac", "c");
    h.request.setup.CFD = true;
    QCOMPARE(h.run(), JobOutcome::Completed);
    // With CFD the destination mirrors the source sub-folders Rock and Pop, never the link name
    // Linked.
    QCOMPARE(QDir(h.dest).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"Pop", "Rock"}));
    QCOMPARE(QDir(h.dest + "/Rock").entryList(QDir::Files), (QStringList{"a.wav", "b.wav"}));
    QCOMPARE(h.job.newFiles(),
             (QStringList{h.dest + "/Rock/a.wav", h.dest + "/Rock/b.wav", h.dest + "/Pop/c.wav"}));
    // A sub-folder target that exists before the job is asked about too.
    Harness again;
    again.add("Rock/a.mp3", "a");
    // An existing intermediate name inside a sub-folder of the destination counts as a clash too,
    // just like _3.wav in the flat case.
    TestEnv::writeFile(again.dest + "/Rock/_1.wav", "old");
    again.request.setup.CFD = true;
    again.prompt.queueAnswer(PromptAnswer::Cancel);
    QCOMPARE(again.run(), JobOutcome::Cancelled);
    QCOMPARE(TestEnv::readFile(again.dest + "/Rock/_1.wav"), QByteArray("old"));
}

void EncodeSafetyTest::temporaryWavIsPrivate() {
    Harness h;
    h.add("a.mp3");
    h.request.mode = JobMode::EncodeToOgg;
    QStringList folders;
    // The listing is taken whenever a slot shows Processing..., because the private folder only
    // exists during the run. Once the job ends, the temporary folder is empty.
    QObject::connect(&h.job, &EncodeJob::taskStatusChanged, [&](int, const QString& t, TaskState) {
        if (t == "Processing...") folders << QDir(h.temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    });
    QCOMPARE(h.run(), JobOutcome::Completed);
    QVERIFY(!folders.isEmpty());
    QVERIFY(folders.first().startsWith("krvple-encode-"));
    // Neither the group nor others may read the folder.
    QCOMPARE(QFileInfo(h.temp + "/" + folders.first()).permissions() &
                 (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    QCOMPARE(QDir(h.temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    const QString first = folders.first();
    folders.clear();
    // The second run writes the same a.ogg again, so a Yes is queued for the existing-output
    // question.
    h.prompt.queueAnswer(PromptAnswer::Yes);
    QCOMPARE(h.run(), JobOutcome::Completed);
    // Each run gets a new folder name rather than reusing the first one.
    QVERIFY(folders.first() != first);
}

void EncodeSafetyTest::wavDeletedOnce() {
    Harness h;
    const QString wav = h.add("a.wav");
    h.request.setup.DSF = true;
    h.request.setup.DWF = true;
    QCOMPARE(h.run(), JobOutcome::Completed);
    // A WAV decoded to WAV with both DSF and DWF set gets a single delete slot, not one per
    // option.
    QCOMPARE(h.tasks, (QStringList{"[Input] WAV->New WAV [Dest] (a.wav)", "[Input]Delete (a)"}));
    QCOMPARE(h.finalStatuses(), (QStringList{"Completed", "Completed"}));
    QVERIFY(!QFile::exists(wav));
    QCOMPARE(h.job.newFiles(), QStringList{h.dest + "/a.wav"});
}

void EncodeSafetyTest::sourceAlreadyGoneIsNoFailure() {
    // The source vanishes between its encode and its delete slot: the delete has nothing to
    // do, and the file counts as done.
    Harness h;
    const QString wav = h.add("a.wav");
    h.request.mode = JobMode::EncodeToMp3;
    h.request.setup.DWF = true;
    QObject::connect(&h.job, &EncodeJob::taskStatusChanged, [&](int row, const QString& text, TaskState) {
        // Removing the file when row 0 reports Completed takes it away after the encode but before
        // the delete slot runs.
        if (row == 0 && text == "Completed") QFile::remove(wav);
    });
    QCOMPARE(h.run(), JobOutcome::Completed);
    QCOMPARE(h.finalStatuses(), (QStringList{"Completed", "Completed"}));
    QCOMPARE(h.job.newFiles(), QStringList{h.dest + "/a.mp3"});
}

QTEST_GUILESS_MAIN(EncodeSafetyTest)
#include "tst_encodesafety.moc"
