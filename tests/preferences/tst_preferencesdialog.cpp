// The preferences dialogue offscreen against the real settings file: every kind of control to its
// key and back as one table, hand-edited values clamped, Restore Defaults and its exceptions, the
// "both hidden" rule, the pickers, the tree of pages, and the Playlist View page's schemes and
// ".dps" files.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "core/settings/applicationname.h"
#include "core/settings/krvplesettings.h"
#include "core/settings/settingsgroup.h"
#include "core/settings/settingsio.h"
#include "fakeprompt.h"
#include "platform/inisettingsstore.h"
#include "testenv.h"
#include "tools/preferences/colourschemes.h"
#include "tools/preferences/interfacesettingsfile.h"
#include "tools/preferences/ui/controlbindings.h"
#include "tools/preferences/ui/notelabel.h"
#include "tools/preferences/ui/playlistviewpage.h"
#include "tools/preferences/ui/preferencesdialog.h"

namespace {

// A tool's group holding the update address, as the update check keeps it.
struct UpdateRecord {
    // Bound to the SSE/UPDURL key by DescribeUpdate and edited by the dialog through the
    // txtUpdateAddress row.
    QString address;
};
// Describes one text field in section SSE, key UPDURL, pointing at the record's address, so the
// settings group can load and store it.
std::vector<SettingsField> DescribeUpdate(UpdateRecord& r) {
    return {{QStringLiteral("SSE"), QStringLiteral("UPDURL"), StoredForm::Text, &r.address}};
}

// Turns a control's state into the text used in the table's "shown" column; buttons are tried
// first, so check boxes and radio buttons both give "checked" or "unchecked", and any other widget
// gives "?".
QString State(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->isChecked() ? "checked" : "unchecked";
    if (auto* c = qobject_cast<QComboBox*>(w)) return QString::number(c->currentIndex());
    if (auto* s = qobject_cast<QSlider*>(w)) return QString::number(s->value());
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return "?";
}

// Every key the dialogue shows: the bound controls' and the Playlist View page's font and colours.
QStringList ShownKeys() {
    QStringList paths;
    // Starts with the paths of every bound control.
    for (const ControlBinding& binding : ControlBindings()) paths << binding.path();
    for (const char* key :
         {"TableFont/Name", "TableFont/Size", "TableFont/Bold", "TableFont/Italic", "TableFont/Strikethrough",
          "TableFont/Underline", "TableB/BC", "TableB/FC", "TableB/MC"})
        paths << QLatin1String(key);
    // Several controls share one key, such as the two alignment options on ToolB/Align or
    // chkImportLast and txtImportFolder on SSE/Idir, so the repeats are dropped.
    paths.removeDuplicates();
    return paths;
}

// A value the key's control can show that differs from the given one.
SettingsValue Another(const QString& path, const SettingsValue& value) {
    // A flag is simply turned over.
    if (const bool* flag = std::get_if<bool>(&value)) return !*flag;
    if (std::holds_alternative<QString>(value))
        return path == "TableFont/Name" ? QStringLiteral("Changed Family")
                                        : QStringLiteral("/changed/") + path;
    const int number = std::get<int>(value);
    // Keys held by a combo, slider or pair of options get another value from a small fixed pair,
    // so the result stays within what the control can show.
    if (path == "SSE/PLSIZE") return number == 700 ? 300 : 700;
    if (path == "SSE/SHUFFLEINT") return number == 7 ? 3 : 7;
    if (path == "ToolB/Align") return number == 2 ? 1 : 2;
    if (path.startsWith("TableB/")) {  // BC, FC and MC each a colour of its own
        // The character after "TableB/" ('B', 'F' or 'M') is used as the red part, so the three
        // colours never match one another.
        const int red = path.at(7).unicode();
        // Blue is 4 if the colour is already (red, 2, 3) and 3 otherwise, so the value always
        // moves.
        return ColourFromRgb(red, 2, number == ColourFromRgb(red, 2, 3) ? 4 : 3);
    }
    // Any other number is moved up by one.
    return number + 1;
}

// The keys whose values differ, with both values, for a readable failure.
QStringList Differences(const SettingsSnapshot& expected, const SettingsSnapshot& actual) {
    const auto text = [](const SettingsValue& v) {
        // Whatever the alternative, it is turned into text through QVariant for the message.
        return std::visit([](const auto& x) { return QVariant(x).toString(); }, v);
    };
    QStringList differing;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if (!actual.contains(it.key()) || actual.value(it.key()) != it.value())
            differing << it.key() + ": " + text(it.value()) + " != " + text(actual.value(it.key()));
    // Sorted so the failure message lists keys in a fixed order.
    differing.sort();
    return differing;
}

// Fails naming every key whose value is not the expected one.
#define VERIFY_SAME(expected, actual)                                    \
    do {                                                                 \
        const QStringList differing = Differences(expected, actual);     \
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join("; "))); \
    } while (false)

