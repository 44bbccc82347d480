// Path texts, list operations, folder tokens and the number and duration texts: pure
// functions, checked against tables.
#include <QtTest>

#include "core/util/listprocessing.h"
#include "core/util/mediapatterns.h"
#include "core/util/pathbytes.h"
#include "core/util/pathtext.h"
#include "core/util/stringprocessing.h"
#include "core/util/foldertokens.h"

// Checks the path, list, folder-token, number and duration functions row by row against fixed
// tables.
class UtilTextTest : public QObject {
    Q_OBJECT

private slots:
    void fileExtension_data();
    void fileExtension();
    void fileNameAndFolder_data();
    void fileNameAndFolder();
    void pathElement_data();
    void pathElement();
    void normalizePath_data();
    void normalizePath();
    void pathKinds();
    void properCaseAndBareName();

    void pathBytesRoundTrip_data();
    void pathBytesRoundTrip();
    void withoutDotComponents_data();
    void withoutDotComponents();
    void commonFolder_data();
    void commonFolder();
    void collectFolders();
    void fileNamesInFolder();
    void stripBaseFolder_data();
    void stripBaseFolder();
    void mediaPatterns();

    void folderTokens_data();
    void folderTokens();
    void m3uName_data();
    void m3uName();

    void fileSize_data();
    void fileSize();
    void duration_data();
    void duration();
    void longDuration_data();
    void longDuration();
    void padding();
    void rounding();
    void randomNumberStaysInRange();
};

void UtilTextTest::fileExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::newRow("plain") << "song.mp3"
                           << ".mp3";
    QTest::newRow("case kept") << "SONG.MP3"
                               << ".MP3";
    // Only the text after the last dot is taken, with the dot included and the case kept.
    QTest::newRow("two dots") << "archive.tar.gz"
                              << ".gz";
    QTest::newRow("no dot") << "README"
                            << "";
    QTest::newRow("empty") << ""
                           << "";
    // A trailing dot gives ".", so an empty result means there was no dot at all.
    QTest::newRow("ends in dot") << "name."
                                 << ".";
    // The search for the last dot does not stop at a folder separator, so callers pass a file
    // name, as fileNameAndFolder does through GetFileName.
    QTest::newRow("dot in folder") << "a.b/c"
                                   << ".b/c";
}

void UtilTextTest::fileExtension() {
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QCOMPARE(GetFileExtension(name), extension);
}

void UtilTextTest::fileNameAndFolder_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::newRow("full") << "/music/rock/a.mp3"
                          << "a.mp3"
                          << "/music/rock/";
    QTest::newRow("bare name") << "a.mp3"
                               << "a.mp3"
                               << "";
    // The folder keeps its trailing separator, and a path ending in one has an empty name.
    QTest::newRow("ends in slash") << "/music/rock/"
                                   << ""
                                   << "/music/rock/";
    QTest::newRow("root file") << "/a.mp3"
                               << "a.mp3"
                               << "/";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("relative") << "sub/b.ogg"
                              << "b.ogg"
                              << "sub/";
    // A backslash splits a drive-letter path but stays part of the name in a slash path.
    QTest::newRow("windows entry") << "C:\\Music\\a.mp3"
                                   << "a.mp3"
                                   << "C:\\Music\\";
    QTest::newRow("backslash in a name here") << "/m/a\\b.mp3"
                                              << "a\\b.mp3"
                                              << "/m/";
    // A dot in a folder must not count as the file's extension.
    QTest::newRow("dot in a folder only") << "/m.x/readme"
                                          << "readme"
                                          << "/m.x/";
    QTest::newRow("windows folder dot") << "C:\\M.x\\readme"
                                        << "readme"
                                        << "C:\\M.x\\";
}

void UtilTextTest::fileNameAndFolder() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QCOMPARE(GetFileName(path), name);
    QCOMPARE(GetFolderPath(path), folder);
    // The in-place test a row uses must agree with the copying one.
    QCOMPARE(FileNameHasExtension(path), !GetFileExtension(GetFileName(path)).isEmpty());
}

