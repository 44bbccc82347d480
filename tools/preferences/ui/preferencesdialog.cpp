/*
 * Runs the preferences dialogue: builds the page tree and stack, then finds the pages' controls by
 * object name to attach the rules and browse buttons. Values move as SettingsSnapshot maps.
 * openDialog and restoreDefaults fill the controls through SettingsToDialog, and Apply and Ok
 * collect them with DialogValues and store them through DialogToSettings. The Playlist View page
 * takes part in both directions beside the generic control bindings.
 */
#include "tools/preferences/ui/preferencesdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/settings/krvplesettings.h"
#include "core/util/pathtext.h"
#include "platform/prompt.h"
#include "tools/preferences/ui/controlbindings.h"
#include "tools/preferences/ui/playlistviewpage.h"
#include "tools/preferences/ui/preferencespages.h"
#include "widgets/formhelpers.h"

namespace {

// kKeyRole holds the node key that selectNode searches for; kPageRole holds the stack index the
// node shows.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPageRole = Qt::UserRole + 1;

// Shared by the relocation and both encoder folder browsers.
const QString kFolderTitle =
    QStringLiteral("Select Local Folder to search for missing items, default is the whole computer...");

// A folder the pickers may hand in: an absolute local path, never a network name.
bool UsableFolder(const QString& folder) {
    // Example: "" and "music" are refused; "/home/user/music" passes unless IsNetworkPath claims
    // it.
    return !folder.isEmpty() && folder.startsWith(QLatin1Char('/')) && !IsNetworkPath(folder);
}

// Searches the whole widget tree by object name and gives null when nothing matches. Every name
// used here must therefore exist in the pages buildTree made.
template <class W>
W* Child(const QWidget* root, const char* name) {
    return root->findChild<W*>(QLatin1String(name));
}

}  // namespace

// buildTree must run before wireRules and wireBrowsing, since both look up the pages' controls by
// name.
PreferencesDialog::PreferencesDialog(PreferencesEnvironment environment, Prompt& prompt, QWidget* parent)
    : QDialog(parent), env_(std::move(environment)), prompt_(prompt) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Application Settings"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    tree_ = Named(new QTreeWidget, "tvwOptions");
    tree_->setHeaderHidden(true);
    // The tree keeps 150 pixels; the stack takes all the extra width through its stretch factor of
    // 1.
    tree_->setFixedWidth(150);
    pages_ = Named(new QStackedWidget, "stkPages");
    body->addWidget(tree_);
    body->addWidget(pages_, 1);
    layout->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = Named(new QPushButton(QStringLiteral("&Close")), "cmdClose");
    auto* apply = Named(new QPushButton(QStringLiteral("&Apply")), "cmdApply");
    auto* ok = Named(new QPushButton(QStringLiteral("&Ok")), "cmdOk");
    for (QPushButton* b : {close, apply, ok}) {
        // Without auto-default, Enter in a line edit does not press Close, Apply or Ok.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    layout->addWidget(Named(new QStatusBar, "sbrOptions"));

    buildTree();
    wireRules();
    wireBrowsing();
    // Close hides without storing; the edited controls stay as they are until openDialog fills
    // them again.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(apply, &QPushButton::clicked, this, &PreferencesDialog::DialogToSettings);
    connect(ok, &QPushButton::clicked, this, [this] {
        DialogToSettings();
        hide();
    });
    // item is null when the tree loses its current item, and the page is left as it is then.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) pages_->setCurrentIndex(item->data(0, kPageRole).toInt());
    });
}

// Wraps the page under a bold caption and stores the caption as a property, where
// currentPageCaption reads it. A null parent makes a top-level node.
void PreferencesDialog::addPage(QTreeWidgetItem* parent, const char* text, const char* key,
                                const char* caption, QWidget* page) {
    auto* holder = new QWidget;
    holder->setProperty("caption", QString::fromUtf8(caption));
    auto* layout = new QVBoxLayout(holder);
    auto* title = new QLabel(QString::fromUtf8(caption));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addWidget(page, 1);
    const int index = pages_->addWidget(holder);
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, QString::fromUtf8(text));
    item->setData(0, kKeyRole, QString::fromUtf8(key));
    item->setData(0, kPageRole, index);
}

