// The desktop adapters against real files in temporary XDG folders: the INI settings
// store, the program's folders, the default-application lookup and the Qt prompts.
// Nothing here opens a window outside the offscreen platform or starts a program.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "platform/appdirs.h"
#include "platform/gui/linuxdesktopshell.h"
#include "platform/gui/qtprompt.h"
#include "platform/inisettingsstore.h"
#include "testenv.h"

namespace {

// The application name used for the settings and folder tests. The settings file name and
// AppDirs::SettingsApplicationName() are both expected to carry it.
const QString kApp = QStringLiteral("Karvon Playlist Editor30");

// Runs check on the modal dialog once it is shown, then lets the test go on.
template <typename Check>
void OnModal(Check check) {
    // The zero-delay timer fires only once the caller has entered the dialog's own event loop. If
    // no modal widget is up yet, it tries again every 10 ms.
    QTimer::singleShot(0, [check] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(10, [check] { OnModal(check); });
            return;
        }
        // check must close the dialog, or the prompt call that opened it never returns.
        check(modal);
    });
}

}  // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void settingsFileLayout();
    void settingsIgnoreCase();
    void settingsRemove();

    void appDirs();

    void associatedProgram();
    void desktopFileLookup();
    void execLine_data();
    void execLine();
    void fileIconName();

    void convertFilter_data();
    void convertFilter();
    void messageBox();
    void inputBox();
    void saveDialogAddsDefaultExtension();
    void folderPickerTakesAFile();

private:
    // Folder that XDG_CONFIG_HOME points at for every test. Settings files left by one test stay
    // here for the next.
    QTemporaryDir config_;
    // Folder that XDG_DATA_HOME points at: the data folder, desktop files and playlists.
    QTemporaryDir data_;
    // Folder put in front of PATH so the test player can be found by name.
    QTemporaryDir bin_;
};

void PlatformTest::initTestCase() {
    // All three folders must exist before the environment points at them.
    QVERIFY(config_.isValid() && data_.isValid() && bin_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    qputenv("XDG_DATA_HOME", data_.path().toUtf8());
    qunsetenv("XDG_DATA_DIRS");  // the system MIME database stays visible
    // The desktop-session variables are cleared, so the lookups see the same environment whatever
    // desktop runs the tests.
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("KDE_FULL_SESSION");
    qunsetenv("GNOME_DESKTOP_SESSION_ID");
    qunsetenv("DESKTOP_SESSION");
}

void PlatformTest::settingsRoundTrip_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Each row must come back unchanged, including text an INI file would quote, escape or read as
    // a comment.
    QTest::newRow("flag") << "SSE"
                          << "PROMPTSORT"
                          << "True";
    QTest::newRow("number key") << "RF"
                                << "16"
                                << "/home/u/a b.m3u";
    QTest::newRow("folder") << "Enc"
                            << "Wkdir"
                            << "/home/u/Music/";
    QTest::newRow("empty value") << "Enc"
                                 << "LME"
                                 << "";
    QTest::newRow("comma list") << "X"
                                << "List"
                                << "a, b,c";
    // A value that starts like a serialised variant must still read back as the same plain text.
    QTest::newRow("variant-looking") << "X"
                                     << "At"
                                     << "@Variant(abc)";
    QTest::newRow("spaces kept") << "X"
                                 << "Sp"
                                 << "  padded  ";
    // ; and # start comments in many INI readers, and the quotes and backslashes need escaping.
    QTest::newRow("specials") << "X"
                              << "Sym"
                              << "50% x=y;z #not comment \"q\" C:\\Music\\";
    QTest::newRow("unicode") << "X"
                             << "Uni" << QString::fromUtf8("Björk – Jóga €");
    QTest::newRow("line break") << "X"
                                << "Lines"
                                << "one\r\ntwo";
    // General is a section name INI handling can treat apart, so it is checked on its own.
    QTest::newRow("general section") << "General"
                                     << "Key"
                                     << "g";
    QTest::newRow("section with space") << "Recent Files"
                                        << "1"
                                        << "/m/x.m3u";
    // Slash, backslash and percent in a key each have to survive being written and read back.
    QTest::newRow("slash in key") << "X"
                                  << "a/b"
                                  << "slash";
    QTest::newRow("backslash in key") << "X"
                                      << "a\\b"
                                      << "backslash";
    QTest::newRow("percent in key") << "X"
                                    << "a%2Fb"
                                    << "percent";
}

void PlatformTest::settingsRoundTrip() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    {
        // The first store lives only inside this block, so it is gone before the second one reads
        // the file.
        IniSettingsStore store;
        QVERIFY(store.write(kApp, section, key, value));
        QCOMPARE(store.read(kApp, section, key), value);
    }
    // Another store object reads what the first left on disc.
    IniSettingsStore again;
    QVERIFY(again.contains(kApp, section, key));
    // The stored value wins over the default, even when it is empty, as in the empty-value row.
    QCOMPARE(again.read(kApp, section, key, "default"), value);
    QCOMPARE(again.read(kApp, section, key + "-other", "default"), "default");
}

