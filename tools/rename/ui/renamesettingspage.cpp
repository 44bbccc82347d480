/*
 * Builds the renaming tool's settings page from five panels on a PanelStack: presets and error
 * prevention, automatic functions, text rules, direct renaming and a test. Every control writes
 * its value straight into the RenameRun's settings record when it changes. showSettings and
 * showRules copy the record back into the controls with their signals blocked, so that copy never
 * writes back. User edits set the preset box to User defined through userChanged, except while
 * loading_ is set during a preset or file load. Each rule list item holds its slot number in
 * Qt::UserRole, which ties the list to the record's rule slots.
 */
#include "tools/rename/ui/renamesettingspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <list>

#include "widgets/panelstack.h"
#include "core/util/fileio.h"
#include "core/util/pathtext.h"
#include "platform/appdirs.h"
#include "platform/prompt.h"
#include "tools/rename/renameactions.h"
#include "tools/rename/renameengine.h"
#include "tools/rename/renamerun.h"
#include "tools/rename/renamesettingsfile.h"

namespace {

// The order matches presetNames(), and the combo box index is one of these values.
enum Preset { UserDefined, DefaultFormatting, AllLowercase, LimitTo8, TrackNumbers, TagData };

const QString kAtStart = QStringLiteral("At Start");
const QString kAtEnd = QStringLiteral("At End");
const QString kFileFilter = QStringLiteral("Renaming Tool Configuration (*.rps)|*.rps|");

QCheckBox* MakeCheck(const char* name, const QString& text, const QString& tip = QString()) {
    auto* box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    if (!tip.isEmpty()) box->setToolTip(tip);
    return box;
}

QPushButton* MakeButton(const char* name, const QString& text, const QString& tip = QString()) {
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    if (!tip.isEmpty()) button->setToolTip(tip);
    return button;
}

QLineEdit* MakeEdit(const char* name, int maxLength, const QString& tip = QString()) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    if (!tip.isEmpty()) edit->setToolTip(tip);
    return edit;
}

QLabel* MakeText(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// Both the load and the save dialogue start in the program's data folder, proposing *.rps there.
FileDialogRequest SettingsFileRequest(const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.proposedName = AppDirs::DataDir() + QStringLiteral("*.rps");
    request.filter = kFileFilter;
    request.defaultExtension = QStringLiteral("rps");
    request.startFolder = AppDirs::DataDir();
    return request;
}

}  // namespace

// The names follow the Preset values, from User defined at 0 to Tag data at 5.
QStringList RenameSettingsPage::presetNames() {
    return {QStringLiteral("User defined Configuration"),
            QStringLiteral("Default Formatting"),
            QStringLiteral("All Lowercase"),
            QStringLiteral("Limit length to 8 characters"),
            QStringLiteral("Add track numbers from Playlist order"),
            QStringLiteral("Rename using file Tag data")};
}