// Carries out one table action: "click", "index:N", "value:N" or "text:T"; "none" or any other
// word leaves the control alone.
void Act(QWidget* w, const QString& action) {
    const QString arg = action.section(':', 1);
    if (action == "click")
        qobject_cast<QAbstractButton*>(w)->click();
    else if (action.startsWith("index:"))
        qobject_cast<QComboBox*>(w)->setCurrentIndex(arg.toInt());
    else if (action.startsWith("value:"))
        qobject_cast<QSlider*>(w)->setValue(arg.toInt());
    else if (action.startsWith("text:"))
        qobject_cast<QLineEdit*>(w)->setText(arg);
}

}  // namespace

class TestPreferencesDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlsRoundTripThroughTheSettingsFile_data();
    void controlsRoundTripThroughTheSettingsFile();
    void treeOfPages();
    void reopeningDropsUnappliedChanges();
    void restoreDefaultsKeepsItsExceptions();
    void menuOrToolbarStaysVisible();
    void limitBoxesTakeDigitsOnly();
    void pickers();
    void flushEndsTheProgram();
    void schemesAndLookFiles();
    void chosenFontAndColoursReachTheSettings();
    void notesShowTheirWholeText();
    void okKeepsThePagesNeverOpened();
    void restoredDefaultsReachThePagesNeverOpened();

private:
    // Builds a new dialog wired to this fixture: applying counts in applied_, flush returns
    // flushAnswer_, and ending the program sets ended_.
    PreferencesDialog* open() {
        PreferencesEnvironment env;
        env.settings = &settings_;
        env.groups = [this] { return std::vector<SettingsGroup*>{&group_}; };
        env.store = store_.get();
        // The same program folder that init passes to ApplyDefaults, so default tool paths such as
        // /opt/krv/audiocv agree.
        env.programDir = QStringLiteral("/opt/krv/");
        env.dataDir = dir_->path() + QLatin1Char('/');
        env.applySettings = [this] { ++applied_; };
        env.flush = [this] { return flushAnswer_; };
        env.endProgram = [this] { ended_ = true; };
        // Each call makes a new dialog; the one from the previous call is not deleted here, only
        // the current one in cleanup.
        dialog_ = new PreferencesDialog(env, prompt_);
        dialog_->openDialog();
        dialog_->show();
        return dialog_;
    }
    template <class W = QWidget>
    W* w(const QString& name) {
        W* found = dialog_->findChild<W*>(name);
        if (!found) qWarning() << "no control" << name;
        return found;
    }
    // Reads the settings file from disc again, as the next start would.
    void reload() {
        store_ = std::make_unique<IniSettingsStore>(configDir());
        // Starts again from a default-constructed block, so nothing from before the reload
        // lingers.
        settings_ = KrvpleSettings{};
        LoadSettings(*store_, settings_);
        // Resets the group before loading it, so a key absent from the file gives the default and
        // not the earlier in-memory value.
        group_.setDefaults();
        LoadSettingsGroup(*store_, group_);
    }
    // A view over the settings block and the one group, used to take and apply snapshots keyed by
    // "Section/Key".
    EditableSettings editable() { return EditableSettings(settings_, {&group_}); }
    // Every key the dialogue shows moved off its present value, in the settings and the file.
    SettingsSnapshot changeEveryShownKey() {
        SettingsSnapshot values = editable().snapshot();
        for (const QString& path : ShownKeys()) {
            // A shown key missing from the snapshot is reported but still inserted.
            if (!values.contains(path)) qWarning() << "not editable" << path;
            values.insert(path, Another(path, values.value(path)));
        }
        editable().apply(values);
        if (!SaveSettings(*store_, settings_)) qWarning() << "settings not saved";
        // The group's address is written to the store here, apart from the settings block, and
        // only then is the file flushed.
        store_->write(KrvpleApplicationName(), "SSE", "UPDURL", group_.record().address);
        store_->flush();
        // Reloading means the snapshot returned is what the file gives back, so later comparisons
        // are against stored values.
        reload();
        return editable().snapshot();
    }
    SettingsSnapshot savedAndReloaded() {
        if (!SaveSettings(*store_, settings_)) qWarning() << "settings not saved";
        store_->flush();
        reload();
        return editable().snapshot();
    }
    QString configDir() const { return dir_->filePath("config/"); }
    QString stored(const QString& path) {
        // A fresh store reads the file from disc, not the one cached in store_.
        IniSettingsStore fresh(configDir());
        // "SSE/PLSIZE" is split into section "SSE" and key "PLSIZE".
        return fresh.read(KrvpleApplicationName(), path.section('/', 0, 0), path.section('/', 1));
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<IniSettingsStore> store_;
    KrvpleSettings settings_;
    // A group whose record holds one address, stored through DescribeUpdate and listed in the
    // environment's groups.
    RecordSettingsGroup<UpdateRecord> group_{QStringLiteral("Update"), &DescribeUpdate, UpdateRecord{}};
    FakePrompt prompt_;
    QPointer<PreferencesDialog> dialog_;
    // Counts how many times the dialog applied the settings, through the applySettings hook.
    int applied_ = 0;
    // The value the flush hook returns; flushEndsTheProgram sets it to true for its second click.
    bool flushAnswer_ = false;
    bool ended_ = false;
};

