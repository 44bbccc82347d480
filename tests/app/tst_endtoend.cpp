// The real krvple30 in a private XDG home: start with names, quit through the File menu,
// start again and find the list restored. The program is driven by a Qt plugin of the tests
// (probe/editorprobe.cpp), so the shipped program holds no test hook.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/settings/applicationname.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/settingsio.h"
#include "platform/inisettingsstore.h"
#include "testenv.h"

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startQuitAndRestore();
    void namesAfterTheSeparator();

private:
    // Runs krvple30 with the names and a script; true when it ended by itself with status 0.
    bool run(const QStringList& names, const QString& script);
    QString path(const QString& relative) const { return home_.path() + QLatin1Char('/') + relative; }

    QTemporaryDir home_;
};

void TestEndToEnd::initTestCase() {
    if (!QFile::exists(TestEnv::fixture(QStringLiteral("cbr_v2.mp3")))) QSKIP("audio fixtures missing");
    for (const char* folder : {"home", "config", "data", "tmp", "music/sub", "other"})
        QDir().mkpath(path(QLatin1String(folder)));
}

bool TestEndToEnd::run(const QStringList& names, const QString& script) {
    TestEnv::writeFile(path(QStringLiteral("script.txt")), script.toUtf8());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KRV_EDITOR_PROBE_DIR));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("krveditorprobe"));
    env.insert(QStringLiteral("KRV_EDITOR_PROBE_SCRIPT"), path(QStringLiteral("script.txt")));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home_.path());
    process.start(TestEnv::binaryDir() + QStringLiteral("krvple30"), names);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        qWarning() << "krvple30 did not end";
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qWarning() << process.readAllStandardError().right(3000);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void TestEndToEnd::startQuitAndRestore() {
    const auto copy = [this](const char* fixture, const QString& to) {
        QVERIFY(QFile::copy(TestEnv::fixture(QLatin1String(fixture)), path(to)));
    };
    copy("cbr_v2.mp3", QStringLiteral("music/01 first.mp3"));
    copy("tagged.ogg", QStringLiteral("music/02 second.ogg"));
    copy("tagged.flac", QStringLiteral("music/sub/03 third.flac"));
    copy("stereo.wav", QStringLiteral("other/x.wav"));
    copy("cbr_none.mp3", QStringLiteral("other/y.mp3"));
    // A playlist with a relative entry, an absolute one and one whose file is gone.
    TestEnv::writeFile(path(QStringLiteral("other/list.m3u")),
                       "y.mp3\r\n" + path(QStringLiteral("other/x.wav")).toUtf8() + "\r\ngone.mp3\r\n");

    // First run: a folder (given relative to the start folder) and a playlist.
    const QStringList expected{path(QStringLiteral("music/01 first.mp3")),
                               path(QStringLiteral("music/02 second.ogg")),
                               path(QStringLiteral("music/sub/03 third.flac")),
                               path(QStringLiteral("other/y.mp3")),
                               path(QStringLiteral("other/x.wav")),
                               path(QStringLiteral("other/gone.mp3"))};
    QVERIFY(run({QStringLiteral("music"), path(QStringLiteral("other/list.m3u"))},
                QStringLiteral("dump-rows %1\ntrigger MFileExit\n").arg(path(QStringLiteral("rows1.txt")))));
    QCOMPARE(QString::fromUtf8(TestEnv::readFile(path(QStringLiteral("rows1.txt")))),
             expected.join('\n') + '\n');

    // The settings file holds every key of the block with its first-run value (the window's
    // own keys hold what the window showed).
    IniSettingsStore store(path(QStringLiteral("config/Karvon/")));
    QVERIFY(QFile::exists(store.filePath(KrvpleApplicationName())));
    const QString app = KrvpleApplicationName();
    KrvpleSettings defaults;
    // The encoder folders default to the temporary folder the program saw.
    const QByteArray ownTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", path(QStringLiteral("tmp")).toUtf8());
    ApplyDefaults(defaults, TestEnv::binaryDir());
    qputenv("TMPDIR", ownTemp);
    int keys = 0;
    VisitSettingsBlock(
        defaults, [&](const QString& section, const QString& key, StoredForm form, const auto& value) {
            ++keys;
            QVERIFY2(store.contains(app, section, key), qPrintable(section + '/' + key));
            const bool windowKey = section == QLatin1String("PS") || key.endsWith(QLatin1String("CHW")) ||
                                   key.endsWith(QLatin1String("TV"));
            if (!windowKey) QCOMPARE(store.read(app, section, key), StoredText(value, form));
        });
    QVERIFY(keys > 100);
    QCOMPARE(store.read(app, QStringLiteral("SSE"), QStringLiteral("PROMPTING")), QStringLiteral("1"));
    QCOMPARE(store.read(app, QStringLiteral("Startup"), QStringLiteral("ST")), QStringLiteral("1"));
    QCOMPARE(store.read(app, QStringLiteral("CRST"), QStringLiteral("SS")), QStringLiteral("False"));
    QCOMPARE(store.read(app, QStringLiteral("Startup"), QStringLiteral("insl")),
             QFileInfo(TestEnv::binaryDir() + QStringLiteral("krvple30")).canonicalFilePath());

    // The last playlist: every row, CR LF.
    const QString last = path(QStringLiteral("data/Karvon/")) + app + QStringLiteral("/krvple_lp.m3u");
    QCOMPARE(QString::fromUtf8(TestEnv::readFile(last)),
             expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // Opening the last playlist at log-on is off: no autostart entry.
    QVERIFY(!QFile::exists(path(QStringLiteral("config/autostart/krvple_lp.desktop"))));

    // Second run without names: the list comes back.
    QVERIFY(
        run({}, QStringLiteral("dump-rows %1\ntrigger MFileExit\n").arg(path(QStringLiteral("rows2.txt")))));
    QCOMPARE(QString::fromUtf8(TestEnv::readFile(path(QStringLiteral("rows2.txt")))),
             expected.join('\n') + '\n');
}

// Toolkit options before "--" are still the toolkit's; a name after it is a name even when it
// looks like an option.
void TestEndToEnd::namesAfterTheSeparator() {
    for (const char* folder : {"config", "data"}) {
        QDir(path(QLatin1String(folder))).removeRecursively();
        QDir().mkpath(path(QLatin1String(folder)));
    }
    QVERIFY(QFile::copy(TestEnv::fixture(QStringLiteral("cbr_none.mp3")), path(QStringLiteral("--odd.mp3"))));
    QVERIFY(run({QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--"),
                 QStringLiteral("--odd.mp3")},
                QStringLiteral("dump-rows %1\ntrigger MFileExit\n").arg(path(QStringLiteral("rows3.txt")))));
    QCOMPARE(QString::fromUtf8(TestEnv::readFile(path(QStringLiteral("rows3.txt")))),
             path(QStringLiteral("--odd.mp3")) + '\n');
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