void UtilTextTest::pathElement_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("element");
    // n counts from the end, 0 being the last element; a trailing separator adds no empty element.
    QTest::newRow("last of folder") << "/music/rock/" << 0 << "rock";
    QTest::newRow("parent") << "/music/rock/" << 1 << "music";
    // Level 2 is the empty text before the leading slash, and every level further up is empty too.
    QTest::newRow("root level") << "/music/rock/" << 2 << "";
    QTest::newRow("above root") << "/music/rock/" << 5 << "";
    QTest::newRow("file") << "/music/rock/a.mp3" << 0 << "a.mp3";
    QTest::newRow("no trailing slash") << "/music/rock" << 1 << "music";
    QTest::newRow("relative") << "a/b" << 1 << "a";
    // In a drive path the top level is the drive with its colon.
    QTest::newRow("windows drive level") << "C:\\Music\\Rock\\" << 2 << "C:";
    QTest::newRow("negative") << "/a/b" << -1 << "";
}

void UtilTextTest::pathElement() {
    QFETCH(QString, path);
    QFETCH(int, n);
    QFETCH(QString, element);
    QCOMPARE(GetPathElement(path, n), element);
}

void UtilTextTest::normalizePath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("normalised");
    QTest::newRow("trailing slash") << "/music/rock/"
                                    << "/music/rock";
    // Only one trailing separator goes, so "/music//" keeps one slash, and the bare root keeps its
    // slash.
    QTest::newRow("one slash only") << "/music//"
                                    << "/music/";
    QTest::newRow("root stays") << "/"
                                << "/";
    QTest::newRow("plain") << "/music/a.mp3"
                           << "/music/a.mp3";
    // Only the drive letter is lowered; the rest keeps its case.
    QTest::newRow("drive folder") << "D:\\Music\\"
                                  << "d:\\Music";
    // A backslash is added after the drive when it is missing, but a bare drive stays without one.
    QTest::newRow("drive without backslash") << "C:Music\\"
                                             << "c:\\Music";
    QTest::newRow("bare drive") << "C:"
                                << "c:";
    QTest::newRow("empty") << ""
                           << "";
}

void UtilTextTest::normalizePath() {
    QFETCH(QString, path);
    QFETCH(QString, normalised);
    QString text = path;
    QCOMPARE(NormalizePath(text), normalised);
    QCOMPARE(text, normalised);  // the caller's text is rewritten too
}

void UtilTextTest::pathKinds() {
    // A drive prefix counts only at the start of the text, and a scheme only when it opens the
    // text.
    QVERIFY(HasDrivePrefix("c:\\a"));
    QVERIFY(!HasDrivePrefix("/c:/a"));
    QVERIFY(HasUrlScheme("http://x/y"));
    QVERIFY(HasUrlScheme("smb://host/share"));
    QVERIFY(!HasUrlScheme("/music/a://b"));
    QVERIFY(IsRelativePath("sub/a.mp3"));
    // Relative paths include backslash paths and paths that climb with ..; absolute, drive and URL
    // paths are not relative.
    QVERIFY(IsRelativePath("..\\a.mp3"));
    QVERIFY(!IsRelativePath("/a.mp3"));
    QVERIFY(!IsRelativePath("C:\\a.mp3"));
    QVERIFY(!IsRelativePath("http://x/a.mp3"));
    // A double-backslash share and an smb URL both count as network paths; a folder under /mnt
    // does not.
    QVERIFY(IsNetworkPath("\\\\server\\share"));
    QVERIFY(IsNetworkPath("smb://host/share"));
    QVERIFY(!IsNetworkPath("/mnt/share"));
    QCOMPARE(WithTrailingSlash("/a"), "/a/");
    QCOMPARE(WithTrailingSlash("/a/"), "/a/");
    // An empty text gets no slash, and a text already ending in a slash does not get a second one.
    QCOMPARE(WithTrailingSlash(""), "");
}