void TestPreferencesDialog::init() {
    // Each test gets its own temporary folder, so the settings file starts from the defaults.
    dir_ = std::make_unique<QTemporaryDir>();
    store_ = std::make_unique<IniSettingsStore>(configDir());
    KrvpleSettings defaults;
    ApplyDefaults(defaults, QStringLiteral("/opt/krv/"));
    // The file is written with defaults first, so every test opens against complete, known keys.
    QVERIFY(SaveSettings(*store_, defaults));
    reload();
    prompt_ = FakePrompt{};
    applied_ = 0;
    flushAnswer_ = false;
    ended_ = false;
}

// dialog_ is a QPointer, so data() gives null if the dialog is already gone, and deleting null
// does nothing.
void TestPreferencesDialog::cleanup() { delete dialog_.data(); }

void TestPreferencesDialog::controlsRoundTripThroughTheSettingsFile_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("before");  // stored text before the dialogue opens
    QTest::addColumn<QString>("shown");   // what the control shows
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("after");  // stored text after Apply and the save
    // One table row: the stored text before opening, what the control shows, the action taken, and
    // the stored text after Apply and the save.
    auto row = [](const char* name, const char* control, const char* key, const char* before,
                  const char* shown, const char* action, const char* after) {
        QTest::newRow(name) << control << key << before << shown << action << after;
    };
    row("check 1/0", "chkSaveOnExit", "SSE/V", "1", "checked", "click", "0");
    row("check True/False", "chkAutoUpdate", "SSE/AUDate", "False", "unchecked", "click", "True");
    row("column visible", "chkColumn14", "TableB/14TX", "True", "checked", "click", "False");
    // The key and the control run opposite ways: "1" is shown unchecked, and checking the box
    // stores "0".
    row("inverted prompting", "chkMinimisePrompts", "SSE/PROMPTING", "1", "unchecked", "click", "0");
    row("option pair true", "optQuickLaunch", "Menu/QL", "False", "unchecked", "click", "True");
    row("option pair false", "optPlayFrom", "SSE/DBLCLKACTN", "1", "unchecked", "click", "0");
    row("embossed look", "optFlatLook", "ToolB/3D", "True", "unchecked", "click", "False");
    // Align 1 leaves the bottom option unchecked; clicking it stores 2.
    row("align bottom", "optAlignBottom", "ToolB/Align", "1", "unchecked", "click", "2");
    row("align top", "optAlignTop", "ToolB/Align", "2", "unchecked", "click", "1");
    row("hidden flat pair kept", "optFlatHidden", "ToolB/Flat", "False", "unchecked", "none", "False");
    row("restore list 300", "cboRestoreSize", "SSE/PLSIZE", "300", "3", "index:0", "0");
    // Stored 250 is shown at index 2, so values fall to the hundred below; index 10 stores 1000.
    row("restore list rounds down", "cboRestoreSize", "SSE/PLSIZE", "250", "2", "index:10", "1000");
    row("slider", "sldShuffle", "SSE/SHUFFLEINT", "4", "4", "value:7", "7");
    row("text trimmed", "txtDefaultName", "SSE/DefSName", "  %1  ", "%1", "text:%2 - %1", "%2 - %1");
    row("limit number", "txtLimitSize", "SSE/PLTSP", "700", "700", "text:4400", "4400");
    // An emptied number box is stored as 0.
    row("empty limit is 0", "txtLimitTime", "SSE/PLTTP", "4800", "4800", "text:", "0");
    row("import folder kept", "txtImportFolder", "SSE/Idir", "/music/", "/music/", "none", "/music/");
    // Checking "last folder imported" stores an empty import folder in place of "/music/".
    row("last folder imported", "chkImportLast", "SSE/Idir", "/music/", "unchecked", "click", "");
    row("import folder empty", "chkImportLast", "SSE/Idir", "", "checked", "click", "");
    row("whole computer", "chkWholeComputer", "Tools/PDL", "/data", "unchecked", "click", "");
    row("encoder", "txtFlac", "Enc/FLC", "/usr/bin/flac", "/usr/bin/flac", "text:/opt/flac", "/opt/flac");
    row("group key", "txtUpdateAddress", "SSE/UPDURL", "", "", "text:http://127.0.0.1:8080/v.txt",
        "http://127.0.0.1:8080/v.txt");
    // Values a hand-edited file may hold come back within what the controls show.
    row("PLSIZE -100", "cboRestoreSize", "SSE/PLSIZE", "-100", "0", "none", "0");
    row("PLSIZE 5000", "cboRestoreSize", "SSE/PLSIZE", "5000", "10", "none", "1000");
    row("SHUFFLEINT 99", "sldShuffle", "SSE/SHUFFLEINT", "99", "10", "none", "10");
    row("SHUFFLEINT -3", "sldShuffle", "SSE/SHUFFLEINT", "-3", "1", "none", "1");
    // An out-of-range alignment is shown as the top option and stored back as 1.
    row("Align 7", "optAlignTop", "ToolB/Align", "7", "checked", "none", "1");
    // Seven digits are cut down to 99999, the five-digit limit that limitBoxesTakeDigitsOnly also
    // types into.
    row("limit items 7 digits", "txtLimitItems", "SSE/PLTCP", "1234567", "99999", "none", "99999");
}