// Each addPage appends to the stack, so General is 0, Appearance 1, Playlist 2 and so on to
// Encoder at 10. The topLevelItem indexes 1, 2 and 4 rely on the top-level order General,
// Appearance, Misc, Prompting, Tools.
void PreferencesDialog::buildTree() {
    addPage(nullptr, "General", "General", "General Options", BuildGeneralPage());
    addPage(nullptr, "Appearance", "Appearance", "Appearance", BuildAppearancePage());
    QTreeWidgetItem* appearance = tree_->topLevelItem(1);
    // The Playlist View page sits above the right-click frame on one stacked page.
    playlistView_ = new PlaylistViewPage(prompt_, env_.dataDir);
    auto* viewPage = new QWidget;
    auto* viewLayout = new QVBoxLayout(viewPage);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->addWidget(playlistView_);
    viewLayout->addWidget(BuildRightClickFrame());
    viewLayout->addStretch();
    addPage(appearance, "Playlist", "PLV", "Playlist View", viewPage);
    addPage(appearance, "Elements", "GUE", "GUI Elements", BuildGuiElementsPage());
    addPage(nullptr, "Misc", "Misc", "Misc Options", BuildMiscPage());
    QTreeWidgetItem* misc = tree_->topLevelItem(2);
    addPage(misc, "Interface", "INO", "Interface Options", BuildInterfacePage());
    addPage(misc, "Startup", "SUO", "Startup Options", BuildStartupPage());
    addPage(nullptr, "Prompting", "Prompting", "Prompting", BuildPromptingPage());
    addPage(nullptr, "Tools", "Tools", "Tool Settings", BuildToolsPage());
    QTreeWidgetItem* tools = tree_->topLevelItem(4);
    addPage(tools, "Tag Editor", "WIZ", "Tag Editor", BuildTagEditorPage());
    addPage(tools, "Encoder", "ENC", "Encoder/Decoder Settings", BuildEncoderPage());
}

void PreferencesDialog::wireRules() {
    auto* menu = Child<QCheckBox>(this, "chkMainMenu");
    auto* toolbar = Child<QCheckBox>(this, "chkToolbar");
    // Only a click can break the rule; filling the controls sets them one after the other.
    const auto keepOneVisible = [this, menu, toolbar](bool checked) {
        if (checked || menu->isChecked() || toolbar->isChecked()) return;
        prompt_.information(QStringLiteral("Either the Toolbar or Menu must be visible..."));
        menu->setChecked(true);
    };
    connect(menu, &QCheckBox::clicked, this, keepOneVisible);
    connect(toolbar, &QCheckBox::clicked, this, keepOneVisible);
    // Warns only when the box is turned on; turning it off is silent.
    connect(Child<QCheckBox>(this, "chkAllFormats"), &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            prompt_.warning(
                QStringLiteral("Enabling this allows many different types of formats to be playlisted, "
                               "but will disable various tools!"));
    });
    auto* importLast = Child<QCheckBox>(this, "chkImportLast");
    // toggled also fires when SettingsToDialog changes the check, so the folder row follows loaded
    // values as well as clicks.
    connect(importLast, &QCheckBox::toggled, this, [this](bool on) {
        Child<QLineEdit>(this, "txtImportFolder")->setEnabled(!on);
        Child<QPushButton>(this, "cmdImportFolder")->setEnabled(!on);
    });
    connect(Child<QCheckBox>(this, "chkWholeComputer"), &QCheckBox::toggled, this,
            [this](bool on) { Child<QLineEdit>(this, "txtRelocFolder")->setEnabled(!on); });
    connect(Child<QPushButton>(this, "cmdRestoreDefaults"), &QPushButton::clicked, this,
            &PreferencesDialog::restoreDefaults);
    connect(Child<QPushButton>(this, "cmdFlushSettings"), &QPushButton::clicked, this,
            &PreferencesDialog::flushSettings);
}