void PlatformTest::settingsFileLayout() {
    IniSettingsStore store;
    // The file sits under the config folder in Karvon and is named after the application, spaces
    // included.
    const QString file = config_.path() + "/Karvon/" + kApp + ".ini";
    QCOMPARE(store.filePath(kApp), file);
    QVERIFY(store.write(kApp, "Layout", "PROMPTSORT", "False"));
    // flush puts the data on disc before the raw text is read.
    store.flush();
    const QByteArray text = TestEnv::readFile(file);
    // The section header is followed directly by the key as written and an unquoted value, each
    // line ending in LF.
    QVERIFY2(text.contains("[Layout]\nPROMPTSORT=False\n"), text.constData());
    // Another application name is another file.
    QVERIFY(store.write("Other App", "S", "K", "v"));
    store.flush();
    QVERIFY(QFile::exists(config_.path() + "/Karvon/Other App.ini"));
    // The fresh store does not find S/K under kApp, because that write went to Other App's file.
    QVERIFY(!IniSettingsStore().contains(kApp, "S", "K"));
}

void PlatformTest::settingsIgnoreCase() {
    {
        IniSettingsStore store;
        // Sections and keys are looked up without regard to case. The second write, in lower case,
        // replaces the value.
        QVERIFY(store.write(kApp, "Case", "WkDir", "/a/"));
        QCOMPARE(store.read(kApp, "CASE", "WKDIR"), "/a/");
        QVERIFY(store.write(kApp, "case", "wkdir", "/b/"));
    }
    IniSettingsStore store;
    QCOMPARE(store.read(kApp, "Case", "WkDir"), "/b/");
    store.flush();
    const QByteArray text = TestEnv::readFile(store.filePath(kApp));
    // The file keeps the spelling first written ("Case", "WkDir"), and the lower-case spelling
    // never appears.
    QVERIFY(text.contains("[Case]\nWkDir=/b/"));
    QVERIFY(!text.contains("wkdir"));
}

void PlatformTest::settingsRemove() {
    IniSettingsStore store;
    QVERIFY(store.write(kApp, "Gone", "A", "1"));
    QVERIFY(store.write(kApp, "Gone", "B", "2"));
    // The key is matched without regard to case, so "a" removes A and leaves B.
    QVERIFY(store.remove(kApp, "Gone", "a"));
    QVERIFY(!store.contains(kApp, "Gone", "A"));
    QVERIFY(store.contains(kApp, "Gone", "B"));
    // An empty key removes the whole section, whose name is also matched in any case.
    QVERIFY(store.remove(kApp, "GONE", ""));
    QVERIFY(!store.contains(kApp, "Gone", "B"));
    // Removing what was never there still succeeds.
    QVERIFY(store.remove(kApp, "Never", "There"));
    store.flush();
    // A fresh store reading the flushed file no longer sees the section.
    QVERIFY(!IniSettingsStore().contains(kApp, "Gone", "B"));
}

void PlatformTest::appDirs() {
    QCOMPARE(AppDirs::SettingsApplicationName(), kApp);
    const QString dataDir = AppDirs::DataDir();
    // The data folder lies under XDG_DATA_HOME in Karvon and the application name, with a trailing
    // slash. The next line checks that it exists once DataDir() has returned.
    QCOMPARE(dataDir, data_.path() + "/Karvon/Karvon Playlist Editor30/");
    QVERIFY(QFileInfo(dataDir).isDir());
    QCOMPARE(AppDirs::ProgramDir(), QCoreApplication::applicationDirPath() + "/");
}