void TestPreferencesDialog::controlsRoundTripThroughTheSettingsFile() {
    QFETCH(QString, control);
    QFETCH(QString, key);
    QFETCH(QString, before);
    QFETCH(QString, shown);
    QFETCH(QString, action);
    QFETCH(QString, after);
    // Writes the raw text into the file, as a hand edit would, then reloads it so the dialog opens
    // against it.
    QVERIFY(store_->write(KrvpleApplicationName(), key.section('/', 0, 0), key.section('/', 1), before));
    store_->flush();
    reload();
    open();
    QWidget* widget = w(control);
    QVERIFY(widget);
    QCOMPARE(State(widget), shown);
    Act(widget, action);
    w<QPushButton>("cmdApply")->click();
    // Apply runs the apply hook once.
    QCOMPARE(applied_, 1);
    QVERIFY(SaveSettings(*store_, settings_));  // the block reaches the file at exit
    store_->flush();
    // Read back from disc, so the comparison sees the text the file holds after the save.
    QCOMPARE(stored(key), after);
}

void TestPreferencesDialog::treeOfPages() {
    open();
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Application Settings"));
    QCOMPARE(dialog_->currentPageCaption(), QStringLiteral("General Options"));
    const QStringList expected{"General", "Appearance", "Playlist", "Elements",   "Misc",   "Interface",
                               "Startup", "Prompting",  "Tools",    "Tag Editor", "Encoder"};
    const QStringList captions{
        "General Options", "Appearance",        "Playlist View",           "GUI Elements",
        "Misc Options",    "Interface Options", "Startup Options",         "Prompting",
        "Tool Settings",   "Tag Editor",        "Encoder/Decoder Settings"};
    QStringList texts;
    QTreeWidgetItemIterator it(dialog_->tree());
    int i = 0;
    // The iterator walks the tree from top to bottom through expanded children, so the index i
    // lines up with captions.
    for (; *it; ++it, ++i) {
        texts << (*it)->text(0);
        // Every item that has children is expanded.
        QVERIFY((*it)->isExpanded() || (*it)->childCount() == 0);
        // Choosing each node in turn must show the caption at the same index.
        dialog_->tree()->setCurrentItem(*it);
        QCOMPARE(dialog_->currentPageCaption(), captions.value(i));
    }
    QCOMPARE(texts, expected);
    QCOMPARE(dialog_->tree()->topLevelItem(1)->child(0)->text(0), QStringLiteral("Playlist"));
    QCOMPARE(dialog_->tree()->topLevelItem(4)->childCount(), 2);
    w<QPushButton>("cmdOk")->click();
    // OK hides the dialog and applies once.
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(applied_, 1);
}

void TestPreferencesDialog::reopeningDropsUnappliedChanges() {
    open();
    w<QCheckBox>("chkPromptSort")->click();
    w<QLineEdit>("txtDefaultName")->setText("changed");
    w<QPushButton>("cmdClose")->click();
    QCOMPARE(applied_, 0);
    // Close without Apply leaves the setting untouched.
    QCOMPARE(settings_.SSE.PROMPTSORT, true);
    // Moves to another page before reopening, so the check below shows that reopening goes back to
    // the first page.
    dialog_->selectNode("ENC");
    dialog_->openDialog();
    // Reopening refills the controls from the settings, dropping the click and the text typed
    // before Close.
    QVERIFY(w<QCheckBox>("chkPromptSort")->isChecked());
    QCOMPARE(w<QLineEdit>("txtDefaultName")->text(), QStringLiteral("%1"));
    QCOMPARE(dialog_->currentPageCaption(), QStringLiteral("General Options"));
}

