/*
 * Runs the update check. A manual run, or the start timer on an automatic run, calls
 * CheckForUpdate, which shows a status window, holds the menu command and starts fetch_ on the
 * stored address. UrlFetch's finished signal reaches replied, which ends the wait, takes the
 * version text out of the reply, stores the check day, announces the result and emits
 * checkFinished. Settings come from the registered group's record, or from ownRecord_ when there
 * is none. prompt_ records whether the running check should also report the quiet outcomes.
 */
#include "tools/updatecheck/ui/updatechecktool.h"

#include <QStringList>

#include "core/settings/applicationname.h"
#include "platform/desktopshell.h"
#include "platform/prompt.h"
#include "platform/settingsstore.h"
#include "tools/updatecheck/updatereply.h"
#include "tools/updatecheck/updateversion.h"
#include "widgets/statuswindow.h"

namespace {

const QString kNoAddress = QStringLiteral("No update address is set. Enter one in the preferences.");
const QString kCouldNotCheck = QStringLiteral(
    "Could not download the update information. Try again later or check your internet connection.");
const QString kUpToDate = QStringLiteral("You currently have the most up to date version installed.");
const QString kQuestion = QStringLiteral("Would you like to download the updated version now?");

QString NewerVersionText() {
    return QStringList{QStringLiteral("An updated version of this software is available."),
                       QStringLiteral("For information regarding the changes, visit the website."), QString(),
                       QStringLiteral("If you wish to not be informed of updates as"),
                       QStringLiteral("they become available please check the settings"),
                       QStringLiteral("in the preferences dialogue. Thank you.")}
        .join(QStringLiteral("\r\n"));
}

QString ClosingText() {
    // The program opens the release page instead of running a setup program.
    return QStringLiteral("The application will now close to enable it to be updated.\r\n"
                          "The release page opens in your web browser.");
}

}  // namespace

// today_ defaults to the system date until setClock replaces it. The timer is single-shot, so the
// automatic check fires once per start, and its timeout asks for a silent check (prompt false).
UpdateCheckTool::UpdateCheckTool(const ToolContext& context)
    : context_(context), today_([] { return QDate::currentDate(); }) {
    startTimer_.setSingleShot(true);
    startTimer_.setInterval(kStartDelayMs);
    connect(&startTimer_, &QTimer::timeout, this, [this] { CheckForUpdate(false); });
    connect(&fetch_, &UrlFetch::finished, this, &UpdateCheckTool::replied);
}

// The fetch is aborted before the status window goes. The QPointer reads null once the window has
// been deleted elsewhere, and deleting null does nothing.
UpdateCheckTool::~UpdateCheckTool() {
    fetch_.abort();
    delete status_.data();
}

StatusWindow* UpdateCheckTool::statusWindow() const { return status_.data(); }

UpdateCheckSettings& UpdateCheckTool::record() {
    // The static_cast assumes the context's group is the one MakeUpdateCheckSettingsGroup built.
    if (auto* group = static_cast<UpdateCheckSettingsGroup*>(context_.settingsGroup)) return group->record();
    return ownRecord_;
}

void UpdateCheckTool::run(CommandId) { CheckForUpdate(true); }

// There is no automatic check on a first run or without an address. AutomaticCheckDue also needs
// the SSE AUDate switch on and a stored last-check day other than today.
void UpdateCheckTool::sessionStarted() {
    if (context_.firstRun) return;
    if (record().UPDURL.isEmpty()) return;
    if (AutomaticCheckDue(context_.settings.SSE.AUDate, record().UPD, today_())) startTimer_.start();
}

void UpdateCheckTool::shutDown() {
    // Closing the editor ends the wait without a word.
    startTimer_.stop();
    if (isChecking()) {
        fetch_.abort();
        endWait();
    }
}

// A call made while fetch_ runs is dropped. Stopping the timer keeps a manual check from being
// followed by the automatic one. Without an address, only a prompted check says so, and
// checkFinished(false) is emitted either way.
void UpdateCheckTool::CheckForUpdate(bool prompt) {
    if (isChecking()) return;
    startTimer_.stop();
    Prompt* ask = context_.services.prompt;
    if (record().UPDURL.isEmpty()) {
        if (prompt && ask) ask->information(kNoAddress);
        emit checkFinished(false);
        return;
    }
    prompt_ = prompt;
    if (!status_) status_ = new StatusWindow(context_.mainWindow);
    status_->begin(QStringLiteral("Checking for Update..."), 200);
    status_->setValue(200);
    status_->begin(QStringLiteral("Waiting for response..."), 200);
    status_->setValue(200);
    // The command stays held until endWait releases it. That happens on a reply or on shutDown.
    if (context_.holdCommand) context_.holdCommand(CommandId::MHelpUpdate, true);
    fetch_.start(record().UPDURL);
}

void UpdateCheckTool::endWait() {
    // status_ may already be null here, because the window can be deleted elsewhere.
    if (status_) status_->end();
    if (context_.holdCommand) context_.holdCommand(CommandId::MHelpUpdate, false);
}

void UpdateCheckTool::replied(const QByteArray& reply) {
    // The wait ends before anything else, so the command is released even on failure. An empty
    // version text (bad status, a fragment, a malformed body) is a failure and shows an error only
    // when prompted. Any valid text stores today's date, newer or not.
    endWait();
    const QString remote = VersionFromReply(reply);
    if (remote.isEmpty()) {
        if (prompt_ && context_.services.prompt) context_.services.prompt->critical(kCouldNotCheck);
        emit checkFinished(false);
        return;
    }
    storeCheckDay();
    announce(remote);
    emit checkFinished(true);
}

void UpdateCheckTool::storeCheckDay() {
    // The day goes into the record and is also written straight to the store under RF/UPD, the
    // same keys its settings field uses.
    record().UPD = UpdateDateText(today_());
    if (SettingsStore* store = context_.services.store)
        store->write(KrvpleApplicationName(), QStringLiteral("RF"), QStringLiteral("UPD"), record().UPD);
}

void UpdateCheckTool::announce(const QString& remote) {
    Prompt* ask = context_.services.prompt;
    if (!ask) return;
    // A newer version is announced even on a silent check. Only "up to date" is limited to
    // prompted checks.
    if (!IsNewerVersion(remote, LocalVersionText())) {
        if (prompt_) ask->information(kUpToDate);
        return;
    }
    ask->information(NewerVersionText());
    if (ask->message(kQuestion, QString(), PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes) return;
    ask->information(ClosingText());
    const QString page = ReleasePageUrl(record().UPDURL);
    if (!context_.services.shell || !context_.services.shell->open(page)) {
        // Closing without the page open would leave the user nothing to update with.
        ask->warning(QStringLiteral("The release page could not be opened:\r\n") + page);
        return;
    }
    // The exit command is issued only after the page opened.
    if (context_.invokeCommand) context_.invokeCommand(CommandId::MFileExit);
}

ToolEntry UpdateCheckToolEntry() {
    return {QStringLiteral("Update check"),
            {CommandId::MHelpUpdate},
            &MakeUpdateCheckSettingsGroup,
            [](const ToolContext& context) { return std::make_unique<UpdateCheckTool>(context); },
            true};
}