void UtilTextTest::properCaseAndBareName() {
    // Each word after a space gets an upper-case first letter and a lower-case rest; runs of
    // spaces are kept.
    QCOMPARE(ProperCase("hello WORLD  again"), "Hello World  Again");
    // A hyphen does not start a new word.
    QCOMPARE(ProperCase("rock-n-roll"), "Rock-n-roll");
    QCOMPARE(FileNameWithoutExtension("/m/track one.mp3"), "track one");
    // Every occurrence of the extension text goes, not just the last.
    QCOMPARE(FileNameWithoutExtension("/m/a.mp3.mp3"), "a");
    // A name without an extension comes back whole.
    QCOMPARE(FileNameWithoutExtension("/m/README"), "README");
}

void UtilTextTest::pathBytesRoundTrip_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("/m/a.mp3") << "/m/a.mp3";
    // Valid UTF-8 maps to its characters. Each byte that is not part of valid UTF-8 becomes one
    // unit, 0xDC00 plus the byte; for example, 0xE9 becomes 0xDCE9.
    QTest::newRow("utf-8") << QByteArray("/m/Caf\xc3\xa9 \xf0\x9f\x8e\xb5.mp3") << QString::fromUtf8("/m/Café 🎵.mp3");
    QTest::newRow("windows-1252 byte") << QByteArray("/m/caf\xe9.mp3") << QString::fromUtf16(u"/m/caf\xdce9.mp3");
    QTest::newRow("cut sequence at the end") << QByteArray("a\xc3") << QString::fromUtf16(u"a\xdcc3");
    // Overlong forms and encoded surrogates are rejected as UTF-8 and escaped byte by byte, as is
    // a sequence cut off at the end.
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf") << QString::fromUtf16(u"a\xdcc0\xdcaf");
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xb3\xa9") << QString::fromUtf16(u"\xdced\xdcb3\xdca9");
    QTest::newRow("bytes 80 and ff") << QByteArray("\x80\xff") << QString::fromUtf16(u"\xdc80\xdcff");
}

// Every name on disc has a text, and the text gives back exactly its bytes.
void UtilTextTest::pathBytesRoundTrip() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // Each row is checked both ways: bytes to text, then that text back to the same bytes.
    QCOMPARE(PathFromBytes(bytes), text);
    QCOMPARE(PathToBytes(text), bytes);
    const QByteArray tag = QTest::currentDataTag();
    // Only the two rows holding valid UTF-8 contain no escape.
    QCOMPARE(HoldsEscapedBytes(text), tag != "ascii" && tag != "utf-8");
    // Texts that are no escapes encode as toUtf8 does.
    const QString odd = QString::fromUtf16(u"x\xd800y\xdc00z");
    QCOMPARE(PathToBytes(odd), odd.toUtf8());
}

void UtilTextTest::withoutDotComponents_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << "/m/a.mp3" << "/m/a.mp3";
    QTest::newRow("inside") << "/m/./x/./a.mp3" << "/m/x/a.mp3";
    // Only single-dot components go. A leading "./" leaves a relative path, and a trailing "/."
    // leaves no slash except at the root.
    QTest::newRow("leading") << "./a.mp3" << "a.mp3";
    QTest::newRow("trailing") << "/m/." << "/m";
    QTest::newRow("root") << "/." << "/";
    // ".." is kept because removing it by text would name a different file when link is a symbolic
    // link to another folder.
    QTest::newRow("dot-dot stays") << "/m/link/../a.mp3" << "/m/link/../a.mp3";
    // Dots inside names, as in .hidden or a..mp3, are not components.
    QTest::newRow("dots in names stay") << "/m/.hidden/a..mp3" << "/m/.hidden/a..mp3";
}

void UtilTextTest::withoutDotComponents() {
    QFETCH(QString, path);
    QTEST(WithoutDotComponents(path), "expected");
}

