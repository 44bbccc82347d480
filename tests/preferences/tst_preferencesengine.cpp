// The preferences' engine: ".dps" records byte for byte and the files refused, the defaults
// "Restore Defaults" loads (with the controls it leaves alone), clamping of hand-edited values,
// and the flush against the real settings file.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "core/playlist/mainlist.h"
#include "core/playlist/services.h"
#include "core/settings/applicationname.h"
#include "core/settings/autostartentry.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/tempfiles.h"
#include "fakeprompt.h"
#include "platform/inisettingsstore.h"
#include "testenv.h"
#include "tools/preferences/colourschemes.h"
#include "tools/preferences/flushsettings.h"
#include "tools/preferences/interfacesettingsfile.h"
#include "tools/preferences/settingssnapshot.h"

namespace {

// Looks a scheme up by its button label with a linear search of ColourSchemes(). qFatal stops the
// whole run when no label matches, so a renamed scheme fails loudly instead of handing back
// nothing.
const ColourScheme& Scheme(const char* button) {
    for (const ColourScheme& scheme : ColourSchemes())
        if (qstrcmp(scheme.button, button) == 0) return scheme;
    qFatal("no scheme %s", button);
}

// A small record used to check that a RecordSettingsGroup's own keys join the dialog's defaults,
// its editable snapshot and the settings store.
struct UpdateRecord {
    QString url;
    bool other = false;
};
// Maps each record field to a section/key pair and a stored form: url becomes SSE/UPDURL as text
// and other becomes RF/UPD as true/false. The field pointers point into r, so the list is only
// usable while that record lives.
std::vector<SettingsField> DescribeUpdate(UpdateRecord& r) {
    return {{QStringLiteral("SSE"), QStringLiteral("UPDURL"), StoredForm::Text, &r.url},
            {QStringLiteral("RF"), QStringLiteral("UPD"), StoredForm::TrueFalse, &r.other}};
}

}  // namespace

class TestPreferencesEngine : public QObject {
    Q_OBJECT
private slots:
    void oldSkoolRecordBytes();
    void systemColoursAndLongNames();
    void refusedRecords_data();
    void refusedRecords();
    void savingReplacesTheWholeFile();
    void defaultsKeepTheSevenExceptions();
    void groupKeysAreEditable();
    void clamping_data();
    void clamping();
    void flushResetsOnlyStartAndRecentFiles();
    void flushAsksBeforeThrowingTheListAway_data();
    void flushAsksBeforeThrowingTheListAway();
};

// Saves the Old Skool look and compares the file against the exact expected bytes, then reads it
// back.
void TestPreferencesEngine::oldSkoolRecordBytes() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.dps"));
    const InterfaceSettings look = SchemeLook(Scheme("Old Skool"));
    QVERIFY(SaveInterfaceSettingsFile(path, look));

    // The font name field is padded with spaces to 100 bytes: "Tahoma" is 6 bytes plus 94 spaces.
    // The 12 bytes and two 4-byte colours that follow bring the record to 120 bytes.
    QByteArray expected = QByteArray("Tahoma") + QByteArray(94, ' ');
    expected += QByteArray::fromHex(
        "0800"
        "0000"
        "0000"
        "0000"
        "0000"
        "0000");
    expected += QByteArray::fromHex("00000000");  // black
    expected += QByteArray::fromHex("ff800000");  // red 255, green 128, blue 0
    QCOMPARE(TestEnv::readFile(path), expected);

    InterfaceSettings loaded;
    QVERIFY(LoadInterfaceSettingsFile(path, loaded));
    // The round trip must give back the whole look unchanged, not just the two fields checked
    // after it.
    QCOMPARE(loaded, look);
    QCOMPARE(loaded.fontName, QStringLiteral("Tahoma"));
    QCOMPARE(loaded.text, ColourFromRgb(255, 128, 0));
}

void TestPreferencesEngine::systemColoursAndLongNames() {
    InterfaceSettings look = SchemeLook(Scheme("Default"));
    // A 120-character name is longer than the 100-byte field. The record must still be 120 bytes,
    // and the name must come back cut to its first 100 characters.
    look.fontName = QString(120, QLatin1Char('x'));
    look.bold = look.underline = true;
    const QByteArray bytes = InterfaceSettingsBytes(look);
    QCOMPARE(bytes.size(), 120);
    // A set bold flag is written as ffff at offset 102. The refused rows show that 0100 at the
    // same place is rejected on load.
    QCOMPARE(bytes.mid(102, 2), QByteArray::fromHex("ffff"));
    // The Default scheme's two system colours are written as these fixed values at offsets 112 and
    // 116. They are read back as the SystemColour constants, not as RGB values.
    QCOMPARE(bytes.mid(112, 8), QByteArray::fromHex("05000080"
                                                    "08000080"));
    InterfaceSettings back;
    QVERIFY(ParseInterfaceSettings(bytes, back));
    QCOMPARE(back.fontName, QString(100, QLatin1Char('x')));
    QCOMPARE(back.background, SystemColourWindowBackground);
    QCOMPARE(back.text, SystemColourWindowText);
    QVERIFY(back.bold && back.underline && !back.italic);
}

