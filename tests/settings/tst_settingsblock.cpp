// The settings block in the store: stored forms, first-run defaults, reading rules, and the
// prompting choice surviving a restart.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "core/settings/applicationname.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/settingsio.h"
#include "core/settings/startup.h"
#include "memorysettingsstore.h"
#include "platform/appdirs.h"
#include "platform/inisettingsstore.h"

namespace {

// ApplyDefaults takes this directory; the Enc/ACV default is built from it.
const QString ProgramDir = QStringLiteral("/opt/karvon/");

// Every key of the block as "section/key" -> its stored text.
QMap<QString, QString> BlockTexts(const KrvpleSettings& s) {
    QMap<QString, QString> texts;
    // Calls the lambda once per key with its section, key, stored form and field. Because the
    // result is a QMap, two blocks compare key by key whatever order the keys are visited in.
    VisitSettingsBlock(s,
                       [&](const QString& section, const QString& key, StoredForm form, const auto& field) {
                           texts.insert(section + QLatin1Char('/') + key, StoredText(field, form));
                       });
    return texts;
}

// The values a first run writes, built from an empty block.
KrvpleSettings Defaults() {
    KrvpleSettings s;
    ApplyDefaults(s, ProgramDir);
    return s;
}

// Splits "section/key" at the first slash. A missing key reads as "<absent>", the default passed
// to read, so absence is distinguishable from an empty stored text.
QString StoreValue(const SettingsStore& store, const QString& sectionKey) {
    const QString section = sectionKey.section(QLatin1Char('/'), 0, 0);
    const QString key = sectionKey.section(QLatin1Char('/'), 1);
    return store.read(KrvpleApplicationName(), section, key, QStringLiteral("<absent>"));
}

// Section/key and stored text of every key a first run writes.
QList<QPair<QString, QString>> FirstRunTable() {
    const QList<QPair<const char*, QString>> fixed = {
        {"SSE/V", "1"},
        {"SSE/RESPLAYLIST", "1"},
        {"SSE/WINSTART", "0"},
        {"SSE/PLSIZE", "200"},
        {"SSE/PROMPTSORT", "1"},
        {"SSE/PROMPTMISS", "1"},
        {"SSE/DBLCLKACTN", "1"},
        {"SSE/SHUFFLEINT", "1"},
        {"SSE/GRID", "0"},
        {"SSE/HOTTRACK", "0"},
        {"SSE/RCount", "10"},
        {"SSE/RPath", "False"},
        {"SSE/RPurge", "False"},
        {"SSE/SActi", "True"},
        {"SSE/Idir", ""},
        {"SSE/PLTCC", "False"},
        {"SSE/PLTCP", "15"},
        {"SSE/PLTTC", "False"},
        {"SSE/PLTTP", "4800"},
        {"SSE/PLTSC", "False"},
        {"SSE/PLTSP", "700"},
        {"SSE/DefSName", "%1"},
        {"SSE/TIP", "True"},
        {"SSE/AUDate", "True"},
        {"SSE/IAU", "False"},
        {"SSE/MRT", "True"},
        {"SSE/STS", "True"},
        {"SSE/PROMPTING", "1"},
        {"Menu/Visible", "True"},
        {"Menu/QL", "False"},
        {"Menu/HME", "False"},
        {"VE/TA", "1"},
        {"VE/SA", "1"},
        {"ToolB/3D", "False"},
        {"ToolB/Flat", "True"},
        {"ToolB/Align", "1"},
        {"TableB/BC", "-2147483643"},
        {"TableB/FC", "-2147483640"},
        {"TableB/MC", "16445937"},
        {"TableB/AC", "True"},
        {"TableFont/Name", "Tahoma"},
        {"TableFont/Size", "8"},
        {"TableFont/Bold", "False"},
        {"TableFont/Italic", "False"},
        {"TableFont/Strikethrough", "False"},
        {"TableFont/Underline", "False"},
        {"PS/T", "800"},
        {"PS/L", "800"},
        {"PS/W", "11800"},
        {"PS/H", "10000"},
        {"Enc/LME", "/usr/bin/lame"},
        {"Enc/ACV", ProgramDir + "audiocv"},
        {"Enc/FLC", "/usr/bin/flac"},
        {"Enc/TEMP", QDir::tempPath()},
        {"Enc/DEST", QDir::tempPath()},
        {"Enc/SEF", "True"},
        {"Enc/ESW", "False"},
        {"Tools/PDL", ""},
        {"Tools/TLM", "False"},
        {"Tools/TWU", "True"},
    };
    QList<QPair<QString, QString>> table;
    for (const auto& [key, value] : fixed) table.append({QString::fromLatin1(key), value});
    // Adds the keys for each of the 15 playlist columns. CHP stores the column's number and CHW
    // its default width. Columns 10 to 12 get no TX or TV keys, so 54 keys are generated here.
    for (int n = 1; n <= 15; ++n) {
        const QString width = QString::number(PlaylistColumns[n - 1].defaultWidth);
        table.append({QStringLiteral("SSE/%1CHP").arg(n), QString::number(n)});
        table.append({QStringLiteral("SSE/%1CHW").arg(n), width});
        if (n >= 10 && n <= 12) continue;
        table.append({QStringLiteral("TableB/%1TX").arg(n), QStringLiteral("True")});
        table.append({QStringLiteral("TableB/%1TV").arg(n), width});
    }
    return table;
}

}  // namespace

