#pragma once

#include "platform/prompt.h"

// A prompt for the benchmarks: every question gets the one answer it was made with, every
// input and file dialogue is cancelled.
class FixedAnswerPrompt : public Prompt {
public:
    explicit FixedAnswerPrompt(PromptAnswer answer) : answer_(answer) {}
    PromptAnswer message(const QString&, const QString&, PromptIcon, PromptButtons) override { return answer_; }
    bool input(const QString&, const QString&, const QString&, QString&) override { return false; }
    QString openFileName(const FileDialogRequest&) override { return {}; }
    QStringList openFileNames(const FileDialogRequest&) override { return {}; }
    QString saveFileName(const FileDialogRequest&) override { return {}; }
    QString browseForFolder(const QString&, bool, const QString&) override { return {}; }

private:
    PromptAnswer answer_;
};