// Each row is a file that loading must refuse. Three rows have a wrong length (119, 121 or 0
// bytes). The other rows are a valid Clear record with one field overwritten.
void TestPreferencesEngine::refusedRecords_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = InterfaceSettingsBytes(SchemeLook(Scheme("Clear")));
    // Copies the valid record and overwrites bytes from offset with the hex, keeping the length at
    // 120. Only the field check can then cause the refusal.
    auto patched = [&](int offset, const char* hex) {
        QByteArray b = good;
        const QByteArray p = QByteArray::fromHex(hex);
        b.replace(offset, p.size(), p);
        return b;
    };
    QTest::newRow("119 bytes") << good.left(119);
    QTest::newRow("121 bytes") << good + ' ';
    QTest::newRow("empty") << QByteArray();
    // The offsets follow the row names: 100 for the size, 102 for bold, 110 for grid, and 112 and
    // 116 for the two colours. Only the values shown here are checked as refused.
    QTest::newRow("bold flag 1") << patched(102, "0100");
    QTest::newRow("grid flag 2") << patched(110, "0200");
    QTest::newRow("size 0") << patched(100, "0000");
    QTest::newRow("size negative") << patched(100, "f6ff");
    QTest::newRow("background high byte 1") << patched(112, "00000001");
    QTest::newRow("text another system colour") << patched(116, "0f000080");
}

void TestPreferencesEngine::refusedRecords() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.dps"));
    QVERIFY(TestEnv::writeFile(path, bytes));
    // Starts from the DJ look rather than an empty one, so a refused load that wrote any field
    // before failing would show up in the comparison.
    InterfaceSettings out = SchemeLook(Scheme("DJ"));
    const InterfaceSettings before = out;
    QVERIFY(!LoadInterfaceSettingsFile(path, out));
    QCOMPARE(out, before);
    // A refused load must not rewrite or repair the file on disk.
    QCOMPARE(TestEnv::readFile(path), bytes);
}

void TestPreferencesEngine::savingReplacesTheWholeFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.dps"));
    // A 300-byte file is refused on its size alone. The save that follows must shrink it to 120
    // bytes, not just overwrite its first 120 bytes.
    QVERIFY(TestEnv::writeFile(path, QByteArray(300, 'z')));
    InterfaceSettings out;
    QVERIFY(!LoadInterfaceSettingsFile(path, out));
    QVERIFY(SaveInterfaceSettingsFile(path, SchemeLook(Scheme("Pastel"))));
    QCOMPARE(QFileInfo(path).size(), 120);
    QVERIFY(LoadInterfaceSettingsFile(path, out));
    QCOMPARE(out.background, ColourFromRgb(128, 0, 255));
    // A folder and a missing file are refused.
    QVERIFY(!LoadInterfaceSettingsFile(dir.path(), out));
    QVERIFY(!LoadInterfaceSettingsFile(dir.filePath(QStringLiteral("none.dps")), out));
}

