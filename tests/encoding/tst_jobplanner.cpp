// The job plan: ten slots per file by mode and extension, the task texts, the file names,
// the sub-folder names, and the file comparisons the job relies on before any delete.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "encoding/filesafety.h"
#include "encoding/jobplanner.h"
#include "encoding/slotcodes.h"
#include "testenv.h"

namespace {

// Maps each planned slot to its SlotCodeName text, so a failing QCOMPARE prints readable slot
// names rather than enum values.
QStringList Names(const std::vector<SlotCode>& list) {
    QStringList names;
    for (SlotCode code : list) names << SlotCodeName(code);
    return names;
}

// Appends "NULL" until the list holds `size` entries, because each file's plan is ten slots. For
// example, {"DECODE_MP3_TO_DEST"} becomes that name followed by nine NULLs. A list already at or
// above `size` is returned unchanged.
QStringList Padded(QStringList codes, int size = 10) {
    while (codes.size() < size) codes << QStringLiteral("NULL");
    return codes;
}

// Turns each flag name found as a substring of `on` into a set flag. "DRF DWF" sets both of those,
// "" sets none, and any EncDecSetup member not named here keeps its default.
EncDecSetup Flags(const QString& on) {
    EncDecSetup s;
    s.DSF = on.contains("DSF");
    s.DWF = on.contains("DWF");
    s.DRF = on.contains("DRF");
    s.DII = on.contains("DII");
    return s;
}

}  // namespace

class JobPlannerTest : public QObject {
    Q_OBJECT
private slots:
    void modes();
    void decodeCommands_data();
    void decodeCommands();
    void encodeCommands_data();
    void encodeCommands();
    void otherExtensionsBreakTheAlignment();
    void operationTexts();
    void names_data();
    void names();
    void subFolderNames();
    void sameFileComparisons();
    void replaceFileWith();
};

// The window's flag chooses decode (false) or encode (true), and for encoding the index 0, 1, 2
// picks MP3, Ogg, FLAC. The mode code is upper case and the target extension carries its leading
// dot.
void JobPlannerTest::modes() {
    QCOMPARE(JobModeFromWindow(false, 2), JobMode::DecodeToWav);
    QCOMPARE(JobModeFromWindow(true, 0), JobMode::EncodeToMp3);
    QCOMPARE(JobModeFromWindow(true, 1), JobMode::EncodeToOgg);
    QCOMPARE(JobModeFromWindow(true, 2), JobMode::EncodeToFlac);
    QCOMPARE(JobModeCode(JobMode::DecodeToWav), QStringLiteral("DECODETOWAV"));
    QCOMPARE(JobModeCode(JobMode::EncodeToFlac), QStringLiteral("ENCODETOFLAC"));
    QCOMPARE(TargetExtension(JobMode::EncodeToOgg), QStringLiteral(".ogg"));
}

// Decode plans put the decode in slot 1. DSF places DELETE_SOURCEFILE in slot 3, while DWF or DRF
// place it in slot 2, and only for a WAV source (the flac row with DRF DWF plans no delete).
// Extension matching ignores case, as the ".OGG" row shows.
void JobPlannerTest::decodeCommands_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("mp3") << "/a/x.mp3"
                         << "" << Padded({"DECODE_MP3_TO_DEST"});
    QTest::newRow("OGG upper case") << "/a/x.OGG"
                                    << "" << Padded({"DECODE_OGG_TO_DEST"});
    QTest::newRow("flac DSF") << "/a/x.flac"
                              << "DSF" << Padded({"DECODE_FLAC_TO_DEST", "NULL", "DELETE_SOURCEFILE"});
    QTest::newRow("flac DRF DWF") << "/a/x.flac"
                                  << "DRF DWF" << Padded({"DECODE_FLAC_TO_DEST"});
    QTest::newRow("wav") << "/a/x.wav"
                         << "" << Padded({"DECODE_WAV_TO_DEST"});
    QTest::newRow("wav DWF") << "/a/x.wav"
                             << "DWF" << Padded({"DECODE_WAV_TO_DEST", "DELETE_SOURCEFILE"});
    QTest::newRow("wav DRF") << "/a/x.wav"
                             << "DRF" << Padded({"DECODE_WAV_TO_DEST", "DELETE_SOURCEFILE"});
    QTest::newRow("wav DSF") << "/a/x.wav"
                             << "DSF" << Padded({"DECODE_WAV_TO_DEST", "NULL", "DELETE_SOURCEFILE"});
    // The double delete of a WAV source (slots 2 and 3) is planned once.
    QTest::newRow("wav DSF DWF") << "/a/x.wav"
                                 << "DSF DWF" << Padded({"DECODE_WAV_TO_DEST", "DELETE_SOURCEFILE"});
}

