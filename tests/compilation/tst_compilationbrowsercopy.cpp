// The disc browser that the finish step copies into a compilation runs on its own from
// there: started as a real process from a temporary compilation (nothing of the build tree
// on its path), it browses the folder it was copied to. A test plugin (tests/browser/probe)
// reads its window and presses Close.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "compilation/compilationbuild.h"
#include "core/util/mediapatterns.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "testenv.h"

class CompilationBrowserCopyTest : public QObject {
    Q_OBJECT
private slots:
    void copiedBrowserRunsFromTheCompilation();
};

void CompilationBrowserCopyTest::copiedBrowserRunsFromTheCompilation() {
    if (!QFile::exists(TestEnv::fixture(QStringLiteral("stereo.wav")))) QSKIP("audio fixtures missing");
    // The program folder holds a built krvmp3fb and nothing else.
    QTemporaryDir programDir, work;
    QVERIFY(QFile::copy(TestEnv::binaryDir() + QStringLiteral("krvmp3fb"), programDir.path() + "/krvmp3fb"));
    const QString folder = work.path() + QStringLiteral("/Disc One");
    QVERIFY(TestEnv::writeFile(folder + "/Rock/a.mp3", TestEnv::readFile(TestEnv::fixture("cbr_v2.mp3"))));
    QVERIFY(TestEnv::writeFile(folder + "/b.wav", TestEnv::readFile(TestEnv::fixture("stereo.wav"))));

    AudioComponent component;
    MediaInfoService media(component);
    CompilationJob job;
    job.folder = folder;
    job.name = QStringLiteral("Disc One");
    job.browserSource = programDir.path() + QStringLiteral("/krvmp3fb");
    job.options = {true, false, false, false, false, false};
    job.mediaPatterns = BuildMediaPatterns(false);
    QVERIFY(CreateCompilation(job, media).success);
    QVERIFY(QFileInfo(folder + "/krvmp3fb").isExecutable());

    QVERIFY(TestEnv::writeFile(work.path() + "/script.txt", "wait-header Summary\ndump\nclick-close\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KRV_BROWSER_PROBE_DIR));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("krvbrowserprobe"));
    env.insert(QStringLiteral("KRV_BROWSER_PROBE_SCRIPT"), work.path() + "/script.txt");
    env.insert(QStringLiteral("KRV_BROWSER_PROBE_OUT"), work.path() + "/probe.txt");
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(work.path());
    process.start(folder + QStringLiteral("/krvmp3fb"), {});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().right(2000).constData());
    const QString probe = QString::fromUtf8(TestEnv::readFile(work.path() + "/probe.txt"));
    QVERIFY2(probe.contains(QStringLiteral("row Total Audio files found: 2\t")), qPrintable(probe));
    QVERIFY2(probe.contains(QStringLiteral("row Total Audio folders found: 2\t")), qPrintable(probe));
}

QTEST_GUILESS_MAIN(CompilationBrowserCopyTest)
#include "tst_compilationbrowsercopy.moc"