// Restore Defaults keeps seven current values: TIP, HME, QL, IAU, STS, MRT and ShowPrompts, which
// is read under SSE/PROMPTING. GRID, AC and PLSIZE are also changed here, but must come back as
// first-run values.
void TestPreferencesEngine::defaultsKeepTheSevenExceptions() {
    KrvpleSettings current;
    // The install folder passed to ApplyDefaults is what Enc/ACV is built from: "/opt/krv/" plus
    // "audiocv".
    ApplyDefaults(current, QStringLiteral("/opt/krv/"));
    current.SSE.TIP = false;
    current.SSE.GRID = true;
    current.TableB.AC = false;
    current.Menu.HME = true;
    current.Menu.QL = true;
    current.SSE.IAU = true;
    current.SSE.STS = false;
    current.SSE.MRT = false;
    current.ShowPrompts = false;
    current.SSE.PLSIZE = 700;
    // The copy lets the test prove that DefaultsForDialog only fills a snapshot and leaves the
    // settings block alone.
    const KrvpleSettings before = current;

    const SettingsSnapshot d = DefaultsForDialog(current, {}, QStringLiteral("/opt/krv/"));
    QCOMPARE(d.value("SSE/TIP"), SettingsValue(false));
    QCOMPARE(d.value("Menu/HME"), SettingsValue(true));
    QCOMPARE(d.value("Menu/QL"), SettingsValue(true));
    QCOMPARE(d.value("SSE/IAU"), SettingsValue(true));
    QCOMPARE(d.value("SSE/STS"), SettingsValue(false));
    QCOMPARE(d.value("SSE/MRT"), SettingsValue(false));
    QCOMPARE(d.value("SSE/PROMPTING"), SettingsValue(false));
    // Everything else is the first-run value.
    QCOMPARE(d.value("SSE/GRID"), SettingsValue(false));
    QCOMPARE(d.value("TableB/AC"), SettingsValue(true));
    QCOMPARE(d.value("SSE/PLSIZE"), SettingsValue(200));
    QCOMPARE(d.value("Enc/ACV"), SettingsValue(QStringLiteral("/opt/krv/audiocv")));
    // The block itself is not touched.
    QCOMPARE(current.SSE.GRID, before.SSE.GRID);
    QCOMPARE(current.SSE.PLSIZE, 700);
}

void TestPreferencesEngine::groupKeysAreEditable() {
    // The group starts from a default-built record, so its first-run URL is empty. The URL set
    // next stands for a value the user already has.
    RecordSettingsGroup<UpdateRecord> group(QStringLiteral("Update"), &DescribeUpdate, UpdateRecord{});
    group.record().url = QStringLiteral("http://127.0.0.1:8080/v.txt");
    KrvpleSettings block;
    ApplyDefaults(block, QString());

    // The defaults snapshot shows the group's first-run (empty) URL, while the record itself keeps
    // the user's URL.
    const SettingsSnapshot d = DefaultsForDialog(block, {&group}, QString());
    QCOMPARE(d.value("SSE/UPDURL"), SettingsValue(QString()));
    QCOMPARE(group.record().url, QStringLiteral("http://127.0.0.1:8080/v.txt"));  // left as it was

    // EditableSettings joins the block and the group. inGroup is true only for keys the group's
    // description lists, so the block's SSE/V is not in it.
    EditableSettings editable(block, {&group});
    QVERIFY(editable.inGroup("SSE", "UPDURL"));
    QVERIFY(!editable.inGroup("SSE", "V"));
    SettingsSnapshot values = editable.snapshot();
    QCOMPARE(values.value("SSE/UPDURL"), SettingsValue(QStringLiteral("http://127.0.0.1:8080/v.txt")));
    values.insert("SSE/UPDURL", QStringLiteral("http://example.org/v.txt"));
    values.insert("SSE/V", false);
    // A text value for an integer key is skipped by apply, so PLSIZE keeps its default of 200. The
    // other two keys still take effect.
    values.insert("SSE/PLSIZE", QStringLiteral("wrong kind"));  // ignored
    editable.apply(values);
    QCOMPARE(group.record().url, QStringLiteral("http://example.org/v.txt"));
    QCOMPARE(block.SSE.V, false);
    QCOMPARE(block.SSE.PLSIZE, 200);

    QTemporaryDir dir;
    IniSettingsStore store(dir.path() + QLatin1Char('/'));
    // Of the two paths asked for, only the group's key is written at once. SSE/V is a block key,
    // so it is left for the save at exit.
    QVERIFY(editable.storeGroupKeys(store, {QStringLiteral("SSE/UPDURL"), QStringLiteral("SSE/V")}));
    QCOMPARE(store.read(KrvpleApplicationName(), "SSE", "UPDURL"),
             QStringLiteral("http://example.org/v.txt"));
    QVERIFY(!store.contains(KrvpleApplicationName(), "SSE", "V"));  // the block goes at exit
}

