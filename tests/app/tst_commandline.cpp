// The command line of the real krvple30: --help, --version, unknown options and "--", which
// print and end without a window; and a .m3u8 playlist with names outside ASCII, read through
// --list and saved back to .m3u8 byte for byte.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/playlist/addstuff.h"
#include "core/playlist/mainlist.h"
#include "core/playlist/playlistwriter.h"
#include "core/playlist/services.h"
#include "core/util/commandline.h"
#include "fakeprompt.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "testenv.h"

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Runs krvple30 with the arguments and no display at all (QT_QPA_PLATFORM unset): a window
// it tried to open would make it fail instead of waiting.
Run RunEditor(const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(TestEnv::binaryDir() + QStringLiteral("krvple30"), arguments);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

const QList<CommandLineMode> kModes = {
    {QStringLiteral("--list"), QStringLiteral("NAME..."), QStringLiteral("list")},
    {QStringLiteral("--rename-preview"), QStringLiteral("RULES NAME..."), QStringLiteral("preview")},
};

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void helpAndVersionPrintAndEnd();
    void unknownOptionIsAnError_data();
    void unknownOptionIsAnError();
    void m3u8WithNonAsciiNamesListsAndSavesBack();
};

void TestCommandLine::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("optionCount");
    const int window = CommandLineRequest::Window, mode = CommandLineRequest::Mode;
    const int error = CommandLineRequest::Error;
    QTest::newRow("nothing") << QStringList() << window << -1 << QStringList() << 0;
    QTest::newRow("names") << QStringList{"a.mp3", "-b.mp3"} << window << -1 << QStringList{"a.mp3", "-b.mp3"}
                           << 2;
    QTest::newRow("-- ends the options")
        << QStringList{"a", "--", "--help", "--"} << window << -1 << QStringList{"a", "--help", "--"} << 1;
    QTest::newRow("mode") << QStringList{"--rename-preview", "r.rps", "x"} << mode << 1
                          << QStringList{"r.rps", "x"} << 3;
    QTest::newRow("mode and --") << QStringList{"--list", "--", "--list"} << mode << 0
                                 << QStringList{"--list"} << 1;
    QTest::newRow("help after names")
        << QStringList{"a", "--help"} << int(CommandLineRequest::Help) << -1 << QStringList() << 0;
    QTest::newRow("mode not first") << QStringList{"a", "--list"} << error << -1 << QStringList() << 0;
    QTest::newRow("unknown in a mode") << QStringList{"--list", "--x"} << error << -1 << QStringList() << 0;
}

void TestCommandLine::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(QStringList, names);
    QFETCH(int, optionCount);
    // Each row is parsed against the two-mode table above, so the test never depends on the
    // program's own mode list.
    const CommandLineRequest request = ParseCommandLine(arguments, kModes);
    QCOMPARE(int(request.kind), kind);
    if (kind == CommandLineRequest::Error) {
        QVERIFY(request.error.startsWith(QStringLiteral("krvple30: ")));
        return;
    }
    // Kinds other than Window and Mode, such as Help, carry no mode, names or count worth
    // checking, so the row ends once the kind matches.
    if (kind != CommandLineRequest::Window && kind != CommandLineRequest::Mode) return;
    QCOMPARE(request.mode, mode);
    QCOMPARE(request.names, names);
    QCOMPARE(request.optionCount, optionCount);
}