// All five panels are built before connecting to the run and calling showSettings, which needs
// every control to exist.
RenameSettingsPage::RenameSettingsPage(RenameRun& run, Prompt& prompt, QWidget* parent)
    : QWidget(parent), run_(run), prompt_(prompt) {
    panels_ = new PanelStack(this);
    panels_->setObjectName(QStringLiteral("SettingsPanels"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panels_);
    panels_->addPanel(QStringLiteral(" + - Tool Presets and Configuration"), buildPresetsPanel(), 262, true);
    panels_->addPanel(QStringLiteral(" + - Automatic Renaming Functions"), buildAutomaticPanel(), 400);
    panels_->addPanel(QStringLiteral(" + - Text String Replacement/Removal/Addition"), buildRulesPanel(),
                      400);
    panels_->addPanel(QStringLiteral(" + - Direct Renaming using command strings..."), buildDirectPanel(),
                      460);
    panels_->addPanel(QStringLiteral(" + - Test Renaming Process"), buildTestPanel(), 200);

    // Keeps the box in step when runRename turns the warning off after a Yes; the blocker stops
    // the box from writing the same value back.
    connect(&run_, &RenameRun::suppressWarningChanged, this, [this](bool on) {
        const QSignalBlocker block(warning_);
        warning_->setChecked(on);
    });
    showSettings();
}

QWidget* RenameSettingsPage::buildPresetsPanel() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(MakeText(QStringLiteral("Select or Load a Preset to setup the renaming tool.")));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Presets:")));
    preset_ = new QComboBox;
    preset_->setObjectName(QStringLiteral("RenamePreset"));
    preset_->addItems(presetNames());
    preset_->setCurrentIndex(UserDefined);
    row->addWidget(preset_, 1);
    auto* load = MakeButton("RulesLoad", QStringLiteral("&Load..."),
                            QStringLiteral("Loads setting in this dialogue from a file..."));
    auto* save = MakeButton("RulesSave", QStringLiteral("&Save..."),
                            QStringLiteral("Saves renaming settings to a file..."));
    row->addWidget(load);
    row->addWidget(save);
    layout->addLayout(row);

    auto* frame = new QGroupBox(QStringLiteral("Error prevention"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(MakeText(QStringLiteral("Prevent accidental and unrecoverable renaming")));
    delay_ = MakeCheck("Delay", QStringLiteral("Short delay before allowing renaming to be repeated.."));
    allowOnce_ = MakeCheck("AllowOnce", QStringLiteral("Allow processing only once"));
    warning_ =
        MakeCheck("Warning", QStringLiteral("Supress warning dialogue..."),
                  QStringLiteral("Prevents the warning dialogue from being shown before processing..."));
    // These boxes show the run's own flags, which are not part of the settings record or the .rps
    // file.
    delay_->setChecked(run_.shortDelay());
    allowOnce_->setChecked(run_.allowOnce());
    warning_->setChecked(run_.suppressWarning());
    frameLayout->addWidget(delay_);
    frameLayout->addWidget(allowOnce_);
    frameLayout->addWidget(warning_);
    layout->addWidget(frame);
    layout->addStretch();

    // activated fires only on a user's choice, not on setCurrentIndex, so the code's own index
    // changes never apply a preset.
    connect(preset_, &QComboBox::activated, this, &RenameSettingsPage::applyPreset);
    connect(load, &QPushButton::clicked, this, &RenameSettingsPage::loadSettingsFile);
    connect(save, &QPushButton::clicked, this, &RenameSettingsPage::saveSettingsFile);
    connect(delay_, &QCheckBox::toggled, this, [this](bool on) { run_.setShortDelay(on); });
    // Goes through RenameRun::setAllowOnce, which may turn Rename off or start its delay at once.
    connect(allowOnce_, &QCheckBox::toggled, this, [this](bool on) { run_.setAllowOnce(on); });
    connect(warning_, &QCheckBox::toggled, this, [this](bool on) { run_.setSuppressWarning(on); });
    return body;
}

QWidget* RenameSettingsPage::buildAutomaticPanel() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);

    auto* caseFrame = new QGroupBox(QStringLiteral("Case"));
    auto* caseLayout = new QVBoxLayout(caseFrame);
    extension_ = MakeCheck("Extension", QStringLiteral("Convert e&xtension to be lower-case characters"),
                           QStringLiteral("Rectifies the Filename extension for consistency..."));
    lowFilename_ = MakeCheck("LowFilename", QStringLiteral("Convert &filename  to be lower-case characters"),
                             QStringLiteral("Makes filename lower-case..."));
    capitalise_ = MakeCheck("Capitalise", QStringLiteral("Capitalize start of &each word and condition"),
                            QStringLiteral("Capitalizes each word following a space..."));
    caseLayout->addWidget(extension_);
    caseLayout->addWidget(lowFilename_);
    caseLayout->addWidget(capitalise_);
    layout->addWidget(caseFrame);

    auto* numbersFrame = new QGroupBox(QStringLiteral("Track Numbers (from playlist order)"));
    auto* numbersLayout = new QHBoxLayout(numbersFrame);
    increment_ =
        MakeCheck("Increment", QStringLiteral("Add &Incremental numbers to each item:"),
                  QStringLiteral("Adds numbers to items in the Playlist with leading Zero's depending on the "
                                 "Playlist Size..."));
    incPos_ = new QComboBox;
    incPos_->setObjectName(QStringLiteral("IncPosC"));
    incPos_->addItems({kAtStart, kAtEnd});
    incPos_->setToolTip(
        QStringLiteral("Changes the Position of Incremental Numbers added to the Filename..."));
    numbersLayout->addWidget(increment_);
    numbersLayout->addWidget(incPos_);
    numbersLayout->addStretch();
    layout->addWidget(numbersFrame);

    auto* tagFrame = new QGroupBox(QStringLiteral("Embedded Tag data"));
    auto* tagLayout = new QVBoxLayout(tagFrame);
    renId3_ = MakeCheck("RenID3", QStringLiteral("Automatic rename using best extract of Tag &Data"));
    tagLayout->addWidget(renId3_);
    layout->addWidget(tagFrame);

    auto* miscFrame = new QGroupBox(QStringLiteral("Misc"));
    auto* miscLayout = new QGridLayout(miscFrame);
    remNumbers_ = MakeCheck("RemNumbers", QStringLiteral("Remove &Numbers from the filename"));
    truncate_ =
        MakeCheck("Truncat", QStringLiteral("Li&mit filename length to:"),
                  QStringLiteral("Limits number of characters in filename not including extension..."));
    truncateValue_ = new QComboBox;
    truncateValue_->setObjectName(QStringLiteral("Truncval"));
    // Offers lengths 8 to 255; showSettings adds any other stored length as an extra entry.
    for (int n = 8; n <= 255; ++n) truncateValue_->addItem(QString::number(n));
    miscLayout->addWidget(remNumbers_, 0, 0, 1, 3);
    miscLayout->addWidget(truncate_, 1, 0);
    miscLayout->addWidget(truncateValue_, 1, 1);
    miscLayout->addWidget(new QLabel(QStringLiteral("characters...")), 1, 2);
    miscLayout->setColumnStretch(3, 1);
    layout->addWidget(miscFrame);
    layout->addStretch();

    // Each bound box writes its flag through a pointer to member, refreshes which controls are
    // enabled and marks the preset as user defined.
    const auto bind = [this](QCheckBox* box, bool RenameSettings::*field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            run_.settings().*field = on;
            updateEnabledControls();
            userChanged();
        });
    };
    bind(capitalise_, &RenameSettings::Capitalise);
    bind(extension_, &RenameSettings::LowerExtension);
    bind(increment_, &RenameSettings::AddNumbers);
    bind(lowFilename_, &RenameSettings::LowerFilename);
    bind(renId3_, &RenameSettings::TagRename);
    bind(remNumbers_, &RenameSettings::RemoveNumbers);
    bind(truncate_, &RenameSettings::Truncate);
    // The position is stored as a flag: any text but "At Start" means numbers at the end.
    connect(incPos_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        run_.settings().NumbersAtStart = text == kAtStart;
        userChanged();
    });
    connect(truncateValue_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        run_.settings().TruncateLength = text.toInt();
        userChanged();
    });
    return body;
}