void UtilTextTest::commonFolder_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("common");
    QTest::newRow("empty") << QStringList{} << "";
    // The result has no trailing separator except the root "/"; a single item gives its own
    // folder.
    QTest::newRow("one item") << QStringList{"/m/a/1.mp3"} << "/m/a";
    QTest::newRow("siblings") << QStringList{"/m/a/1.mp3", "/m/b/2.mp3"} << "/m";
    QTest::newRow("same folder") << QStringList{"/m/a/1.mp3", "/m/a/2.mp3", "/m/a/3.mp3"} << "/m/a";
    QTest::newRow("deeper later") << QStringList{"/m/a/1.mp3", "/m/a/x/2.mp3"} << "/m/a";
    QTest::newRow("only the root") << QStringList{"/x/1.mp3", "/y/2.mp3"} << "/";
    QTest::newRow("one item in the root") << QStringList{"/1.mp3"} << "/";
    QTest::newRow("items in the root") << QStringList{"/1.mp3", "/x/2.mp3"} << "/";
    // The comparison starts at the first element, so equal text further along does not count.
    QTest::newRow("same text deeper elsewhere") << QStringList{"/music/a/1.mp3", "/old/music/a/2.mp3"} << "/";
    // Mixing relative and absolute paths, or two drives, gives an empty text, not the root.
    QTest::newRow("relative and absolute") << QStringList{"a/1.mp3", "/a/2.mp3"} << "";
    QTest::newRow("root and relative") << QStringList{"/1.mp3", "a.mp3"} << "";
    // Whole elements are compared, so ab and abc have nothing in common and the answer stops at
    // /m.
    QTest::newRow("name prefix is no folder") << QStringList{"/m/ab/1.mp3", "/m/abc/2.mp3"} << "/m";
    // Slash paths are compared with case, so /M and /m differ and only the root is shared.
    QTest::newRow("case differs here") << QStringList{"/M/a/1.mp3", "/m/a/2.mp3"} << "/";
    QTest::newRow("windows drives") << QStringList{"c:\\m\\a\\1.mp3", "c:\\m\\b\\2.mp3"} << "c:\\m";
    QTest::newRow("windows other drive") << QStringList{"c:\\x\\1.mp3", "d:\\y\\2.mp3"} << "";
    // Drive paths are compared without regard to case, and the first item's spelling is kept.
    QTest::newRow("windows case") << QStringList{"c:\\M\\1.mp3", "C:\\m\\2.mp3"} << "c:\\M";
}

void UtilTextTest::commonFolder() {
    QFETCH(QStringList, items);
    QFETCH(QString, common);
    QCOMPARE(GetCommonFolder(items), common);
}

void UtilTextTest::collectFolders() {
    QStringList out{"kept"};
    // Each item's folder is appended with its trailing slash, in item order. Only a repeat of the
    // folder just appended is skipped, so /A/ appears again after /B/. The call returns true when
    // it appended anything and keeps what out already held.
    QVERIFY(CollectFolders({"/A/1.mp3", "/A/2.mp3", "/B/3.mp3", "/A/4.mp3"}, out));
    QCOMPARE(out, (QStringList{"kept", "/A/", "/B/", "/A/"}));
    QStringList none;
    QVERIFY(!CollectFolders({}, none));
    QVERIFY(none.isEmpty());
    // Bare names have the folder "" and still count as appended.
    QVERIFY(CollectFolders({"a.mp3", "b.mp3"}, none));
    // Both bare names give the folder "", and the second is skipped as a repeat of the first.
    QCOMPARE(none, QStringList{""});
}

void UtilTextTest::fileNamesInFolder() {
    const QStringList items{"/m/a/1.mp3", "/m/a/sub/2.mp3", "/m/b/3.mp3", "/m/a/4.mp3"};
    QStringList out;
    // Only direct children are named (sub/2.mp3 is not), as bare names in item order; the folder
    // may carry a trailing slash or not.
    QVERIFY(FileNamesInFolder(items, out, "/m/a"));
    QCOMPARE(out, (QStringList{"1.mp3", "4.mp3"}));
    out.clear();
    QVERIFY(FileNamesInFolder(items, out, "/m/a/"));
    QCOMPARE(out.size(), 2);
    out.clear();
    // /m holds no file directly, so nothing is appended and the result is false.
    QVERIFY(!FileNamesInFolder(items, out, "/m"));
    QVERIFY(out.isEmpty());
}

