/*
 * Maps each menu command to the way the encode/decode window opens, and runs the tool on the main
 * list. The window is built on the first run and reused on later runs. When it closes, it
 * refreshes the list's selection views and, if the registry handed over a record group, copies the
 * window's setup into that group. EncodeToolEntry registers the tool's commands along with
 * factories for its settings group and for the tool itself.
 */
#include "encoding/ui/encodetool.h"

#include "core/playlist/mainlist.h"
#include "core/settings/krvplesettings.h"
#include "encoding/encdecsetup.h"
#include "encoding/ui/encodedecodewindow.h"
#include "platform/appdirs.h"

// The three encode commands differ only in the last value, 0, 1 or 2; decoding to WAV and every
// other command get -1 there.
EncodeDecodeWindow::Opening EncodeOpeningFor(CommandId command) {
    using Page = EncodeDecodeWindow::Page;
    switch (command) {
        case CommandId::MEditEncodeMp3:
            return {Page::SettingsPage, true, 0};
        case CommandId::MEditEncodeOgg:
            return {Page::SettingsPage, true, 1};
        case CommandId::MEditEncodeFlac:
            return {Page::SettingsPage, true, 2};
        case CommandId::MEditDecodeWav:
            return {Page::SettingsPage, false, -1};
        default:
            return {Page::ModePage, false, -1};
    }
}

// QPointer does not own the window, so the tool deletes it here; if the window is already gone,
// data() is null and the delete does nothing.
EncodeTool::~EncodeTool() { delete window_.data(); }

void EncodeTool::run(CommandId command) {
    // With every media format on, the tool is off.
    if (context_.settings.Menu.HME) return;
    MainList& list = context_.list;
    if (list.count() == 0) {
        ShowNoItemsWarning(context_.services.prompt);
        return;
    }
    // The window is built only once, so a later run shows it with the state it had. If it has been
    // destroyed, the QPointer reads null and a new one is built.
    if (!window_) {
        EncodeWindowContext windowContext;
        windowContext.prompt = context_.services.prompt;
        windowContext.shell = context_.services.shell;
        windowContext.store = context_.services.store;
        windowContext.settings = &context_.settings;
        windowContext.firstRun = context_.firstRun;
        windowContext.settingsFolder = AppDirs::DataDir();
        windowContext.mainStatus = context_.showStatus;
        window_ = EncodeDecodeWindow::createForMainList(list, windowContext, context_.mainWindow);
        QObject::connect(window_, &EncodeDecodeWindow::toolClosed, &list, &MainList::UpdateSelectionViews);
        // The registry's group holds the setup the window last closed with.
        if (auto* group = dynamic_cast<RecordSettingsGroup<EncDecSetup>*>(context_.settingsGroup)) {
            EncodeDecodeWindow* window = window_;
            QObject::connect(window, &EncodeDecodeWindow::toolClosed, window,
                             [group, window] { group->record() = window->setup(); });
        }
    }
    // The form is positioned again on each run, before it is shown.
    context_.positionForm(window_);
    window_->showTool(EncodeOpeningFor(command));
}

// This only hides the window; the window lives on until the tool's destructor deletes it.
void EncodeTool::shutDown() {
    if (window_) window_->hide();
}

ToolEntry EncodeToolEntry() {
    return {QStringLiteral("Encoder/Decoder"),
            {CommandId::MToolsEncoder, CommandId::MEditEncodeTool, CommandId::MEditEncodeMp3,
             CommandId::MEditEncodeOgg, CommandId::MEditEncodeFlac, CommandId::MEditDecodeWav},
            [] {
                // Each call makes a fresh group that starts from a default EncDecSetup.
                return std::make_unique<RecordSettingsGroup<EncDecSetup>>(QStringLiteral("Encoder/Decoder"),
                                                                          EncDecSetupFields, EncDecSetup{});
            },
            [](const ToolContext& context) { return std::make_unique<EncodeTool>(context); }};
}