// Builds into an empty vector, so the compared names are exactly the slots this one call planned.
void JobPlannerTest::decodeCommands() {
    QFETCH(QString, file);
    QFETCH(QString, flags);
    QFETCH(QStringList, expected);
    std::vector<SlotCode> list;
    BuildDecodeCommands(file, Flags(flags), list);
    QCOMPARE(Names(list), expected);
}

// A compressed source takes four slots: decode to temp, encode temp to the target, delete temp,
// delete source. DSF always fills the fourth slot. DRF fills it only when the source already has
// the target format, so mp3→mp3 deletes but ogg→mp3 does not. DWF never deletes a non-WAV source.
// A WAV source is encoded straight to the destination in slot 1, and slot 2 deletes it for DWF or
// DSF but not for DRF.
void JobPlannerTest::encodeCommands_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QStringList>("expected");
    const int mp3 = int(JobMode::EncodeToMp3), ogg = int(JobMode::EncodeToOgg),
              flac = int(JobMode::EncodeToFlac);
    QTest::newRow("mp3 to mp3") << mp3 << "/a/x.mp3"
                                << ""
                                << Padded(
                                       {"DECODE_MP3_TO_TEMP", "ENCODE_TEMP_TO_MP3", "DELETE_TEMP", "NULL"});
    QTest::newRow("mp3 to mp3 DRF") << mp3 << "/a/x.mp3"
                                    << "DRF"
                                    << Padded({"DECODE_MP3_TO_TEMP", "ENCODE_TEMP_TO_MP3", "DELETE_TEMP",
                                               "DELETE_SOURCEFILE"});
    QTest::newRow("ogg to mp3 DRF") << mp3 << "/a/x.ogg"
                                    << "DRF"
                                    << Padded({"DECODE_OGG_TO_TEMP", "ENCODE_TEMP_TO_MP3", "DELETE_TEMP",
                                               "NULL"});
    QTest::newRow("flac to ogg DSF") << ogg << "/a/x.flac"
                                     << "DSF"
                                     << Padded({"DECODE_FLAC_TO_TEMP", "ENCODE_TEMP_TO_OGG", "DELETE_TEMP",
                                                "DELETE_SOURCEFILE"});
    QTest::newRow("ogg to ogg DSF") << ogg << "/a/x.ogg"
                                    << "DSF"
                                    << Padded({"DECODE_OGG_TO_TEMP", "ENCODE_TEMP_TO_OGG", "DELETE_TEMP",
                                               "DELETE_SOURCEFILE"});
    QTest::newRow("mp3 to flac") << flac << "/a/x.mp3"
                                 << "DWF"
                                 << Padded(
                                        {"DECODE_MP3_TO_TEMP", "ENCODE_TEMP_TO_FLAC", "DELETE_TEMP", "NULL"});
    QTest::newRow("wav to mp3") << mp3 << "/a/x.wav"
                                << "DRF" << Padded({"ENCODE_MP3_TO_DEST", "NULL"});
    QTest::newRow("wav to ogg DWF") << ogg << "/a/x.wav"
                                    << "DWF" << Padded({"ENCODE_OGG_TO_DEST", "DELETE_SOURCEFILE"});
    QTest::newRow("wav to flac DSF") << flac << "/a/x.WAV"
                                     << "DSF" << Padded({"ENCODE_FLAC_TO_DEST", "DELETE_SOURCEFILE"});
}

