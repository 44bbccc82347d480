// "cmake --install" of this build into a temporary DESTDIR, and the tree a desktop sees: the
// programs, the desktop entry (desktop-file-validate), the AppStream metainfo (appstreamcli),
// the application icon (an SVG the image plugin draws) and the manual page (man -l).
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "testenv.h"

namespace {

// The desktop ID comes from the build definitions and names the desktop entry, the metainfo file
// and the icon.
const QString kId = QStringLiteral(KRV_DESKTOP_ID);

// status stays −1 when the tool times out, crashes or cannot start. Otherwise it holds the exit
// code.
struct Run {
    int status = -1;
    QString out;
};

// Stderr is merged into out, so failure messages and warnings reach the checks. An empty
// environment leaves the child with the inherited one. After two minutes the process is killed and
// waited for, and the run returns −1 with no output.
Run RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& env = {}) {
    QProcess process;
    if (!env.isEmpty()) process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAll());
    return run;
}

// Skips the test when a checking tool is missing (scripts/install-deps installs them).
#define REQUIRE_TOOL(name)                                              \
    if (QStandardPaths::findExecutable(QStringLiteral(name)).isEmpty()) \
        QSKIP(name " is not installed (scripts/install-deps installs it)");

}  // namespace

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void programsAndManualPage();
    void desktopEntry();
    void metainfo();
    void icon();

private:
    // cmake --install writes under DESTDIR, so an installed file lives at root_/usr/relative.
    QString installed(const QString& relative) const { return root_ + QStringLiteral("/usr/") + relative; }

    QTemporaryDir dir_;
    QString root_;
};

void TestInstall::initTestCase() {
    QVERIFY(dir_.isValid());
    root_ = dir_.filePath(QStringLiteral("root"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), root_);
    // The install must succeed before any other test runs. On failure, cmake's own output is
    // shown.
    const Run run = RunTool(QStringLiteral(KRV_CMAKE_COMMAND),
                            {QStringLiteral("--install"), TestEnv::binaryDir(), QStringLiteral("--prefix"),
                             QStringLiteral("/usr")},
                            env);
    QVERIFY2(run.status == 0, qPrintable(run.out));
}

void TestInstall::programsAndManualPage() {
    for (const char* program : {"bin/krvple30", "bin/krvmp3fb", "bin/audiocv"}) {
        const QFileInfo info(installed(QLatin1String(program)));
        QVERIFY2(info.isFile() && info.isExecutable(), program);
    }
    // Nothing of the tests is installed.
    QCOMPARE(QDir(installed(QStringLiteral("bin"))).entryList(QDir::Files).size(), 3);

    REQUIRE_TOOL("man");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A fixed width of 100 columns keeps man's line breaks independent of the terminal, so each
    // expected line appears unbroken.
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("100"));
    const Run page =
        RunTool(QStringLiteral("man"),
                {QStringLiteral("-l"), installed(QStringLiteral("share/man/man1/krvple30.1"))}, env);
    QCOMPARE(page.status, 0);
    QVERIFY2(!page.out.contains(QStringLiteral("warning")), qPrintable(page.out));
    for (const char* text : {"krvple30 - Karvon Playlist Editor", "--list FOLDER|PLAYLIST|FILE...",
                             "--rename-preview RULES.rps NAME...", "--version",
                             "Karvon Playlist Editor30.ini", "krvple_lp.desktop", "DataDir"})
        QVERIFY2(page.out.contains(QLatin1String(text)), text);
}

void TestInstall::desktopEntry() {
    const QString entry = installed(QStringLiteral("share/applications/") + kId + QStringLiteral(".desktop"));
    QVERIFY(QFileInfo(entry).isFile());
    REQUIRE_TOOL("desktop-file-validate");
    const Run check = RunTool(QStringLiteral("desktop-file-validate"), {entry});
    // The validator must exit with 0 and print nothing, so even a warning fails the test.
    QVERIFY2(check.status == 0 && check.out.trimmed().isEmpty(), qPrintable(check.out));

    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(desktop.value(QStringLiteral("Name")).toString(), QStringLiteral("Karvon Playlist Editor"));
    QCOMPARE(desktop.value(QStringLiteral("Exec")).toString(), QStringLiteral("krvple30 %F"));
    QCOMPARE(desktop.value(QStringLiteral("Icon")).toString(), kId);
    // The playlist types, .m3u8 among them, so a file manager offers the editor for them.
    const QString types = QString::fromUtf8(TestEnv::readFile(entry))
                              .split(QLatin1Char('\n'))
                              .filter(QStringLiteral("MimeType="))
                              .value(0);
    for (const char* type :
         {"audio/x-mpegurl;", "audio/mpegurl;", "application/vnd.apple.mpegurl;", "audio/x-scpls;",
          "audio/mpeg;", "audio/x-vorbis+ogg;", "audio/flac;", "audio/x-wav;"})
        QVERIFY2(types.contains(QLatin1String(type)), type);
}

void TestInstall::metainfo() {
    const QString file = installed(QStringLiteral("share/metainfo/") + kId + QStringLiteral(".metainfo.xml"));
    QVERIFY(QFileInfo(file).isFile());
    REQUIRE_TOOL("appstreamcli");
    // --no-net keeps the validation offline, and --pedantic turns minor issues into failures too.
    const Run check =
        RunTool(QStringLiteral("appstreamcli"),
                {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"), file});
    QVERIFY2(check.status == 0, qPrintable(check.out));
    const QByteArray text = TestEnv::readFile(file);
    for (const char* part : {"<binary>krvple30</binary>", "<content_rating type=\"oars-1.1\"/>",
                             "docs/screenshot.png</image>", ".desktop</launchable>"})
        QVERIFY2(text.contains(part), part);
}

void TestInstall::icon() {
    const QString file =
        installed(QStringLiteral("share/icons/hicolor/scalable/apps/") + kId + QStringLiteral(".svg"));
    QVERIFY(QFileInfo(file).isFile());
    QImageReader reader(file);
    QCOMPARE(reader.format(), QByteArray("svg"));
    // The icon is drawn at 48×48, so pixel (24, 24) is the middle of the tile.
    reader.setScaledSize(QSize(48, 48));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    // Drawn, not blank: the middle of the tile is opaque.
    QCOMPARE(qAlpha(image.pixel(24, 24)), 255);
    // The same picture the window shows.
    QCOMPARE(TestEnv::readFile(file), TestEnv::readFile(qEnvironmentVariable("KRV_SOURCE_DIR") +
                                                        QStringLiteral("/widgets/icons/krvple30.svg")));
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