void TestPreferencesDialog::restoreDefaultsKeepsItsExceptions() {
    settings_.SSE.TIP = false;
    settings_.SSE.GRID = true;
    settings_.TableB.AC = false;
    settings_.Menu.QL = true;
    settings_.ShowPrompts = false;
    settings_.SSE.PLSIZE = 700;
    group_.record().address = QStringLiteral("http://example.org/v.txt");
    open();
    // Answering No to the question must leave every control as it was.
    prompt_.queueAnswer(PromptAnswer::No);
    w<QPushButton>("cmdRestoreDefaults")->click();
    QCOMPARE(prompt_.last().text,
             QStringLiteral("Load defaults for all options into the preferences dialogue?"));
    QVERIFY(w<QCheckBox>("chkGridLines")->isChecked());

    prompt_.queueAnswer(PromptAnswer::Yes);
    w<QPushButton>("cmdRestoreDefaults")->click();
    // TIP was set to false above and stays so after Restore Defaults.
    QVERIFY(!w<QCheckBox>("chkTrackInfo")->isChecked());       // kept
    QVERIFY(w<QRadioButton>("optQuickLaunch")->isChecked());   // kept
    // ShowPrompts was false; the box runs the other way and stays checked.
    QVERIFY(w<QCheckBox>("chkMinimisePrompts")->isChecked());  // kept
    QVERIFY(!w<QCheckBox>("chkGridLines")->isChecked());
    // TableB.AC was set to false, but it is not kept, so the box returns checked.
    QVERIFY(w<QCheckBox>("chk2Color")->isChecked());
    // The restored list size shows as index 2, and Apply stores 200.
    QCOMPARE(w<QComboBox>("cboRestoreSize")->currentIndex(), 2);
    // The group's address returns to its empty default.
    QCOMPARE(w<QLineEdit>("txtUpdateAddress")->text(), QString());
    QCOMPARE(w<QLineEdit>("txtAudiocv")->text(), QStringLiteral("/opt/krv/audiocv"));
    // Nothing is applied before Apply.
    QCOMPARE(settings_.SSE.GRID, true);
    QCOMPARE(group_.record().address, QStringLiteral("http://example.org/v.txt"));
    w<QPushButton>("cmdApply")->click();
    QCOMPARE(settings_.SSE.GRID, false);
    QCOMPARE(settings_.SSE.PLSIZE, 200);
    QCOMPARE(settings_.SSE.TIP, false);
    QCOMPARE(settings_.ShowPrompts, false);
    QCOMPARE(group_.record().address, QString());
}

void TestPreferencesDialog::menuOrToolbarStaysVisible() {
    open();
    auto* menu = w<QCheckBox>("chkMainMenu");
    auto* toolbar = w<QCheckBox>("chkToolbar");
    // Hiding only the menu is allowed and asks nothing.
    menu->click();
    QVERIFY(prompt_.messages().isEmpty());
    toolbar->click();
    // Hiding the toolbar as well would hide both, so the message appears and the menu box is
    // checked again.
    QCOMPARE(prompt_.messages(), QStringList{"Either the Toolbar or Menu must be visible..."});
    QVERIFY(menu->isChecked());
    QVERIFY(!toolbar->isChecked());
    // The other order ends the same way.
    prompt_.clear();
    toolbar->click();
    menu->click();
    // After the toolbar is checked and the menu unchecked, this click would hide both, so there is
    // one message and the menu is checked again.
    toolbar->click();
    QCOMPARE(prompt_.messages().size(), 1);
    QVERIFY(menu->isChecked());
    // Filling the controls never asks, whatever the order of the values.
    settings_.Menu.Visible = false;
    settings_.VE.TA = true;
    prompt_.clear();
    dialog_->openDialog();
    QVERIFY(prompt_.messages().isEmpty());
}

void TestPreferencesDialog::limitBoxesTakeDigitsOnly() {
    open();
    auto* items = w<QLineEdit>("txtLimitItems");
    items->clear();
    // The letter is refused and the digits are kept.
    QTest::keyClicks(items, "12a3");
    QCOMPARE(items->text(), QStringLiteral("123"));
    QTest::keyClick(items, Qt::Key_Backspace);
    QCOMPARE(items->text(), QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("9x"));
    // A pasted text holding anything but digits is refused as a whole.
    items->paste();
    QCOMPARE(items->text(), QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("45"));
    items->paste();
    QCOMPARE(items->text(), QStringLiteral("1245"));
    QTest::keyClicks(items, "6789");  // five digits at most
    QCOMPARE(items->text(), QStringLiteral("12456"));
    auto* size = w<QLineEdit>("txtLimitSize");
    size->clear();
    // The size box takes six digits at most, so the seventh is dropped.
    QTest::keyClicks(size, "1234567");
    QCOMPARE(size->text(), QStringLiteral("123456"));
}