void JobPlannerTest::encodeCommands() {
    QFETCH(int, mode);
    QFETCH(QString, file);
    QFETCH(QString, flags);
    QFETCH(QStringList, expected);
    std::vector<SlotCode> list;
    BuildEncodeCommands(JobMode(mode), file, Flags(flags), list);
    QCOMPARE(Names(list), expected);
}

// An extension the planner does not know yields a short plan: eight entries for .wma, six for
// .txt. Because every file should own ten slots, the positions of later files would shift.
// BuildCommandList reports this by returning false whenever any input has such an extension, and
// true with ten entries per file (20 for two) otherwise.
void JobPlannerTest::otherExtensionsBreakTheAlignment() {
    std::vector<SlotCode> list;
    BuildDecodeCommands("/a/x.wma", Flags("DSF"), list);
    QCOMPARE(Names(list), Padded({"DELETE_SOURCEFILE"}, 8));
    list.clear();
    BuildEncodeCommands(JobMode::EncodeToMp3, "/a/x.txt", Flags(""), list);
    QCOMPARE(int(list.size()), 6);
    QVERIFY(BuildCommandList(JobMode::EncodeToOgg, {"/a/1.mp3", "/a/2.wav"}, Flags(""), list));
    QCOMPARE(int(list.size()), 20);
    QVERIFY(!BuildCommandList(JobMode::EncodeToOgg, {"/a/1.mp3", "/a/2.m4a", "/a/3.flac"}, Flags(""), list));
    QVERIFY(!BuildCommandList(JobMode::DecodeToWav, {"/a/1.aac"}, Flags(""), list));
}

// Texts are built from the slot and the file name. The delete slots show the stem with only the
// last extension cut ("a.b.flac" gives "a.b"). The to-destination slots show the output name with
// the lower-case target extension ("x.WAV" gives "x.wav", and "x.wav" gives "x.flac" for FLAC).
// Null yields an empty string.
void JobPlannerTest::operationTexts() {
    // C:\Music\Song.mp3 re-encoded to MP3: three rows.
    QCOMPARE(OperationText(SlotCode::DecodeMp3ToTemp, "Song.mp3"),
             QStringLiteral("[Input] MP3->New WAV [Temp] (Song.mp3)"));
    QCOMPARE(OperationText(SlotCode::EncodeTempToMp3, "Song.mp3"),
             QStringLiteral("[Temp] WAV->New MP3 [Dest] (Song.mp3)"));
    QCOMPARE(OperationText(SlotCode::DeleteTemp, "Song.mp3"),
             QStringLiteral("[Dest] Clean-up & Rename (Song)"));
    QCOMPARE(OperationText(SlotCode::DeleteSourceFile, "a.b.flac"), QStringLiteral("[Input]Delete (a.b)"));
    QCOMPARE(OperationText(SlotCode::DecodeWavToDest, "x.WAV"),
             QStringLiteral("[Input] WAV->New WAV [Dest] (x.wav)"));
    QCOMPARE(OperationText(SlotCode::EncodeFlacToDest, "x.wav"),
             QStringLiteral("[Input] WAV->New FLAC [Dest] (x.flac)"));
    QCOMPARE(OperationText(SlotCode::Null, "x.wav"), QString());
    QCOMPARE(SlotCodeName(SlotCode::EncodeOggToDest), QStringLiteral("ENCODE_OGG_TO_DEST"));
}

