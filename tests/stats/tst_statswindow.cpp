// The statistics window offscreen over a real list of real files: the placeholders while it
// computes, every value afterwards, the program from the desktop shell, and the tool's
// empty-list warning.
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/playlist/mainlist.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/tempfiles.h"
#include "fakeprompt.h"
#include "recordingdesktopshell.h"
#include "testenv.h"
#include "tools/stats/ui/statstool.h"
#include "tools/stats/ui/statswindow.h"

class TestStatsWindow : public QObject {
    Q_OBJECT
private slots:
    void showsEveryFigure();
    void toolWarnsOnAnEmptyList();
};

void TestStatsWindow::showsEveryFigure() {
    // The temporary folder and the files written into it are removed when the test ends.
    QTemporaryDir dir;
    const QString a = dir.path() + QStringLiteral("/A/");
    const QString b = dir.path() + QStringLiteral("/B/");
    QVERIFY(TestEnv::writeFile(a + QStringLiteral("1.mp3"), "x"));
    QVERIFY(TestEnv::writeFile(b + QStringLiteral("2.mp3"), "x"));
    MainList list;
    std::vector<PlaylistRow> rows;
    // Two rows point at existing files. The third names a file that is absent from folder A, so
    // exactly one item should count as missing.
    for (const auto& [folder, name, length] :
         {std::tuple{a, "1.mp3", "200"}, std::tuple{b, "2.mp3", "0"}, std::tuple{a, "gone.mp3", "100"}}) {
        PlaylistRow row;
        row.setText(ColPath, folder);
        row.setText(ColFilename, QString::fromLatin1(name));
        row.setText(ColHiddenLen, QString::fromLatin1(length));
        row.setText(ColHiddenSize, QStringLiteral("1000000"));
        rows.push_back(row);
    }
    list.model()->insertRowBlock(0, std::move(rows));
    list.CurrentPlaylistPath = dir.path() + QStringLiteral("/my list.m3u");

    RecordingDesktopShell shell;
    // The expected "Opens with" value is this path's file name with each word capitalised.
    shell.associated = QStringLiteral("/usr/bin/some player");
    // The last argument is the file the shell is asked about, as the check of shell.asked below
    // confirms.
    StatsWindow window(list, shell, dir.path() + QStringLiteral("/krvple_lp.m3u"));
    // The spy is created before showTool so the refreshed signal cannot be missed.
    QSignalSpy refreshed(&window, &StatsWindow::refreshed);
    window.showTool();
    QVERIFY(window.isModal() && window.isVisible());
    // The placeholders are checked right after showTool, before the refreshed signal has arrived.
    QCOMPARE(window.value(QStringLiteral("Playlist filename:"))->text(), QStringLiteral("Refreshing..."));
    QCOMPARE(window.value(QStringLiteral("File count:"))->text(), QStringLiteral("????"));
    QVERIFY(refreshed.wait());

    // 200 + 0 + 100 gives 300 s, shown as 5m:00s, and 300 s over two tracks gives 2m:30s. Two
    // sizes of 1,000,000 bytes make 2,000,000 bytes, and 2,000,000 / 1024 ≈ 1,953 Kb. Half of that
    // is about 977 Kb.
    const QList<std::pair<const char*, QString>> expected{
        {"Playlist filename:", "my list.m3u"},  {"Opens with:", "Some Player"},
        {"Relative Folder:", dir.path() + "/"}, {"File count:", "3 items"},
        {"Folders pointed to:", "3 folders"},   {"Total size of items:", ">1,953 Kb (2,000,000 bytes)"},
        {"Files missing:", "1 item"},           {"Playing time:", ">5m:00s"},
        {"Av. track length:", ">2m:30s"},       {"Av. track size:", ">977 Kb"},
    };
    for (const auto& [caption, text] : expected)
        QCOMPARE(window.value(QString::fromLatin1(caption))->text(), text);
    // Space on disk depends on the file system, so only the suffix is checked.
    QVERIFY(window.value(QStringLiteral("Size on disk:"))->text().endsWith(QStringLiteral(" bytes")));
    QCOMPARE(window.note()->text(), QStringLiteral("' > ' sign indicates 'More than'.."));
    QCOMPARE(shell.asked, QStringList{dir.path() + QStringLiteral("/krvple_lp.m3u")});
    const auto* tabs = window.findChild<QTabWidget*>();
    QCOMPARE(tabs->tabText(0), QStringLiteral("Playlist Info"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Playlist Files"));
}

void TestStatsWindow::toolWarnsOnAnEmptyList() {
    FakePrompt prompt;
    RecordingDesktopShell shell;
    KrvpleSettings settings;
    TempFiles temp;
    MainList list;
    // The two null services are never used on this path.
    ToolContext context{list, Services{&prompt, &shell, nullptr, nullptr}, settings, temp};
    context.dataDir = QStringLiteral("/data/");
    const auto tool = StatsToolEntry().create(context);
    tool->run(CommandId::MViewProperties);
    // With an empty list the tool shows one prompt and creates no window.
    QCOMPARE(prompt.shown().size(), 1);
    QVERIFY(!static_cast<StatsTool*>(tool.get())->window());
    PlaylistRow row;
    // The row names a file that does not exist, and the window still opens for it.
    row.setText(ColPath, QStringLiteral("/nowhere/"));
    row.setText(ColFilename, QStringLiteral("x.mp3"));
    list.model()->appendRow(row);
    tool->run(CommandId::MViewProperties);
    StatsWindow* window = static_cast<StatsTool*>(tool.get())->window();
    QVERIFY(window && window->isVisible());
    QSignalSpy refreshed(window, &StatsWindow::refreshed);
    QVERIFY(refreshed.wait());
    QCOMPARE(window->value(QStringLiteral("Playlist filename:"))->text(),
             QStringLiteral("'Unsaved Playlist'"));
    // The asked path is built from context.dataDir.
    QCOMPARE(shell.asked, QStringList{QStringLiteral("/data/krvple_lp.m3u")});
}

QTEST_MAIN(TestStatsWindow)
#include "tst_statswindow.moc"