// stored is a hand-edited value in the settings file, and shown is what the control must get after
// ClampForControls. Out-of-range values go to the nearest limit: PLSIZE 0–1000, SHUFFLEINT 1–10,
// PLTCP five digits, PLTTP six digits. Align is different: both 0 and 7 give 1, not the nearer
// limit.
void TestPreferencesEngine::clamping_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("PLSIZE -100") << "SSE/PLSIZE" << -100 << 0;
    QTest::newRow("PLSIZE 5000") << "SSE/PLSIZE" << 5000 << 1000;
    QTest::newRow("PLSIZE 300") << "SSE/PLSIZE" << 300 << 300;
    QTest::newRow("SHUFFLEINT 0") << "SSE/SHUFFLEINT" << 0 << 1;
    QTest::newRow("SHUFFLEINT 99") << "SSE/SHUFFLEINT" << 99 << 10;
    QTest::newRow("Align 7") << "ToolB/Align" << 7 << 1;
    QTest::newRow("Align 0") << "ToolB/Align" << 0 << 1;
    QTest::newRow("Align 2") << "ToolB/Align" << 2 << 2;
    QTest::newRow("PLTCP six digits") << "SSE/PLTCP" << 123456 << 99999;
    QTest::newRow("PLTSP negative") << "SSE/PLTSP" << -5 << 0;
    QTest::newRow("PLTTP seven digits") << "SSE/PLTTP" << 1234567 << 999999;
}

void TestPreferencesEngine::clamping() {
    QFETCH(QString, path);
    QFETCH(int, stored);
    QFETCH(int, shown);
    SettingsSnapshot values{{path, stored}};
    ClampForControls(values);
    QCOMPARE(values.value(path), SettingsValue(shown));
    // PlsizeIndex turns a size into the control's position: 300 gives 3, 250 gives 2 (a size
    // between steps falls to the lower one), and -100 gives 0. PlsizeFromIndex maps 0 back to 0
    // and 10 to 1000.
    QCOMPARE(PlsizeIndex(300), 3);
    QCOMPARE(PlsizeIndex(250), 2);
    QCOMPARE(PlsizeIndex(-100), 0);
    QCOMPARE(PlsizeFromIndex(0), 0);
    QCOMPARE(PlsizeFromIndex(10), 1000);
}

void TestPreferencesEngine::flushResetsOnlyStartAndRecentFiles() {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data/"));
    const QString autostart = dir.filePath(QStringLiteral("autostart/"));
    IniSettingsStore store(dir.filePath(QStringLiteral("config/")));
    const QString app = KrvpleApplicationName();
    // Sets the start flag and the twenty recent-file keys RF/1 to RF/20. SSE/V and RF/W must
    // survive the flush; RF/W sits in the same section, so only the numbered keys may be touched.
    store.write(app, "Startup", "ST", "1");
    for (int n = 1; n <= 20; ++n)
        store.write(app, "RF", QString::number(n), data + QString::number(n) + ".m3u");
    store.write(app, "SSE", "V", "1");
    store.write(app, "RF", "W", "/x/bookmarks.bm");

    // The program's own files in the data folder must be deleted. commands.txt, which sits beside
    // them, must be kept.
    const char* own[] = {"krvple_lp.m3u", "krvple_tp.m3u", "krvple_ti.bmp", "krvple_th.htm", "krvple_tt.txt"};
    for (const char* name : own) QVERIFY(TestEnv::writeFile(data + QLatin1String(name), "x"));
    QVERIFY(TestEnv::writeFile(data + "commands.txt", "keep"));
    QVERIFY(TestEnv::writeFile(dir.filePath("report-preview.htm"), "x"));
    // The report preview is known only through TempFiles, so the flush must delete what that list
    // holds.
    TempFiles temp;
    temp.Add(dir.filePath("report-preview.htm"));
    // The autostart entry is named after the playlist's base name, krvple_lp.desktop, and the
    // flush must remove it.
    QVERIFY(WriteAutostartEntry(autostart, "/usr/bin/krvple30", data + "krvple_lp.m3u"));
    QVERIFY(QFile::exists(autostart + "krvple_lp.desktop"));

    QVERIFY(FlushSettings(store, temp, {data, autostart}));

    // A fresh store rereads the file from disk, which proves the flush wrote its changes and did
    // not only change memory.
    IniSettingsStore reread(dir.filePath(QStringLiteral("config/")));
    QCOMPARE(reread.read(app, "Startup", "ST"), QStringLiteral("0"));
    // Reading with the default "absent" still gives an empty string, so the recent-file keys are
    // kept but blanked rather than deleted.
    for (int n = 1; n <= 20; ++n) QCOMPARE(reread.read(app, "RF", QString::number(n), "absent"), QString());
    QCOMPARE(reread.read(app, "SSE", "V"), QStringLiteral("1"));
    QCOMPARE(reread.read(app, "RF", "W"), QStringLiteral("/x/bookmarks.bm"));
    for (const char* name : own) QVERIFY2(!QFile::exists(data + QLatin1String(name)), name);
    QVERIFY(QFile::exists(data + "commands.txt"));
    QVERIFY(!QFile::exists(dir.filePath("report-preview.htm")));
    QVERIFY(!QFile::exists(autostart + "krvple_lp.desktop"));
    // Missing files are no error.
    QVERIFY(FlushSettings(store, temp, {data, autostart}));
}