class TestSettingsBlock : public QObject {
    Q_OBJECT

private slots:
    // The settings name and the name used by AppDirs must agree, or settings would be read under a
    // different application.
    void applicationName() {
        QCOMPARE(KrvpleApplicationName(), QStringLiteral("Karvon Playlist Editor30"));
        QCOMPARE(KrvpleApplicationName(), AppDirs::SettingsApplicationName());
        QCOMPARE(KrvpleVersionLabel(), QStringLiteral("3.051"));
    }

    // Only a stored "1" counts as an earlier run. An absent key, "0" or any other text means a
    // first run.
    void firstRunDetection_data() {
        QTest::addColumn<QString>("stored");  // "<absent>" for no key
        QTest::addColumn<bool>("firstRun");
        QTest::newRow("never run") << "<absent>" << true;
        QTest::newRow("flushed") << "0" << true;
        QTest::newRow("odd value") << "yes" << true;
        QTest::newRow("ran before") << "1" << false;
    }
    // Whatever this start was, DetectFirstRun leaves Startup/ST at "1".
    void firstRunDetection() {
        QFETCH(QString, stored);
        QFETCH(bool, firstRun);
        MemorySettingsStore store;
        if (stored != QLatin1String("<absent>"))
            store.write(KrvpleApplicationName(), QStringLiteral("Startup"), QStringLiteral("ST"), stored);
        QCOMPARE(DetectFirstRun(store), firstRun);
        // Whatever this start was, the next one is a normal start.
        QCOMPARE(store.read(KrvpleApplicationName(), QStringLiteral("Startup"), QStringLiteral("ST")),
                 QStringLiteral("1"));
        QVERIFY(!DetectFirstRun(store));
    }

    void firstRunWritesEveryDefault_data() {
        QTest::addColumn<QString>("sectionKey");
        QTest::addColumn<QString>("expected");
        // Each data row is named after its key, so a failure points straight at that key.
        for (const auto& [key, value] : FirstRunTable()) QTest::newRow(qPrintable(key)) << key << value;
    }
    void firstRunWritesEveryDefault() {
        QFETCH(QString, sectionKey);
        QFETCH(QString, expected);
        MemorySettingsStore store;
        QVERIFY(SaveSettings(store, Defaults()));
        QCOMPARE(StoreValue(store, sectionKey), expected);
    }

    // The table is the whole block: nothing else is written.
    void firstRunWritesNothingElse() {
        MemorySettingsStore store;
        SaveSettings(store, Defaults());
        QStringList expected;
        for (const auto& row : FirstRunTable())
            expected.append(KrvpleApplicationName() + QLatin1Char('/') + row.first);
        expected.sort();
        // The keys in the store are "application/section/key". The sorted list matches QMap's
        // ordered keys exactly when the table holds every key and nothing more.
        QCOMPARE(store.values().keys(), expected);
    }

