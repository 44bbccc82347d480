#pragma once

#include "platform/prompt.h"

#include <QList>
#include <QString>
#include <QStringList>

// Answers every prompt from a script and records what the user would have been shown.
// Unscripted message boxes answer Ok / Yes-less defaults (Cancel for questions) and are
// still recorded, so a test sees every text.
class FakePrompt : public Prompt {
public:
    struct Shown {
        enum Kind { Message, Input, OpenFile, OpenFiles, SaveFile, Folder } kind;
        QString text;   // message text, input prompt or dialog title
        QString title;
        PromptIcon icon = PromptIcon::None;
        PromptButtons buttons = PromptButtons::Ok;
        FileDialogRequest request;  // for file dialogs
    };

    // Queue answers, consumed in order by the call of the matching kind.
    void queueAnswer(PromptAnswer answer) { answers_.append(answer); }
    void queueInput(const QString& text, bool accepted = true) { inputs_.append({text, accepted}); }
    void queueFileName(const QString& name) { fileNames_.append(name); }
    void queueFileNames(const QStringList& names) { fileLists_.append(names); }
    void queueFolder(const QString& folder) { folders_.append(folder); }

    PromptAnswer message(const QString& text, const QString& title, PromptIcon icon,
                         PromptButtons buttons) override;
    bool input(const QString& text, const QString& title, const QString& defaultText,
               QString& answer) override;
    QString openFileName(const FileDialogRequest& request) override;
    QStringList openFileNames(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QString browseForFolder(const QString& title, bool includeFiles, const QString& startFolder) override;

    const QList<Shown>& shown() const { return shown_; }
    // The texts of the message boxes shown, in order.
    QStringList messages() const;
    const Shown& last() const { return shown_.constLast(); }
    void clear() { shown_.clear(); }
    // True when every queued answer was used.
    bool allAnswersUsed() const;

private:
    struct ScriptedInput { QString text; bool accepted; };
    QList<Shown> shown_;
    QList<PromptAnswer> answers_;
    QList<ScriptedInput> inputs_;
    QStringList fileNames_;
    QList<QStringList> fileLists_;
    QStringList folders_;
};