void TestPreferencesDialog::pickers() {
    open();
    // Encoders: any existing executable file.
    const QString tool = dir_->filePath("bin/lame-3.100");
    QVERIFY(TestEnv::writeFile(tool, "#!/bin/sh\n"));
    const QString plain = dir_->filePath("bin/readme");
    QVERIFY(TestEnv::writeFile(plain, "x"));
    // Only the tool file is made executable; the plain file is left without that bit.
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    prompt_.queueFileName(tool);
    w<QPushButton>("cmdLame")->click();
    QCOMPARE(prompt_.last().request.filter, QStringLiteral("All files (*)|*|"));
    // The proposed name is the bare tool name, without the version part of the chosen file.
    QCOMPARE(prompt_.last().request.proposedName, QStringLiteral("lame"));
    QCOMPARE(w<QLineEdit>("txtLame")->text(), tool);
    // A file that is not executable, a missing file and a cancel each leave the default FLAC path
    // in place.
    for (const QString& refused : {plain, dir_->filePath("bin/none"), QString()}) {
        prompt_.queueFileName(refused);
        w<QPushButton>("cmdFlac")->click();
        QCOMPARE(w<QLineEdit>("txtFlac")->text(), QStringLiteral("/usr/bin/flac"));
    }
    // Relocation folder: a local absolute folder unchecks the whole computer; others are ignored.
    QVERIFY(w<QCheckBox>("chkWholeComputer")->isChecked());
    // While the whole-computer box is checked, the relocation folder box is disabled.
    QVERIFY(!w<QLineEdit>("txtRelocFolder")->isEnabled());
    // An empty answer, a network address and a relative name are all ignored.
    for (const char* ignored : {"", "smb://server/music", "music"}) {
        prompt_.queueFolder(ignored);
        w<QPushButton>("cmdRelocFolder")->click();
        QVERIFY(w<QCheckBox>("chkWholeComputer")->isChecked());
    }
    prompt_.queueFolder("/srv/music");
    w<QPushButton>("cmdRelocFolder")->click();
    QCOMPARE(w<QLineEdit>("txtRelocFolder")->text(), QStringLiteral("/srv/music"));
    QVERIFY(!w<QCheckBox>("chkWholeComputer")->isChecked());
    QVERIFY(w<QLineEdit>("txtRelocFolder")->isEnabled());
    // Import folder: a trailing "/" is added; "last folder imported" greys the text and "..".
    w<QCheckBox>("chkImportLast")->setChecked(false);
    prompt_.queueFolder("/home/me/Music");
    w<QPushButton>("cmdImportFolder")->click();
    // The folder prompt's title is recorded as its text.
    QCOMPARE(prompt_.last().text, QStringLiteral("Select Folder..."));
    QCOMPARE(w<QLineEdit>("txtImportFolder")->text(), QStringLiteral("/home/me/Music/"));
    w<QCheckBox>("chkImportLast")->click();
    QVERIFY(!w<QLineEdit>("txtImportFolder")->isEnabled());
    QVERIFY(!w<QPushButton>("cmdImportFolder")->isEnabled());
    w<QPushButton>("cmdApply")->click();
    // The box was checked when Apply ran, so the import folder is stored empty even though one was
    // picked.
    QCOMPARE(settings_.SSE.Idir, QString());
    QCOMPARE(settings_.Enc.LME, tool);
    // All media formats: the warning when checked with the mouse only.
    prompt_.clear();
    // Checking by click shows the warning once.
    w<QCheckBox>("chkAllFormats")->click();
    QCOMPARE(prompt_.messages().size(), 1);
    QVERIFY(prompt_.messages().first().startsWith("Enabling this allows many different types"));
    w<QCheckBox>("chkAllFormats")->click();
    // Unchecking does not warn, so the count stays at one.
    QCOMPARE(prompt_.messages().size(), 1);
}

void TestPreferencesDialog::flushEndsTheProgram() {
    open();
    // With flushAnswer_ false the flush hook reports no flush, so the program carries on and the
    // dialog stays open.
    w<QPushButton>("cmdFlushSettings")->click();
    QVERIFY(!ended_);
    QVERIFY(dialog_->isVisible());
    flushAnswer_ = true;
    w<QPushButton>("cmdFlushSettings")->click();
    QVERIFY(ended_);
    QVERIFY(!dialog_->isVisible());
    // Flushing does not run the apply hook.
    QCOMPARE(applied_, 0);
}