void UtilTextTest::stripBaseFolder_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("stripped");
    // The folder and the separator after it are cut once from the start of each item. Items
    // outside the folder, or in other letter case, stay whole.
    QTest::newRow("under the folder")
        << QStringList{"/m/x/a.mp3", "/m/x/sub/b.mp3"} << "/m/x" << QStringList{"a.mp3", "sub/b.mp3"};
    QTest::newRow("folder with slash") << QStringList{"/m/x/a.mp3"} << "/m/x/" << QStringList{"a.mp3"};
    QTest::newRow("outside stays") << QStringList{"/other/m/x/a.mp3", "/n/b.mp3"} << "/m/x"
                                   << QStringList{"/other/m/x/a.mp3", "/n/b.mp3"};
    // Only the leading copy of /m/x goes.
    QTest::newRow("repeated inside") << QStringList{"/m/x/m/x/a.mp3"} << "/m/x" << QStringList{"m/x/a.mp3"};
    QTest::newRow("case-sensitive") << QStringList{"/M/X/a.mp3"} << "/m/x" << QStringList{"/M/X/a.mp3"};
    // An empty folder strips nothing.
    QTest::newRow("empty folder") << QStringList{"/m/a.mp3"} << "" << QStringList{"/m/a.mp3"};
}

void UtilTextTest::stripBaseFolder() {
    QFETCH(QStringList, items);
    QFETCH(QString, folder);
    QFETCH(QStringList, stripped);
    StripBaseFolder(items, folder);
    QCOMPARE(items, stripped);
}

void UtilTextTest::mediaPatterns() {
    const QStringList basic = BuildMediaPatterns(false);
    // The short list holds four patterns, and the full list of 49 begins with the same four.
    QCOMPARE(basic, (QStringList{"*.mp3", "*.wav", "*.ogg", "*.flac"}));
    const QStringList all = BuildMediaPatterns(true);
    QCOMPARE(all.size(), 49);
    QCOMPARE(all.mid(0, 4), basic);
    QCOMPARE(all.at(4), "*.avr");
    QCOMPARE(all.last(), "*.sid");
    // PatternExtension drops the leading *.
    QCOMPARE(PatternExtension("*.mp3"), ".mp3");
    // Extensions match without regard to case, and an empty extension does not match even the full
    // list.
    QVERIFY(IsMediaExtension(".MP3", basic));
    QVERIFY(!IsMediaExtension(".wma", basic));
    QVERIFY(IsMediaExtension(".wma", all));
    QVERIFY(!IsMediaExtension("", all));
}

void UtilTextTest::folderTokens_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expanded");
    // %1 is the deepest folder and %2 its parent; the trailing slash on the folder is optional.
    QTest::newRow("levels") << "%1-%2"
                            << "/Music/Rock/"
                            << "Rock-Music";
    QTest::newRow("no trailing slash") << "%1-%2"
                                       << "/Music/Rock"
                                       << "Rock-Music";
    // %DATE gives month-day-year and %TIME gives hours-minutes-seconds, both as two-digit fields
    // joined by dashes and taken from the time passed in. 21 July 2008 at 09:05:03 gives
    // 07-21-2008 and 09-05-03.
    QTest::newRow("date") << "Live %DATE"
                          << "/Music/"
                          << "Live 07-21-2008";
    QTest::newRow("time") << "%TIME %1"
                          << "/Music/"
                          << "09-05-03 Music";
    QTest::newRow("zero is no token") << "%0"
                                      << "/Music/"
                                      << "%0";
    // A level above the top expands to nothing, and the dash this leaves at the start is trimmed.
    QTest::newRow("above the top") << "%9-%1"
                                   << "/Music/"
                                   << "Music";
    // Dashes at both ends are trimmed, but the doubled dash in the middle, where %9 was, is kept.
    QTest::newRow("inner dashes stay") << "-%1-%9-%2-"
                                       << "/a/b/"
                                       << "b--a";
    // Colons, backslashes and slashes are removed from the result.
    QTest::newRow("separators removed") << "x:y\\z/w"
                                        << "/a/"
                                        << "xyzw";
    QTest::newRow("spaces trimmed") << "  %1  "
                                    << "/a/"
                                    << "a";
    // In a drive path the top level comes out as C, since its colon is removed along with the
    // other separators.
    QTest::newRow("windows folder") << "%3 %2 %1"
                                    << "C:\\Music\\Rock\\"
                                    << "C Music Rock";
}