    // The settings round-trip through an INI directory, from the first start to a later one.
    void laterRunReadsEveryKeyBack() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        KrvpleSettings saved = Defaults();
        // Values that differ from both the defaults and the empty state.
        saved.SSE.V = true;
        saved.SSE.WINSTART = true;
        saved.SSE.PLSIZE = 300;
        saved.SSE.GRID = true;
        saved.SSE.RPath = true;
        saved.SSE.Idir = QStringLiteral("/music/in box/");
        saved.SSE.DefSName = QStringLiteral("%2 - %1");
        // Puts columns 1, 2, 13 and 15 out of their default order.
        saved.SSE.CHP = {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 14, 13};
        saved.Menu.HME = true;
        saved.ToolB.ThreeD = true;
        saved.ToolB.Align = 2;
        saved.TableB.BC = 255;
        saved.TableB.TX[ColPath] = false;
        saved.TableB.TV[ColPath] = 321;
        saved.TableFont.Name = QStringLiteral("DejaVu Sans");
        saved.TableFont.Italic = true;
        saved.PS = {1500, 1800, 12000, 9000};
        saved.Enc.TEMP = QStringLiteral("/var/tmp/krv work");
        saved.Tools.PDL = QStringLiteral("/media/usb/");
        saved.ShowPrompts = false;
        {
            IniSettingsStore store(dir.path());
            QVERIFY(DetectFirstRun(store));
            QVERIFY(SaveSettings(store, saved));
        }
        IniSettingsStore store(dir.path());  // a fresh start reads the file from disc
        QVERIFY(!DetectFirstRun(store));
        KrvpleSettings loaded;
        LoadSettings(store, loaded);
        QCOMPARE(BlockTexts(loaded), BlockTexts(saved));
    }

    // Loading into a default-constructed block: keys missing from the store keep empty values
    // (false, 0, empty text), not the first-run defaults.
    void laterRunStartsEmpty() {
        MemorySettingsStore store;
        const QString app = KrvpleApplicationName();
        store.write(app, QStringLiteral("SSE"), QStringLiteral("PLSIZE"), QStringLiteral("400"));
        store.write(app, QStringLiteral("VE"), QStringLiteral("TA"), QStringLiteral("1"));
        store.write(app, QStringLiteral("SSE"), QStringLiteral("DefSName"), QString());
        KrvpleSettings s;
        LoadSettings(store, s);
        QCOMPARE(s.SSE.PLSIZE, 400);
        QVERIFY(s.VE.TA);
        QVERIFY(!s.SSE.V);
        QVERIFY(!s.SSE.RESPLAYLIST);
        QCOMPARE(s.SSE.SHUFFLEINT, 0);
        QCOMPARE(s.TableFont.Name, QString());
        QCOMPARE(s.SSE.DefSName, QStringLiteral("%0"));  // stored empty reads as "%0"
        // A store written before prompting was remembered keeps prompting on.
        QVERIFY(s.ShowPrompts);
    }

    // Each row writes one value over the defaults. A value that cannot be converted keeps the
    // default: "lots" and an overlong number leave PLSIZE at 200, and "yes" leaves V at "1". A
    // value that can be converted replaces it: surrounding blanks are trimmed, 2.5 rounds to 2,
    // and a check is true only for exactly "1".
    void unconvertibleValueLeavesSetting_data() {
        QTest::addColumn<QString>("sectionKey");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");  // stored form after loading over the defaults
        QTest::newRow("number from words") << "SSE/PLSIZE"
                                           << "lots"
                                           << "200";
        QTest::newRow("number too large") << "SSE/PLSIZE"
                                          << "99999999999"
                                          << "200";
        QTest::newRow("number with blanks") << "SSE/PLSIZE"
                                            << " 300 "
                                            << "300";
        QTest::newRow("number rounds half to even") << "SSE/SHUFFLEINT"
                                                    << "2.5"
                                                    << "2";
        QTest::newRow("check from words") << "SSE/V"
                                          << "yes"
                                          << "1";
        QTest::newRow("check only 1 is true") << "SSE/V"
                                              << "2"
                                              << "0";
        QTest::newRow("check -1 is not 1") << "VE/TA"
                                           << "-1"
                                           << "0";
        QTest::newRow("word in any case") << "SSE/SActi"
                                          << "FALSE"
                                          << "False";
        // A stored "-1" reads as a true word.
        QTest::newRow("word from number") << "SSE/RPath"
                                          << "-1"
                                          << "True";
        QTest::newRow("word from nonsense") << "SSE/TIP"
                                            << "maybe"
                                            << "True";
        QTest::newRow("empty word") << "Menu/Visible"
                                    << ""
                                    << "True";
        // A value taken from BC's default reads back unchanged in FC.
        QTest::newRow("system colour") << "TableB/FC"
                                       << "-2147483643"
                                       << "-2147483643";
        QTest::newRow("colour from words") << "TableB/BC"
                                           << "blue"
                                           << "-2147483643";
        // Text settings are neither trimmed nor checked.
        QTest::newRow("text taken as is") << "Enc/LME"
                                          << " /x/lame "
                                          << " /x/lame ";
    }
    void unconvertibleValueLeavesSetting() {
        QFETCH(QString, sectionKey);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        MemorySettingsStore store;
        store.write(KrvpleApplicationName(), sectionKey.section(QLatin1Char('/'), 0, 0),
                    sectionKey.section(QLatin1Char('/'), 1), stored);
        KrvpleSettings s = Defaults();
        LoadSettings(store, s);
        const auto texts = BlockTexts(s);
        QCOMPARE(texts.value(sectionKey), expected);
        // Every other key keeps its default.
        auto defaults = BlockTexts(Defaults());
        defaults.insert(sectionKey, expected);
        QCOMPARE(texts, defaults);
    }

    // A stored Menu/Visible "False" is overridden to true when VE/TA is "0", so the menu shows
    // when the toolbar is off. With TA "1" the stored "False" stands.
    void menuShownWhenToolbarHidden() {
        MemorySettingsStore store;
        const QString app = KrvpleApplicationName();
        store.write(app, QStringLiteral("Menu"), QStringLiteral("Visible"), QStringLiteral("False"));
        store.write(app, QStringLiteral("VE"), QStringLiteral("TA"), QStringLiteral("0"));
        KrvpleSettings s = Defaults();
        LoadSettings(store, s);
        QVERIFY(s.Menu.Visible);
        QVERIFY(!s.VE.TA);

        store.write(app, QStringLiteral("VE"), QStringLiteral("TA"), QStringLiteral("1"));
        // The assignment resets s to the defaults before it is passed to LoadSettings.
        LoadSettings(store, s = Defaults());
        QVERIFY(!s.Menu.Visible);  // the toolbar is enough
    }

    // RCount is clamped to the range 0 to 20.
    void recentCountStaysWithinTwenty_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("too many") << "50" << 20;
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("in range") << "7" << 7;
    }
    void recentCountStaysWithinTwenty() {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        MemorySettingsStore store;
        store.write(KrvpleApplicationName(), QStringLiteral("SSE"), QStringLiteral("RCount"), stored);
        KrvpleSettings s;
        LoadSettings(store, s);
        QCOMPARE(s.SSE.RCount, expected);
    }

    // Switching prompting off is the user's choice and lasts; so does switching it back on.
    void showPromptsPersists() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        {
            // The defaults have prompting on, and they are saved first so that the loop starts
            // from a store that already holds a value.
            IniSettingsStore store(dir.path());
            KrvpleSettings s = Defaults();
            QVERIFY(s.ShowPrompts);
            SaveSettings(store, s);
        }
        // Each round loads, sets, saves and then reads the choice back through a new store. The
        // false, true, false order checks that a choice can be switched back on as well as off.
        for (bool choice : {false, true, false}) {
            KrvpleSettings s;
            {
                IniSettingsStore store(dir.path());
                LoadSettings(store, s);
                s.ShowPrompts = choice;
                SaveSettings(store, s);
            }
            IniSettingsStore store(dir.path());
            KrvpleSettings next;
            LoadSettings(store, next);
            QCOMPARE(next.ShowPrompts, choice);
        }
    }
};

QTEST_GUILESS_MAIN(TestSettingsBlock)
#include "tst_settingsblock.moc"