void TestPreferencesDialog::schemesAndLookFiles() {
    open();
    PlaylistViewPage* page = dialog_->playlistViewPage();
    auto* grid = w<QCheckBox>("chkGridLines");
    auto* twoColours = w<QCheckBox>("chk2Color");
    twoColours->setChecked(false);
    // The second background button is disabled while two-colour rows are off.
    QVERIFY(!w<QPushButton>("cmdBackground2")->isEnabled());
    w<QPushButton>("cmdSchemeClear")->click();
    QVERIFY(grid->isChecked());
    QVERIFY(page->preview()->showGrid());
    // The scheme buttons change neither state of the two-colour box.
    QVERIFY(!twoColours->isChecked());  // schemes leave it alone
    for (const ColourScheme& scheme : ColourSchemes()) {
        if (qstrcmp(scheme.button, "Clear") == 0) continue;
        // Clear turns the grid back on before each scheme, so each pass shows that the scheme
        // itself turns it off.
        w<QPushButton>("cmdSchemeClear")->click();
        w<QPushButton>(scheme.objectName)->click();
        QVERIFY2(!grid->isChecked(), scheme.button);
        QCOMPARE(page->look(), SchemeLook(scheme));
        QCOMPARE(page->background2(), scheme.background2);
    }

    w<QPushButton>("cmdSchemeOldSkool")->click();
    const QString file = dir_->filePath("old.dps");
    prompt_.queueFileName(file);
    w<QPushButton>("cmdSaveLook")->click();
    QCOMPARE(prompt_.last().request.filter, QStringLiteral("Interface Settings (*.dps)|*.dps|"));
    QCOMPARE(prompt_.last().request.defaultExtension, QStringLiteral("dps"));
    // The test expects entry 5 of ColourSchemes() to be the one this button applied, written in
    // the .dps byte form.
    QCOMPARE(TestEnv::readFile(file), InterfaceSettingsBytes(SchemeLook(ColourSchemes()[5])));

    w<QPushButton>("cmdSchemeDj")->click();
    // Turns the grid on, so the load below must turn it off again.
    grid->click();
    prompt_.queueFileName(file);
    w<QPushButton>("cmdLoadLook")->click();
    QCOMPARE(page->look().background, ColourFromRgb(0, 0, 0));
    QCOMPARE(page->look().text, ColourFromRgb(255, 128, 0));
    QCOMPARE(page->look().fontName, QStringLiteral("Tahoma"));
    QCOMPARE(page->look().fontSize, 8);
    QVERIFY(!grid->isChecked());
    // The second background is not replaced by the load and keeps the DJ scheme's value.
    QCOMPARE(page->background2(), ColourFromRgb(39, 66, 66));  // DJ's, as the button showed
    QCOMPARE(page->preview()->item(0, 0)->foreground().color(), QColor(255, 128, 0));

    // A refused file and a cancelled box change nothing.
    const QString bad = dir_->filePath("bad.dps");
    // A 119-byte file of spaces that loading must refuse.
    QVERIFY(TestEnv::writeFile(bad, QByteArray(119, ' ')));
    w<QPushButton>("cmdSchemePastel")->click();
    for (const QString& name : {bad, QString()}) {
        prompt_.queueFileName(name);
        w<QPushButton>("cmdLoadLook")->click();
        // Entry 4 of ColourSchemes() is expected to be the look set by the button clicked above.
        QCOMPARE(page->look(), SchemeLook(ColourSchemes()[4]));
    }
    prompt_.queueFileName(QString());
    w<QPushButton>("cmdSaveLook")->click();
    // Only old.dps and bad.dps exist, so the cancelled save wrote nothing.
    QCOMPARE(QDir(dir_->path()).entryList({"*.dps"}).size(), 2);
}

