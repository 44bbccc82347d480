/*
 * Stands in for the user prompts by recording each request in shown_ and answering from scripted
 * queues. Each queue is used first in, first out. When a queue is empty, each kind of request
 * falls back to a fixed default: a cautious button, false, or an empty text.
 */
#include "fakeprompt.h"

PromptAnswer FakePrompt::message(const QString& text, const QString& title, PromptIcon icon,
                                 PromptButtons buttons) {
    shown_.append({Shown::Message, text, title, icon, buttons, {}});
    // A scripted answer wins even when it is not one of the offered buttons.
    if (!answers_.isEmpty()) return answers_.takeFirst();
    // Unscripted defaults pick the refusing choice: Ok only when it is the sole button, otherwise
    // Cancel, No or Abort.
    switch (buttons) {
    case PromptButtons::Ok: return PromptAnswer::Ok;
    case PromptButtons::OkCancel: return PromptAnswer::Cancel;
    case PromptButtons::YesNo: return PromptAnswer::No;
    case PromptButtons::YesNoCancel: return PromptAnswer::Cancel;
    case PromptButtons::RetryCancel: return PromptAnswer::Cancel;
    case PromptButtons::AbortRetryIgnore: return PromptAnswer::Abort;
    }
    return PromptAnswer::Cancel;
}

bool FakePrompt::input(const QString& text, const QString& title, const QString& defaultText,
                       QString& answer) {
    Shown s{Shown::Input, text, title, PromptIcon::None, PromptButtons::OkCancel, {}};
    // The default text is kept in request.proposedName so tests can check it.
    s.request.proposedName = defaultText;
    shown_.append(s);
    // With nothing scripted the input counts as cancelled and answer is left untouched.
    if (inputs_.isEmpty()) return false;
    const ScriptedInput next = inputs_.takeFirst();
    answer = next.text;
    return next.accepted;
}

QString FakePrompt::openFileName(const FileDialogRequest& request) {
    shown_.append({Shown::OpenFile, request.title, request.title, PromptIcon::None, PromptButtons::OkCancel, request});
    // openFileName and saveFileName take from the same fileNames_ queue.
    return fileNames_.isEmpty() ? QString() : fileNames_.takeFirst();
}

QStringList FakePrompt::openFileNames(const FileDialogRequest& request) {
    shown_.append({Shown::OpenFiles, request.title, request.title, PromptIcon::None, PromptButtons::OkCancel, request});
    return fileLists_.isEmpty() ? QStringList() : fileLists_.takeFirst();
}

QString FakePrompt::saveFileName(const FileDialogRequest& request) {
    shown_.append({Shown::SaveFile, request.title, request.title, PromptIcon::None, PromptButtons::OkCancel, request});
    return fileNames_.isEmpty() ? QString() : fileNames_.takeFirst();
}

QString FakePrompt::browseForFolder(const QString& title, bool includeFiles, const QString& startFolder) {
    Shown s{Shown::Folder, title, title, PromptIcon::None, PromptButtons::OkCancel, {}};
    s.request.startFolder = startFolder;
    // includeFiles is recorded as the filter text "files".
    s.request.filter = includeFiles ? QStringLiteral("files") : QString();
    shown_.append(s);
    return folders_.isEmpty() ? QString() : folders_.takeFirst();
}

QStringList FakePrompt::messages() const {
    QStringList out;
    for (const Shown& s : shown_)
        if (s.kind == Shown::Message) out << s.text;
    return out;
}

// True only when every scripted queue has been used up.
bool FakePrompt::allAnswersUsed() const {
    return answers_.isEmpty() && inputs_.isEmpty() && fileNames_.isEmpty() && fileLists_.isEmpty() &&
           folders_.isEmpty();
}