// outFile is the destination plus the stem and the lower-case target extension. sOutFile keeps the
// stem minus its last four characters, then "_" and the number. For example, "My Song" (7 chars)
// gives "My _1", "MYSONG~1" gives "MYSO_3", and "Song" gives "_3", while the one-letter stem "a"
// stays whole as "a_1". With DII the input's folder replaces the destination. A same-format target
// gets the "reenc_" prefix, unless DRF is also set, in which case the output is the input path
// itself.
void JobPlannerTest::names_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("outFile");
    QTest::addColumn<QString>("sOutFile");
    const int mp3 = int(JobMode::EncodeToMp3), wav = int(JobMode::DecodeToWav),
              ogg = int(JobMode::EncodeToOgg);
    QTest::newRow("decode") << "/m/Rock/My Song.mp3" << 1 << wav << ""
                            << "/out"
                            << "/out/My Song.wav"
                            << "/out/My _1.wav";
    QTest::newRow("short stem") << "/m/Song.mp3" << 3 << mp3 << ""
                                << "/out"
                                << "/out/Song.mp3"
                                << "/out/_3.mp3";
    QTest::newRow("8.3-like") << "/m/MYSONG~1.MP3" << 3 << mp3 << ""
                              << "/out"
                              << "/out/MYSONG~1.mp3"
                              << "/out/MYSO_3.mp3";
    QTest::newRow("DII reenc_") << "/m/Song.mp3" << 1 << mp3 << "DII"
                                << "/ignored"
                                << "/m/reenc_Song.mp3"
                                << "/m/_1.mp3";
    QTest::newRow("DII reenc_ any case") << "/m/Song.MP3" << 1 << mp3 << "DII"
                                         << "/x"
                                         << "/m/reenc_Song.mp3"
                                         << "/m/_1.mp3";
    QTest::newRow("DII DRF: the input itself") << "/m/Song.mp3" << 1 << mp3 << "DII DRF"
                                               << "/x"
                                               << "/m/Song.mp3"
                                               << "/m/_1.mp3";
    QTest::newRow("DII other format") << "/m/Song.flac" << 12 << ogg << "DII"
                                      << "/x"
                                      << "/m/Song.ogg"
                                      << "/m/_12.ogg";
    // Every ".mp3" is removed from the stem here, not only the last one, so "a.mp3.mp3" yields
    // "a.wav".
    QTest::newRow("extension text everywhere") << "/m/a.mp3.mp3" << 1 << wav << ""
                                               << "/o"
                                               << "/o/a.wav"
                                               << "/o/a_1.wav";
    // A "/" destination joins without doubling the slash.
    QTest::newRow("root destination") << "/m/abcdefgh.ogg" << 2 << wav << ""
                                      << "/"
                                      << "/abcdefgh.wav"
                                      << "/abcd_2.wav";
    QTest::newRow("input in the root with DII") << "/abcdefgh.ogg" << 2 << wav << "DII"
                                                << "/x"
                                                << "/abcdefgh.wav"
                                                << "/abcd_2.wav";
}

// Only the two planned paths are checked; any other PlannedNames members are not compared here.
void JobPlannerTest::names() {
    QFETCH(QString, in);
    QFETCH(int, number);
    QFETCH(int, mode);
    QFETCH(QString, flags);
    QFETCH(QString, destination);
    QFETCH(QString, outFile);
    QFETCH(QString, sOutFile);
    const PlannedNames names = PlanNames(in, number, JobMode(mode), Flags(flags), destination);
    QCOMPARE(names.outFile, outFile);
    QCOMPARE(names.sOutFile, sOutFile);
}

// SubFolderName returns the name of the file's real parent folder, and "root" when that parent is
// the filesystem root, even when ".." climbs there.
void JobPlannerTest::subFolderNames() {
    QTemporaryDir dir;
    // The canonical root is used so expected paths match what the functions resolve, even if the
    // temporary folder itself sits behind a link.
    const QString root = QDir(dir.path()).canonicalPath();
    QVERIFY(QDir().mkpath(root + "/Music/Rock"));
    QVERIFY(QDir().mkpath(root + "/Music/Pop"));
    QVERIFY(QFile::link(root + "/Music/Rock", root + "/Linked"));
    QCOMPARE(SubFolderName(root + "/Music/Rock/a.mp3"), QStringLiteral("Rock"));
    // The real parent: a link and ".." are resolved, never handed on as a name.
    QCOMPARE(SubFolderName(root + "/Linked/a.mp3"), QStringLiteral("Rock"));
    QCOMPARE(SubFolderName(root + "/Music/Rock/../Pop/a.mp3"), QStringLiteral("Pop"));
    QCOMPARE(SubFolderName(root + "/Music/Rock/./a.mp3"), QStringLiteral("Rock"));
    QCOMPARE(SubFolderName("/a.mp3"), QStringLiteral("root"));
    QCOMPARE(SubFolderName("/tmp/../a.mp3"), QStringLiteral("root"));
    // FolderOf drops the file name but keeps "/" for a file in the root, never an empty string.
    QCOMPARE(FolderOf("/m/x.mp3"), QStringLiteral("/m"));
    QCOMPARE(FolderOf("/x.mp3"), QStringLiteral("/"));
}