void TestPreferencesDialog::chosenFontAndColoursReachTheSettings() {
    open();
    PlaylistViewPage* page = dialog_->playlistViewPage();
    // The family the user picked is kept even when the desktop has no such font.
    page->setPickers(
        [](QFont& font) {
            font.setFamily(QStringLiteral("No Such Family Here"));
            font.setPointSize(11);
            font.setItalic(true);
            return true;
        },
        [](QColor& colour) {
            colour = QColor(10, 20, 30);
            return true;
        });
    w<QPushButton>("cmdTableFont")->click();
    w<QPushButton>("cmdBackground1")->click();
    w<QCheckBox>("chk2Color")->setChecked(true);
    // An empty font picker; only the colour picker is used for the second background.
    page->setPickers({}, [](QColor& colour) {
        colour = QColor(1, 2, 3);
        return true;
    });
    w<QPushButton>("cmdBackground2")->click();
    // The preview's base colour follows the first background picked above.
    QCOMPARE(page->preview()->palette().color(QPalette::Base), QColor(10, 20, 30));
    const QString file = dir_->filePath("font.dps");
    prompt_.queueFileName(file);
    w<QPushButton>("cmdSaveLook")->click();
    InterfaceSettings saved;
    QVERIFY(LoadInterfaceSettingsFile(file, saved));
    // The .dps file keeps the family name exactly as picked.
    QCOMPARE(saved.fontName, QStringLiteral("No Such Family Here"));

    w<QPushButton>("cmdApply")->click();
    QCOMPARE(settings_.TableFont.Name, QStringLiteral("No Such Family Here"));
    QCOMPARE(settings_.TableFont.Size, 11);
    QVERIFY(settings_.TableFont.Italic);
    QCOMPARE(settings_.TableB.BC, ColourFromRgb(10, 20, 30));
    // The text colour was never picked, so it keeps its default.
    QCOMPARE(settings_.TableB.FC, SystemColourWindowText);  // untouched
    QCOMPARE(settings_.TableB.MC, ColourFromRgb(1, 2, 3));
    // A cancelled picker changes nothing.
    page->setPickers([](QFont&) { return false; }, [](QColor&) { return false; });
    w<QPushButton>("cmdFontColour")->click();
    w<QPushButton>("cmdTableFont")->click();
    w<QPushButton>("cmdApply")->click();
    QCOMPARE(settings_.TableB.FC, SystemColourWindowText);
    QCOMPARE(settings_.TableFont.Size, 11);
}

void TestPreferencesDialog::notesShowTheirWholeText() {
    open();
    int notes = 0;
    QTreeWidgetItemIterator it(dialog_->tree());
    for (; *it; ++it) {
        dialog_->tree()->setCurrentItem(*it);
        // Lets the page's layout settle before the sizes are measured.
        QCoreApplication::processEvents();
        for (NoteLabel* note : dialog_->findChildren<NoteLabel*>()) {
            if (!note->isVisible()) continue;
            ++notes;
            // Notes do not trade height for width, so their room is fixed by the layout.
            QVERIFY(!note->hasHeightForWidth());
            const QRect room = note->contentsRect();
            const QRect needed =
                note->fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap, note->text());
            // The text, wrapped to the note's width, must fit in its room; the note's text is
            // shown when it does not.
            QVERIFY2(needed.height() <= room.height() && needed.width() <= room.width(),
                     qPrintable(note->text()));
        }
    }
    // Ten visible notes in all, counted over every page.
    QCOMPARE(notes, 10);
}

void TestPreferencesDialog::okKeepsThePagesNeverOpened() {
    // Every shown key is moved off its default and stored before the dialog opens, so a page that
    // is never opened could only lose these values, not keep them by chance.
    SettingsSnapshot expected = changeEveryShownKey();
    VERIFY_SAME(expected, editable().snapshot());
    open();
    QCOMPARE(dialog_->currentPageCaption(), QStringLiteral("General Options"));
    w<QCheckBox>("chkPurgeRecent")->click();
    // The one change made through a control is added to the expected values by turning the flag
    // over.
    expected.insert("SSE/RPurge", !std::get<bool>(expected.value("SSE/RPurge")));
    w<QPushButton>("cmdOk")->click();
    QCOMPARE(applied_, 1);
    // OK must apply exactly this snapshot, including the values of pages never shown.
    VERIFY_SAME(expected, editable().snapshot());
    // The values must also survive a save to the file and a reload.
    VERIFY_SAME(expected, savedAndReloaded());
}

void TestPreferencesDialog::restoredDefaultsReachThePagesNeverOpened() {
    const SettingsSnapshot before = changeEveryShownKey();
    // The values Restore Defaults is expected to fill in, taken from the dialog's own source of
    // defaults.
    const SettingsSnapshot defaults = DefaultsForDialog(settings_, {&group_}, QStringLiteral("/opt/krv/"));
    SettingsSnapshot expected = before;
    // Keys not shown by the dialog keep their moved values; each shown key takes its default.
    for (const QString& path : ShownKeys()) expected.insert(path, defaults.value(path));
    open();
    prompt_.queueAnswer(PromptAnswer::Yes);
    w<QPushButton>("cmdRestoreDefaults")->click();
    // OK straight after the restore, so most pages are never opened.
    w<QPushButton>("cmdOk")->click();
    const SettingsSnapshot after = savedAndReloaded();
    VERIFY_SAME(expected, after);
    // The keys Restore Defaults leaves alone kept the values they had been moved to.
    for (const QString& path : RestoreDefaultsExceptions())
        QVERIFY2(after.value(path) == before.value(path), qPrintable(path));
    // The audiocv default is built from the program folder passed to the dialog.
    QCOMPARE(after.value("Enc/ACV"), SettingsValue(QStringLiteral("/opt/krv/audiocv")));
}

QTEST_MAIN(TestPreferencesDialog)
#include "tst_preferencesdialog.moc"