void TestCommandLine::helpAndVersionPrintAndEnd() {
    // Help goes to standard output with status 0 and nothing on standard error, and the process
    // must end by itself within the 60 s limit.
    const Run help = RunEditor({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QVERIFY(help.err.isEmpty());
    QVERIFY2(help.out.startsWith(QStringLiteral("Usage: krvple30 [--] [FILE|FOLDER|PLAYLIST]...\n")),
             qPrintable(help.out));
    // Every headless mode of the program's table has its usage line and its option line.
    for (const char* line : {"       krvple30 --list FOLDER|PLAYLIST|FILE...\n",
                             "       krvple30 --rename-preview RULES.rps NAME...\n", "  --list FOLDER",
                             "  --rename-preview RULES.rps NAME...", "  --help ", "  --version ", "  -- "})
        QVERIFY2(help.out.contains(QLatin1String(line)), line);

    const Run version = RunEditor({QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    // The comparison is exact, so the trailing newline is part of what the program must print.
    QCOMPARE(version.out, QStringLiteral("Karvon Playlist Editor 3.051\n"));

    // The manual page the build installs is the program's own, with the same modes.
    const Run page = RunEditor({QStringLiteral("--man-page")});
    QCOMPARE(page.status, 0);
    // The installed page is read as raw bytes and compared with the UTF-8 bytes of what --man-page
    // prints now, so any change to the modes or help text must also regenerate krvple30.1.
    QCOMPARE(TestEnv::readFile(TestEnv::binaryDir() + QStringLiteral("krvple30.1")), page.out.toUtf8());
    // In roff, hyphens are escaped as \- and \fB, \fI and \fR switch between bold, italic and
    // roman, which is how the option and its arguments appear in the page.
    QVERIFY(page.out.contains(QStringLiteral("\\fB\\-\\-rename\\-preview\\fR \\fIRULES.rps NAME...")));
}

void TestCommandLine::unknownOptionIsAnError_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown") << QStringList{"--frobnicate"}
                             << "krvple30: unrecognized option '--frobnicate'\n";
    QTest::newRow("after a name") << QStringList{"a.m3u", "--x"} << "krvple30: unrecognized option '--x'\n";
    QTest::newRow("mode not first") << QStringList{"a.m3u", "--list"}
                                    << "krvple30: option '--list' must come first\n";
}

void TestCommandLine::unknownOptionIsAnError() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = RunEditor(arguments);
    // Usage errors end with status 2 and write nothing to standard output; a crash or timeout
    // would leave the status at -1 and fail here.
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    // The error line ends in a newline and is followed directly by the usage text on standard
    // error.
    QVERIFY2(run.err.startsWith(message + QStringLiteral("Usage: krvple30 ")), qPrintable(run.err));
}

void TestCommandLine::m3u8WithNonAsciiNamesListsAndSavesBack() {
    // The directory and everything written into it are removed when it goes out of scope at the
    // end of the test.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray audio = TestEnv::readFile(TestEnv::fixture(QStringLiteral("cbr_none.mp3")));
    QVERIFY(!audio.isEmpty());
    const QString folder = dir.filePath(QStringLiteral("Музыка — Ünïcödé"));
    const QStringList names = {QStringLiteral("Ça fait — 01 ♫.mp3"), QStringLiteral("東京 夜曲.mp3"),
                               QStringLiteral("Łódź ζωή.mp3")};
    QByteArray playlist;
    QStringList paths;
    for (const QString& name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        QVERIFY(TestEnv::writeFile(path, audio));
        paths << path;
        // Each playlist line is an absolute UTF-8 path ending in CR LF, and the saved copy on the
        // last line must reproduce exactly these bytes.
        playlist += path.toUtf8() + "\r\n";
    }
    // Named like an option, given after "--".
    const QString source = dir.filePath(QStringLiteral("--списки.m3u8"));
    QVERIFY(TestEnv::writeFile(source, playlist));

    // The child process gets no working directory of its own, so it inherits this one and the
    // relative playlist name below resolves inside the temporary folder.
    QDir::setCurrent(dir.path());
    const Run listed =
        RunEditor({QStringLiteral("--list"), QStringLiteral("--"), QStringLiteral("--списки.m3u8")});
    QCOMPARE(listed.status, 0);
    // Lines are split on LF with empty parts dropped, so the trailing newline does not count as an
    // extra row, and rows must come out in playlist order.
    const QStringList lines = listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY2(lines.at(i).contains(QLatin1Char('\t') + names.at(i) + QLatin1Char('\t')),
                 qPrintable(lines.at(i)));
        QVERIFY2(lines.at(i).contains(QLatin1Char('\t') + folder + QLatin1Char('/')),
                 qPrintable(lines.at(i)));
    }

    // The same list in the editor, saved under a new .m3u8 name: the same bytes.
    AudioComponent component;
    MediaInfoService media(component);
    MainList list;
    list.setMediaInfoService(&media);
    // AddStuff takes the insert point by reference, starting at row 0 of the empty list.
    int insertPoint = 0;
    QVERIFY(AddStuff(list, source, false, insertPoint));
    QCOMPARE(list.count(), int(names.size()));
    FakePrompt prompt;
    const QString target = dir.filePath(QStringLiteral("копия.m3u8"));
    // The queued name is the answer FakePrompt gives when SavePlaylist asks for a file name, so
    // the save goes to this new .m3u8 path without a dialog.
    prompt.queueFileName(target);
    QVERIFY(SavePlaylist(list, Services{&prompt, nullptr, &media, nullptr}, true, false, true));
    // A byte comparison catches any change of encoding, path form or line ending between reading
    // and writing.
    QCOMPARE(TestEnv::readFile(target), playlist);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
