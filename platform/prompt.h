#pragma once

#include <QString>
#include <QStringList>

// Every message box, question, input box and file or folder dialog of the program goes
// through this adapter, so that the engine can talk to the user without widgets and tests
// can answer from a script and check the exact texts.
enum class PromptIcon { None, Information, Warning, Critical, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct FileDialogRequest {
    QString title;
    QString proposedName;      // file name or full path shown in the dialog at first
    QString filter;            // as "M3U Playlist Files (*.m3u)|*.m3u|All Files (*.*)|*.*"
    QString defaultExtension;  // without the dot, "m3u"; added when the user types none
    QString startFolder;       // folder the dialog opens in ("" = current folder)
};

class Prompt {
public:
    virtual ~Prompt() = default;

    // A message box. An empty title shows the program's name.
    virtual PromptAnswer message(const QString& text, const QString& title, PromptIcon icon,
                                 PromptButtons buttons) = 0;
    // An input box; returns false when cancelled.
    virtual bool input(const QString& text, const QString& title, const QString& defaultText,
                       QString& answer) = 0;
    // File dialogs return "" when cancelled.
    virtual QString openFileName(const FileDialogRequest& request) = 0;
    virtual QStringList openFileNames(const FileDialogRequest& request) = 0;
    virtual QString saveFileName(const FileDialogRequest& request) = 0;
    // Folder picker; with includeFiles a file may be chosen too. "" when cancelled.
    virtual QString browseForFolder(const QString& title, bool includeFiles, const QString& startFolder) = 0;

    // Shorthands for the common boxes.
    void information(const QString& text, const QString& title = QString()) {
        message(text, title, PromptIcon::Information, PromptButtons::Ok);
    }
    void warning(const QString& text, const QString& title = QString()) {
        message(text, title, PromptIcon::Warning, PromptButtons::Ok);
    }
    void critical(const QString& text, const QString& title = QString()) {
        message(text, title, PromptIcon::Critical, PromptButtons::Ok);
    }
};