// IsSameFile treats doubled slashes, links and ".." as the same place.
void JobPlannerTest::sameFileComparisons() {
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    QVERIFY(TestEnv::writeFile(root + "/a/x.wav", "x"));
    QVERIFY(QFile::link(root + "/a", root + "/link"));
    QVERIFY(IsSameFile(root + "/a/x.wav", root + "//a//x.wav"));
    QVERIFY(IsSameFile(root + "/a/x.wav", root + "/link/x.wav"));
    QVERIFY(IsSameFile(root + "/a/x.wav", root + "/a/../a/x.wav"));
    // A name in the same folder but not existing differs from the existing file.
    QVERIFY(!IsSameFile(root + "/a/x.wav", root + "/a/y.wav"));
    // Names of files that do not exist yet compare by their place.
    QVERIFY(IsSameFile(root + "/a/new.wav", root + "/link//new.wav"));
    // The parts that exist are resolved ("link" becomes "a"). "sub/.." is folded away even though
    // "sub" does not exist, and a path with no existing folder is returned as given.
    QCOMPARE(FileLocationKey(root + "/link/sub/../new.wav"), root + "/a/new.wav");
    QCOMPARE(FileLocationKey(root + "/nothing/here.wav"), root + "/nothing/here.wav");
    // JoinPath adds a slash only when the folder does not already end in one.
    QCOMPARE(JoinPath("/", "x"), QStringLiteral("/x"));
    QCOMPARE(JoinPath("/a", "x"), QStringLiteral("/a/x"));
    QCOMPARE(JoinPath("/a/", "x"), QStringLiteral("/a/x"));
}

// ReplaceFileWith(source, target) puts the source's content at the target and removes the source.
void JobPlannerTest::replaceFileWith() {
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    QVERIFY(TestEnv::writeFile(root + "/new", "new"));
    QVERIFY(TestEnv::writeFile(root + "/old", "old"));
    QVERIFY(ReplaceFileWith(root + "/new", root + "/old"));
    QCOMPARE(TestEnv::readFile(root + "/old"), QByteArray("new"));
    QVERIFY(!QFile::exists(root + "/new"));
    // The same file under another spelling is left alone, never deleted.
    QVERIFY(ReplaceFileWith(root + "/old", root + "//old"));
    QCOMPARE(TestEnv::readFile(root + "/old"), QByteArray("new"));
    // A link to the target: nothing moves, nothing is deleted.
    QVERIFY(QFile::link(root + "/old", root + "/soft"));
    QVERIFY(ReplaceFileWith(root + "/soft", root + "/old"));
    QVERIFY(QFile::exists(root + "/old"));
    // A missing source returns false and leaves the target's content as it was.
    QVERIFY(!ReplaceFileWith(root + "/missing", root + "/old"));
    QCOMPARE(TestEnv::readFile(root + "/old"), QByteArray("new"));
    // RemoveFileIfPresent counts an absent file as success and returns false only when removal
    // itself fails.
    QVERIFY(RemoveFileIfPresent(root + "/missing"));
    QVERIFY(RemoveFileIfPresent(root + "/old"));
    QVERIFY(!QFile::exists(root + "/old"));
}

// Runs the test class with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(JobPlannerTest)
#include "tst_jobplanner.moc"