void PlatformTest::associatedProgram() {
    if (QStandardPaths::findExecutable("xdg-mime").isEmpty())
        QSKIP("xdg-mime is not installed (package xdg-utils)");
    // A player of our own in a folder on PATH, made default for playlists in the
    // temporary XDG folders.
    const QString player = bin_.path() + "/krvtestplayer";
    QVERIFY(TestEnv::writeFile(player, "#!/bin/sh\nexit 0\n"));
    // Owner read, write and execute, so the script can be run.
    QVERIFY(QFile::setPermissions(player,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray oldPath = qgetenv("PATH");
    // The bin folder goes first on PATH, so krvtestplayer in the Exec line resolves to the script.
    qputenv("PATH", bin_.path().toUtf8() + ":" + oldPath);
    QVERIFY(TestEnv::writeFile(data_.path() + "/applications/krvtestplayer.desktop",
                               "[Desktop Entry]\nType=Application\nName=Test Player\n"
                               "Exec=krvtestplayer --enqueue %F\nMimeType=audio/x-mpegurl;\n"));
    // The MIME type is taken from the database by extension, so mimeapps.list names whatever type
    // this machine gives .m3u.
    const QString mime = QMimeDatabase().mimeTypeForFile("x.m3u", QMimeDatabase::MatchExtension).name();
    // mimeapps.list in the config folder makes the test player the default for that type.
    QVERIFY(TestEnv::writeFile(config_.path() + "/mimeapps.list",
                               "[Default Applications]\n" + mime.toUtf8() + "=krvtestplayer.desktop\n"));
    const QString playlist = data_.path() + "/list.m3u";
    QVERIFY(TestEnv::writeFile(playlist, "#\r\n"));

    LinuxDesktopShell shell;
    // The associated program is the full path of the Exec line's first word, found on PATH. A
    // playlist that does not exist gives an empty string.
    QCOMPARE(shell.associatedProgram(playlist), player);
    QCOMPARE(shell.associatedProgram(data_.path() + "/missing.m3u"), "");
    // PATH is restored for the tests that follow.
    qputenv("PATH", oldPath);
}

void PlatformTest::desktopFileLookup() {
    QVERIFY(TestEnv::writeFile(data_.path() + "/applications/kde/foo.desktop",
                               "[Desktop Entry]\nExec=/bin/sh\n"));
    // In a desktop-file id, a dash stands for a subfolder of applications, so kde-foo.desktop is
    // kde/foo.desktop.
    QCOMPARE(LinuxDesktopShell::findDesktopFile("kde-foo.desktop"),
             data_.path() + "/applications/kde/foo.desktop");
    QCOMPARE(LinuxDesktopShell::findDesktopFile("nothing.desktop"), "");
    // A name that climbs out with .. is not looked up.
    QCOMPARE(LinuxDesktopShell::findDesktopFile("../kde/foo.desktop"), "");
    QCOMPARE(LinuxDesktopShell::findDesktopFile(""), "");
}

void PlatformTest::execLine_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("program");
    QTest::newRow("path lookup") << QByteArray("[Desktop Entry]\nExec=sh -c true %U\n") << "/usr/bin/sh";
    QTest::newRow("full path") << QByteArray("[Desktop Entry]\nExec=/bin/sh %f\n") << "/bin/sh";
    QTest::newRow("quoted") << QByteArray("[Desktop Entry]\nExec=\"/bin/sh\" %f\n") << "/bin/sh";
    // Only the Exec of the [Desktop Entry] group counts, not one in an earlier group.
    QTest::newRow("other group first")
        << QByteArray("[Desktop Action x]\nExec=/bin/false\n[Desktop Entry]\nExec=/bin/sh\n") << "/bin/sh";
    QTest::newRow("TryExec is not Exec")
        << QByteArray("[Desktop Entry]\nTryExec=/bin/false\nExec=/bin/sh\n") << "/bin/sh";
    // An Exec whose program does not exist gives an empty string, as does an entry without Exec.
    QTest::newRow("missing program") << QByteArray("[Desktop Entry]\nExec=/no/such/player %f\n") << "";
    QTest::newRow("no exec") << QByteArray("[Desktop Entry]\nName=x\n") << "";
}

void PlatformTest::execLine() {
    QFETCH(QByteArray, entry);
    QFETCH(QString, program);
    const QString file = data_.path() + "/entry.desktop";
    QVERIFY(TestEnv::writeFile(file, entry));
    QString expected = program;
    // For the path-lookup row the expected program is wherever sh is found on PATH on this
    // machine.
    if (program == "/usr/bin/sh") expected = QStandardPaths::findExecutable("sh");
    QCOMPARE(LinuxDesktopShell::programOfDesktopFile(file), expected);
}

void PlatformTest::fileIconName() {
    LinuxDesktopShell shell;
    // The icon name comes from the file's MIME type, so an mp3 gets an audio- icon; an empty path
    // gets no name.
    QVERIFY(shell.fileIconName("/music/song.mp3").startsWith("audio-"));
    QCOMPARE(shell.fileIconName(""), "");
}

void PlatformTest::convertFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("converted");
    // Pipe-separated name|pattern pairs become Qt's ;;-separated filters, and *.* becomes *.
    QTest::newRow("playlist") << "M3U Playlist Files (*.m3u)|*.m3u|All Files (*.*)|*.*"
                              << "M3U Playlist Files (*.m3u);;All Files (*)";
    QTest::newRow("trailing bar") << "HTM Document (*.htm)|*.htm|"
                                  << "HTM Document (*.htm)";
    // A name without patterns gets them added in parentheses, separated by spaces:
    // Audio|*.mp3;*.ogg becomes "Audio (*.mp3 *.ogg)".
    QTest::newRow("several patterns") << "Audio|*.mp3;*.ogg"
                                      << "Audio (*.mp3 *.ogg)";
    // Here the parentheses in the name are replaced by the pattern list, which has one more
    // pattern.
    QTest::newRow("name differs from pattern") << "Pictures (*.jpg)|*.jpg;*.jpeg"
                                               << "Pictures (*.jpg *.jpeg)";
    QTest::newRow("empty") << ""
                           << "";
}