void UtilTextTest::folderTokens() {
    QFETCH(QString, format);
    QFETCH(QString, folder);
    QFETCH(QString, expanded);
    // A fixed date and time keep the %DATE and %TIME rows repeatable.
    const QDateTime when(QDate(2008, 7, 21), QTime(9, 5, 3));
    QCOMPARE(ExpandFolderTokens(format, folder, when), expanded);
}

void UtilTextTest::m3uName_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("levels") << "%1-%2"
                            << "/Music/Rock/"
                            << "Rock-Music.m3u";
    // An empty format uses every level from the top down, joined by dashes, with .m3u added.
    QTest::newRow("empty format") << ""
                                  << "/Music/Rock/"
                                  << "Music-Rock.m3u";
    QTest::newRow("empty format windows") << ""
                                          << "C:\\Music\\Rock\\"
                                          << "C-Music-Rock.m3u";
    QTest::newRow("windows drive only") << ""
                                        << "C:\\"
                                        << "C.m3u";
    // When the expansion is empty, the name is empty too rather than .m3u alone.
    QTest::newRow("root expands to nothing") << ""
                                             << "/"
                                             << "";
    QTest::newRow("zero") << "%0"
                          << "/Music/"
                          << "%0.m3u";
    QTest::newRow("only above the top") << "%8%9"
                                        << "/Music/"
                                        << "";
}

void UtilTextTest::m3uName() {
    QFETCH(QString, format);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QCOMPARE(BuildM3UName(format, folder, QDateTime(QDate(2008, 7, 21), QTime(9, 5, 3))), name);
}

void UtilTextTest::fileSize_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    // Up to 16384 the size is shown in bytes with thousands separators; one byte and negative
    // sizes give an empty text.
    QTest::newRow("zero") << qint64(0) << "0 Bytes";
    QTest::newRow("one byte") << qint64(1) << "";
    QTest::newRow("negative") << qint64(-5) << "";
    QTest::newRow("two") << qint64(2) << "2 Bytes";
    QTest::newRow("thousands") << qint64(1234) << "1,234 Bytes";
    QTest::newRow("16384") << qint64(16384) << "16,384 Bytes";
    // Above 16384 bytes the size is shown in whole Kb, so 16385 bytes, just over 16 Kb, is shown
    // as 16.
    QTest::newRow("16385") << qint64(16385) << "16 Kb";
    QTest::newRow("kb thousands") << qint64(4210 * 1024) << "4,210 Kb";
    // 16777216 bytes is exactly 16384 Kb and is still shown in Kb; one byte more switches to Mb.
    QTest::newRow("16 Mb boundary") << qint64(16777216) << "16,384 Kb";
    QTest::newRow("16777217") << qint64(16777217) << "16 Mb";
    QTest::newRow("big") << qint64(5000) * 1048576 << "5,000 Mb";
    // 3 GiB does not fit in 32 bits and still gives the right count, 3 × 1024 = 3,072 Mb.
    QTest::newRow("beyond 32 bits") << qint64(3) * 1024 * 1048576 << "3,072 Mb";
}

void UtilTextTest::fileSize() {
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(FormatFileSize(bytes), text);
}

void UtilTextTest::duration_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    // Below an hour the form is m:ss; from an hour on it is h:mm:ss, with hours not wrapping at
    // 24.
    QTest::newRow("zero") << 0.0 << "0:00";
    QTest::newRow("59") << 59.0 << "0:59";
    QTest::newRow("3:07") << 187.0 << "3:07";
    QTest::newRow("hour") << 3600.0 << "1:00:00";
    QTest::newRow("1:02:03") << 3723.0 << "1:02:03";
    QTest::newRow("25 hours") << 90000.0 << "25:00:00";
    // Seconds are rounded half to even before being split: 59.6 gives 60 and so 1:00, and 2.5
    // gives 2.
    QTest::newRow("fraction rounds") << 59.6 << "1:00";
    QTest::newRow("half to even") << 2.5 << "0:02";
    // A negative duration shows as 0:00.
    QTest::newRow("negative") << -3.0 << "0:00";
}