QWidget* RenameSettingsPage::buildRulesPanel() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(MakeText(
        QStringLiteral("This function allows you to remove, add or replace text in the filename. ")));
    layout->addWidget(new QLabel(QStringLiteral("Replace/Remove text string in filename:")));
    toReplace_ = MakeEdit("ToReplace", kRenameRuleTextMax,
                          QStringLiteral("Text in this Box ONLY will create a Remove rule..."));
    layout->addWidget(toReplace_);
    layout->addWidget(new QLabel(QStringLiteral("With/Add text string to filename:")));
    replaceTo_ = MakeEdit("ReplaceTo", kRenameRuleTextMax,
                          QStringLiteral("Text in this Box ONLY will create a addition rule..."));
    layout->addWidget(replaceTo_);
    auto* buttons = new QHBoxLayout;
    auto* add = MakeButton("AddRule", QStringLiteral("&+ Add rule"), QStringLiteral("Adds a New rule..."));
    auto* remove = MakeButton("RemoveRule", QStringLiteral("&- Remove rule"),
                              QStringLiteral("Removes the Selected rule..."));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addLayout(buttons);
    ruleList_ = new QListWidget;
    ruleList_->setObjectName(QStringLiteral("RuleList"));
    ruleList_->setToolTip(QStringLiteral("Current list of Rules executed from Top to Bottom..."));
    layout->addWidget(ruleList_, 1);

    connect(add, &QPushButton::clicked, this, &RenameSettingsPage::addRule);
    connect(remove, &QPushButton::clicked, this, &RenameSettingsPage::removeRule);
    // A tick clicked in the list copies every item's check state into RuleActive by its slot.
    connect(ruleList_, &QListWidget::itemChanged, this, [this] { copyRuleTicks(); });
    return body;
}

