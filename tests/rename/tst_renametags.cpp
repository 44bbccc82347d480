/*
 * Copies each audio fixture into a temporary folder as "renamed source" plus its extension. It
 * then renames the copy by rules, reading tags through MediaInfoTagReader over a MediaInfoService,
 * and checks both the returned path and that the file exists there. A second case saves settings
 * to an .rps file and runs the preview command over a real file and a missing one, comparing the
 * text it writes.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "media/audiocomponent.h"
#include "media/mediainfoservice.h"
#include "testenv.h"
#include "tools/rename/renameengine.h"
#include "tools/rename/renamepreviewcommand.h"
#include "tools/rename/renamesettingsfile.h"
#include "tools/rename/renametagreader.h"

// Tag renaming over real audio files, read by the program's media-information service.
class RenameTagsTest : public QObject {
    Q_OBJECT
private slots:
    void tagRename_data();
    void tagRename();
    void previewCommandReadsTags();
};

void RenameTagsTest::tagRename_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ID3v1 track, title, artist") << "cbr_v1.mp3" << false << "7-Cbr Title-Cbr Artist.mp3";
    // Without an ID3v1 tag the service reports its track number 0.
    QTest::newRow("ID3v2 without a track") << "vbr_v2.mp3" << false << "0-Vbr Title-Vbr Artist.mp3";
    // Without comments the Ogg copy keeps the name it was given, "renamed source.ogg".
    QTest::newRow("no comments: name kept") << "bare.ogg" << false << "renamed source.ogg";
    // With no tags, each of the three fields comes out as "NA".
    QTest::newRow("WAV has no tags") << "stereo.wav" << false << "NA-NA-NA.wav";
    QTest::newRow("Vorbis comments, direct") << "tagged.ogg" << true << "Ogg Album - 5 - Ogg Title.ogg";
    QTest::newRow("FLAC comments, direct") << "tagged.flac" << true << "Flac Album - 3 - Flac Title.flac";
}

void RenameTagsTest::tagRename() {
    QFETCH(QString, fixture);
    QFETCH(bool, direct);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // The extension is everything from the last dot: "tagged.flac" gives ".flac", so the copy is
    // "<dir>/renamed source.flac".
    const QString extension = fixture.mid(fixture.lastIndexOf(QLatin1Char('.')));
    const QString path = dir.path() + QStringLiteral("/renamed source") + extension;
    QVERIFY(QFile::copy(TestEnv::fixture(fixture), path));

    AudioComponent component;
    MediaInfoService media(component);
    RenameSettings s;
    // Capitalising and rule 0 are turned off so the expected names carry the tag text as the
    // reader returns it.
    s.Capitalise = false;
    s.RuleActive[0] = false;
    if (direct) {
        s.DirectRename = true;
        s.DirectString = QStringLiteral("%ALBUM - %TRACK - %TITLE");
    } else {
        s.TagRename = true;
    }
    int widthRef = 1;
    const QString result = RenameByRules(s, path, 1, widthRef, true, MediaInfoTagReader(&media));
    QCOMPARE(result, dir.path() + QLatin1Char('/') + expected);
    QVERIFY(QFile::exists(result));
}

void RenameTagsTest::previewCommandReadsTags() {
    QTemporaryDir dir;
    const QString rps = dir.path() + QStringLiteral("/tags.rps");
    RenameSettings s;
    s.TagRename = true;
    QVERIFY(SaveRenameSettings(rps, s));
    const QString song = dir.path() + QStringLiteral("/x.mp3");
    QVERIFY(QFile::copy(TestEnv::fixture("cbr_v1.mp3"), song));
    QString text;
    QTextStream out(&text);
    QTextStream err(stderr);
    // The exit code is 0 even though "missing.mp3" does not exist; that path still yields an
    // output line.
    QCOMPARE(RunRenamePreview({rps, song, "missing.mp3"}, out, err), 0);
    // These are default settings, unlike tagRename, so the first line differs in case from the
    // "ID3v1 track" row. The second line belongs to the missing file.
    QCOMPARE(text, QStringLiteral("7-cbr Title-cbr Artist.mp3\nTagtrack-tagtitle-tagartist.mp3\n"));
    // A preview leaves the file under its old name.
    QVERIFY(QFile::exists(song));
}

QTEST_GUILESS_MAIN(RenameTagsTest)
#include "tst_renametags.moc"
