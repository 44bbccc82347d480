/*
 * Registers the tag editor as a tool and drives its one window. run makes sure rows are selected,
 * creates the window on first use and opens it on the page the command asks for. shutDown hides
 * the window and removes its picture scratch file. window_ keeps the window between runs, so later
 * commands reuse the same panes and copy buffer.
 */
#include "tools/tageditor/ui/tageditortool.h"

#include <QFile>

#include "core/playlist/mainlist.h"
#include "core/settings/krvplesettings.h"
#include "platform/prompt.h"
#include "tools/tageditor/ui/tageditorwindow.h"

// window_ is a QPointer, so if the window's Qt parent has already destroyed it, this deletes a
// null pointer and does nothing.
TagEditorTool::~TagEditorTool() { delete window_.data(); }

TagEditorWindow* TagEditorTool::window() const { return window_.data(); }

void TagEditorTool::run(CommandId command) {
    MainList& list = context_.list;
    // With nothing selected no window is created; the notice appears only when prompts are
    // switched on and a prompt service exists.
    if (list.SelectedRows().empty()) {
        if (context_.settings.ShowPrompts && context_.services.prompt)
            context_.services.prompt->information(QStringLiteral("Please select some items..."));
        return;
    }
    if (!window_) {
        window_ = new TagEditorWindow(list, context_.services, context_.settings, context_.dataDir,
                                      context_.invokeCommand, context_.mainWindow);
        if (context_.positionForm) context_.positionForm(window_);
    }
    // Every other registered command, such as MEditId3 or MEditManageImages, opens on the tags
    // page.
    const bool properties = command == CommandId::MEditTagFileInfo || command == CommandId::MEditShowProps;
    window_->openOn(properties ? TagEditorWindow::FileInformationPage : TagEditorWindow::MediaFileTagsPage);
}

void TagEditorTool::shutDown() {
    if (window_) {
        window_->hide();
        QFile::remove(window_->pictureFile());
    }
}

ToolEntry TagEditorToolEntry() {
    return {QStringLiteral("Tag editor"),
            {CommandId::MEditId3, CommandId::MEditManageImages, CommandId::MEditTagFileInfo, CommandId::MEditShowProps},
            {},
            [](const ToolContext& context) { return std::make_unique<TagEditorTool>(context); }};
}