QWidget* RenameSettingsPage::buildDirectPanel() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(
        MakeText(QStringLiteral("This method will directly rename the file/s based on the filename below. "
                                "Use commands to directly apply "
                                "track numbers or the date/time for example.")));
    directRename_ =
        MakeCheck("chkDirectRename", QStringLiteral("Directly rename the file with the following name:"));
    layout->addWidget(directRename_);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Filename = :")));
    directString_ = MakeEdit("txtDirectRenameString", kRenameDirectStringMax);
    row->addWidget(directString_, 1);
    layout->addLayout(row);
    auto* help = new QPlainTextEdit;
    help->setObjectName(QStringLiteral("DirectHelp"));
    help->setReadOnly(true);
    help->setPlainText(
        QStringLiteral("General Commands:-\n"
                       "%TRACKPL = Track Number in Playlist or Folder\n"
                       "%TIME = Current Time\n"
                       "%DATE = Current Date\n"
                       "%1 = First Folder\n"
                       "%2 = second Folder\n"
                       "%3 to %9 = Further Folders up the Tree\n"
                       "other text = Custom Text\n"
                       "\n"
                       "Tag Commands:-\n"
                       "%TRACK = Tag Track Number\n"
                       "%TITLE = Tag Title\n"
                       "%ARTIST = Tag Artist\n"
                       "%ALBUM = Tag Album"));
    layout->addWidget(help, 1);
    layout->addWidget(
        MakeText(QStringLiteral("Note:  Direct renaming has priority over all other rules and will be "
                                "applied FIRST to the filename during the renaming process.")));

    // Unlike the other boxes, direct renaming and its text do not call userChanged, so they leave
    // the preset box as it is.
    connect(directRename_, &QCheckBox::toggled, this, [this](bool on) {
        run_.settings().DirectRename = on;
        updateEnabledControls();
    });
    // The text is stored as typed; showSettings shows it trimmed without writing it back.
    connect(directString_, &QLineEdit::textChanged, this,
            [this](const QString& text) { run_.settings().DirectString = text; });
    return body;
}