void PreferencesDialog::wireBrowsing() {
    // Connects a named button's click to the given action.
    const auto onClick = [this](const char* button, std::function<void()> action) {
        connect(Child<QPushButton>(this, button), &QPushButton::clicked, this, std::move(action));
    };
    // This picker skips the UsableFolder test and ends the folder with "/": "/music" becomes
    // "/music/".
    onClick("cmdImportFolder", [this] {
        const QString folder = prompt_.browseForFolder(QStringLiteral("Select Folder..."), false, QString());
        if (folder.isEmpty()) return;
        Child<QLineEdit>(this, "txtImportFolder")
            ->setText(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    });
    // Choosing a folder for relocation unticks "The whole computer".
    onClick("cmdRelocFolder", [this] { browseFolder("txtRelocFolder", kFolderTitle, "chkWholeComputer"); });
    onClick("cmdEncTemp", [this] { browseFolder("txtEncTemp", kFolderTitle, nullptr); });
    onClick("cmdEncDest", [this] { browseFolder("txtEncDest", kFolderTitle, nullptr); });
    onClick("cmdLame", [this] { browseEncoder("txtLame", "lame"); });
    onClick("cmdAudiocv", [this] { browseEncoder("txtAudiocv", "audiocv"); });
    onClick("cmdFlac", [this] { browseEncoder("txtFlac", "flac"); });
}

// A refused or cancelled folder leaves both the text and the check as they were.
void PreferencesDialog::browseFolder(const char* textName, const QString& title, const char* allCheck) {
    const QString folder = prompt_.browseForFolder(title, false, QString());
    if (!UsableFolder(folder)) return;
    Child<QLineEdit>(this, textName)->setText(folder);
    if (allCheck) Child<QCheckBox>(this, allCheck)->setChecked(false);
}

// Only an existing executable file is accepted, and it is stored as an absolute path.
void PreferencesDialog::browseEncoder(const char* textName, const char* initialName) {
    FileDialogRequest request;
    request.filter = QStringLiteral("All files (*)|*|");
    request.proposedName = QString::fromLatin1(initialName);
    const QString chosen = prompt_.openFileName(request);
    const QFileInfo file(chosen);
    if (chosen.isEmpty() || !file.isFile() || !file.isExecutable()) return;
    Child<QLineEdit>(this, textName)->setText(file.absoluteFilePath());
}

// Reads the live settings and the groups' keys into a snapshot; groups is optional, and an empty
// list is used without it.
void PreferencesDialog::openDialog() {
    tree_->expandAll();
    SettingsSnapshot values =
        EditableSettings(*env_.settings, env_.groups ? env_.groups() : std::vector<SettingsGroup*>{})
            .snapshot();
    SettingsToDialog(values);
    selectNode(QStringLiteral("General"));
}

// Works on a copy, so ClampForControls can bring values into the ranges the controls accept
// without changing the caller's map.
void PreferencesDialog::SettingsToDialog(const SettingsSnapshot& given) {
    SettingsSnapshot values = given;
    ClampForControls(values);
    for (const ControlBinding& binding : ControlBindings()) ShowValue(this, binding, values);
    playlistView_->showValues(values);
}

SettingsSnapshot PreferencesDialog::DialogValues() const {
    SettingsSnapshot values;
    // ReadValue takes a non-const dialog, hence the const_cast.
    for (const ControlBinding& binding : ControlBindings())
        ReadValue(const_cast<PreferencesDialog*>(this), binding, values);
    playlistView_->readValues(values);
    return values;
}

// Only the keys the dialogue produced go to the store. applySettings runs last, after the settings
// block holds the new values.
void PreferencesDialog::DialogToSettings() {
    EditableSettings editable(*env_.settings, env_.groups ? env_.groups() : std::vector<SettingsGroup*>{});
    const SettingsSnapshot values = DialogValues();
    editable.apply(values);
    if (env_.store) editable.storeGroupKeys(*env_.store, values.keys());
    if (env_.applySettings) env_.applySettings();
}

// Defaults only fill the controls; nothing is stored until Apply or Ok.
void PreferencesDialog::restoreDefaults() {
    if (prompt_.message(QStringLiteral("Load defaults for all options into the preferences dialogue?"),
                        QString(), PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes)
        return;
    SettingsToDialog(DefaultsForDialog(
        *env_.settings, env_.groups ? env_.groups() : std::vector<SettingsGroup*>{}, env_.programDir));
}

// The dialogue hides and the program ends only when flush reports true.
void PreferencesDialog::flushSettings() {
    if (!env_.flush || !env_.flush()) return;
    hide();
    if (env_.endProgram) env_.endProgram();
}

// Walks the tree depth-first and takes the first key that matches; an unknown key changes nothing.
void PreferencesDialog::selectNode(const QString& key) {
    QTreeWidgetItemIterator it(tree_);
    for (; *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key) {
            tree_->setCurrentItem(*it);
            // Set directly as well, because setCurrentItem emits no change when the item is
            // already current.
            pages_->setCurrentIndex((*it)->data(0, kPageRole).toInt());
            return;
        }
}

// Empty when the stack has no page.
QString PreferencesDialog::currentPageCaption() const {
    QWidget* page = pages_->currentWidget();
    return page ? page->property("caption").toString() : QString();
}
