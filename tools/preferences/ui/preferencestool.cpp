/*
 * Builds the preferences dialogue on first use and links it to the tool context: the settings
 * groups it edits, the store, the program and data folders, and the apply, flush and end-program
 * callbacks. groups() adds a private update-address group only when no group from the context
 * holds key UPDURL in section SSE. run() loads that private group from the store when it exists,
 * then opens, positions and shows the dialogue. shutDown() only hides the dialogue, and the
 * destructor deletes it.
 */
#include "tools/preferences/ui/preferencestool.h"

#include "core/playlist/mainlist.h"
#include "core/settings/autostartentry.h"
#include "core/settings/settingsgroup.h"
#include "platform/appdirs.h"
#include "tools/preferences/flushsettings.h"
#include "tools/preferences/ui/preferencesdialog.h"

namespace {

struct UpdateAddressRecord {
    QString UPDURL;
};

// Binds the record's single text field to section SSE, key UPDURL, so a RecordSettingsGroup can
// load and save it.
std::vector<SettingsField> DescribeUpdateAddress(UpdateAddressRecord& r) {
    return {{QStringLiteral("SSE"), QStringLiteral("UPDURL"), StoredForm::Text, &r.UPDURL}};
}

// The section must match exactly, but the key is compared without case, so a group declaring
// "UpdUrl" under "SSE" counts as holding it. A null group never does.
bool HoldsUpdateAddress(SettingsGroup* group) {
    if (!group) return false;
    for (const SettingsField& field : group->fields())
        if (field.section == QLatin1String("SSE") &&
            field.key.compare(QLatin1String("UPDURL"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

PreferencesTool::PreferencesTool(const ToolContext& context) : context_(context) {}

// dialog_ is a QPointer, so a dialogue already destroyed elsewhere reads as null here and the
// delete does nothing.
PreferencesTool::~PreferencesTool() { delete dialog_.data(); }

// The dialogue reaches this through env.groups, so the check runs again against the current list
// on each call. The private group is created at most once, and the same pointer is handed out
// after that.
std::vector<SettingsGroup*> PreferencesTool::groups() {
    std::vector<SettingsGroup*> found =
        context_.settingsGroups ? context_.settingsGroups() : std::vector<SettingsGroup*>{};
    const bool held = std::any_of(found.begin(), found.end(), HoldsUpdateAddress);
    if (!held) {
        if (!updateAddress_)
            updateAddress_ = std::make_unique<RecordSettingsGroup<UpdateAddressRecord>>(
                QStringLiteral("Update address"), &DescribeUpdateAddress, UpdateAddressRecord{});
        found.push_back(updateAddress_.get());
    }
    return found;
}

PreferencesDialog* PreferencesTool::dialog() {
    // Later calls return the same dialogue, and env is only built on the first call.
    if (dialog_) return dialog_;
    PreferencesEnvironment env;
    env.settings = &context_.settings;
    env.groups = [this] { return groups(); };
    env.store = context_.services.store;
    env.programDir = AppDirs::ProgramDir();
    env.dataDir = context_.dataDir;
    env.applySettings = context_.applySettings;
    // The autostart folder is chosen at flush time: an empty folder in the context falls back to
    // DefaultAutostartFolder().
    env.flush = [this] {
        const FlushPaths paths{context_.dataDir, context_.autostartFolder.isEmpty()
                                                     ? DefaultAutostartFolder()
                                                     : context_.autostartFolder};
        return RunFlushSettings(context_.list, context_.services, context_.tempFiles, paths);
    };
    env.endProgram = context_.endProgram;
    Prompt* prompt = context_.services.prompt;
    // Without a prompt service no dialogue is made and nullptr is returned, so run() does nothing.
    // Because dialog_ stays null, the next call tries again.
    if (!prompt) return nullptr;
    dialog_ = new PreferencesDialog(std::move(env), *prompt, context_.mainWindow);
    dialog_->setModal(true);
    return dialog_;
}

void PreferencesTool::run(CommandId) {
    PreferencesDialog* shown = dialog();
    if (!shown) return;
    // updateAddress_ is only created inside groups(), so nothing is loaded here on an opening that
    // comes before groups() has run.
    if (updateAddress_ && context_.services.store)
        LoadSettingsGroup(*context_.services.store, *updateAddress_);
    shown->openDialog();
    if (context_.positionForm) context_.positionForm(shown);
    shown->show();
}

void PreferencesTool::shutDown() {
    if (dialog_) dialog_->hide();
}

// The factory makes a new PreferencesTool from each context it is given, bound to the
// MToolsPreferences command.
ToolEntry PreferencesToolEntry() {
    return {
        QStringLiteral("Preferences"), {CommandId::MToolsPreferences}, {}, [](const ToolContext& context) {
            return std::make_unique<PreferencesTool>(context);
        }};
}
