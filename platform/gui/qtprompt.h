#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/prompt.h"

// Message boxes, input boxes and file and folder dialogs with Qt widgets, owned by a
// parent window. File dialogs are Qt's own (not the desktop's), so they behave the same
// on every desktop and can accept a folder or a file where the program wants either.
class QtPrompt : public Prompt {
public:
    explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    PromptAnswer message(const QString& text, const QString& title, PromptIcon icon,
                         PromptButtons buttons) override;
    bool input(const QString& text, const QString& title, const QString& defaultText,
               QString& answer) override;
    QString openFileName(const FileDialogRequest& request) override;
    QStringList openFileNames(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QString browseForFolder(const QString& title, bool includeFiles, const QString& startFolder) override;

    // "M3U Playlist Files (*.m3u)|*.m3u|All Files (*.*)|*.*" becomes
    // "M3U Playlist Files (*.m3u);;All Files (*)": Qt's ";;" form, patterns shown in
    // the name where it lacks them, and "*.*" as "*" so files without a dot are listed.
    static QString ConvertFilter(const QString& filter);
    // The caption an empty title stands for.
    static QString ProgramTitle();

private:
    QPointer<QWidget> parent_;
};
