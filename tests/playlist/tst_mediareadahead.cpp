// Loading many paths reads them with a second reader thread; the rows must be exactly the
// rows that reading the paths one by one gives, in the same order.
#include "core/playlist/mainlist.h"
#include "core/playlist/mediareadahead.h"
#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "testenv.h"

#include <QDir>
#include <thread>
#include <QtTest>

namespace {

struct AllValues : ProgressReporter {
    std::vector<int> values;
    void begin(const QString&, int) override {}
    void setValue(int value) override { values.push_back(value); }
    void end() override {}
};

struct LastValue : ProgressReporter {
    int maximum = -1;
    int last = -1;
    void begin(const QString&, int max) override { maximum = max; }
    void setValue(int value) override { last = value; }
    void end() override {}
};

}  // namespace

class TestMediaReadAhead : public QObject {
    Q_OBJECT
private slots:
    void rowsMatchOneByOneReading();
    void slowReadsKeepTheOrder();
    void progressMovesInFewRisingSteps();
};

void TestMediaReadAhead::rowsMatchOneByOneReading() {
    const QString dir = TestEnv::fixturesDir();
    QVERIFY(!dir.isEmpty());
    QStringList names = QDir(dir).entryList(QDir::Files, QDir::Name);
    QVERIFY(names.size() > 10);
    // Every fixture three times (good, damaged, empty and foreign files alike), plus
    // missing names with and without an extension.
    QStringList paths;
    for (int round = 0; round < 3; ++round)
        for (const QString& n : names) paths << dir + n;
    paths << dir + QStringLiteral("not-there.mp3") << QStringLiteral("/no/such/README");
    QVERIFY(paths.size() >= MediaReadAhead::kMinimumPaths);

    AudioComponent component;
    MediaInfoService media(component);
    MainList loaded;
    loaded.setMediaInfoService(&media);
    LastValue progress;
    loaded.setProgressReporter(&progress);
    loaded.AddPLSCommand(QStringLiteral("first"), 0);  // arrival numbers start after it
    loaded.FileArray = paths;
    loaded.LoadFileArrayToList(2);
    QCOMPARE(loaded.count(), int(paths.size()) + 1);
    QCOMPARE(progress.maximum, int(paths.size()));
    QCOMPARE(progress.last, int(paths.size()));

    AudioComponent component2;
    MediaInfoService media2(component2);
    MainList single;
    single.setMediaInfoService(&media2);
    for (int i = 0; i < paths.size(); ++i) {
        const PlaylistRow expected = single.MakeRow(paths.at(i), i + 2);
        const PlaylistRow& got = loaded.model()->row(i + 1);
        QCOMPARE(got.state, expected.state);
        QCOMPARE(got.ghosted, expected.ghosted);
        for (int c = 0; c < PlaylistColumnCount; ++c)
            QVERIFY2(got.text(c) == expected.text(c),
                     qPrintable(paths.at(i) + QStringLiteral(" column ") + QString::number(c) + QStringLiteral(": ") +
                                got.text(c) + QStringLiteral(" != ") + expected.text(c)));
    }
}

// A read that keeps its reader waiting brings the remaining helpers in: every answer still
// comes once, in path order, the same as reading the paths one by one.
void TestMediaReadAhead::slowReadsKeepTheOrder() {
    const QString dir = TestEnv::fixturesDir();
    QVERIFY(!dir.isEmpty());
    QStringList names = QDir(dir).entryList(QDir::Files, QDir::Name);
    QVERIFY(!names.isEmpty());
    QStringList list;  // enough paths for every helper
    while (list.size() < MediaReadAhead::kMinimumPaths * MediaReadAhead::kReaders)
        for (const QString& n : names) list << dir + n;
    PathArray paths;
    paths = list;
    QVERIFY(paths.size() >= MediaReadAhead::kMinimumPaths * MediaReadAhead::kReaders);

    AudioComponent component;
    MediaInfoService media(component);
    std::vector<int> order;
    QStringList answers;
    MediaReadAhead::ReadAll(
        paths,
        [&media](const QString& path, MediaInfo& info) {
            std::this_thread::sleep_for(MediaReadAhead::kSlowRead * 2);
            media.GetMediaInfo(path, info);
        },
        [&](int i, MediaReadAhead::Result& r) {
            order.push_back(i);
            answers << r.info.FileName + r.info.TypeText + r.info.Bitrate + r.info.Title + QString::number(r.info.Duration);
        },
        {}, &media);
    QCOMPARE(int(order.size()), int(paths.size()));
    for (int i = 0; i < int(order.size()); ++i) QCOMPARE(order[std::size_t(i)], i);

    AudioComponent component2;
    MediaInfoService single(component2);
    for (int i = 0; i < int(paths.size()); ++i) {
        MediaInfo info;
        single.GetMediaInfo(paths.at(i), info);
        QCOMPARE(answers.at(i), info.FileName + info.TypeText + info.Bitrate + info.Title + QString::number(info.Duration));
    }
}

// The progress window repaints at every step: a big load gives it a few hundred rising
// steps, ending at the number of paths, not one a file.
void TestMediaReadAhead::progressMovesInFewRisingSteps() {
    QStringList paths;
    for (int i = 0; i < 5000; ++i) paths << QStringLiteral("/no/such/folder/track %1.mp3").arg(i);
    AudioComponent component;
    MediaInfoService media(component);
    MainList list;
    list.setMediaInfoService(&media);
    AllValues progress;
    list.setProgressReporter(&progress);
    list.FileArray = paths;
    list.LoadFileArrayToList(0);
    QCOMPARE(list.count(), 5000);
    QVERIFY(progress.values.size() >= 2);
    QVERIFY(progress.values.size() <= 202);
    QVERIFY(std::is_sorted(progress.values.begin(), progress.values.end()));
    QCOMPARE(progress.values.back(), 5000);
}

QTEST_GUILESS_MAIN(TestMediaReadAhead)
#include "tst_mediareadahead.moc"