void UtilTextTest::duration() {
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(FormatDuration(seconds), text);
}

void UtilTextTest::longDuration_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    // Each field is marked with its unit; below an hour the text starts at minutes, and zero gives
    // 0m:00s.
    QTest::newRow("minutes") << 187.0 << "3m:07s";
    QTest::newRow("hours") << 3723.0 << "1h:02m:03s";
    QTest::newRow("days") << double(2 * 86400 + 3 * 3600 + 4 * 60 + 5) << "2d:03h:04m:05s";
    QTest::newRow("day and five minutes") << double(86400 + 300) << "1d:00h:5m:00s";
    QTest::newRow("zero") << 0.0 << "0m:00s";
}

void UtilTextTest::longDuration() {
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(FormatLongDuration(seconds), text);
}

void UtilTextTest::padding() {
    // The number is zero-padded to as many digits as the second value has. 120 has three digits,
    // so 7 becomes 007; a number with more digits is not cut.
    QCOMPARE(PadNumber(7, 120), "007");
    QCOMPARE(PadNumber(12, 9), "12");
    QCOMPARE(PadNumber(5, 10), "05");
    // Pads on the left to the requested length with the character the test builds; a longer text
    // is left whole.
    QCOMPARE(PadLeftToLength("ab", 4), QString(2, QChar(143)) + "ab");
    QCOMPARE(PadLeftToLength("abcd", 3), "abcd");
    // The field is width characters wide and ends in a space, so at most width-1 characters of the
    // text are kept. Width 4 keeps abc, and width 0 gives an empty text.
    QCOMPARE(FixedWidthField("abcdef", 4), "abc ");
    QCOMPARE(FixedWidthField("ab", 5), "ab   ");
    QCOMPARE(FixedWidthField("ab", 1), " ");
    QCOMPARE(FixedWidthField("ab", 0), "");
    QCOMPARE(YesNo(true), "Yes");
    QCOMPARE(YesNo(false), "No");
    QCOMPARE(BoolToCheckValue(true), 1);
    QVERIFY(CheckValueToBool(1));
    // -1 does not read as checked.
    QVERIFY(!CheckValueToBool(-1));
    QCOMPARE(FormatThousands(1234567), "1,234,567");
    QCOMPARE(FormatThousands(-1234), "-1,234");
    QCOMPARE(FormatThousands(999), "999");
    // The most negative 64-bit value, whose negation would overflow, still comes out right.
    QCOMPARE(FormatThousands(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
}

void UtilTextTest::rounding() {
    // Ties go to the even neighbour on both sides of zero: 0.5 goes to 0, 2.5 to 2 and -1.5 to -2.
    // 2.51 is no tie and goes to 3.
    QCOMPARE(RoundHalfEven(0.5), 0);
    QCOMPARE(RoundHalfEven(1.5), 2);
    QCOMPARE(RoundHalfEven(2.5), 2);
    QCOMPARE(RoundHalfEven(2.51), 3);
    QCOMPARE(RoundHalfEven(-1.5), -2);
    QCOMPARE(RoundHalfEven(-2.5), -2);
    // BytesToMegabytes rounds the same way: 2.5 MiB gives 2 and 3.5 MiB gives 4.
    QCOMPARE(BytesToMegabytes(1048576.0 * 2.5), 2);
    QCOMPARE(BytesToMegabytes(1048576.0 * 3.5), 4);
}

void UtilTextTest::randomNumberStaysInRange() {
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // RandomNumber(start, count) gives a number from start to start+count-1, so 5 to 8 here.
        const int n = RandomNumber(5, 4);
        QVERIFY(n >= 5 && n <= 8);
        seen.insert(n);
    }
    // Calls in quick succession must not all give the same number.
    QCOMPARE(seen.size(), 4);
    // A count of 0 gives the start itself.
    QCOMPARE(RandomNumber(3, 0), 3);
}

QTEST_GUILESS_MAIN(UtilTextTest)
#include "tst_utiltext.moc"