void TestPreferencesEngine::flushAsksBeforeThrowingTheListAway_data() {
    // Answers are consumed in order: Ok to the warning, Yes or No to the flush question, then the
    // save question's answer if it is asked, then Ok to the closing message. The save question
    // comes only for "changed" and "restored" lists.
    QTest::addColumn<QString>("list");        // "empty", "changed", "restored", "saved"
    QTest::addColumn<QList<int>>("answers");  // PromptAnswer values, in order
    QTest::addColumn<bool>("flushed");
    QTest::addColumn<bool>("saveAsked");
    using A = PromptAnswer;
    QTest::newRow("question No") << "changed" << QList<int>{int(A::Ok), int(A::No)} << false << false;
    QTest::newRow("empty list, Yes") << "empty" << QList<int>{int(A::Ok), int(A::Yes)} << true << false;
    QTest::newRow("saved list, Yes") << "saved" << QList<int>{int(A::Ok), int(A::Yes)} << true << false;
    QTest::newRow("changed, save Cancel")
        << "changed" << QList<int>{int(A::Ok), int(A::Yes), int(A::Cancel)} << false << true;
    QTest::newRow("restored, save Cancel")
        << "restored" << QList<int>{int(A::Ok), int(A::Yes), int(A::Cancel)} << false << true;
    QTest::newRow("restored, save No")
        << "restored" << QList<int>{int(A::Ok), int(A::Yes), int(A::No), int(A::Ok)} << true << true;
    QTest::newRow("changed, save Yes")
        << "changed" << QList<int>{int(A::Ok), int(A::Yes), int(A::Yes), int(A::Ok)} << true << true;
}

void TestPreferencesEngine::flushAsksBeforeThrowingTheListAway() {
    QFETCH(QString, list);
    QFETCH(QList<int>, answers);
    QFETCH(bool, flushed);
    QFETCH(bool, saveAsked);
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data/"));
    QVERIFY(TestEnv::writeFile(data + "krvple_lp.m3u", "/music/a.mp3\r\n"));
    IniSettingsStore store(dir.filePath(QStringLiteral("config/")));
    store.write(KrvpleApplicationName(), "Startup", "ST", "1");
    FakePrompt prompt;
    for (int a : answers) prompt.queueAnswer(PromptAnswer(a));
    const QString savedAs = dir.filePath(QStringLiteral("kept.m3u"));
    // This is the file name returned when saving is chosen. Only the "changed, save Yes" row gets
    // that far and takes it.
    prompt.queueFileName(savedAs);
    const Services services{&prompt, nullptr, nullptr, &store};

    MainList rows;
    // "empty" has no rows. "restored" has a row but no path and is unchanged. "saved" has a path
    // and is unchanged. "changed" has a path and is marked changed.
    if (list != "empty") {
        rows.AddFile(dir.filePath(QStringLiteral("a.mp3")), 0, 0);
        rows.PlaylistChanged = list == "changed";
        if (list == "saved" || list == "changed") rows.CurrentPlaylistPath = dir.filePath("old.m3u");
    }
    TempFiles temp;
    QCOMPARE(RunFlushSettings(rows, services, temp, {data, dir.filePath("autostart/")}), flushed);

    const QStringList shown = prompt.messages();
    // The warning and the flush question are always the first two messages, whatever the answers.
    QCOMPARE(shown.value(0), FlushWarningText());
    QCOMPARE(shown.value(1), FlushQuestionText());
    QCOMPARE(shown.contains(QStringLiteral("Do you want to save the current playlist first?")), saveAsked);
    QCOMPARE(shown.contains(QStringLiteral("The application will now close...")), flushed);
    // The start flag turns to "0", and the last playlist file is deleted, only when the flush went
    // through.
    QCOMPARE(store.read(KrvpleApplicationName(), "Startup", "ST"), QLatin1String(flushed ? "0" : "1"));
    QCOMPARE(QFile::exists(data + "krvple_lp.m3u"), !flushed);
    // Cancelling must not clear or set the list's changed flag as a side effect of asking about
    // saving.
    if (!flushed && list == "restored") QVERIFY(!rows.PlaylistChanged);  // Cancel leaves the list as it was
}

QTEST_GUILESS_MAIN(TestPreferencesEngine)
#include "tst_preferencesengine.moc"
