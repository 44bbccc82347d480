/*
 * Checks the rename rules one name at a time through RenameByRules. Also checks the fixed-size
 * settings record that the settings-file functions write and read back, the command-line preview,
 * and the numbered list of planned actions. Most cases pass false for the on-disk flag and a
 * FakeTags reader that records every path it is asked to read, so nothing on disk changes.
 * renameOnDisk and the settings tests work inside a QTemporaryDir. Plain and EightCharacters build
 * the starting settings.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "testenv.h"
#include "tools/rename/renameactions.h"
#include "tools/rename/renameengine.h"
#include "tools/rename/renamepreviewcommand.h"
#include "tools/rename/renamesettingsfile.h"

// Lets RenameSettings be a data column in preview_data and be fetched with QFETCH.
Q_DECLARE_METATYPE(RenameSettings)

namespace {

// Every operation off, no rules: shows what one switch does on its own.
RenameSettings Plain() {
    RenameSettings s;
    s.Capitalise = false;
    s.LowerExtension = false;
    // Clearing rule 0 drops the default rule, which the default record shows as '_' in its find
    // field and ' ' in its replace field.
    s.FindText[0].clear();
    s.WithText[0].clear();
    s.RuleActive[0] = false;
    return s;
}

// Lower-cases the name, turns spaces into underscores and cuts the base to 8 characters: 'My Song
// Title' becomes 'my_song_title' and then 'my_song_'. The extension is still lowered, because
// LowerExtension keeps its default.
RenameSettings EightCharacters() {
    RenameSettings s;
    s.LowerFilename = true;
    s.Capitalise = false;
    s.Truncate = true;
    s.TruncateLength = 8;
    s.FindText[0] = QStringLiteral(" ");
    s.WithText[0] = QStringLiteral("_");
    return s;
}

struct FakeTags {
    QString track, title, artist, album;
    QStringList readPaths;
    // The callback captures this, so the FakeTags must outlive every call of the reader.
    RenameTagReader reader() {
        return [this](const QString& path, MediaInfo& info) {
            readPaths << path;
            info.Track = track;
            info.Title = title;
            info.Artist = artist;
            info.Album = album;
        };
    }
};

// Builds one text field of the record: padBytes filler bytes, then the text. A 4-byte text in a
// 100-byte field takes 96 filler bytes.
QByteArray Field(int padBytes, const QByteArray& text) { return QByteArray(padBytes, char(0x8F)) + text; }

}  // namespace

class RenameEngineTest : public QObject {
    Q_OBJECT
private slots:
    void preview_data();
    void preview();
    void widthIsRaisedAndWrittenBack();
    void tagValues_data();
    void tagValues();
    void renameOnDisk();
    void defaultRecordBytes();
    void recordRoundTrip();
    void refusedFiles_data();
    void refusedFiles();
    void previewCommand();
    void actionList();
};

void RenameEngineTest::preview_data() {
    QTest::addColumn<RenameSettings>("settings");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("widthRef");
    QTest::addColumn<QString>("expected");

    const RenameSettings defaults;
    // The defaults capitalise each word, turn '_' into a space and lower the extension.
    QTest::newRow("default formatting")
        << defaults << "SAmPle File_naMe.MP3" << 1 << 1 << "Sample File Name.mp3";
    // Only the last dot starts the extension, and the extension text is also taken out of the
    // base, so 'a.mp3 b' becomes 'a b'.
    QTest::newRow("extension text inside the name") << Plain() << "a.mp3 b.mp3" << 1 << 1 << "a b.mp3";
    QTest::newRow("no extension") << defaults << "READ_me" << 1 << 1 << "Read Me";
    // Words start after whitespace, here a tab, but not after '('. So 'VITAL' is lowered, and 'é'
    // is upper-cased like any other letter.
    QTest::newRow("letters after other characters")
        << defaults << "élan(VITAL)\tdeux.Ogg" << 1 << 1 << "Élan(vital)\tDeux.ogg";

    RenameSettings atStart = Plain();
    atStart.AddNumbers = true;
    // The width follows widthRef: 7 rows give two digits ('03') and 150 rows give three ('003'),
    // with '-' between the number and the name.
    QTest::newRow("number at start, 7 rows") << atStart << "song.mp3" << 3 << 7 << "03-song.mp3";
    QTest::newRow("number at start, 150 rows") << atStart << "song.mp3" << 3 << 150 << "003-song.mp3";
    // An empty base takes just the number, with no '-' after it.
    QTest::newRow("number of an empty base") << atStart << ".mp3" << 5 << 7 << "05.mp3";
    RenameSettings atEnd = atStart;
    atEnd.NumbersAtStart = false;
    QTest::newRow("number at end") << atEnd << "song.mp3" << 12 << 12 << "song-12.mp3";

    RenameSettings direct = Plain();
    direct.DirectRename = true;
    direct.DirectString = QStringLiteral("  %2 - %1 %TRACKPL ");
    // %1 is the file's folder, %2 the folder above it and %TRACKPL the padded number. Spaces
    // around the format are trimmed, so '/Music/Rock/a.mp3' with number 4 gives 'Music - Rock 04',
    // and the extension is kept.
    QTest::newRow("direct format") << direct << "/Music/Rock/a.mp3" << 4 << 12 << "Music - Rock 04.mp3";
    direct.DirectString = QStringLiteral("%1 %TRACKPL %TITLE");
    // A bare name has no folder and no file to read, so fixed sample values fill %1 and %TITLE.
    QTest::newRow("direct format on the test box's name")
        << direct << "x.mp3" << 8 << 1 << "subfolder10 08 TAGTITLE.mp3";

    QTest::newRow("8-character preset")
        << EightCharacters() << "My Song Title.MP3" << 1 << 1 << "my_song_.mp3";

    RenameSettings rules = Plain();
    // Rule 0 replaces 'a', rule 1 has an empty find text and so adds at the end, rule 2 is
    // inactive, and rule 3 has an empty replace text and so removes.
    rules.FindText = {QStringLiteral("a"), QString(), QStringLiteral("x"), QStringLiteral("Live")};
    rules.WithText = {QStringLiteral("aa"), QStringLiteral(" (live)"), QStringLiteral("y"), QString()};
    rules.RuleActive = {true, true, false, true};
    // Traced: 'Live a x' becomes 'Live aa x', and the new 'aa' is not scanned again. Then '
    // (live)' is added and 'x' stays. The case-sensitive removal takes only 'Live', and trimming
    // gives 'aa x (live)'.
    QTest::newRow("replace without rescanning, add, inactive, remove")
        << rules << "Live a x.mp3" << 1 << 1 << "aa x (live).mp3";

    RenameSettings digits = Plain();
    digits.RemoveNumbers = true;
    // '01 Track 2' loses both digit runs and becomes ' Track ', which trims to 'Track'.
    QTest::newRow("remove numbers, then trim") << digits << "01 Track 2.mp3" << 1 << 1 << "Track.mp3";

    RenameSettings invalid = Plain();
    invalid.FindText[0] = QStringLiteral("x");
    invalid.WithText[0] = QStringLiteral("a:b\\c/d");
    invalid.RuleActive[0] = true;
    // ':', '\' and '/' brought in by a rule are stripped when the name is validated.
    QTest::newRow("invalid characters removed") << invalid << "x.mp3" << 1 << 1 << "abcd.mp3";

    RenameSettings truncate = Plain();
    truncate.Truncate = true;
    truncate.TruncateLength = 8;
    // Only the base is cut: 'Very long name' limited to 8 is 'Very lon', and '.flac' stays.
    QTest::newRow("truncate leaves the extension")
        << truncate << "Very long name.flac" << 1 << 1 << "Very lon.flac";
    truncate.TruncateLength = 3;
    // The emoji is one character made of two UTF-16 units. A limit of 3 keeps 'ab' plus the whole
    // emoji and drops 'c'.
    QTest::newRow("truncate counts a surrogate pair as one character")
        << truncate << QString::fromUtf8("ab\xF0\x9F\x98\x80" "c.mp3") << 1 << 1
        << QString::fromUtf8("ab\xF0\x9F\x98\x80.mp3");
    truncate.TruncateLength = 2;
    // A limit of 2 stops before the pair, so the pair is never split.
    QTest::newRow("truncate before a surrogate pair")
        << truncate << QString::fromUtf8("ab\xF0\x9F\x98\x80" "c.mp3") << 1 << 1 << "ab.mp3";

    RenameSettings nul = Plain();
    nul.FindText[0] = QStringLiteral("x");
    // The explicit length keeps the NUL between 'a' and 'b' inside the QString.
    nul.WithText[0] = QString::fromLatin1("a\0b", 3);
    nul.RuleActive[0] = true;
    QTest::newRow("NUL removed with the invalid characters") << nul << "x.mp3" << 1 << 1 << "ab.mp3";

    RenameSettings emptied = Plain();
    emptied.FindText[0] = QStringLiteral("abc");
    emptied.RuleActive[0] = true;
    // Removing 'abc' leaves an empty base, so the whole old path comes back unchanged.
    QTest::newRow("empty base gives the old path") << emptied << "/m/abc.mp3" << 1 << 1 << "/m/abc.mp3";
}

void RenameEngineTest::preview() {
    QFETCH(RenameSettings, settings);
    QFETCH(QString, path);
    QFETCH(int, number);
    QFETCH(int, widthRef);
    QFETCH(QString, expected);
    FakeTags tags;
    // Passing false asks only for the new name, without touching disk.
    QCOMPARE(RenameByRules(settings, path, number, widthRef, false, tags.reader()), expected);
    // A bare name is a sample, never a file to read.
    QVERIFY(tags.readPaths.isEmpty());
}

void RenameEngineTest::widthIsRaisedAndWrittenBack() {
    RenameSettings s = Plain();
    s.AddNumbers = true;
    int widthRef = 7;
    // widthRef is changed in place: 7 is raised to 10, while 150 is left as it is.
    RenameByRules(s, QStringLiteral("a.mp3"), 1, widthRef, false, {});
    QCOMPARE(widthRef, 10);
    widthRef = 150;
    RenameByRules(s, QStringLiteral("a.mp3"), 1, widthRef, false, {});
    QCOMPARE(widthRef, 150);
}

void RenameEngineTest::tagValues_data() {
    QTest::addColumn<bool>("direct");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QStringList>("tag");  // track, title, artist, album
    QTest::addColumn<QString>("expected");

    // Tag renaming joins track, title and artist with '-' and drops fields that are '-', so {05,
    // Song, -, -} gives '05-Song'.
    QTest::newRow("track, title, no artist")
        << false << true << QStringList{"05", "Song", "-", "-"} << "05-Song.mp3";
    // With no usable field the old name stays, and the next row shows that an empty field counts
    // like '-'.
    QTest::newRow("nothing in the tag keeps the name")
        << false << true << QStringList{"-", "-", "-", "-"} << "orig name.mp3";
    QTest::newRow("three dashes keep the name")
        << false << true << QStringList{"-", "", "", ""} << "orig name.mp3";
    // The album is not used here. The '/' in 'N/A' is stripped as an invalid character, giving
    // 'NA-NA-NA'.
    QTest::newRow("type without tags")
        << false << true << QStringList{"N/A", "N/A", "N/A", "N/A"} << "NA-NA-NA.mp3";
    // A file that does not exist is never read, so fixed sample tag values build the name.
    QTest::newRow("missing file") << false << false << QStringList{"05", "Song", "Band", "LP"}
                                  << "TagTrack-TagTitle-TagArtist.mp3";
    // '/' and ':' are stripped from 'AC/DC: Live'. %TRACKPL gives '03' because widthRef 5 is
    // raised to 10.
    QTest::newRow("direct with tags")
        << true << true << QStringList{"7", "AC/DC: Live", "Band", "LP"} << "7 ACDC Live Band LP 03.mp3";
    QTest::newRow("direct, missing file")
        << true << false << QStringList{"7", "T", "B", "A"} << "TAGTRACK TAGTITLE TAGARTIST TAGALBUM 03.mp3";
}

void RenameEngineTest::tagValues() {
    QFETCH(bool, direct);
    QFETCH(bool, fileExists);
    QFETCH(QStringList, tag);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/orig name.mp3");
    if (fileExists) QVERIFY(TestEnv::writeFile(path, "x"));
    RenameSettings s = Plain();
    if (direct) {
        s.DirectRename = true;
        s.DirectString = QStringLiteral("%TRACK %TITLE %ARTIST %ALBUM %TRACKPL");
    } else {
        s.TagRename = true;
    }
    // The four strings fill track, title, artist and album in that order, and readPaths starts
    // empty.
    FakeTags tags{tag[0], tag[1], tag[2], tag[3], {}};
    int widthRef = 5;
    QCOMPARE(RenameByRules(s, path, 3, widthRef, false, tags.reader()), expected);
    QCOMPARE(tags.readPaths, fileExists ? QStringList{path} : QStringList{});
}

void RenameEngineTest::renameOnDisk() {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const RenameSettings defaults;
    int widthRef = 1;

    QVERIFY(TestEnv::writeFile(folder + "my_song.MP3", "one"));
    // Passing true renames the file on disk and returns the new path, and the contents must
    // survive the rename.
    QCOMPARE(RenameByRules(defaults, folder + "my_song.MP3", 1, widthRef, true, {}), folder + "My Song.mp3");
    QVERIFY(!QFile::exists(folder + "my_song.MP3"));
    QCOMPARE(TestEnv::readFile(folder + "My Song.mp3"), QByteArray("one"));

    // Only the letter case differs: still a rename.
    QVERIFY(TestEnv::writeFile(folder + "loud.MP3", "two"));
    QCOMPARE(RenameByRules(defaults, folder + "loud.MP3", 1, widthRef, true, {}), folder + "Loud.mp3");
    QCOMPARE(TestEnv::readFile(folder + "Loud.mp3"), QByteArray("two"));

    // The target exists: nothing is replaced, the old path comes back.
    QVERIFY(TestEnv::writeFile(folder + "my song.mp3", "three"));
    // The rules turn 'my song.mp3' into 'My Song.mp3', which already holds 'one' from the first
    // step.
    QCOMPARE(RenameByRules(defaults, folder + "my song.mp3", 1, widthRef, true, {}), folder + "my song.mp3");
    QCOMPARE(TestEnv::readFile(folder + "my song.mp3"), QByteArray("three"));
    QCOMPARE(TestEnv::readFile(folder + "My Song.mp3"), QByteArray("one"));

    // A missing file is not renamed.
    QCOMPARE(RenameByRules(defaults, folder + "gone_file.mp3", 1, widthRef, true, {}),
             folder + "gone_file.mp3");
}

void RenameEngineTest::defaultRecordBytes() {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/default.rps");
    RenameSettings settings;
    // Saving also writes the version stamp back into the settings passed in.
    QVERIFY(SaveRenameSettings(path, settings));
    QCOMPARE(settings.VersionStamp, QStringLiteral("30"));

    QByteArray expected;
    // The record is rebuilt piece by piece: 8 leading bytes, 21 find fields of 100 bytes and 21
    // replace fields. Then come a 42-byte group, the truncate flag and length, 6 more bytes, the
    // two-character stamp, 2 bytes and the direct format.
    expected += QByteArray::fromHex("FFFFFFFF0000FFFF");
    expected += Field(99, "_");
    // Unused text fields are all spaces, with no filler bytes.
    for (int i = 1; i < 21; ++i) expected += QByteArray(100, ' ');
    expected += Field(99, " ");
    for (int i = 1; i < 21; ++i) expected += QByteArray(100, ' ');
    expected += QByteArray::fromHex("FFFF") + QByteArray(40, '\0');
    expected += QByteArray::fromHex("0000");      // Truncate
    expected += QByteArray::fromHex("20000000");  // TruncateLength
    expected += QByteArray::fromHex("000000000000");
    expected += "30";
    expected += QByteArray::fromHex("0000");
    // The default format 'track%TRACKPL' is 13 characters, padded with 242 spaces to 255.
    expected += QByteArray("track%TRACKPL") + QByteArray(242, ' ');
    // The total is 8 + 2100 + 2100 + 42 + 2 + 4 + 6 + 2 + 2 + 255 = 4521. The same sums give the
    // offsets used below: replace field 0 at 2108, the stamp at 4262 and the direct format at
    // 4266.
    QCOMPARE(expected.size(), 4521);
    QCOMPARE(TestEnv::readFile(path), expected);
}

void RenameEngineTest::recordRoundTrip() {
    RenameSettings s;
    s.Capitalise = false;
    s.AddNumbers = true;
    s.NumbersAtStart = false;
    // 99 characters is the longest text that still leaves one filler byte.
    s.FindText[0] = QString(99, QLatin1Char('x'));
    s.WithText[0] = QStringLiteral("café");
    s.FindText[1] = QStringLiteral("Live");
    s.RuleActive[1] = true;
    s.WithText[2] = QStringLiteral("+1");
    s.Truncate = true;
    s.TruncateLength = 255;
    s.LowerFilename = true;
    s.TagRename = true;
    s.RemoveNumbers = true;
    s.DirectRename = true;
    s.DirectString = QStringLiteral("%1 – %TRACKPL");

    const QByteArray record = EncodeRenameSettings(s);
    QCOMPARE(record.size(), kRenameSettingsRecordSize);
    // The longest rule text still has one pad byte in front of it.
    QCOMPARE(record.mid(8, 100), Field(1, QByteArray(99, 'x')));
    // 'café' is stored one byte per character, with é as 0xE9, behind 96 filler bytes.
    QCOMPARE(record.mid(2108, 100), Field(96, "caf\xE9"));

    RenameSettings back;
    QVERIFY(DecodeRenameSettings(record, back));
    // Encoding the decoded settings must reproduce every byte.
    QCOMPARE(EncodeRenameSettings(back), record);
    QCOMPARE(back.WithText[0], QStringLiteral("café"));
    QCOMPARE(back.FindText[1], QStringLiteral("Live"));
    QVERIFY(back.WithText[1].isEmpty());
    QCOMPARE(back.WithText[2], QStringLiteral("+1"));
    QCOMPARE(back.RuleActive[0], true);
    // Setting a text does not switch its rule on, so rule 2 stays inactive despite '+1'.
    QCOMPARE(back.RuleActive[2], false);
    QCOMPARE(back.TruncateLength, 255);
    QCOMPARE(back.DirectString, QStringLiteral("%1 – %TRACKPL"));
    QCOMPARE(back.NumbersAtStart, false);

    // NUL bytes in a file's texts are dropped as they are read.
    QByteArray withNul = record;
    // After 96 filler bytes, 'c' sits at 2204, so 2108 + 97 is the 'a'. 4266 + 1 is the '1' after
    // '%'.
    withNul[2108 + 97] = '\0';  // inside "café"
    withNul[4266 + 1] = '\0';   // inside the direct format
    QVERIFY(DecodeRenameSettings(withNul, back));
    QCOMPARE(back.WithText[0], QStringLiteral("cfé"));
    QCOMPARE(back.DirectString, QStringLiteral("% – %TRACKPL"));
}

void RenameEngineTest::refusedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QByteArray other = EncodeRenameSettings(RenameSettings());
    // Bytes 4262 and 4263 are the stamp, which this turns into '26'.
    other[4262] = '2';
    other[4263] = '6';
    QTest::newRow("another version stamp") << other;
    // One byte short of the 4521-byte record.
    QTest::newRow("short file") << EncodeRenameSettings(RenameSettings()).left(4520);
    QTest::newRow("no file") << QByteArray();
}

void RenameEngineTest::refusedFiles() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/other.rps");
    // isNull, not isEmpty, marks the row where no file is written at all.
    if (!bytes.isNull()) QVERIFY(TestEnv::writeFile(path, bytes));
    RenameSettings s = EightCharacters();
    const QByteArray before = EncodeRenameSettings(s);
    // A refused file must leave the settings untouched, compared through their encoded bytes.
    QVERIFY(!LoadRenameSettings(path, s));
    QCOMPARE(EncodeRenameSettings(s), before);
}

void RenameEngineTest::previewCommand() {
    QTemporaryDir dir;
    const QString rps = dir.path() + QStringLiteral("/numbers.rps");
    RenameSettings s;
    s.AddNumbers = true;
    QVERIFY(SaveRenameSettings(rps, s));

    QString text;
    QTextStream out(&text);
    QString errors;
    QTextStream err(&errors);
    // The first argument names the settings file and each further one is a name to preview. New
    // names are printed one per line, numbered 01 to 03, and the exit code is 0.
    QCOMPARE(RunRenamePreview({rps, "first_one.MP3", "second.mp3", "/music/third_TRACK.ogg"}, out, err, {}), 0);
    QCOMPARE(text, QStringLiteral("01-First One.mp3\n02-Second.mp3\n03-Third Track.ogg\n"));
    QVERIFY(errors.isEmpty());

    // Errors go to the error stream, never among the names.
    QByteArray other = TestEnv::readFile(rps);
    // Changing the stamp's second character makes the file be refused.
    other[4263] = '1';
    QVERIFY(TestEnv::writeFile(rps, other));
    text.clear();
    // A refused or missing settings file gives exit code 2 and puts the message on the error
    // stream.
    QCOMPARE(RunRenamePreview({rps, "a.mp3"}, out, err, {}), 2);
    QCOMPARE(errors, QStringLiteral("An error occured reading this file!\n"));
    errors.clear();
    QCOMPARE(RunRenamePreview({dir.path() + "/none.rps"}, out, err, {}), 2);
    QCOMPARE(errors, QStringLiteral("An error occured reading this file!\n"));
    QVERIFY(text.isEmpty());
}

void RenameEngineTest::actionList() {
    RenameSettings s = EightCharacters();
    s.DirectRename = true;
    // The listed format is trimmed, so ' %1 ' shows as '%1'.
    s.DirectString = QStringLiteral(" %1 ");
    s.FindText[1] = QStringLiteral("a");  // inactive: not listed
    s.WithText[2] = QStringLiteral("!");
    s.RuleActive[2] = true;
    s.FindText[3] = QStringLiteral("x");
    s.RuleActive[3] = true;
    s.AddNumbers = true;
    // Only operations that are on appear, numbered in a fixed order and ended by a '>>' row.
    // Capitalise is off and so is absent, while LowerExtension keeps its default and is listed.
    const QList<RenameActionRow> rows = RenameActionList(s);
    QStringList texts;
    for (const RenameActionRow& row : rows) texts << row.Cmd + QLatin1Char('|') + row.Operation;
    QCOMPARE(texts, (QStringList{
                        "1|Direct rename using: %1",
                        "2|The extension will be made lower case",
                        "3|The text: ' ' in the filename will be replaced with '_'",
                        "4|The text: '!' will be added to the end of the filename",
                        "5|The text: 'x' will be removed from the filename",
                        "6|The filename will be made lowercase",
                        "7|Numbers will be added to the start of each file",
                        "8|The filename will be truncated to 8 characters",
                        "9|The new filename will be validated and rebuilt",
                        "10|The previous filename will be logged",
                        ">>|The file will be RENAMED to the new filename",
                    }));
    // An empty find text means add, and an empty replace text means remove.
    QCOMPARE(RuleRowText("a", "b"), QStringLiteral("Replace 'a' with 'b'"));
    QCOMPARE(RuleRowText("", "b"), QStringLiteral("Add 'b'"));
    QCOMPARE(RuleRowText("a", ""), QStringLiteral("Remove 'a'"));
}

QTEST_GUILESS_MAIN(RenameEngineTest)
#include "tst_renameengine.moc"