void PlatformTest::convertFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, converted);
    QCOMPARE(QtPrompt::ConvertFilter(filter), converted);
}

void PlatformTest::messageBox() {
    QtPrompt prompt;
    QString seenText, seenTitle;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    // The check is set up before message() is called, because message() blocks until the box
    // closes.
    OnModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        seenText = box->text();
        seenTitle = box->windowTitle();
        seenIcon = box->icon();
        box->button(QMessageBox::No)->click();
    });
    QCOMPARE(prompt.message("Save changes?", "", PromptIcon::Question, PromptButtons::YesNoCancel),
             PromptAnswer::No);
    QCOMPARE(seenText, "Save changes?");
    QCOMPARE(seenTitle, "Karvon Playlist Editor");
    QCOMPARE(seenIcon, QMessageBox::Question);

    OnModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        seenTitle = box->windowTitle();
        seenIcon = box->icon();
        box->button(QMessageBox::Retry)->click();
    });
    // A title that is given is used as it stands.
    QCOMPARE(prompt.message("Again?", "Encoder", PromptIcon::Critical, PromptButtons::RetryCancel),
             PromptAnswer::Retry);
    QCOMPARE(seenTitle, "Encoder");
    QCOMPARE(seenIcon, QMessageBox::Critical);
}

void PlatformTest::inputBox() {
    QtPrompt prompt;
    OnModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        QVERIFY(dialog);
        // The dialog opens with the text passed as the default.
        QCOMPARE(dialog->textValue(), "start");
        dialog->setTextValue("typed");
        dialog->accept();
    });
    QString answer;
    QVERIFY(prompt.input("Name:", "Title", "start", answer));
    QCOMPARE(answer, "typed");

    // On cancel, input() returns false and leaves answer as it was.
    OnModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    answer = "unchanged";
    QVERIFY(!prompt.input("Name:", "Title", "start", answer));
    QCOMPARE(answer, "unchanged");
}

void PlatformTest::saveDialogAddsDefaultExtension() {
    QtPrompt prompt;
    QStringList filters;
    OnModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        filters = dialog->nameFilters();
        // The name is typed without an extension, so the result gets .m3u from defaultExtension
        // and lands in startFolder.
        dialog->selectFile("mylist");
        static_cast<QDialog*>(dialog)->accept();
    });
    FileDialogRequest request;
    request.title = "Save Playlist";
    request.filter = "M3U Playlist Files (*.m3u)|*.m3u|All Files (*.*)|*.*";
    request.defaultExtension = "m3u";
    request.startFolder = data_.path();
    QCOMPARE(prompt.saveFileName(request), data_.path() + "/mylist.m3u");
    // The dialog shows the filters as ConvertFilter turns them out.
    QCOMPARE(filters, (QStringList{"M3U Playlist Files (*.m3u)", "All Files (*)"}));

    OnModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    // A cancelled save dialog gives an empty string.
    QCOMPARE(prompt.saveFileName(request), "");
}

void PlatformTest::folderPickerTakesAFile() {
    const QString file = data_.path() + "/pick/song.mp3";
    QVERIFY(TestEnv::writeFile(file, "x"));
    QtPrompt prompt;
    OnModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        // With true the picker also takes a file, which comes back as chosen.
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(prompt.browseForFolder("Add Items", true, data_.path() + "/pick"), file);

    OnModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        // With false a folder is picked and returned without a trailing slash.
        dialog->selectFile(data_.path() + "/pick");
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(prompt.browseForFolder("Add Items", false, data_.path()), data_.path() + "/pick");

    // Started at a file: its folder, with the file chosen (a file path is no folder to open).
    QString shownFolder;
    QStringList chosen;
    OnModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        shownFolder = dialog->directory().absolutePath();
        chosen = dialog->selectedFiles();
        static_cast<QDialog*>(dialog)->reject();
    });
    // The dialog is cancelled, so the call gives an empty string; the checks below look at what it
    // showed.
    QCOMPARE(prompt.browseForFolder("Add Items", true, file), QString());
    QCOMPARE(shownFolder, data_.path() + "/pick");
    QCOMPARE(chosen, QStringList{file});
}

// The prompt tests need widgets, so this runs a full QApplication.
QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