QWidget* RenameSettingsPage::buildTestPanel() {
    auto* body = new QWidget;
    auto* layout = new QGridLayout(body);
    layout->addWidget(MakeText(QStringLiteral("Enter a sample filename to test the process:")), 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Input filename:")), 1, 0);
    test1_ = MakeEdit("Test1", 32767);
    test1_->setText(sampleName());
    layout->addWidget(test1_, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Output filename:")), 2, 0);
    test2_ = MakeEdit("Test2", 32767);
    test2_->setReadOnly(true);
    layout->addWidget(test2_, 2, 1);
    auto* test = MakeButton("RenTest", QStringLiteral("&Test"),
                            QStringLiteral("Show the resulant of processing the first list item..."));
    auto* reset = MakeButton("RenReset", QStringLiteral("Reset"));
    layout->addWidget(test, 1, 2);
    layout->addWidget(reset, 2, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);

    connect(test, &QPushButton::clicked, this, &RenameSettingsPage::runTest);
    // Typing in the input box reruns the test on every change.
    connect(test1_, &QLineEdit::textChanged, this, &RenameSettingsPage::runTest);
    connect(reset, &QPushButton::clicked, this, [this] {
        // Setting the sample text reruns the test through textChanged, so the output is cleared
        // only afterwards.
        test1_->setText(sampleName());
        test2_->clear();
    });
    return body;
}

// Any user edit turns the preset box back to User defined; this is skipped while a preset or file
// is being shown, and the blocker keeps the box's own change signals quiet.
void RenameSettingsPage::userChanged() {
    if (loading_) return;
    const QSignalBlocker block(preset_);
    preset_->setCurrentIndex(UserDefined);
}

// Each dependent control is usable only while its box is ticked, e.g. the length list only while
// "Limit filename length" is ticked.
void RenameSettingsPage::updateEnabledControls() {
    incPos_->setEnabled(increment_->isChecked());
    truncateValue_->setEnabled(truncate_->isChecked());
    directString_->setEnabled(directRename_->isChecked());
}

void RenameSettingsPage::showSettings() {
    const RenameSettings& s = run_.settings();
    {
        const QList<QWidget*> controls{capitalise_,    extension_,    increment_,   incPos_,
                                       lowFilename_,   renId3_,       remNumbers_,  truncate_,
                                       truncateValue_, directRename_, directString_};
        // One blocker per control, built in place in a list, keeps every setter below from firing
        // the handlers that write back into the record and reset the preset; all are released at
        // the closing brace.
        std::list<QSignalBlocker> blocks;
        for (QWidget* control : controls) blocks.emplace_back(control);
        capitalise_->setChecked(s.Capitalise);
        extension_->setChecked(s.LowerExtension);
        increment_->setChecked(s.AddNumbers);
        // The box holds only the two texts, so a false flag shows At End.
        incPos_->setCurrentText(s.NumbersAtStart ? kAtStart : kAtEnd);
        lowFilename_->setChecked(s.LowerFilename);
        renId3_->setChecked(s.TagRename);
        remNumbers_->setChecked(s.RemoveNumbers);
        truncate_->setChecked(s.Truncate);
        // A length the list does not offer (a file written by hand or by another version)
        // is shown as an entry of its own rather than as a blank box.
        const QString length = QString::number(s.TruncateLength);
        // An added entry stays in the list for later choices.
        if (truncateValue_->findText(length) < 0) truncateValue_->addItem(length);
        truncateValue_->setCurrentIndex(truncateValue_->findText(length));
        directRename_->setChecked(s.DirectRename);
        directString_->setText(s.DirectString.trimmed());
    }
    // Runs after the blockers are gone, so enabling follows the values just shown.
    updateEnabledControls();
    showRules();
}

// Rebuilds the list from the record: one checkable item for each slot whose texts differ, in slot
// order.
void RenameSettingsPage::showRules() {
    const RenameSettings& s = run_.settings();
    // Blocked so adding and ticking items does not run copyRuleTicks.
    const QSignalBlocker block(ruleList_);
    ruleList_->clear();
    for (int slot = 0; slot < kRenameRuleSlots; ++slot) {
        // Equal texts, including two empty ones, make no item.
        if (s.FindText[slot] == s.WithText[slot]) continue;
        auto* item = new QListWidgetItem(RuleRowText(s.FindText[slot], s.WithText[slot]), ruleList_);
        item->setData(Qt::UserRole, slot);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(s.RuleActive[slot] ? Qt::Checked : Qt::Unchecked);
    }
}

void RenameSettingsPage::copyRuleTicks() {
    RenameSettings& s = run_.settings();
    for (int row = 0; row < ruleList_->count(); ++row) {
        const QListWidgetItem* item = ruleList_->item(row);
        // Slot numbers come from each item's Qt::UserRole, so the list order need not match the
        // slot numbers.
        s.RuleActive[item->data(Qt::UserRole).toInt()] = item->checkState() == Qt::Checked;
    }
}

void RenameSettingsPage::applyPreset(int index) {
    // Index 0, User defined, and any out-of-range index change nothing.
    if (index <= UserDefined || index >= presetNames().size()) return;
    loading_ = true;
    RenameSettings& s = run_.settings();
    // Every preset starts from the defaults; Default Formatting adds nothing to them and falls to
    // default.
    SetDefaultRenameSettings(s);
    switch (index) {
        case AllLowercase:
            s.LowerFilename = true;
            s.Capitalise = false;
            // All Lowercase also drops the default rule that turns "_" into " ".
            for (int slot = 0; slot < kRenameRuleSlots; ++slot) {
                s.FindText[slot].clear();
                s.WithText[slot].clear();
                s.RuleActive[slot] = false;
            }
            break;
        case LimitTo8:
            s.LowerFilename = true;
            s.Capitalise = false;
            s.Truncate = true;
            s.TruncateLength = 8;
            // Limit to 8 turns the default rule around: spaces become underscores.
            s.FindText[0] = QStringLiteral(" ");
            s.WithText[0] = QStringLiteral("_");
            s.RuleActive[0] = true;
            break;
        case TrackNumbers:
            s.AddNumbers = true;
            break;
        case TagData:
            s.TagRename = true;
            break;
        default:
            break;
    }
    {
        const QSignalBlocker block(preset_);
        preset_->setCurrentIndex(index);
    }
    // loading_ stays true through showSettings, so userChanged does not turn the box back to User
    // defined.
    showSettings();
    loading_ = false;
    // The index was checked to be in range above, so at() finds the name.
    run_.setStatus(QStringLiteral("Loaded preset: ") + presetNames().at(index));
}

void RenameSettingsPage::addRule() {
    RenameSettings& s = run_.settings();
    // Both texts are cut to 99 characters, the limit of the edit boxes.
    const QString find = toReplace_->text().left(kRenameRuleTextMax);
    const QString with = replaceTo_->text().left(kRenameRuleTextMax);
    // The count is of listed rules, not of slots in use.
    const int rules = ruleList_->count();
    // A rule needs differing texts and fewer than 20 listed rules; example: find "_" with " "
    // makes a Replace rule.
    if (find != with && rules < kRenameMaxRules) {
        const QStringList texts{
            QStringLiteral("Replace '") + find + QStringLiteral("' with '") + with + QLatin1Char('\''),
            QStringLiteral("Add '") + with + QLatin1Char('\''),
            QStringLiteral("Remove '") + find + QLatin1Char('\'')};
        QListWidgetItem* match = nullptr;
        for (int row = 0; row < rules; ++row)
            if (texts.contains(ruleList_->item(row)->text())) match = ruleList_->item(row);
        if (match == nullptr) {
            int slot = 0;
            // The new rule takes the first slot whose texts are both empty.
            while (slot < kRenameRuleSlots &&
                   RuleKind(s.FindText[slot], s.WithText[slot]) != RenameRuleKind::Unused)
                ++slot;
            if (slot >= kRenameRuleSlots) return;
            s.FindText[slot] = find;
            s.WithText[slot] = with;
            s.RuleActive[slot] = true;
            const QSignalBlocker block(ruleList_);
            auto* item = new QListWidgetItem(RuleRowText(find, with), ruleList_);
            item->setData(Qt::UserRole, slot);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        } else {
            // A matching rule that is unticked is ticked again rather than added twice.
            if (match->checkState() == Qt::Checked) {
                prompt_.information(QStringLiteral("This rule has already been added and is active.   "));
            } else {
                const QSignalBlocker block(ruleList_);
                match->setCheckState(Qt::Checked);
            }
            s.RuleActive[match->data(Qt::UserRole).toInt()] = true;
        }
        userChanged();
    } else if (rules >= kRenameMaxRules) {
        prompt_.information(QStringLiteral("A maximum of 20 rules only can be added!   "));
    } else if (!find.isEmpty()) {
        prompt_.information(QStringLiteral(
            "Text in both fields are the same, the rule will not perform any useful function.   "));
    }
}

void RenameSettingsPage::removeRule() {
    const QListWidgetItem* item = ruleList_->currentItem();
    if (item == nullptr) return;
    RenameSettings& s = run_.settings();
    const int slot = item->data(Qt::UserRole).toInt();
    // Later slots move down one place, e.g. removing slot 2 of rules in 0 to 4 moves 3 and 4 to 2
    // and 3, and the last slot is emptied.
    for (int i = slot; i < kRenameRuleSlots - 1; ++i) {
        s.FindText[i] = s.FindText[i + 1];
        s.WithText[i] = s.WithText[i + 1];
        s.RuleActive[i] = s.RuleActive[i + 1];
    }
    s.FindText[kRenameRuleSlots - 1].clear();
    s.WithText[kRenameRuleSlots - 1].clear();
    s.RuleActive[kRenameRuleSlots - 1] = false;
    // The list is rebuilt so each item's stored slot number follows the move.
    showRules();
    userChanged();
}

void RenameSettingsPage::runTest() {
    run_.setStatus(QStringLiteral("Building List of Selected Items..."));
    const int selected = run_.selectedCount();
    // The test uses number 8 and the selection size as width reference, or 1 when nothing is
    // selected; it passes false where runRename passes true.
    int widthRef = selected > 0 ? selected : 1;
    const QString input = test1_->text();
    test2_->setText(RenameByRules(run_.settings(), input, 8, widthRef, false, run_.tags()));
    run_.setStatus(QStringLiteral("Generated Test FileName from: ") + input);
}

void RenameSettingsPage::loadSettingsFile() {
    const QString path =
        prompt_.openFileName(SettingsFileRequest(QStringLiteral("Load Renaming Configuration")));
    if (path.isEmpty()) return;
    // A failed load leaves the record unchanged, so the controls need no refresh.
    if (!LoadRenameSettings(path, run_.settings())) {
        prompt_.warning(QStringLiteral("An error occured reading this file!   "));
        prompt_.information(QStringLiteral("Older RPS files may not work due to an update.   "));
        return;
    }
    // loading_ keeps showSettings from marking the preset as user defined; the box is then set to
    // User defined anyway, since a loaded file is no preset.
    loading_ = true;
    showSettings();
    loading_ = false;
    run_.setStatus(QStringLiteral("Renaming Configuration Loaded from: '") + GetFileName(path) +
                   QLatin1Char('\''));
    const QSignalBlocker block(preset_);
    preset_->setCurrentIndex(UserDefined);
}

void RenameSettingsPage::saveSettingsFile() {
    const QString path =
        prompt_.saveFileName(SettingsFileRequest(QStringLiteral("Save Renaming Configuration")));
    if (path.isEmpty()) return;
    if (ConfirmOverwrite(path, prompt_)) return;
    // SaveRenameSettings also sets the record's VersionStamp.
    if (!SaveRenameSettings(path, run_.settings())) {
        prompt_.warning(QStringLiteral("An error occured writing this file!   "));
        return;
    }
    run_.setStatus(QStringLiteral("Renaming Configuration Saved to: '") + GetFileName(path) +
                   QLatin1Char('\''));
}
